#include "driver/source_guard.h"

#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace dolmet {

namespace {

// The one piece of process-wide state here: a signal handler gets no
// arguments, so it finds the guarded mapping and what to do about it here.
// Set while a guard lives, else empty.
struct GuardState {
  std::atomic<const uint8_t *> begin{nullptr};
  std::atomic<size_t> size{0};
  std::atomic<const char *> temp_path{nullptr};
  std::atomic<const char *> message{nullptr};
  std::atomic<size_t> message_size{0};
};
GuardState guard_state;

constexpr int kJobFailed = 3;

void write_all(int fd, const char *data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n <= 0)
      return;
    data += n;
    size -= static_cast<size_t>(n);
  }
}

void on_bus_error(int sig, siginfo_t *info, void *) {
  const auto *address = static_cast<const uint8_t *>(info->si_addr);
  const uint8_t *begin = guard_state.begin.load();
  if (begin == nullptr || address < begin || address >= begin + guard_state.size.load()) {
    // Not the source's doing: the default action, when the access is tried again.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    return;
  }
  // The fault is a read of the source's bytes, which the report's stream
  // never makes itself (it prints copies of worksheet text), so the stream
  // is not in the middle of anything and may be flushed.
  std::fflush(stdout);
  if (const char *message = guard_state.message.load())
    write_all(STDOUT_FILENO, message, guard_state.message_size.load());
  if (const char *path = guard_state.temp_path.load())
    ::unlink(path);
  ::_exit(kJobFailed);
}

} // namespace

SourceGuard::SourceGuard(const uint8_t *begin, size_t size, const char *temp_path,
                         std::string_view message) {
  if (begin == nullptr)
    return;
  guard_state.size = size;
  guard_state.temp_path = temp_path != nullptr && *temp_path != '\0' ? temp_path : nullptr;
  guard_state.message = message.data();
  guard_state.message_size = message.size();
  guard_state.begin = begin;
  struct sigaction action {};
  action.sa_sigaction = on_bus_error;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  installed_ = ::sigaction(SIGBUS, &action, &previous_) == 0;
}

void SourceGuard::end() {
  if (!installed_)
    return;
  installed_ = false;
  ::sigaction(SIGBUS, &previous_, nullptr);
  guard_state.begin = nullptr;
  guard_state.temp_path = nullptr;
}

} // namespace dolmet
