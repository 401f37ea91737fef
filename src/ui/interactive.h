// The full-screen interactive mode, entered when no source file is named.
#pragma once

#include "engine/session.h"

namespace dolmet {

// Runs the interactive dialogue until the user leaves; the exit status.
int run_interactive(Session &session);

} // namespace dolmet
