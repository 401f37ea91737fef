#include "ui/program.h"

#include <string>
#include <vector>

#include "driver/command_line.h"
#include "driver/standard_files.h"
#include "ui/interactive.h"

namespace dolmet {

int program_main(const Edition &edition, int argc, char **argv) {
  // Without all three standard descriptors no job could be kept from
  // writing its report into one of its own files: nothing is done.
  if (!open_standard_files())
    return kExitFailed;
  Session session(edition);
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  int status = run_command_line(session, args);
  if (status == kEnterInteractive)
    status = run_interactive(session);
  std::fflush(session.console.report);
  return status;
}

} // namespace dolmet
