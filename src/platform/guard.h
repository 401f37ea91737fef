// What must not happen to a job that the program does not see coming: while
// the target is written to a temporary file, a signal that ends the program
// (the user's interrupt, a hang-up, a closed report pipe, a timer, a limit,
// a crash) must not leave that file behind; a target grown past the
// file-size limit fails as a write error instead of ending the program; and
// a mapped source cut short by another program, which makes the next read
// of a page past its new end fail with a bus error, must end the job as a
// failure, not a crash: the pages past the cut read as zeros from then on,
// and the job, asking source_cut(), fails as any job with a bad source does
// (where no such pages can be had, the program ends at once, as after any
// failed job: the dialogue's terminal is put back, the report written so
// far is flushed, the bad-format message follows, the temporary file is
// removed, status 3). A bus error anywhere else is left to the system, and a
// signal the program was started to ignore stays ignored.
//
// What a platform must provide: the members of JobGuard, and the
// process-wide state its handlers need (one guard lives at a time). Where
// the system has no signals or no mapping, what cannot happen there needs
// nothing: the constructor and end() may do no more than note the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dolmet {

class JobGuard {
public:
  // temp_path, when not empty, names the file to remove; it and the message
  // must outlive the guard.
  JobGuard(const char *temp_path, std::string_view message);
  JobGuard(const JobGuard &) = delete;
  JobGuard &operator=(const JobGuard &) = delete;
  ~JobGuard() { end(); }

  // The source is mapped from begin on (size bytes), until forget_source.
  void guard_source(const uint8_t *begin, size_t size);
  void forget_source();
  // Whether a read of the source has found it cut short since the guard
  // began: what was read past the cut was zeros.
  bool source_cut() const;
  // The temporary file is gone (renamed or removed): the handlers that were
  // there before come back.
  void end();

private:
  bool installed_ = false;
};

} // namespace dolmet
