// Temporary directories, files and runs of the built programs for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/programs.h"

namespace dolmet::testing {

// A fresh directory, removed with its contents at the end of the test.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;
  const std::string &path() const { return path_; }
  std::string file(const std::string &name) const { return path_ + "/" + name; }

private:
  std::string path_;
};

std::vector<uint8_t> read_file(const std::string &path);
void write_file(const std::string &path, const std::vector<uint8_t> &bytes);
bool file_exists(const std::string &path);
std::vector<std::string> list_dir(const std::string &path);

// Appends what fd (a pipe or a pseudo-terminal's master) has within
// timeout_ms, one read's worth; false when nothing came.
bool read_some(int fd, std::string &into, int timeout_ms);

// Everything a pipe set not to block holds now (what a test's back end sent).
std::string read_waiting(int fd);

struct RunResult {
  int status = -1;    // exit status, or 128 + signal
  std::string output; // standard output
  std::string errors; // standard error
};

// Runs a program with arguments in a directory; standard input from input.
// With as_user given, a test running as root runs the program as that user
// (and group), so that permission bits apply to it.
RunResult run_program(const BuiltProgram &program, const std::vector<std::string> &args,
                      const std::string &directory, const std::string &input = "",
                      int as_user = -1);

// Makes the calling process (a child: it cannot go back) the user and group
// id, without supplementary groups, when it runs as root; false on failure.
bool become_user(int id);

// The unprivileged user, for what root would be let through.
constexpr int kNobody = 65534;
// Exit code of a child of status_as_nobody that could not become nobody.
constexpr int kCannotBecomeNobody = 100;
// Runs body in a child process as the user nobody; returns the child's wait
// status (its exit code is body's result), or -1 when there was no child.
int status_as_nobody(const std::function<int()> &body);

// Done in the child just before it becomes the program (limits, another
// user, closed descriptors); false fails the run with status 126.
using ChildSetup = std::function<bool()>;
RunResult run_program(const BuiltProgram &program, const std::vector<std::string> &args,
                      const std::string &directory, const std::string &input,
                      const ChildSetup &setup);

} // namespace dolmet::testing
