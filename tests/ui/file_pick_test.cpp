// The file screen with scripted keys over the memory screen: what it shows,
// where each key leads and the names it hands back.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/file_chooser.h"
#include "ui/file_fixture.h"
#include "ui/widget_rig.h"

namespace dolmet {
namespace {

using testing::TempDir;

// The keys that type text.
std::vector<KeyCode> typed(std::string_view text) {
  return std::vector<KeyCode>(text.begin(), text.end());
}

// Key lists one after the other.
std::vector<KeyCode> operator+(std::vector<KeyCode> a, const std::vector<KeyCode> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

constexpr KeyCode enter = keys::enter;
constexpr KeyCode escape = keys::escape;

// A folder of worksheets and other things, made the current folder while
// the test runs, and the widgets over the memory screen.
class FilePick : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(test::make_file(dir.file("budget.wk1"), 12345, {1987, 3, 5, 14, 7}));
    ASSERT_TRUE(test::make_file(dir.file("plan.WK3"), 500, {2001, 1, 2, 3, 4}));
    ASSERT_TRUE(test::make_file(dir.file("zeta.wk2"), 100000, {1990, 6, 1, 9, 30}));
    ASSERT_TRUE(test::make_file(dir.file("Memo.wk4"), 2000, {1995, 5, 5, 5, 5}));
    ASSERT_TRUE(test::make_file(dir.file("notes.txt"), 10));
    ASSERT_TRUE(test::make_file(dir.file(".hidden.wk1"), 10));
    ASSERT_EQ(::mkdir(dir.file("old.wk1").c_str(), 0755), 0);
    here = std::filesystem::current_path().string();
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    screen_frame(rig.ui, true);
    rig.screen.before_read = [this](int) {
      Shot shot;
      for (int row = 0; row < 25; ++row) {
        std::string text = rig.text(row);
        text.resize(80, ' ');
        shot.rows.push_back(text);
        shot.attributes.push_back(rig.attributes(row));
      }
      screens.push_back(shot);
    };
  }
  void TearDown() override { ASSERT_EQ(::chdir(here.c_str()), 0); }

  int pick(const std::vector<KeyCode> &keys, bool advance = false) {
    for (KeyCode key : keys)
      rig.screen.push_key(key);
    return file_pick(rig.ui, chooser, {"*.wk?", ".wk2", advance}, source, target);
  }

  std::vector<std::string> rows_at(size_t read, int top, int height) const;

  TempDir dir;
  std::string here;
  test::WidgetRig rig;
  FileChooser chooser;
  std::string source;
  std::string target;
  struct Shot {
    std::vector<std::string> rows;       // 80 characters each
    std::vector<std::string> attributes; // as WidgetRig::attributes shows them
  };
  std::vector<Shot> screens; // the screen before each key is read
};

// The text of rows top .. top + height - 1 inside the frame (columns 1..78)
// on the screen as it was before key read number `read`.
std::vector<std::string> FilePick::rows_at(size_t read, int top, int height) const {
  std::vector<std::string> out;
  if (read >= screens.size())
    return out;
  for (int r = top; r < top + height; ++r) {
    std::string row = screens[read].rows[static_cast<size_t>(r)].substr(1, 78);
    row.erase(row.find_last_not_of(' ') + 1);
    out.push_back(row);
  }
  return out;
}

// The first screen: the specification from the current folder, the
// worksheets only, by name, the first highlighted and its details.
TEST_F(FilePick, ListsTheWorksheetsOfTheCurrentFolder) {
  EXPECT_EQ(pick({keys::escape, keys::escape, keys::escape, keys::escape}), -1);
  ASSERT_GE(screens.size(), 1u);
  const std::vector<std::string> expected = {
      "",                                       // 6
      "  Source: " + dir.path() + "/*.wk?",     // 7
      "",                                       // 8
      "   Memo    .wk4    2000 05-05-95 05:05", // 9
      "",                                       // 10
      "              Memo    .wk4",             // 11
      "              budget  .wk1",             // 12
      "              plan    .WK3",             // 13
      "              zeta    .wk2",             // 14
      "",
      "",
      "",
      "",
      "", // 15..19
      "      Move the pointer to the file to be translated and press [RETURN].",
      "           Press [ESCAPE] to modify the source file specification.",
      "                      Press [HELP] for more information.",
  };
  EXPECT_EQ(rows_at(0, 6, 17), expected);
  EXPECT_EQ(screens[0].attributes[11].substr(15, 12), std::string(12, 'C'));
  EXPECT_EQ(screens[0].attributes[12].substr(15, 12), std::string(12, '.'));
  EXPECT_EQ(screens[0].attributes[20].substr(7, 4), "eeee") << "hints emphasised";
}

// Down moves the highlight, and the detail line follows it; Enter chooses
// that file, the proposed target is taken as it stands.
TEST_F(FilePick, ChoosesTheHighlightedFileAndProposesTheTarget) {
  EXPECT_EQ(pick({keys::down, keys::enter, keys::enter}), 0);
  ASSERT_GE(screens.size(), 3u);
  EXPECT_EQ(rows_at(1, 9, 1)[0], "   budget  .wk1   12345 05-03-87 14:07");
  EXPECT_EQ(screens[1].attributes[12].substr(15, 12), std::string(12, 'C'));
  EXPECT_EQ(screens[1].attributes[11].substr(15, 12), std::string(12, '.'));
  const std::vector<std::string> target_screen = {
      "  Source: " + dir.path() + "/budget.wk1",
      "  Target: " + dir.path() + "/budget.wk2",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "    Change the target file specification if necessary, and press [RETURN].",
      "              Press [ESCAPE] to select a different source file.",
      "                      Press [HELP] for more information.",
  };
  EXPECT_EQ(rows_at(2, 7, 16), target_screen);
  EXPECT_EQ(source, dir.path() + "/budget.wk1");
  EXPECT_EQ(target, dir.path() + "/budget.wk2");
  EXPECT_EQ(chooser.current, 1);
}

// Each sort key re-orders the list and starts again on its first file.
TEST_F(FilePick, SortKeysReorderTheList) {
  struct Case {
    KeyCode key;
    std::vector<std::string> list;
    std::string first;
  };
  const Case cases[] = {
      {keys::alt_s, {"zeta    .wk2", "budget  .wk1", "Memo    .wk4", "plan    .WK3"}, "zeta.wk2"},
      {keys::alt_d, {"plan    .WK3", "Memo    .wk4", "zeta    .wk2", "budget  .wk1"}, "plan.WK3"},
      {keys::alt_e, {"plan    .WK3", "budget  .wk1", "zeta    .wk2", "Memo    .wk4"}, "plan.WK3"},
      {keys::alt_n, {"Memo    .wk4", "budget  .wk1", "plan    .WK3", "zeta    .wk2"}, "Memo.wk4"},
  };
  for (const Case &c : cases) {
    screens.clear();
    // Down first, so that the re-sort visibly goes back to the top.
    EXPECT_EQ(pick({keys::down, keys::down, c.key, keys::enter, keys::enter}), 0);
    ASSERT_GE(screens.size(), 4u);
    std::vector<std::string> list;
    for (const std::string &row : rows_at(3, 11, 4))
      list.push_back(row.substr(std::min<size_t>(row.size(), 14)));
    EXPECT_EQ(list, c.list) << c.key;
    EXPECT_EQ(screens[3].attributes[11].substr(15, 12), std::string(12, 'C')) << c.key;
    EXPECT_EQ(rows_at(3, 9, 1)[0].substr(0, 15), "   " + c.list[0]) << c.key;
    EXPECT_EQ(source, dir.path() + "/" + c.first) << c.key;
  }
}

// The specification field: Esc shortens it to its folder, and a folder
// (ending in "/") typed there lists its worksheets.
TEST_F(FilePick, TypedSpecificationIsCompleted) {
  ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0755), 0);
  ASSERT_TRUE(test::make_file(dir.file("sub/inner.wk1"), 1));
  // Esc leaves the list for the field, Esc there cuts after the last "/".
  EXPECT_EQ(pick(std::vector<KeyCode>{escape, escape} + typed("sub/") +
                 std::vector<KeyCode>{enter} + std::vector<KeyCode>{enter, enter}),
            0);
  ASSERT_GE(screens.size(), 8u);
  EXPECT_EQ(rows_at(2, 7, 1)[0], "  Source: " + dir.path() + "/");
  EXPECT_EQ(rows_at(2, 20, 1)[0],
            "      Move the pointer to the file to be translated and press [RETURN].");
  EXPECT_EQ(rows_at(7, 7, 8),
            (std::vector<std::string>{"  Source: " + dir.path() + "/sub/*.wk?", "",
                                      "   inner   .wk1       1 01-01-90 12:00", "",
                                      "              inner   .wk1", "", "", ""}));
  EXPECT_EQ(source, dir.path() + "/sub/inner.wk1");
  EXPECT_EQ(target, dir.path() + "/sub/inner.wk2");
}

// The chosen name replaces a longer specification in the field: nothing of
// the specification is left after it.
TEST_F(FilePick, TheChosenNameIsShownAlone) {
  EXPECT_EQ(pick(std::vector<KeyCode>{escape, escape} + typed("budget*.wk?") +
                 std::vector<KeyCode>{enter, enter, enter}),
            0);
  ASSERT_GE(screens.size(), 2u);
  EXPECT_EQ(rows_at(screens.size() - 1, 7, 1)[0], "  Source: " + dir.path() + "/budget.wk1");
}

// A row inside the frame (columns 1..78) holding the texts at their
// screen columns, trailing blanks removed.
std::string row_of(std::initializer_list<std::pair<int, std::string>> texts) {
  std::string row(80, ' ');
  for (const auto &[column, text] : texts)
    row.replace(static_cast<size_t>(column), text.size(), text);
  row = row.substr(1, 78);
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// A line centred on the screen as title_lines places it.
std::pair<int, std::string> centred(std::string text) {
  return {(80 - static_cast<int>(text.size())) / 2, text};
}

// Nothing matches: the box says so and rings at any key but Enter and Esc;
// Enter scans the same specification again (until a file has come), Esc goes
// back to the field.
TEST_F(FilePick, NoMatchingFile) {
  const std::string made = dir.file("report.wk3");
  rig.screen.before_read = [&, shoot = rig.screen.before_read](int read) {
    shoot(read);
    if (read == 11) { // the box is up the second time
      ASSERT_TRUE(test::make_file(made, 3));
    }
  };
  // Esc to the field, Esc to its folder, "report", Enter; "x", Enter, Enter
  // in the box; Enter on the list and on the target.
  EXPECT_EQ(pick(std::vector<KeyCode>{escape, escape} + typed("report") +
                 std::vector<KeyCode>{enter, 'x', enter, enter, enter, enter}),
            0);
  ASSERT_EQ(screens.size(), 14u);
  const std::string edge(56, '\xcd');
  const std::vector<std::string> expected = {
      row_of({{3, "Source: " + dir.path() + "/report.wk?"}}),
      "",
      row_of({{11, "\xc9" + edge + "\xbb"}}),
      row_of({{11, "\xba"},
              centred("There are no files matching the source specification."),
              {68, "\xba"}}),
      row_of(
          {{11, "\xba"}, centred("If necessary, insert another diskette and press"), {68, "\xba"}}),
      row_of(
          {{11, "\xba"}, centred("[RETURN], otherwise press [ESCAPE] to edit the"), {68, "\xba"}}),
      row_of({{11, "\xba"}, centred("source specification."), {68, "\xba"}}),
      row_of({{11, "\xc8" + edge + "\xbc"}}),
      "",
  };
  EXPECT_EQ(rows_at(9, 7, 9), expected);
  EXPECT_EQ(rows_at(11, 7, 9), expected) << "the same box after a scan that found nothing";
  EXPECT_EQ(rig.screen.bells, 1) << "'x' is no answer";
  EXPECT_EQ(rows_at(12, 11, 1)[0], row_of({{15, "report  .wk3"}}));
  EXPECT_EQ(source, made);
}

// Esc in the box goes back to the field; Esc there shortens the text to its
// folder, then to nothing, and then leaves the file screen with -1.
TEST_F(FilePick, EscapeLeavesThroughTheField) {
  ASSERT_EQ(::mkdir(dir.file("empty").c_str(), 0755), 0);
  EXPECT_EQ(pick(std::vector<KeyCode>{escape, escape} + typed("empty/") +
                 std::vector<KeyCode>{enter, escape, escape, escape, escape}),
            -1);
  ASSERT_EQ(screens.size(), 13u);
  EXPECT_EQ(rows_at(9, 9, 1)[0], row_of({{11, "\xc9" + std::string(56, '\xcd') + "\xbb"}}));
  EXPECT_EQ(rows_at(10, 7, 1)[0], row_of({{3, "Source: " + dir.path() + "/empty/*.wk?"}}));
  EXPECT_EQ(rows_at(10, 9, 1)[0], "") << "the box is gone";
  EXPECT_EQ(rows_at(11, 7, 1)[0], row_of({{3, "Source: " + dir.path() + "/empty/"}}));
  EXPECT_EQ(rows_at(12, 7, 1)[0], row_of({{3, "Source:"}}));
}

// A target that exists is only replaced after "Yes"; "No" and Esc (our
// choice: the file is kept) go back to the target field with the proposal.
TEST_F(FilePick, OverwriteQuestion) {
  ASSERT_TRUE(test::make_file(dir.file("budget.wk2"), 1));
  // The list: Memo.wk4, budget.wk1, budget.wk2, ...; Down chooses budget.wk1,
  // whose proposal budget.wk2 exists.
  const std::vector<KeyCode> to_question = {keys::down, enter, enter};
  struct Case {
    const char *what;
    std::vector<KeyCode> answer; // then Backspace, "9", Enter when it went back
    const char *target;
  };
  const Case cases[] = {
      {"Enter takes the highlighted Yes", {enter}, "budget.wk2"},
      {"y", {'y'}, "budget.wk2"},
      {"Space then Enter is No", {' ', enter}, "budget.wk9"},
      {"n", {'n'}, "budget.wk9"},
      {"Esc keeps the file", {escape}, "budget.wk9"},
  };
  for (const Case &c : cases) {
    screens.clear();
    rig.screen.script.clear();
    EXPECT_EQ(pick(to_question + c.answer + std::vector<KeyCode>{keys::backspace, '9', enter}), 0)
        << c.what;
    EXPECT_EQ(target, dir.path() + "/" + c.target) << c.what;
    ASSERT_GE(screens.size(), 4u) << c.what;
    const std::vector<std::string> question = {
        row_of({{9, "\xc9" + std::string(60, '\xcd') + "\xbb"}}),
        row_of({{9, "\xba"},
                {11, "Target file already exists, do you wish to erase it?"},
                {70, "\xba"}}),
        row_of({{9, "\xba"}, {11, "Yes  No"}, {70, "\xba"}}),
        row_of({{9, "\xc8" + std::string(60, '\xcd') + "\xbc"}}),
    };
    EXPECT_EQ(rows_at(3, 14, 4), question) << c.what;
    EXPECT_EQ(screens[3].attributes[16].substr(11, 7), "CCC....") << "Yes first highlighted";
    if (std::string(c.target) == "budget.wk9") { // back at the field, the proposal in it
      const size_t back = c.answer.size() + 3;
      ASSERT_GT(screens.size(), back);
      EXPECT_EQ(rows_at(back, 8, 10),
                (std::vector<std::string>{row_of({{3, "Target: " + dir.path() + "/budget.wk2"}}),
                                          "", "", "", "", "", "", "", "", ""}))
          << c.what;
    }
  }
  EXPECT_EQ(testing::read_file(dir.file("budget.wk2")).size(), 1u) << "file_pick writes nothing";
}

// What Enter on the target field does by what the name leads to: a folder
// is refused at once in the pause box (the name stays to be completed), a
// file asks the overwrite question, a new name is taken as it stands.
TEST_F(FilePick, TargetByWhatItNames) {
  ASSERT_EQ(::symlink(dir.file("old.wk1").c_str(), dir.file("link").c_str()), 0);
  struct Case {
    const char *typed; // after Esc has cut the proposal to its folder
    std::vector<KeyCode> then;
    bool refused;
    bool asked;
    const char *target;
  };
  const Case cases[] = {
      {"old.wk1", typed("/x.wk2") + std::vector<KeyCode>{enter}, true, false, "old.wk1/x.wk2"},
      {"link", std::vector<KeyCode>{escape} + typed("y.wk2") + std::vector<KeyCode>{enter}, true,
       false, "y.wk2"},
      {"budget.wk1", {'y'}, false, true, "budget.wk1"},
      {"fresh.wk2", {}, false, false, "fresh.wk2"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    screens.clear();
    rig.screen.bells = 0;
    const std::vector<KeyCode> to_field = {enter, escape};
    const std::vector<KeyCode> close_box =
        c.refused ? std::vector<KeyCode>{'x'} : std::vector<KeyCode>{};
    EXPECT_EQ(pick(to_field + typed(c.typed) + std::vector<KeyCode>{enter} + close_box + c.then),
              0);
    EXPECT_EQ(target, dir.path() + "/" + c.target);
    bool boxed = false, asked = false;
    for (const Shot &shot : screens) {
      boxed = boxed || shot.rows[23].find("can't open output file") != std::string::npos;
      asked = asked || shot.rows[15].find("Target file already exists") != std::string::npos;
    }
    EXPECT_EQ(boxed, c.refused);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(rig.screen.bells, c.refused ? 1 : 0);
    if (c.refused) { // after the box: the field with the name as typed, the frame whole
      const size_t after = 3 + std::string_view(c.typed).size() + 1;
      ASSERT_GT(screens.size(), after);
      EXPECT_EQ(rows_at(after, 8, 1)[0], row_of({{3, "Target: " + dir.path() + "/" + c.typed}}));
      EXPECT_EQ(screens[after].rows[23], screens[0].rows[23]);
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("old.wk1")));
}

// Enter on an emptied target field brings the proposal back.
TEST_F(FilePick, EmptyTargetBringsTheProposalBack) {
  const std::string proposal = dir.path() + "/Memo.wk2";
  std::vector<KeyCode> keys = {enter};
  for (size_t i = 0; i < proposal.size(); ++i)
    keys.push_back(keys::backspace);
  EXPECT_EQ(pick(keys + std::vector<KeyCode>{enter, enter}), 0);
  EXPECT_EQ(target, proposal);
  ASSERT_EQ(screens.size(), proposal.size() + 3);
  EXPECT_EQ(rows_at(proposal.size() + 1, 8, 1)[0], row_of({{3, "Target:"}}));
  EXPECT_EQ(rows_at(proposal.size() + 2, 8, 1)[0], row_of({{3, "Target: " + proposal}}));
}

// Esc out of the target field puts the chosen file's name in the source
// field; Enter there lists just that file.
TEST_F(FilePick, EscapeFromTheTargetEditsTheChosenName) {
  // Esc shortens the target to its folder, then empties it, then leaves.
  EXPECT_EQ(pick({keys::down, enter, escape, escape, escape, enter, enter, enter}), 0);
  ASSERT_EQ(screens.size(), 8u);
  EXPECT_EQ(
      rows_at(5, 7, 16),
      (std::vector<std::string>{
          row_of({{3, "Source: " + dir.path() + "/budget.wk1"}}), "", "", "", "", "", "", "", "",
          "", "", "", "",
          row_of({centred("Move the pointer to the file to be translated and press [RETURN].")}),
          row_of({centred("Press [ESCAPE] to modify the source file specification.")}),
          row_of({centred("Press [HELP] for more information.")})}));
  EXPECT_EQ(rows_at(6, 11, 2), (std::vector<std::string>{row_of({{15, "budget  .wk1"}}), ""}));
  EXPECT_EQ(source, dir.path() + "/budget.wk1");
  EXPECT_EQ(target, dir.path() + "/budget.wk2");
}

// After a job the next call offers the next file of the same list, without
// a new scan.
TEST_F(FilePick, AdvanceOffersTheNextFile) {
  EXPECT_EQ(pick({enter, enter}), 0);
  EXPECT_EQ(source, dir.path() + "/Memo.wk4");
  ASSERT_TRUE(test::make_file(dir.file("aaa.wk1"), 1)); // not seen without a scan
  screens.clear();
  EXPECT_EQ(pick({enter, enter}, true), 0);
  EXPECT_EQ(source, dir.path() + "/budget.wk1");
  EXPECT_EQ(target, dir.path() + "/budget.wk2");
  ASSERT_GE(screens.size(), 1u);
  EXPECT_EQ(rows_at(0, 7, 8), (std::vector<std::string>{
                                  row_of({{3, "Source: " + dir.path() + "/*.wk?"}}), "",
                                  row_of({{4, "budget  .wk1   12345 05-03-87 14:07"}}), "",
                                  row_of({{15, "Memo    .wk4"}}), row_of({{15, "budget  .wk1"}}),
                                  row_of({{15, "plan    .WK3"}}), row_of({{15, "zeta    .wk2"}})}));
  EXPECT_EQ(screens[0].attributes[12].substr(15, 12), std::string(12, 'C'));
}

// Between the widgets and a rig's Terminal: keeps every byte written, and
// "<k>" where a key was read.
struct StreamTap : TerminalSink {
  explicit StreamTap(test::WidgetRig &r) : rig(r) {
    rig.console.terminal = this;
    rig.screen.before_read = [this](int) { stream += "<k>"; };
  }
  int terminal_write(std::string_view bytes) override {
    stream.append(bytes);
    return rig.terminal.terminal_write(bytes);
  }
  test::WidgetRig &rig;
  std::string stream;
};

// The screen is drawn by the widgets in a fixed order, step by step: the
// same calls made one by one on a second rig give the same bytes. The chosen
// name goes into the field that already has its label.
TEST_F(FilePick, EachStepDrawsInItsOrder) {
  const std::vector<KeyCode> keys = {enter, escape, escape, escape, escape, escape, escape};
  StreamTap tap(rig);
  EXPECT_EQ(pick(keys), -1);

  test::WidgetRig model;
  StreamTap expected(model);
  for (KeyCode key : keys)
    model.screen.push_key(key);
  const MessageTable &m = model.ui.messages;
  const AllowedChars name_chars = file_name_chars("*?");
  std::string specification = dir.path() + "/*.wk?";
  clear_panel(model.ui, 1, 6, 78, 17);
  title_lines(model.ui, m.msg_hints_file, 20, true);
  text_at(model.ui, 3, 7, m.msg_source_label);
  line_edit(model.ui, 11, 7, 62, 1, 62, specification, show_name);
  FileTable table;
  ASSERT_EQ(scan_directory(table, specification), 4);
  sort_file_table(table, SortKey::name);
  text_at(model.ui, 3, 7, m.msg_source_label);
  line_edit(model.ui, 11, 7, 62, 1, 62, specification, show_name);
  clear_panel(model.ui, 1, 8, 78, 12);
  const int chosen = menu_pick(
      model.ui, 15, 11, 12, 7, table.count,
      [&](int index, int current, std::string &buffer) {
        file_item_format(model.console, table, index, current, buffer);
      },
      0, false, [&](SortKey key) { sort_file_table(table, key); });
  ASSERT_EQ(chosen, 0);
  std::string name = dir.path() + "/Memo.wk4";
  line_edit(model.ui, 11, 7, 62, 1, 62, name, show_name);
  clear_panel(model.ui, 1, 9, 78, 14);
  text_at(model.ui, 3, 8, m.msg_target_label);
  title_lines(model.ui, m.msg_hints_target, 20, true);
  std::string proposal = dir.path() + "/Memo.wk2";
  line_edit(model.ui, 11, 8, 62, 1, 62, proposal, name_chars);
  clear_panel(model.ui, 1, 6, 78, 17);
  text_at(model.ui, 3, 7, m.msg_source_label);
  title_lines(model.ui, m.msg_hints_file, 20, true);
  line_edit(model.ui, 11, 7, 62, 1, 62, name, file_name_chars());

  EXPECT_EQ(tap.stream, expected.stream);
}

// A folder of more than 128 worksheets lists 128 of them.
TEST_F(FilePick, MoreThan128Files) {
  ASSERT_EQ(::mkdir(dir.file("many").c_str(), 0755), 0);
  for (int i = 0; i < 150; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%03d.wk1", i);
    ASSERT_TRUE(test::make_file(dir.file("many/") + name, i));
  }
  EXPECT_EQ(pick(std::vector<KeyCode>{escape, escape} + typed("many/") +
                 std::vector<KeyCode>{enter, keys::end, enter, enter}),
            0);
  EXPECT_EQ(chooser.table.count, 128);
  EXPECT_EQ(source, dir.path() + "/many/f127.wk1");
  ASSERT_EQ(screens.size(), 11u);
  EXPECT_EQ(rows_at(8, 11, 8), (std::vector<std::string>{
                                   row_of({{15, "f000    .wk1"}}), row_of({{15, "f001    .wk1"}}),
                                   row_of({{15, "f002    .wk1"}}), row_of({{15, "f003    .wk1"}}),
                                   row_of({{15, "f004    .wk1"}}), row_of({{15, "f005    .wk1"}}),
                                   row_of({{15, "f006    .wk1"}}), row_of({{15, "  --More--"}})}));
  EXPECT_EQ(rows_at(9, 11, 8), (std::vector<std::string>{
                                   row_of({{15, "f121    .wk1"}}), row_of({{15, "f122    .wk1"}}),
                                   row_of({{15, "f123    .wk1"}}), row_of({{15, "f124    .wk1"}}),
                                   row_of({{15, "f125    .wk1"}}), row_of({{15, "f126    .wk1"}}),
                                   row_of({{15, "f127    .wk1"}}), ""}));
}

// A folder that cannot be read lists nothing: the same box as no match.
TEST_F(FilePick, UnreadableFolderShowsTheNoFilesBox) {
  const std::string locked = dir.file("locked");
  ASSERT_EQ(::mkdir(locked.c_str(), 0755), 0);
  ASSERT_TRUE(test::make_file(locked + "/inside.wk1", 1));
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  const std::string box_top = row_of({{11, "\xc9" + std::string(56, '\xcd') + "\xbb"}});
  // 0 when the box came up for the completed specification, else 1.
  auto run = [&] {
    const int result = pick(std::vector<KeyCode>{escape, escape} + typed("locked/") +
                            std::vector<KeyCode>{enter, escape, escape, escape, escape});
    const bool boxed = screens.size() == 14 && rows_at(10, 9, 1)[0] == box_top &&
                       rows_at(10, 7, 1)[0] == row_of({{3, "Source: " + locked + "/*.wk?"}});
    return result == -1 && boxed ? 0 : 1;
  };
  if (::geteuid() != 0) {
    EXPECT_EQ(run(), 0);
  } else {
    // Root reads every folder: the file screen runs as the user nobody.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const int status = testing::status_as_nobody(run);
    ASSERT_NE(status, -1) << "no child to run as nobody";
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == testing::kCannotBecomeNobody)
      GTEST_SKIP() << "running as root and cannot become the user nobody";
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  ::chmod(locked.c_str(), 0755);
}

} // namespace
} // namespace dolmet
