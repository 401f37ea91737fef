// A worksheet near the format's limits, of the size given, for the benchmark
// and for the training run of an optimised build.
#pragma once

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/worksheet_builder.h"

namespace dolmet::testing {

// Every row of 8192 in use, the cells of each row left to right, until the
// sheet has its size: of the cells, 5% are blank; of the others 55% are
// numbers (a third of them 16-bit integers), 30% plain labels of 5 to 40
// characters that never look like macros (mostly apostrophe labels, the
// ones that must be looked at), 15% formulas. Beside them, in columns of
// their own, stand 40 macros of 5 to 25 lines, named \A, \B, ... by range
// names stored before the cells. The generator draws only raw numbers from
// its fixed seed, so the sheet is the same wherever it is made.
inline Bytes large_worksheet(size_t size) {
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
  std::string text;
  for (int row = 0; row < kRows; ++row) {
    const size_t row_end = size * static_cast<size_t>(row + 1) / kRows;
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

} // namespace dolmet::testing
