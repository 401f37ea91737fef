#include "console/terminal_draw.h"

#include <algorithm>

namespace dolmet {

namespace {

void set(int16_t &field, int value) { field = static_cast<int16_t>(value); }

Cell blank_cell(const TerminalState &s) { return static_cast<Cell>(attribute_cell(s) | 0x20); }

// Blanks n whole rows of the window from window row first (n 0: nothing).
void blank_rows(Terminal &t, int first, int n) {
  const TerminalState &s = t.state;
  t.screen.scroll_rect(s.left, s.top + first, s.width, n, 0, attribute_cell(s));
}

// The lines each box-drawing character 179..218 shows: bit 0 up, 1 down,
// 2 right, 3 left, 4 horizontal lines double, 5 vertical lines double.
constexpr uint8_t first_line_character = 179;
constexpr std::array<uint8_t, 40> line_codes = {
    0x03, 0x0B, 0x1B, 0x2B, 0x2A, 0x1A, 0x3B, 0x23, 0x3A, 0x39, // 179..188
    0x29, 0x19, 0x0A, 0x05, 0x0D, 0x0E, 0x07, 0x0C, 0x0F, 0x17, // 189..198
    0x27, 0x35, 0x36, 0x3D, 0x3E, 0x37, 0x1C, 0x3F, 0x1D, 0x2D, // 199..208
    0x1E, 0x2E, 0x25, 0x15, 0x16, 0x26, 0x2F, 0x1F, 0x09, 0x06, // 209..218
};

bool is_line_character(int code) {
  return code >= first_line_character && code < first_line_character + 40;
}

// One frame cell: joins the code with the lines already there (less those
// of mask, which point into the window) and writes the first character
// showing exactly that, if any.
void merge_frame_cell(Terminal &t, int column, int row, int code, int mask) {
  if (column < 0 || column >= screen_columns || row < 0 || row >= screen_rows)
    return;
  const int present = t.screen.get_cell_at(row * screen_columns + column) & 0xFF;
  if (is_line_character(present))
    code |= line_codes[present - first_line_character] & ~mask;
  const auto *found = std::find(line_codes.begin(), line_codes.end(), code);
  if (found == line_codes.end())
    return;
  const auto ch = static_cast<Cell>(first_line_character + (found - line_codes.begin()));
  t.screen.put_cell(static_cast<Cell>(attribute_cell(t.state) | ch), column, row);
}

} // namespace

// The one place the cursor cell is computed from scratch.
void update_cursor_cell(Terminal &t) {
  const TerminalState &s = t.state;
  t.cursor_cell = (s.top + s.row) * screen_columns + s.left + s.column;
}

// One cell write per glyph; the cursor cell moves with the column.
void print_glyph(Terminal &t, uint8_t c, bool shift) {
  TerminalState &s = t.state;
  if (shift && (s.flags & terminal_modes::insert)) {
    const int n = s.width - s.column - 1;
    t.screen.move_cells(t.cursor_cell + n - 1, t.cursor_cell + n, n, -1);
  }
  t.screen.put_cell_at(static_cast<Cell>(attribute_cell(s) | c), t.cursor_cell);
  ++t.cursor_cell;
  ++s.column;
  if (s.column < s.width)
    return;
  if (s.flags & terminal_modes::wrap) {
    s.column = 0;
    line_feed_step(t);
    update_cursor_cell(t);
  } else {
    --s.column;
    --t.cursor_cell;
  }
}

// Row + 1; at the bottom the window scrolls up and the new line is blank.
void line_feed_step(Terminal &t) {
  TerminalState &s = t.state;
  ++s.row;
  if (s.row < s.height)
    return;
  t.screen.scroll_rect(s.left, s.top, s.width, s.height, 1, attribute_cell(s));
  set(s.row, s.height - 1);
}

// Row - 1; at the top the window scrolls down and the new line is blank.
void reverse_line_feed(Terminal &t) {
  TerminalState &s = t.state;
  --s.row;
  if (s.row >= 0)
    return;
  s.row = 0;
  t.screen.scroll_rect(s.left, s.top, s.width, s.height, -1, attribute_cell(s));
}

// Each bound uses the values already clamped.
void clamp_window(TerminalState &s) {
  set(s.left, std::clamp<int>(s.left, 0, screen_columns - 1));
  set(s.top, std::clamp<int>(s.top, 0, screen_rows - 1));
  set(s.width, std::clamp<int>(s.width, 1, screen_columns - s.left));
  set(s.height, std::clamp<int>(s.height, 1, screen_rows - s.top));
  set(s.column, std::clamp<int>(s.column, 0, s.width - 1));
  set(s.row, std::clamp<int>(s.row, 0, s.height - 1));
}

// The cursor becomes absolute, the window the whole screen.
void full_screen_window(TerminalState &s) {
  set(s.column, s.column + s.left);
  set(s.row, s.row + s.top);
  s.left = 0;
  s.top = 0;
  s.width = screen_columns;
  s.height = screen_rows;
}

// From the cursor to the end of its line.
void blank_to_end_of_line(Terminal &t) {
  const TerminalState &s = t.state;
  t.screen.put_run(blank_cell(s), s.left + s.column, s.top + s.row, s.width - s.column, 1);
}

// From the cursor to the end of the window; whole rows when at column 0.
void blank_to_end_of_window(Terminal &t) {
  const TerminalState &s = t.state;
  if (s.column > 0) {
    blank_to_end_of_line(t);
    blank_rows(t, s.row + 1, s.height - s.row - 1);
  } else {
    blank_rows(t, s.row, s.height - s.row);
  }
}

// From the start of the cursor's line to the cursor, inclusive.
void blank_line_to_cursor(Terminal &t) {
  const TerminalState &s = t.state;
  t.screen.put_run(blank_cell(s), s.left, s.top + s.row, s.column + 1, 1);
}

// From the start of the window to the cursor, inclusive.
void blank_window_to_cursor(Terminal &t) {
  blank_line_to_cursor(t);
  blank_rows(t, 0, t.state.row);
}

// Home and blank the whole window.
void clear_window(Terminal &t) {
  t.state.row = 0;
  t.state.column = 0;
  blank_to_end_of_window(t);
}

// The window from the cursor row down moves down one line; column 0.
void insert_line(Terminal &t) {
  TerminalState &s = t.state;
  t.screen.scroll_rect(s.left, s.top + s.row, s.width, s.height - s.row, -1, attribute_cell(s));
  s.column = 0;
}

// The window from the cursor row down moves up one line; column 0.
void delete_line(Terminal &t) {
  TerminalState &s = t.state;
  t.screen.scroll_rect(s.left, s.top + s.row, s.width, s.height - s.row, 1, attribute_cell(s));
  s.column = 0;
}

// The rest of the line moves one cell left; its last cell becomes blank.
void delete_character(Terminal &t) {
  const TerminalState &s = t.state;
  t.screen.move_cells(t.cursor_cell + 1, t.cursor_cell, s.width - s.column - 1, 1);
  t.screen.put_cell_at(blank_cell(s), (s.top + s.row) * screen_columns + s.left + s.width - 1);
}

// Corners and edges in the current attribute, each piece checked at its start.
void draw_box(Terminal &t, const BoxCharacters &chars) {
  const TerminalState &s = t.state;
  const Cell a = attribute_cell(s);
  auto cell = [a](uint8_t c) { return static_cast<Cell>(a | c); };
  const int right = s.left + s.width;
  const int bottom = s.top + s.height;
  t.screen.put_cell(cell(chars[0]), s.left - 1, s.top - 1);
  t.screen.put_run(cell(chars[1]), s.left, s.top - 1, s.width, 1);
  t.screen.put_cell(cell(chars[2]), right, s.top - 1);
  t.screen.put_run(cell(chars[3]), right, s.top, s.height, screen_columns);
  t.screen.put_cell(cell(chars[4]), right, bottom);
  t.screen.put_run(cell(chars[5]), s.left, bottom, s.width, 1);
  t.screen.put_cell(cell(chars[6]), s.left - 1, bottom);
  t.screen.put_run(cell(chars[7]), s.left - 1, s.top, s.height, screen_columns);
}

// Clockwise from the top edge, each edge cell with the lines it adds and the
// direction pointing into the window, which is dropped from what was there.
void draw_merged_frame(Terminal &t, bool double_lines) {
  const TerminalState &s = t.state;
  const int h = double_lines ? 0x10 : 0;
  const int v = double_lines ? 0x20 : 0;
  const int k = h | v;
  const int right = s.left + s.width;
  const int bottom = s.top + s.height;
  for (int c = s.left; c < right; ++c)
    merge_frame_cell(t, c, s.top - 1, 0x0C + h, 0x02);
  merge_frame_cell(t, right, s.top - 1, 0x0A + k, 0);
  for (int r = s.top; r < bottom; ++r)
    merge_frame_cell(t, right, r, 0x03 + v, 0x08);
  merge_frame_cell(t, right, bottom, 0x09 + k, 0);
  for (int c = right - 1; c >= s.left; --c)
    merge_frame_cell(t, c, bottom, 0x0C + h, 0x01);
  merge_frame_cell(t, s.left - 1, bottom, 0x05 + k, 0);
  for (int r = bottom - 1; r >= s.top; --r)
    merge_frame_cell(t, s.left - 1, r, 0x03 + v, 0x04);
  merge_frame_cell(t, s.left - 1, s.top - 1, 0x06 + k, 0);
}

} // namespace dolmet
