// One translation job: a source worksheet in, a target worksheet out, the
// macros translated on the way.
#pragma once

#include <string>

#include "engine/session.h"

namespace dolmet {

enum class JobResult { done, failed };

// Runs a job from opening the files to closing them. done only when the
// target was written whole and no fatal report was made.
JobResult translate_worksheet(Session &session, const std::string &source_name,
                              const std::string &target_name);

} // namespace dolmet
