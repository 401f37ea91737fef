/*
 * Reads one key from a terminal's descriptor or one byte from another stream; for the latter, end
 * of input, a read error and a NUL byte all give 0.
 */
#include "console/keyboard_cli.h"

#include "platform/console.h"
#include "platform/entry.h"

namespace dolmet {

uint16_t key_read(std::FILE *keyboard) {
  if (keyboard == nullptr)
    return 0;
  const int fd = platform::descriptor_of(keyboard);
  if (fd >= 0 && platform::is_terminal(fd))
    return platform::read_terminal_key(fd);
  int ch = std::fgetc(keyboard);
  return ch == EOF ? 0 : static_cast<uint16_t>(ch);
}

} // namespace dolmet
