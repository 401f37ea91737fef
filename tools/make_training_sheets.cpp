// Writes worksheets of macros made at random, for the training run of an
// optimised build: the build's profile is taken from the program translating
// them, so they cover what macros are made of, in every national version,
// rather than any one worksheet.
//
//   make_training_sheets DIRECTORY COUNT
//
// Sheet i is DIRECTORY/i_N.wk1 where N is the version it is written in (its
// macros use that version's words): the training run passes N as the source.
// After the COUNT sheets of macros come a few large worksheets of labels and
// numbers with a few macros (in the English words), of the kind the copying
// of records as they stand is made for.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "national/national_tables.h"
#include "support/files.h"
#include "support/large_worksheet.h"
#include "support/worksheet_builder.h"

namespace {

using dolmet::testing::WorksheetBuilder;

// Menu commands of the English tree and pieces of macro text; the words come
// from the version's own vocabularies.
const char *const kMenus[] = {
    "/wcs12~",  "/fsbudget~r", "/rfc2~", "/wgdoip", "/xgloop~", "/wgd", "/rnc", "/rncname~A1..B2~",
    "/xmmenu~", "/xq",         "/wey",   "/fr",     "/c",       "/m",   "/pp",  "/wgz",
    "/rfc",     "/rnd",        "/wgdo",  "/xg",     "/xi",      "/xl",  "/xn",  "/ws"};
const char *const kPieces[] = {
    "~",  "{", "}", "@",     "#",       "(",      ")",      ",",       ";",          ".",     ":",
    "\"", "<", " ", "..",    "A1",      "B2..C3", "1.5",    "2,5",     "-3",         "+4",    "^",
    "*",  ">", "=", "{esc}", "{right}", "{up}",   "{down}", "{if A1}", "{branch x}", "{quit}"};

struct Words {
  std::vector<std::string> keys, functions, operators, arg_types;
};

Words words_of(const dolmet::NationalEdition &national, int version) {
  dolmet::Selections s;
  dolmet::select_source(s, national, version);
  Words w;
  for (const auto &e : s.source.keys)
    w.keys.emplace_back(e.word);
  for (const auto &e : s.source.functions)
    w.functions.emplace_back(e.word);
  for (const auto &e : s.source.operators)
    w.operators.emplace_back(e.word);
  for (const auto &e : s.source.arg_types)
    w.arg_types.emplace_back(e.word);
  return w;
}

template <typename T> const T &pick(std::mt19937 &r, const std::vector<T> &v) {
  return v[r() % v.size()];
}

std::string macro_line(std::mt19937 &r, const Words &w) {
  std::string line = "'";
  const int parts = 1 + static_cast<int>(r() % 12);
  for (int i = 0; i < parts; ++i) {
    switch (r() % 10) {
    case 0:
    case 1:
      line += kPieces[r() % (sizeof kPieces / sizeof *kPieces)];
      break;
    case 2:
    case 3:
      line += kMenus[r() % (sizeof kMenus / sizeof *kMenus)];
      break;
    case 4:
    case 5:
      line += "{" + pick(r, w.keys) + (r() % 3 == 0 ? " A1" : "") + "}";
      break;
    case 6:
      line += "@" + pick(r, w.functions) + "(A1,2.5)";
      break;
    case 7:
      line += "#" + pick(r, w.operators) + "#";
      break;
    case 8:
      line += "{let A1,:" + pick(r, w.arg_types) + "}";
      break;
    default:
      line += "Total " + std::to_string(r() % 1000) + "." + std::to_string(r() % 100);
      break;
    }
  }
  return line;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fputs("usage: make_training_sheets directory count\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  const int count = std::atoi(argv[2]);
  const dolmet::NationalEdition &national = dolmet::english_edition().national;
  std::vector<Words> words;
  for (int version = 0; version <= 6; ++version)
    words.push_back(words_of(national, version));
  std::mt19937 r(12345);
  for (int i = 0; i < count; ++i) {
    const int version = 1 + i % 6;
    const Words &w = words[static_cast<size_t>(version)];
    WorksheetBuilder b;
    b.beginning();
    if (i % 3 == 0)
      b.range_name("\\A", 0, 0, 0, 0);
    // Columns of macros, blank rows between some; numbers beside them, and
    // in some sheets enough of them that the sheet is read in low-memory mode.
    const int macros = 20 + static_cast<int>(r() % 200);
    int row = 0;
    for (int m = 0; m < macros; ++m) {
      const int column = static_cast<int>(r() % 8);
      const int cells = 1 + static_cast<int>(r() % 4);
      for (int c = 0; c < cells; ++c)
        b.label(column, row + c, macro_line(r, w));
      b.number(column + 8, row, m * 1.5);
      row += cells + 1 + static_cast<int>(r() % 2);
    }
    if (i % 4 == 0)
      for (int n = 0; n < 6000; ++n)
        b.number(20, n, n);
    dolmet::testing::write_file(
        dir + "/" + std::to_string(i) + "_" + std::to_string(version) + ".wk1", b.end().bytes());
  }
  for (int i = count; i < count + 3; ++i)
    dolmet::testing::write_file(dir + "/" + std::to_string(i) + "_1.wk1",
                                dolmet::testing::large_worksheet(size_t{4000000}));
  return 0;
}
