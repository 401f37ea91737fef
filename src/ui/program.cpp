#include "ui/program.h"

#include <cerrno>
#include <string>
#include <vector>

#include "driver/command_line.h"
#include "driver/report_stream.h"
#include "platform/entry.h"
#include "ui/interactive.h"

namespace dolmet {

int program_main(const Edition &edition, int argc, char **argv) {
  // Without all three standard descriptors no job could be kept from
  // writing its report into one of its own files: nothing is done.
  const platform::StandardFiles standard = platform::open_standard_files();
  if (!standard.ready)
    return kExitFailed;
  Session session(edition);
  // A report to a closed output cannot be written: it goes nowhere, and the
  // run says so at its end as after any failed write.
  if (standard.output_closed)
    session.console.report_error = EBADF;
  start_report(session.console);
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  int status = run_command_line(session, args);
  if (status == kEnterInteractive)
    status = run_interactive(session);
  return finish_report(session, status);
}

} // namespace dolmet
