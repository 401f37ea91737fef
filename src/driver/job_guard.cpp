#include "driver/job_guard.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "base/write_fully.h"

namespace dolmet {

namespace {

constexpr std::array<int, 5> kLeavingSignals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE};

// The one piece of process-wide state here: a signal handler gets no
// arguments, so it finds the job's files and the handlers it replaced here.
// Set while a guard lives.
struct GuardState {
  std::atomic<const char *> temp_path{nullptr};
  std::atomic<const uint8_t *> source{nullptr};
  std::atomic<size_t> source_size{0};
  std::atomic<const char *> message{nullptr};
  std::atomic<size_t> message_size{0};
  std::array<struct sigaction, kLeavingSignals.size()> previous{};
  std::array<bool, kLeavingSignals.size()> replaced{};
  struct sigaction previous_bus {};
};
GuardState guard_state;

constexpr int kJobFailed = 3;

void remove_temporary_file() {
  if (const char *path = guard_state.temp_path.load())
    ::unlink(path);
}

// The file goes; then the handler that was there before (the terminal's in
// the dialogue, or the default action) takes the signal, delivered again
// when this handler returns.
void on_leaving_signal(int sig) {
  remove_temporary_file();
  for (size_t i = 0; i < kLeavingSignals.size(); ++i)
    if (kLeavingSignals[i] == sig)
      ::sigaction(sig, &guard_state.previous[i], nullptr);
  ::raise(sig);
}

void on_bus_error(int sig, siginfo_t *info, void *) {
  const auto *address = static_cast<const uint8_t *>(info->si_addr);
  const uint8_t *begin = guard_state.source.load();
  if (begin == nullptr || address < begin || address >= begin + guard_state.source_size.load()) {
    // Not the source's doing: the action before, when the access is tried again.
    ::sigaction(sig, &guard_state.previous_bus, nullptr);
    return;
  }
  // The fault is a read of the source's bytes, which the report's stream
  // never makes itself (it prints copies of worksheet text), so the stream
  // is not in the middle of anything and may be flushed.
  std::fflush(stdout);
  if (const char *message = guard_state.message.load())
    write_fully(STDOUT_FILENO, message, guard_state.message_size.load());
  remove_temporary_file();
  ::_exit(kJobFailed);
}

} // namespace

JobGuard::JobGuard(const char *temp_path, std::string_view message) {
  guard_state.temp_path = temp_path != nullptr && *temp_path != '\0' ? temp_path : nullptr;
  guard_state.message = message.data();
  guard_state.message_size = message.size();
  guard_state.source = nullptr;
  struct sigaction leaving {};
  leaving.sa_handler = on_leaving_signal;
  sigemptyset(&leaving.sa_mask);
  for (size_t i = 0; i < kLeavingSignals.size(); ++i) {
    struct sigaction &before = guard_state.previous[i];
    guard_state.replaced[i] = false;
    if (::sigaction(kLeavingSignals[i], nullptr, &before) != 0 || before.sa_handler == SIG_IGN)
      continue; // a signal the program was started to ignore stays ignored
    guard_state.replaced[i] = ::sigaction(kLeavingSignals[i], &leaving, nullptr) == 0;
  }
  struct sigaction bus {};
  bus.sa_sigaction = on_bus_error;
  bus.sa_flags = SA_SIGINFO;
  sigemptyset(&bus.sa_mask);
  ::sigaction(SIGBUS, &bus, &guard_state.previous_bus);
  installed_ = true;
}

void JobGuard::guard_source(const uint8_t *begin, size_t size) {
  guard_state.source_size = size;
  guard_state.source = begin;
}

void JobGuard::forget_source() { guard_state.source = nullptr; }

void JobGuard::end() {
  if (!installed_)
    return;
  installed_ = false;
  guard_state.temp_path = nullptr;
  guard_state.source = nullptr;
  ::sigaction(SIGBUS, &guard_state.previous_bus, nullptr);
  for (size_t i = 0; i < kLeavingSignals.size(); ++i)
    if (guard_state.replaced[i])
      ::sigaction(kLeavingSignals[i], &guard_state.previous[i], nullptr);
}

} // namespace dolmet
