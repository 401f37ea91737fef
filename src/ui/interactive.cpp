#include "ui/interactive.h"

#include <unistd.h>

#include "driver/command_line.h"

namespace dolmet {

// The dialogue needs a real terminal on both standard input and output.
int run_interactive(Session &s) {
  const MessageTable &m = s.messages();
  if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
    report_fatal(s.job, m.msg_no_terminal);
    return kExitFailed;
  }
  report_fatal(s.job, m.msg_interactive_unavailable);
  return kExitFailed;
}

} // namespace dolmet
