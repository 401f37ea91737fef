// The screen and keyboard on the user's real terminal.
//
// The cells live in the Screen as everywhere; a shadow copy holds what the
// terminal is showing, and a flush sends only the cells that differ (cursor
// moves, SGR colours from the PC attribute, code page 437 glyphs as UTF-8).
// The Terminal flushes when a write ends outside a sequence, and the keyboard
// flushes before it looks for a key.
//
// screen_init takes the terminal over: raw mode (no echo, no canonical input,
// no signal keys, no flow control: Ctrl-C is key 3), the alternate screen,
// and signal handlers. Every signal whose default action ends the program
// (sent, or a crash) puts the terminal back and then goes on to the handler
// that was there before (a job's guard, a sanitizer) or the default action,
// so the program still ends as it would have. A stop signal (a `kill -TSTP`
// from elsewhere; Ctrl-Z is a key here) gives the terminal back before the
// program stops; once continued in the foreground it takes the terminal
// again and the next flush redraws the whole screen, as after a resize,
// which SIGWINCH reports. The terminal is put back on every way out: by
// screen_restore, by the destructor, at exit() and from those handlers.
// When the input is not a terminal, screen_init leaves the modes and the
// signals alone and only draws. A signal the program was started to ignore
// stays ignored, but for a hang-up, which ends the dialogue all the same.
// An input that ends for good while a key is awaited ends the program as a
// hang-up does (see end_at_lost_input).
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "platform/console.h"

namespace dolmet {

class ScreenTty : public Screen {
public:
  // term is the terminal type (the TERM variable); "dumb" or empty means no colours.
  ScreenTty(int input, int output, std::string_view term);
  ~ScreenTty() override;
  ScreenTty(const ScreenTty &) = delete;
  ScreenTty &operator=(const ScreenTty &) = delete;

  int screen_init() override;
  int screen_fast_mode() override { return colour_; }
  void set_cursor(int row, int column) override;
  void set_cursor_shape(int first_line, int last_line) override;
  void sound_bell() override;
  void key_drop() override;
  KeyCode key_wait() override;
  KeyCode key_poll() override;
  void screen_flush() override;

  // Appends the bytes that bring the terminal up to date and takes them as
  // sent: changed cells, then the cursor and its shape. Output held back
  // from the cells is drawn first.
  void render_changes(std::string &out);
  // Makes the next flush send every cell (as after a window resize).
  void screen_redraw() { full_redraw_ = true; }
  // Paces the flushes that follow writes: one that comes within interval of
  // the last one sent is held back (and goes with the next), so that a run
  // of report lines costs one screen update per interval, not one per line;
  // meanwhile the Terminal may hold the lines' text back from the cells.
  // Reading a key and the bell always bring the terminal up to date first.
  // 0 (the default) sends every flush at once.
  void pace_flushes(std::chrono::nanoseconds interval) {
    flush_interval_ = interval;
    let_cells_wait(interval.count() > 0);
  }
  // Paces key_poll in the same way: within interval of the last look at the
  // terminal it answers "no key" without asking the system (a job polls
  // after every report line). A key is then seen that much later at most.
  void pace_key_polls(std::chrono::nanoseconds interval) { poll_interval_ = interval; }
  // Puts the terminal back (normal screen, cursor shown, modes and signal
  // handlers as before). Safe to call more than once.
  void screen_restore();
  // The text (code page 437) shown in place of the screen while the window
  // is smaller than 80 x 25, as a resize finds it; meanwhile nothing else is
  // drawn and keys are dropped (they would answer a screen no one sees).
  // Once the window is large enough again the whole screen is drawn.
  void set_small_window_text(std::string_view text) { small_window_text_ = text; }

private:
  void move_to(std::string &out, int index);
  void append_attribute(std::string &out, int attribute) const;
  void send(std::string_view bytes) const;
  void flush_now();
  int wait_for_input(int timeout_ms);
  void discard_input();
  KeyCode next_key(bool block);
  [[noreturn]] void end_at_lost_input();

  // Whether the window is too small for the screen, asked after a resize;
  // when it is, the notice is sent.
  bool check_window();
  platform::TtyLink tty_;
  int output_;
  int colour_;
  std::string small_window_text_;
  bool too_small_ = false;
  bool started_ = false;
  std::array<Cell, screen_cells> shadow_{};
  bool full_redraw_ = true;
  int terminal_cursor_ = -1; // where the terminal's cursor is, -1 unknown
  int terminal_attribute_ = -1;
  int shown_ = -1; // cursor visibility the terminal has, -1 unknown
  int cursor_row_ = 0;
  int cursor_column_ = 0;
  static constexpr int default_shape = 6 * 16 + 7; // the terminal's own, taken as lines 6-7
  int shape_ = default_shape;                      // first * 16 + last, as wanted
  int shape_sent_ = default_shape; // the shape last sent (the terminal's own at first)
  std::string input_;              // bytes read and not yet decoded
  std::chrono::nanoseconds flush_interval_{0};
  // When the last paced flush went, on the monotonic clock; long ago at first.
  std::chrono::nanoseconds last_flush_ = std::chrono::nanoseconds::min() / 2;
  std::chrono::nanoseconds poll_interval_{0};
  std::chrono::nanoseconds last_poll_ = std::chrono::nanoseconds::min() / 2;
};

// What a window of rows x columns shows in place of the screen: text (code
// page 437) from its top-left corner, broken at blanks into lines that fit
// the width (a longer word is cut), as many lines as there are rows.
std::string small_window_notice(std::string_view text, int rows, int columns);

} // namespace dolmet
