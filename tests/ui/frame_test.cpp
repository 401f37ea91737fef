// The drawing widgets: frame, centred lines, panels, placed texts, the
// message box and the progress bar, as the screen shows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/widget_rig.h"

namespace dolmet {
namespace {

using test::run;
using test::WidgetRig;

// count copies of a (multi-byte) glyph.
std::string glyphs(std::string_view glyph, int count) {
  std::string out;
  // A count of zero or less gives an empty string. The count is in screen columns, not bytes: 78
  // of "─" take 234 bytes in UTF-8.
  for (int i = 0; i < count; ++i)
    out += glyph;
  return out;
}

// The application frame: a box round the screen, the title row split off.
std::string frame_rows(int first, int last) {
  // The title is 45 characters long, so centring it between the borders leaves 33 blanks: 16 to
  // its left and 17 to its right.
  const std::string title = "Arvel Macro Translation Utility  Version 1.10";
  std::string out;
  for (int r = first; r <= last; ++r) {
    if (r == 0)
      out += "┌" + glyphs("─", 78) + "┐\n";
    else if (r == 1)
      out += "│" + run(' ', 16) + title + run(' ', 78 - 16 - 45) + "│\n";
    else if (r == 3)
      out += "├" + glyphs("─", 78) + "┤\n";
    else if (r == 23)
      out += "└" + glyphs("─", 78) + "┘\n";
    else if (r == 24)
      out += "\n";
    else
      out += "│" + run(' ', 78) + "│\n";
  }
  return out;
}

TEST(ScreenFrame, DrawsTheFrameAndGivesBackCursorAndWindow) {
  // Colour and monochrome screens differ in the alternate attribute that the frame sets up, so
  // both are run.
  for (int colour : {1, 0}) {
    SCOPED_TRACE(colour);
    WidgetRig rig(colour);
    // Each number after ESC W and ESC Y is sent as a character 32 above its value: the window is
    // left 2, top 11, width 76, height 8, and the cursor goes to row 7, column 0 within it.
    // Starting from a small window tells a real restore from a mere reset to the full screen.
    rig.write("\033W\"+l(\033Y\047\040report"); // the job's window, cursor on its last row
    const TerminalState before = rig.terminal.state;
    screen_frame(rig.ui, true);
    EXPECT_EQ(screen_dump(rig.screen), frame_rows(0, 24));
    const TerminalState &t = rig.terminal.state;
    EXPECT_EQ(t.alternate_attribute, colour != 0 ? 0x3000 : 0x7000);
    EXPECT_EQ(t.attribute, t.normal_attribute);
    EXPECT_EQ(std::vector<int>({t.left, t.top, t.width, t.height, t.row, t.column}),
              std::vector<int>({before.left, before.top, before.width, before.height, before.row,
                                before.column}));
  }
}

TEST(ScreenFrame, WithoutClearingKeepsWhatIsInside) {
  WidgetRig rig;
  screen_frame(rig.ui, true);
  // "kept" starts at column 5, which is why the dump below shows four blanks between the left
  // border and the text.
  text_at(rig.ui, 5, 10, "kept");
  rig.write("\033Y\067\040" + run('=', 80)); // row 23 overwritten
  screen_frame(rig.ui, false);
  EXPECT_EQ(screen_dump(rig.screen, 10, 1), "│    kept" + run(' ', 70) + "│\n");
  EXPECT_EQ(screen_dump(rig.screen, 23, 1), frame_rows(23, 23));
}

TEST(TitleLines, CentredWithTruncationAndLongLinesWhereTheCursorIs) {
  struct LineCase {
    int length;
    int column; // where the line starts
  };
  // The start is (80 - length) / 2, rounded towards zero: 45 gives 17, and 81 gives -1 / 2 = 0. At
  // 82 the result is -1, so the line isn't moved and starts at the cursor's column 5.
  const LineCase cases[] = {{45, 17}, {78, 1}, {79, 0}, {80, 0}, {81, 0}, {82, 5}};
  for (const LineCase &c : cases) {
    SCOPED_TRACE(c.length);
    WidgetRig rig;
    // Row 4 is also the row passed to title_lines, so rig.text(4) finds the line whether it was
    // centred or left at the cursor.
    rig.write("\033Y\044\045"); // the cursor at row 4, column 5
    const std::string line = run('a', c.length - 1) + "z";
    const std::array<std::string_view, 1> lines = {line};
    title_lines(rig.ui, LineList{"", lines}, 4, false);
    EXPECT_EQ(rig.text(4).find('a'), static_cast<size_t>(c.column));
  }
}

TEST(TitleLines, PrefixEmphasisAndSuccessiveRows) {
  for (bool emphasised : {true, false}) {
    SCOPED_TRACE(emphasised);
    WidgetRig rig;
    const MessageTable &m = rig.ui.messages;
    title_lines(rig.ui, m.msg_hints_from, 20, emphasised);
    const std::string line = "Move the pointer to your selection and press [RETURN].";
    // The line is 54 characters, so (80 - 54) / 2 = 13 blanks come first. The 34 characters on row
    // 22 give 23 in the same way.
    EXPECT_EQ(rig.text(20), run(' ', 13) + line);
    EXPECT_EQ(rig.text(21),
              run(' ', 13) + "Press [ESCAPE] to leave the Macro Translation Utility.");
    EXPECT_EQ(rig.text(22), run(' ', 23) + "Press [HELP] for more information.");
    // Only the 54 text cells carry the emphasis; the margins of 13 on either side stay plain.
    EXPECT_EQ(rig.attributes(20), run('.', 13) + run(emphasised ? 'e' : '.', 54) + run('.', 13));
    EXPECT_EQ(rig.terminal.state.attribute, rig.terminal.state.normal_attribute);
  }
  WidgetRig rig;
  title_lines(rig.ui, rig.ui.messages.msg_no_files, 10, false);
  // Though row 10 is passed, the box's upper edge lands on row 9 and the text on row 10. The box
  // is 58 columns wide, hence 11 blanks before it.
  EXPECT_EQ(screen_dump(rig.screen, 9, 1), run(' ', 11) + "╔" + glyphs("═", 56) + "╗\n");
  EXPECT_EQ(screen_dump(rig.screen, 10, 1),
            run(' ', 11) + "║ There are no files matching the source specification.  ║\n");
  EXPECT_EQ(rig.terminal.state.width, 80);
}

TEST(ClearPanel, BlanksTheRectangleOnly) {
  WidgetRig rig;
  // Fills all 2000 cells (80 by 25) with a visible character, so a cell wrongly blanked or wrongly
  // kept shows up.
  rig.screen.put_run(0x0700 | 'x', 0, 0, 2000, 1);
  rig.write("\033!\037"); // the current attribute fills the blanks
  // Left 1, top 4, width 78, height 19: the rows cleared are 4 to 22 and the columns 1 to 78,
  // leaving one "x" at each end.
  clear_panel(rig.ui, 1, 4, 78, 19);
  for (int r = 0; r < 25; ++r) {
    SCOPED_TRACE(r);
    const bool inside = r >= 4 && r <= 22;
    EXPECT_EQ(rig.text(r), inside ? "x" + run(' ', 78) + "x" : run('x', 80));
    if (inside) {
      // The high byte is the attribute set above (octal 37 is 0x1F) and the low byte is a blank.
      EXPECT_EQ(rig.cell(r, 40), 0x1F20);
    }
  }
  const TerminalState &t = rig.terminal.state;
  // The full-screen window is in force again, with the cursor on the panel's top left cell, not
  // where it was before the call.
  EXPECT_EQ(std::vector<int>({t.left, t.top, t.width, t.height, t.row, t.column}),
            std::vector<int>({0, 0, 80, 25, 4, 1}));
}

TEST(TextAt, ColumnFirstThenRow) {
  WidgetRig rig;
  text_at(rig.ui, 5, 3, "Translate range : ");
  // The row's text comes back without its trailing blank, but the cursor has still passed it: 5 +
  // 18 characters = column 23.
  EXPECT_EQ(rig.text(3), "     Translate range :");
  EXPECT_EQ(rig.terminal.state.row, 3);
  EXPECT_EQ(rig.terminal.state.column, 23);
}

TEST(WaitMessage, BoxOnTheFrameUntilItsKey) {
  WidgetRig rig;
  screen_frame(rig.ui, true);
  rig.write("\033W\"+l(\033Y\047\040"); // a report window with its cursor
  const TerminalState before = rig.terminal.state;
  rig.keys({'a', keys::escape, keys::f1, ' ', keys::enter, 'z'});
  std::vector<std::string> seen;
  // The box is removed before wait_message returns, so it can only be observed from this hook,
  // which runs ahead of each key read.
  rig.screen.before_read = [&](int) { seen.push_back(screen_dump(rig.screen, 22, 3)); };
  wait_message(rig.ui, rig.ui.messages.msg_press_return, keys::enter);
  EXPECT_EQ(seen.size(), 5u); // every key up to Enter read, nothing after it
  EXPECT_EQ(rig.helps, 0);    // F1 is just a key here
  ASSERT_FALSE(seen.empty());
  // The box straddles the frame's bottom border: its text sits on row 23, with the sides joined to
  // the border by tees. The 26 characters and a blank at each end make the 28 columns between the
  // corners.
  EXPECT_EQ(seen[0], "│" + run(' ', 23) + "┌" + glyphs("─", 28) + "┐" + run(' ', 25) + "│\n" + "└" +
                         glyphs("─", 23) + "┤ Press [RETURN] to continue ├" + glyphs("─", 25) +
                         "┘\n" + run(' ', 24) + "└" + glyphs("─", 28) + "┘\n");
  // Afterwards the box is gone and the frame whole again; cursor and window
  // are as they were.
  EXPECT_EQ(screen_dump(rig.screen, 22, 3), frame_rows(22, 24));
  const TerminalState &t = rig.terminal.state;
  EXPECT_EQ(std::vector<int>({t.left, t.top, t.width, t.height, t.row, t.column}),
            std::vector<int>(
                {before.left, before.top, before.width, before.height, before.row, before.column}));
  // Only 'z' is left in the script, so the wait ended on Enter.
  EXPECT_EQ(rig.screen.script.size(), 1u);
}

// A pause during a job: the box covers part of the progress bar's bottom
// edge, and everything under it is there again once it closes.
TEST(WaitMessage, GivesBackWhatItCovered) {
  WidgetRig rig;
  screen_frame(rig.ui, true);
  progress_bar(rig.ui, 15, 21, 50, 37);
  const std::string before = screen_dump(rig.screen, 19, 6);
  const std::string attributes_before = attribute_dump(rig.screen, 19, 6);
  rig.keys({'x'});
  wait_message(rig.ui, rig.ui.messages.msg_press_any_key, 0);
  EXPECT_EQ(screen_dump(rig.screen, 19, 6), before);
  EXPECT_EQ(attribute_dump(rig.screen, 19, 6), attributes_before);
  EXPECT_NE(before.find("└" + glyphs("─", 50) + "┘"), std::string::npos) << before;
}

TEST(WaitMessage, EmphasisedTextAndAnyKey) {
  WidgetRig rig;
  rig.keys({'q', 'r'});
  std::string attributes;
  rig.screen.before_read = [&](int) { attributes = rig.attributes(23, 25, 28); };
  // A key of 0 accepts whatever comes first: 'q' ends the wait and 'r' stays unread.
  wait_message(rig.ui, rig.ui.messages.msg_press_any_key, 0);
  EXPECT_EQ(rig.screen.script.size(), 1u);
  // "Press any key to continue" is 25 long: the box is 27 wide from column 25
  EXPECT_EQ(attributes, run('e', 26) + run('.', 2));
}

TEST(ProgressBar, FillsTheShareOfItsWidthHeldToTheEnds) {
  struct BarCase {
    int32_t percent;
    int filled;
  };
  // The filled cells are 50 * percent / 100 rounded down, so 37 gives 18 and 99 gives 49, and 1
  // per cent fills nothing. Figures outside 0 to 100 are held to the nearest end.
  const BarCase cases[] = {{150, 50}, {-5, 0}, {37, 18}, {100, 50}, {0, 0}, {1, 0}, {99, 49}};
  for (const BarCase &c : cases) {
    SCOPED_TRACE(c.percent);
    WidgetRig rig;
    rig.write("\033W\"+l(\033Y\047\040");
    const TerminalState before = rig.terminal.state;
    // Column 15 and row 21 name the first cell of the bar itself. The scale goes two rows above,
    // the box's edges on rows 20 and 22, and its sides in columns 14 and 65.
    progress_bar(rig.ui, 15, 21, 50, c.percent);
    EXPECT_EQ(screen_dump(rig.screen, 19, 4),
              run(' ', 14) + "0" + run(' ', 24) + "50" + run(' ', 23) + "100\n" + run(' ', 14) +
                  "├" + glyphs("─", 50) + "┤\n" + run(' ', 14) + "│" + run(' ', 50) + "│\n" +
                  run(' ', 14) + "└" + glyphs("─", 50) + "┘\n");
    EXPECT_EQ(rig.attributes(21), run('.', 15) + run('H', c.filled) + run('.', 65 - c.filled));
    const TerminalState &t = rig.terminal.state;
    // The window and cursor are put back, while the attribute ends as the normal one.
    EXPECT_EQ(std::vector<int>({t.left, t.top, t.width, t.height, t.row, t.column, t.attribute}),
              std::vector<int>({before.left, before.top, before.width, before.height, before.row,
                                before.column, before.normal_attribute}));
  }
}

// A lower percentage never empties cells: the bar only grows.
TEST(ProgressBar, ALowerFigureLeavesTheFilledCells) {
  WidgetRig rig;
  progress_bar(rig.ui, 15, 21, 50, 37);
  // 20 per cent would be 10 cells, so the 18 expected below can only come from the first call.
  progress_bar(rig.ui, 15, 21, 50, 20);
  EXPECT_EQ(rig.attributes(21, 15, 50), run('H', 18) + run('.', 32));
}

TEST(Beep, RingsThroughTheTerminal) {
  WidgetRig rig;
  beep(rig.ui);
  EXPECT_EQ(rig.screen.bells, 1);
  // Ringing must leave no character behind on the screen.
  EXPECT_EQ(rig.text(0), "");
}

TEST(WidgetKeys, HelpBetweenTwoKeys) {
  struct HelpCase {
    std::vector<KeyCode> keys;
    KeyCode key;
    int helps;
  };
  const HelpCase cases[] = {
      {{'a'}, 'a', 0}, {{keys::f1, 'b'}, 'b', 1}, {{keys::f1, keys::f1, 'c'}, keys::f1, 1}};
  for (const HelpCase &c : cases) {
    WidgetRig rig;
    for (KeyCode key : c.keys)
      rig.screen.push_key(key);
    WidgetKeys input(rig.ui);
    EXPECT_EQ(input.next_with_help(), c.key);
    EXPECT_EQ(rig.helps, c.helps);
  }
}

TEST(EmphasisSequence, GreenOnColourBrightOnMonochrome) {
  // The byte after ESC ! is the attribute itself, here in octal: 2 is green on black, and 17 is
  // 0x0F, bright white on black.
  EXPECT_EQ(emphasis_sequence(1), "\033!\002");
  EXPECT_EQ(emphasis_sequence(0), "\033!\017");
}

} // namespace
} // namespace dolmet
