#include "platform/entry.h"

#include <cstdlib>
#include <fcntl.h>
#include <io.h>

#include "platform/win32/system.h"

namespace dolmet::platform {

namespace {

// A descriptor the C library holds a handle for (a program started without
// a console, or with a standard handle closed, has none).
bool is_open(int fd) {
  const intptr_t handle = ::_get_osfhandle(fd);
  return handle != -1 && handle != -2;
}

} // namespace

StandardFiles open_standard_files() {
  StandardFiles files;
  for (int fd = kStandardInput; fd <= kStandardError; ++fd) {
    if (!is_open(fd)) {
      if (fd == kStandardOutput)
        files.output_closed = true;
      const int null = ::_wopen(L"NUL", fd == kStandardInput ? _O_RDONLY : _O_WRONLY);
      if (null < 0)
        return files;
      if (null != fd) {
        const bool moved = ::_dup2(null, fd) == 0;
        ::_close(null);
        if (!moved)
          return files;
      }
    }
    // The C library would otherwise turn each line feed into CR LF on the
    // way out (a worksheet as the report, the report itself) and take a
    // Ctrl-Z for the end on the way in.
    ::_setmode(fd, _O_BINARY);
  }
  files.ready = true;
  return files;
}

int descriptor_of(std::FILE *stream) { return stream != nullptr ? ::_fileno(stream) : -1; }

LocaleNames locale_names() {
  // The console takes characters, not bytes (they are written to it so):
  // whatever the code page, it shows every character a UTF-8 terminal
  // does.
  return {nullptr, nullptr, "UTF-8"};
}

const char *terminal_type() {
  // The console's virtual-terminal mode has colours; a terminal program
  // that says otherwise (TERM=dumb) is taken at its word.
  const char *term = std::getenv("TERM");
  return term != nullptr && *term != '\0' ? term : "xterm-256color";
}

} // namespace dolmet::platform
