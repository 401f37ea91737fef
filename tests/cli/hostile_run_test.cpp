// The built program run as a hostile or unlucky user would run it: a source
// that cannot seek, closed standard descriptors, signals and the terminal at
// the pause after a warning, memory and file-size limits, files shared with
// other users, links planted in a shared folder, and names at the length
// limit. None of these may lose or damage a file, leave a temporary file,
// or pass a failure for a success.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <grp.h>
#include <ostream>
#include <poll.h>
#include <pwd.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/files.h"
#include "support/worksheet_builder.h"

namespace dolmet::testing {
namespace {

const BuiltProgram kProgram = english_program();
const BuiltProgram kPlainProgram = plain_program();
const std::string kMemoryFull = "memory full: make the translation range smaller\n";
const std::string kCannotOpenOutput = "can't open output file\n";

// A macro whose only line has a syntax error: the run pauses after it.
Bytes warning_sheet(const std::string &line = "'/wz~") {
  WorksheetBuilder b;
  b.beginning().range_name("\\A", 1, 0, 1, 0).label(1, 0, line);
  return b.end().bytes();
}
const Bytes kTranslatedWarningSheet = warning_sheet("'/fz~");
const std::string kWarningReport = "\tB1 : '/wz~\nSyntax error\n\t\t'/fz~\n\a";

std::string as_text(const Bytes &b) { return std::string(b.begin(), b.end()); }

std::vector<std::string> sorted_names(const std::string &dir) {
  std::vector<std::string> names = list_dir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// ---------------------------------------------------------------------------
// A source that cannot seek (a named pipe, a pipe) is read as a file with
// the same bytes would be: the same target and the same report, on both
// sides of the length that switches the low-memory mode on.

// A worksheet of exactly size bytes: a plain label and a macro inside the
// range (held back or not, depending on the mode), padding, the end record.
Bytes sized_sheet(size_t size) {
  WorksheetBuilder b;
  b.beginning().label(0, 0, "'Rent").range_name("\\A", 1, 0, 1, 0).label(1, 0, "'/wcs12~");
  size_t left = size - b.bytes().size() - 4;
  while (left > 0) {
    size_t body = std::min<size_t>(left - 4, 60000);
    if (left - 4 - body < 4 && left - 4 - body > 0)
      body -= 4; // leave room for one more header
    b.record(0x96, Bytes(body, 0x5A));
    left -= body + 4;
  }
  b.end();
  EXPECT_EQ(b.bytes().size(), size);
  return b.bytes();
}

struct StreamCase {
  const char *name;
  bool named_pipe; // a FIFO named on the command line, else standard input
  size_t size;
};
void PrintTo(const StreamCase &c, std::ostream *out) { *out << c.name; }

class StreamSource : public ::testing::TestWithParam<StreamCase> {};

// Writes the bytes into a named pipe once the program opens it; gives up
// (without blocking) if it never does.
void feed_named_pipe(const std::string &path, const Bytes &bytes) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int fd = -1;
  while (fd < 0 && std::chrono::steady_clock::now() < give_up) {
    fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (fd < 0)
    return;
  ::fcntl(fd, F_SETFL, 0);
  for (size_t done = 0; done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0)
      break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

TEST_P(StreamSource, IsReadAsTheFileWithItsBytes) {
  DOLMET_POSIX_ONLY("named pipes of the file system and /proc/self/fd");
  const StreamCase &c = GetParam();
  TempDir dir;
  const Bytes sheet = sized_sheet(c.size);
  write_file(dir.file("a.wk1"), sheet);
  RunResult expected = run_program(kProgram, {"-sv", "a.wk1", "ref"}, dir.path());
  ASSERT_EQ(expected.status, 0) << expected.output;
  RunResult r;
  if (c.named_pipe) {
    ASSERT_EQ(::mkfifo(dir.file("p.wk1").c_str(), 0600), 0);
    std::thread writer(feed_named_pipe, dir.file("p.wk1"), sheet);
    r = run_program(kProgram, {"-sv", "p.wk1", "out"}, dir.path());
    writer.join();
  } else {
    // The program's own standard input, by a name of the worksheet kind.
    ASSERT_EQ(::symlink("/proc/self/fd/0", dir.file("in.wk1").c_str()), 0);
    r = run_program(kProgram, {"-sv", "in.wk1", "out"}, dir.path(), as_text(sheet));
  }
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, expected.output);
  EXPECT_EQ(read_file(dir.file("out.wk2")), read_file(dir.file("ref.wk2")));
}

INSTANTIATE_TEST_SUITE_P(Cases, StreamSource,
                         ::testing::Values(StreamCase{"named_pipe_small", true, 200},
                                           StreamCase{"named_pipe_below_low_memory", true, 99999},
                                           StreamCase{"named_pipe_at_low_memory", true, 100000},
                                           StreamCase{"pipe_small", false, 300},
                                           StreamCase{"pipe_large", false, 300000}),
                         [](const auto &p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// Standard descriptors closed at start-up: no file of the job takes their
// place, so the report never lands in the target and the pause never reads
// the source. The report itself could not be written (status 3), but the
// target is whole.

struct ClosedCase {
  const char *name;
  std::vector<int> closed;
};
void PrintTo(const ClosedCase &c, std::ostream *out) { *out << c.name; }

class ClosedStandardFiles : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedStandardFiles, LeaveTheTargetToTheJob) {
  DOLMET_POSIX_ONLY("wine opens closed standard descriptors itself");
  DOLMET_NATIVE_ONLY("node opens closed standard files on the null device before the program "
                     "starts");
  TempDir dir;
  write_file(dir.file("a.wk1"), warning_sheet());
  const std::vector<int> closed = GetParam().closed;
  RunResult r = run_program(kProgram, {"a"}, dir.path(), "", [&closed] {
    for (int fd : closed)
      ::close(fd);
    return true;
  });
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(read_file(dir.file("a.wk2")), kTranslatedWarningSheet);
  EXPECT_EQ(sorted_names(dir.path()), (std::vector<std::string>{"a.wk1", "a.wk2"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosedStandardFiles,
                         ::testing::Values(ClosedCase{"input_and_output", {0, 1}},
                                           ClosedCase{"all_three", {0, 1, 2}}),
                         [](const auto &p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// The pause after a warning on a terminal: whatever ends the program there
// (a key typed, Ctrl-C, a signal from elsewhere) leaves the terminal with
// its echo and its lines, and no temporary file.

struct TerminalEnd {
  bool terminal = false; // a pseudo-terminal could be had
  bool paused = false;   // the program reached the pause in raw mode
  int wait_status = 0;
  termios modes{};
  std::string screen;
};

// What the test does at the pause: with the pty's two sides, and the
// program's process.
using AtThePause = std::function<void(int master, int slave, pid_t program)>;

// Runs the program on a new pseudo-terminal; at the pause, once the
// terminal is in raw mode, act is called. As a job, the program runs in a
// process group of its own in the terminal's foreground under a parent in
// its session, as a shell starts it: only so do stop signals stop it.
TerminalEnd run_on_terminal(const std::string &dir, const std::vector<std::string> &args,
                            const AtThePause &act, bool as_job = false) {
  TerminalEnd end;
  int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0)
    return end;
  if (::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    ::close(master);
    return end;
  }
  const std::string name = ::ptsname(master);
  int slave = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) {
    ::close(master);
    return end;
  }
  end.terminal = true;
  const Exec exec(kProgram, args);
  pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    int tty = ::open(name.c_str(), O_RDWR); // becomes the controlling terminal
    if (tty < 0 || ::chdir(dir.c_str()) != 0)
      ::_exit(126);
    for (int fd = 0; fd < 3; ++fd)
      ::dup2(tty, fd);
    rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    const pid_t job = as_job ? ::fork() : 0;
    if (job > 0) { // the shell's part: wait for the job, then end as it ended
      ::setpgid(job, job);
      int status = 0;
      while (::waitpid(job, &status, 0) < 0 && errno == EINTR) {
      }
      if (WIFEXITED(status))
        ::_exit(WEXITSTATUS(status));
      std::signal(WTERMSIG(status), SIG_DFL);
      ::raise(WTERMSIG(status));
      ::_exit(126);
    }
    if (as_job) {
      ::setpgid(0, 0);
      std::signal(SIGTTOU, SIG_IGN); // taking the foreground from the background
      ::tcsetpgrp(0, ::getpgrp());
      std::signal(SIGTTOU, SIG_DFL);
    }
    exec.run();
    ::_exit(127);
  }
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  auto drain = [&](int timeout_ms) {
    pollfd p{master, POLLIN, 0};
    char buf[4096];
    if (::poll(&p, 1, timeout_ms) > 0 && (p.revents & POLLIN) != 0) {
      ssize_t n = ::read(master, buf, sizeof buf);
      if (n > 0)
        end.screen.append(buf, static_cast<size_t>(n));
    }
  };
  while (end.screen.find('\a') == std::string::npos && std::chrono::steady_clock::now() < give_up)
    drain(50);
  while (std::chrono::steady_clock::now() < give_up) {
    termios now{};
    if (::tcgetattr(slave, &now) == 0 && (now.c_lflag & (ECHO | ICANON)) == 0) {
      end.paused = true;
      break;
    }
    drain(5);
  }
  if (end.paused)
    act(master, slave, as_job ? ::tcgetpgrp(master) : child);
  else
    ::kill(child, SIGKILL);
  for (;;) {
    pid_t done = ::waitpid(child, &end.wait_status, WNOHANG);
    if (done == child)
      break;
    if (std::chrono::steady_clock::now() > give_up)
      ::kill(child, SIGKILL);
    drain(10);
  }
  ::tcgetattr(slave, &end.modes);
  ::close(slave);
  ::close(master);
  return end;
}

// The state letter of /proc/PID/stat: 'T' stopped, 'Z' ended and not yet
// waited for; 0 when the process is gone.
char process_state(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t name_end = line.rfind(") ");
  return name_end != std::string::npos && name_end + 2 < line.size() ? line[name_end + 2] : '\0';
}

bool is_stopped(pid_t pid) { return process_state(pid) == 'T'; }

// Polls what until it holds, for up to ten seconds.
bool soon(const std::function<bool()> &what) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!what()) {
    if (std::chrono::steady_clock::now() > give_up)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Raw mode shows a moment before the pause drops what was typed ahead, and
// a key typed in that moment is rightly dropped with it: the key is typed
// again until the program has ended.
void type_until_ended(int master, pid_t program, const char *text) {
  soon([&] {
    [[maybe_unused]] ssize_t n = ::write(master, text, std::strlen(text));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const char state = process_state(program);
    return state == 'Z' || state == '\0';
  });
}

struct PauseCase {
  const char *name;
  const char *typed; // typed at the pause, or
  int sent;          // a signal sent to the program
  int ended_by;      // the signal that ends the program, or 0 for a normal end
};
void PrintTo(const PauseCase &c, std::ostream *out) { *out << c.name; }

class PauseOnATerminal : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseOnATerminal, EndsWithTheTerminalsModesAndNoTemporaryFile) {
  DOLMET_POSIX_ONLY("a pseudo-terminal and signals");
  const PauseCase &c = GetParam();
  TempDir dir;
  write_file(dir.file("m.wk1"), warning_sheet());
  TerminalEnd end = run_on_terminal(dir.path(), {"-v", "m"}, [&](int master, int, pid_t child) {
    if (c.typed != nullptr)
      type_until_ended(master, child, c.typed);
    else
      ::kill(child, c.sent);
  });
  if (!end.terminal)
    GTEST_SKIP() << "no pseudo-terminal to be had here";
  ASSERT_TRUE(end.paused) << "the program did not pause in raw mode; it showed:\n" << end.screen;
  EXPECT_EQ(end.modes.c_lflag & (ECHO | ICANON), static_cast<tcflag_t>(ECHO | ICANON));
  if (c.ended_by == 0) {
    EXPECT_TRUE(WIFEXITED(end.wait_status) && WEXITSTATUS(end.wait_status) == 0) << end.screen;
    EXPECT_EQ(read_file(dir.file("m.wk2")), kTranslatedWarningSheet);
  } else {
    EXPECT_TRUE(WIFSIGNALED(end.wait_status) && WTERMSIG(end.wait_status) == c.ended_by)
        << "wait status " << end.wait_status << "\n"
        << end.screen;
    EXPECT_EQ(sorted_names(dir.path()), std::vector<std::string>{"m.wk1"});
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseOnATerminal,
                         ::testing::Values(PauseCase{"key", "x", 0, 0},
                                           PauseCase{"ctrl_c", "\x03", 0, SIGINT},
                                           PauseCase{"ctrl_backslash", "\x1c", 0, SIGQUIT},
                                           PauseCase{"sigterm", nullptr, SIGTERM, SIGTERM},
                                           PauseCase{"sighup", nullptr, SIGHUP, SIGHUP},
                                           PauseCase{"sigusr1", nullptr, SIGUSR1, SIGUSR1},
                                           PauseCase{"sigusr2", nullptr, SIGUSR2, SIGUSR2},
                                           PauseCase{"sigalrm", nullptr, SIGALRM, SIGALRM},
                                           PauseCase{"sigvtalrm", nullptr, SIGVTALRM, SIGVTALRM},
                                           PauseCase{"sigprof", nullptr, SIGPROF, SIGPROF},
                                           PauseCase{"sigxcpu", nullptr, SIGXCPU, SIGXCPU},
                                           PauseCase{"sigabrt", nullptr, SIGABRT, SIGABRT}),
                         [](const auto &p) { return std::string(p.param.name); });

// A stop at the pause (Ctrl-Z, or a stop signal from elsewhere) stops the
// program with the terminal's modes given back; continued, the pause takes
// raw mode again and waits on for its key.

bool raw_mode(int slave) {
  termios now{};
  return ::tcgetattr(slave, &now) == 0 && (now.c_lflag & (ECHO | ICANON)) == 0;
}

struct StopCase {
  const char *name;
  const char *typed; // typed at the pause, or
  int sent;          // a signal sent to the program
};
void PrintTo(const StopCase &c, std::ostream *out) { *out << c.name; }

class StopAtThePause : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopAtThePause, GivesTheModesBackWhileStoppedAndTakesRawModeAgainAfter) {
  DOLMET_POSIX_ONLY("a pseudo-terminal and stop signals");
  const StopCase &c = GetParam();
  // Node's main thread takes the signals that end the program, not those
  // that stop it: node stops at once, the terminal left in raw mode.
  if (c.sent != 0)
    DOLMET_NATIVE_ONLY("a stop signal sent to node stops it with the terminal in raw mode");
  TempDir dir;
  write_file(dir.file("m.wk1"), warning_sheet());
  bool stopped = false;
  termios while_stopped{};
  bool raw_again = false;
  TerminalEnd end = run_on_terminal(
      dir.path(), {"-v", "m"},
      [&](int master, int slave, pid_t program) {
        if (c.typed != nullptr) {
          [[maybe_unused]] ssize_t n = ::write(master, c.typed, std::strlen(c.typed));
        } else {
          ::kill(program, c.sent);
        }
        stopped = soon([program] { return is_stopped(program); });
        ::tcgetattr(slave, &while_stopped);
        ::kill(program, SIGCONT);
        raw_again = soon([slave] { return raw_mode(slave); });
        type_until_ended(master, program, "x");
      },
      true);
  if (!end.terminal)
    GTEST_SKIP() << "no pseudo-terminal to be had here";
  ASSERT_TRUE(end.paused) << "the program did not pause in raw mode; it showed:\n" << end.screen;
  EXPECT_TRUE(stopped);
  EXPECT_EQ(while_stopped.c_lflag & (ECHO | ICANON), static_cast<tcflag_t>(ECHO | ICANON));
  EXPECT_TRUE(raw_again);
  EXPECT_EQ(end.modes.c_lflag & (ECHO | ICANON), static_cast<tcflag_t>(ECHO | ICANON));
  EXPECT_TRUE(WIFEXITED(end.wait_status) && WEXITSTATUS(end.wait_status) == 0)
      << "wait status " << end.wait_status << "\n"
      << end.screen;
  EXPECT_EQ(read_file(dir.file("m.wk2")), kTranslatedWarningSheet);
  EXPECT_EQ(sorted_names(dir.path()), (std::vector<std::string>{"m.wk1", "m.wk2"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, StopAtThePause,
                         ::testing::Values(StopCase{"ctrl_z", "\x1a", 0},
                                           StopCase{"sigtstp", nullptr, SIGTSTP},
                                           StopCase{"sigttin", nullptr, SIGTTIN},
                                           StopCase{"sigttou", nullptr, SIGTTOU}),
                         [](const auto &p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// Limits of the system: a target that grows past the file-size limit is a
// write error; memory that runs out anywhere in a job is "memory full".

ChildSetup with_limit(int resource, rlim_t value) {
  return [resource, value] {
    rlimit limit{value, value};
    return ::setrlimit(resource, &limit) == 0;
  };
}

TEST(Limits, ATargetPastTheFileSizeLimitIsAWriteError) {
  DOLMET_POSIX_ONLY("the file-size limit");
  TempDir dir;
  WorksheetBuilder b;
  b.beginning();
  for (int i = 0; i < 2000; ++i)
    b.number(i % 256, i / 256, i);
  write_file(dir.file("a.wk1"), b.end().bytes());
  RunResult r = run_program(kProgram, {"-v", "a"}, dir.path(), "", with_limit(RLIMIT_FSIZE, 4096));
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.output, "write error : no room on disk\n");
  EXPECT_EQ(sorted_names(dir.path()), std::vector<std::string>{"a.wk1"});
}

// Runs the job under ever larger limits on its address space, from the
// least in which the program runs at all: each run either ends as a job
// does (a whole target, status 0) or reports memory full with status 3;
// none crashes or leaves a temporary file.
TEST(Limits, MemoryRunningOutAnywhereIsMemoryFull) {
  DOLMET_NATIVE_ONLY("node reserves more address space for its own than any limit tried leaves");
  TempDir dir;
  write_file(dir.file("tiny.wk1"), WorksheetBuilder().beginning().end().bytes());
  constexpr rlim_t kMiB = 1 << 20;
  rlim_t base = 0;
  for (rlim_t limit = 4 * kMiB; limit <= 512 * kMiB && base == 0; limit += kMiB)
    if (run_program(kPlainProgram, {"-sv", "tiny"}, dir.path(), "", with_limit(RLIMIT_AS, limit))
            .status == 0)
      base = limit;
  if (base == 0)
    GTEST_SKIP() << "the program does not run under any address-space limit tried";

  // Long macro lines: the translator needs room for their translation.
  WorksheetBuilder b;
  b.beginning();
  std::string line = "'";
  for (int i = 0; i < 7500; ++i)
    line += "@sum(A1)";
  for (int row = 0; row < 60; ++row)
    b.label(0, row, line);
  write_file(dir.file("big.wk1"), b.end().bytes());
  RunResult whole = run_program(kPlainProgram, {"-sv", "big", "ref"}, dir.path());
  ASSERT_EQ(whole.status, 0);
  const Bytes expected = read_file(dir.file("ref.wk2"));

  int memory_full = 0;
  bool done = false;
  for (rlim_t limit = base; limit < base + 256 * kMiB && !done; limit += kMiB / 4) {
    RunResult r =
        run_program(kPlainProgram, {"-sv", "big"}, dir.path(), "", with_limit(RLIMIT_AS, limit));
    const std::string at = "at a limit of " + std::to_string(limit / 1024) + " KiB";
    ASSERT_TRUE(r.status == 0 || r.status == 3) << at << ": status " << r.status << r.errors;
    for (const std::string &n : list_dir(dir.path()))
      ASSERT_NE(n[0], '.') << at << ": " << n << " left";
    if (r.status == 3) {
      ASSERT_NE(r.output.find(kMemoryFull), std::string::npos) << at;
      ++memory_full;
    } else {
      EXPECT_EQ(read_file(dir.file("big.wk2")), expected) << at;
      done = true;
    }
  }
  EXPECT_TRUE(done);
  EXPECT_GT(memory_full, 0) << "no limit tried was short of memory";
}

// ---------------------------------------------------------------------------
// Other users. The tests take user and group numbers that no account uses
// and run the program under them, where the machine lets a test do so.

struct Ids {
  uid_t uid;
  gid_t gid;
};

// A user (with a group of its own) that no account or group has.
Ids unused_ids(uid_t from) {
  for (uid_t id = from; id < from + 1000; ++id)
    if (::getpwuid(id) == nullptr && ::getgrgid(id) == nullptr)
      return {id, static_cast<gid_t>(id)};
  return {0, 0};
}

ChildSetup as_user(Ids user, std::vector<gid_t> groups) {
  return [user, groups] {
    return ::setgroups(groups.size(), groups.data()) == 0 &&
           ::setresgid(user.gid, user.gid, user.gid) == 0 &&
           ::setresuid(user.uid, user.uid, user.uid) == 0;
  };
}

class OtherUsers : public ::testing::Test {
protected:
  void SetUp() override {
    DOLMET_POSIX_ONLY("owners, groups and other users");
    if (::geteuid() != 0)
      GTEST_SKIP() << "needs root, to run the program as other users";
    user = unused_ids(61000);
    other = unused_ids(user.uid + 1);
    group = unused_ids(other.uid + 1).gid;
    if (user.uid == 0 || other.uid == 0 || group == 0)
      GTEST_SKIP() << "no unused user and group numbers";
    if (run_program("/bin/true", {}, "/", "", as_user(user, {})).status != 0)
      GTEST_SKIP() << "cannot run a program as another user here";
    // The user may create files in the test's folder, and read the source.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    if (run_program("/bin/true", {}, dir.path(), "", as_user(user, {})).status != 0)
      GTEST_SKIP() << "the test's folder is out of another user's reach";
    write_file(dir.file("a.wk1"), kSource);
    ASSERT_EQ(::chmod(dir.file("a.wk1").c_str(), 0644), 0);
  }
  RunResult run_as_user(const std::vector<std::string> &args, std::vector<gid_t> groups = {}) {
    return run_program(kProgram, args, dir.path(), "", as_user(user, std::move(groups)));
  }
  // A file of a given owner, group and mode.
  void make(const std::string &name, const Bytes &bytes, uid_t uid, gid_t gid, mode_t mode) {
    write_file(dir.file(name), bytes);
    ASSERT_EQ(::chown(dir.file(name).c_str(), uid, gid), 0);
    ASSERT_EQ(::chmod(dir.file(name).c_str(), mode), 0);
  }
  struct stat status_of(const std::string &name) {
    struct stat st {};
    EXPECT_EQ(::lstat(dir.file(name).c_str(), &st), 0) << name;
    return st;
  }

  const Bytes kSource = WorksheetBuilder().beginning().number(0, 0, 7.0).end().bytes();
  const Bytes kOld = {5, 5, 5};
  TempDir dir;
  Ids user{}, other{};
  gid_t group = 0;
};

// A file shared through a group keeps the group when a member replaces it;
// where neither its owner nor its group can be kept, the report says so.
struct SharedCase {
  const char *name;
  gid_t (*file_group)(gid_t group);
  mode_t mode;
  bool member;       // the user is a member of the file's group
  bool group_kept;   // the new file has the old one's group
  mode_t mode_after; // set-user bit gone with the owner
  const char *report;
};
void PrintTo(const SharedCase &c, std::ostream *out) { *out << c.name; }

class SharedTarget : public OtherUsers, public ::testing::WithParamInterface<SharedCase> {};

TEST_P(SharedTarget, KeepsWhatTheSystemAllowsAndSaysWhatItCannot) {
  DOLMET_POSIX_ONLY("owners, groups and permission bits");
  const SharedCase &c = GetParam();
  const gid_t file_group = c.file_group(group);
  make("shared.wk2", kOld, 0, file_group, c.mode);
  RunResult r = run_as_user({"-v", "a", "shared"},
                            c.member ? std::vector<gid_t>{file_group} : std::vector<gid_t>{});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, c.report);
  EXPECT_EQ(read_file(dir.file("shared.wk2")), kSource);
  struct stat st = status_of("shared.wk2");
  EXPECT_EQ(st.st_uid, user.uid); // only root may give a file away
  EXPECT_EQ(st.st_gid, c.group_kept ? file_group : user.gid);
  EXPECT_EQ(st.st_mode & 07777, c.mode_after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SharedTarget,
    ::testing::Values(
        SharedCase{"group_of_members", [](gid_t g) { return g; }, 0660, true, true, 0660, ""},
        SharedCase{"set_bits", [](gid_t g) { return g; }, 06660, true, true, 02660, ""},
        SharedCase{"writable_by_all", [](gid_t) { return gid_t{0}; }, 0666, false, false, 0666,
                   "the replaced target could not keep its owner and group\n"}),
    [](const auto &p) { return std::string(p.param.name); });

// A link in a sticky folder that everyone may write is followed only when
// it is the user's or the folder owner's; one that another user planted
// there is refused, and what it names is left alone.
struct LinkCase {
  const char *name;
  mode_t folder_mode;
  int link_owner; // 0 root (the folder's owner), 1 the user, 2 another user
  bool dangling;
  bool followed;
};
void PrintTo(const LinkCase &c, std::ostream *out) { *out << c.name; }

class PlantedLink : public OtherUsers, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(PlantedLink, IsFollowedOnlyAsTheSystemWould) {
  DOLMET_POSIX_ONLY("sticky folders and links of other users");
  const LinkCase &c = GetParam();
  const std::string mine = dir.file("mine");
  ASSERT_EQ(::mkdir(mine.c_str(), 0755), 0);
  ASSERT_EQ(::chown(mine.c_str(), user.uid, user.gid), 0);
  make("mine/victim.wk2", kOld, user.uid, user.gid, 0644);
  const std::string shared = dir.file("shared");
  ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(shared.c_str(), c.folder_mode), 0);
  const std::string named = mine + (c.dangling ? "/new.wk2" : "/victim.wk2");
  ASSERT_EQ(::symlink(named.c_str(), (shared + "/l.wk2").c_str()), 0);
  const uid_t owners[] = {0, user.uid, other.uid};
  ASSERT_EQ(::lchown((shared + "/l.wk2").c_str(), owners[c.link_owner], owners[c.link_owner]), 0);

  RunResult r = run_as_user({"-v", "a", "shared/l"});
  EXPECT_EQ(r.status, c.followed ? 0 : 3);
  EXPECT_EQ(r.output, c.followed ? "" : kCannotOpenOutput);
  EXPECT_TRUE(S_ISLNK(status_of("shared/l.wk2").st_mode));
  if (c.dangling)
    EXPECT_EQ(file_exists(mine + "/new.wk2"), c.followed);
  else
    EXPECT_EQ(read_file(mine + "/victim.wk2"), c.followed ? kSource : kOld);
  EXPECT_EQ(list_dir(mine).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlantedLink,
                         ::testing::Values(LinkCase{"users_own", 01777, 1, false, true},
                                           LinkCase{"folder_owners", 01777, 0, false, true},
                                           LinkCase{"planted", 01777, 2, false, false},
                                           LinkCase{"planted_dangling", 01777, 2, true, false},
                                           LinkCase{"not_writable_by_all", 01775, 2, false, true},
                                           LinkCase{"not_sticky", 0777, 2, false, true}),
                         [](const auto &p) { return std::string(p.param.name); });

// Another user's file in a sticky folder may be written but not replaced:
// the refused rename is no disk error, and nothing is left behind.
TEST_F(OtherUsers, ARefusedReplacementCannotOpenTheOutput) {
  const std::string shared = dir.file("shared");
  ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  make("shared/theirs.wk2", kOld, other.uid, other.gid, 0666);
  RunResult r = run_as_user({"-v", "a", "shared/theirs"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.output, kCannotOpenOutput);
  EXPECT_EQ(read_file(shared + "/theirs.wk2"), kOld);
  EXPECT_EQ(list_dir(shared), std::vector<std::string>{"theirs.wk2"});
}

// ---------------------------------------------------------------------------
// A target name as long as a name may be: the temporary name beside it is
// kept within the limit too (cut at a character's start).

class LongTargetName : public ::testing::TestWithParam<std::string> {};

TEST_P(LongTargetName, IsWrittenLikeAnyOther) {
  TempDir dir;
  const Bytes ws = WorksheetBuilder().beginning().number(1, 1, 2.0).end().bytes();
  write_file(dir.file("a.wk1"), ws);
  const std::string target = GetParam();
  ASSERT_LE(target.size(), 255u);
  RunResult r = run_program(kProgram, {"-v", "a", target}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(read_file(dir.file(target)), ws);
  EXPECT_EQ(list_dir(dir.path()).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, LongTargetName,
                         ::testing::Values(std::string(244, 'n') + ".wk2",
                                           std::string(251, 'n') + ".wk2",
                                           std::string(245, 'n') + "\xE2\x82\xAC\xE2\x82\xAC.wk2",
                                           std::string(246, 'n') + "\xC3\xA9.wk2"),
                         [](const auto &p) { return "length_" + std::to_string(p.index); });

} // namespace
} // namespace dolmet::testing
