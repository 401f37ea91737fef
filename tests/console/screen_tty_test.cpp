// The terminal back end in a real pseudo-terminal: keys as xterm, the Linux
// console and tmux send them arrive as KeyCodes, a resize redraws, the
// terminal is back in its normal mode after every way the program can end
// (also with a job's guard on the same signals, in either order), and while
// the program is stopped, taken again when it is continued.
// The program side runs in a forked child on the pty's slave side.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/screen_tty.h"
#include "console/terminal.h"
#include "platform/guard.h"
#include "support/files.h"

namespace dolmet {
namespace {

using testing::read_some;

using Clock = std::chrono::steady_clock;
constexpr auto patience = std::chrono::seconds(10);
constexpr std::string_view leave_bytes = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?1049l";

enum class Ending { restore_call, exit_call, wait_for_signal, crash, source_cut_short };
enum class Guard { none, before_screen, after_screen };

struct ChildPlan {
  Ending ending = Ending::restore_call;
  Guard guard = Guard::none; // a job's guard, and when it comes
  std::string temp;          // the temporary target it guards
  std::string source;        // a file of three pages, for a source cut short
  // In a process group of its own in the terminal's foreground, under a
  // parent in the same session, as a shell starts a job: only so do stop
  // signals stop it (the group of a session's leader has nobody to continue it).
  bool own_job = false;
};

// The child goes on as such a job; its parent waits for it and then ends as
// it ended.
void become_foreground_job(int slave) {
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    std::signal(SIGTTOU, SIG_IGN); // taking the foreground from the background
    tcsetpgrp(slave, getpgrp());
    std::signal(SIGTTOU, SIG_DFL);
    return;
  }
  setpgid(job, job);
  int status = 0;
  while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status))
    std::_Exit(WEXITSTATUS(status));
  std::signal(WTERMSIG(status), SIG_DFL);
  ::raise(WTERMSIG(status));
  std::_Exit(126);
}

// The program side: a Terminal on the slave, "ready" on the screen, then keys
// reported to the parent as two bytes each. "r" makes the next key come from
// key_read (after the bytes typed ahead with it are dropped); "q" ends.
[[noreturn]] void run_child(int slave, int report, const ChildPlan &plan) {
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  if (plan.own_job)
    become_foreground_job(slave);
  std::optional<JobGuard> guard;
  if (plan.guard == Guard::before_screen)
    guard.emplace(plan.temp.c_str(), "bad file format\n");
  ScreenTty tty(slave, slave, "xterm");
  tty.set_small_window_text("Needs 80 x 25.");
  Terminal terminal(tty);
  terminal_init(terminal);
  if (plan.guard == Guard::after_screen)
    guard.emplace(plan.temp.c_str(), "bad file format\n");
  terminal_write(terminal, "\033!\037ready");
  for (;;) {
    // A wait with a timeout: a signal that comes just before the wait
    // (a stop, then the continue) still reaches the next key_poll's flush.
    pollfd p{slave, POLLIN, 0};
    ::poll(&p, 1, 50);
    KeyCode key = tty.key_poll();
    if (key == 0)
      continue;
    if (key == 'r')
      key = tty.key_read();
    if (::write(report, &key, sizeof key) != sizeof key)
      std::_Exit(2);
    if (key == 'q')
      break;
  }
  switch (plan.ending) {
  case Ending::restore_call:
    tty.screen_restore();
    std::_Exit(0);
  case Ending::exit_call:
    std::exit(1); // the ScreenTty is still alive: the exit hook restores
  case Ending::wait_for_signal:
    for (;;)
      ::pause();
  case Ending::source_cut_short: {
    const int fd = ::open(plan.source.c_str(), O_RDONLY);
    const auto *map =
        static_cast<const uint8_t *>(::mmap(nullptr, 3 * 4096, PROT_READ, MAP_PRIVATE, fd, 0));
    guard->guard_source(map, 3 * 4096);
    if (::truncate(plan.source.c_str(), 4096) != 0)
      std::_Exit(10);
    const volatile uint8_t *bytes = map;
    if (bytes[2 * 4096] != 0 || bytes[0] != 0x41 || !guard->source_cut())
      std::_Exit(11);
    // The job fails and goes on to its end, as after any failure.
    guard.reset();
    tty.screen_restore();
    std::_Exit(0);
  }
  case Ending::crash: {
    auto *page =
        static_cast<char *>(::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    page[0] = 1; // a write to a read-only page
    std::_Exit(0);
  }
  }
  std::_Exit(3);
}

// The parent side of one child on a fresh pty.
class PtyRun {
public:
  explicit PtyRun(Ending ending) : PtyRun(ChildPlan{ending, Guard::none, {}, {}, false}) {}
  explicit PtyRun(const ChildPlan &plan) : own_job_(plan.own_job) {
    winsize size{25, 80, 0, 0};
    EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    child_ = fork();
    if (child_ == 0) {
      ::close(master_);
      ::close(fds[0]);
      run_child(slave_, fds[1], plan);
    }
    ::close(fds[1]);
    report_ = fds[0];
  }
  ~PtyRun() {
    if (child_ > 0 && !reaped_) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
    ::close(master_);
    ::close(slave_);
    ::close(report_);
  }

  // Waits until the screen output since `from` holds the text.
  bool wait_for_output(std::string_view text, size_t from = 0) {
    const auto deadline = Clock::now() + patience;
    while (output_.find(text, from) == std::string::npos) {
      if (Clock::now() > deadline)
        return false;
      read_some(master_, output_, 100);
    }
    return true;
  }

  // The next key the child reports, or 0 after the timeout. Sends resend (if
  // not empty) again on every quiet tenth of a second meanwhile.
  KeyCode next_key(std::string_view resend = {}) {
    const auto deadline = Clock::now() + patience;
    std::string got;
    while (got.size() < sizeof(KeyCode) && Clock::now() < deadline) {
      read_some(master_, output_, 0);
      if (!read_some(report_, got, 100) && !resend.empty())
        send(resend);
    }
    if (got.size() < sizeof(KeyCode))
      return 0;
    KeyCode key;
    std::memcpy(&key, got.data(), sizeof key);
    return key;
  }

  void send(std::string_view bytes) {
    EXPECT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // The child's wait status once it has ended (draining its output meanwhile).
  int wait_for_end() {
    const auto deadline = Clock::now() + patience;
    int status = 0;
    while (::waitpid(child_, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline)
        return -1;
      read_some(master_, output_, 20);
    }
    reaped_ = true;
    while (read_some(master_, output_, 0)) {
    }
    return status;
  }

  termios modes() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }
  // The program's process: the child, or the job it started.
  pid_t program() const { return own_job_ ? tcgetpgrp(master_) : child_; }
  void kill_child(int sig) { ::kill(program(), sig); }
  // Waits until the program is stopped by a signal.
  bool wait_for_stop() {
    const auto deadline = Clock::now() + patience;
    for (;;) {
      std::ifstream stat("/proc/" + std::to_string(program()) + "/stat");
      std::string line;
      std::getline(stat, line);
      const size_t name_end = line.rfind(") ");
      if (name_end != std::string::npos && name_end + 2 < line.size() && line[name_end + 2] == 'T')
        return true;
      if (Clock::now() > deadline)
        return false;
      read_some(master_, output_, 10);
    }
  }
  void resize(unsigned short rows, unsigned short columns) {
    winsize size{rows, columns, 0, 0};
    ioctl(master_, TIOCSWINSZ, &size);
  }
  const std::string &output() const { return output_; }

private:
  bool own_job_ = false;
  int master_ = -1;
  int slave_ = -1;
  int report_ = -1;
  pid_t child_ = -1;
  bool reaped_ = false;
  std::string output_;
};

void expect_normal_mode(const PtyRun &run) {
  const termios t = run.modes();
  EXPECT_TRUE(t.c_lflag & ECHO);
  EXPECT_TRUE(t.c_lflag & ICANON);
  EXPECT_TRUE(t.c_lflag & ISIG);
  EXPECT_TRUE(t.c_iflag & ICRNL);
  const std::string &out = run.output();
  ASSERT_GE(out.size(), leave_bytes.size());
  EXPECT_EQ(out.substr(out.size() - leave_bytes.size()), leave_bytes);
}

TEST(ScreenTtyPty, KeysOfXtermLinuxConsoleAndTmux) {
  PtyRun run(Ending::restore_call);
  ASSERT_TRUE(run.wait_for_output("ready"));
  const termios raw = run.modes();
  EXPECT_FALSE(raw.c_lflag & (ECHO | ICANON | ISIG));
  EXPECT_FALSE(raw.c_iflag & IXON);
  EXPECT_NE(run.output().find("\x1b[?1049h"), std::string::npos);
  EXPECT_NE(run.output().find("\x1b[97;44mready"), std::string::npos);

  const std::pair<const char *, KeyCode> presses[] = {
      {"\033OP", 315},    {"\033[11~", 315},  {"\033[[A", 315}, // F1: xterm, VT220, Linux
      {"\033[A", 328},    {"\033OB", 336},    {"\033[D", 331},  {"\033OC", 333},  {"\033[H", 327},
      {"\033[1~", 327},   {"\033[7~", 327},   {"\033[F", 335},  {"\033[4~", 335}, {"\033[5~", 329},
      {"\033[6~", 337},   {"\033n", 305},     {"\033e", 274},   {"\033s", 287},   {"\033d", 288},
      {"\r", 13},         {"\n", 13},         {"\177", 8},      {"\b", 8},        {"\003", 3},
      {"\303\251", 0xE9}, {"\033[99~x", 'x'}, {"\033", 27},
  };
  for (const auto &[bytes, key] : presses) {
    run.send(bytes);
    EXPECT_EQ(run.next_key(), key) << ::testing::PrintToString(std::string(bytes));
  }
  // Type-ahead sent with the "r" is dropped by key_read; the next key counts.
  run.send("rxyz");
  EXPECT_EQ(run.next_key("a"), 'a');

  run.send("q");
  EXPECT_EQ(run.next_key(), 'q');
  const int status = run.wait_for_end();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  expect_normal_mode(run);
}

TEST(ScreenTtyPty, ResizeRedrawsTheWholeScreen) {
  PtyRun run(Ending::restore_call);
  ASSERT_TRUE(run.wait_for_output("ready"));
  const size_t mark = run.output().size();
  run.resize(30, 100);
  run.send("k"); // the redraw comes with the next flush at the latest
  EXPECT_EQ(run.next_key(), 'k');
  ASSERT_TRUE(run.wait_for_output("\x1b[2J", mark));
  EXPECT_TRUE(run.wait_for_output("ready", mark));
}

// A window made smaller than 80 x 25 shows the notice alone and drops the
// keys meanwhile; once large enough again the whole screen is drawn.
TEST(ScreenTtyPty, SmallWindowShowsTheNoticeUntilItIsLargeAgain) {
  PtyRun run(Ending::restore_call);
  ASSERT_TRUE(run.wait_for_output("ready"));
  const size_t small = run.output().size();
  run.resize(20, 70);
  ASSERT_TRUE(run.wait_for_output("\x1b[0m\x1b[2J\x1b[1HNeeds 80 x 25.", small));
  run.send("k"); // typed blind: dropped
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(run.output().find("ready", small), std::string::npos);
  const size_t large = run.output().size();
  run.resize(25, 80);
  ASSERT_TRUE(run.wait_for_output("\x1b[2J", large));
  EXPECT_TRUE(run.wait_for_output("ready", large));
  run.send("j");
  EXPECT_EQ(run.next_key(), 'j');
  run.send("q");
  EXPECT_EQ(run.next_key(), 'q');
  EXPECT_TRUE(WIFEXITED(run.wait_for_end()));
}

// The notice in a window of any size: broken at blanks, a word longer than
// the width cut, as many lines as there are rows, code page 437 as UTF-8.
TEST(SmallWindowNotice, FitsTheWindow) {
  const std::string_view text = "The dialogue needs a window of 80 columns and 25 rows.";
  struct Case {
    int rows, columns;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {20, 70, {std::string(text)}},
      {20, 30, {"The dialogue needs a window of", "80 columns and 25 rows."}},
      {3, 10, {"The", "dialogue", "needs a"}},
      {2, 4, {"The", "dial"}},
  };
  for (const Case &c : cases) {
    std::string expected = "\x1b[0m\x1b[2J";
    for (size_t i = 0; i < c.lines.size(); ++i)
      expected += "\x1b[" + std::to_string(i + 1) + "H" + c.lines[i];
    EXPECT_EQ(small_window_notice(text, c.rows, c.columns), expected) << c.columns;
  }
  EXPECT_EQ(small_window_notice("fen\x88tre", 5, 40), "\x1b[0m\x1b[2J\x1b[1Hfen\u00eatre");
}

TEST(ScreenTtyPty, ExitRestoresTheTerminal) {
  PtyRun run(Ending::exit_call);
  ASSERT_TRUE(run.wait_for_output("ready"));
  run.send("q");
  EXPECT_EQ(run.next_key(), 'q');
  const int status = run.wait_for_end();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  expect_normal_mode(run);
}

TEST(ScreenTtyPty, LeavingSignalsRestoreTheTerminalAndStillEndTheProgram) {
  for (int sig : {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU,
                  SIGABRT, SIGRTMIN + 2}) {
    SCOPED_TRACE(sig);
    PtyRun run(Ending::wait_for_signal);
    ASSERT_TRUE(run.wait_for_output("ready"));
    run.send("q");
    EXPECT_EQ(run.next_key(), 'q');
    run.kill_child(sig);
    const int status = run.wait_for_end();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
    expect_normal_mode(run);
  }
}

// The terminal's handlers and a job's guard pass a signal on to each other,
// whichever came first: the terminal is put back, the temporary target goes,
// and the program still ends by the signal, or by its crash.
TEST(ScreenTtyPty, AJobsGuardAndTheTerminalBothHaveTheirSayInEitherOrder) {
  for (Guard order : {Guard::before_screen, Guard::after_screen}) {
    for (int sig : {SIGTERM, SIGALRM, SIGSEGV}) {
      SCOPED_TRACE(::testing::Message()
                   << "guard " << (order == Guard::before_screen ? "first" : "second")
                   << ", signal " << sig);
      dolmet::testing::TempDir dir;
      ChildPlan plan;
      plan.guard = order;
      plan.temp = dir.file(".t.wk2.XXXXXX");
      plan.ending = sig == SIGSEGV ? Ending::crash : Ending::wait_for_signal;
      dolmet::testing::write_file(plan.temp, {1, 2, 3});
      PtyRun run(plan);
      ASSERT_TRUE(run.wait_for_output("ready"));
      run.send("q");
      EXPECT_EQ(run.next_key(), 'q');
      if (sig != SIGSEGV)
        run.kill_child(sig);
      const int status = run.wait_for_end();
      if (sig == SIGSEGV) // the system's crash, or a sanitizer's report and its status
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      else
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
      EXPECT_FALSE(dolmet::testing::file_exists(plan.temp));
      expect_normal_mode(run);
    }
  }
}

// A source cut short during a job is read as zeros past the cut and told to
// the job, whichever of the guard and the screen came first: the program
// goes on with the terminal as it was, and puts it back itself.
TEST(ScreenTtyPty, ASourceCutShortLetsTheProgramGoOnWithItsTerminal) {
  for (Guard order : {Guard::before_screen, Guard::after_screen}) {
    SCOPED_TRACE(order == Guard::before_screen ? "guard first" : "guard second");
    dolmet::testing::TempDir dir;
    ChildPlan plan;
    plan.guard = order;
    plan.temp = dir.file(".t.wk2.XXXXXX");
    plan.source = dir.file("s.wk1");
    plan.ending = Ending::source_cut_short;
    dolmet::testing::write_file(plan.temp, {1, 2, 3});
    dolmet::testing::write_file(plan.source, std::vector<uint8_t>(3 * 4096, 0x41));
    PtyRun run(plan);
    ASSERT_TRUE(run.wait_for_output("ready"));
    run.send("q");
    EXPECT_EQ(run.next_key(), 'q');
    const int status = run.wait_for_end();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(dolmet::testing::file_exists(plan.temp)); // the job's to remove
    const std::string &out = run.output();
    EXPECT_EQ(out.substr(out.size() - leave_bytes.size()), std::string(leave_bytes));
    EXPECT_EQ(out.find("bad file format"), std::string::npos);
    const termios t = run.modes();
    EXPECT_TRUE((t.c_lflag & (ECHO | ICANON | ISIG)) == (ECHO | ICANON | ISIG));
  }
}

// Stopped from elsewhere (Ctrl-Z is a key here), the program gives the
// terminal back; continued, it takes raw mode and the alternate screen again
// and draws the whole screen, cursor included.
TEST(ScreenTtyPty, AStopGivesTheTerminalBackAndAContinueTakesItAgain) {
  for (int sig : {SIGTSTP, SIGTTIN, SIGTTOU}) {
    SCOPED_TRACE(sig);
    ChildPlan plan;
    plan.own_job = true;
    PtyRun run(plan);
    ASSERT_TRUE(run.wait_for_output("ready"));
    run.kill_child(sig);
    ASSERT_TRUE(run.wait_for_stop());
    ASSERT_TRUE(run.wait_for_output(leave_bytes));
    expect_normal_mode(run);
    const size_t mark = run.output().size();
    run.kill_child(SIGCONT);
    // The cursor comes after the cells: shown or hidden again.
    ASSERT_TRUE(run.wait_for_output("\x1b[?25", mark));
    const std::string again = run.output().substr(mark);
    EXPECT_EQ(again.find("\x1b[?1049h"), 0u) << ::testing::PrintToString(again);
    EXPECT_NE(again.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(again.find("ready"), std::string::npos);
    const termios raw = run.modes();
    EXPECT_FALSE(raw.c_lflag & (ECHO | ICANON | ISIG));
    run.send("q");
    EXPECT_EQ(run.next_key(), 'q');
    const int status = run.wait_for_end();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    expect_normal_mode(run);
  }
}

} // namespace
} // namespace dolmet
