// The entry point's work: read the option word and the file names, then run
// one job or hand over to the interactive mode.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/session.h"
#include "platform/folders.h"

namespace dolmet {

// Exit statuses.
inline constexpr int kExitDone = 0;
inline constexpr int kExitLeft = 1;   // the user left the interactive mode
inline constexpr int kExitUsage = 2;  // usage line or invalid range
inline constexpr int kExitFailed = 3; // the job failed

// Where the file-name part of a path begins: after its last "/".
using platform::file_name_start;
// The path without the extension of its file-name part: cut at the last "."
// after the last "/", or whole when that part has none.
std::string without_extension(const std::string &path);

// The names a source argument and an optional target argument give: ".wk1"
// and ".wk2" added to a file-name part without a dot, a target derived from
// the source as typed; an existing device or named pipe as target is used as
// it stands.
struct FileNames {
  std::string source;
  std::string target;
};
FileNames derive_file_names(const std::string &source_arg, const std::string *target_arg);

// The highest digit the option word takes for a source, and right after it
// for a target (the French edition numbers its targets apart).
int highest_source_digit(const EditionRules &rules);
int highest_target_digit(const EditionRules &rules);

// Selection with the bell (and the message box in interactive mode) when the
// version is unknown and English is taken instead.
void choose_source(Session &session, int index);
void choose_target(Session &session, int number);

// What run_command_line returns when no source file is named: the caller
// enters the interactive mode with the settings made so far.
inline constexpr int kEnterInteractive = -1;

// Runs the program on its arguments (without the program name): the exit
// status, or kEnterInteractive.
int run_command_line(Session &session, std::span<const std::string> args);

} // namespace dolmet
