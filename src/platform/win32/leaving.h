// The console's control events (Ctrl-C, Ctrl-Break, a closed console, a
// log-off or a shut-down) end the program from a thread of the system's
// own, while the program's thread goes on. What must be put right before
// it ends is registered here, and one handler does it: the job's temporary
// file is removed and the console given back its modes, and the program
// ends with the status Windows gives a program that Ctrl-C ends. The temporary file
// is renamed into place under the same lock the handler takes, so that an
// event coming meanwhile finds the file either still there (and removes it,
// the target untouched) or already the target (and leaves it).
#pragma once

#include <string>

namespace dolmet::platform::win32 {

// Installs the handler (and the same for a crash), once.
void handle_leaving_events();

// What the handler does, for the program's own ends that come as suddenly:
// the lock taken for good, the temporary file removed, the console given
// back. The caller then ends the program.
void end_for_failure();

// The file to remove if the program is ended: while a job writes its target.
void set_leaving_file(const std::wstring &path);
void clear_leaving_file();

// Held while the temporary file takes the target's name, and by the handler
// from the moment it runs (the program's thread then never gets it back).
class LeavingLock {
public:
  LeavingLock();
  ~LeavingLock();
  LeavingLock(const LeavingLock &) = delete;
  LeavingLock &operator=(const LeavingLock &) = delete;
};

// Called by the handler, the lock held, after the file is removed: gives
// the console back. Set by the console's code; must not wait for the
// program's thread.
void set_console_restore(void (*restore)());

} // namespace dolmet::platform::win32
