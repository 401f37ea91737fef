#include "console/keyboard_cli.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "base/leaving_signals.h"

namespace dolmet {

namespace {

// How often the wait for a key looks whether a signal came meanwhile.
constexpr int kSignalCheckMs = 50;

// The signals that would end the program and are not ignored.
sigset_t signals_that_end_the_program() {
  sigset_t set;
  sigemptyset(&set);
  for_each_sent_signal([&set](int sig) {
    struct sigaction action {};
    if (::sigaction(sig, nullptr, &action) == 0 && action.sa_handler != SIG_IGN)
      sigaddset(&set, sig);
  });
  return set;
}

bool any_pending(const sigset_t &set) {
  sigset_t pending;
  if (::sigpending(&pending) != 0)
    return false;
  for (int sig = 1; sig < NSIG; ++sig)
    if (sigismember(&set, sig) == 1 && sigismember(&pending, sig) == 1)
      return true;
  return false;
}

// Waits for a byte of the terminal; false when a signal in the set came
// first, or the terminal has nothing more to give.
bool wait_for_key(int fd, const sigset_t &set, unsigned char &byte) {
  for (;;) {
    if (any_pending(set))
      return false;
    pollfd p{fd, POLLIN, 0};
    int ready = ::poll(&p, 1, kSignalCheckMs);
    if (ready < 0 && errno != EINTR)
      return false;
    if (ready <= 0)
      continue;
    ssize_t got = ::read(fd, &byte, 1);
    if (got == 1)
      return true;
    if (got == 0 || (errno != EINTR && errno != EAGAIN))
      return false;
  }
}

// One key from a terminal: no echo, no line editing, then the old mode back.
// A signal that ends the program meanwhile (the user's Ctrl-C, a kill) waits
// until the mode is back and is then taken by whatever handles it: the
// terminal is never left without its echo and its lines.
uint16_t read_terminal_key(int fd) {
  termios saved{};
  if (::tcgetattr(fd, &saved) != 0)
    return 0;
  const sigset_t held = signals_that_end_the_program();
  sigset_t before;
  if (::sigprocmask(SIG_BLOCK, &held, &before) != 0)
    return 0;
  termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcflush(fd, TCIFLUSH); // keys typed ahead do not count
  unsigned char byte = 0;
  bool got = false;
  if (::tcsetattr(fd, TCSANOW, &raw) == 0) {
    got = wait_for_key(fd, held, byte);
    ::tcsetattr(fd, TCSANOW, &saved);
    ::tcflush(fd, TCIFLUSH); // the rest of a key's escape sequence
  }
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  return got ? byte : 0;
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
