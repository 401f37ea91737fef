// Taking range names and label cells into the job's tables while the source
// is read: the capacity checks, the label filter (which labels stay in
// memory for translation), and the recognition of text that looks like a
// macro.
#pragma once

#include <memory>
#include <string_view>

#include "base/settings.h"
#include "national/national_tables.h"
#include "worksheet/job_state.h"
#include "worksheet/tables.h"

namespace dolmet {

// True when the label's text looks like macro keystrokes in the source version.
bool looks_like_macro(const LabelCell &cell, const Selection &source);
// looks_like_macro, asked once per text: the label filter and the automatic
// scans of a large job ask it of the same cells.
inline bool label_looks_like_macro(LabelCell &cell, const Selection &source) {
  if (cell.looks < 0)
    cell.looks = looks_like_macro(cell, source) ? 1 : 0;
  return cell.looks != 0;
}

// Name intake, before the record is copied: false (after a fatal report)
// when the table is full.
bool names_have_room(JobState &job, const JobTables &tables);
// Name intake, after the record was copied and its body captured.
bool add_range_name(JobState &job, JobTables &tables, const uint8_t *body, size_t size);

// Label intake, before the body is read: false (after a fatal report) when full.
bool labels_have_room(JobState &job, const JobTables &tables);

// What the label filter decided.
enum class LabelFate { retained, write_now, fatal };

// Decides whether a label read from the source is held for translation;
// appends it to the table when it is.
LabelFate filter_label(JobState &job, JobTables &tables, const RunSettings &settings,
                       const Selection &source, LabelCell &cell);

} // namespace dolmet
