// The built program's dialogue on a terminal that goes away without a
// hang-up signal: the pty's other side closes while the program waits for a
// key, and the pty is not the program's controlling terminal, so no SIGHUP
// comes. The program must end at once, as a hang-up ends it, and leave no
// temporary target behind, instead of reading the ended input as keys.
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/worksheet_builder.h"

namespace dolmet::testing {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The program on a pty of 80 x 25, in its own session without a
// controlling terminal.
class LostPty {
public:
  explicit LostPty(const std::string &folder) {
    winsize size{25, 80, 0, 0};
    const Exec exec(english_program(), {});
    EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    child_ = ::fork();
    if (child_ == 0) {
      ::setsid();
      ::dup2(slave_, 0);
      ::dup2(slave_, 1);
      ::dup2(slave_, 2);
      ::close(master_);
      ::close(slave_);
      if (::chdir(folder.c_str()) != 0)
        ::_exit(126);
      ::setenv("TERM", "xterm", 1);
      exec.run();
      ::_exit(127);
    }
    ::close(slave_);
  }
  ~LostPty() {
    if (child_ > 0 && !reaped_) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0)
      ::close(master_);
  }
  LostPty(const LostPty &) = delete;
  LostPty &operator=(const LostPty &) = delete;

  // Waits until the screen shows the text, then until it has been quiet a
  // while: the program is then waiting for a key (a key read drops what was
  // typed before it).
  bool wait_for(const std::string &text) {
    const auto deadline = Clock::now() + 15s;
    while (screen_text().find(text) == std::string::npos) {
      if (Clock::now() > deadline) {
        ADD_FAILURE() << "never shown: " << text << "\n" << screen_text();
        return false;
      }
      read_some(100);
    }
    while (read_some(150)) {
    }
    return true;
  }
  void send(std::string_view bytes) {
    EXPECT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void close_terminal() {
    ::close(master_);
    master_ = -1;
  }
  // The wait status, or -1 when the program has not ended within the time.
  int wait_for_end(std::chrono::milliseconds within) {
    const auto deadline = Clock::now() + within;
    int status = 0;
    while (::waitpid(child_, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline)
        return -1;
      std::this_thread::sleep_for(10ms);
    }
    reaped_ = true;
    return status;
  }

private:
  // The screen's rows, one line each.
  std::string screen_text() const {
    std::string out;
    for (const auto &row : cells_) {
      for (const std::string &cell : row)
        out += cell;
      out += '\n';
    }
    return out;
  }

  // Takes in what came within timeout_ms, as the terminal would show it:
  // the program only places the cursor (CSI H, CSI C), clears (CSI 2 J) and
  // writes UTF-8 glyphs; colours and modes do not matter here. False when
  // nothing came.
  bool read_some(int timeout_ms) {
    std::string got;
    if (!testing::read_some(master_, got, timeout_ms))
      return false;
    for (const char c : got)
      take(static_cast<unsigned char>(c));
    return true;
  }
  void take(unsigned char c) {
    if (state_ == State::escape) {
      state_ = c == '[' ? State::csi : State::text;
      params_.clear();
      return;
    }
    if (state_ == State::csi) {
      if (c < '@' || c > '~') {
        params_ += static_cast<char>(c);
        return;
      }
      state_ = State::text;
      int first = 0, second = 0;
      const bool private_mode = !params_.empty() && params_[0] == '?';
      std::sscanf(params_.c_str(), "%d;%d", &first, &second);
      if (private_mode)
        return;
      if (c == 'H') {
        row_ = std::max(first, 1) - 1;
        column_ = std::max(second, 1) - 1;
      } else if (c == 'C') {
        column_ += std::max(first, 1);
      } else if (c == 'J' && first == 2) {
        for (auto &r : cells_)
          r.fill(" ");
      }
      return;
    }
    if (c == 0x1b) {
      state_ = State::escape;
      return;
    }
    if (c < 0x20)
      return;
    if ((c & 0xC0) == 0x80) { // a continuation byte of the glyph just written
      if (column_ > 0 && row_ < 25 && column_ <= 80)
        cells_[static_cast<size_t>(row_)][static_cast<size_t>(column_ - 1)] += static_cast<char>(c);
      return;
    }
    if (row_ < 25 && column_ < 80)
      cells_[static_cast<size_t>(row_)][static_cast<size_t>(column_)] =
          std::string(1, static_cast<char>(c));
    ++column_;
  }

  enum class State { text, escape, csi };
  State state_ = State::text;
  std::string params_;
  int row_ = 0;
  int column_ = 0;
  std::array<std::array<std::string, 80>, 25> cells_ = [] {
    std::array<std::array<std::string, 80>, 25> blank;
    for (auto &r : blank)
      r.fill(" ");
    return blank;
  }();

  int master_ = -1;
  int slave_ = -1;
  pid_t child_ = -1;
  bool reaped_ = false;
};

std::vector<uint8_t> sheet_with_a_bad_macro() {
  WorksheetBuilder b;
  b.beginning(0x0406);
  b.range_name("\\A", 1, 0, 1, 0);
  b.label(1, 0, "'/wz~"); // a syntax error, which offers the line for editing
  b.end();
  return b.bytes();
}

TEST(LostTerminalCli, TheDialogueEndsAsAtAHangUp) {
  DOLMET_NATIVE_ONLY("the dialogue is built into native programs only");
  struct Case {
    const char *name;
    std::vector<std::pair<std::string, std::string>> steps; // text awaited, key then sent
    std::string waiting;                                    // shown while the key is awaited
    size_t files_meanwhile; // the source, and the job's temporary target
  };
  const Case cases[] = {
      {"AtTheFirstMenu", {}, "translate FROM ?", 1},
      {"InAJobsQuestion",
       {{"translate FROM ?", "\r"},
        {"translate TO ?", "\r"},
        {"Move the pointer to the file to be translated", "\r"},
        {"Change the target file specification", "\r"},
        {"modify the range to be translated", "\r"}},
       "edit the line causing the error?",
       2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    write_file(dir.file("a.wk1"), sheet_with_a_bad_macro());
    LostPty pty(dir.path());
    for (const auto &[text, key] : c.steps) {
      ASSERT_TRUE(pty.wait_for(text));
      pty.send(key);
    }
    ASSERT_TRUE(pty.wait_for(c.waiting));
    EXPECT_EQ(list_dir(dir.path()).size(), c.files_meanwhile);
    pty.close_terminal();
    const int status = pty.wait_for_end(5s);
    ASSERT_NE(status, -1) << "still running after its terminal went";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
    // The job's temporary target (there while the question waited) is gone,
    // and no target was made of the half-done job.
    EXPECT_EQ(list_dir(dir.path()), std::vector<std::string>{"a.wk1"});
  }
}

} // namespace
} // namespace dolmet::testing
