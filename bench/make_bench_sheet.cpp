// Writes the benchmark worksheets:
//   make_bench_sheet numbers FILE MB   numbers and opaque records in row order
//   make_bench_sheet macros FILE       12000 macro labels of about 80 characters
//   make_bench_sheet large FILE [MB]   a sheet near the format's limits, mostly
//                                      cells copied as they stand (30 MB)
//   make_bench_sheet named FILE        200 named macros of 60 lines each, which
//                                      every edition translates alike
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/files.h"
#include "support/large_worksheet.h"
#include "support/worksheet_builder.h"

using dolmet::testing::Bytes;
using dolmet::testing::large_worksheet;
using dolmet::testing::WorksheetBuilder;

namespace {

Bytes numbers_sheet(size_t megabytes) {
  WorksheetBuilder b;
  b.beginning();
  size_t target = megabytes * 1000000;
  int row = 0;
  while (b.bytes().size() < target) {
    for (int column = 0; column < 20; ++column)
      b.number(column, row, row * 0.5 + column);
    b.record(0x33, Bytes(24, static_cast<uint8_t>(row))); // an opaque record
    row = (row + 1) % 8192;
  }
  b.end();
  return b.bytes();
}

Bytes macro_sheet() {
  WorksheetBuilder b;
  b.beginning();
  const char *lines[] = {
      "'{goto}A1~{let B2,1.5}{branch loop}{calc}{down}{right}@sum(A1..A9)~",
      "'/wcs12~/rfc2~{home}{edit}{esc}@round(B4,2)~#and#{if A1>0.5}{quit}",
      "'{let C1,@if(A1>2.5,1.25,0.75)}/fsbudget~r{down 3}{up}{left}{windowsoff}",
  };
  for (int i = 0; i < 12000; ++i) {
    int column = i % 40;
    int row = i / 40 * 2; // a blank row between rows keeps the macros apart
    b.label(column, row, lines[i % 3]);
    b.number(column + 40, row, i * 1.5);
  }
  // Enough plain numbers after the macros that the file is read in low-memory mode.
  for (int i = 0; i < 8000; ++i)
    b.number(100, i, i);
  b.end();
  return b.bytes();
}

// Macros that neither branch nor quit, each a column of 60 lines named by a
// backslash range name, so that a job translates every line from the named
// macros alone (an edition that scans for automatic macros only once does
// the same work as one that scans until none is left).
Bytes named_sheet() {
  WorksheetBuilder b;
  b.beginning();
  for (int column = 0; column < 200; ++column)
    b.range_name("\\M" + std::to_string(column), column, 0, column, 0);
  const char *lines[] = {
      "'{goto}A1~{let B2,1.5}{calc}{down}{right}@sum(A1..A9)~",
      "'/wcs12~/rfc2~{home}{edit}{esc}@round(B4,2)~#and#{if A1>0.5}",
      "'{let C1,@if(A1>2.5,1.25,0.75)}/fsbudget~r{down 3}{up}{left}{windowsoff}",
  };
  for (int row = 0; row < 60; ++row)
    for (int column = 0; column < 200; ++column)
      b.label(column, row, lines[(row + column) % 3]);
  b.end();
  return b.bytes();
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fputs("usage: make_bench_sheet numbers FILE MB | macros FILE | large FILE [MB] | "
               "named FILE\n",
               stderr);
    return 2;
  }
  std::string kind = argv[1];
  if (kind == "numbers")
    dolmet::testing::write_file(argv[2],
                                numbers_sheet(argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 30));
  else if (kind == "large")
    dolmet::testing::write_file(
        argv[2],
        large_worksheet((argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 30) * size_t{1000000}));
  else if (kind == "named")
    dolmet::testing::write_file(argv[2], named_sheet());
  else
    dolmet::testing::write_file(argv[2], macro_sheet());
  return 0;
}
