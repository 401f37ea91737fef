// A mapped source file read while another program cuts it short makes the
// next read of a page past its new end fail with a bus error. While a job
// reads a mapped source the guard turns that into a clean end of the job:
// the report written so far is flushed, the bad-format message follows, the
// temporary target is removed and the program exits with status 3, as after
// any failed job. A bus error anywhere else is left to the system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <signal.h>

namespace dolmet {

class SourceGuard {
public:
  // Guards the mapping (none when begin is null: the guard then does
  // nothing). temp_path, when not empty, names the file to remove; it and
  // the message must outlive the guard.
  SourceGuard(const uint8_t *begin, size_t size, const char *temp_path, std::string_view message);
  SourceGuard(const SourceGuard &) = delete;
  SourceGuard &operator=(const SourceGuard &) = delete;
  ~SourceGuard() { end(); }
  // The mapping is gone: the handler that was there before comes back.
  void end();

private:
  bool installed_ = false;
  struct sigaction previous_ {};
};

} // namespace dolmet
