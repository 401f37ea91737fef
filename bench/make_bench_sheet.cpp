// Writes the benchmark worksheets:
//   make_bench_sheet numbers FILE MB   numbers and opaque records in row order
//   make_bench_sheet macros FILE       12000 macro labels of about 80 characters
//   make_bench_sheet large FILE [MB]   a sheet near the format's limits, mostly
//                                      cells copied as they stand (30 MB)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "support/files.h"
#include "support/worksheet_builder.h"

using dolmet::testing::Bytes;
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

// Every row of 8192 in use, the cells of each row left to right, until the
// sheet has its size: of the cells, 5% are blank; of the others 55% are
// numbers (a third of them 16-bit integers), 30% plain labels of 5 to 40
// characters that never look like macros (mostly apostrophe labels, the
// ones that must be looked at), 15% formulas. Beside them, in columns of
// their own, stand 40 macros of 5 to 25 lines, named \A, \B, ... by range
// names stored before the cells. The generator draws only raw numbers from
// its fixed seed, so the sheet is the same wherever it is made.
Bytes large_sheet(size_t megabytes) {
  constexpr int kRows = 8192;
  constexpr int kMacros = 40;
  constexpr int kFirstMacroColumn = 200; // the data stays left of the macros
  std::mt19937 r(20261224);
  auto below = [&r](unsigned n) { return static_cast<int>(r() % n); };

  struct Macro {
    int first_row, lines;
  };
  std::vector<Macro> macros;
  for (int m = 0; m < kMacros; ++m)
    macros.push_back({below(kRows - 25), 5 + below(21)});
  const char *const macro_lines[] = {
      "'{goto}A1~",         "'/wcs12~",           "'{let B2,1.5}{calc}",  "'@sum(A1..A9)~",
      "'/rfc2~{down}",      "'{home}{edit}{esc}", "'/fsbudget~r",         "'{right 3}{up}~",
      "'/rnc name~A1..B2~", "'{if A1>0.5}{calc}", "'@round(B4,2)~{down}", "'/wgdoip",
  };

  WorksheetBuilder b;
  b.beginning();
  for (int m = 0; m < kMacros; ++m) {
    std::string name = "\\";
    if (m >= 26)
      name += 'A';
    name += static_cast<char>('A' + m % 26);
    const int column = kFirstMacroColumn + m;
    b.range_name(name, column, macros[m].first_row, column, macros[m].first_row);
  }

  const char plain[] =
      "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 .,-:;()%&*+=?!<>#$";
  const size_t target = megabytes * 1000000;
  std::string text;
  for (int row = 0; row < kRows; ++row) {
    const size_t row_end = target * static_cast<size_t>(row + 1) / kRows;
    for (int column = 0; column < kFirstMacroColumn && b.bytes().size() < row_end; ++column) {
      const int kind = below(100);
      const int pick = below(100);
      if (kind < 5) {
        Bytes body{0xFF};
        WorksheetBuilder::put16(body, static_cast<uint16_t>(column));
        WorksheetBuilder::put16(body, static_cast<uint16_t>(row));
        b.record(12, body); // a blank cell
      } else if (pick < 55) {
        if (below(3) == 0) {
          Bytes body{0xFF};
          WorksheetBuilder::put16(body, static_cast<uint16_t>(column));
          WorksheetBuilder::put16(body, static_cast<uint16_t>(row));
          WorksheetBuilder::put16(body, static_cast<uint16_t>(below(65536)));
          b.record(13, body); // a 16-bit integer
        } else {
          b.number(column, row, below(1000000) / 100.0);
        }
      } else if (pick < 85) {
        const char prefixes[] = "''''''\"^";
        text.assign(1, prefixes[below(sizeof prefixes - 1)]);
        const int n = 5 + below(36);
        for (int i = 0; i < n; ++i)
          text += plain[below(sizeof plain - 1)];
        b.label(column, row, text);
      } else {
        // A formula: its value, then a few bytes of code ending in the end code.
        Bytes body{0xFF};
        WorksheetBuilder::put16(body, static_cast<uint16_t>(column));
        WorksheetBuilder::put16(body, static_cast<uint16_t>(row));
        double value = below(100000) / 10.0;
        uint8_t raw[8];
        std::memcpy(raw, &value, 8);
        body.insert(body.end(), raw, raw + 8);
        const int code = 5 + below(26);
        WorksheetBuilder::put16(body, static_cast<uint16_t>(code));
        for (int i = 0; i < code - 1; ++i)
          body.push_back(static_cast<uint8_t>(below(256)));
        body.push_back(3);
        b.record(16, body);
      }
    }
    for (int m = 0; m < kMacros; ++m)
      if (row >= macros[m].first_row && row < macros[m].first_row + macros[m].lines)
        b.label(kFirstMacroColumn + m, row,
                macro_lines[(m + row) % (sizeof macro_lines / sizeof *macro_lines)]);
  }
  b.end();
  return b.bytes();
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fputs("usage: make_bench_sheet numbers FILE MB | macros FILE | large FILE [MB]\n", stderr);
    return 2;
  }
  std::string kind = argv[1];
  if (kind == "numbers")
    dolmet::testing::write_file(argv[2],
                                numbers_sheet(argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 30));
  else if (kind == "large")
    dolmet::testing::write_file(argv[2],
                                large_sheet(argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 30));
  else
    dolmet::testing::write_file(argv[2], macro_sheet());
  return 0;
}
