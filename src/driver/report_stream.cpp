/*
 * Picks how the report stream shows its bytes when a run starts and, at its end, turns a report
 * that failed to be written into a failed exit status. Both functions work on the session's
 * console, where an earlier write error may already be recorded.
 */
#include "driver/report_stream.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "base/write_fully.h"
#include "driver/command_line.h"

namespace dolmet {

void start_report(Console &console) {
  int fd = console.report != nullptr ? ::fileno(console.report) : -1;
  console.report_glyphs = choose_report_glyphs(fd >= 0 && ::isatty(fd) == 1, std::getenv("LC_ALL"),
                                               std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

int finish_report(Session &s, int status) {
  Console &console = s.console;
  // An error recorded earlier is kept, as the first cause.
  if (std::fflush(console.report) != 0 && console.report_error == 0)
    console.report_error = errno != 0 ? errno : EIO;
  // The stream's error flag outlasts the failed write but not its errno, so the reason given is
  // EIO.
  if (console.report_error == 0 && std::ferror(console.report) != 0)
    console.report_error = EIO;
  if (console.report_error == 0)
    return status;
  std::string text(s.messages().msg_report_unwritable);
  text += std::strerror(console.report_error);
  text += '\n';
  write_fully(STDERR_FILENO, text.data(), text.size());
  return status == kExitDone ? kExitFailed : status;
}

} // namespace dolmet
