// The file screen on the terminal back end in a real pseudo-terminal: the
// program side runs file_pick in a forked child on the pty's slave side;
// this side types keys into the master and follows what the terminal is
// sent with a small screen of its own (cursor moves, colours, UTF-8 glyphs).
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "console/screen_tty.h"
#include "console/terminal.h"
#include "editions/english/messages.h"
#include "ui/file_chooser.h"
#include "ui/file_fixture.h"
#include "ui/widgets.h"

namespace dolmet {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto patience = std::chrono::seconds(10);

// What a terminal shows: a glyph and a background colour per cell, from the
// sequences the terminal back end sends (CSI H, C, J and m, UTF-8 text).
class SeenScreen {
public:
  SeenScreen() { clear(); }

  void feed(std::string_view bytes) {
    for (char ch : bytes)
      take(static_cast<unsigned char>(ch));
  }
  // The row's glyphs from column first to last, trailing blanks removed.
  std::string text(int row, int first = 1, int last = 78) const {
    std::string out;
    for (int c = first; c <= last; ++c)
      out += glyphs_[static_cast<size_t>(row * 80 + c)];
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
  }
  // The ANSI background colour of a cell (0 black, 6 cyan, ...).
  int background(int row, int column) const {
    return backgrounds_[static_cast<size_t>(row * 80 + column)];
  }

private:
  void clear() {
    glyphs_.fill(" ");
    backgrounds_.fill(0);
  }
  void take(unsigned char ch) {
    if (state_ == State::escape) {
      state_ = ch == '[' ? State::csi : State::text;
      parameters_.clear();
      return;
    }
    if (state_ == State::csi) {
      if (ch >= 0x40 && ch <= 0x7E) {
        act(static_cast<char>(ch));
        state_ = State::text;
      } else {
        parameters_ += static_cast<char>(ch);
      }
      return;
    }
    if (ch == 0x1B) {
      state_ = State::escape;
    } else if (ch >= 0x80 && ch < 0xC0 && !glyph_.empty()) { // a continuation byte
      glyph_ += static_cast<char>(ch);
      if (--pending_ == 0)
        put(std::exchange(glyph_, std::string()));
    } else if (ch >= 0xC0) {
      glyph_ = std::string(1, static_cast<char>(ch));
      pending_ = ch >= 0xF0 ? 3 : ch >= 0xE0 ? 2 : 1;
    } else if (ch >= 0x20) {
      put(std::string(1, static_cast<char>(ch)));
    }
  }
  void put(const std::string &glyph) {
    if (cursor_ < 2000) {
      glyphs_[static_cast<size_t>(cursor_)] = glyph;
      backgrounds_[static_cast<size_t>(cursor_)] = background_;
      if (cursor_ % 80 != 79)
        ++cursor_;
    }
  }
  std::vector<int> numbers() const {
    std::vector<int> out;
    int n = -1;
    for (char c : parameters_) {
      if (c >= '0' && c <= '9') {
        n = (n < 0 ? 0 : n * 10) + (c - '0');
      } else if (c == ';') {
        out.push_back(n);
        n = -1;
      }
    }
    out.push_back(n);
    return out;
  }
  void act(char final) {
    if (!parameters_.empty() && (parameters_[0] == '?' || parameters_.back() == ' '))
      return; // modes and cursor shape
    std::vector<int> n = numbers();
    auto arg = [&](size_t i, int fallback) { return i < n.size() && n[i] > 0 ? n[i] : fallback; };
    switch (final) {
    case 'H':
      cursor_ = (arg(0, 1) - 1) * 80 + arg(1, 1) - 1;
      break;
    case 'C':
      cursor_ += arg(0, 1);
      break;
    case 'J':
      if (arg(0, 0) == 2)
        clear();
      break;
    case 'm':
      for (int v : n) {
        if (v <= 0)
          background_ = 0;
        else if (v >= 40 && v <= 47)
          background_ = v - 40;
      }
      break;
    default:
      break;
    }
  }

  enum class State { text, escape, csi };
  State state_ = State::text;
  std::string parameters_;
  std::string glyph_;
  int pending_ = 0;
  int cursor_ = 0;
  int background_ = 0;
  std::array<std::string, 2000> glyphs_;
  std::array<int, 2000> backgrounds_;
};

// The program side: the file screen on the pty, the names chosen written to
// the report pipe.
[[noreturn]] void run_file_screen(const std::string &folder, int report) {
  if (::chdir(folder.c_str()) != 0)
    std::_Exit(2);
  {
    ScreenTty tty(STDIN_FILENO, STDOUT_FILENO, "xterm");
    Terminal terminal(tty);
    Console console;
    WidgetContext ui{console, tty, english_messages()};
    ui.colour = con_attach(console, stdout, terminal);
    ui.emphasis = emphasis_sequence(ui.colour);
    screen_frame(ui, true);
    FileChooser chooser;
    std::string source, target;
    const int result = file_pick(ui, chooser, {"*.wk?", ".wk2", false}, source, target);
    const std::string said = std::to_string(result) + "\n" + source + "\n" + target + "\n";
    if (::write(report, said.data(), said.size()) != static_cast<ssize_t>(said.size()))
      std::_Exit(3);
    tty.screen_restore();
  }
  std::_Exit(0);
}

class FileScreenTty : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(test::make_file(dir.file("budget.wk1"), 12345, {1987, 3, 5, 14, 7}));
    ASSERT_TRUE(test::make_file(dir.file("plan.wk3"), 500, {2001, 1, 2, 3, 4}));
    ASSERT_TRUE(test::make_file(dir.file("zeta.wk2"), 100000, {1990, 6, 1, 9, 30}));
    ASSERT_TRUE(test::make_file(dir.file("notes.txt"), 10));
    ASSERT_TRUE(test::make_file(dir.file(".hidden.wk1"), 10));
    ASSERT_EQ(::mkdir(dir.file("old.wk1").c_str(), 0755), 0);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    winsize size{25, 80, 0, 0};
    std::fflush(nullptr); // nothing of this side's buffers reaches the child's terminal
    child_ = ::forkpty(&master_, nullptr, nullptr, &size);
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
      ::close(fds[0]);
      run_file_screen(dir.path(), fds[1]);
    }
    ::close(fds[1]);
    report_ = fds[0];
  }
  void TearDown() override {
    if (child_ > 0 && !reaped_) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0)
      ::close(master_);
    if (report_ >= 0)
      ::close(report_);
  }

  // Reads what the terminal is sent until the screen meets the condition;
  // false when it does not within the patience.
  bool wait_for(const std::function<bool(const SeenScreen &)> &shown) {
    const auto deadline = Clock::now() + patience;
    while (!shown(seen)) {
      if (Clock::now() > deadline)
        return false;
      read_some(100);
    }
    return true;
  }
  // A key, typed once the program waits for one: a key read drops what was
  // typed ahead, so the child must be asleep in its read first.
  void press(std::string_view bytes) {
    const auto deadline = Clock::now() + patience;
    int asleep = 0;
    while (asleep < 3 && Clock::now() < deadline) {
      asleep = read_some(20) || !child_sleeping() ? 0 : asleep + 1;
    }
    sent_before_ = received_;
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  bool child_sleeping() const {
    std::ifstream stat("/proc/" + std::to_string(child_) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t paren = line.rfind(')');
    return paren != std::string::npos && paren + 2 < line.size() && line[paren + 2] == 'S';
  }
  bool read_some(int timeout_ms) {
    std::string got;
    if (!testing::read_some(master_, got, timeout_ms))
      return false;
    seen.feed(got);
    received_ += got.size();
    return true;
  }
  // The list rows 11.. as shown, and which of them is highlighted (-1 none).
  std::vector<std::string> list() const {
    std::vector<std::string> rows;
    for (int row = 11; row < 18 && !seen.text(row, 15, 26).empty(); ++row)
      rows.push_back(seen.text(row, 15, 26));
    return rows;
  }
  int highlighted() const {
    for (int row = 11; row < 18; ++row)
      if (seen.background(row, 15) == 6 && seen.background(row, 26) == 6)
        return row - 11;
    return -1;
  }
  // The screen shows the list in this order, this entry highlighted, and
  // this detail line; on failure, the screen as it was last seen.
  ::testing::AssertionResult showing(const std::vector<std::string> &order, int current,
                                     const std::string &detail) {
    if (wait_for([&](const SeenScreen &s) {
          return list() == order && highlighted() == current && s.text(9) == detail;
        }))
      return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "the screen shows instead:\n";
    for (int row = 0; row < 25; ++row)
      failure << seen.text(row, 0, 79) << "\n";
    return failure << "highlighted entry: " << highlighted();
  }

  // What the program side said (the result and the two names) once it has
  // ended, which it must.
  std::string said() {
    std::string out;
    char buffer[512];
    const auto deadline = Clock::now() + patience;
    while (std::count(out.begin(), out.end(), '\n') < 3 && Clock::now() < deadline) {
      read_some(20);
      pollfd p{report_, POLLIN, 0};
      if (::poll(&p, 1, 20) > 0) {
        const ssize_t n = ::read(report_, buffer, sizeof buffer);
        if (n <= 0)
          break;
        out.append(buffer, static_cast<size_t>(n));
      }
    }
    int status = -1;
    while (::waitpid(child_, &status, WNOHANG) == 0 && Clock::now() < deadline)
      read_some(20);
    reaped_ = true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return out;
  }

  testing::TempDir dir;
  SeenScreen seen;
  pid_t child_ = -1;
  int master_ = -1;
  int report_ = -1;
  bool reaped_ = false;
  size_t received_ = 0;
  size_t sent_before_ = 0;
};

TEST_F(FileScreenTty, WorksheetsListedSortedAndDetailed) {
  const std::string budget = "   budget  .wk1   12345 05-03-87 14:07";
  const std::string plan = "   plan    .wk3     500 02-01-01 03:04";
  const std::string zeta = "   zeta    .wk2  100000 01-06-90 09:30";
  // Only the worksheets: no text file, dot-file or folder.
  ASSERT_TRUE(showing({"budget  .wk1", "plan    .wk3", "zeta    .wk2"}, 0, budget));
  EXPECT_EQ(seen.text(7), "  Source: " + dir.path() + "/*.wk?");
  EXPECT_EQ(seen.text(0, 0, 0), "\u250c") << "the frame is drawn in box glyphs";

  press("\033[B"); // Down: the highlight and the detail line move
  ASSERT_TRUE(showing({"budget  .wk1", "plan    .wk3", "zeta    .wk2"}, 1, plan));
  std::cout << "[ bytes    ] one Down in the file list, its detail line with it: "
            << received_ - sent_before_ << "\n";
  press("\033s"); // Alt-S: largest first, from the top
  ASSERT_TRUE(showing({"zeta    .wk2", "budget  .wk1", "plan    .wk3"}, 0, zeta));
  press("\033d"); // Alt-D: newest first
  ASSERT_TRUE(showing({"plan    .wk3", "zeta    .wk2", "budget  .wk1"}, 0, plan));
  press("\033[B");
  ASSERT_TRUE(showing({"plan    .wk3", "zeta    .wk2", "budget  .wk1"}, 1, zeta));

  press("\r"); // zeta.wk2 chosen; its proposal is zeta.wk3
  ASSERT_TRUE(wait_for(
      [&](const SeenScreen &s) { return s.text(8) == "  Target: " + dir.path() + "/zeta.wk3"; }));
  press("\r");
  EXPECT_EQ(said(), "0\n" + dir.path() + "/zeta.wk2\n" + dir.path() + "/zeta.wk3\n");
}

// Keys that reach the program in one read, as a paste or a fast line brings
// them, all count, in order: two Downs and Enter pick the third file, and
// the target's correction goes in whole.
TEST_F(FileScreenTty, KeysArrivingTogetherAllCount) {
  ASSERT_TRUE(showing({"budget  .wk1", "plan    .wk3", "zeta    .wk2"}, 0,
                      "   budget  .wk1   12345 05-03-87 14:07"));
  press("\033[B\033[B\r");
  ASSERT_TRUE(wait_for(
      [&](const SeenScreen &s) { return s.text(8) == "  Target: " + dir.path() + "/zeta.wk3"; }));
  press("\177\177\177xyzw\r");
  EXPECT_EQ(said(), "0\n" + dir.path() + "/zeta.wk2\n" + dir.path() + "/zeta.xyzw\n");
}

} // namespace
} // namespace dolmet
