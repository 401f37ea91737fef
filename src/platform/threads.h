// A thread for work that must not take the program's signals.
//
// What a platform must provide: start_quiet_thread. Where threads cannot
// be had (a build without them), it returns false and the caller does the
// work in its own thread.
#pragma once

#include <functional>
#include <thread>

namespace dolmet::platform {

// Starts thread running body, with every signal held from it: those that
// end the program, and a fault of a mapped file cut short, stay with the
// thread that handles them. False, and thread left empty, when no thread
// can be had.
bool start_quiet_thread(std::thread &thread, std::function<void()> body);

} // namespace dolmet::platform
