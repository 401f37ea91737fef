#include "console/screen_tty.h"

#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/leaving_signals.h"
#include "base/write_fully.h"
#include "console/cp437.h"
#include "console/key_decode.h"

namespace dolmet {

namespace {

// The one piece of process-wide state: a signal handler and an exit hook get
// no arguments, so they find the terminal to put back here. It points at the
// live ScreenTty's restore data while that one owns the terminal, else null.
struct TtySignalState {
  std::atomic<TtyRestore *> active{nullptr};
  std::atomic<bool> exit_hook_installed{false};
};
TtySignalState tty_signal_state;

// Enough quiet after ESC to tell the Esc key from the start of a sequence.
constexpr int escape_quiet_ms = 50;

// How often a wait looks whether a program continued in the background has
// been brought to the foreground.
constexpr int foreground_check_ms = 100;

constexpr std::string_view enter_bytes = "\x1b[?1049h\x1b[H";
constexpr std::string_view leave_bytes = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?1049l";

// Normal screen, cursor shown, modes back; only async-signal-safe calls.
void restore_terminal(TtyRestore &r) {
  if (r.restored)
    return;
  r.restored = 1;
  const int saved_errno = errno;
  write_fully(r.output, leave_bytes.data(), leave_bytes.size());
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
  write_fully(r.output, enter_bytes.data(), enter_bytes.size());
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

// PC colour numbers (blue 1, green 2, cyan 3, red 4, ...) to ANSI ones (red 1, green 2, ...).
constexpr std::array<int, 8> ansi_colour = {0, 4, 2, 6, 1, 5, 3, 7};

void append_number(std::string &out, int n) { out += std::to_string(n); }

// The cursor shape as the terminal can show it: a block for a tall cursor,
// an underline for a low one.
std::string_view shape_bytes(int shape) {
  const int first = shape >> 4;
  const int last = shape & 15;
  return last - first >= 4 ? "\x1b[2 q" : "\x1b[4 q";
}

} // namespace

void put_terminal_back() {
  if (TtyRestore *r = tty_signal_state.active.load())
    restore_terminal(*r);
}

ScreenTty::ScreenTty(int input, int output, std::string_view term)
    : colour_(term.empty() || term == "dumb" ? 0 : 1) {
  restore_.input = input;
  restore_.output = output;
}

ScreenTty::~ScreenTty() { screen_restore(); }

// Raw mode and the handlers when the input is a terminal; the alternate screen.
int ScreenTty::screen_init() {
  if (started_)
    return colour_;
  started_ = true;
  restore_.restored = 0;
  restore_.stopped = 0;
  restore_.continued = 0;
  if (::isatty(restore_.input) && ::tcgetattr(restore_.input, &restore_.modes) == 0) {
    restore_.have_modes = true;
    termios &raw = restore_.raw_modes;
    raw = restore_.modes;
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | BRKINT | ISTRIP);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(restore_.input, TCSANOW, &raw);
    tty_signal_state.active.store(&restore_);
    if (!tty_signal_state.exit_hook_installed.exchange(true))
      std::atexit(restore_at_exit);
    hook_signals();
    hooked_ = true;
  }
  send(enter_bytes);
  return colour_;
}

// The handlers, each in place of what was there unless the signal is
// ignored. A hang-up is taken even then: the dialogue cannot go on without
// its terminal, and ends as a hang-up ends it (a job's guard, which comes
// later, then removes its temporary target on the way). While one of them
// puts the terminal back or takes it again, the others wait.
void ScreenTty::hook_signals() {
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
  hooked_signals_.fill(false);
  auto hook = [this](int sig, const struct sigaction &action) {
    auto i = static_cast<size_t>(sig);
    struct sigaction &before = restore_.previous[i];
    if (::sigaction(sig, nullptr, &before) != 0 || (before.sa_handler == SIG_IGN && sig != SIGHUP))
      return;
    hooked_signals_[i] = ::sigaction(sig, &action, nullptr) == 0;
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

// Leaves the terminal as it was found; a second call does nothing.
void ScreenTty::screen_restore() {
  if (!started_)
    return;
  started_ = false;
  // The terminal first: a signal arriving meanwhile still finds it to put back.
  restore_terminal(restore_);
  if (hooked_) {
    for (size_t i = 0; i < hooked_signals_.size(); ++i)
      if (hooked_signals_[i])
        ::sigaction(static_cast<int>(i), &restore_.previous[i], nullptr);
    tty_signal_state.active.store(nullptr);
    hooked_ = false;
  }
}

// Kept until the next flush places it.
void ScreenTty::set_cursor(int row, int column) {
  cursor_row_ = row;
  cursor_column_ = column;
}

void ScreenTty::set_cursor_shape(int first_line, int last_line) {
  shape_ = (first_line & 15) * 16 + (last_line & 15);
}

// The bell goes out at once, after what is waiting to be drawn.
void ScreenTty::sound_bell() {
  flush_now();
  send("\a");
}

namespace {

// The coarse monotonic clock: read without a system call in a few
// nanoseconds; its few milliseconds of grain are nothing beside the pacing
// intervals it serves.
std::chrono::nanoseconds coarse_now() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

} // namespace

// Sends the changes, unless one was sent too short a time ago.
void ScreenTty::screen_flush() {
  if (flush_interval_.count() > 0) {
    const std::chrono::nanoseconds now = coarse_now();
    if (now - last_flush_ < flush_interval_)
      return;
    last_flush_ = now;
  }
  flush_now();
}

// Sends the changes; a resize since the last flush redraws everything.
void ScreenTty::flush_now() {
  if (restore_.stopped)
    take_terminal_back();
  if (restore_.resized) {
    restore_.resized = 0;
    full_redraw_ = true;
  }
  std::string out;
  render_changes(out);
  send(out);
}

// Nothing is drawn while the terminal is given back for a stop.
void ScreenTty::send(std::string_view bytes) const {
  if (restore_.stopped)
    return;
  write_fully(restore_.output, bytes.data(), bytes.size());
}

// The cheapest move: forwards along the row, else an absolute position.
void ScreenTty::move_to(std::string &out, int index) {
  const int row = index / screen_columns;
  const int column = index % screen_columns;
  if (terminal_cursor_ >= 0 && terminal_cursor_ / screen_columns == row &&
      terminal_cursor_ < index) {
    const int gap = index - terminal_cursor_;
    out += "\x1b[";
    if (gap > 1)
      append_number(out, gap);
    out += 'C';
  } else {
    out += "\x1b[";
    append_number(out, row + 1);
    if (column > 0) {
      out += ';';
      append_number(out, column + 1);
    }
    out += 'H';
  }
  terminal_cursor_ = index;
}

// SGR for a PC attribute: colours, or on a terminal without colours reverse
// for a background and bold for a bright foreground. Blink is not shown.
void ScreenTty::append_attribute(std::string &out, int attribute) const {
  const int fg = attribute & 15;
  const int bg = (attribute >> 4) & 7;
  out += "\x1b[";
  if (colour_) {
    append_number(out, (fg & 8 ? 90 : 30) + ansi_colour[fg & 7]);
    out += ';';
    append_number(out, 40 + ansi_colour[bg]);
  } else {
    out += '0';
    if (bg != 0)
      out += ";7";
    if (fg & 8)
      out += ";1";
  }
  out += 'm';
}

// Changed cells in screen order, then the cursor's place, visibility and shape.
void ScreenTty::render_changes(std::string &out) {
  draw_held();
  if (restore_.continued) {
    // Back from a stop: the terminal shows its own cursor, as at the start.
    restore_.continued = 0;
    full_redraw_ = true;
    shown_ = -1;
    shape_sent_ = default_shape;
  }
  const bool full = full_redraw_;
  full_redraw_ = false;
  if (full) {
    out += "\x1b[0m\x1b[2J";
    terminal_attribute_ = -1;
    terminal_cursor_ = -1;
  }
  const auto &now = cells();
  for (int i = 0; i < screen_cells; ++i) {
    // A row that has not changed is passed over whole.
    if (!full && i % screen_columns == 0 &&
        std::memcmp(&now[static_cast<size_t>(i)], &shadow_[static_cast<size_t>(i)],
                    screen_columns * sizeof(Cell)) == 0) {
      i += screen_columns - 1;
      continue;
    }
    const Cell cell = now[static_cast<size_t>(i)];
    Cell &shown = shadow_[static_cast<size_t>(i)];
    if (!full && cell == shown)
      continue;
    if (terminal_cursor_ != i)
      move_to(out, i);
    const int attribute = cell >> 8;
    if (attribute != terminal_attribute_) {
      append_attribute(out, attribute);
      terminal_attribute_ = attribute;
    }
    append_cp437_utf8(out, static_cast<uint8_t>(cell & 0xFF));
    shown = cell;
    // After the last column the terminal's cursor waits to wrap: unknown.
    terminal_cursor_ = i % screen_columns == screen_columns - 1 ? -1 : i + 1;
  }
  const bool visible = cursor_row_ >= 0 && cursor_row_ < screen_rows && cursor_column_ >= 0 &&
                       cursor_column_ < screen_columns;
  if (visible) {
    const int want = cursor_row_ * screen_columns + cursor_column_;
    if (terminal_cursor_ != want)
      move_to(out, want);
    if (shown_ != 1)
      out += "\x1b[?25h";
    shown_ = 1;
  } else {
    if (shown_ != 0)
      out += "\x1b[?25l";
    shown_ = 0;
  }
  if (shape_ != shape_sent_) {
    out += shape_bytes(shape_);
    shape_sent_ = shape_;
  }
}

// Takes the terminal again, from the program's own code, once a program
// continued in the background is in the foreground: a shell brings a job
// that runs there without a continue signal.
void ScreenTty::take_terminal_back() {
  sigset_t held;
  sigset_t before;
  sigemptyset(&held);
  for (int sig : kStopSignals)
    sigaddset(&held, sig);
  sigaddset(&held, SIGCONT);
  ::sigprocmask(SIG_BLOCK, &held, &before);
  take_terminal_again(restore_);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

namespace {

// ppoll with a timeout in milliseconds (-1: for ever) and the signal mask
// the wait runs under.
int poll_under(pollfd &p, int timeout_ms, const sigset_t &mask) {
  timespec limit{timeout_ms / 1000, static_cast<long>(timeout_ms % 1000) * 1000000L};
  return ::ppoll(&p, 1, timeout_ms >= 0 ? &limit : nullptr, &mask);
}

} // namespace

// Waits for the input. The signals that ask for a redraw (a resize, a stop
// and the continue after it) are held from the look at the redraw flag until
// the wait itself, which lets them in: one that came between the look and the
// wait would otherwise be drawn only after the next key. While the terminal
// is given back after a stop, the wait looks now and then whether it can be
// taken again, and then draws.
int ScreenTty::poll_input(pollfd &p, int timeout_ms) {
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
    if (restore_.resized) {
      n = -1; // drawn by the caller, as after a signal in the wait
      errno = EINTR;
      break;
    }
    if (!restore_.stopped) {
      n = poll_under(p, timeout_ms, before);
      break;
    }
    const int slice =
        timeout_ms >= 0 && timeout_ms < foreground_check_ms ? timeout_ms : foreground_check_ms;
    n = poll_under(p, slice, before);
    const int poll_errno = errno;
    flush_now();
    errno = poll_errno;
    if (n != 0 || slice == timeout_ms)
      break;
    if (timeout_ms > 0)
      timeout_ms -= slice;
  }
  const int poll_errno = errno;
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  errno = poll_errno;
  return n;
}

// Waits up to timeout_ms (-1: for ever) and reads what came: 1 bytes came,
// 0 none in that time, -1 the input has ended. A resize meanwhile redraws at once.
int ScreenTty::wait_for_input(int timeout_ms) {
  pollfd p{restore_.input, POLLIN, 0};
  int n = poll_input(p, timeout_ms);
  while (n < 0 && errno == EINTR) {
    if (restore_.resized)
      flush_now();
    n = poll_input(p, timeout_ms);
  }
  if (n < 0)
    return -1;
  if (n == 0)
    return 0;
  std::array<char, 256> buffer;
  ssize_t got = ::read(restore_.input, buffer.data(), buffer.size());
  if (got < 0 && errno == EINTR) {
    // Another reader took the bytes first and a signal came in the read: a
    // stop from reading in the background, continued in the foreground, or
    // a resize. The screen is drawn as it wants, and the wait starts again.
    if (restore_.resized)
      flush_now();
    return 0;
  }
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
    return 0; // nothing after all: that is no end of the input
  if (got <= 0)
    return -1;
  input_.append(buffer.data(), static_cast<size_t>(got));
  return 1;
}

// Drops everything typed so far.
void ScreenTty::discard_input() {
  while (wait_for_input(0) > 0) {
  }
  input_.clear();
}

// The input has ended for good: the terminal's other side has gone without
// a hang-up signal reaching the program, or reading fails. No key will ever
// come, and no answer can stand in for one (Esc at the leave question goes
// back to the first menu, whose Esc asks again, for ever), so the program
// ends as a hang-up ends it. The terminal is put back first, as far as it
// still can be; then SIGHUP goes through the handlers in place (a job's guard
// removes its temporary target) and the program dies of it. Ignored, the
// signal gets its default action for this one time.
[[noreturn]] void ScreenTty::end_at_lost_input() {
  restore_terminal(restore_);
  ::raise(SIGHUP);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(SIGHUP, &dfl, nullptr);
  ::raise(SIGHUP);
  std::_Exit(128 + SIGHUP); // held back by the signal mask: the same end all the same
}

// Decodes keys from what has been read, reading more as needed; 0 when not
// blocking and nothing (more) is waiting, also once the input has ended. A
// read that waits on an ended input ends the program.
KeyCode ScreenTty::next_key(bool block) {
  for (;;) {
    if (input_.empty()) {
      const int got = wait_for_input(block ? -1 : 0);
      if (got < 0 && block)
        end_at_lost_input();
      if (got < 0 || (got == 0 && !block))
        return 0;
      if (got == 0)
        continue;
    }
    KeyDecoding d = decode_key(input_, false);
    if (d.result == KeyDecoding::Result::incomplete) {
      if (wait_for_input(escape_quiet_ms) > 0)
        continue;
      d = decode_key(input_, true);
    }
    input_.erase(0, d.length);
    if (d.result == KeyDecoding::Result::key)
      return d.key;
  }
}

// The screen is brought up to date first: what is dropped is what was typed
// before the user could see the screen that now waits.
void ScreenTty::key_drop() {
  flush_now();
  discard_input();
}

// Flush, then the next key: one already read with others is not lost.
KeyCode ScreenTty::key_wait() {
  flush_now();
  return next_key(true);
}

// Flush, then the next waiting key or 0.
KeyCode ScreenTty::key_poll() {
  screen_flush();
  if (poll_interval_.count() > 0 && input_.empty()) {
    const std::chrono::nanoseconds now = coarse_now();
    if (now - last_poll_ < poll_interval_)
      return 0;
    last_poll_ = now;
  }
  return next_key(false);
}

} // namespace dolmet
