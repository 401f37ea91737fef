#include "platform/threads.h"

#include <csignal>
#include <pthread.h>
#include <system_error>

namespace dolmet::platform {

bool start_quiet_thread(std::thread &thread, std::function<void()> body) {
  // The new thread inherits the mask it is started under.
  sigset_t all, before;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &before);
  try {
    thread = std::thread(std::move(body));
  } catch (const std::system_error &) {
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return thread.joinable();
}

} // namespace dolmet::platform
