#include "platform/console.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/files.h"
#include "platform/posix/linux_paths.h"
#include "platform/posix/signals.h"

#if !DOLMET_LINUX_PATHS
#include <sys/select.h>
#endif

namespace dolmet::platform {

bool is_terminal(int fd) { return ::isatty(fd) == 1; }

bool terminal_size(int fd, int &rows, int &columns) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0)
    return false;
  rows = size.ws_row;
  columns = size.ws_col;
  return true;
}

bool terminal_draws_sequences(int) { return true; }

size_t write_terminal_text(std::FILE *stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream);
}

std::chrono::nanoseconds coarse_clock() {
  timespec ts{};
#if DOLMET_LINUX_PATHS
  // Read without a system call in a few nanoseconds; its few milliseconds
  // of grain are nothing beside the pacing intervals it serves.
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
#else
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
#endif
  return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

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
uint16_t read_key_in_raw_mode(int fd) {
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

uint16_t read_terminal_key(int fd) { return read_key_in_raw_mode(fd); }

bool has_dialogue() { return true; }

// What the signal handlers and the exit hook need to put the terminal back:
// plain data they can use without allocating or locking.
struct TtyRestore {
  int input = -1;
  int output = -1;
  std::string_view enter;
  std::string_view leave;
  bool have_modes = false;
  termios modes{};     // the terminal's modes before raw mode
  termios raw_modes{}; // the modes taken, to take again after a stop
  volatile std::sig_atomic_t resized = 0;
  volatile std::sig_atomic_t restored = 0;
  // Given back for a stop and not taken again yet: nothing is drawn.
  volatile std::sig_atomic_t stopped = 0;
  // Taken again after a stop: the cursor's look is the terminal's own again.
  volatile std::sig_atomic_t continued = 0;
  // The actions the handlers replaced, by signal number, for them to pass
  // the signal on to.
  std::array<struct sigaction, NSIG> previous{};
};

struct TtyLink::State {
  TtyRestore restore;
  bool hooked = false;                     // raw mode taken and handlers installed
  std::array<bool, NSIG> hooked_signals{}; // the signals whose handler was replaced
  void hook_signals();
};

namespace {

// The one piece of process-wide state: a signal handler and an exit hook get
// no arguments, so they find the terminal to put back here. It points at the
// live TtyLink's restore data while that one owns the terminal, else null.
struct TtySignalState {
  std::atomic<TtyRestore *> active{nullptr};
  std::atomic<bool> exit_hook_installed{false};
};
TtySignalState tty_signal_state;

// How often a wait looks whether a program continued in the background has
// been brought to the foreground.
constexpr int foreground_check_ms = 100;

// Normal screen, cursor shown, modes back; only async-signal-safe calls.
void restore_terminal(TtyRestore &r) {
  if (r.restored)
    return;
  r.restored = 1;
  const int saved_errno = errno;
  write_fully(r.output, r.leave.data(), r.leave.size());
  if (r.have_modes)
    ::tcsetattr(r.input, TCSANOW, &r.modes);
  errno = saved_errno;
}

// Puts the terminal back, then passes the signal on to the action that was
// there before: a job's guard (which removes its temporary target and
// passes it on in turn), a sanitizer's report, or the default action, which
// ends the program (with a core dump where it would have made one). A fault
// of an instruction is not raised again: returning makes the instruction
// fault again, with its details for the action before.
void on_leaving_signal(int sig, siginfo_t *info, void *) {
  TtyRestore *r = tty_signal_state.active.load();
  if (r != nullptr)
    restore_terminal(*r);
  struct sigaction before {};
  if (r != nullptr && sig > 0 && sig < NSIG &&
      r->previous[static_cast<size_t>(sig)].sa_handler != SIG_IGN) {
    before = r->previous[static_cast<size_t>(sig)];
  } else { // the default action, also for a hang-up the program was started to ignore
    before.sa_handler = SIG_DFL;
    sigemptyset(&before.sa_mask);
  }
  ::sigaction(sig, &before, nullptr);
  if (!is_instruction_fault(sig, info))
    ::raise(sig); // delivered when this handler returns
}

// Takes the terminal again after a stop, once the program is in the
// terminal's foreground; continued in the background, it waits for the stop
// its next read brings.
void take_terminal_again(TtyRestore &r) {
  if (!r.stopped || ::tcgetpgrp(r.input) != ::getpgrp())
    return;
  ::tcsetattr(r.input, TCSANOW, &r.raw_modes);
  write_fully(r.output, r.enter.data(), r.enter.size());
  r.restored = 0;
  r.stopped = 0;
  r.continued = 1;
  r.resized = 1; // the whole screen is drawn again, at once if a key is awaited
}

// SIGTSTP, SIGTTIN, SIGTTOU: the terminal goes back to how it was found, the
// program stops by the signal's default action, and when it is continued the
// terminal is taken again.
void on_stop_signal(int sig) {
  const int saved_errno = errno;
  TtyRestore *r = tty_signal_state.active.load();
  if (r != nullptr && !r->restored) {
    restore_terminal(*r);
    r->stopped = 1;
  }
  struct sigaction action {};
  ::sigaction(sig, nullptr, &action);
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(sig, &stop, nullptr);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, sig);
  ::raise(sig);                                    // held by the mask until
  ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr); // here, where it stops the program
  ::sigprocmask(SIG_BLOCK, &just_this, nullptr);   // continued
  ::sigaction(sig, &action, nullptr);
  if (r != nullptr)
    take_terminal_again(*r);
  errno = saved_errno;
}

// SIGCONT: continued after a stop that came while the program was in the
// background (it left the terminal already), now maybe in the foreground.
void on_continue(int) {
  const int saved_errno = errno;
  if (TtyRestore *r = tty_signal_state.active.load())
    take_terminal_again(*r);
  errno = saved_errno;
}

// SIGWINCH: the next flush redraws everything.
void on_resize(int) {
  if (TtyRestore *r = tty_signal_state.active.load())
    r->resized = 1;
}

// exit() from anywhere (the leave question ends the program so).
void restore_at_exit() {
  if (TtyRestore *r = tty_signal_state.active.load())
    restore_terminal(*r);
}

} // namespace

void put_terminal_back() {
  if (TtyRestore *r = tty_signal_state.active.load())
    restore_terminal(*r);
}

TtyLink::TtyLink(int input, int output, std::string_view enter, std::string_view leave)
    : state_(std::make_unique<State>()) {
  TtyRestore &r = state_->restore;
  r.input = input;
  r.output = output;
  r.enter = enter;
  r.leave = leave;
}

TtyLink::~TtyLink() = default;

void TtyLink::take() {
  TtyRestore &r = state_->restore;
  r.restored = 0;
  r.stopped = 0;
  r.continued = 0;
  if (::isatty(r.input) && ::tcgetattr(r.input, &r.modes) == 0) {
    r.have_modes = true;
    termios &raw = r.raw_modes;
    raw = r.modes;
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | BRKINT | ISTRIP);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(r.input, TCSANOW, &raw);
    tty_signal_state.active.store(&r);
    if (!tty_signal_state.exit_hook_installed.exchange(true))
      std::atexit(restore_at_exit);
    state_->hook_signals();
    state_->hooked = true;
  }
  send(r.enter);
}

// The handlers, each in place of what was there unless the signal is
// ignored. A hang-up is taken even then: the dialogue cannot go on without
// its terminal, and ends as a hang-up ends it (a job's guard, which comes
// later, then removes its temporary target on the way). While one of them
// puts the terminal back or takes it again, the others wait.
void TtyLink::State::hook_signals() {
  sigset_t stops; // held while the terminal is put back for good
  sigemptyset(&stops);
  for (int sig : kStopSignals)
    sigaddset(&stops, sig);
  sigaddset(&stops, SIGCONT);
  sigaddset(&stops, SIGWINCH);
  sigset_t all = stops; // held while it is given back or taken again
  for_each_sent_signal([&all](int sig) { sigaddset(&all, sig); });
  for (int sig : kFaultSignals)
    sigaddset(&all, sig);
  sigaddset(&all, SIGBUS);
  struct sigaction leaving {};
  leaving.sa_sigaction = on_leaving_signal;
  leaving.sa_flags = SA_SIGINFO | SA_ONSTACK; // a stack overflow too, where there is a stack for it
  leaving.sa_mask = stops;
  // Stop and continue; not restarting a read that waits, so that a wait
  // continued in the foreground goes back to where it can draw.
  struct sigaction waiting {};
  waiting.sa_mask = all;
  hooked_signals.fill(false);
  auto hook = [this](int sig, const struct sigaction &action) {
    auto i = static_cast<size_t>(sig);
    struct sigaction &before = restore.previous[i];
    if (::sigaction(sig, nullptr, &before) != 0 || (before.sa_handler == SIG_IGN && sig != SIGHUP))
      return;
    hooked_signals[i] = ::sigaction(sig, &action, nullptr) == 0;
  };
  for_each_sent_signal([&](int sig) { hook(sig, leaving); });
  for (int sig : kFaultSignals)
    hook(sig, leaving);
  hook(SIGBUS, leaving);
  waiting.sa_handler = on_stop_signal;
  for (int sig : kStopSignals)
    hook(sig, waiting);
  waiting.sa_handler = on_continue;
  hook(SIGCONT, waiting);
  struct sigaction resize {};
  resize.sa_handler = on_resize;
  sigemptyset(&resize.sa_mask);
  hook(SIGWINCH, resize);
}

void TtyLink::restore() {
  // The terminal first: a signal arriving meanwhile still finds it to put back.
  restore_terminal(state_->restore);
  if (state_->hooked) {
    for (size_t i = 0; i < state_->hooked_signals.size(); ++i)
      if (state_->hooked_signals[i])
        ::sigaction(static_cast<int>(i), &state_->restore.previous[i], nullptr);
    tty_signal_state.active.store(nullptr);
    state_->hooked = false;
  }
}

void TtyLink::send(std::string_view bytes) const {
  if (state_->restore.stopped)
    return;
  write_fully(state_->restore.output, bytes.data(), bytes.size());
}

bool TtyLink::stopped() const { return state_->restore.stopped != 0; }

bool TtyLink::resized() const { return state_->restore.resized != 0; }

bool TtyLink::take_resized() {
  if (!state_->restore.resized)
    return false;
  state_->restore.resized = 0;
  return true;
}

bool TtyLink::take_continued() {
  if (!state_->restore.continued)
    return false;
  state_->restore.continued = 0;
  return true;
}

void TtyLink::take_back_after_stop() {
  sigset_t held;
  sigset_t before;
  sigemptyset(&held);
  for (int sig : kStopSignals)
    sigaddset(&held, sig);
  sigaddset(&held, SIGCONT);
  ::sigprocmask(SIG_BLOCK, &held, &before);
  take_terminal_again(state_->restore);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

namespace {

// Waits for fd to be readable, for up to timeout_ms milliseconds (-1: for
// ever), under the signal mask given, which the wait lets in atomically.
int wait_readable_under(int fd, int timeout_ms, const sigset_t &mask) {
  timespec limit{timeout_ms / 1000, static_cast<long>(timeout_ms % 1000) * 1000000L};
#if DOLMET_LINUX_PATHS
  pollfd p{fd, POLLIN, 0};
  return ::ppoll(&p, 1, timeout_ms >= 0 ? &limit : nullptr, &mask);
#else
  if (fd < 0 || fd >= FD_SETSIZE) {
    errno = EBADF;
    return -1;
  }
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(fd, &readable);
  return ::pselect(fd + 1, &readable, nullptr, nullptr, timeout_ms >= 0 ? &limit : nullptr, &mask);
#endif
}

} // namespace

// The signals that ask for a redraw (a resize, a stop and the continue
// after it) are held from the look at the redraw flag until the wait
// itself, which lets them in: one that came between the look and the wait
// would otherwise be drawn only after the next key. While the terminal is
// given back after a stop, the wait looks now and then whether it can be
// taken again, and then draws.
TtyLink::Wait TtyLink::wait(int timeout_ms, const std::function<void()> &while_stopped) {
  TtyRestore &r = state_->restore;
  sigset_t redraw;
  sigemptyset(&redraw);
  for (int sig : kStopSignals)
    sigaddset(&redraw, sig);
  sigaddset(&redraw, SIGCONT);
  sigaddset(&redraw, SIGWINCH);
  sigset_t before;
  ::sigprocmask(SIG_BLOCK, &redraw, &before);
  int n = 0;
  for (;;) {
    if (r.resized) {
      n = -1; // drawn by the caller, as after a signal in the wait
      errno = EINTR;
      break;
    }
    if (!r.stopped) {
      n = wait_readable_under(r.input, timeout_ms, before);
      break;
    }
    const int slice =
        timeout_ms >= 0 && timeout_ms < foreground_check_ms ? timeout_ms : foreground_check_ms;
    n = wait_readable_under(r.input, slice, before);
    const int wait_errno = errno;
    while_stopped();
    errno = wait_errno;
    if (n != 0 || slice == timeout_ms)
      break;
    if (timeout_ms > 0)
      timeout_ms -= slice;
  }
  const int wait_errno = errno;
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  if (n > 0)
    return Wait::ready;
  if (n == 0)
    return Wait::quiet;
  return wait_errno == EINTR ? Wait::interrupted : Wait::ended;
}

long TtyLink::read(char *data, size_t size) {
  const ssize_t got = ::read(state_->restore.input, data, size);
  if (got > 0)
    return static_cast<long>(got);
  // Interrupted: another reader took the bytes first and a signal came in
  // the read (a stop from reading in the background, continued in the
  // foreground, or a resize). Or nothing after all: no end of the input.
  if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
    return 0;
  return -1;
}

// The terminal is put back first, as far as it still can be; then SIGHUP
// goes through the handlers in place (a job's guard removes its temporary
// target) and the program dies of it. Ignored, the signal gets its default
// action for this one time.
[[noreturn]] void TtyLink::end_as_hang_up() {
  restore_terminal(state_->restore);
  ::raise(SIGHUP);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(SIGHUP, &dfl, nullptr);
  ::raise(SIGHUP);
  std::_Exit(128 + SIGHUP); // held back by the signal mask: the same end all the same
}

} // namespace dolmet::platform
