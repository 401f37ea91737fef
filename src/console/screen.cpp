#include "console/screen.h"

#include <algorithm>
#include <cstdio>

#include "console/cp437.h"

namespace dolmet {

namespace {

bool on_screen(int column, int row) {
  return column >= 0 && column < screen_columns && row >= 0 && row < screen_rows;
}

// Blank cells of a scroll: a space in the attribute of fill. Both scroll
// methods of the PC show the same picture, so one rule serves here.
Cell blank_of(Cell fill) { return static_cast<Cell>((fill & 0xFF00) | 0x20); }

} // namespace

// One cell at a checked position.
int Screen::put_cell(Cell cell, int column, int row) {
  if (!on_screen(column, row))
    return -1;
  put_cell_at(cell, row * screen_columns + column);
  return 1;
}

// A run of equal cells; only the starting position is checked.
int Screen::put_run(Cell cell, int column, int row, int count, int stride) {
  if (!on_screen(column, row))
    return -1;
  int index = row * screen_columns + column;
  for (int i = 0; i < count; ++i, index += stride)
    put_cell_at(cell, index);
  return 1;
}

// Cell by cell, so that an overlapping copy in the right direction loses nothing.
void Screen::move_cells(int source, int destination, int count, int stride) {
  for (int i = 0; i < count; ++i, source += stride, destination += stride)
    put_cell_at(get_cell_at(source), destination);
}

// Row copies in the direction that never overwrites a row not yet moved.
void Screen::scroll_rect(int left, int top, int width, int height, int lines, Cell fill) {
  if (height <= 0 || width <= 0)
    return;
  if (lines == 0 || lines >= height || lines <= -height)
    lines = height;
  const Cell blank = blank_of(fill);
  auto row_at = [&](int r) { return cells_.begin() + r * screen_columns + left; };
  if (lines > 0) {
    for (int r = top; r < top + height - lines; ++r)
      std::copy_n(row_at(r + lines), width, row_at(r));
    for (int r = top + height - lines; r < top + height; ++r)
      std::fill_n(row_at(r), width, blank);
  } else {
    const int k = -lines;
    for (int r = top + height - 1; r >= top + k; --r)
      std::copy_n(row_at(r - k), width, row_at(r));
    for (int r = top; r < top + k; ++r)
      std::fill_n(row_at(r), width, blank);
  }
}

// Screen to buffer.
void Screen::save_cells(std::span<Cell> buffer, int first, int count) const {
  std::copy_n(cells_.begin() + first, count, buffer.begin());
}

// Buffer to screen.
void Screen::restore_cells(std::span<const Cell> buffer, int first, int count) {
  std::copy_n(buffer.begin(), count, cells_.begin() + first);
}

// Screen and buffer exchanged cell by cell.
void Screen::swap_cells(std::span<Cell> buffer, int first, int count) {
  std::swap_ranges(buffer.begin(), buffer.begin() + count, cells_.begin() + first);
}

// Glyph text of some rows, trailing blanks cut.
std::string screen_dump(const Screen &screen, int first_row, int rows) {
  std::string out;
  for (int r = first_row; r < first_row + rows; ++r) {
    std::string line;
    size_t kept = 0;
    for (int c = 0; c < screen_columns; ++c) {
      const auto code = static_cast<uint8_t>(screen.get_cell_at(r * screen_columns + c) & 0xFF);
      append_cp437_utf8(line, code);
      if (code != 0 && code != 0x20)
        kept = line.size();
    }
    line.resize(kept);
    out += line;
    out += '\n';
  }
  return out;
}

// Attribute bytes of some rows in hex.
std::string attribute_dump(const Screen &screen, int first_row, int rows) {
  std::string out;
  for (int r = first_row; r < first_row + rows; ++r) {
    for (int c = 0; c < screen_columns; ++c) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", screen.get_cell_at(r * screen_columns + c) >> 8);
      out += hex;
    }
    out += '\n';
  }
  return out;
}

} // namespace dolmet
