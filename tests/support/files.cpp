/*
 * Gives tests temporary folders, whole-file reads and writes, and child processes whose results
 * they can check. Both run_program forms end in run, which forks, puts pipes on the child's
 * standard streams, applies the user, the folder and the setup in that order, and execs. The
 * parent then sends the input, gathers both outputs until they close, and reaps the child. A
 * failed preparation shows as exit code 125, 126 or 127.
 */
#include "support/files.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dolmet::testing {

TempDir::TempDir() {
  const char *base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/dolmet-test-XXXXXX";
  // mkdtemp replaces the X's in place, so it needs a writable copy that ends in a null.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data()) == nullptr)
    throw std::runtime_error("mkdtemp failed");
  path_ = buf.data();
}

TempDir::~TempDir() {
  std::string cmd = "rm -rf '" + path_ + "'";
  [[maybe_unused]] int r = std::system(cmd.c_str());
}

std::vector<uint8_t> read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void write_file(const std::string &path, const std::vector<uint8_t> &bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// lstat does not follow links, so a dangling symbolic link counts as existing.
bool file_exists(const std::string &path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// A folder that cannot be opened gives the same empty list as an empty one; names come in
// readdir's order, unsorted.
std::vector<std::string> list_dir(const std::string &path) {
  std::vector<std::string> names;
  if (DIR *d = ::opendir(path.c_str())) {
    while (dirent *e = ::readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..")
        names.push_back(n);
    }
    ::closedir(d);
  }
  return names;
}

bool read_some(int fd, std::string &into, int timeout_ms) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, timeout_ms) <= 0 || !(p.revents & POLLIN))
    return false;
  char buffer[4096];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n <= 0)
    return false;
  into.append(buffer, static_cast<size_t>(n));
  return true;
}

std::string read_waiting(int fd) {
  std::string out;
  char buffer[4096];
  ssize_t n;
  // An empty non-blocking pipe makes read return -1, which ends the loop; a blocking descriptor
  // would hold the test until the writers close.
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
    out.append(buffer, static_cast<size_t>(n));
  return out;
}

bool become_user(int id) {
  if (::geteuid() != 0)
    return true;
  const auto uid = static_cast<uid_t>(id);
  // The user id goes last: once root is given up, setgroups and setgid would be refused.
  return ::setgroups(0, nullptr) == 0 && ::setgid(uid) == 0 && ::setuid(uid) == 0;
}

int status_as_nobody(const std::function<int()> &body) {
  const pid_t child = ::fork();
  if (child < 0)
    return -1;
  if (child == 0) {
    // _exit skips the exit handlers and stdio buffers copied from the test process, which would
    // otherwise run or be flushed a second time.
    if (!become_user(kNobody))
      ::_exit(kCannotBecomeNobody);
    ::_exit(body());
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child ? status : -1;
}

namespace {

RunResult run(const BuiltProgram &program, const std::vector<std::string> &args,
              const std::string &directory, const std::string &input, int as_user,
              const ChildSetup &setup) {
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0)
    throw std::runtime_error("pipe failed");
  // Made before the fork: the child allocates nothing once the setup has
  // limited it.
  const Exec exec(program, args);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    // The dup2 copies stay open; a leftover in[1] here would keep the child's own standard input
    // from ever reaching its end.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
      ::close(fd);
    if (as_user >= 0 && !become_user(as_user))
      ::_exit(125);
    if (!directory.empty() && ::chdir(directory.c_str()) != 0)
      ::_exit(126);
    if (setup && !setup())
      ::_exit(126);
    exec.run();
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  if (!input.empty()) [[maybe_unused]]
    ssize_t w = ::write(in[1], input.data(), input.size());
  ::close(in[1]);
  RunResult result;
  // Both outputs are polled together, since a program blocked on a full error pipe would never
  // finish its output.
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int open_fds = 2;
  char buf[4096];
  while (open_fds > 0) {
    if (::poll(fds, 2, -1) < 0 && errno != EINTR)
      break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0)
        continue;
      ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n <= 0) {
        ::close(fds[i].fd);
        // poll skips negative descriptors, so the closed stream can stay in the array while the
        // other is drained.
        fds[i].fd = -1;
        --open_fds;
      } else {
        (i == 0 ? result.output : result.errors).append(buf, static_cast<size_t>(n));
      }
    }
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A program ended by SIGKILL (9) gives 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

} // namespace

RunResult run_program(const BuiltProgram &program, const std::vector<std::string> &args,
                      const std::string &directory, const std::string &input, int as_user) {
  return run(program, args, directory, input, as_user, nullptr);
}

RunResult run_program(const BuiltProgram &program, const std::vector<std::string> &args,
                      const std::string &directory, const std::string &input,
                      const ChildSetup &setup) {
  return run(program, args, directory, input, -1, setup);
}

} // namespace dolmet::testing
