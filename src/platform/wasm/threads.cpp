#include "platform/threads.h"

namespace dolmet::platform {

// The node build has no threads: the job writes its target itself.
bool start_quiet_thread(std::thread &, std::function<void()>) { return false; }

} // namespace dolmet::platform
