// Faults for the built programs, loaded into them with LD_PRELOAD by the
// fault tests: the system calls on one file fail, or the file is cut short
// while it is read, the way a full disk, a failing file server or another
// program would do it. What fails is set in the environment:
//
//   DOLMET_FAULT=write:PATTERN[:BYTES]  writes to the file (write, writev)
//                                       fail with ENOSPC once BYTES (default
//                                       0) are written
//   DOLMET_FAULT=close:PATTERN          close of the file fails with EIO
//                                       (the descriptor is closed all the same)
//   DOLMET_FAULT=cut-mapped:PATTERN     the file, once mapped, is cut to half
//   DOLMET_FAULT=cut-read:PATTERN       the file cannot be mapped, and is cut
//                                       to half after its first read
//   DOLMET_FAULT=probe                  says "fault shim" on standard error
//
// PATTERN is a part of the file's path. The shim is a plain library without
// sanitizers, so that it can come first in the program's libraries.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace {

struct Fault {
  std::string op;
  std::string pattern;
  size_t after = 0;
  size_t written = 0;
  bool cut = false;
};

Fault &fault() {
  static Fault f = [] {
    Fault made;
    const char *spec = std::getenv("DOLMET_FAULT");
    if (spec == nullptr)
      return made;
    std::string s = spec;
    size_t colon = s.find(':');
    made.op = s.substr(0, colon);
    if (colon != std::string::npos) {
      std::string rest = s.substr(colon + 1);
      size_t second = rest.find(':');
      made.pattern = rest.substr(0, second);
      if (second != std::string::npos)
        made.after = std::strtoul(rest.c_str() + second + 1, nullptr, 10);
    }
    return made;
  }();
  return f;
}

std::string path_of(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char buf[4096];
  ssize_t n = ::readlink(link, buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

bool hits(const char *op, int fd) {
  const Fault &f = fault();
  return f.op == op && !f.pattern.empty() && path_of(fd).find(f.pattern) != std::string::npos;
}

template <typename F> F next(const char *name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

void cut_to_half(int fd) {
  Fault &f = fault();
  if (f.cut)
    return;
  f.cut = true;
  struct stat st {};
  if (::fstat(fd, &st) == 0)
    (void)::truncate(path_of(fd).c_str(), st.st_size / 2);
}

__attribute__((constructor)) void announce() {
  if (fault().op == "probe") {
    const char text[] = "fault shim\n";
    (void)!next<ssize_t (*)(int, const void *, size_t)>("write")(2, text, sizeof text - 1);
  }
}

} // namespace

extern "C" {

ssize_t write(int fd, const void *data, size_t n) {
  static auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
  if (hits("write", fd)) {
    Fault &f = fault();
    size_t room = f.after > f.written ? f.after - f.written : 0;
    if (room == 0) {
      errno = ENOSPC;
      return -1;
    }
    ssize_t w = real(fd, data, n < room ? n : room);
    if (w > 0)
      f.written += static_cast<size_t>(w);
    return w;
  }
  return real(fd, data, n);
}

ssize_t writev(int fd, const struct iovec *parts, int count) {
  static auto real = next<ssize_t (*)(int, const struct iovec *, int)>("writev");
  if (!hits("write", fd))
    return real(fd, parts, count);
  Fault &f = fault();
  size_t room = f.after > f.written ? f.after - f.written : 0;
  if (room == 0) {
    errno = ENOSPC;
    return -1;
  }
  // As much of the parts as there is room for.
  std::vector<struct iovec> fit;
  for (int i = 0; i < count && room > 0; ++i) {
    struct iovec part = parts[i];
    if (part.iov_len > room)
      part.iov_len = room;
    room -= part.iov_len;
    fit.push_back(part);
  }
  ssize_t w = real(fd, fit.data(), static_cast<int>(fit.size()));
  if (w > 0)
    f.written += static_cast<size_t>(w);
  return w;
}

int close(int fd) {
  static auto real = next<int (*)(int)>("close");
  bool fail = hits("close", fd);
  int r = real(fd);
  if (fail && r == 0) {
    errno = EIO;
    return -1;
  }
  return r;
}

void *mmap(void *at, size_t length, int protection, int flags, int fd, off_t offset) {
  static auto real = next<void *(*)(void *, size_t, int, int, int, off_t)>("mmap");
  if (fd >= 0 && hits("cut-read", fd)) {
    errno = ENODEV;
    return MAP_FAILED;
  }
  void *p = real(at, length, protection, flags, fd, offset);
  if (p != MAP_FAILED && fd >= 0 && hits("cut-mapped", fd))
    cut_to_half(fd);
  return p;
}

ssize_t read(int fd, void *data, size_t n) {
  static auto real = next<ssize_t (*)(int, void *, size_t)>("read");
  ssize_t r = real(fd, data, n);
  if (r > 0 && hits("cut-read", fd))
    cut_to_half(fd);
  return r;
}

} // extern "C"
