// Writes the worksheets the web page's tests translate, into the folder
// named on the command line:
//   make_web_sheets FOLDER [MB]
// budget.wk1 (the sample), letters.wk1 (worksheet text beyond ASCII and
// control bytes), branch.wk1 (a menu branch with a cell below it),
// classeur.wk1 (French macros), notes.txt (no worksheet) and, with MB,
// large.wk1 (a sheet of that many megabytes near the format's limits).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/files.h"
#include "support/large_worksheet.h"
#include "support/sample_worksheet.h"
#include "support/worksheet_builder.h"

using dolmet::testing::Bytes;
using dolmet::testing::WorksheetBuilder;

namespace {

// Accented letters in the worksheet's own bytes (ISO 8859-1: ä 0xE4, ö 0xF6,
// ü 0xFC, ß 0xDF), a byte of 0x80-0x9F and a control byte, in macro lines
// and in a range name; @year becomes @år in Swedish.
Bytes letters_sheet() {
  WorksheetBuilder b;
  b.beginning();
  b.range_name("\\A", 1, 0, 1, 0);
  b.range_name("Gr\xF6\xDF"
               "e",
               3, 0, 3, 0);
  b.label(1, 0, "'@year(A1)~");
  b.label(1, 1,
          "'{goto}Gr\xF6\xDF"
          "e~M\xFC"
          "ller~");
  b.label(1, 2,
          "'{let C1,\"\x85\x9B"
          "x\x01"
          "\"}~");
  b.label(1, 3, "'/wcs12~");
  b.end();
  return b.bytes();
}

// A menu branch whose cell below does not look like a macro: without the
// continuation option it is left as it stands, with it translated.
Bytes branch_sheet() {
  WorksheetBuilder b;
  b.beginning();
  b.range_name("\\M", 0, 0, 0, 0);
  b.label(0, 0, "'{menubranch E1}");
  b.label(0, 1, "'Width of the columns");
  b.label(4, 0, "'Width");
  b.label(4, 1, "'Set the width");
  b.label(4, 2, "'/wcs12~");
  b.end();
  return b.bytes();
}

// Macros written for the French version, one of them outside A1..B3.
Bytes french_sheet() {
  WorksheetBuilder b;
  b.beginning();
  b.range_name("\\A", 1, 0, 1, 0);
  b.label(1, 0, "'/fcd12~");
  b.label(1, 1, "'@somme(B2..B3)~");
  b.label(1, 2, "'{soit C1;1,5}{calcul}");
  b.label(4, 6, "'/tsclasseur~o");
  b.end();
  return b.bytes();
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fputs("usage: make_web_sheets FOLDER [MB]\n", stderr);
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  using dolmet::testing::write_file;
  write_file(folder + "budget.wk1", dolmet::testing::sample_worksheet());
  write_file(folder + "letters.wk1", letters_sheet());
  write_file(folder + "branch.wk1", branch_sheet());
  write_file(folder + "classeur.wk1", french_sheet());
  const std::string text = "Not a worksheet: a note of the figures.\n";
  write_file(folder + "notes.txt", Bytes(text.begin(), text.end()));
  if (argc > 2)
    write_file(folder + "large.wk1", dolmet::testing::large_worksheet(
                                         std::strtoul(argv[2], nullptr, 10) * size_t{1000000}));
  return 0;
}
