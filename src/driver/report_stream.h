// The end of the report stream: a report that could not be written whole is
// a failure of the run, said where the user can still see it.
#pragma once

#include "engine/session.h"

namespace dolmet {

// Flushes the report stream. When any of the report could not be written (a
// failed or short write, or this flush), says so on standard error with the
// system's reason and returns the job-failure status in place of success;
// any other status is returned as it was.
int finish_report(Session &session, int status);

} // namespace dolmet
