#include "driver/command_line.h"

#include "base/cell_notation.h"
#include "driver/job.h"
#include "engine/diagnostics.h"
#include "platform/files.h"

namespace dolmet {

std::string without_extension(const std::string &path) {
  size_t dot = path.rfind('.');
  return dot == std::string::npos || dot < file_name_start(path) ? path : path.substr(0, dot);
}

namespace {

// Only the file-name part counts: the folders of a path ("./", "../",
// "dir.v2/") may hold dots of their own.
std::string with_extension(const std::string &name, const char *extension) {
  return name.find('.', file_name_start(name)) == std::string::npos ? name + extension : name;
}

// A device or a named pipe that already bears the name (/dev/null for a run
// that only reports) is what the user means, not a worksheet to be named
// after it. A folder is no target: it keeps its extension, as any name does.
bool names_special_file(const std::string &name) {
  const platform::FileKind kind = platform::path_info(name).kind;
  return kind != platform::FileKind::missing && kind != platform::FileKind::regular &&
         kind != platform::FileKind::directory;
}

bool is_digit_in(char c, char low, char high) { return c >= low && c <= high; }

} // namespace

FileNames derive_file_names(const std::string &source_arg, const std::string *target_arg) {
  FileNames names;
  names.source = with_extension(source_arg, ".wk1");
  if (target_arg == nullptr)
    names.target = without_extension(source_arg) + ".wk2";
  else if (names_special_file(*target_arg))
    names.target = *target_arg;
  else
    names.target = with_extension(*target_arg, ".wk2");
  return names;
}

namespace {

// An unknown version was replaced by English: the bell, and in interactive
// mode the message, which waits for a key.
void announce_fallback(Session &s) {
  beep(s);
  if (s.interactive && s.dialogue != nullptr)
    s.dialogue->wait_message(s.messages().msg_not_implemented);
}

} // namespace

int highest_source_digit(const EditionRules &rules) { return rules.french_option_digits ? 4 : 6; }
int highest_target_digit(const EditionRules &rules) { return rules.french_option_digits ? 5 : 6; }

void choose_source(Session &s, int index) {
  if (select_source(s.selections, s.edition.national, index))
    announce_fallback(s);
}

void choose_target(Session &s, int number) {
  if (select_target(s.selections, s.edition.national, number))
    announce_fallback(s);
}

int run_command_line(Session &s, std::span<const std::string> args) {
  const NationalEdition &national = s.edition.national;
  const char first_high = static_cast<char>('0' + highest_source_digit(s.edition.rules));
  const char second_high = static_cast<char>('0' + highest_target_digit(s.edition.rules));
  choose_source(s, 0);
  choose_target(s, national.home_target);

  size_t next = 0; // the next argument not yet taken
  if (!args.empty() && !args[0].empty() && args[0][0] == '-') {
    const std::string &word = args[0];
    next = 1;
    for (size_t i = 1; i < word.size(); ++i) {
      char c = word[i];
      if (is_digit_in(c, '0', first_high)) {
        choose_source(s, c - '0');
        if (i + 1 < word.size() && is_digit_in(word[i + 1], '0', second_high)) {
          ++i;
          choose_target(s, word[i] - '0');
        }
      } else if (c == 'e') {
        choose_source(s, national.home_source);
        choose_target(s, national.english_target);
      } else if (c == 'm') {
        ++s.settings.menubranch_continuation;
      } else if (c == 'r') {
        if (args.size() - next < 2) {
          report_fatal(s.job, s.messages().msg_invalid_range);
          return kExitUsage;
        }
        s.settings.translation_range = parse_range(args[next].c_str());
        ++next;
      } else if (c == 's') {
        s.settings.stop_on_error = 0;
      } else if (c == 't') {
        s.settings.pace_delay = 65535;
      } else if (c == 'v') {
        s.settings.listing = 0;
      } else {
        report_fatal(s.job, s.messages().msg_usage);
        return kExitUsage;
      }
    }
  }
  if (next >= args.size())
    return kEnterInteractive;
  // A shell expands a wildcard before the program sees it: a third name
  // means the second was most likely meant as a source too, and must not be
  // overwritten as a target.
  if (args.size() - next > 2) {
    report_fatal(s.job, s.messages().msg_too_many_names);
    return kExitUsage;
  }
  const std::string *target_arg = next + 1 < args.size() ? &args[next + 1] : nullptr;
  FileNames names = derive_file_names(args[next], target_arg);
  return translate_worksheet(s, names.source, names.target) == JobResult::done ? kExitDone
                                                                               : kExitFailed;
}

} // namespace dolmet
