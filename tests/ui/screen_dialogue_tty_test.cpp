// What a job's screen costs on a real terminal back end, captured through a
// pipe: a progress bar redrawn as it stands sends nothing, and report lines
// that come faster than the flush interval go out together.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "console/screen_tty.h"
#include "console/terminal.h"
#include "editions/english/messages.h"
#include "support/files.h"
#include "ui/screen_dialogue.h"
#include "ui/widgets.h"

namespace dolmet {
namespace {

class JobScreenBytes : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(::pipe(fds_), 0);
    ::fcntl(fds_[0], F_SETFL, O_NONBLOCK);
    tty_ = std::make_unique<ScreenTty>(-1, fds_[1], "xterm");
    terminal_ = std::make_unique<Terminal>(*tty_);
    con_attach(console_, stdout, *terminal_);
    ui_ = std::make_unique<WidgetContext>(console_, *tty_, english_messages());
    ui_->colour = 1;
    ui_->emphasis = emphasis_sequence(1);
    dialogue_ = std::make_unique<ScreenDialogue>(*ui_, *terminal_);
    sent();
  }
  void TearDown() override {
    dialogue_.reset();
    terminal_.reset();
    tty_.reset();
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  std::string sent() { return dolmet::testing::read_waiting(fds_[0]); }
  void write(std::string_view bytes) { con_fputs(console_, bytes, stdout); }
  Cell cell(int row, int column) const { return tty_->get_cell_at(row * 80 + column); }

  int fds_[2] = {-1, -1};
  Console console_;
  std::unique_ptr<ScreenTty> tty_;
  std::unique_ptr<Terminal> terminal_;
  std::unique_ptr<WidgetContext> ui_;
  std::unique_ptr<ScreenDialogue> dialogue_;
};

TEST_F(JobScreenBytes, BarRedrawnAsItStandsSendsNothing) {
  dialogue_->progress_bar(15, 21, 50, 37);
  EXPECT_FALSE(sent().empty());
  dialogue_->progress_bar(15, 21, 50, 37);
  dialogue_->progress_bar(15, 21, 50, 36); // 18 cells either way
  EXPECT_EQ(sent(), "");
  // One more cell of the bar: that cell and nothing else (the cursor goes
  // back where it was).
  dialogue_->progress_bar(15, 21, 50, 38);
  const std::string one = sent();
  EXPECT_FALSE(one.empty());
  EXPECT_LT(one.size(), 30u) << one;
  EXPECT_EQ(cell(21, 15 + 18), 0x7020); // the highlight, black on grey
}

TEST_F(JobScreenBytes, BarOverCellsSomethingElseChangedIsDrawnAgain) {
  dialogue_->progress_bar(15, 21, 50, 50);
  // A box over the bar's lower edge, blanked again: the edge is gone.
  write("\033X\033W>6/!\033E\033X");
  EXPECT_EQ(cell(22, 30) & 0xFF, ' ');
  sent();
  dialogue_->progress_bar(15, 21, 50, 50);
  EXPECT_EQ(cell(22, 30) & 0xFF, 0xC4); // the box's line is back
  EXPECT_FALSE(sent().empty());
}

// Report text that a paced back end still holds back is drawn before the
// bar looks at its cells: text written over the bar has it drawn again.
TEST_F(JobScreenBytes, BarUnderHeldTextIsDrawnAgain) {
  tty_->pace_flushes(std::chrono::hours(1));
  dialogue_->progress_bar(15, 21, 50, 50);
  write("\033X\033Y5 "); // the whole screen, the cursor on the bar's row
  write(std::string(80, 'z') + "\n");
  dialogue_->progress_bar(15, 21, 50, 50);
  tty_->draw_held();
  EXPECT_EQ(cell(21, 15), 0x7020);    // the bar's first cell, over the text
  EXPECT_EQ(cell(21, 5) & 0xFF, 'z'); // the text beside the bar's box
}

TEST(FlushPacing, WritesWithinTheIntervalWaitForTheNextFlushOrAKey) {
  int fds[2];
  int keys[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::pipe(keys), 0);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  auto read_all = [&] { return dolmet::testing::read_waiting(fds[0]); };
  {
    ScreenTty tty(keys[0], fds[1], "xterm");
    tty.pace_flushes(std::chrono::hours(1));
    Terminal terminal(tty);
    terminal_init(terminal);
    read_all();
    terminal_write(terminal, "a");
    EXPECT_EQ(read_all(), ""); // held back: the start flushed a moment ago
    terminal_write(terminal, "b");
    EXPECT_EQ(read_all(), "");
    tty.sound_bell(); // the bell comes after what waits to be drawn
    EXPECT_EQ(read_all(), "ab\a");
    terminal_write(terminal, "c");
    EXPECT_EQ(read_all(), "");
    // A key read sends the screen first, then waits for the key.
    std::thread typist([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ASSERT_EQ(::write(keys[1], "x", 1), 1);
    });
    EXPECT_EQ(tty.key_read(), 'x');
    typist.join();
    EXPECT_EQ(read_all(), "c");
  }
  for (int fd : {fds[0], fds[1], keys[0], keys[1]})
    ::close(fd);
}

TEST(PollPacing, KeysAreAskedForAtMostOncePerInterval) {
  int keys[2];
  ASSERT_EQ(::pipe(keys), 0);
  const int out = ::open("/dev/null", O_WRONLY);
  {
    ScreenTty tty(keys[0], out, "xterm");
    tty.pace_key_polls(std::chrono::hours(1));
    ASSERT_EQ(::write(keys[1], "xy", 2), 2);
    EXPECT_EQ(tty.key_poll(), 'x'); // the first look asks the system
    EXPECT_EQ(tty.key_poll(), 'y'); // what it read is still there to take
    ASSERT_EQ(::write(keys[1], "z", 1), 1);
    EXPECT_EQ(tty.key_poll(), 0); // too soon to ask again
  }
  for (int fd : {keys[0], keys[1], out})
    ::close(fd);
}

} // namespace
} // namespace dolmet
