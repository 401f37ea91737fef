#include "platform/guard.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/files.h"
#include "platform/win32/leaving.h"
#include "platform/win32/system.h"

namespace dolmet {

namespace {

constexpr int kJobFailed = 3;

// What the handler of a failed read of the mapped source needs: it gets no
// arguments. One guard lives at a time.
struct GuardState {
  std::atomic<const uint8_t *> source{nullptr};
  std::atomic<size_t> source_size{0};
  std::atomic<const char *> message{nullptr};
  std::atomic<size_t> message_size{0};
  std::atomic<bool> handler_added{false};
};
GuardState guard_state;

// A page of the mapped source that the system could not read (a network
// folder gone, a failing disk): the program cannot go on reading, and ends
// as after any failed job: the report so far, the bad-format message, the
// temporary file removed, status 3. A file cut short cannot come here: the
// system keeps a mapped file from being made shorter.
LONG WINAPI on_exception(EXCEPTION_POINTERS *exception) {
  const EXCEPTION_RECORD *record = exception->ExceptionRecord;
  const uint8_t *begin = guard_state.source.load();
  if (record->ExceptionCode != EXCEPTION_IN_PAGE_ERROR || begin == nullptr ||
      record->NumberParameters < 2)
    return EXCEPTION_CONTINUE_SEARCH;
  const auto *address = reinterpret_cast<const uint8_t *>(record->ExceptionInformation[1]);
  if (address < begin || address >= begin + guard_state.source_size.load())
    return EXCEPTION_CONTINUE_SEARCH;
  platform::win32::end_for_failure();
  std::fflush(stdout);
  if (const char *message = guard_state.message.load())
    platform::write_fully(1, message, guard_state.message_size.load());
  ::ExitProcess(kJobFailed);
}

} // namespace

JobGuard::JobGuard(const char *temp_path, std::string_view message) {
  guard_state.message = message.data();
  guard_state.message_size = message.size();
  guard_state.source = nullptr;
  if (temp_path != nullptr && *temp_path != '\0')
    platform::win32::set_leaving_file(platform::win32::widen(temp_path));
  if (!guard_state.handler_added.exchange(true))
    ::AddVectoredExceptionHandler(1, on_exception);
  installed_ = true;
}

void JobGuard::guard_source(const uint8_t *begin, size_t size) {
  guard_state.source_size = size;
  guard_state.source = begin;
}

void JobGuard::forget_source() { guard_state.source = nullptr; }

// The system keeps a mapped file from being cut short.
bool JobGuard::source_cut() const { return false; }

void JobGuard::end() {
  if (!installed_)
    return;
  installed_ = false;
  guard_state.source = nullptr;
  platform::win32::clear_leaving_file();
}

} // namespace dolmet
