// The spreadsheet's notation for cells and ranges: column letters (A..IV),
// 1-based row numbers, and ranges written as two cells joined by "..".
#pragma once

#include <cstdint>
#include <string>

#include "base/cell.h"

namespace dolmet {

// Reads letters at *pos (advancing it): the 0-based column, or -1 without a letter.
int16_t parse_column_letters(const char *&pos);
// Reads digits at *pos (advancing it): the 0-based row, or -1 without a digit.
int16_t parse_row_number(const char *&pos);
// Parses range text (NUL-terminated) into a range; never fails.
CellRange parse_range(const char *text);

// Appends the column letters of column (taken as unsigned 16-bit).
void append_column_letters(std::string &out, int16_t column);
// Appends row + 1 in decimal.
void append_row_number(std::string &out, int16_t row);
// Appends a cell (B12) / a range (A1..H40).
void append_cell(std::string &out, int16_t column, int16_t row);
void append_range(std::string &out, const CellRange &range);

} // namespace dolmet
