// The full-screen interactive mode, entered when no source file is named:
// the source and target version menus, the file and range screens, and the
// job screen with its report window and progress bar, over and over until
// the user leaves.
#pragma once

#include <string>

#include "console/terminal.h"
#include "engine/session.h"
#include "ui/file_chooser.h"
#include "ui/widget_context.h"

namespace dolmet {

// The dialogue's working values, kept from screen to screen and from one
// job to the next. Owned by whoever runs the dialogue.
struct InteractiveState {
  std::string source_name; // the worksheet chosen on the file screen
  std::string target_name; // the worksheet to write
  std::string range_text;  // the range field's text
  // The file screen offers the file after the last one chosen (after a job).
  bool advance = false;
  // The file screen shows its last list again, on the file last chosen
  // (after Esc on the range screen).
  bool resume_list = false;
  // The help page has been drawn once and now waits in the Terminal's saved
  // screen, where the next F1 finds it.
  bool help_drawn = false;
  // Set when the user answered the leave question with its second answer.
  bool left = false;
  FileChooser chooser;
};

// Runs the dialogue on a Terminal over its screen until the user leaves:
// attaches the report stream to the Terminal, sets the interactive flag and
// makes the screens the session's front end. Returns the exit status of
// leaving (1).
int interactive_mode(Session &session, Terminal &terminal, InteractiveState &state);

// A job in the dialogue's report window (columns 2..77 of rows 11..18, the
// cursor on its last row so that the report scrolls up), its progress bar
// below; the job's tables are emptied afterwards for the next one. The
// target is written as on the command line: to a temporary file renamed
// over the target once complete, and nothing is left after a failure.
void dialogue_job(Session &session, const WidgetContext &ui, const std::string &source_name,
                  const std::string &target_name);

// The help page: exchanges the screen with the Terminal's saved one, draws
// the page the first time only, waits for any key and exchanges them back,
// so the dialogue's screen comes back exactly as it was.
void help_screen(const WidgetContext &ui, InteractiveState &state);

// The program's interactive mode on the user's terminal: refuses, with a
// message and the failed status, when standard input or output is not a
// terminal, the terminal cannot place the cursor (TERM unset, empty or
// "dumb") or is smaller than 80 x 25; otherwise runs the dialogue and puts
// the terminal back however it ends.
int run_interactive(Session &session);

} // namespace dolmet
