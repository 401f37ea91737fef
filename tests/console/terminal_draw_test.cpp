// Boxes, merged frames, attributes and the saved screen of the Terminal.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "console/terminal_fixture.h"

namespace dolmet {
namespace {

using test::at;
using test::repeat;
using test::TerminalRig;
using test::window;

// Drives the terminal with escape sequences on an in-memory screen and checks the cells, attribute
// in the high byte and character in the low one, and the terminal's state. The first test starts
// the terminal by hand; the others use TerminalRig, whose constructor has already run
// terminal_init. Bytes given to write act in order, so a window and an attribute are set before
// the drawing that needs them. Cells are read back by screen row and column, even when a window is
// in force.
TEST(TerminalStart, BlanksTheScreenInGreyAndHomesTheCursor) {
  ScreenMemory screen(0);
  // The arguments after the cell are column, then row. This leftover gives terminal_init something
  // to blank, so the already started rig would not do here.
  screen.put_cell(0x1E41, 10, 10);
  Terminal terminal(screen);
  EXPECT_EQ(terminal_init(terminal), 0);
  EXPECT_EQ(screen.init_calls, 1);
  for (Cell c : screen.cells())
    ASSERT_EQ(c, 0x0720);
  EXPECT_EQ(screen.cursor_row, 0);
  EXPECT_EQ(screen.cursor_column, 0);
  EXPECT_TRUE(test::same_state(terminal.state, TerminalState{}));
}

TEST(TerminalStart, StateWordsInTheirOrderAndSavedCopyAsAtStart) {
  // The order is flags, left, top, width, height, row, column, the current, normal and alternate
  // attributes, then the saved row, column and window. 0204h sets bits 2 (wrap) and 9 (line feed
  // also returns).
  const std::array<int16_t, 16> initial = {0x0204, 0,      0, 80, 25, 0, 0,  0x0700,
                                           0x0700, 0x7000, 0, 0,  0,  0, 80, 25};
  TerminalRig rig;
  std::array<int16_t, 16> words{};
  // Copying raw bytes pins the layout: a member moved, widened or padded would shift the words,
  // which a comparison by field name would not show.
  std::memcpy(words.data(), &rig.terminal.state, sizeof words);
  EXPECT_EQ(words, initial);
  std::memcpy(words.data(), &rig.terminal.saved_state, sizeof words);
  EXPECT_EQ(words, initial);
  EXPECT_EQ(rig.terminal.parse_state, 0);
  EXPECT_EQ(rig.terminal.literal_count, 0);
  for (Cell c : rig.terminal.saved_screen)
    ASSERT_EQ(c, 0);
}

TEST(TerminalBoxes, DrawnJustOutsideTheWindow) {
  struct BoxCase {
    const char *sequence;
    std::string dump;
  };
  const std::string inner = repeat(' ', 10);
  const BoxCase cases[] = {
      {"\033-", "    ┌──────────┐\n    │" + inner + "│\n    │" + inner + "│\n    └──────────┘\n"},
      {"\033=", "    ╔══════════╗\n    ║" + inner + "║\n    ║" + inner + "║\n    ╚══════════╝\n"},
      {"\033:", "    ▄▄▄▄▄▄▄▄▄▄▄▄\n    █" + inner + "█\n    █" + inner + "█\n    ▀▀▀▀▀▀▀▀▀▀▀▀\n"},
  };
  for (const BoxCase &c : cases) {
    SCOPED_TRACE(c.sequence);
    TerminalRig rig;
    // The window covers rows 5 to 6 and columns 5 to 14, so the box lies on rows 4 and 7 and
    // columns 4 and 15, in attribute 1Fh.
    rig.write(window(5, 5, 10, 2) + "\033!\037" + c.sequence);
    EXPECT_EQ(rig.dump(4, 4), c.dump);
    EXPECT_EQ(rig.cell(4, 4) >> 8, 0x1F);
  }
}

TEST(TerminalBoxes, PiecesStartingOffTheScreenAreSkipped) {
  TerminalRig rig;
  const auto blank = rig.screen.cells();
  rig.write("\033-\033=\033+"); // full-screen window: every piece is off the screen
  EXPECT_EQ(rig.screen.cells(), blank);

  // The top edge would be on row -1 and the left one on column -1, so they and their corners are
  // dropped. The right side stays on column 10, rows 0 to 2, and the bottom on row 3.
  rig.write(window(0, 0, 10, 3) + "\033-");
  const std::string side = repeat(' ', 10) + "│\n";
  EXPECT_EQ(rig.dump(0, 4), side + side + side + "──────────┘\n");
}

TEST(TerminalFrames, OnABlankScreenLikeTheBoxes) {
  for (const auto &[frame, box] : {std::pair{"\033+", "\033-"}, std::pair{"\033#", "\033="}}) {
    TerminalRig framed;
    TerminalRig boxed;
    framed.write(window(5, 5, 10, 3) + frame);
    boxed.write(window(5, 5, 10, 3) + box);
    EXPECT_EQ(framed.screen.cells(), boxed.screen.cells()) << frame;
  }
}

TEST(TerminalFrames, SecondFrameAroundTheSameWindowChangesNothing) {
  TerminalRig rig;
  rig.write(window(5, 5, 10, 3) + "\033+");
  const auto once = rig.screen.cells();
  // This pass meets the frame's own characters, so joining a corner or an edge with itself must
  // give the same character back.
  rig.write("\033+");
  EXPECT_EQ(rig.screen.cells(), once);
}

TEST(TerminalFrames, CornerOnAHorizontalLineJoinsIt) {
  TerminalRig rig;
  rig.write("\033w" + at(4, 0) + repeat('\xC4', 80));
  rig.write(window(5, 5, 10, 3) + "\033+");
  // The corner runs right and down, the line left and right; together they make the tee 194. The
  // right corner runs left and down and gives the same one.
  EXPECT_EQ(rig.cell(4, 4) & 0xFF, 194);  // top-left corner
  EXPECT_EQ(rig.cell(4, 15) & 0xFF, 194); // top-right corner
  EXPECT_EQ(rig.cell(4, 9) & 0xFF, 196);  // the edge on the line stays a line
  EXPECT_EQ(rig.cell(4, 3) & 0xFF, 196);  // outside the frame nothing changes
}

TEST(TerminalFrames, DoubleFrameCrossingASingleVerticalLine) {
  TerminalRig rig;
  // Starts at column 8, row 0 and puts 25 cells 80 apart, which is one vertical line down the
  // whole screen.
  rig.screen.put_run(0x07B3, 8, 0, 25, 80);
  rig.write(window(5, 5, 10, 3) + "\033#");
  EXPECT_EQ(rig.cell(4, 8) & 0xFF, 207); // top edge: the line's part inside is dropped
  EXPECT_EQ(rig.cell(8, 8) & 0xFF, 209); // bottom edge likewise
  EXPECT_EQ(rig.cell(6, 8) & 0xFF, 179); // inside the window untouched
}

TEST(TerminalFrames, SidesOnAHorizontalLineKeepOnlyItsOutsidePart) {
  struct SideCase {
    const char *frame;
    int left_edge, right_edge;
  };
  const SideCase cases[] = {{"\033+", 180, 195}, {"\033#", 182, 199}};
  for (const SideCase &c : cases) {
    SCOPED_TRACE(c.frame);
    TerminalRig rig;
    rig.write("\033w" + at(6, 0) + repeat('\xC4', 80));
    rig.write(window(5, 5, 10, 3) + "\033!\037" + c.frame);
    // The joined cell takes the frame's attribute: with ESC + the left edge turns 07C4h into
    // 1FB4h, 180 being B4h.
    EXPECT_EQ(rig.cell(6, 4), 0x1F00 | c.left_edge);
    EXPECT_EQ(rig.cell(6, 15), 0x1F00 | c.right_edge);
    EXPECT_EQ(rig.cell(6, 5), 0x07C4); // inside the window untouched
  }
}

TEST(TerminalFrames, CellWithoutAJoiningCharacterIsLeftAlone) {
  TerminalRig rig;
  rig.screen.put_cell(0x07B8, 15, 6); // 184: down, left, double horizontal
  rig.write(window(5, 5, 10, 3) + "\033+");
  EXPECT_EQ(rig.cell(6, 15), 0x07B8); // right edge would need code 13h: none
  // The cell that could not be joined does not stop the side: the piece above it is drawn.
  EXPECT_EQ(rig.cell(5, 15) & 0xFF, 179);
}

TEST(TerminalAttributes, PrintedAndBlankCellsTakeTheCurrentAttribute) {
  TerminalRig rig;
  rig.write("\033!\037ab");
  EXPECT_EQ(rig.cell(0, 0), 0x1F61);
  EXPECT_EQ(rig.cell(0, 1), 0x1F62);
  rig.write("\033!\027\033K");
  EXPECT_EQ(rig.cell(0, 79), 0x1720);
  rig.write(at(24, 0) + "\033!\107\n"); // the new bottom line of a scroll
  EXPECT_EQ(rig.cell(24, 40), 0x4720);
  // The first byte sets the normal and the current attribute, so the A is drawn in 8Fh; the second
  // sets only the alternate one.
  rig.write("\033(\217\060A"); // attribute with the blink bit
  EXPECT_EQ(rig.cell(24, 0), 0x8F41);
  EXPECT_EQ(static_cast<uint16_t>(rig.terminal.state.alternate_attribute), 0x3000);
  rig.write("\033!\107\f"); // form feed blanks in the current attribute too
  EXPECT_EQ(rig.cell(12, 40), 0x4720);
}

TEST(TerminalAttributes, ToggleAndSelect) {
  TerminalRig rig;
  TerminalState &s = rig.terminal.state;
  rig.write("\033.");
  EXPECT_EQ(s.attribute, 0x7000);
  rig.write("\033.");
  EXPECT_EQ(s.attribute, 0x0700);
  rig.write("\033!\001\033."); // neither: back to normal
  EXPECT_EQ(s.attribute, 0x0700);
  // ESC ) replaces the alternate attribute and ESC p selects it. ESC ! above changed only the
  // current attribute, so ESC q still finds 07h as the normal one.
  rig.write("\033)\060\033p");
  EXPECT_EQ(s.attribute, 0x3000);
  rig.write("\033q");
  EXPECT_EQ(s.attribute, 0x0700);
}

TEST(TerminalWindow, EscWClampsToTheScreen) {
  struct WindowCase {
    int left, top, width, height;
    int16_t want_left, want_top, want_width, want_height;
  };
  const WindowCase cases[] = {
      {10, 0, 100, 0, 10, 0, 70, 1},
      {-1, -1, 80, 25, 0, 0, 80, 25},
      {90, 30, 5, 5, 79, 24, 1, 1},
      {20, 10, 60, 15, 20, 10, 60, 15},
  };
  for (const WindowCase &c : cases) {
    SCOPED_TRACE(c.left);
    TerminalRig rig;
    // The cursor's screen row and column, 24 and 79, are taken as they are into the new window and
    // cut to its last row and column. For the first case, 70 wide and 1 high, that gives row 0 and
    // column 69.
    rig.write(at(24, 79) + window(c.left, c.top, c.width, c.height));
    const TerminalState &s = rig.terminal.state;
    EXPECT_EQ(s.left, c.want_left);
    EXPECT_EQ(s.top, c.want_top);
    EXPECT_EQ(s.width, c.want_width);
    EXPECT_EQ(s.height, c.want_height);
    EXPECT_EQ(s.row, c.want_height - 1); // the cursor was at the screen's corner
    EXPECT_EQ(s.column, c.want_width - 1);
  }
}

TEST(TerminalSavedScreen, ExchangeTwiceReturnsToTheStart) {
  TerminalRig rig;
  rig.write("hello" + window(2, 2, 20, 5) + "\033(\037\160\033@" + at(1, 1) + "\033j");
  const auto cells = rig.screen.cells();
  const TerminalState state = rig.terminal.state;

  rig.write("\033^");
  EXPECT_EQ(rig.dump(0, 1), "\n");
  EXPECT_EQ(rig.screen.get_cell_at(0), 0); // the saved screen starts as zero cells
  EXPECT_TRUE(test::same_state(rig.terminal.state, TerminalState{}));
  EXPECT_TRUE(test::same_state(rig.terminal.saved_state, state));
  // The cell index is kept outside the state record, so an exchange has to work it out anew; a
  // stale one would put the next character in the wrong place.
  EXPECT_EQ(rig.terminal.cursor_cell, 0);

  rig.write("\033^");
  EXPECT_EQ(rig.screen.cells(), cells);
  EXPECT_TRUE(test::same_state(rig.terminal.state, state));
  rig.write("Q"); // the cursor cell follows the state now in force
  EXPECT_EQ(rig.cell(3, 3), 0x1F51);
}

TEST(TerminalSavedScreen, SaveThenRestore) {
  TerminalRig rig;
  rig.write("saved" + window(3, 3, 10, 4) + at(2, 2) + "\033!\037\033 ");
  const auto cells = rig.screen.cells();
  const TerminalState state = rig.terminal.state;
  // Changes the window, the cells, the attribute and the wrap bit, so a restore that missed one of
  // them would show.
  rig.write("\033X\033E\033!\007changed\033w\033y\"" + window(0, 0, 5, 5));
  rig.write("\033_");
  EXPECT_EQ(rig.screen.cells(), cells);
  EXPECT_TRUE(test::same_state(rig.terminal.state, state));
  rig.write("Q");
  EXPECT_EQ(rig.cell(5, 5), 0x1F51);
  rig.write("\033_"); // the saved copy stays for another restore
  EXPECT_EQ(rig.screen.cells(), cells);
}

} // namespace
} // namespace dolmet
