#include "platform/guard.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/posix/signals.h"

namespace dolmet {

using namespace platform;

namespace {

// The one piece of process-wide state here: a signal handler gets no
// arguments, so it finds the job's files and the handlers it replaced here.
// Set while a guard lives; the handlers replaced are kept by signal number.
struct GuardState {
  std::atomic<const char *> temp_path{nullptr};
  std::atomic<const uint8_t *> source{nullptr};
  std::atomic<size_t> source_size{0};
  std::atomic<bool> source_cut{false};
  size_t page_size = 4096;
  std::atomic<const char *> message{nullptr};
  std::atomic<size_t> message_size{0};
  std::array<struct sigaction, NSIG> previous{};
  std::array<bool, NSIG> replaced{};
  struct sigaction previous_bus {};
  struct sigaction previous_file_size {};
};
GuardState guard_state;

constexpr int kJobFailed = 3;

void remove_temporary_file() {
  if (const char *path = guard_state.temp_path.load())
    ::unlink(path);
}

// The file goes; then the handler that was there before (the terminal's in
// the dialogue, or the default action) takes the signal, delivered again
// when this handler returns. A fault of an instruction is not: the
// instruction faults again, with its details for the handler before (a
// sanitizer's report).
void on_leaving_signal(int sig, siginfo_t *info, void *) {
  if (sig <= 0 || sig >= NSIG)
    return;
  const struct sigaction &before = guard_state.previous[static_cast<size_t>(sig)];
  ::sigaction(sig, &before, nullptr);
  // A signal the program was started to ignore, come in the moment the guard
  // held it before giving it back: it stays ignored, and the job goes on.
  if (before.sa_handler == SIG_IGN)
    return;
  remove_temporary_file();
  if (!is_instruction_fault(sig, info))
    ::raise(sig);
}

// A read of the source's bytes past where another program has cut it: the
// pages from the one read to the end of the mapping become pages of zeros,
// so that the read, tried again, finds bytes, and the job, told its source
// was cut, fails as soon as it looks (as it does after reading, and before
// its target could take the name). The job thus ends as any failed job
// does, in the dialogue too, which goes on. Only when the pages cannot be
// had does the program end here.
void on_bus_error(int sig, siginfo_t *info, void *) {
  const auto *address = static_cast<const uint8_t *>(info->si_addr);
  const uint8_t *begin = guard_state.source.load();
  const size_t size = guard_state.source_size.load();
  if (begin == nullptr || address < begin || address >= begin + size) {
    // Not the source's doing: the action before, when the access is tried again.
    ::sigaction(sig, &guard_state.previous_bus, nullptr);
    return;
  }
  const size_t from = static_cast<size_t>(address - begin) & ~(guard_state.page_size - 1);
  guard_state.source_cut = true;
  if (::mmap(const_cast<uint8_t *>(begin + from), size - from, PROT_READ,
             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED)
    return;
  // The program ends here, past the handlers of the dialogue's terminal:
  // the terminal is put back first, and the message shows on it.
  put_terminal_back();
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
  guard_state.source_cut = false;
  guard_state.page_size = page_size();
  struct sigaction leaving {};
  leaving.sa_sigaction = on_leaving_signal;
  leaving.sa_flags = SA_SIGINFO;
  sigemptyset(&leaving.sa_mask);
  guard_state.replaced.fill(false);
  // Each handler is put in place at once, the one it replaces given back in
  // the same call: one call per signal, where asking first would be two.
  auto take = [&leaving](int sig) {
    auto i = static_cast<size_t>(sig);
    struct sigaction &before = guard_state.previous[i];
    if (::sigaction(sig, &leaving, &before) != 0)
      return;
    if (before.sa_handler == SIG_IGN) {
      // A signal the program was started to ignore stays ignored.
      ::sigaction(sig, &before, nullptr);
      return;
    }
    guard_state.replaced[i] = true;
  };
  for_each_sent_signal(take);
  for (int sig : kFaultSignals)
    take(sig);
  // A target grown past the file-size limit is a write that fails, and is
  // reported as such, instead of the end of the program.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, &guard_state.previous_file_size);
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

bool JobGuard::source_cut() const { return guard_state.source_cut.load(); }

void JobGuard::end() {
  if (!installed_)
    return;
  installed_ = false;
  guard_state.temp_path = nullptr;
  guard_state.source = nullptr;
  ::sigaction(SIGBUS, &guard_state.previous_bus, nullptr);
  ::sigaction(SIGXFSZ, &guard_state.previous_file_size, nullptr);
  for (size_t i = 0; i < guard_state.replaced.size(); ++i)
    if (guard_state.replaced[i])
      ::sigaction(static_cast<int>(i), &guard_state.previous[i], nullptr);
}

} // namespace dolmet
