// Cells and ranges of a worksheet, in the 0-based form the file stores them.
#pragma once

#include <cstdint>

namespace dolmet {

// A cell's column (0..255 = A..IV) and row (0..8191 = 1..8192).
struct CellRef {
  int16_t column = 0;
  int16_t row = 0;
};

// A first and a last corner; a cell is inside when both its coordinates lie
// between the corners'. A range whose last corner is below its first is empty.
struct CellRange {
  CellRef first{0, 0};
  CellRef last{255, 8191};
};

inline bool cell_in_range(const CellRange &range, int16_t column, int16_t row) {
  return range.first.column <= column && column <= range.last.column && range.first.row <= row &&
         row <= range.last.row;
}

// Whether any cell is inside the range.
inline bool range_holds_cells(const CellRange &range) {
  return range.first.column <= range.last.column && range.first.row <= range.last.row;
}

} // namespace dolmet
