// Worked examples of macro translation, run through the built program: the
// translated label records in the target and the report's bytes.
#include <gtest/gtest.h>

#include <ostream>

#include "support/files.h"
#include "support/worksheet_builder.h"

namespace dolmet::testing {
namespace {

// Builds small worksheets in memory, runs the built English program on them in a temporary folder,
// and checks the exit status and the target it leaves, in most tests the report too. The
// table-driven cases put one named macro in column B and compare the whole target with a second
// sheet from the same builder. The later tests use labels that no range name covers, so the
// program has to find those macros itself; two of them only count label records, and the last
// compares the target byte for byte.
const BuiltProgram kProgram = english_program();

// One run of the program: a source column, the options, and what must come out. Lines and
// translated pair up by index, so a cell that stays as it is must still be repeated in translated.
struct MacroCase {
  const char *name;
  std::vector<std::string> options;
  std::vector<std::string> lines;      // a macro named \A from B1 down
  std::vector<std::string> translated; // the same cells in the target
  // Empty when a quiet run has nothing to warn about.
  std::string report;                  // after the header line
};

// Serves for the source and for the expected target alike, so any byte outside the label texts
// that changes on the way also fails the comparison.
Bytes sheet(const std::vector<std::string> &lines) {
  WorksheetBuilder b;
  b.beginning().range_name("\\A", 1, 0, 1, 0);
  // Columns and rows count from 0: column 1 with i = 2 is cell B3.
  for (size_t i = 0; i < lines.size(); ++i)
    b.label(1, static_cast<int>(i), lines[i]);
  return b.end().bytes();
}

// A case shown by its name.
void PrintTo(const MacroCase &c, std::ostream *out) { *out << c.name; }

class Translation : public ::testing::TestWithParam<MacroCase> {};

TEST_P(Translation, TargetAndReport) {
  const MacroCase &c = GetParam();
  TempDir dir;
  write_file(dir.file("m.wk1"), sheet(c.lines));
  std::vector<std::string> args = c.options;
  args.push_back("m");
  RunResult r = run_program(kProgram, args, dir.path());
  EXPECT_EQ(r.status, 0);
  // Only the first option string is searched for the v, so a case must put it there: "-25vs"
  // counts as quiet, "-s" does not. A quiet run prints no header, and of the cells just those with
  // a warning, as punctuation_change shows.
  bool listing = c.options.empty() || c.options[0].find('v') == std::string::npos;
  std::string header = listing ? "Translating m.wk1 into m.wk2, range A1..IV8192\n\n" : "";
  EXPECT_EQ(r.output, header + c.report);
  EXPECT_EQ(read_file(dir.file("m.wk2")), sheet(c.translated));
}

// Case names become test names, so they must be unique and made of letters, digits and
// underscores. A hex escape in a text takes in every hex digit after it: "\xDCSPRUNG" works
// because S is not one, but a letter from A to F there would have to go in a separate literal.
INSTANTIATE_TEST_SUITE_P(
    EnglishToFrench, Translation,
    ::testing::Values(
        MacroCase{
            "braces_and_numbers",
            {"-s"},
            {"'{let A1,1.5}{goto}B2~"},
            {"'{soit A1;1,5}{va}B2~"},
            "Translating macro \\A:\n\tB1 : '{let A1,1.5}{goto}B2~\n\t\t'{soit A1;1,5}{va}B2~\n"},
        MacroCase{"function_and_range",
                  {"-s"},
                  {"'@sum(A1,A2)~", "'{goto}A1..B2~", "'Version 1.5~", "'Hello, world~"},
                  {"'@somme(A1;A2)~", "'{va}A1..B2~", "'Version 1,5~", "'Hello, world~"},
                  "Translating macro \\A:\n\tB1 : '@sum(A1,A2)~\n\t\t'@somme(A1;A2)~\n"
                  "\tB2 : '{goto}A1..B2~\n\t\t'{va}A1..B2~\n"
                  "\tB3 : 'Version 1.5~\n\t\t'Version 1,5~\n"
                  "\tB4 : 'Hello, world~\n\t\t'Hello, world~\n"},
        MacroCase{"menu_letters_quiet",
                  {"-vs"},
                  {"'/wcs12~", "'{GOTO}~#and#"},
                  {"'/fcd12~", "'{va}~#et#"},
                  ""},
        MacroCase{
            "branch_ends_the_macro", {"-vs"}, {"'/xgloop~", "'hello"}, {"'/xgloop~", "'hello"}, ""},
        MacroCase{"punctuation_change",
                  {"-vs"},
                  {"'/wgdoipcqq", "'{let A1,1.5}~"},
                  {"'/fgdoipcqq", "'{soit A1,1.5}~"},
                  "\tB1 : '/wgdoipcqq\nWarning: dynamic punctuation redefinition\n"
                  "\t\t'/fgdoipcqq\n"},
        MacroCase{"french_to_spanish",
                  {"-25vs"},
                  {"'{va}A1~@somme(A1;A2)~"},
                  {"'{ir}A1~@suma(A1;A2)~"},
                  ""},
        MacroCase{
            "german_to_english", {"-31vs"}, {"'{MEN\xDCSPRUNG x}~"}, {"'{menubranch x}~"}, ""},
        MacroCase{"swedish_to_english", {"-61vs"}, {"'@\xE5r(A1)~"}, {"'@year(A1)~"}, ""},
        MacroCase{"control_bytes_shown_as_carets",
                  {"-s"},
                  {"'{goto}\x1b[2J~"},
                  {"'{va}\x1b[2J~"},
                  "Translating macro \\A:\n\tB1 : '{goto}^[[2J~\n\t\t'{va}^[[2J~\n"}),
    [](const ::testing::TestParamInfo<MacroCase> &p) { return std::string(p.param.name); });

} // namespace
} // namespace dolmet::testing

namespace dolmet::testing {
namespace {

// Counts the label records of the target whose text is the given one.
size_t count_labels(const Bytes &ws, const std::string &text) {
  size_t n = 0;
  // Walks the records from header to header: two bytes of opcode and two of body length, low byte
  // first. An end record with no body leaves at equal to the size, which stops the loop.
  for (size_t at = 0; at + 4 <= ws.size();) {
    size_t op = ws[at] | (ws[at + 1] << 8);
    size_t len = ws[at + 2] | (ws[at + 3] << 8);
    // A label's body is five bytes (format, column, row), the text with its prefix character, and
    // a closing NUL, hence size + 6 and a text that starts 9 bytes into the record. For
    // "'{va}A1~", 8 characters, the length is 14. The length is compared first, so a string is
    // built just for records of the right size.
    if (op == 15 && len == text.size() + 6 &&
        std::string(ws.begin() + static_cast<long>(at) + 9,
                    ws.begin() + static_cast<long>(at) + 9 + static_cast<long>(text.size())) ==
            text)
      ++n;
    at += 4 + len;
  }
  return n;
}

TEST(AutomaticMacros, AllOfMoreThanAQueueAreTranslated) {
  TempDir dir;
  WorksheetBuilder b;
  b.beginning();
  // Every second row stays blank, so each label stands alone as a macro and none runs on into the
  // next.
  for (int i = 0; i < 250; ++i)
    b.label(1, 2 * i, "'{goto}A1~");
  write_file(dir.file("m.wk1"), b.end().bytes());
  RunResult r = run_program(kProgram, {"-vs", "m"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, "");
  Bytes out = read_file(dir.file("m.wk2"));
  EXPECT_EQ(count_labels(out, "'{va}A1~"), 250u);
  // Together with the count above, this shows that no label was left in its source wording.
  EXPECT_EQ(count_labels(out, "'{goto}A1~"), 0u);
}

TEST(AutomaticMacros, TwinRecordsOfOneCellDoNotKeepTheScansGoing) {
  TempDir dir;
  WorksheetBuilder b;
  b.beginning();
  // Both records of a pair have the same column and row, which makes 402 labels in 201 cells.
  for (int i = 0; i < 201; ++i)
    b.label(1, 2 * i, "'{goto}A1~").label(1, 2 * i, "'{goto}A1~");
  write_file(dir.file("m.wk1"), b.end().bytes());
  RunResult r = run_program(kProgram, {"-vs", "m"}, dir.path());
  EXPECT_EQ(r.status, 0);
  Bytes out = read_file(dir.file("m.wk2"));
  // The lookup of a cell finds one record of each pair: that one is translated.
  EXPECT_EQ(count_labels(out, "'{va}A1~"), 201u);
  // The other twin keeps its source text to the end; the run must finish even though that text
  // still looks like a macro.
  EXPECT_EQ(count_labels(out, "'{goto}A1~"), 201u);
}

// Automatic macros after a named one: every label goes out in the table's
// order (column by column) whether it was translated by name, automatically
// or not at all, and a report that comes after a cell's translation (the
// macro ends within a menu two cells on) shows the translated line.
TEST(AutomaticMacros, LabelsGoOutInTableOrderAndLateReportsShowTranslations) {
  TempDir dir;
  WorksheetBuilder b;
  // The name covers B1 alone, yet the macro runs on down to B2; the labels in column A belong to
  // no name.
  b.beginning().range_name("\\Z", 1, 0, 1, 0);
  b.label(0, 0, "'{goto}B1~").label(1, 0, "'{down}").label(1, 1, "'{up}~");
  // A5 (column 0, row 4) has no label, so the menu opened in A4 meets a blank cell before A6.
  b.label(0, 2, "'/wcs12~").label(0, 3, "'/wg").label(0, 5, "'{let A1,1.5}").label(2, 9, "note");
  write_file(dir.file("m.wk1"), b.end().bytes());
  RunResult r = run_program(kProgram, {"-s", "m"}, dir.path());
  EXPECT_EQ(r.status, 0);
  // The named macro is reported first although column A precedes it in the sheet. A6 appears
  // twice: with its source line when the blank cell is noticed, then, once translated, with its
  // new text under the second warning. C10 is never reported.
  EXPECT_EQ(r.output, "Translating m.wk1 into m.wk2, range A1..IV8192\n\n"
                      "Translating macro \\Z:\n"
                      "\tB1 : '{down}\n\t\t'{bas}\n"
                      "\tB2 : '{up}~\n\t\t'{haut}~\n"
                      "Translating macro (auto):\n"
                      "\tA1 : '{goto}B1~\n\t\t'{va}B1~\n"
                      "Translating macro (auto):\n"
                      "\tA3 : '/wcs12~\n\t\t'/fcd12~\n"
                      "\tA4 : '/wg\n\t\t'/fg\n"
                      "\tA6 : '{let A1,1.5}\n"
                      "Warning: incomplete macro (blank cell skipped)\n"
                      "\t\t'{soit A1;1,5}\n"
                      "\tA6 : '{soit A1;1,5}\n"
                      "Warning: macro ends within menu tree\n");
  // The builder is called in the order expected of the target, column A, then B, then C, while the
  // source mixes A and B. The comparison is of bytes, so reordering these calls would break it.
  WorksheetBuilder expected;
  expected.beginning().range_name("\\Z", 1, 0, 1, 0);
  expected.label(0, 0, "'{va}B1~").label(0, 2, "'/fcd12~").label(0, 3, "'/fg");
  expected.label(0, 5, "'{soit A1;1,5}").label(1, 0, "'{bas}").label(1, 1, "'{haut}~");
  expected.label(2, 9, "note");
  EXPECT_EQ(read_file(dir.file("m.wk2")), expected.end().bytes());
}

} // namespace
} // namespace dolmet::testing
