#include "platform/threads.h"

#include <system_error>

namespace dolmet::platform {

// No signals here: a control event comes on a thread of the system's own.
bool start_quiet_thread(std::thread &thread, std::function<void()> body) {
  try {
    thread = std::thread(std::move(body));
  } catch (const std::system_error &) {
    return false;
  }
  return true;
}

} // namespace dolmet::platform
