// What the terminal back end sends, captured through a pipe: colours, glyphs,
// the cursor, and how few bytes a change costs.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console/screen_tty.h"
#include "console/terminal.h"
#include "console/terminal_fixture.h"
#include "support/files.h"

namespace dolmet {
namespace {

using test::at;
using test::repeat;
using test::window;

// A ScreenTty whose output goes into a pipe (its input is no terminal, so no
// modes or signals are touched) with a Terminal on it.
class TtyCapture : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(pipe(fds_), 0);
    fcntl(fds_[0], F_SETFL, O_NONBLOCK);
    tty_ = std::make_unique<ScreenTty>(-1, fds_[1], term());
    terminal_ = std::make_unique<Terminal>(*tty_);
    terminal_init(*terminal_);
    sent();
  }
  void TearDown() override {
    terminal_.reset();
    tty_.reset();
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  virtual const char *term() const { return "xterm"; }
  void write(std::string_view bytes) { terminal_write(*terminal_, bytes); }
  // Everything sent since the last call.
  std::string sent() { return dolmet::testing::read_waiting(fds_[0]); }

  int fds_[2] = {-1, -1};
  std::unique_ptr<ScreenTty> tty_;
  std::unique_ptr<Terminal> terminal_;
};

TEST_F(TtyCapture, OnlyChangedCellsAreSent) {
  write(at(3, 10) + "\033!\037ab");
  EXPECT_EQ(sent(), "\x1b[4;11H\x1b[97;44mab"); // the cursor is already after "b"
  write("c");
  EXPECT_EQ(sent(), "c");
  write(at(3, 10) + "a"); // the same cell again: only the cursor moves
  EXPECT_EQ(sent(), "\x1b[4;12H");
  write("\033x5");
  EXPECT_EQ(sent(), "\x1b[?25l");
  write("\033y5\033x4");
  EXPECT_EQ(sent(), "\x1b[?25h\x1b[2 q");
}

TEST_F(TtyCapture, ColoursAreMappedFromThePcOrder) {
  // brown (6) on red (4) is ANSI yellow (3) on red (1); bright via 90..97
  write("\033!\106x\033!\116y\033!\021z\033!\063w");
  EXPECT_EQ(sent(), "\x1b[33;41mx\x1b[93;41my\x1b[34;44mz\x1b[36;46mw");
}

TEST_F(TtyCapture, GlyphsAreUtf8) {
  write(std::string("\033*\003\000\001\033\372", 7) + "\315\0338\177");
  EXPECT_EQ(sent(), "☺←·═⌂"); // grey on black as the start left it
}

class TtyCaptureMono : public TtyCapture {
  const char *term() const override { return "dumb"; }
};

TEST_F(TtyCaptureMono, NoColoursOnADumbTerminal) {
  EXPECT_EQ(terminal_->colour, 0);
  write("\033!\160a\033!\017b\033!\007c");
  EXPECT_EQ(sent(), "\x1b[0;7ma\x1b[0;1mb\x1b[0mc");
}

// A menu screen as the dialogue draws it: a blue background, a double frame,
// ten items, the first highlighted, and text on every line of the screen.
std::string menu_item(int i) {
  return "  Item " + std::to_string(i) + " of the menu, a line of text     ";
}

std::string menu_screen() {
  std::string s = "\033(\037\160\033E";
  for (int r = 0; r < 25; ++r)
    s += at(r, 0) + "Background text on line " + std::to_string(r) + " of the screen" +
         " ------------------------------------------";
  s += window(20, 5, 40, 10) + "\033#\033E";
  for (int i = 0; i < 10; ++i)
    s += at(i, 0) + (i == 0 ? "\033p" : "") + menu_item(i) + "\033q";
  return s;
}

TEST_F(TtyCapture, FullRedrawAndAOneRowChangeStayCheap) {
  write(menu_screen());
  sent();
  tty_->screen_redraw();
  write("");
  const std::string full = sent();
  std::printf("full 80x25 redraw: %zu bytes\n", full.size());
  EXPECT_LE(full.size(), 16u * 1024);
  EXPECT_NE(full.find("╔════"), std::string::npos);

  // The highlight moves from item 0 to item 1, as a list menu redraws it.
  write(at(0, 0) + menu_item(0));
  write(at(1, 0) + "\033p" + menu_item(1) + "\033q");
  const std::string step = sent();
  std::printf("highlight moving down one row: %zu bytes\n", step.size());
  EXPECT_LE(step.size(), 200u);
}

// A terminal back end into a pipe, flushing as paced, with a Terminal on it.
struct PipedTerminal {
  explicit PipedTerminal(std::chrono::nanoseconds pace) {
    EXPECT_EQ(pipe(fds), 0);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    tty = std::make_unique<ScreenTty>(-1, fds[1], "xterm");
    tty->pace_flushes(pace);
    terminal = std::make_unique<Terminal>(*tty);
    terminal_init(*terminal);
  }
  ~PipedTerminal() {
    terminal.reset();
    tty.reset();
    ::close(fds[0]);
    ::close(fds[1]);
  }
  std::string sent() { return dolmet::testing::read_waiting(fds[0]); }

  int fds[2] = {-1, -1};
  std::unique_ptr<ScreenTty> tty;
  std::unique_ptr<Terminal> terminal;
};

// On a paced back end only plain text waits: a bell, backspace, form feed
// or escape anywhere in a write has the write act at once, whatever else it
// holds; any other byte, control characters and bytes above 127 too, waits.
TEST(TtyHeldReport, OnlyPlainTextWaits) {
  std::string plain;
  for (int c = 1; c < 256; ++c)
    if (c != 7 && c != 8 && c != 12 && c != 27)
      plain.push_back(static_cast<char>(c));
  for (size_t length : {size_t{5}, size_t{16}, size_t{17}, size_t{40}}) {
    for (size_t at_byte = 0; at_byte < length; ++at_byte) {
      for (char stop : {'\a', '\b', '\f', '\033'}) {
        PipedTerminal paced(std::chrono::hours(1));
        std::string text = plain.substr(0, length);
        text[at_byte] = stop;
        terminal_write(*paced.terminal, text);
        EXPECT_EQ(paced.terminal->held, "") << length << " " << at_byte << " " << int{stop};
      }
    }
  }
  PipedTerminal paced(std::chrono::hours(1));
  terminal_write(*paced.terminal, plain);
  EXPECT_EQ(paced.terminal->held, plain);
}

// Report lines that a paced back end holds back from its cells, one write
// each, go out with the flush that shows them as the same bytes that one
// write drawing every line sends, for fewer lines than the window has rows
// and for many more, wrapping or not.
TEST(TtyHeldReport, FlushSendsWhatDrawingEveryLineSends) {
  const std::string report = window(2, 11, 76, 8) + at(7, 0) + "\033(\037";
  for (int count : {3, 40}) {
    SCOPED_TRACE(count);
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
      lines.push_back("\t" + std::to_string(i) + " : " +
                      repeat(static_cast<char>('a' + i % 26), 20 + i * 3) + "\n");
    PipedTerminal paced(std::chrono::hours(1));
    PipedTerminal drawn(std::chrono::nanoseconds(0));
    terminal_write(*paced.terminal, report);
    std::string ignored;
    paced.tty->render_changes(ignored);
    terminal_write(*drawn.terminal, report);
    paced.sent();
    drawn.sent();
    std::string all;
    for (const std::string &line : lines) {
      terminal_write(*paced.terminal, line);
      all += line;
    }
    // The normal attribute again, which it is: a write that is no plain
    // text, so the lines before it are drawn, and one that changes nothing.
    terminal_write(*paced.terminal, "\033q");
    terminal_write(*drawn.terminal, all + "\033q");
    EXPECT_EQ(paced.sent(), "");
    std::string flushed;
    paced.tty->render_changes(flushed);
    EXPECT_EQ(flushed, drawn.sent());
    EXPECT_EQ(paced.tty->cells(), drawn.tty->cells());
  }
}

} // namespace
} // namespace dolmet
