// The program's main, shared by both editions' entry points.
#pragma once

#include "editions/edition.h"

namespace dolmet {

// A session on the edition: the command line, then a job or the interactive
// mode; returns the exit status.
int program_main(const Edition &edition, int argc, char **argv);

} // namespace dolmet
