#include "base/cell_notation.h"

#include <array>
#include <utility>

namespace dolmet {

namespace {

constexpr int16_t last_column = 255;
constexpr int16_t last_row = 8191;

// The alphabet position of an ASCII letter (1 for A or a), or 0 for anything else.
int letter_value(char ch) {
  if (ch >= 'A' && ch <= 'Z')
    return ch - 'A' + 1;
  if (ch >= 'a' && ch <= 'z')
    return ch - 'a' + 1;
  return 0;
}

// Narrows an accumulated value the way a 16-bit register would hold it.
uint16_t wrap16(int32_t value) { return static_cast<uint16_t>(value & 0xFFFF); }

} // namespace

// Column letters in bijective base 26; the sum wraps at 16 bits like the row's.
int16_t parse_column_letters(const char *&pos) {
  uint16_t n = 0;
  while (int value = letter_value(*pos)) {
    n = wrap16(int32_t{n} * 26 + value);
    ++pos;
  }
  return static_cast<int16_t>(wrap16(int32_t{n} - 1));
}

// Decimal digits; 0 and no digit both give -1.
int16_t parse_row_number(const char *&pos) {
  uint16_t n = 0;
  while (*pos >= '0' && *pos <= '9') {
    n = wrap16(int32_t{n} * 10 + (*pos - '0'));
    ++pos;
  }
  return static_cast<int16_t>(wrap16(int32_t{n} - 1));
}

// Two corners joined by any number of dots, put in order and held inside the
// sheet; a missing corner reads as -1, so one cell C3 means A1..C3.
CellRange parse_range(const char *text) {
  CellRange range;
  const char *pos = text;
  range.first.column = parse_column_letters(pos);
  range.first.row = parse_row_number(pos);
  while (*pos == '.')
    ++pos;
  range.last.column = parse_column_letters(pos);
  range.last.row = parse_row_number(pos);

  if (range.first.column > range.last.column)
    std::swap(range.first.column, range.last.column);
  if (range.first.row > range.last.row)
    std::swap(range.first.row, range.last.row);
  if (range.first.column < 0)
    range.first.column = 0;
  if (range.first.row < 0)
    range.first.row = 0;
  if (range.last.column > last_column)
    range.last.column = last_column;
  if (range.last.row > last_row)
    range.last.row = last_row;
  return range;
}

// Bijective base 26: 0 is A, 25 Z, 26 AA, 255 IV; negative columns print as
// their unsigned 16-bit value.
void append_column_letters(std::string &out, int16_t column) {
  std::array<char, 4> reversed{}; // 65535 needs four letters
  size_t count = 0;
  uint32_t k = static_cast<uint16_t>(column);
  for (;;) {
    reversed[count++] = static_cast<char>('A' + k % 26);
    if (k < 26)
      break;
    k = k / 26 - 1;
  }
  while (count > 0)
    out.push_back(reversed[--count]);
}

// The 1-based row number; computed in full width, so row 32767 prints 32768.
void append_row_number(std::string &out, int16_t row) { out += std::to_string(int32_t{row} + 1); }

// A cell such as B12.
void append_cell(std::string &out, int16_t column, int16_t row) {
  append_column_letters(out, column);
  append_row_number(out, row);
}

// A range such as A1..H40; a single cell still shows both corners (C3..C3).
void append_range(std::string &out, const CellRange &range) {
  append_cell(out, range.first.column, range.first.row);
  out += "..";
  append_cell(out, range.last.column, range.last.row);
}

} // namespace dolmet
