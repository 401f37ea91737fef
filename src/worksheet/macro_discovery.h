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
// The same for a text of size bytes that holds no NUL and is followed by one.
bool looks_like_macro_text(const char *text, size_t size, const Selection &source);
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

// Sets the label filter's state as it is before the first record is read.
void reset_label_filter(JobTables &tables);

namespace detail {
bool search_backslash_name_at(const JobTables &tables, CellRef cell);
bool search_retained_label_above(const JobTables &tables, CellRef cell);
} // namespace detail

// Whether a range name beginning with a backslash has its first corner at
// the cell (the names in corner order). Most cells lie in columns where no
// such name begins, which the memo says at once.
inline bool backslash_name_at(const JobTables &tables, CellRef cell) {
  return tables.filter_memo.backslash_name_may_be_at(cell) &&
         detail::search_backslash_name_at(tables, cell);
}

// Whether a retained label stands in the same column one or two rows above
// the cell, which comes after every retained label.
inline bool retained_label_above(const JobTables &tables, CellRef cell) {
  const LabelFilterMemo &memo = tables.filter_memo;
  if (memo.rows_exact() && LabelFilterMemo::in_sheet(cell))
    return memo.retained_above(cell);
  return detail::search_retained_label_above(tables, cell);
}

// What the label filter asks of a label's cell, for the labels of a run of
// records read at once, while nothing is held: whether the cell is inside
// the translation range, and whether all the cell says lets filter_label
// write the label at once (it then holds it only if its text looks like a
// macro), with nothing else to do first. A false answer to the second
// leaves the label to filter_label, which decides and reports.
class LabelCellFilter {
public:
  LabelCellFilter(const JobState &job, const JobTables &tables, const RunSettings &settings)
      : tables_(tables), first_(settings.translation_range.first),
        columns_(
            span(settings.translation_range.first.column, settings.translation_range.last.column)),
        rows_(span(settings.translation_range.first.row, settings.translation_range.last.row)),
        // Labels come row by row; one before the last held is no business
        // of a run, nor is a name table out of corner order.
        may_pass_(job.low_memory && tables.names_ordered), last_(key(tables.last_retained)) {}

  bool in_range(CellRef at) const {
    return static_cast<uint32_t>(at.column - first_.column) <= columns_ &&
           static_cast<uint32_t>(at.row - first_.row) <= rows_;
  }
  bool position_passes(CellRef at) const {
    return may_pass_ && key(at) >= last_ && !backslash_name_at(tables_, at) &&
           !retained_label_above(tables_, at);
  }

private:
  // The largest offset from the first corner inside the range; an empty
  // range's is below every offset.
  static int64_t span(int16_t first, int16_t last) { return last >= first ? last - first : -1; }
  // Orders cells row by row, each row from left to right.
  static uint32_t key(CellRef at) {
    return static_cast<uint32_t>(at.row + 32768) << 16 | static_cast<uint32_t>(at.column + 32768);
  }
  const JobTables &tables_;
  CellRef first_;
  int64_t columns_;
  int64_t rows_;
  bool may_pass_;
  uint32_t last_;
};

// looks_like_macro_text, told whether the text holds none of "{", "@" and
// "~": such a text looks like a macro only by its slash.
inline bool text_looks_like_macro(const char *text, size_t size, bool plain,
                                  const Selection &source) {
  if (plain)
    return size > 1 && text[0] == '\'' && text[1] == '/';
  return looks_like_macro_text(text, size, source);
}

} // namespace dolmet
