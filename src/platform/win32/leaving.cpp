#include "platform/win32/leaving.h"

#include <atomic>

#include "platform/win32/system.h"

namespace dolmet::platform::win32 {

namespace {

// Process-wide, as the handler gets no arguments. The path is a fixed
// buffer so that the handler reads it without the program's thread
// changing it under it (both hold the lock).
struct LeavingState {
  CRITICAL_SECTION lock;
  std::atomic<bool> installed{false};
  wchar_t path[32768] = {};
  std::atomic<void (*)()> restore_console{nullptr};
};
LeavingState leaving_state;

// Made once, before either side takes it.
CRITICAL_SECTION &lock() {
  static const bool made = [] {
    ::InitializeCriticalSection(&leaving_state.lock);
    return true;
  }();
  (void)made;
  return leaving_state.lock;
}

// The program ends here, with the status Windows gives a program Ctrl-C
// ends, and without the C library's ending (the program's thread, stopped
// anywhere, may hold its streams): as a signal ends a program elsewhere.
BOOL WINAPI on_control_event(DWORD) {
  end_for_failure();
  ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
  return TRUE;
}

// A crash: the same, then the system's report and the end.
LONG WINAPI on_crash(EXCEPTION_POINTERS *) {
  end_for_failure();
  return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

void handle_leaving_events() {
  (void)lock();
  if (leaving_state.installed.exchange(true))
    return;
  ::SetConsoleCtrlHandler(on_control_event, TRUE);
  ::SetUnhandledExceptionFilter(on_crash);
}

void end_for_failure() {
  // Taken for good: the program's thread must not rename the file now.
  ::EnterCriticalSection(&lock());
  if (leaving_state.path[0] != L'\0') {
    ::DeleteFileW(leaving_state.path);
    leaving_state.path[0] = L'\0';
  }
  if (void (*restore)() = leaving_state.restore_console.load())
    restore();
}

void set_leaving_file(const std::wstring &path) {
  handle_leaving_events();
  LeavingLock held;
  const size_t room = sizeof leaving_state.path / sizeof leaving_state.path[0] - 1;
  const size_t n = path.size() < room ? path.size() : room;
  path.copy(leaving_state.path, n);
  leaving_state.path[n] = L'\0';
}

void clear_leaving_file() {
  LeavingLock held;
  leaving_state.path[0] = L'\0';
}

LeavingLock::LeavingLock() { ::EnterCriticalSection(&lock()); }
LeavingLock::~LeavingLock() { ::LeaveCriticalSection(&lock()); }

void set_console_restore(void (*restore)()) {
  handle_leaving_events();
  leaving_state.restore_console = restore;
}

} // namespace dolmet::platform::win32
