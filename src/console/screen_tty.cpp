#include "console/screen_tty.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "console/cp437.h"
#include "console/key_decode.h"

namespace dolmet {

namespace {

// Enough quiet after ESC to tell the Esc key from the start of a sequence.
constexpr int escape_quiet_ms = 50;

constexpr std::string_view enter_bytes = "\x1b[?1049h\x1b[H";
constexpr std::string_view leave_bytes = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?1049l";

// PC colour numbers (blue 1, green 2, cyan 3, red 4, ...) to ANSI ones (red 1, green 2, ...).
constexpr std::array<int, 8> ansi_colour = {0, 4, 2, 6, 1, 5, 3, 7};

void append_number(std::string &out, int n) { out += std::to_string(n); }

// The cursor shape as the terminal can show it: a block for a tall cursor,
// an underline for a low one.
std::string_view shape_bytes(int shape) {
  const int first = shape >> 4;
  const int last = shape & 15;
  return last - first >= 4 ? "\x1b[2 q" : "\x1b[4 q";
}

} // namespace

ScreenTty::ScreenTty(int input, int output, std::string_view term)
    : tty_(input, output, enter_bytes, leave_bytes), output_(output),
      colour_(term.empty() || term == "dumb" ? 0 : 1) {}

ScreenTty::~ScreenTty() { screen_restore(); }

// Raw mode and the handlers when the input is a terminal; the alternate screen.
int ScreenTty::screen_init() {
  if (started_)
    return colour_;
  started_ = true;
  tty_.take();
  return colour_;
}

// Leaves the terminal as it was found; a second call does nothing.
void ScreenTty::screen_restore() {
  if (!started_)
    return;
  started_ = false;
  tty_.restore();
}

// Kept until the next flush places it.
void ScreenTty::set_cursor(int row, int column) {
  cursor_row_ = row;
  cursor_column_ = column;
}

void ScreenTty::set_cursor_shape(int first_line, int last_line) {
  shape_ = (first_line & 15) * 16 + (last_line & 15);
}

// The bell goes out at once, after what is waiting to be drawn.
void ScreenTty::sound_bell() {
  flush_now();
  send("\a");
}

// Sends the changes, unless one was sent too short a time ago.
void ScreenTty::screen_flush() {
  if (flush_interval_.count() > 0) {
    const std::chrono::nanoseconds now = platform::coarse_clock();
    if (now - last_flush_ < flush_interval_)
      return;
    last_flush_ = now;
  }
  flush_now();
}

// Sends the changes; a resize since the last flush redraws everything.
void ScreenTty::flush_now() {
  if (tty_.stopped())
    tty_.take_back_after_stop();
  if (tty_.take_resized()) {
    full_redraw_ = true;
    too_small_ = check_window();
  }
  if (too_small_)
    return;
  std::string out;
  render_changes(out);
  send(out);
}

// A terminal that does not say its size is taken as large enough.
bool ScreenTty::check_window() {
  int rows = 0;
  int columns = 0;
  if (small_window_text_.empty() || !platform::terminal_size(output_, rows, columns) || rows <= 0 ||
      columns <= 0 || (rows >= screen_rows && columns >= screen_columns))
    return false;
  send(small_window_notice(small_window_text_, rows, columns));
  terminal_cursor_ = -1;
  terminal_attribute_ = -1;
  return true;
}

std::string small_window_notice(std::string_view text, int rows, int columns) {
  std::string out = "\x1b[0m\x1b[2J";
  const auto width = static_cast<size_t>(std::max(columns, 1));
  for (int row = 0; row < rows; ++row) {
    while (!text.empty() && text.front() == ' ')
      text.remove_prefix(1);
    if (text.empty())
      break;
    size_t take = std::min(text.size(), width);
    if (take < text.size()) {
      const size_t blank = text.substr(0, width + 1).rfind(' ');
      if (blank != std::string_view::npos && blank > 0)
        take = blank;
    }
    out += "\x1b[";
    append_number(out, row + 1);
    out += 'H';
    for (char ch : text.substr(0, take))
      append_cp437_utf8(out, static_cast<uint8_t>(ch));
    text.remove_prefix(take);
  }
  return out;
}

// Nothing is drawn while the terminal is given back for a stop.
void ScreenTty::send(std::string_view bytes) const { tty_.send(bytes); }

// The cheapest move: forwards along the row, else an absolute position.
void ScreenTty::move_to(std::string &out, int index) {
  const int row = index / screen_columns;
  const int column = index % screen_columns;
  if (terminal_cursor_ >= 0 && terminal_cursor_ / screen_columns == row &&
      terminal_cursor_ < index) {
    const int gap = index - terminal_cursor_;
    out += "\x1b[";
    if (gap > 1)
      append_number(out, gap);
    out += 'C';
  } else {
    out += "\x1b[";
    append_number(out, row + 1);
    if (column > 0) {
      out += ';';
      append_number(out, column + 1);
    }
    out += 'H';
  }
  terminal_cursor_ = index;
}

// SGR for a PC attribute: colours, or on a terminal without colours reverse
// for a background and bold for a bright foreground. Blink is not shown.
void ScreenTty::append_attribute(std::string &out, int attribute) const {
  const int fg = attribute & 15;
  const int bg = (attribute >> 4) & 7;
  out += "\x1b[";
  if (colour_) {
    append_number(out, (fg & 8 ? 90 : 30) + ansi_colour[fg & 7]);
    out += ';';
    append_number(out, 40 + ansi_colour[bg]);
  } else {
    out += '0';
    if (bg != 0)
      out += ";7";
    if (fg & 8)
      out += ";1";
  }
  out += 'm';
}

// Changed cells in screen order, then the cursor's place, visibility and shape.
void ScreenTty::render_changes(std::string &out) {
  draw_held();
  if (tty_.take_continued()) {
    // Back from a stop: the terminal shows its own cursor, as at the start.
    full_redraw_ = true;
    shown_ = -1;
    shape_sent_ = default_shape;
  }
  const bool full = full_redraw_;
  full_redraw_ = false;
  if (full) {
    out += "\x1b[0m\x1b[2J";
    terminal_attribute_ = -1;
    terminal_cursor_ = -1;
  }
  const auto &now = cells();
  for (int i = 0; i < screen_cells; ++i) {
    // A row that has not changed is passed over whole.
    if (!full && i % screen_columns == 0 &&
        std::memcmp(&now[static_cast<size_t>(i)], &shadow_[static_cast<size_t>(i)],
                    screen_columns * sizeof(Cell)) == 0) {
      i += screen_columns - 1;
      continue;
    }
    const Cell cell = now[static_cast<size_t>(i)];
    Cell &shown = shadow_[static_cast<size_t>(i)];
    if (!full && cell == shown)
      continue;
    if (terminal_cursor_ != i)
      move_to(out, i);
    const int attribute = cell >> 8;
    if (attribute != terminal_attribute_) {
      append_attribute(out, attribute);
      terminal_attribute_ = attribute;
    }
    append_cp437_utf8(out, static_cast<uint8_t>(cell & 0xFF));
    shown = cell;
    // After the last column the terminal's cursor waits to wrap: unknown.
    terminal_cursor_ = i % screen_columns == screen_columns - 1 ? -1 : i + 1;
  }
  const bool visible = cursor_row_ >= 0 && cursor_row_ < screen_rows && cursor_column_ >= 0 &&
                       cursor_column_ < screen_columns;
  if (visible) {
    const int want = cursor_row_ * screen_columns + cursor_column_;
    if (terminal_cursor_ != want)
      move_to(out, want);
    if (shown_ != 1)
      out += "\x1b[?25h";
    shown_ = 1;
  } else {
    if (shown_ != 0)
      out += "\x1b[?25l";
    shown_ = 0;
  }
  if (shape_ != shape_sent_) {
    out += shape_bytes(shape_);
    shape_sent_ = shape_;
  }
}

// Waits up to timeout_ms (-1: for ever) and reads what came: 1 bytes came,
// 0 none in that time, -1 the input has ended. A resize meanwhile redraws at once.
int ScreenTty::wait_for_input(int timeout_ms) {
  const std::function<void()> draw = [this] { flush_now(); };
  platform::TtyLink::Wait waited = tty_.wait(timeout_ms, draw);
  while (waited == platform::TtyLink::Wait::interrupted) {
    if (tty_.resized())
      flush_now();
    waited = tty_.wait(timeout_ms, draw);
  }
  if (waited == platform::TtyLink::Wait::ended)
    return -1;
  if (waited == platform::TtyLink::Wait::quiet)
    return 0;
  std::array<char, 256> buffer;
  const long got = tty_.read(buffer.data(), buffer.size());
  if (got == 0) {
    // Another reader took the bytes first, and maybe a signal came in the
    // read: a stop from reading in the background, continued in the
    // foreground, or a resize. The screen is drawn as it wants, and the
    // wait starts again.
    if (tty_.resized())
      flush_now();
    return 0;
  }
  if (got < 0)
    return -1;
  input_.append(buffer.data(), static_cast<size_t>(got));
  return 1;
}

// Drops everything typed so far.
void ScreenTty::discard_input() {
  while (wait_for_input(0) > 0) {
  }
  input_.clear();
}

// The input has ended for good: the terminal's other side has gone without
// a hang-up signal reaching the program, or reading fails. No key will ever
// come, and no answer can stand in for one (Esc at the leave question goes
// back to the first menu, whose Esc asks again, for ever), so the program
// ends as a hang-up ends it. The terminal is put back first, as far as it
// still can be; then SIGHUP goes through the handlers in place (a job's guard
// removes its temporary target) and the program dies of it. Ignored, the
// signal gets its default action for this one time.
[[noreturn]] void ScreenTty::end_at_lost_input() { tty_.end_as_hang_up(); }

// Decodes keys from what has been read, reading more as needed; 0 when not
// blocking and nothing (more) is waiting, also once the input has ended. A
// read that waits on an ended input ends the program.
KeyCode ScreenTty::next_key(bool block) {
  for (;;) {
    if (input_.empty()) {
      const int got = wait_for_input(block ? -1 : 0);
      if (got < 0 && block)
        end_at_lost_input();
      if (got < 0 || (got == 0 && !block))
        return 0;
      if (got == 0)
        continue;
    }
    KeyDecoding d = decode_key(input_, false);
    if (d.result == KeyDecoding::Result::incomplete) {
      if (wait_for_input(escape_quiet_ms) > 0)
        continue;
      d = decode_key(input_, true);
    }
    input_.erase(0, d.length);
    if (d.result == KeyDecoding::Result::key && !too_small_)
      return d.key;
  }
}

// The screen is brought up to date first: what is dropped is what was typed
// before the user could see the screen that now waits.
void ScreenTty::key_drop() {
  flush_now();
  discard_input();
}

// Flush, then the next key: one already read with others is not lost.
KeyCode ScreenTty::key_wait() {
  flush_now();
  return next_key(true);
}

// Flush, then the next waiting key or 0.
KeyCode ScreenTty::key_poll() {
  screen_flush();
  if (poll_interval_.count() > 0 && input_.empty()) {
    const std::chrono::nanoseconds now = platform::coarse_clock();
    if (now - last_poll_ < poll_interval_)
      return 0;
    last_poll_ = now;
  }
  return next_key(false);
}

} // namespace dolmet
