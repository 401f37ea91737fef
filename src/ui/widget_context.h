// What every dialog widget draws through and reads from, passed to each call:
// the widgets themselves keep no state between calls and reach nothing
// program-wide of their own.
#pragma once

#include <functional>
#include <string>

#include "base/messages.h"
#include "console/con_output.h"
#include "console/screen.h"

namespace dolmet {

struct WidgetContext {
  WidgetContext(Console &report, Screen &keys, const MessageTable &texts)
      : console(report), keyboard(keys), messages(texts) {}

  // The report stream and its attachment: every widget writes its Terminal
  // sequences to console.report, which the interactive mode has attached.
  Console &console;
  // Where the widgets read their keys (through WidgetKeys).
  Screen &keyboard;
  // The edition's texts; the widgets read msg_title and msg_more.
  const MessageTable &messages;
  // The colour flag con_attach returned; screen_frame picks its highlight by it.
  int colour = 0;
  // The Terminal text that selects the emphasis attribute (emphasis_sequence).
  std::string emphasis;
  // The help page, run for F1 by menu_pick, line_edit and next_with_help. It
  // must give the screen back as it found it. Empty: F1 shows nothing.
  std::function<void()> help;
  // Ends the program with the given status (the leave question's second
  // answer). Empty: std::exit. When a hook returns (a test), ask_yes_no
  // returns the second answer's 1 after all.
  std::function<void(int status)> exit_program;
};

// "\e!" and the emphasis attribute: 02h (green on black) on a colour screen,
// 0Fh (bright) on a monochrome one.
std::string emphasis_sequence(int colour);

// Sounds the bell through the report stream (the Terminal rings it).
void beep(const WidgetContext &ui);

// The keys of one widget's wait. What was typed before the widget was shown
// is dropped once, when it first waits: a key pressed during a job never
// answers the question the job then asks. From then on, until the widget
// returns, every key counts, in order, however many arrive at once (a
// paste, keys sent together over a slow line).
class WidgetKeys {
public:
  explicit WidgetKeys(const WidgetContext &ui) : ui_(ui) {}
  KeyCode next();
  // next; when the key is F1 the help page runs and one more key is taken,
  // which is returned whatever it is.
  KeyCode next_with_help();

private:
  const WidgetContext &ui_;
  bool waiting_ = false;
};

} // namespace dolmet
