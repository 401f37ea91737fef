// The web page's jobs: the command line run once per worksheet inside the
// page's worker, its report kept as a terminal in a UTF-8 locale shows it,
// and the names and menus the page offers taken from the edition itself.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editions/edition.h"

namespace dolmet {

// What one job of the page came to.
struct WebJobResult {
  int status = 0;      // the command line's exit status
  std::string outcome; // the first fatal report, as shown, without its newline; empty when done
};

// Runs the command line on args (option word, range, source and target
// names, as a user would type them), with its report written to report as
// the user's UTF-8 terminal would show it. progress is told the job's
// progress figure (a percentage of the source's size, which may pass 100)
// whenever it is taken. The job never waits for a key, and a call without a
// source name does not start the dialogue: the page has none.
WebJobResult run_web_job(const Edition &edition, std::span<const std::string> args,
                         std::FILE *report, std::function<void(int32_t percent)> progress);

// The names a worksheet chosen on the page is translated under: the source
// as the command line reads it (".wk1" after a name without an extension)
// and the target it would derive, moved on by one in its last character
// where that is the source's own name (budget.wk2 gives budget.wk3), as the
// dialogue proposes.
struct WebFileNames {
  std::string source;
  std::string target;
};
WebFileNames web_file_names(std::string_view file_name);

// One entry of the page's version menus: the command line's digit and the
// edition's name for the version, as UTF-8.
struct WebVersion {
  int digit = 0;
  std::string name;
  bool has_tables = true; // false where the edition falls back to English
};
struct WebMenus {
  std::vector<WebVersion> sources;
  std::vector<WebVersion> targets;
  int default_source = 0; // what the command line selects without digits
  int default_target = 0;
  std::string not_implemented; // the edition's message for a fallback, as UTF-8
};
WebMenus web_menus(const Edition &edition);

} // namespace dolmet
