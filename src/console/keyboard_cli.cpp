#include "console/keyboard_cli.h"

#include <termios.h>
#include <unistd.h>

namespace dolmet {

namespace {

// One key from a terminal: no echo, no line editing, then the old mode back.
uint16_t read_terminal_key(int fd) {
  termios saved{};
  if (::tcgetattr(fd, &saved) != 0)
    return 0;
  termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcflush(fd, TCIFLUSH); // keys typed ahead do not count
  if (::tcsetattr(fd, TCSANOW, &raw) != 0)
    return 0;
  unsigned char byte = 0;
  ssize_t got = ::read(fd, &byte, 1);
  ::tcsetattr(fd, TCSANOW, &saved);
  ::tcflush(fd, TCIFLUSH); // the rest of a key's escape sequence
  return got == 1 ? byte : 0;
}

} // namespace

uint16_t key_read(std::FILE *keyboard) {
  if (keyboard == nullptr)
    return 0;
  int fd = ::fileno(keyboard);
  if (fd >= 0 && ::isatty(fd) != 0)
    return read_terminal_key(fd);
  int ch = std::fgetc(keyboard);
  return ch == EOF ? 0 : static_cast<uint16_t>(ch);
}

} // namespace dolmet
