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

// The stop signals (Ctrl-Z; a read or a change of the terminal from the
// background) that would stop the program by their default action.
sigset_t signals_that_stop_the_program() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kStopSignals) {
    struct sigaction action {};
    if (::sigaction(sig, nullptr, &action) == 0 && action.sa_handler == SIG_DFL)
      sigaddset(&set, sig);
  }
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

enum class Waited { key, ended, leaving, stop };

// Waits for a byte of the terminal, or a signal of either set, or the end of
// what the terminal can give.
Waited wait_for_key(int fd, const sigset_t &leaving, const sigset_t &stops, unsigned char &byte) {
  for (;;) {
    if (any_pending(leaving))
      return Waited::leaving;
    if (any_pending(stops))
      return Waited::stop;
    pollfd p{fd, POLLIN, 0};
    int ready = ::poll(&p, 1, kSignalCheckMs);
    if (ready < 0 && errno != EINTR)
      return Waited::ended;
    if (ready <= 0)
      continue;
    ssize_t got = ::read(fd, &byte, 1);
    if (got == 1)
      return Waited::key;
    if (got == 0 || (errno != EINTR && errno != EAGAIN))
      return Waited::ended;
  }
}

// Raw mode, taken from the modes the terminal has now (saved, to be given
// back). A program in the background is stopped first until it is in the
// foreground, as for any change of the terminal from there: the stop signals
// are let through for a call that brings that stop. False where the terminal
// cannot be had: nobody can bring the program to the foreground.
bool take_raw_mode(int fd, const sigset_t &stops, termios &saved) {
  auto in_background = [fd] {
    const pid_t foreground = ::tcgetpgrp(fd); // -1: not the controlling terminal, no jobs
    return foreground != -1 && foreground != ::getpgrp();
  };
  if (in_background()) {
    ::sigprocmask(SIG_UNBLOCK, &stops, nullptr);
    ::tcdrain(fd);
    ::sigprocmask(SIG_BLOCK, &stops, nullptr);
    if (in_background())
      return false;
  }
  if (::tcgetattr(fd, &saved) != 0)
    return false;
  termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return ::tcsetattr(fd, TCSANOW, &raw) == 0;
}

// One key from a terminal: no echo, no line editing, then the old mode back.
// A signal that ends the program meanwhile (the user's Ctrl-C, a kill) waits
// until the mode is back and is then taken by whatever handles it; a stop
// (Ctrl-Z) stops the program with the mode back, and once it is continued
// the wait goes on in raw mode: the terminal is never left without its echo
// and its lines.
uint16_t read_terminal_key(int fd) {
  termios saved{};
  if (::tcgetattr(fd, &saved) != 0)
    return 0;
  const sigset_t leaving = signals_that_end_the_program();
  const sigset_t stops = signals_that_stop_the_program();
  sigset_t held = leaving;
  for (int sig = 1; sig < NSIG; ++sig)
    if (sigismember(&stops, sig) == 1)
      sigaddset(&held, sig);
  sigset_t before;
  if (::sigprocmask(SIG_BLOCK, &held, &before) != 0)
    return 0;
  unsigned char byte = 0;
  bool got = false;
  while (!any_pending(leaving) && take_raw_mode(fd, stops, saved)) {
    ::tcflush(fd, TCIFLUSH); // keys typed ahead do not count
    const Waited waited = wait_for_key(fd, leaving, stops, byte);
    ::tcsetattr(fd, TCSANOW, &saved);
    ::tcflush(fd, TCIFLUSH); // the rest of a key's escape sequence
    if (waited != Waited::stop) {
      got = waited == Waited::key;
      break;
    }
    // The stop signal waiting is let through: the program stops here, with
    // the terminal as it was, until it is continued.
    ::sigprocmask(SIG_UNBLOCK, &stops, nullptr);
    ::sigprocmask(SIG_BLOCK, &stops, nullptr);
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
