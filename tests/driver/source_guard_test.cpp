// A mapped source cut short by another program while it is read: the job
// ends as a failed job (status 3, the report flushed and the bad-format
// message after it, the temporary target removed), not by the signal.
#include "driver/source_guard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/files.h"

namespace dolmet::testing {
namespace {

TEST(SourceGuard, ASourceCutShortEndsTheJobAsAFailure) {
  TempDir dir;
  const std::string source = dir.file("s.wk1");
  const std::string temp = dir.file(".t.wk2.XXXXXX");
  write_file(source, std::vector<uint8_t>(3 * 4096, 0x41));
  write_file(temp, {1, 2, 3});
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  std::fflush(stdout);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    int fd = ::open(source.c_str(), O_RDONLY);
    auto *map =
        static_cast<const uint8_t *>(::mmap(nullptr, 3 * 4096, PROT_READ, MAP_PRIVATE, fd, 0));
    SourceGuard guard(map, 3 * 4096, temp.c_str(), "bad file format\n");
    std::fputs("report so far\n", stdout); // still in the stream's buffer
    if (::truncate(source.c_str(), 4096) != 0)
      ::_exit(10);
    volatile uint8_t past_the_end = map[2 * 4096];
    (void)past_the_end;
    ::_exit(11); // not reached: the read past the new end fails
  }
  ::close(out[1]);
  std::string printed;
  char buf[256];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
    printed.append(buf, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(printed, "report so far\nbad file format\n");
  EXPECT_FALSE(file_exists(temp));
}

} // namespace
} // namespace dolmet::testing
