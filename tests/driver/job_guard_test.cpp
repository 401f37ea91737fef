// The job's guard, in a child process: a signal that ends the program (sent,
// or a crash) does not leave the temporary target behind, a signal the
// program was started to ignore stays ignored, the file-size limit fails a
// write instead of ending the program, and a mapped source cut short is
// told to the job, which fails as for any bad source, instead of ending the
// program by the signal.
#include "platform/guard.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/files.h"

namespace dolmet::testing {
namespace {

struct ChildEnd {
  int status = 0;      // how the child ended, as waitpid gives it
  std::string printed; // its standard output
};

ChildEnd in_child(const std::function<void()> &body) {
  int out[2];
  EXPECT_EQ(::pipe(out), 0);
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    body();
    std::fflush(stdout);
    ::_exit(0);
  }
  ::close(out[1]);
  ChildEnd end;
  char buf[256];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
    end.printed.append(buf, static_cast<size_t>(n));
  ::close(out[0]);
  EXPECT_EQ(::waitpid(child, &end.status, 0), child);
  return end;
}

TEST(JobGuard, LeavingSignalsRemoveTheTemporaryFileAndStillEndTheProgram) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                  SIGPROF, SIGXCPU, SIGABRT, SIGRTMIN, SIGRTMAX}) {
    TempDir dir;
    const std::string temp = dir.file(".t.wk2.XXXXXX");
    write_file(temp, {1, 2, 3});
    const ChildEnd end = in_child([&] {
      JobGuard guard(temp.c_str(), "bad file format\n");
      ::raise(sig);
      std::fputs("not ended\n", stdout);
    });
    EXPECT_TRUE(WIFSIGNALED(end.status)) << sig;
    EXPECT_EQ(WTERMSIG(end.status), sig);
    EXPECT_EQ(end.printed, "");
    EXPECT_FALSE(file_exists(temp)) << sig;
  }
}

// A fault of the program's own still leaves no temporary file, and is still
// the crash it was for whatever handled it before (a sanitizer, the system).
TEST(JobGuard, ACrashRemovesTheTemporaryFileAndStaysACrash) {
  TempDir dir;
  const std::string temp = dir.file(".t.wk2.XXXXXX");
  write_file(temp, {1, 2, 3});
  const ChildEnd end = in_child([&] {
    auto *page =
        static_cast<char *>(::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    JobGuard guard(temp.c_str(), "bad file format\n");
    page[0] = 1; // a write to a read-only page
    std::fputs("went on\n", stdout);
  });
  EXPECT_FALSE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0);
  EXPECT_EQ(end.printed, "");
  EXPECT_FALSE(file_exists(temp));
}

// Past the file-size limit a write fails, and the job goes on to report it.
TEST(JobGuard, TheFileSizeLimitFailsAWriteInsteadOfEndingTheProgram) {
  TempDir dir;
  const std::string target = dir.file("t");
  const ChildEnd end = in_child([&] {
    rlimit limit{8, 8};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT, 0600);
    JobGuard guard(nullptr, "bad file format\n");
    const char bytes[16] = {};
    const ssize_t first = ::write(fd, bytes, sizeof bytes);
    const ssize_t second = ::write(fd, bytes, sizeof bytes);
    std::printf("%zd %zd\n", first, second);
  });
  EXPECT_TRUE(WIFEXITED(end.status));
  EXPECT_EQ(end.printed, "8 -1\n");
}

TEST(JobGuard, AnIgnoredSignalStaysIgnored) {
  TempDir dir;
  const std::string temp = dir.file(".t.wk2.XXXXXX");
  write_file(temp, {1, 2, 3});
  const ChildEnd end = in_child([&] {
    std::signal(SIGPIPE, SIG_IGN);
    JobGuard guard(temp.c_str(), "bad file format\n");
    ::raise(SIGPIPE);
    std::fputs("went on\n", stdout);
  });
  EXPECT_TRUE(WIFEXITED(end.status));
  EXPECT_EQ(end.printed, "went on\n");
  EXPECT_TRUE(file_exists(temp));
}

// A mapped source cut short by another program: a read past the cut finds
// zeros instead of ending the program, the bytes before it stay, and the
// guard tells the job, which then fails as it does for any bad source.
TEST(JobGuard, ASourceCutShortReadsAsZerosAndIsToldToTheJob) {
  TempDir dir;
  const std::string source = dir.file("s.wk1");
  const std::string temp = dir.file(".t.wk2.XXXXXX");
  write_file(source, std::vector<uint8_t>(3 * 4096, 0x41));
  write_file(temp, {1, 2, 3});
  const ChildEnd end = in_child([&] {
    int fd = ::open(source.c_str(), O_RDONLY);
    auto *map =
        static_cast<const uint8_t *>(::mmap(nullptr, 3 * 4096, PROT_READ, MAP_PRIVATE, fd, 0));
    JobGuard guard(temp.c_str(), "bad file format\n");
    guard.guard_source(map, 3 * 4096);
    std::printf("cut before: %d\n", guard.source_cut());
    if (::truncate(source.c_str(), 4096) != 0)
      ::_exit(10);
    const volatile uint8_t *bytes = map;
    std::printf("past the cut: %d %d\n", bytes[2 * 4096 + 7], bytes[4096]);
    std::printf("before it: %d\n", bytes[100]);
    std::printf("cut after: %d\n", guard.source_cut());
  });
  ASSERT_TRUE(WIFEXITED(end.status)) << "ended by signal " << WTERMSIG(end.status);
  EXPECT_EQ(WEXITSTATUS(end.status), 0);
  EXPECT_EQ(end.printed, "cut before: 0\npast the cut: 0 0\nbefore it: 65\ncut after: 1\n");
  EXPECT_TRUE(file_exists(temp)); // the job removes it, as after any failure
}

} // namespace
} // namespace dolmet::testing
