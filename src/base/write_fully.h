// Writing a whole buffer to a file descriptor with nothing but write(), so
// that signal handlers may use it too.
#pragma once

#include <cerrno>
#include <cstddef>
#include <unistd.h>

namespace dolmet {

// write() until everything is written or a real error; an interrupted write
// is tried again. Usable in a signal handler (errno is left as it was).
inline void write_fully(int fd, const char *data, size_t size) {
  const int saved_errno = errno;
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    data += n;
    size -= static_cast<size_t>(n);
  }
  errno = saved_errno;
}

} // namespace dolmet
