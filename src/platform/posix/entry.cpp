/*
 * Fills each closed standard descriptor with /dev/null, so that a file opened later cannot land on
 * its number, and reads locale and terminal names from the environment.
 */
#include "platform/entry.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace dolmet::platform {

StandardFiles open_standard_files() {
  StandardFiles files;
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    // Only EBADF means closed; after any other failure the descriptor is left alone.
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
      continue;
    if (fd == STDOUT_FILENO)
      files.output_closed = true;
    // The lower ones are open, so this one is the lowest free descriptor.
    int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    // Also taken when open fails (-1): the return then comes before ready is set.
    if (opened != fd) {
      if (opened >= 0)
        ::close(opened);
      return files;
    }
  }
  files.ready = true;
  return files;
}

int descriptor_of(std::FILE *stream) { return stream != nullptr ? ::fileno(stream) : -1; }

// An unset variable gives null here, not "" as in terminal_type; the strings stay the
// environment's own.
LocaleNames locale_names() {
  return {std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")};
}

const char *terminal_type() {
  const char *term = std::getenv("TERM");
  return term != nullptr ? term : "";
}

} // namespace dolmet::platform
