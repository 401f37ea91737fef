// The exact bytes each widget hands the Terminal, and where the keys fall
// among them: the picture alone does not show the order of the sequences, a
// sequence that changes nothing visible, or a coordinate that lands outside
// the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/widget_rig.h"

namespace dolmet {
namespace {

using test::run;
using test::WidgetRig;

// Between the widget and the Terminal: keeps every byte written and marks
// each key read with "<k>", so a case reads as the stream the Terminal saw.
struct RecordingRig : WidgetRig {
  // Each write is noted before it is passed on, and the Terminal's own result is returned, so a
  // widget behaves as if it wrote to the Terminal directly while the screen still changes under
  // it.
  struct Recorder : TerminalSink {
    explicit Recorder(RecordingRig &r) : rig(r) {}
    int terminal_write(std::string_view bytes) override {
      rig.stream.append(bytes);
      return rig.terminal.terminal_write(bytes);
    }
    RecordingRig &rig;
  };

  // The base constructor attaches the console first and the recorder is swapped in afterwards, so
  // stream holds only what a widget writes. Recorder merely keeps a reference while it is built,
  // which is why it may be declared ahead of stream.
  explicit RecordingRig(int colour = 1) : WidgetRig(colour), recorder(*this) {
    console.terminal = &recorder;
    // The hook runs inside key_wait before the key is taken, so the mark falls after everything
    // written up to that read.
    screen.before_read = [this](int) { stream += "<k>"; };
  }

  Recorder recorder;
  std::string stream;
};

// The coordinate byte of a value, as ESC Y and ESC W take it.
std::string at(int value) { return std::string(1, static_cast<char>((value + 32) & 0xFF)); }

// A std::string and not a literal, so that chains of + starting with it join literals and at()
// results.
const std::string E = "\033";

// The coordinates are written out here: "!!n6" is column 1, row 1, width 78, height 22, and the
// quote mark that replaces the 6 makes the height 2. ESC Y takes the row first. The title's 45
// characters start at (80 - 45) / 2 = 17.
std::string title_bytes() {
  return E + "W!!n6" + E + "-" + E + "W!!n\"" + E + "+" + E + "H" + E + "X" + E + "Y" + at(1) +
         at(17) + "Arvel Macro Translation Utility  Version 1.10" + E + "q";
}

// Both the colour and the flag differ between the two cases, so the longer opening of the first
// belongs to the pair of them.
TEST(WidgetBytes, Frame) {
  {
    RecordingRig rig(1);
    screen_frame(rig.ui, true);
    EXPECT_EQ(rig.stream, E + "j" + E + ")0" + E + "X" + E + "E" + title_bytes() + E + "k");
  }
  {
    RecordingRig rig(0); // monochrome: the Terminal's own highlight stays
    screen_frame(rig.ui, false);
    EXPECT_EQ(rig.stream, E + "j" + title_bytes() + E + "k");
  }
}

TEST(WidgetBytes, TitleLinesPanelAndText) {
  struct Case {
    const char *name;
    std::function<void(const WidgetContext &)> call;
    std::string bytes;
  };
  const std::string long_line(300, 'a');
  // The views point into long_line, which must stay alive and unchanged until the last case has
  // run.
  const std::array<std::string_view, 3> lines = {"ab", std::string_view(long_line).substr(0, 82),
                                                 long_line};
  const Case cases[] = {
      {"EmphasisedLines",
       [&](const WidgetContext &ui) {
         // Lines are centred at (80 - length) / 2 and never cut: 2 characters give 39, 82 give -1
         // and 300 give -110. A negative column still goes out as one byte, -110 becoming (-110 +
         // 32) & FFh = B2h.
         title_lines(ui, LineList{"\033H", lines}, 20, true);
       },
       E + "H" + E + "X" + E + "!\002" + E + "Y" + at(20) + at(39) + "ab" + E + "Y" + at(21) +
           at(-1) + long_line.substr(0, 82) + E + "Y" + at(22) + at(-110) + long_line + E + "q"},
      {"PlainLines",
       [&](const WidgetContext &ui) {
         // An empty prefix and no emphasis drop those sequences, yet the closing ESC q is still
         // sent.
         title_lines(ui, LineList{"", std::span(lines).first(1)}, 0, false);
       },
       E + "X" + E + "Y" + at(0) + at(39) + "ab" + E + "q"},
      {"ClearPanel", [](const WidgetContext &ui) { clear_panel(ui, 1, 4, 78, 19); },
       E + "X" + E + "W" + at(1) + at(4) + at(78) + at(19) + E + "E" + E + "X"},
      {"TextAtColumnThenRow", [](const WidgetContext &ui) { text_at(ui, 5, 3, "100%s"); },
       E + "Y" + at(3) + at(5) + "100%s"},
      {"Beep", [](const WidgetContext &ui) { beep(ui); }, "\a"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RecordingRig rig;
    c.call(rig.ui);
    EXPECT_EQ(rig.stream, c.bytes);
  }
}

TEST(WidgetBytes, WaitMessage) {
  struct Case {
    std::string text;
    int x; // the box's first column, rounded down
  };
  // The column is (78 - n) / 2 with n the text's length plus 2. For 77 characters that is -1 / 2,
  // where C++ division would give 0; the expected -1 needs true rounding down.
  const Case cases[] = {
      {"Press [RETURN] to continue", 25}, {"abc", 36}, {std::string(77, 'w'), -1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text.size());
    RecordingRig rig;
    // The first two keys neither end the wait nor write a byte, hence three marks in a row.
    rig.keys({'a', keys::escape, keys::enter});
    wait_message(rig.ui, c.text, keys::enter);
    // One blank is written before the text; the other column is left empty after it.
    const int n = static_cast<int>(c.text.size()) + 2;
    EXPECT_EQ(rig.stream, E + "j" + E + "X" + E + "W" + at(c.x) + at(23) + at(n) + "!" + E + "E" +
                              E + "+" + E + "!\002 " + c.text + E + "X" + E + "q" + "<k><k><k>" +
                              E + "k");
  }
}

TEST(WidgetBytes, ProgressBar) {
  RecordingRig rig;
  // The scale stands two rows above the bar, its labels at columns 14, 39 and 64: one left of the
  // start, then steps of half the width. 37% of 50 is 18.5, filled as 18 blanks.
  progress_bar(rig.ui, 15, 21, 50, 37);
  EXPECT_EQ(rig.stream, E + "j" + E + "W" + at(15) + at(21) + at(50) + "!" + E + "-" + E + "X" + E +
                            "Y" + at(19) + at(14) + "0" + E + "B" + E + "D" + "\303" + E + "Y" +
                            at(19) + at(39) + "50" + E + "Y" + at(19) + at(64) + "100" + E + "B" +
                            E + "D" + E + "D" + "\264" + E + "Y" + at(21) + at(15) + E + "p" +
                            run(' ', 18) + E + "q" + E + "k");
}

TEST(WidgetBytes, Question) {
  struct Case {
    const char *name;
    bool exit_on_second;
    std::vector<KeyCode> keys;
    std::string after_question; // what follows the first picture
  };
  const std::string q = "\033X\033W*/\\\"\033=\033H Target file already exists, do you wish to "
                        "erase it?\033Y! ";
  const std::string first = q + " " + E + "p" + E + "jYes" + E + "q  No" + E + "k";
  const std::string second = q + " Yes  " + E + "p" + E + "jNo" + E + "q" + E + "k";
  // A space or Right moves the highlight, and moving on from the second answer returns to the
  // first. A letter answers at once in either case, without a redraw or Enter.
  const Case cases[] = {
      {"BellRedrawsNothing", false, {'x', keys::enter}, "<k>\a<k>" + E + "X"},
      {"MovingRedraws",
       false,
       {' ', keys::right, keys::enter},
       "<k>" + second + "<k>" + first + "<k>" + E + "X"},
      {"EscWritesNoClosing", false, {' ', keys::escape}, "<k>" + second + "<k>"},
      {"LetterOfTheSecondAnswer", false, {'n'}, "<k>" + E + "X"},
      {"LeavingBlanksAndShowsTheCursor", true, {'N'}, "<k>" + E + "X" + E + "E" + E + "y5"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RecordingRig rig;
    for (KeyCode key : c.keys)
      rig.screen.push_key(key);
    ask_yes_no(rig.ui, rig.ui.messages.msg_overwrite_question, c.exit_on_second);
    EXPECT_EQ(rig.stream, first + c.after_question);
  }
}

// Ten items in seven rows at (11, 7), 25 wide.
class MenuBytes : public testing::Test {
protected:
  // Each view is taken after its string has its final value; both arrays live in the fixture, so
  // the views hold for the whole test.
  MenuBytes() {
    for (int i = 0; i < 10; ++i) {
      texts[static_cast<size_t>(i)] = "Item " + std::to_string(i);
      views[static_cast<size_t>(i)] = texts[static_cast<size_t>(i)];
    }
  }
  std::string item(int i, int current) const {
    const std::string &t = texts[static_cast<size_t>(i)];
    return i == current ? E + "p" + t + E + "q" : t;
  }
  // The window is 8 rows high for 7 items, the last row being kept for the status. Rows count from
  // the window's top.
  std::string full(int first, int current) const {
    std::string out = E + "W" + at(11) + at(7) + at(25) + at(8) + E + "E" + E + "w";
    for (int i = first; i < 10 && i - first < 7; ++i)
      out += E + "Y" + at(i - first) + " " + item(i, current);
    return out;
  }
  // "--More--" shows while items remain below: with first = 2, 8 are left and it appears; with
  // first = 3, 7 are left and the row is only cleared. The cursor then goes back to the current
  // item.
  std::string status(int first, int current) const {
    return E + "Y" + at(7) + " " + (10 - first > 7 ? "  --More--" + E + "K" : E + "K") + E + "Y" +
           at(current - first) + " ";
  }
  int pick(RecordingRig &rig, int current, bool advance) {
    return menu_pick(rig.ui, 11, 7, 25, 7, 10, list_items(views), current, advance);
  }
  std::array<std::string, 10> texts;
  std::array<std::string_view, 10> views;
};

TEST_F(MenuBytes, StepsPagesAndEnds) {
  RecordingRig rig;
  rig.keys({keys::down, keys::up, keys::page_down, keys::down, keys::down, keys::up, keys::home,
            keys::end, keys::page_up, 'x', keys::alt_n, keys::f1, keys::escape});
  EXPECT_EQ(pick(rig, 0, false), -1);
  // Two line feeds and two steps up cancel out unless the item is on the last list row. There the
  // second feed scrolls the window by one, and the steps up end on the old item's new row, so the
  // same bytes serve both cases.
  const std::string down = "\n\n" + E + "I" + E + "I\r";
  const std::string up = E + "I\r";
  EXPECT_EQ(rig.stream,
            full(0, 0) + status(0, 0) + "<k>" +                                          // Down
                down + item(0, 1) + "\n\r" + item(1, 1) + status(0, 1) + "<k>" +         // Up
                up + item(0, 0) + "\n\r" + item(1, 0) + E + "I" + status(0, 0) + "<k>" + // PgDn
                full(1, 7) + status(1, 7) + "<k>" +                                      // Down
                down + item(7, 8) + "\n\r" + item(8, 8) + status(2, 8) + "<k>" +         // Down
                down + item(8, 9) + "\n\r" + item(9, 9) + status(3, 9) + "<k>" +         // Up
                up + item(8, 8) + "\n\r" + item(9, 8) + E + "I" + status(3, 8) + "<k>" + // Home
                full(0, 0) + status(0, 0) + "<k>" +                                      // End
                full(3, 9) + status(3, 9) + "<k>" +                                      // PgUp
                full(2, 2) + status(2, 2) + "<k>" +                                      // x
                "\a" + status(2, 2) + "<k>" +                                            // Alt-N
                status(2, 2) + "<k>" +                                                   // F1
                status(2, 2) + "<k>" + E + "X");
  EXPECT_EQ(rig.helps, 1);
}

TEST_F(MenuBytes, AdvanceAndBells) {
  {
    RecordingRig rig;
    rig.keys({keys::enter});
    // Advancing happens before the first picture: item 8 is already current, and the list starts
    // at 8 - 6 = 2 to keep it in view.
    EXPECT_EQ(pick(rig, 7, true), 8);
    EXPECT_EQ(rig.stream, full(2, 8) + status(2, 8) + "<k>" + E + "X");
  }
  {
    RecordingRig rig;
    // The ends do not wrap: the key rings the bell and only the status is written again.
    rig.keys({keys::up, keys::enter});
    pick(rig, 0, false);
    EXPECT_EQ(rig.stream, full(0, 0) + status(0, 0) + "<k>\a" + status(0, 0) + "<k>" + E + "X");
  }
  {
    RecordingRig rig;
    rig.keys({keys::end, keys::page_down, keys::enter});
    pick(rig, 0, false);
    EXPECT_EQ(rig.stream, full(0, 0) + status(0, 0) + "<k>" + full(3, 9) + status(3, 9) + "<k>\a" +
                              status(3, 9) + "<k>" + E + "X");
  }
}

TEST(WidgetBytes, LineEdit) {
  // Lower-case letters are left out, so 'a' is refused below, without a bell.
  const AllowedChars range = only_chars("ABC123.");
  {
    RecordingRig rig;
    // Every key redraws the whole field, even one that changes nothing. Esc empties the text and
    // editing goes on; Enter draws it once more without emphasis.
    rig.keys({'a', 'B', keys::backspace, keys::f1, keys::escape, '1', keys::enter});
    std::string text = "A1";
    EXPECT_EQ(line_edit(rig.ui, 21, 9, 15, 1, 15, text, range), 1);
    const std::string erase = E + "E";
    // The text as literal cells: ESC * and the count, low byte first.
    auto cells = [](std::string_view shown) {
      // The zero high byte is built by count, since a "\0" literal would add nothing to the
      // string.
      return E + "*" + static_cast<char>(shown.size()) + std::string(1, '\0') + std::string(shown);
    };
    EXPECT_EQ(rig.stream, E + "!\002" + E + "W" + at(21) + at(9) + at(15) + at(1) + //
                              erase + cells("A1") + "<k>" +  // a: not allowed
                              erase + cells("A1") + "<k>" +  // B
                              erase + cells("A1B") + "<k>" + // Backspace
                              erase + cells("A1") + "<k>" +  // F1
                              erase + cells("A1") + "<k>" +  // Esc
                              erase + cells("") + "<k>" +    // 1
                              erase + cells("1") + "<k>" +   // Enter
                              erase + E + "q" + E + "H" + cells("1") + E + "X");
  }
  {
    RecordingRig rig(0);
    std::string text = "A1..IV8192";
    // With show_only no key is read, so no mark appears, and the result is 0. The count \012 is
    // the text's 10 characters.
    EXPECT_EQ(line_edit(rig.ui, 21, 9, 15, 1, 15, text, show_only), 0);
    EXPECT_EQ(rig.stream, E + "!\017" + E + "W" + at(21) + at(9) + at(15) + at(1) + E + "E" + E +
                              "q" + E + "H" + E + "*\012" + std::string(1, '\0') + "A1..IV8192" +
                              E + "X");
  }
}

} // namespace
} // namespace dolmet
