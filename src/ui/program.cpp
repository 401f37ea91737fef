#include "ui/program.h"

#include <string>
#include <vector>

#include "driver/command_line.h"
#include "driver/report_stream.h"
#include "ui/interactive.h"

namespace dolmet {

int program_main(const Edition &edition, int argc, char **argv) {
  Session session(edition);
  start_report(session.console);
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  int status = run_command_line(session, args);
  if (status == kEnterInteractive)
    status = run_interactive(session);
  return finish_report(session, status);
}

} // namespace dolmet
