#include "platform/console.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/win32/console_keys.h"
#include "platform/win32/leaving.h"
#include "platform/win32/system.h"

namespace dolmet::platform {

namespace {

using win32::handle_of;
using win32::is_console;

// Writes UTF-8 text on a console as its characters; a character cut at the
// end waits in carry for the next call.
bool write_console_utf8(HANDLE console, std::string_view bytes, std::string *carry) {
  std::string joined;
  if (carry != nullptr && !carry->empty()) {
    joined = *carry + std::string(bytes);
    bytes = joined;
    carry->clear();
  }
  size_t whole = bytes.size();
  // The start of a last character that has not all come yet.
  size_t lead = whole;
  while (lead > 0 && whole - lead < 4 &&
         (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80)
    --lead;
  if (lead > 0) {
    const auto first = static_cast<unsigned char>(bytes[lead - 1]);
    const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (length > 1 && whole - (lead - 1) < length)
      whole = lead - 1;
  }
  if (carry != nullptr)
    *carry = std::string(bytes.substr(whole));
  const std::wstring wide = win32::widen(bytes.substr(0, whole));
  const wchar_t *at = wide.data();
  size_t left = wide.size();
  while (left > 0) {
    DWORD written = 0;
    const DWORD part = left > 8192 ? 8192 : static_cast<DWORD>(left);
    if (!::WriteConsoleW(console, at, part, &written, nullptr) || written == 0)
      return false;
    at += written;
    left -= written;
  }
  return true;
}

// What the control handler, a crash and exit() need to give the console
// back: process-wide, as they get no arguments. Set while a TtyLink has the
// console, or while the command line's pause waits for its key.
struct ConsoleRestore {
  std::atomic<bool> held{false};
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE output = INVALID_HANDLE_VALUE;
  bool have_input_mode = false;
  bool have_output_mode = false;
  DWORD input_mode = 0;
  DWORD output_mode = 0;
  std::string_view leave;
};
ConsoleRestore console_restore;
std::atomic<bool> exit_hook_installed{false};

void restore_console_now() {
  ConsoleRestore &r = console_restore;
  if (!r.held.exchange(false))
    return;
  if (!r.leave.empty() && is_console(r.output))
    write_console_utf8(r.output, r.leave, nullptr);
  if (r.have_output_mode)
    ::SetConsoleMode(r.output, r.output_mode);
  if (r.have_input_mode) {
    ::SetConsoleMode(r.input, r.input_mode);
    ::FlushConsoleInputBuffer(r.input);
  }
}

void hold_console(HANDLE input, HANDLE output, std::string_view leave) {
  ConsoleRestore &r = console_restore;
  r.input = input;
  r.output = output;
  r.leave = leave;
  r.have_input_mode = is_console(input) && ::GetConsoleMode(input, &r.input_mode);
  r.have_output_mode = is_console(output) && ::GetConsoleMode(output, &r.output_mode);
  win32::set_console_restore(restore_console_now);
  if (!exit_hook_installed.exchange(true))
    std::atexit(restore_console_now);
  r.held = true;
}

} // namespace

// A console's handle, not the C library's test: that takes every character
// device for a terminal, the null device NUL too.
bool is_terminal(int fd) { return is_console(handle_of(fd)); }

bool terminal_size(int fd, int &rows, int &columns) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!::GetConsoleScreenBufferInfo(handle_of(fd), &info))
    return false;
  rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  columns = info.srWindow.Right - info.srWindow.Left + 1;
  return true;
}

size_t write_terminal_text(std::FILE *stream, std::string_view text) {
  const int fd = stream != nullptr ? ::_fileno(stream) : -1;
  HANDLE console = handle_of(fd);
  if (!is_console(console))
    return std::fwrite(text.data(), 1, text.size(), stream);
  // What the stream holds goes first, in order.
  if (std::fflush(stream) != 0)
    return 0;
  return write_console_utf8(console, text, nullptr) ? text.size() : 0;
}

bool terminal_draws_sequences(int fd) {
  // Asked of the console itself: virtual-terminal processing is there from
  // Windows 10 on, and the mode is put back as it was.
  HANDLE output = handle_of(fd);
  DWORD mode = 0;
  if (!is_console(output) || !::GetConsoleMode(output, &mode))
    return false;
  if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0)
    return true;
  if (!::SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING))
    return false;
  ::SetConsoleMode(output, mode);
  return true;
}

std::chrono::nanoseconds coarse_clock() {
  // The performance counter is read without entering the system.
  static const LONGLONG frequency = [] {
    LARGE_INTEGER f{};
    ::QueryPerformanceFrequency(&f);
    return f.QuadPart > 0 ? f.QuadPart : 1;
  }();
  LARGE_INTEGER now{};
  ::QueryPerformanceCounter(&now);
  const LONGLONG seconds = now.QuadPart / frequency;
  const LONGLONG rest = now.QuadPart % frequency;
  return std::chrono::seconds(seconds) + std::chrono::nanoseconds(rest * 1000000000LL / frequency);
}

// No echo, no line editing; Ctrl-C still ends the program (its handler
// gives the mode back first). Keys typed before do not count, and neither
// does the rest of what the key sent.
uint16_t read_terminal_key(int fd) {
  HANDLE input = handle_of(fd);
  if (!is_console(input))
    return 0;
  hold_console(input, INVALID_HANDLE_VALUE, {});
  ::SetConsoleMode(input, ENABLE_PROCESSED_INPUT);
  ::FlushConsoleInputBuffer(input);
  uint16_t got = 0;
  win32::ConsoleKeys keys;
  std::string bytes;
  while (bytes.empty()) {
    INPUT_RECORD record{};
    DWORD count = 0;
    if (!::ReadConsoleInputW(input, &record, 1, &count))
      break;
    if (count == 1)
      keys.add(record, bytes);
  }
  if (!bytes.empty())
    got = static_cast<unsigned char>(bytes[0]);
  restore_console_now();
  return got;
}

void put_terminal_back() { restore_console_now(); }

bool has_dialogue() { return true; }

struct TtyLink::State {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE output = INVALID_HANDLE_VALUE;
  std::string_view enter;
  std::string_view leave;
  bool taken = false;
  bool resized = false;
  std::string pending; // key bytes read from the console, not yet given
  std::string carry;   // a character's first bytes sent, its last not yet
  win32::ConsoleKeys keys;

  // Reads the records the console holds now into pending; false when the
  // console cannot be read.
  bool take_records() {
    DWORD waiting = 0;
    if (!::GetNumberOfConsoleInputEvents(input, &waiting))
      return false;
    while (waiting > 0) {
      INPUT_RECORD records[64];
      DWORD count = 0;
      const DWORD want = waiting < 64 ? waiting : 64;
      if (!::ReadConsoleInputW(input, records, want, &count))
        return false;
      for (DWORD i = 0; i < count; ++i)
        if (keys.add(records[i], pending))
          resized = true;
      waiting = count < waiting ? waiting - count : 0;
    }
    return true;
  }
};

TtyLink::TtyLink(int input, int output, std::string_view enter, std::string_view leave)
    : state_(std::make_unique<State>()) {
  state_->input = handle_of(input);
  state_->output = handle_of(output);
  state_->enter = enter;
  state_->leave = leave;
}

TtyLink::~TtyLink() = default;

void TtyLink::take() {
  State &s = *state_;
  if (is_console(s.input)) {
    hold_console(s.input, s.output, s.leave);
    // Every key as it comes, Ctrl-C among them (key 3, as on DOS), the
    // window's changes of size, and the keys' escape sequences where the
    // console makes them.
    if (!::SetConsoleMode(s.input, ENABLE_WINDOW_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT))
      ::SetConsoleMode(s.input, ENABLE_WINDOW_INPUT);
    ::FlushConsoleInputBuffer(s.input);
  }
  DWORD mode = 0;
  if (is_console(s.output) && ::GetConsoleMode(s.output, &mode)) {
    // The escape sequences drawn, a line feed that only goes down.
    mode |= ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING;
    if (!::SetConsoleMode(s.output, mode | DISABLE_NEWLINE_AUTO_RETURN))
      ::SetConsoleMode(s.output, mode);
  }
  s.taken = true;
  s.resized = false;
  send(s.enter);
}

void TtyLink::restore() {
  if (!state_->taken)
    return;
  state_->taken = false;
  if (console_restore.held) {
    restore_console_now();
  } else {
    send(state_->leave);
  }
}

void TtyLink::send(std::string_view bytes) const {
  State &s = *state_;
  if (is_console(s.output)) {
    write_console_utf8(s.output, bytes, &s.carry);
    return;
  }
  DWORD written = 0;
  while (!bytes.empty() &&
         ::WriteFile(s.output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written > 0)
    bytes.remove_prefix(written);
}

// The console has no stops: a program is never given back and taken again.
bool TtyLink::stopped() const { return false; }
void TtyLink::take_back_after_stop() {}
bool TtyLink::take_continued() { return false; }

bool TtyLink::resized() const { return state_->resized; }

bool TtyLink::take_resized() {
  const bool was = state_->resized;
  state_->resized = false;
  return was;
}

TtyLink::Wait TtyLink::wait(int timeout_ms, const std::function<void()> &) {
  State &s = *state_;
  const ULONGLONG start = ::GetTickCount64();
  for (;;) {
    if (s.resized)
      return Wait::interrupted;
    if (!s.pending.empty())
      return Wait::ready;
    DWORD slice = INFINITE;
    if (timeout_ms >= 0) {
      const ULONGLONG spent = ::GetTickCount64() - start;
      slice = spent >= static_cast<ULONGLONG>(timeout_ms)
                  ? 0
                  : static_cast<DWORD>(static_cast<ULONGLONG>(timeout_ms) - spent);
    }
    const DWORD waited = ::WaitForSingleObject(s.input, slice);
    if (waited == WAIT_TIMEOUT)
      return Wait::quiet;
    if (waited != WAIT_OBJECT_0 || !s.take_records())
      return Wait::ended;
    // Records without a key (the mouse, the focus) are read and passed over.
  }
}

long TtyLink::read(char *data, size_t size) {
  State &s = *state_;
  if (s.pending.empty() && !s.take_records())
    return -1;
  const size_t n = s.pending.size() < size ? s.pending.size() : size;
  s.pending.copy(data, n);
  s.pending.erase(0, n);
  return static_cast<long>(n);
}

// As a closed console ends the program: the console put back as far as it
// still can be, the temporary file removed.
[[noreturn]] void TtyLink::end_as_hang_up() {
  restore_console_now();
  win32::end_for_failure();
  ::ExitProcess(128 + 1);
}

} // namespace dolmet::platform
