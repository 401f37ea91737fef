// Between the wasm platform's console and guard: node runs no handler of
// the program's for a signal, so a key that would send one from the
// terminal at the pause (Ctrl-C, Ctrl-\) ends the program here as that
// signal ends it on a POSIX system.
#pragma once

namespace dolmet::platform::wasm {

// Removes the temporary file of the job that has one, then ends node by
// the signal named ("SIGINT", "SIGQUIT"), whose number is the status
// where node would not end by it, as the guard's handler would.
[[noreturn]] void end_by_signal(const char *name, int number);

} // namespace dolmet::platform::wasm
