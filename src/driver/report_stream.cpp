/*
 * Settles before the run how the report's bytes are shown, and after it turns a write error, met
 * in the last flush or recorded earlier in the console, into a message on standard error and a
 * failed status.
 */
#include "driver/report_stream.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "driver/command_line.h"
#include "platform/console.h"
#include "platform/entry.h"
#include "platform/files.h"

namespace dolmet {

void start_report(Console &console) {
  const int fd = platform::descriptor_of(console.report);
  const platform::LocaleNames locale = platform::locale_names();
  console.report_glyphs = choose_report_glyphs(fd >= 0 && platform::is_terminal(fd), locale.all,
                                               locale.ctype, locale.lang);
}

int finish_report(Session &s, int status) {
  Console &console = s.console;
  // The flush runs even when an earlier error is recorded, and that first error is the one kept.
  if (std::fflush(console.report) != 0 && console.report_error == 0)
    console.report_error = errno != 0 ? errno : EIO;
  // The error flag outlasts the write that set it, but errno does not, hence EIO.
  if (console.report_error == 0 && std::ferror(console.report) != 0)
    console.report_error = EIO;
  if (console.report_error == 0)
    return status;
  std::string text(s.messages().msg_report_unwritable);
  text += std::strerror(console.report_error);
  text += '\n';
  platform::write_fully(platform::kStandardError, text.data(), text.size());
  return status == kExitDone ? kExitFailed : status;
}

} // namespace dolmet
