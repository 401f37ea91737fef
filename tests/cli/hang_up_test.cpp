// The terminal hangs up while the dialogue runs a job that replaces an
// existing worksheet: the program ends as a hang-up ends it, and leaves the
// worksheet it was replacing as it was, with no temporary file beside it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/files.h"
#include "support/worksheet_builder.h"

namespace dolmet::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Reads what the program sends until it has been quiet for a while: it is
// then waiting for a key (a key typed earlier would be thrown away).
void until_quiet(int master) {
  const auto give_up = Clock::now() + std::chrono::seconds(10);
  char buffer[4096];
  pollfd p{master, POLLIN, 0};
  while (Clock::now() < give_up && ::poll(&p, 1, 300) > 0 &&
         ::read(master, buffer, sizeof buffer) > 0) {
  }
}

bool temporary_file_in(const std::string &dir) {
  for (const std::string &name : list_dir(dir))
    if (name[0] == '.')
      return true;
  return false;
}

struct HangUpCase {
  const char *name;
  BuiltProgram program;
  char yes; // the first answer of the overwrite question
};

void PrintTo(const HangUpCase &c, std::ostream *out) { *out << c.name; }

class HangUp : public ::testing::TestWithParam<HangUpCase> {};

TEST_P(HangUp, InTheMiddleOfAJobLeavesTheOldTarget) {
  TempDir dir;
  // One long macro at the slow pace (-t): the job runs for seconds.
  WorksheetBuilder b;
  b.beginning().range_name("\\A", 1, 0, 1, 0);
  for (int row = 0; row < 400; ++row)
    b.label(1, row, "'{down}{right}");
  const Bytes source = b.end().bytes();
  write_file(dir.file("a.wk1"), source);
  const Bytes old{'o', 'l', 'd'};
  write_file(dir.file("a.wk2"), old);

  DOLMET_NATIVE_ONLY("the dialogue is built into native programs only");
  int master = -1;
  winsize size{25, 80, 0, 0};
  const Exec exec(GetParam().program, {"-t"});
  std::fflush(nullptr);
  const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child < 0)
    GTEST_SKIP() << "no pseudo-terminal to be had here";
  if (child == 0) {
    if (::chdir(dir.path().c_str()) != 0)
      ::_exit(126);
    ::setenv("TERM", "xterm", 1);
    exec.run();
    ::_exit(127);
  }
  // From version, to version, the first file, the proposed target, yes to
  // replacing it, the whole range: the job starts.
  for (char key : {'\r', '\r', '\r', '\r', GetParam().yes, '\r'}) {
    until_quiet(master);
    ASSERT_EQ(::write(master, &key, 1), 1);
  }
  const auto give_up = Clock::now() + std::chrono::seconds(10);
  while (!temporary_file_in(dir.path()) && Clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(temporary_file_in(dir.path())) << "the job did not start";
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  ::close(master); // the hang-up
  int status = 0;
  pid_t ended = 0;
  const auto wait_until = Clock::now() + std::chrono::seconds(10);
  while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && Clock::now() < wait_until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (ended == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    FAIL() << "the program went on after the hang-up";
  }
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP)
      << "status " << (WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  EXPECT_EQ(read_file(dir.file("a.wk2")), old);
  EXPECT_EQ(read_file(dir.file("a.wk1")), source);
  EXPECT_EQ(list_dir(dir.path()).size(), 2u) << "a temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Editions, HangUp,
                         ::testing::Values(HangUpCase{"english", english_program(), 'y'},
                                           HangUpCase{"french", french_program(), 'o'}),
                         [](const ::testing::TestParamInfo<HangUpCase> &p) {
                           return std::string(p.param.name);
                         });

} // namespace
} // namespace dolmet::testing
