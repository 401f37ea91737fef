// Between the wasm platform's console and guard: in raw mode at the pause
// the keys that send a signal from the terminal (Ctrl-C, Ctrl-\) come as
// bytes, and end the program here as that signal ends it on a POSIX
// system.
#pragma once

namespace dolmet::platform::wasm {

// Removes the temporary file of the job that has one, then sends node the
// signal named ("SIGINT", "SIGQUIT"), by which its main thread ends it;
// the number gives the status should node not end by it.
[[noreturn]] void end_by_signal(const char *name, int number);

} // namespace dolmet::platform::wasm
