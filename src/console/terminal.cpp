#include "console/terminal.h"

#include <algorithm>
#include <cstring>

#include "console/terminal_draw.h"

namespace dolmet {

namespace {

constexpr uint8_t esc = 27;

void set(int16_t &field, int value) { field = static_cast<int16_t>(value); }
void set_flags(TerminalState &s, unsigned flags) { s.flags = static_cast<int16_t>(flags); }
unsigned flags_of(const TerminalState &s) { return static_cast<uint16_t>(s.flags); }
int16_t attribute_word(int byte) { return static_cast<int16_t>(static_cast<uint16_t>(byte << 8)); }

// --- control characters ------------------------------------------------------

void backspace(Terminal &t) {
  TerminalState &s = t.state;
  if (--s.column >= 0)
    return;
  if (!(s.flags & terminal_modes::wrap)) {
    s.column = 0;
    return;
  }
  set(s.column, s.width - 1);
  reverse_line_feed(t);
}

void tab(Terminal &t) {
  TerminalState &s = t.state;
  set(s.column, (s.column + 8) & ~7);
  if (s.column < s.width)
    return;
  if (s.flags & terminal_modes::wrap) {
    s.column = 0;
    line_feed_step(t);
  } else {
    set(s.column, s.width - 1);
  }
}

void line_feed(Terminal &t) {
  if (t.state.flags & terminal_modes::lf_also_cr)
    t.state.column = 0;
  line_feed_step(t);
}

void carriage_return(Terminal &t) {
  t.state.column = 0;
  if (t.state.flags & terminal_modes::cr_also_lf)
    line_feed_step(t);
}

void bell(Terminal &t) { t.screen.sound_bell(); }
void start_escape(Terminal &t) { t.parse_state = 1; }

using Action = void (*)(Terminal &);

// The bytes below 32 that are not printed, and what each does.
struct ControlEntry {
  uint8_t byte;
  Action action;
};
constexpr std::array<ControlEntry, 7> control_table = {{
    {7, bell},
    {8, backspace},
    {9, tab},
    {10, line_feed},
    {12, clear_window},
    {13, carriage_return},
    {esc, start_escape},
}};

// --- escape sequences without parameters -------------------------------------

void save_screen(Terminal &t) {
  t.screen.save_cells(t.saved_screen, 0, screen_cells);
  t.saved_state = t.state;
}
void restore_screen(Terminal &t) {
  t.screen.restore_cells(t.saved_screen, 0, screen_cells);
  t.state = t.saved_state;
}
void exchange_screen(Terminal &t) {
  t.screen.swap_cells(t.saved_screen, 0, screen_cells);
  std::swap(t.state, t.saved_state);
}
void double_frame(Terminal &t) { draw_merged_frame(t, true); }
void single_frame(Terminal &t) { draw_merged_frame(t, false); }
void single_box(Terminal &t) { draw_box(t, dolmet::single_box); }
void double_box(Terminal &t) { draw_box(t, dolmet::double_box); }
void half_block_box(Terminal &t) { draw_box(t, dolmet::half_block_box); }
void toggle_attribute(Terminal &t) {
  TerminalState &s = t.state;
  s.attribute = s.attribute == s.normal_attribute ? s.alternate_attribute : s.normal_attribute;
}
void insert_on(Terminal &t) { set_flags(t.state, flags_of(t.state) | terminal_modes::insert); }
void insert_off(Terminal &t) { set_flags(t.state, flags_of(t.state) & ~terminal_modes::insert); }
void wrap_on(Terminal &t) { set_flags(t.state, flags_of(t.state) | terminal_modes::wrap); }
void wrap_off(Terminal &t) { set_flags(t.state, flags_of(t.state) & ~terminal_modes::wrap); }
void cursor_up(Terminal &t) { set(t.state.row, std::max(t.state.row - 1, 0)); }
void cursor_down(Terminal &t) { set(t.state.row, std::min(t.state.row + 1, t.state.height - 1)); }
void cursor_right(Terminal &t) {
  set(t.state.column, std::min(t.state.column + 1, t.state.width - 1));
}
void cursor_left(Terminal &t) { set(t.state.column, std::max(t.state.column - 1, 0)); }
void cursor_home(Terminal &t) {
  t.state.row = 0;
  t.state.column = 0;
}
void full_window(Terminal &t) { full_screen_window(t.state); }
void back_tab(Terminal &t) {
  if (t.state.column > 0)
    set(t.state.column, (t.state.column - 1) & ~7);
}
void keep_window(Terminal &t) {
  TerminalState &s = t.state;
  s.saved_row = s.row;
  s.saved_column = s.column;
  s.saved_left = s.left;
  s.saved_top = s.top;
  s.saved_width = s.width;
  s.saved_height = s.height;
}
void return_to_window(Terminal &t) {
  TerminalState &s = t.state;
  s.row = s.saved_row;
  s.column = s.saved_column;
  s.left = s.saved_left;
  s.top = s.saved_top;
  s.width = s.saved_width;
  s.height = s.saved_height;
  clamp_window(s);
}
void alternate_on(Terminal &t) { t.state.attribute = t.state.alternate_attribute; }
void normal_on(Terminal &t) { t.state.attribute = t.state.normal_attribute; }

// --- parameters ----------------------------------------------------------------

enum class ParameterKind : uint8_t { plus32, raw, with_sign };

int parameter_value(ParameterKind kind, uint8_t byte) {
  switch (kind) {
  case ParameterKind::plus32:
    return byte - 32;
  case ParameterKind::with_sign:
    return static_cast<int8_t>(byte);
  case ParameterKind::raw:
    break;
  }
  return byte;
}

void row_if_inside(Terminal &t, int v) {
  if (v >= 0 && v < t.state.height)
    set(t.state.row, v);
}
void column_if_inside(Terminal &t, int v) {
  if (v >= 0 && v < t.state.width)
    set(t.state.column, v);
}
void step_row(Terminal &t, int v) { row_if_inside(t, t.state.row + v); }
void step_column(Terminal &t, int v) { column_if_inside(t, t.state.column + v); }
void normal_attribute(Terminal &t, int v) {
  t.state.normal_attribute = t.state.attribute = attribute_word(v);
}
void alternate_attribute(Terminal &t, int v) { t.state.alternate_attribute = attribute_word(v); }
void current_attribute(Terminal &t, int v) { t.state.attribute = attribute_word(v); }
void window_left(Terminal &t, int v) { set(t.state.left, v); }
void window_top(Terminal &t, int v) { set(t.state.top, v); }
void window_width(Terminal &t, int v) { set(t.state.width, v); }
void window_height(Terminal &t, int v) {
  set(t.state.height, v);
  clamp_window(t.state);
}
void show_glyph(Terminal &t, int v) { print_glyph(t, static_cast<uint8_t>(v), true); }
void hold_low_count(Terminal &t, int v) { t.held_low = static_cast<uint8_t>(v); }
void literal_count(Terminal &t, int v) {
  t.literal_count = static_cast<uint16_t>(t.held_low + 256 * v);
}
void cursor_shape(Terminal &t, int v) { t.screen.set_cursor_shape(v >> 4, v & 15); }

// ESC x: a mode bit on, and what some of them do at once.
void mode_on(Terminal &t, int m) {
  set_flags(t.state, flags_of(t.state) | (1u << (m & 15)));
  const bool colour = t.colour != 0;
  if (m == '3')
    t.screen.set_cursor_shape(colour ? 3 : 6, colour ? 7 : 12);
  if (m == '4')
    t.screen.set_cursor_shape(0, 12);
  if (m == '5')
    t.screen.set_cursor(screen_rows, screen_columns);
  if (m == '?')
    t.screen.screen_fast_mode();
}

// ESC y: a mode bit off; ESC y 4 brings the normal cursor back.
void mode_off(Terminal &t, int m) {
  set_flags(t.state, flags_of(t.state) & ~(1u << (m & 15)));
  const bool colour = t.colour != 0;
  if (m == '4')
    t.screen.set_cursor_shape(colour ? 6 : 11, colour ? 7 : 12);
}

using ParameterAction = void (*)(Terminal &, int);

// What a parameter state expects, what it does with the byte, and which
// state follows.
struct ParameterStep {
  ParameterKind kind;
  ParameterAction action;
  uint16_t next;
};
constexpr uint16_t first_parameter_state = 2;
constexpr std::array<ParameterStep, 17> parameter_steps = {{
    {ParameterKind::plus32, row_if_inside, 3},    //  2 ESC Y row
    {ParameterKind::plus32, column_if_inside, 0}, //  3 ESC Y column
    {ParameterKind::raw, normal_attribute, 9},    //  4 ESC ( normal
    {ParameterKind::plus32, window_left, 6},      //  5 ESC W left
    {ParameterKind::plus32, window_top, 7},       //  6 ESC W top
    {ParameterKind::plus32, window_width, 8},     //  7 ESC W width
    {ParameterKind::plus32, window_height, 0},    //  8 ESC W height
    {ParameterKind::raw, alternate_attribute, 0}, //  9 ESC ( ) alternate
    {ParameterKind::raw, mode_on, 0},             // 10 ESC x
    {ParameterKind::raw, mode_off, 0},            // 11 ESC y
    {ParameterKind::raw, show_glyph, 0},          // 12 ESC 8
    {ParameterKind::raw, hold_low_count, 14},     // 13 ESC * low
    {ParameterKind::raw, literal_count, 0},       // 14 ESC * high
    {ParameterKind::with_sign, step_row, 16},     // 15 ESC U rows
    {ParameterKind::with_sign, step_column, 0},   // 16 ESC U columns
    {ParameterKind::raw, cursor_shape, 0},        // 17 ESC %
    {ParameterKind::raw, current_attribute, 0},   // 18 ESC !
}};

// --- the escape table ----------------------------------------------------------

// A letter after ESC: the action run at once (if any) and the parameter
// state that follows (0 for none).
struct EscapeEntry {
  char letter;
  Action action;
  uint16_t parameters;
};
constexpr auto escape_table = std::to_array<EscapeEntry>({
    {' ', save_screen, 0},
    {'!', nullptr, 18},
    {'#', double_frame, 0},
    {'%', nullptr, 17},
    {'(', nullptr, 4},
    {')', nullptr, 9},
    {'*', nullptr, 13},
    {'+', single_frame, 0},
    {'-', single_box, 0},
    {'.', toggle_attribute, 0},
    {'8', nullptr, 12},
    {':', half_block_box, 0},
    {'=', double_box, 0},
    {'@', insert_on, 0},
    {'A', cursor_up, 0},
    {'B', cursor_down, 0},
    {'C', cursor_right, 0},
    {'D', cursor_left, 0},
    {'E', clear_window, 0},
    {'H', cursor_home, 0},
    {'I', reverse_line_feed, 0},
    {'J', blank_to_end_of_window, 0},
    {'K', blank_to_end_of_line, 0},
    {'L', insert_line, 0},
    {'M', delete_line, 0},
    {'N', delete_character, 0},
    {'O', insert_off, 0},
    {'U', nullptr, 15},
    {'W', full_window, 5},
    {'X', full_window, 0},
    {'Y', nullptr, 2},
    {'^', exchange_screen, 0},
    {'_', restore_screen, 0},
    {'b', blank_window_to_cursor, 0},
    {'h', back_tab, 0},
    {'j', keep_window, 0},
    {'k', return_to_window, 0},
    {'o', blank_line_to_cursor, 0},
    {'p', alternate_on, 0},
    {'q', normal_on, 0},
    {'v', wrap_on, 0},
    {'w', wrap_off, 0},
    {'x', nullptr, 10},
    {'y', nullptr, 11},
});

const EscapeEntry *find_escape(uint8_t byte) {
  for (const EscapeEntry &e : escape_table)
    if (static_cast<uint8_t>(e.letter) == byte)
      return &e;
  return nullptr;
}

// --- the parser ----------------------------------------------------------------

// State 0: a glyph (literal or ordinary) or a control character.
void text_byte(Terminal &t, uint8_t byte) {
  if (t.literal_count != 0) {
    --t.literal_count;
    print_glyph(t, byte, false);
    return;
  }
  for (const ControlEntry &e : control_table) {
    if (e.byte != byte)
      continue;
    e.action(t);
    update_cursor_cell(t);
    return;
  }
  print_glyph(t, byte, true);
}

// State 1: the letter picks a sequence; anything else shows the ESC glyph
// and is then taken as text.
void escape_byte(Terminal &t, uint8_t byte) {
  t.parse_state = 0;
  const EscapeEntry *entry = find_escape(byte);
  if (entry == nullptr) {
    print_glyph(t, esc, true);
    text_byte(t, byte);
    return;
  }
  if (entry->action != nullptr)
    entry->action(t);
  t.parse_state = entry->parameters;
  update_cursor_cell(t);
}

// States 2..18: one parameter byte, applied as it arrives.
void parameter_byte(Terminal &t, uint8_t byte) {
  const ParameterStep &step = parameter_steps[t.parse_state - first_parameter_state];
  t.parse_state = step.next;
  step.action(t, parameter_value(step.kind, byte));
  update_cursor_cell(t);
}

void feed(Terminal &t, uint8_t byte) {
  if (t.parse_state == 0) {
    text_byte(t, byte);
  } else if (t.parse_state == 1) {
    escape_byte(t, byte);
  } else {
    parameter_byte(t, byte);
  }
}

// Plain text outside any sequence, the bulk of a job's report: the bytes
// before the first control character go straight onto the row, as
// print_glyph would put them, up to the cell before the window's right edge
// (where print_glyph wraps or stops). How many were taken; 0 when the next
// byte is not such text.
size_t print_text_run(Terminal &t, std::string_view bytes) {
  TerminalState &s = t.state;
  if (t.parse_state != 0 || t.literal_count != 0 || (s.flags & terminal_modes::insert))
    return 0;
  const int room = s.width - s.column - 1;
  if (room <= 0)
    return 0;
  const Cell attribute = attribute_cell(s);
  const size_t limit = std::min(bytes.size(), static_cast<size_t>(room));
  size_t n = 0;
  while (n < limit && static_cast<uint8_t>(bytes[n]) >= 0x20)
    ++n;
  t.screen.put_text_at(attribute, bytes.data(), static_cast<int>(n), t.cursor_cell);
  t.cursor_cell += static_cast<int>(n);
  s.column = static_cast<int16_t>(s.column + static_cast<int>(n));
  return n;
}

// Plain text holds none of the bytes that may move the cursor up, blank the
// window or do more than move the cursor and draw (the bell, backspace, form
// feed, escape), and starts outside any sequence: its cursor only moves on
// along a row or down, and each of its line feeds moves it one row down or,
// on the last row, scrolls the window.
bool ends_plain_text(uint8_t byte) { return byte == 7 || byte == 8 || byte == 12 || byte == esc; }

// Whether the sixteen bytes from p on hold one of those, all compared at once.
constexpr size_t kBlock = 16;
bool block_ends_plain_text(const char *p) {
  using Block = uint8_t __attribute__((vector_size(kBlock)));
  Block block;
  std::memcpy(&block, p, sizeof block);
  const auto found = (block == 7) | (block == 8) | (block == 12) | (block == esc);
  uint64_t halves[2];
  std::memcpy(halves, &found, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

// How many bytes from the start hold none of those, sixteen at a time (a
// job's report passes here whole); the last block may overlap the one before.
size_t plain_text_length(std::string_view bytes) {
  size_t n = 0;
  while (bytes.size() - n >= kBlock && !block_ends_plain_text(bytes.data() + n))
    n += kBlock;
  if (n == bytes.size() || (n + kBlock > bytes.size() && bytes.size() >= kBlock &&
                            !block_ends_plain_text(bytes.data() + bytes.size() - kBlock)))
    return bytes.size();
  while (n < bytes.size() && !ends_plain_text(static_cast<uint8_t>(bytes[n])))
    ++n;
  return n;
}

// Where the drawing of plain text may start, its bytes before passed over.
// With line feeds that also return, the cursor stands on the window's last
// row, column 0, after height - 1 line feeds whatever came before them; if
// height more line feeds follow, each scrolls, and together they push out
// all the window showed then: nothing drawn before can be seen at the end.
// So the text is drawn from just after the (height + 1)-th line feed from
// the end when height - 2 more come before that one, the cursor put there.
size_t scrolled_out_length(Terminal &t, std::string_view text) {
  TerminalState &s = t.state;
  const int height = s.height;
  if (!(s.flags & terminal_modes::lf_also_cr) || height < 1)
    return 0;
  size_t end = text.size();
  size_t start = 0;
  for (int k = 0; k < height + 1 + std::max(height - 2, 0); ++k) {
    if (end == 0)
      return 0;
    end = text.rfind('\n', end - 1);
    if (end == std::string_view::npos)
      return 0;
    if (k == height)
      start = end + 1;
  }
  set(s.row, height - 1);
  s.column = 0;
  update_cursor_cell(t);
  return start;
}

// A run of text whole, or else one byte; how many bytes were taken.
size_t interpret_next(Terminal &t, std::string_view bytes) {
  const size_t run = print_text_run(t, bytes);
  if (run != 0)
    return run;
  feed(t, static_cast<uint8_t>(bytes[0]));
  return 1;
}

// The bytes one by one, runs of text whole.
void interpret_each(Terminal &t, std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();)
    i += interpret_next(t, bytes.substr(i));
}

// The same; of each stretch of plain text only what stays in the window is
// drawn.
void interpret(Terminal &t, std::string_view bytes) {
  // Before this, every byte outside a sequence has been looked at.
  size_t plain_end = 0;
  for (size_t i = 0; i < bytes.size();) {
    // Fewer bytes than twice the height cannot hold the line feeds.
    if (i >= plain_end && t.parse_state == 0 && t.literal_count == 0 &&
        bytes.size() - i >= static_cast<size_t>(2 * t.state.height)) {
      plain_end = i + plain_text_length(bytes.substr(i));
      i += scrolled_out_length(t, bytes.substr(i, plain_end - i));
      if (i == bytes.size())
        break;
    }
    i += interpret_next(t, bytes.substr(i));
  }
}

// The hardware cursor goes where the Terminal's is, unless it is hidden.
void place_cursor(Terminal &t) {
  const TerminalState &s = t.state;
  if (!(s.flags & terminal_modes::cursor_hidden))
    t.screen.set_cursor(s.top + s.row, s.left + s.column);
}

// Plain text kept grows no longer than this before it is drawn.
constexpr size_t kHeldLimit = size_t{1} << 16;

} // namespace

Terminal::~Terminal() {
  if (screen.held_output() == this)
    screen.set_held_output(nullptr);
}

int Terminal::terminal_write(std::string_view bytes) {
  return dolmet::terminal_write(*this, bytes);
}

void Terminal::draw_held() {
  if (held.empty())
    return;
  std::string_view text = held; // plain text from outside any sequence, all of it
  text.remove_prefix(scrolled_out_length(*this, text));
  interpret_each(*this, text);
  held.clear();
  place_cursor(*this);
}

// Blanks the screen as form feed does and homes the cursor.
int terminal_init(Terminal &terminal) {
  terminal.colour = terminal.screen.screen_init();
  clear_window(terminal);
  update_cursor_cell(terminal);
  terminal.screen.set_cursor(0, 0);
  terminal.screen.screen_flush();
  return terminal.colour;
}

// The bytes one by one; the cursor and the display follow only outside a
// sequence. Plain text goes through the text kept, drawn at once unless the
// screen's cells may wait.
int terminal_write(Terminal &terminal, std::string_view bytes) {
  if (terminal.parse_state > terminal_last_parse_state) {
    terminal.parse_state = 0;
    bytes = "Unknown state\n";
  }
  const bool plain = terminal.parse_state == 0 && terminal.literal_count == 0 &&
                     plain_text_length(bytes) == bytes.size();
  if (plain) {
    terminal.held.append(bytes);
    if (terminal.screen.cells_may_wait() && terminal.held.size() < kHeldLimit) {
      // A flush that goes out draws the text first.
      terminal.screen.set_held_output(&terminal);
      terminal.screen.screen_flush();
      return 0;
    }
  }
  terminal.draw_held();
  if (!plain) {
    interpret(terminal, bytes);
    if (terminal.parse_state != 0)
      return terminal.parse_state;
  }
  place_cursor(terminal);
  terminal.screen.screen_flush();
  return 0;
}

} // namespace dolmet
