// The run settings: set by the option word (or the interactive dialogue) and
// read by the job, the translator and the diagnostics. They live for the
// whole run and are never reset between jobs.
#pragma once

#include <cstdint>

#include "base/cell.h"

namespace dolmet {

struct RunSettings {
  int16_t listing = 1;                 // -v clears: no header, no macro listing
  int16_t stop_on_error = 1;           // -s clears: never pause or offer an edit
  uint16_t pace_delay = 0;             // -t: slow pace in the interactive report
  int16_t menubranch_continuation = 0; // each -m adds one
  CellRange translation_range{};       // -r; A1..IV8192 by default
};

} // namespace dolmet
