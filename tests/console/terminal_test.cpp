// The Terminal over the in-memory screen: bytes written -> screen and cursor.
// Every table case runs once whole and once split at each byte boundary, since
// a sequence split across writes must end exactly as the unsplit one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/terminal_fixture.h"

namespace dolmet {
namespace {

using test::at;
using test::repeat;
using test::TerminalRig;
using test::window;
using namespace std::string_literals;

// Writes byte strings to a fresh terminal and checks the text, cursor, parse state and modes they
// leave. The table from text_cases feeds two tests: the whole run is judged by expect_case against
// the expected dump and cursor, the split run against an unsplit rig, cells and state alike. The
// tests after them look at what a table row cannot hold, such as the state returned in the middle
// of a sequence and the place and shape of the hardware cursor. The last test has no expected
// text: it writes the same bytes in three ways and compares the results.
struct TextCase {
  const char *name;
  std::string bytes;
  int first_row;    // the dump starts at this screen row...
  std::string dump; // ...and has one line per expected row
  // Counted from the window's top left corner, while first_row counts from the top of the screen.
  int row;          // TerminalState row and column afterwards
  int column;
};

// Each row of a dump ends in a line feed, blank ones too, so "abc\nab\n\n" stands for three rows,
// the last of them empty.
int lines_in(const std::string &dump) {
  return static_cast<int>(std::count(dump.begin(), dump.end(), '\n'));
}

const std::string three_rows = "abc\nabc\nabc";
const std::string five_rows = "aaaaaa\nbbbbbb\ncccccc\ndddddd\neeeeee";
// Ten different characters show which columns moved and that those beyond a narrow window's edge
// did not.
const std::string digits = "0123456789";

// count copies of a text (a sequence or a multi-byte glyph).
std::string times(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out += text;
  return out;
}

// Strings holding a zero byte carry the s suffix, since a plain literal would end at that byte
// when turned into a std::string. Octal escapes take at most three digits, so "\0338" is ESC
// followed by the character 8. Rows and columns given to at count within the window in force at
// that point of the string.
std::vector<TextCase> text_cases() {
  // In literal_count_high_byte the count comes low byte first: 2 + 1 * 256 = 258 glyphs. They fill
  // rows 0 to 2 (240) and 18 cells of row 3, where the A then replaces the first, leaving 17. In
  // wrap_scrolls_window_only the window is 3 wide and 2 high: abc and def fill it, the wrap after
  // f scrolls abc away, and g starts the bottom row. In esc_w_keeps_screen_cursor_clamped the
  // cursor (5, 20) becomes (0, 20) in a window starting at column 10, so Q lands on screen column
  // 30.
  return {
      {"wrap_at_last_column", repeat('x', 80), 0, repeat('x', 80) + "\n\n", 1, 0},
      {"wrap_on_last_row_scrolls", at(24, 0) + repeat('y', 80), 22, "\n" + repeat('y', 80) + "\n\n",
       24, 0},
      {"no_wrap_81st_replaces_80th", "\033w" + repeat('a', 79) + "bc", 0, repeat('a', 79) + "c\n\n",
       0, 79},
      {"tab_from_0", "\tX", 0, repeat(' ', 8) + "X\n", 0, 9},
      {"tab_from_7", at(0, 7) + "\tX", 0, repeat(' ', 8) + "X\n", 0, 9},
      {"tab_from_8", at(0, 8) + "\tX", 0, repeat(' ', 16) + "X\n", 0, 17},
      {"tab_from_75_wraps", at(0, 75) + "\tX", 0, "\nX\n", 1, 1},
      {"tab_from_75_no_wrap", "\033w" + at(0, 75) + "\tX", 0, repeat(' ', 79) + "X\n\n", 0, 79},
      {"bs_at_top_left_wraps_and_scrolls", "top\033H\b", 0, "\ntop\n", 0, 79},
      {"bs_at_top_left_no_wrap", "top\033w\033H\b", 0, "top\n", 0, 0},
      {"bs_inside_line", "ab\bc", 0, "ac\n", 0, 2},
      {"bs_at_column_0_goes_to_window_last_column", "top" + window(0, 0, 20, 5) + at(1, 0) + "\b",
       0, "top\n\n", 0, 19},
      {"bytes_below_32_shown_as_glyphs", "\001\006\013\016\032\034\037\000x"s, 0, "☺♠♂♫→∟▼ x\n", 0,
       9},
      {"lf_also_returns", "ab\ncd", 0, "ab\ncd\n", 1, 2},
      {"cr_does_not_move_down", "ab\rc", 0, "cb\n\n", 0, 1},
      {"cr_with_mode_8_moves_down", "\033x8ab\rc", 0, "ab\nc\n", 1, 1},
      {"lf_without_mode_9_keeps_column", "\033y9ab\ncd", 0, "ab\n  cd\n", 1, 4},
      {"lf_on_last_row_scrolls", at(24, 0) + "z\n", 23, "z\n\n", 24, 0},
      {"esc_y_row_out_of_range", "\033Y"s + char(32 + 30) + char(32 + 5) + "Q", 0, "     Q\n", 0,
       6},
      {"esc_y_column_out_of_range", at(2, 3) + "\033Y" + char(32 + 4) + char(32 + 90) + "Q", 4,
       "   Q\n", 4, 4},
      // In a window of 20 x 5 at (10, 3): a row or column one past its last
      // is out of range; its last row and column are in.
      {"esc_y_one_past_the_last_row", window(10, 3, 20, 5) + at(1, 2) + at(5, 7) + "Q", 4,
       repeat(' ', 17) + "Q\n", 1, 8},
      {"esc_y_one_past_the_last_column", window(10, 3, 20, 5) + at(1, 2) + at(4, 20) + "Q", 7,
       repeat(' ', 12) + "Q\n", 4, 3},
      {"esc_y_the_last_row_and_column", "\033w" + window(10, 3, 20, 5) + at(4, 19) + "Q", 7,
       repeat(' ', 29) + "Q\n", 4, 19},
      {"unlisted_escape_shows_esc_glyph", "\033Q", 0, "←Q\n", 0, 2},
      {"escape_then_control_byte", "\033z\033\n", 0, "←z←\n\n", 1, 0},
      {"unlisted_escape_shifts_in_insert_mode", "abc\033H\033@\033Q", 0, "←Qabc\n", 0, 2},
      {"esc_esc_y", "\033\033Y#%x", 0, "←\n\n\n     x\n", 3, 6},
      {"literal_count_shows_controls", "\033*\003\000\033\rA"s, 0, "←♪A\n\n", 0, 3},
      {"literal_count_high_byte", "\033*\002\001"s + repeat('\n', 258) + "\rA", 2,
       times("◙", 80) + "\nA" + times("◙", 17) + "\n", 3, 1},
      {"esc_8_shows_glyph", "\0338\012", 0, "◙\n", 0, 1},
      {"esc_8_shifts_in_insert_mode", "abc\033H\033@\0338\001", 0, "☺abc\n", 0, 1},
      {"esc_b_at_column_0_of_row_3", "abcdef\nabcdef\nabcdef\nabcdef\nabcdef" + at(3, 0) + "\033b",
       0, "\n\n\n bcdef\nabcdef\n", 3, 0},
      {"esc_o", "abcdef" + at(0, 2) + "\033o", 0, "   def\n", 0, 2},
      {"esc_k", "abcdef" + at(0, 2) + "\033K", 0, "ab\n", 0, 2},
      {"esc_k_ends_at_window_edge", digits + window(2, 0, 5, 1) + at(0, 1) + "\033K", 0,
       "012    789\n", 0, 1},
      {"esc_j_inside_line", three_rows + at(1, 2) + "\033J", 0, "abc\nab\n\n", 1, 2},
      {"esc_j_at_column_0", three_rows + at(1, 0) + "\033J", 0, "abc\n\n\n", 1, 0},
      {"esc_l_inserts_line", "a\nb\nc" + at(1, 3) + "\033L", 0, "a\n\nb\nc\n", 1, 0},
      {"esc_m_deletes_line", "a\nb\nc" + at(1, 3) + "\033M", 0, "a\nc\n\n", 1, 0},
      {"esc_l_inside_window", five_rows + window(1, 1, 3, 3) + at(1, 2) + "\033L", 0,
       "aaaaaa\nbbbbbb\nc   cc\ndcccdd\neeeeee\n", 1, 0},
      {"esc_m_inside_window", five_rows + window(1, 1, 3, 3) + at(1, 2) + "\033M", 0,
       "aaaaaa\nbbbbbb\ncdddcc\nd   dd\neeeeee\n", 1, 0},
      {"esc_n_deletes_character", "abcdef" + at(0, 1) + "\033N", 0, "acdef\n", 0, 1},
      {"esc_n_blanks_window_last_cell", digits + window(0, 0, 5, 1) + "\033H\033N", 0,
       "1234 56789\n", 0, 0},
      {"insert_mode", "abcdef\033H\033@XY", 0, "XYabcdef\n", 0, 2},
      {"insert_loses_last_window_cell", digits + window(0, 0, 5, 1) + "\033w\033Habcde\033H\033@X",
       0, "Xabcd56789\n", 0, 1},
      {"literal_bytes_do_not_shift", "abc\033H\033@\033*\001\000Z"s, 0, "Zbc\n", 0, 1},
      {"insert_mode_off", "abc\033H\033@\033OZ", 0, "Zbc\n", 0, 1},
      {"esc_u_signed_steps", at(5, 5) + "\033U\376\003", 0, "", 3, 8},
      {"esc_u_out_of_range_step_ignored", at(5, 5) + "\033U\200\001", 0, "", 5, 6},
      {"esc_a_b_c_d_move", at(5, 5) + "\033A\033A\033B\033D\033D\033D\033C", 0, "", 4, 3},
      {"esc_a_d_stop_at_top_left", "\033H\033A\033D", 0, "", 0, 0},
      {"esc_b_c_stop_at_window_edge",
       window(10, 5, 20, 5) + "\033H" + times("\033B", 6) + times("\033C", 25), 0, "", 4, 19},
      {"esc_b_c_stop_at_bottom_right", at(24, 79) + "\033B\033C", 0, "", 24, 79},
      {"back_tab", at(0, 9) + "\033h", 0, "", 0, 8},
      {"back_tab_from_tab_stop", at(0, 8) + "\033h", 0, "", 0, 0},
      {"form_feed", "abc\nabc\f", 0, "\n\n", 0, 0},
      {"esc_e_blanks_only_window",
       "xxxxxxxxxx\nxxxxxxxxxx\nxxxxxxxxxx" + window(2, 1, 3, 1) + "\033E", 0,
       "xxxxxxxxxx\nxx   xxxxx\nxxxxxxxxxx\n", 0, 0},
      {"esc_i_at_top_scrolls_down", "top\033I", 0, "\ntop\n", 0, 3},
      {"esc_i_below_top_moves_up", "top" + at(3, 2) + "\033I", 0, "top\n\n\n\n", 2, 2},
      {"esc_v_turns_wrap_back_on", "\033w\033v" + repeat('x', 81), 0, repeat('x', 80) + "\nx\n", 1,
       1},
      {"wrap_scrolls_window_only", "zzzzzz\nzzzzzz\nzzzzzz" + window(2, 1, 3, 2) + "\033Habcdefg",
       0, "zzzzzz\nzzdefz\nzzg  z\n", 1, 1},
      {"esc_x_keeps_cursor_on_screen", window(2, 1, 10, 5) + at(1, 1) + "\033XQ", 0, "\n\n   Q\n",
       2, 4},
      {"esc_w_takes_cursor_to_screen_first",
       window(10, 5, 20, 10) + at(2, 3) + window(0, 0, 80, 25) + "Q", 7, repeat(' ', 13) + "Q\n", 7,
       14},
      {"esc_w_keeps_screen_cursor_clamped", at(5, 20) + window(10, 0, 100, 0) + "Q", 0,
       repeat(' ', 30) + "Q\n", 0, 21},
      {"esc_j_k_return_to_window",
       window(5, 5, 20, 10) + at(3, 4) + "\033j\033X" + at(0, 0) + "\033kQ", 8,
       repeat(' ', 9) + "Q\n", 3, 5},
  };
}

void expect_case(const TerminalRig &rig, const TextCase &c) {
  // An empty dump means that the case is about cursor movement alone and the screen is not
  // compared.
  if (!c.dump.empty()) {
    EXPECT_EQ(rig.dump(c.first_row, lines_in(c.dump)), c.dump);
  }
  EXPECT_EQ(rig.terminal.state.row, c.row);
  EXPECT_EQ(rig.terminal.state.column, c.column);
}

TEST(TerminalText, CasesWritten_Whole) {
  for (const TextCase &c : text_cases()) {
    SCOPED_TRACE(c.name);
    TerminalRig rig;
    // Zero says that no sequence is left open; every row of the table has to end that way for this
    // check to hold.
    EXPECT_EQ(rig.write(c.bytes), 0);
    expect_case(rig, c);
  }
}

TEST(TerminalText, CasesWritten_SplitAtEveryByte) {
  for (const TextCase &c : text_cases()) {
    TerminalRig whole;
    whole.write(c.bytes);
    // Starting at 1 and stopping before the size keeps both parts non-empty. The first write's
    // result is not checked, as it depends on where the cut falls.
    for (size_t k = 1; k < c.bytes.size(); ++k) {
      SCOPED_TRACE(std::string(c.name) + " split at " + std::to_string(k));
      TerminalRig rig;
      rig.write(std::string_view(c.bytes).substr(0, k));
      EXPECT_EQ(rig.write(std::string_view(c.bytes).substr(k)), 0);
      // Compares every field and cell, so a split that upset an attribute or a row outside the
      // expected dump is caught too.
      EXPECT_TRUE(test::same_state(rig.terminal.state, whole.terminal.state));
      EXPECT_EQ(rig.screen.cells(), whole.screen.cells());
      // One bad split is enough; the cuts and cases after it would mostly repeat the same failure.
      if (testing::Test::HasFailure())
        return;
    }
  }
}

// Each prefix of a sequence leaves the parse state that names what comes next.
TEST(TerminalParse, ReturnsTheStateOfAnUnfinishedSequence) {
  // ESC W passes through 5 to 8, one state for each of its four parameters. ESC ( waits in 4 and,
  // after its first byte, in 9, the state ESC ) enters directly, since both then need the
  // alternate attribute. The last three rows show a finished sequence returning to 0 and a later
  // ESC opening a new one, even straight after another ESC.
  const std::vector<std::pair<std::string, int>> prefixes = {
      {"\033", 1},     {"\033Y", 2},      {"\033Y#", 3},   {"\033(", 4},     {"\033W", 5},
      {"\033W ", 6},   {"\033W  ", 7},    {"\033W  !", 8}, {"\033(\007", 9}, {"\033)", 9},
      {"\033x", 10},   {"\033y", 11},     {"\0338", 12},   {"\033*", 13},    {"\033*\001", 14},
      {"\033U", 15},   {"\033U\001", 16}, {"\033%", 17},   {"\033!", 18},    {"\033Y##", 0},
      {"\033\033", 1}, {"\033Qz\033", 1},
  };
  for (const auto &[bytes, state] : prefixes) {
    SCOPED_TRACE(bytes);
    TerminalRig rig;
    EXPECT_EQ(rig.write(bytes), state);
  }
}

// Parameters act as they arrive, and the hardware cursor stays put until a
// write ends outside any sequence.
TEST(TerminalParse, ParametersApplyAtOnceButTheCursorWaits) {
  TerminalRig rig;
  rig.write("ab");
  EXPECT_EQ(rig.screen.cursor_column, 2);
  const int flushes = rig.screen.flushes;
  EXPECT_EQ(rig.write("\033Y"), 2);
  EXPECT_EQ(rig.write("%"), 3);
  // The byte % is 37, and 37 - 32 = 5. The row has already changed in the state while the hardware
  // cursor is still where "ab" left it.
  EXPECT_EQ(rig.terminal.state.row, 5);
  EXPECT_EQ(rig.screen.cursor_row, 0);
  EXPECT_EQ(rig.screen.cursor_column, 2);
  EXPECT_EQ(rig.screen.flushes, flushes);
  EXPECT_EQ(rig.write("("), 0);
  EXPECT_EQ(rig.screen.cursor_row, 5);
  EXPECT_EQ(rig.screen.cursor_column, 8);
  // The write that completes the sequence flushes once; the two that ended inside it did not flush
  // at all.
  EXPECT_EQ(rig.screen.flushes, flushes + 1);

  EXPECT_EQ(rig.write("\033(\037"), 9);
  EXPECT_EQ(rig.terminal.state.normal_attribute, 0x1F00);
  // The first parameter also becomes the current attribute, before the second one has arrived.
  EXPECT_EQ(rig.terminal.state.attribute, 0x1F00);
  EXPECT_EQ(rig.write("\160"), 0);
  EXPECT_EQ(rig.terminal.state.alternate_attribute, 0x7000);

  EXPECT_EQ(rig.write(window(10, 5, 20, 5) + at(1, 2)), 0); // the cursor goes on the screen
  EXPECT_EQ(rig.screen.cursor_row, 6);
  EXPECT_EQ(rig.screen.cursor_column, 12);
  EXPECT_EQ(rig.write("\033W*"), 6); // ESC X at once, then left as it arrives
  // The byte * is 42, so left is 10. The row is 6 because the cursor, on row 1 of a window
  // starting at row 5, was first turned into a screen position; the width is still the full
  // screen's.
  EXPECT_EQ(rig.terminal.state.left, 10);
  EXPECT_EQ(rig.terminal.state.row, 6);
  EXPECT_EQ(rig.terminal.state.width, 80);
}

TEST(TerminalParse, ImpossibleStateShowsUnknownState) {
  TerminalRig rig;
  rig.write("ab");
  // The states reached by real sequences end at 18. From any other one, the whole write is
  // dropped, the message is shown at the cursor followed by a new line, and parsing starts again
  // from 0.
  rig.terminal.parse_state = 19;
  EXPECT_EQ(rig.write("\033Y  ignored"), 0);
  EXPECT_EQ(rig.dump(0, 2), "abUnknown state\n\n");
  EXPECT_EQ(rig.terminal.state.row, 1);
  EXPECT_EQ(rig.terminal.state.column, 0);
  EXPECT_EQ(rig.screen.cursor_row, 1);
}

TEST(TerminalCursor, HiddenByModeFiveUntilClearedAgain) {
  TerminalRig rig;
  EXPECT_EQ(rig.write("ab\033x5"), 0);
  EXPECT_FALSE(rig.screen.cursor_visible());
  // A hidden cursor is parked one row and one column past the last ones, 24 and 79. Later writes
  // still move the position in the state, but leave the hardware cursor there.
  EXPECT_EQ(rig.screen.cursor_row, 25);
  EXPECT_EQ(rig.screen.cursor_column, 80);
  rig.write("cd\n");
  EXPECT_FALSE(rig.screen.cursor_visible());
  // The mode is not known until its character arrives, so the cursor has to stay hidden after this
  // write.
  EXPECT_EQ(rig.write("\033y"), 11);
  EXPECT_FALSE(rig.screen.cursor_visible());
  EXPECT_EQ(rig.write("5"), 0);
  EXPECT_EQ(rig.screen.cursor_row, 1);
  EXPECT_EQ(rig.screen.cursor_column, 0);
}

TEST(TerminalCursor, ShapesFollowTheColourFlag) {
  struct ShapeCase {
    const char *bytes;
    int colour, first, last;
  };
  // Mode 3 gives a half block and mode 4 a full one, with lines that depend on the colour flag.
  // Clearing mode 4 goes back to a two-line cursor, but clearing mode 3 leaves the shape as it
  // was. ESC % takes both lines from one byte: 053 octal is 2Bh, so the first line is 2 and the
  // last is 11.
  const ShapeCase cases[] = {
      {"\033x3", 1, 3, 7},       {"\033x3", 0, 6, 12},      {"\033x4", 1, 0, 12},
      {"\033x4", 0, 0, 12},      {"\033x4\033y4", 1, 6, 7}, {"\033x4\033y4", 0, 11, 12},
      {"\033x3\033y3", 1, 3, 7}, {"\033%\053", 1, 2, 11},
  };
  for (const ShapeCase &c : cases) {
    SCOPED_TRACE(c.bytes);
    TerminalRig rig(c.colour);
    EXPECT_EQ(rig.terminal.colour, c.colour);
    rig.write(c.bytes);
    EXPECT_EQ(rig.screen.cursor_first_line, c.first);
    EXPECT_EQ(rig.screen.cursor_last_line, c.last);
  }
}

TEST(TerminalModes, BitsSetAndClearedByCharacterLowNibble) {
  TerminalRig rig;
  EXPECT_EQ(rig.terminal.state.flags, 0x0204);
  // The character 0 is 30h, so it sets bit 0, and 0204h becomes 0207h with bit 1 added.
  rig.write("\033x0\033xA"); // 'A' is 41h: bit 1
  EXPECT_EQ(rig.terminal.state.flags, 0x0207);
  rig.write("\033y\042\033w"); // '"' is 22h: bit 2, and ESC w clears it too
  EXPECT_EQ(rig.terminal.state.flags, 0x0203);
  EXPECT_FALSE(rig.screen.fast_mode);
  // The character ? is 3Fh, so it sets bit 15, which is also passed on to the screen. That bit
  // makes the signed flags negative, hence the cast before comparing with 8203h.
  rig.write("\033x?");
  EXPECT_TRUE(rig.screen.fast_mode);
  EXPECT_EQ(static_cast<uint16_t>(rig.terminal.state.flags), 0x8203);
}

TEST(TerminalControls, BellSoundsAndChangesNothingElse) {
  TerminalRig rig;
  rig.write("ab\a");
  // Unlike other control bytes, which may be drawn as glyphs, this one is only counted by the
  // screen.
  EXPECT_EQ(rig.screen.bells, 1);
  EXPECT_EQ(rig.dump(0, 1), "ab\n");
  EXPECT_EQ(rig.terminal.state.column, 2);
}

// Report lines written as one text are drawn only from where they stay in
// the window to its end; written a line or a byte at a time, every line is
// drawn and scrolled by itself. All must end with the same cells (and their
// attributes), cursor and state, whatever ends the run of lines and however
// many lines it has next to the window's height.
TEST(TerminalScroll, LinesOfOneWriteEndAsWrittenOneByteAtATime) {
  // The cursor starts on the window's last row, so the first line feed already scrolls.
  const std::string report = window(2, 11, 76, 8) + at(7, 0);
  std::string job_lines;
  for (int i = 0; i < 20; ++i)
    job_lines +=
        "\tA" + std::to_string(i) + " : " + repeat(static_cast<char>('a' + i), 60 + i) + "\n";
  // count lines of the report's shape, a tab, a wide line and tabs within.
  auto lines = [](int count, int width) {
    std::string out;
    for (int i = 0; i < count; ++i)
      out += "\t" + std::to_string(i) + "\t: " + repeat(static_cast<char>('a' + i % 26), width) +
             "\t|\n";
    return out;
  };
  // The highlight toggled on and off within the lines and between runs of
  // them, and an attribute selected for some (the emphasis of the widgets).
  std::string emphasised;
  for (int i = 0; i < 30; ++i)
    emphasised += "\t\033." + std::to_string(i) + "\033. : " + repeat('m', 50 + 3 * i) +
                  (i % 7 == 3 ? "\033!\002 emphasis\033q\n" : "\n");
  // A single toggle before each run leaves the runs alternate, normal, alternate. After the third,
  // attribute 2 is neither of the two, so the last toggle goes to normal and not to alternate.
  for (int i = 0; i < 4; ++i)
    emphasised += "\033." + lines(15 + 4 * i, 40 + 10 * i) + (i == 2 ? "\033!\002" : "");
  // The first line has 72 characters. Started at column 5, as one case does, it needs 77 and wraps
  // by one; the following lines start at column 0 and fit.
  std::string untabbed;
  for (int i = 0; i < 20; ++i)
    untabbed += "line " + std::to_string(i) + repeat('u', 66) + "\n"; // fits from column 0
  // The report window full of text left from before, the cursor at the top.
  const std::string old_text = window(2, 11, 76, 8) + at(0, 0) + repeat('o', 76 * 8 - 1) + at(0, 3);
  // The old text stops one cell short of filling the window, so it does not scroll by itself. From
  // row 0 of 8, seven line feeds reach the last row and further ones scroll: after 14 the old
  // bottom row is still there as the top one, and the 15th pushes it out. That is the boundary
  // between the cases with 14 and 15 lines. The others vary what ends a run of lines, the wrap,
  // the modes and the window's height.
  const struct {
    const char *name;
    std::string bytes;
  } cases[] = {
      {"report_lines_past_the_window_height", report + job_lines},
      {"one_line_wrapping_twice", report + repeat('x', 160) + "\n"},
      {"without_wrap", report + "\033w" + repeat('y', 100) + "\n" + repeat('z', 90) + "\nend"},
      {"cr_also_lf_and_lf_without_cr",
       report + "\033x8\033y9" + "abc\rdef\ngh\r" + repeat('q', 80) + "\r\n"},
      {"tabs_wrap_at_the_edge", report + repeat('t', 70) + "\t\t\tX\n\t" + repeat('u', 75) + "\t"},
      {"bell_between_lines", report + job_lines.substr(0, 300) + "\a" + job_lines.substr(300)},
      {"attribute_changed_between_lines",
       report + "one\ntwo\n\033(\x1f" + "three\n" + repeat('w', 77) + "\nfour\n"},
      {"literal_line_feeds_are_glyphs",
       report + repeat('l', 75) + "\033*\003\000"s + "\n\n\n" + "\nafter\n\n"},
      {"unknown_escape_glyph_wraps_before_its_byte", report + repeat('e', 75) + "\033\a\n\n"},
      {"unknown_escape_glyph_wraps_before_a_line_feed", report + repeat('e', 75) + "\033\n\nok\n"},
      {"control_glyphs_in_a_run", report + "\x01\x02" + repeat('c', 74) + "\x03\x04\x05\n\x06\n"},
      {"backspace_and_form_feed_end_the_run",
       report + "ab\ncd\n" + repeat('b', 76) + "\b\bq\n\fz\n"},
      {"whole_screen", repeat('s', 80 * 30) + "\n\n" + job_lines},
      {"one_line_window", window(0, 3, 80, 1) + job_lines},
      {"insert_mode", report + "\033@" + job_lines.substr(0, 200)},
      {"insert_mode_past_the_window_height", report + "\033@" + lines(40, 30)},
      {"fewer_lines_than_the_window", report + lines(5, 20)},
      {"one_line_feed_short_of_passing_over", old_text + lines(14, 20) + "tail"},
      {"just_enough_line_feeds_to_pass_over", old_text + lines(15, 20) + "tail"},
      {"from_the_last_row_over_old_text", old_text + at(7, 0) + lines(200, 30)},
      {"untabbed_lines_from_within_a_row", old_text + at(7, 5) + untabbed},
      {"wide_lines_wrapping_past_the_window", report + lines(12, 170) + lines(30, 230)},
      {"wide_lines_without_wrap", report + "\033w" + lines(40, 150)},
      {"highlight_toggled_within_lines", report + emphasised},
      {"line_feeds_without_return", report + "\033y9" + lines(40, 20) + "\r\n"},
      {"returns_with_line_feeds", report + "\033x8" + lines(20, 20) + "a\rb\rc\r"},
      {"two_row_window", window(10, 5, 30, 2) + lines(9, 40)},
      {"one_row_window_two_lines", window(0, 3, 80, 1) + "first\nsecond\nthird"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The byte-wise rig is the reference, because there no write ever holds more than one line
    // feed to be taken together.
    TerminalRig whole;
    TerminalRig by_line;
    TerminalRig bytes;
    whole.write(c.bytes);
    for (size_t from = 0; from < c.bytes.size();) {
      // Without a further line feed, find returns npos; taking the minimum first keeps the + 1
      // from overflowing and ends the piece at the end of the text. For "a\nb" the pieces end at 2
      // and 3, so each keeps its own line feed.
      const size_t end = std::min(c.bytes.find('\n', from), c.bytes.size() - 1) + 1;
      by_line.write(std::string_view(c.bytes).substr(from, end - from));
      from = end;
    }
    for (char byte : c.bytes)
      bytes.write(std::string_view(&byte, 1));
    for (const TerminalRig *other : {&by_line, &whole}) {
      EXPECT_EQ(other->screen.cells(), bytes.screen.cells());
      EXPECT_TRUE(test::same_state(other->terminal.state, bytes.terminal.state));
      EXPECT_EQ(other->screen.cursor_row, bytes.screen.cursor_row);
      EXPECT_EQ(other->screen.cursor_column, bytes.screen.cursor_column);
      // Bells leave no trace in the cells and so are compared apart. Flushes are left out, since
      // their number follows the number of writes.
      EXPECT_EQ(other->screen.bells, bytes.screen.bells);
    }
  }
}

} // namespace
} // namespace dolmet
