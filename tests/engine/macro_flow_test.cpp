// The macro flow: cell after cell down a column, blank cells, menu branches,
// cells shared by two macros, and the whole report of a queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editions/edition.h"
#include "engine_harness.h"

namespace dolmet::testing {
namespace {

// One column of cells, run as macro \m from English to French, with the three settings that steer
// the walk and everything the run must leave behind.
struct FlowCase {
  const char *what;
  std::vector<std::string> cells; // from A1 down; "" is a blank cell
  // 1 echoes the macro's heading and each cell with its translation; 0 leaves only the warnings,
  // so a run without trouble reports nothing.
  int16_t listing;
  // 1 ends a reported error with a bell (\a) and the read of one key; with 0 the same warning
  // comes with neither.
  int16_t stop_on_error;
  // The -m of the case names: it decides what becomes of the cell below a menu branch.
  int16_t menubranch_continuation;
  std::vector<std::string> translated; // the cells afterwards ("" blank)
  std::string report;
  long keys_read; // pauses: each reads one byte
};

void check_flow(const FlowCase &c) {
  SCOPED_TRACE(c.what);
  // The input holds six keys, more than any case reads, so keys_read counts the pauses and does
  // not stop short at the end of input.
  EngineHarness h(english_edition(), kEnglish, kFrench, "abcdef");
  h.session.settings.listing = c.listing;
  h.session.settings.stop_on_error = c.stop_on_error;
  h.session.settings.menubranch_continuation = c.menubranch_continuation;
  h.column("A1", c.cells);
  h.queue("\\m", "A1");
  h.run();
  for (size_t i = 0; i < c.translated.size(); ++i) {
    // A blank row is not looked up; its entry only keeps the index in step with the rows, index 2
    // being A3.
    if (c.translated[i].empty())
      continue;
    EXPECT_EQ(h.text("A" + std::to_string(i + 1)), c.translated[i]) << "row " << i + 1;
  }
  // The whole report is compared, so the order of the warnings, the listing lines and the bell
  // counts too.
  EXPECT_EQ(h.report(), c.report);
  EXPECT_EQ(h.keys_read(), c.keys_read);
}

// The position in the menu carries over from cell to cell: after '/wc the "s" of a later cell is a
// menu letter and becomes "d". One blank cell is skipped, with a warning, while a command is open.
// Two in a row end the macro there, and the "s" below stays as it was. After a complete line a
// single blank already ends the macro, with no warning.
TEST(MacroFlow, CellsDownTheColumn) {
  const FlowCase cases[] = {
      {"listing on",
       {"'{goto}B2~", "'1.5~"},
       1,
       1,
       0,
       {"'{va}B2~", "'1,5~"},
       "Translating macro \\m:\n"
       "\tA1 : '{goto}B2~\n\t\t'{va}B2~\n"
       "\tA2 : '1.5~\n\t\t'1,5~\n",
       0},
      {"listing off", {"'{goto}B2~", "'1.5~"}, 0, 1, 0, {"'{va}B2~", "'1,5~"}, "", 0},
      {"a menu command over three cells",
       {"'/w", "'e", "'y"},
       1,
       1,
       0,
       {"'/f", "'r", "'o"},
       "Translating macro \\m:\n"
       "\tA1 : '/w\n\t\t'/f\n\tA2 : 'e\n\t\t'r\n\tA3 : 'y\n\t\t'o\n",
       0},
      {"a blank cell in the middle of a menu command",
       {"'/wc", "", "'s12~", "'{goto}B1~"},
       1,
       1,
       0,
       {"'/fc", "", "'d12~", "'{va}B1~"},
       "Translating macro \\m:\n"
       "\tA1 : '/wc\n\t\t'/fc\n"
       "\tA3 : 's12~\nWarning: incomplete macro (blank cell skipped)\n\t\t'd12~\n"
       "\tA4 : '{goto}B1~\n\t\t'{va}B1~\n",
       0},
      {"two blank cells, listing off: a pause",
       {"'/wc", "", "", "'s12~"},
       0,
       1,
       0,
       {"'/fc", "", "", "'s12~"},
       "\tA1 : '/fc\nWarning: macro ends within menu tree\n\a",
       1},
      {"two blank cells, no stop on error",
       {"'/wc", "", "", "'s12~"},
       1,
       0,
       0,
       {"'/fc", "", "", "'s12~"},
       "Translating macro \\m:\n\tA1 : '/wc\n\t\t'/fc\n"
       "\tA1 : '/fc\nWarning: macro ends within menu tree\n",
       0},
      {"a blank cell after a complete line ends the macro",
       {"'{goto}B2~", "", "'{goto}B3~"},
       0,
       1,
       0,
       {"'{va}B2~", "", "'{goto}B3~"},
       "",
       0},
      {"a syntax error pauses once the line is stored",
       {"'/wz/wz~", "'{goto}B1~"},
       0,
       1,
       0,
       {"'/fz/fz~", "'{va}B1~"},
       "\tA1 : '/wz/wz~\nSyntax error\nSyntax error\n\t\t'/fz/fz~\n\a",
       1},
  };
  for (const auto &c : cases)
    check_flow(c);
}

// Two things decide here: whether the cell looks like a macro, and the -m setting. One that does
// is translated either way, and -m silences the doubt. One that does not is translated with the
// doubt reported under -m ('hello 1.5 becomes 'hello 1,5); without -m it stays as it was and the
// macro stops, so A3 is not reached.
TEST(MacroFlow, CellBelowAMenuBranch) {
  const std::string head =
      "Translating macro \\m:\n\tA1 : '{menubranch M1}\n\t\t'{branchemenu M1}\n";
  // Stands between the cell's own line and its translation in the report, which is why the cases
  // splice it in there.
  const std::string uncertain = "continuation of macro after a menubranch: uncertain translation\n";
  const FlowCase cases[] = {
      {"looks like a macro, no -m",
       {"'{menubranch M1}", "'{goto}B1~"},
       1,
       1,
       0,
       {"'{branchemenu M1}", "'{va}B1~"},
       head + "\tA2 : '{goto}B1~\n" + uncertain + "\t\t'{va}B1~\n",
       0},
      {"looks like a macro, -m",
       {"'{menubranch M1}", "'{goto}B1~"},
       1,
       1,
       1,
       {"'{branchemenu M1}", "'{va}B1~"},
       head + "\tA2 : '{goto}B1~\n\t\t'{va}B1~\n",
       0},
      {"does not look like a macro, -m",
       {"'{menubranch M1}", "'hello 1.5"},
       1,
       1,
       1,
       {"'{branchemenu M1}", "'hello 1,5"},
       head + "\tA2 : 'hello 1.5\n" + uncertain + "\t\t'hello 1,5\n" +
           "\tA2 : 'hello 1,5\nWarning: macro ends within menu tree\n\a",
       1},
      {"does not look like a macro, no -m",
       {"'{menubranch M1}", "'hello 1.5", "'{goto}B1~"},
       1,
       1,
       0,
       {"'{branchemenu M1}", "'hello 1.5", "'{goto}B1~"},
       head + "\tA2 : 'hello 1.5\nbad menubranch syntax: {esc} will probably cause errors\n",
       0},
      {"the menu branch item of node 67",
       {"'/xmM1~", "'{goto}B1~"},
       1,
       1,
       0,
       {"'/xmM1~", "'{va}B1~"},
       "Translating macro \\m:\n\tA1 : '/xmM1~\n\t\t'/xmM1~\n\tA2 : '{goto}B1~\n" + uncertain +
           "\t\t'{va}B1~\n",
       0},
      {"a menu branch behind a conditional is not counted",
       {"'{if A1}{menubranch M1}", "'{goto}B1~"},
       0,
       1,
       0,
       {"'{si A1}{branchemenu M1}", "'{va}B1~"},
       "",
       0},
  };
  for (const auto &c : cases)
    check_flow(c);
}

TEST(MacroFlow, BadMenuBranchGivesTheCellUp) {
  EngineHarness h(english_edition(), kEnglish, kFrench);
  h.session.settings.listing = 0;
  h.column("A1", {"'{menubranch M1}", "'hello"});
  h.queue("\\m", "A1");
  // Queued second, so \n comes to A2 only after \m has given it up.
  h.queue("\\n", "A2");
  h.run();
  // Given up (state 2), the cell is not translated by a later macro either.
  EXPECT_EQ(h.at("A2").state, 2);
  // The word would read the same in French, so the state checked above carries the proof.
  EXPECT_EQ(h.text("A2"), "'hello");
}

TEST(MacroFlow, MacrosSharingCells) {
  // \a runs A2..A3; \b from A1 stops at A2, which \a translated: translating
  // '/fcd12~ again would give something else.
  EngineHarness h(english_edition(), kEnglish, kFrench);
  h.column("A1", {"'{goto}B1~", "'/wcs12~", "'/wcs12~"});
  h.queue("\\a", "A2");
  h.queue("\\b", "A1");
  h.run();
  EXPECT_EQ(h.text("A1"), "'{va}B1~");
  EXPECT_EQ(h.text("A2"), "'/fcd12~");
  EXPECT_EQ(h.text("A3"), "'/fcd12~");
  // Under \b there is no line for A2 and no warning: meeting a translated cell is a normal end.
  EXPECT_EQ(h.report(), "Translating macro \\a:\n"
                        "\tA2 : '/wcs12~\n\t\t'/fcd12~\n"
                        "\tA3 : '/wcs12~\n\t\t'/fcd12~\n"
                        "Translating macro \\b:\n"
                        "\tA1 : '{goto}B1~\n\t\t'{va}B1~\n");
  // The queue entry itself moves along with its macro. Rows count from 0, so 3 is A4 and 1 is A2.
  EXPECT_EQ(h.session.tables.queue[0].row, 3); // left at the blank below A3
  EXPECT_EQ(h.session.tables.queue[1].row, 1); // left at A2
}

TEST(MacroFlow, TwoRecordsForOneCell) {
  // The search finds one of the twins; the other is left for a later scan.
  EngineHarness h(english_edition(), kEnglish, kFrench);
  h.session.settings.listing = 0;
  h.column("A1", {"'/wcs12~", "'{goto}B1~"});
  // The second record for A1, beside the one the column made.
  h.label("A1", "'/wcs12~");
  h.queue("\\m", "A1");
  h.queue("\\n", "A1");
  h.run();
  int translated = 0;
  for (const auto &cell : h.session.tables.labels) {
    // Row 0 holds only the two twins; A2 is in row 1.
    if (cell->row != 0)
      continue;
    translated += cell->state == 1 ? 1 : 0;
    // Either twin must be wholly done or untouched: state 1 goes with the French text, any other
    // state with the English.
    EXPECT_EQ(cell->text.view(), cell->state == 1 ? "'/fcd12~" : "'/wcs12~");
  }
  // One twin or both may be translated, as two macros start at this cell; only none at all would
  // be wrong.
  EXPECT_GE(translated, 1);
  EXPECT_EQ(h.text("A2"), "'{va}B1~");
}

TEST(MacroFlow, FirstCellMissing) {
  EngineHarness h(english_edition(), kEnglish, kFrench);
  // Each corner is column, then row, from 0: {3, 9} is D10. E5 has column 4 and so falls outside.
  h.session.settings.translation_range = CellRange{{0, 0}, {3, 9}}; // A1..D10
  h.label("A1", "'{goto}B1~");
  h.queue("\\x\x1b", "C5"); // inside the range, the name with a control byte
  h.queue("\\y", "E5");     // outside: nothing said
  h.queue("(auto)", "A1");
  h.run();
  // The missing cell costs \x its run but not the queue: (auto), queued last, is still translated.
  // The control byte in the name shows as ^[.
  EXPECT_EQ(h.report(), "Can't find label cell for \\x^[: C5\n"
                        "Translating macro (auto):\n\tA1 : '{goto}B1~\n\t\t'{va}B1~\n");
}

TEST(MacroFlow, QueueEntriesWithStateZeroAreSkipped) {
  EngineHarness h(english_edition(), kEnglish, kFrench);
  h.label("A1", "'{goto}B1~");
  h.queue("\\m", "A1");
  h.session.tables.queue[0].state = 0;
  h.run();
  EXPECT_EQ(h.text("A1"), "'{goto}B1~");
  // The listing is on unless switched off, so an empty report shows that the entry was passed over
  // before even its heading.
  EXPECT_EQ(h.report(), "");
}

TEST(MacroFlow, EachCellCountsAsARecordWritten) {
  EngineHarness h(english_edition(), kEnglish, kFrench);
  h.session.settings.listing = 0;
  h.column("A1", {"'/w", "'e", "'y"});
  h.queue("\\m", "A1");
  // Taken after the setup, so that only what the run itself adds is measured.
  uint16_t before = h.session.job.records_written;
  h.run();
  // Three cells and the look below the last one.
  EXPECT_EQ(h.session.job.records_written - before, 4);
}

TEST(MacroFlow, PauseNeverWaitsAtTheEndOfInput) {
  // The keyboard is at its end: every pause returns at once.
  EngineHarness h(english_edition(), kEnglish, kFrench);
  h.session.settings.listing = 0;
  // Two syntax errors and a command left open give three reasons to pause, one for each cell.
  h.column("A1", {"'/wz~", "'/wz~", "'/wc"});
  h.queue("\\m", "A1");
  h.run();
  // Each report still ends with its bell although no key can be read, and the macro goes on to the
  // next cell.
  EXPECT_EQ(h.report(), "\tA1 : '/wz~\nSyntax error\n\t\t'/fz~\n\a"
                        "\tA2 : '/wz~\nSyntax error\n\t\t'/fz~\n\a"
                        "\tA3 : '/fc\nWarning: macro ends within menu tree\n\a");
}

} // namespace
} // namespace dolmet::testing
