// The report stream's two ends: how its bytes are shown, chosen at start-up,
// and a report that could not be written whole, which is a failure of the
// run, said where the user can still see it.
#pragma once

#include "engine/session.h"

namespace dolmet {

// Chooses how the report stream shows its bytes: as they stand into a file
// or a pipe; on a terminal as its locale (LC_ALL, LC_CTYPE, LANG) can show
// them.
void start_report(Console &console);

// Flushes the report stream. When any of the report could not be written (a
// failed or short write, or this flush), says so on standard error with the
// system's reason and returns the job-failure status in place of success;
// any other status is returned as it was.
int finish_report(Session &session, int status);

} // namespace dolmet
