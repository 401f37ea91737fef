// The dialogue over the in-memory screen with scripted keys: where each screen
// starts and where Esc leads, the help page, the range field, the job screen,
// the edit question, the pauses and the pace keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogue_rig.h"
#include "editions/english/messages.h"
#include "national/data/table_sets.h"
#include "support/sample_worksheet.h"

namespace dolmet::testing {
namespace {

constexpr KeyCode kEnter = keys::enter;
constexpr KeyCode kEsc = keys::escape;
constexpr KeyCode kDown = keys::down;
constexpr KeyCode kF1 = keys::f1;

// The alternate attribute the menus highlight with on a colour screen.
constexpr int kHighlight = 0x30;

// Row of item i of the source menu, and of the target menu and the file list.
int source_row(int i) { return 7 + i; }
int target_row(int i) { return 7 + i; }
int file_row(int i) { return 11 + i; }

// A worksheet with one named macro at B1 and the lines below it.
Bytes macro_sheet(std::initializer_list<std::string_view> lines) {
  WorksheetBuilder b;
  b.beginning(0x0406);
  b.range_name("\\A", 1, 0, 1, 0);
  int row = 0;
  for (std::string_view line : lines)
    b.label(1, row++, line);
  b.end();
  return b.bytes();
}

// From the start to the file list: release 1A, then the target the menu
// starts on (French).
const std::initializer_list<KeyCode> to_file_list = {kEnter, kEnter};
// From the file list through the proposed target and the range to the job.
const std::initializer_list<KeyCode> list_to_job = {kEnter, kEnter, kEnter};

TEST(Dialogue, EachScreenStartsWhereItShouldAndEscStepsBack) {
  DialogueRig rig;
  write_file(rig.file("a.wk1"), sample_worksheet());
  rig.keys({kEsc, 'n', kDown, kDown, kEnter, kEsc, kEnter, kEnter, kEsc, kEsc, kEsc, kEsc});
  EXPECT_EQ(rig.run(), -1);

  // The source menu on release 1A, its hints; Esc asks whether to leave.
  EXPECT_NE(rig.row(5, 0).find("What do you want to translate FROM ?"), std::string::npos);
  EXPECT_NE(rig.row(21, 0).find("Press [ESCAPE] to leave the Macro Translation Utility."),
            std::string::npos);
  EXPECT_EQ(rig.attribute(source_row(0), 11, 0), kHighlight);
  EXPECT_NE(rig.row(15, 1).find("Do you want to leave Dolmet ?"), std::string::npos);
  // "No": the source menu again, on its first entry.
  EXPECT_EQ(rig.row(15, 2).find("Do you want to leave"), std::string::npos);
  EXPECT_EQ(rig.attribute(source_row(0), 11, 2), kHighlight);
  // French chosen: the target menu on the home version (French, its second entry).
  EXPECT_NE(rig.row(5, 5).find("Translate FROM : Celix, French"), std::string::npos);
  EXPECT_NE(rig.row(21, 5).find("Press [ESCAPE] to return to the source type menu."),
            std::string::npos);
  EXPECT_EQ(rig.attribute(target_row(1), 48, 5), kHighlight);
  // Esc: the source menu on the chosen source; then the target menu on its
  // first entry, as it was left with Esc.
  EXPECT_EQ(rig.attribute(source_row(2), 11, 6), kHighlight);
  EXPECT_EQ(rig.attribute(target_row(0), 48, 7), kHighlight);
  // English chosen: the file list, and Esc in the list edits the specification.
  EXPECT_NE(rig.row(5, 8).find("Translate TO : Celix, English"), std::string::npos);
  EXPECT_NE(rig.row(7, 8).find("Source: " + rig.folder.path() + "/*.wk?"), std::string::npos);
  EXPECT_EQ(rig.attribute(file_row(0), 15, 8), kHighlight);
  // Esc shortens the specification, then leaves it: the target menu again.
  EXPECT_NE(rig.row(7, 10).find("Source: " + rig.folder.path() + "/"), std::string::npos);
  EXPECT_NE(rig.row(5, 12).find("What do you want to translate TO ?"), std::string::npos);
  EXPECT_EQ(rig.attribute(target_row(0), 48, 12), kHighlight);
}

TEST(Dialogue, StartsOnTheVersionsTheOptionsChose) {
  DialogueRig rig;
  choose_source(rig.session, 2);
  rig.keys({kEnter});
  EXPECT_EQ(rig.run(), -1);
  EXPECT_EQ(rig.attribute(source_row(2), 11, 0), kHighlight);
  EXPECT_EQ(rig.attribute(target_row(1), 48, 1), kHighlight); // the home version, French
}

TEST(Dialogue, LeavingEndsTheDialogueWithStatusOneAndTheCursorShown) {
  for (const std::vector<KeyCode> &answer :
       {std::vector<KeyCode>{'y'}, {'Y'}, {' ', kEnter}, {keys::right, kEnter}}) {
    DialogueRig rig;
    rig.keys({kEsc});
    rig.keys(answer);
    EXPECT_EQ(rig.run(), 1);
    EXPECT_TRUE(rig.state.left);
    EXPECT_EQ(screen_dump(rig.screen), std::string(25, '\n'));
    EXPECT_TRUE(rig.screen.cursor_visible());
  }
}

TEST(Dialogue, HelpPageIsDrawnOnceAndGivesTheScreenBack) {
  DialogueRig rig;
  // While the dialogue shows its menu again, a mark goes onto the help page
  // kept in the Terminal's saved screen: the second F1 shows the mark, so
  // the page was not drawn again.
  rig.screen.before_read = [&rig](int read) {
    if (read == 2)
      rig.terminal.saved_screen[24 * 80 + 79] = 0x0700 | 'Z';
  };
  rig.keys({kF1, 'x', kF1, 'x', kDown});
  EXPECT_EQ(rig.run(), -1);
  EXPECT_NE(rig.row(5, 1).find("Using the Arvel Macro Translation Utility"), std::string::npos);
  EXPECT_NE(rig.row(21, 1).find("program automatically produces a default target file"),
            std::string::npos);
  EXPECT_NE(rig.row(23, 1).find("Press any key to continue"), std::string::npos);
  EXPECT_EQ(rig.screen.shots[2], rig.screen.shots[0]);
  EXPECT_EQ(rig.screen.shot_cells[2], rig.screen.shot_cells[0]);
  EXPECT_EQ(rig.cells(24, 3)[79], 'Z');
  EXPECT_EQ(rig.row(5, 3), rig.row(5, 1));
  EXPECT_EQ(rig.screen.shot_cells[4], rig.screen.shot_cells[0]);
  // The menu goes on where it was.
  EXPECT_EQ(rig.attribute(source_row(1), 11, 5), kHighlight);
}

TEST(Dialogue, RangeFieldTakesRangeCharactersAndShowsTheRangeUsed) {
  DialogueRig rig;
  write_file(rig.file("a.wk1"), sample_worksheet());
  rig.keys(to_file_list);
  // Esc twice in the range field: back to the file list, on the same file.
  rig.keys({kEnter, kEnter, kEsc, kEsc});
  rig.keys({kEnter, kEnter, kEsc});
  rig.keys(typed("b3..a1$-/ "));
  rig.keys({kEnter});
  EXPECT_EQ(rig.run(), -1); // the job ran and waits for RETURN

  const int back = rig.shot_showing("Translate range : A1..IV8192");
  ASSERT_GE(back, 0);
  EXPECT_NE(rig.row(9, back + 1).find("Translate range :"), std::string::npos);
  EXPECT_EQ(rig.row(9, back + 2).find("Translate range :"), std::string::npos);
  EXPECT_EQ(rig.attribute(file_row(0), 15, back + 2), kHighlight);
  EXPECT_NE(rig.row(9, rig.last_shot()).find("Translate range : A1..B3"), std::string::npos);
  const CellRange &r = rig.session.settings.translation_range;
  EXPECT_EQ(r.first.column, 0);
  EXPECT_EQ(r.first.row, 0);
  EXPECT_EQ(r.last.column, 1);
  EXPECT_EQ(r.last.row, 2);
}

// Enter on a range that holds no cell rings the bell and leaves the text in
// the field to be mended; the job starts only on a range with cells in it.
TEST(Dialogue, RangeWithoutCellsIsNotTaken) {
  struct Case {
    const char *typed;
    int bells;
    const char *used; // as shown once taken
  };
  const Case cases[] = {
      {"", 1, "A1..B3"}, {"xyz", 1, "A1..B3"}, {"IW1..IZ9", 1, "A1..B3"}, {"c3", 0, "A1..C3"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    DialogueRig rig;
    write_file(rig.file("a.wk1"), sample_worksheet());
    rig.keys(to_file_list);
    rig.keys({kEnter, kEnter, kEsc}); // the range field, emptied
    rig.keys(typed(c.typed));
    rig.keys({kEnter});
    if (c.bells != 0) { // still in the field: emptied and given a good range
      rig.keys(std::vector<KeyCode>(8, keys::backspace));
      rig.keys(typed("a1..b3"));
      rig.keys({kEnter});
    }
    EXPECT_EQ(rig.run(), -1); // the job ran and waits for RETURN
    EXPECT_EQ(rig.screen.bells, c.bells);
    const int done = rig.shot_showing("Press [RETURN] to continue");
    ASSERT_GE(done, 0);
    EXPECT_NE(rig.row(9, done).find(std::string("Translate range : ") + c.used), std::string::npos)
        << rig.row(9, done);
    if (c.bells != 0) { // the key read after Enter: the field as it was typed
      const int refused = 6 + static_cast<int>(std::string_view(c.typed).size());
      ASSERT_LT(refused, done);
      EXPECT_EQ(rig.row(9, refused), rig.row(9, refused - 1));
      EXPECT_NE(rig.row(9, refused).find(std::string("Translate range : ") + c.typed + " "),
                std::string::npos)
          << rig.row(9, refused);
    }
  }
}

// Esc on the range screen goes back to the list it came from: the same
// specification, a folder typed included, no new scan, and the same file
// highlighted, also after a job, where the list had moved on to the next file.
TEST(Dialogue, EscapeFromTheRangeGoesBackToTheSameList) {
  struct Case {
    const char *name;
    std::vector<KeyCode> keys; // up to the range field
    std::string folder;        // of the list
    int row;                   // of the highlighted file on the list
    const char *file;
  };
  const std::vector<KeyCode> open_sub = {kEnter, kEnter, kEsc, kEsc, 's', 'u', 'b', '/', kEnter};
  std::vector<KeyCode> last_of_sub = open_sub;
  last_of_sub.insert(last_of_sub.end(), {keys::end, kEnter, kEnter});
  // A job on a, RETURN, then b (where the list moved on) and its target.
  const std::vector<KeyCode> after_job(8, kEnter);
  const Case cases[] = {
      {"folder typed, file below the first rows", last_of_sub, "/sub", 6, "f09"},
      {"after a job", after_job, "", 1, "b"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    DialogueRig rig;
    write_file(rig.file("a.wk1"), sample_worksheet());
    write_file(rig.file("b.wk1"), sample_worksheet());
    write_file(rig.file("c.wk1"), sample_worksheet());
    std::filesystem::create_directory(rig.file("sub"));
    for (int i = 0; i < 10; ++i)
      write_file(rig.file("sub/f0" + std::to_string(i) + ".wk1"), sample_worksheet());
    rig.keys(c.keys);
    // Esc empties the range field, a second leaves it; the same file again,
    // and back once more.
    rig.keys({kEsc, kEsc, kEnter, kEnter, kEsc, kEsc});
    // Files made while the range field is shown would be listed by a scan.
    rig.screen.before_read = [&rig](int) {
      if (rig.screen.shots.back().find("Translate range :") != std::string::npos) {
        write_file(rig.file("0.wk1"), sample_worksheet());
        write_file(rig.file("sub/0.wk1"), sample_worksheet());
      }
    };
    EXPECT_EQ(rig.run(), -1);
    const int first_back = rig.shot_showing("/*.wk?", rig.shot_showing("Translate range :"));
    ASSERT_GT(first_back, 0);

    for (int shot : {first_back, rig.last_shot()}) {
      EXPECT_NE(rig.row(7, shot).find("Source: " + rig.folder.path() + c.folder + "/*.wk?"),
                std::string::npos)
          << rig.row(7, shot);
      EXPECT_EQ(rig.attribute(file_row(c.row), 15, shot), kHighlight) << shot;
      EXPECT_NE(rig.row(file_row(c.row), shot).find(c.file), std::string::npos) << shot;
      EXPECT_EQ(rig.screen.shots[static_cast<size_t>(shot)].find("0       .wk1"), std::string::npos)
          << "no new scan";
    }
    EXPECT_NE(rig.row(8, rig.last_shot() - 3).find(std::string(c.file) + ".wk2"), std::string::npos)
        << "the file highlighted is the one chosen";
  }
}

TEST(Dialogue, JobShowsItsReportAndBarThenOffersTheNextFile) {
  DialogueRig rig;
  write_file(rig.file("a.wk1"), sample_worksheet());
  write_file(rig.file("b.wk1"), sample_worksheet());
  rig.keys(to_file_list);
  rig.keys(list_to_job);
  rig.keys({kEnter});
  EXPECT_EQ(rig.run(), -1);

  const int done = rig.shot_showing("Press [RETURN] to continue");
  ASSERT_GE(done, 0);
  std::string window;
  for (int row = 11; row <= 18; ++row)
    window += rig.row(row, done) + "\n";
  EXPECT_NE(window.find("B7 : '/wcs12~"), std::string::npos) << window;
  EXPECT_NE(window.find("'/fcd12~"), std::string::npos) << window;
  EXPECT_NE(rig.row(19, done).find("0                        50                       100"),
            std::string::npos);
  for (int column = 15; column < 65; ++column)
    EXPECT_EQ(rig.attribute(21, column, done), kHighlight) << column;

  EXPECT_TRUE(file_holds(rig.file("a.wk2"), "'/fcd12~"));
  std::vector<std::string> files = list_dir(rig.folder.path());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"a.wk1", "a.wk2", "b.wk1"}));
  EXPECT_TRUE(rig.session.tables.labels.empty());
  EXPECT_TRUE(rig.session.tables.names.empty());
  // RETURN: the file list again, on the next file.
  EXPECT_EQ(rig.last_shot(), done + 1);
  EXPECT_EQ(rig.attribute(file_row(1), 15, done + 1), kHighlight);
  EXPECT_NE(rig.attribute(file_row(0), 15, done + 1), kHighlight);
}

TEST(Dialogue, SecondJobStartsFromEmptyTablesAndWritesItsOwnTarget) {
  DialogueRig rig;
  write_file(rig.file("a.wk1"), macro_sheet({"'{goto}Q9~"}));
  write_file(rig.file("b.wk1"), sample_worksheet());
  rig.keys(to_file_list);
  rig.keys(list_to_job);
  rig.keys({kEnter});
  rig.keys(list_to_job);
  rig.keys({kEnter});
  EXPECT_EQ(rig.run(), -1);
  EXPECT_TRUE(file_holds(rig.file("a.wk2"), "'{va}Q9~"));
  EXPECT_TRUE(file_holds(rig.file("b.wk2"), "'/fcd12~"));
  EXPECT_FALSE(file_holds(rig.file("b.wk2"), "Q9"));
}

TEST(Dialogue, FailingJobSaysWhyAndComesBackToTheFileScreen) {
  DialogueRig rig;
  write_file(rig.file("bad.wk1"), {'n', 'o', 't', ' ', 'a', ' ', 's', 'h', 'e', 'e', 't'});
  rig.keys(to_file_list);
  rig.keys(list_to_job);
  rig.keys({kEnter});
  EXPECT_EQ(rig.run(), -1);
  const int done = rig.shot_showing("Press [RETURN] to continue");
  ASSERT_GE(done, 0);
  EXPECT_NE(rig.row(17, done).find("bad file format"), std::string::npos);
  EXPECT_EQ(list_dir(rig.folder.path()), std::vector<std::string>{"bad.wk1"});
  EXPECT_NE(rig.row(7, done + 1).find("Source: "), std::string::npos);
  EXPECT_EQ(rig.attribute(file_row(0), 15, done + 1), kHighlight);
}

// The edit question on a line with a syntax error: its box, the edit field
// over the report window and what the target holds afterwards.
struct EditCase {
  const char *name;
  std::vector<KeyCode> answer; // to the question, then in the edit field
  const char *stored;          // what the target holds for the line
};

class EditQuestion : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditQuestion, AnswerDecidesWhatIsStored) {
  const EditCase &c = GetParam();
  DialogueRig rig;
  write_file(rig.file("a.wk1"), macro_sheet({"'/wz~"}));
  rig.keys(to_file_list);
  rig.keys(list_to_job);
  rig.keys(c.answer);
  rig.keys({kEnter});
  EXPECT_EQ(rig.run(), -1);

  const int asked = rig.shot_showing("Do you wish to edit the line causing the error?");
  ASSERT_GE(asked, 0);
  EXPECT_NE(rig.row(20, asked).find("Do you wish to edit the line causing the error?"),
            std::string::npos);
  const size_t no = rig.cells(21, asked).find("No  Yes");
  ASSERT_NE(no, std::string::npos);
  EXPECT_EQ(rig.attribute(21, static_cast<int>(no), asked), kHighlight);
  EXPECT_NE(rig.attribute(21, static_cast<int>(no) + 4, asked), kHighlight);
  EXPECT_NE(rig.row(15, asked).find("B1 : '/wz~"), std::string::npos);
  EXPECT_NE(rig.row(16, asked).find("Syntax error"), std::string::npos);
  EXPECT_EQ(rig.screen.bells, 1);
  EXPECT_TRUE(file_holds(rig.file("a.wk2"), c.stored));
  // Afterwards the box and the field are gone and the report goes on.
  const int done = rig.shot_showing("Press [RETURN] to continue");
  ASSERT_GE(done, 0);
  EXPECT_EQ(rig.row(20, done).find("edit the line"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogue, EditQuestion,
    ::testing::Values(EditCase{"No", {kEnter}, "'/fz~"}, EditCase{"Esc", {kEsc}, "'/fz~"},
                      EditCase{"YesAndRetyped",
                               [] {
                                 std::vector<KeyCode> k{'y', kEsc}; // no backslash: emptied
                                 for (KeyCode key : typed("'/wcs12~"))
                                   k.push_back(key);
                                 k.push_back(kEnter);
                                 return k;
                               }(),
                               "'/fcd12~"},
                      EditCase{"YesAndEmptied", {'y', kEsc, kEsc}, "'/wz~"}),
    [](const ::testing::TestParamInfo<EditCase> &p) { return std::string(p.param.name); });

TEST(Dialogue, EditFieldShowsTheLineOverTheReportWindow) {
  DialogueRig rig;
  write_file(rig.file("a.wk1"), macro_sheet({"'/wz~"}));
  rig.keys(to_file_list);
  rig.keys(list_to_job);
  rig.keys({'y', 'X', kEnter, 'n', ' ', kEnter});
  EXPECT_EQ(rig.run(), -1);
  const int field = rig.shot_showing("'/wz~X");
  ASSERT_GE(field, 0);
  // A window of columns 5..74 on rows 18..21 with a box around it, the text
  // in the emphasis attribute (green on black).
  EXPECT_EQ(rig.cells(18, field).substr(4, 8), "\xb3'/wz~X ");
  EXPECT_EQ(rig.attribute(18, 5, field), 0x02);
  EXPECT_TRUE(file_holds(rig.file("a.wk2"), "'/fz~X"));
}

// A line holding the Terminal's own sequences (swap the screen, blank it,
// set the colours) and a control byte: the field shows each byte as one
// cell, and the whole screen outside the field is as the question left it,
// while the field is up and after it has closed.
TEST(Dialogue, EditFieldOfControlBytesLeavesTheScreenAlone) {
  const std::string line = "'/z\x1b^\x1b"
                           "E\x01"
                           "ctl~\x1b(";
  DialogueRig rig;
  write_file(rig.file("a.wk1"), macro_sheet({line}));
  rig.keys(to_file_list);
  rig.keys(list_to_job);
  rig.keys({'y', 'x', keys::backspace, kEnter, kEnter, kEnter, kEnter});
  rig.run();
  const int asked = rig.shot_showing("Do you wish to edit the line causing the error?");
  ASSERT_GE(asked, 0);
  const auto &before = rig.screen.shot_cells[static_cast<size_t>(asked)];
  auto same_outside = [&](int shot, int first_row, int last_row) {
    const auto &now = rig.screen.shot_cells[static_cast<size_t>(shot)];
    for (int row = 0; row < screen_rows; ++row) {
      const bool inside = row >= first_row && row <= last_row;
      for (int column = 0; column < screen_columns; ++column) {
        if (inside && column != 0 && column != screen_columns - 1)
          continue; // of these rows only the frame's sides
        const size_t i = static_cast<size_t>(row * screen_columns + column);
        if (now[i] != before[i])
          return ::testing::AssertionFailure() << "shot " << shot << " row " << row << ":\n"
                                               << rig.row(row, shot);
      }
    }
    return ::testing::AssertionSuccess();
  };
  for (int shot = asked + 1; shot <= asked + 3; ++shot) { // the field: 'x', Backspace, Enter
    EXPECT_TRUE(same_outside(shot, 17, 22));
    EXPECT_EQ(rig.cells(18, shot).substr(4, 1 + line.size()), "\xb3" + line) << shot;
    EXPECT_EQ(rig.attribute(18, 5, shot), 0x02);
  }
  EXPECT_EQ(rig.cells(18, asked + 2).substr(5, line.size() + 1), line + "x");
  // Closed: the frame, the title and the fields as before, in their
  // colours (the report window has scrolled on).
  ASSERT_GT(rig.last_shot(), asked + 3);
  EXPECT_TRUE(same_outside(asked + 4, 11, 23));
  EXPECT_EQ(rig.terminal.state.normal_attribute, 0x0700);
  EXPECT_TRUE(file_holds(rig.file("a.wk2"), line));
}

TEST(Dialogue, LineLongerThanTheEditBufferIsEditedWhole) {
  // 300 characters translate to more than a label may hold: the warning
  // offers the line for editing, all of it.
  const std::string line = "'" + std::string(299, 'a');
  DialogueRig rig;
  write_file(rig.file("a.wk1"), macro_sheet({line}));
  rig.keys(to_file_list);
  rig.keys(list_to_job);
  rig.keys({'y'});
  for (int i = 0; i < 200; ++i)
    rig.keys({keys::backspace});
  rig.keys({'b', kEnter, kEnter});
  EXPECT_EQ(rig.run(), -1);
  EXPECT_GE(rig.shot_showing("Warning: translated label too long"), 0);
  const std::string stored = "'" + std::string(99, 'a') + "b";
  EXPECT_TRUE(file_holds(rig.file("a.wk2"), stored + '\0'));
  EXPECT_FALSE(file_holds(rig.file("a.wk2"), line));
}

TEST(Dialogue, WarningWithoutEditPausesInABox) {
  DialogueRig rig;
  write_file(rig.file("a.wk1"), macro_sheet({"'/wc"}));
  rig.keys(to_file_list);
  rig.keys(list_to_job);
  rig.keys({'q', kEnter});
  EXPECT_EQ(rig.run(), -1);
  const int paused = rig.shot_showing("Press any key to continue");
  ASSERT_GE(paused, 0);
  EXPECT_NE(rig.row(23, paused).find("Press any key to continue"), std::string::npos);
  EXPECT_NE(
      rig.screen.shots[static_cast<size_t>(paused)].find("Warning: macro ends within menu tree"),
      std::string::npos);
  EXPECT_EQ(rig.shot_showing("Press [RETURN] to continue"), paused + 1);
  EXPECT_EQ(rig.screen.bells, 1);
}

TEST(Dialogue, NoPauseAndNoQuestionWithStopOnErrorOff) {
  DialogueRig rig;
  rig.session.settings.stop_on_error = 0;
  write_file(rig.file("a.wk1"), macro_sheet({"'/wz~", "'/wc"}));
  rig.keys(to_file_list);
  rig.keys(list_to_job);
  rig.keys({kEnter});
  EXPECT_EQ(rig.run(), -1);
  const int done = rig.shot_showing("Press [RETURN] to continue");
  ASSERT_GE(done, 0);
  EXPECT_EQ(rig.shot_showing("Press any key"), -1);
  EXPECT_EQ(rig.shot_showing("edit the line"), -1);
  EXPECT_NE(rig.screen.shots[static_cast<size_t>(done)].find("Syntax error"), std::string::npos);
  EXPECT_EQ(rig.screen.bells, 0);
}

// Keys pressed while the report is written: "+" fast, "-" slow, any other
// holds the report in a box until a key.
struct PaceCase {
  const char *name;
  uint16_t delay_before;
  std::vector<KeyCode> pressed;
  uint16_t delay_after;
  bool held;
};

class PaceKeys : public ::testing::TestWithParam<PaceCase> {};

TEST_P(PaceKeys, ChangeThePaceOrHoldTheReport) {
  const PaceCase &c = GetParam();
  DialogueRig rig;
  rig.session.settings.pace_delay = c.delay_before;
  write_file(rig.file("a.wk1"), sample_worksheet());
  rig.keys(to_file_list);
  rig.keys(list_to_job);
  if (c.held)
    rig.keys({' '});
  rig.keys({kEnter});
  rig.screen.polls.assign(c.pressed.begin(), c.pressed.end());
  EXPECT_EQ(rig.run(), -1);
  EXPECT_EQ(rig.session.settings.pace_delay, c.delay_after);
  EXPECT_TRUE(rig.screen.polls.empty());
  EXPECT_GE(rig.screen.poll_count, 5); // once per printed line
  const int held = rig.shot_showing("Press any key to continue");
  EXPECT_EQ(held >= 0, c.held);
  if (c.held) {
    EXPECT_LT(held, rig.shot_showing("Press [RETURN] to continue"));
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogue, PaceKeys,
                         ::testing::Values(PaceCase{"Slow", 0, {'-'}, 65535, false},
                                           PaceCase{"Fast", 65535, {'+'}, 0, false},
                                           PaceCase{"SlowThenFast", 0, {'-', '+'}, 0, false},
                                           PaceCase{"Hold", 0, {'x'}, 0, true}),
                         [](const ::testing::TestParamInfo<PaceCase> &p) {
                           return std::string(p.param.name);
                         });

TEST(Dialogue, VersionWithoutTablesRingsAndSaysEnglishIsTaken) {
  // The English edition with Italian taken out of the source versions.
  const NationalEdition &english = english_national_edition();
  std::vector<const NationalTables *> sources(english.sources.begin(), english.sources.end());
  sources[4] = nullptr;
  NationalEdition national = english;
  national.sources = sources;
  const Edition edition{"dolmet", english_messages(), national, EditionRules{}, DialogueLayout{}};

  DialogueRig rig(edition);
  rig.keys({kDown, kDown, kDown, kDown, kEnter, 'x'});
  EXPECT_EQ(rig.run(), -1);
  const int box = rig.shot_showing("Not yet implemented (defaulting to English)");
  ASSERT_GE(box, 0);
  EXPECT_NE(rig.row(23, box).find("Not yet implemented (defaulting to English)"),
            std::string::npos);
  EXPECT_EQ(rig.screen.bells, 1);
  EXPECT_NE(rig.row(5, box + 1).find("Translate FROM : Celix, English"), std::string::npos);
  EXPECT_EQ(rig.session.selections.source.index, 1);
}

TEST(Dialogue, FrenchEditionTargetMenuAndItsFallback) {
  DialogueRig rig(french_edition());
  write_file(rig.file("a.wk1"), sample_worksheet());
  rig.keys({kEnter, kDown, kDown, kDown, kEnter, 'x'});
  EXPECT_EQ(rig.run(), -1);
  // Five targets from "Celix, anglais" on, starting on French; no sixth row.
  EXPECT_NE(rig.row(target_row(4), 1).find("Celix, italien"), std::string::npos);
  EXPECT_EQ(rig.row(target_row(5), 1).find("Celix"), std::string::npos);
  EXPECT_EQ(rig.attribute(target_row(1), 48, 1), kHighlight);
  const int box = rig.shot_showing("Version en projet (Anglais par d\xc3\xa9"
                                   "faut)");
  ASSERT_GE(box, 0);
  EXPECT_EQ(rig.screen.bells, 1);
  EXPECT_NE(rig.row(5, box + 1).find("Convertir EN : Celix, anglais"), std::string::npos);
  EXPECT_NE(rig.row(7, box + 1).find("Source : "), std::string::npos);
}

} // namespace
} // namespace dolmet::testing
