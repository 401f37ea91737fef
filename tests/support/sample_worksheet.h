// The sample worksheet shipped in examples/: a few English macros, one of
// them named \A, one found by its look, among ordinary cells.
#pragma once

#include "support/worksheet_builder.h"

namespace dolmet::testing {

inline Bytes sample_worksheet() {
  WorksheetBuilder b;
  b.beginning(0x0406);
  b.record(0x0006, {0, 0, 0, 0, 7, 0, 20, 0}); // the active range
  b.range_name("\\A", 1, 4, 1, 8);
  b.label(0, 0, "'Budget 1987");
  b.label(0, 1, "'Rent");
  b.number(1, 1, 1250.0);
  b.label(0, 2, "'Travel");
  b.number(1, 2, 310.5);
  b.label(0, 4, "'\\A");
  b.label(1, 4, "'{goto}B4~");
  b.label(1, 5, "'@sum(B2..B3)~");
  b.label(1, 6, "'/wcs12~");
  b.label(1, 7, "'{let C1,1.5}{calc}");
  b.label(0, 10, "'save:");
  b.label(1, 10, "'/fsbudget~r");
  b.end();
  return b.bytes();
}

} // namespace dolmet::testing
