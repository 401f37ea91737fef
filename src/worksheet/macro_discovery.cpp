/*
 * Decides for each label read whether it is held for translation or written at once, and takes in
 * range names. A label inside the translation range is held, except that a low-memory job holds it
 * only if it looks like a macro, begins a backslash name or closely follows a held label in its
 * column. Adding a name clears names_ordered, and a low-memory filter_label sorts again before it
 * searches. Full tables and failed allocations end in report_fatal.
 */
#include "worksheet/macro_discovery.h"

#include <cstring>
#include <new>

#include "base/references.h"
#include "worksheet/record_stream.h"

namespace dolmet {

bool looks_like_macro(const LabelCell &cell, const Selection &source) {
  return looks_like_macro_text(cell.text.c_str(), cell.text.size(), source);
}

bool looks_like_macro_text(const char *text, size_t size, const Selection &source) {
  if (size == 0 || text[0] != '\'')
    return false;
  if (size > 1 && text[1] == '/')
    return true;
  // The text holds no NUL and ends with one, so every lookup ends at the
  // text's end.
  const char *p = text + 1;
  // Each brace or at-sign is tried as the start of a key word or function of the source version; a
  // failed lookup moves on one byte, and a tilde is looked for only when the scan finds nothing.
  while (*p != '\0') {
    if (*p == '{') {
      // An empty pair of braces settles the answer here: '{}} is a macro, '{}x~ is not, although
      // it holds a tilde.
      if (p[1] == '}')
        return p[2] == '}';
      if (p[1] == '\0')
        break;
      if (lookup_word(source.keys_view, p + 1, nullptr) >= 0)
        return true;
    } else if (*p == '@') {
      if (lookup_word(source.functions_view, p + 1, nullptr) >= 0)
        return true;
    }
    ++p;
  }
  return std::memchr(text, '~', size) != nullptr;
}

bool names_have_room(JobState &job, const JobTables &tables) {
  if (tables.names.size() < kMaxNames)
    return true;
  report_fatal(job, job.messages->msg_too_many_ranges);
  return false;
}

namespace {

int16_t le16(const uint8_t *p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

} // namespace

// Several names may share a corner, so the neighbours of the one the search
// lands on are looked at too.
bool detail::search_backslash_name_at(const JobTables &tables, CellRef cell) {
  std::span<const std::unique_ptr<RangeName>> names(tables.names);
  int found = search_references(names, &cell, compare_name_to_corner);
  if (found < 0)
    return false;
  for (int i = found; i >= 0 && compare_name_to_corner(names[i].get(), &cell) == 0; --i)
    if (!names[i]->name.empty() && names[i]->name[0] == '\\')
      return true;
  for (size_t i = static_cast<size_t>(found) + 1;
       i < names.size() && compare_name_to_corner(names[i].get(), &cell) == 0; ++i)
    if (!names[i]->name.empty() && names[i]->name[0] == '\\')
      return true;
  return false;
}

bool detail::search_retained_label_above(const JobTables &tables, CellRef cell) {
  std::span<LabelCell *const> labels(tables.labels);
  // The search needs the labels in row order, which filter_label enforces in a low-memory job.
  for (int16_t up = 1; up <= 2; ++up) {
    CellRef above{cell.column, static_cast<int16_t>(cell.row - up)};
    if (search_references(labels, &above, label_to_cell_by_row) >= 0)
      return true;
  }
  return false;
}

namespace {

// Puts the names in first-corner order for the searches, and notes the
// columns where backslash names begin.
void order_names_by_corner(JobTables &tables) {
  sort_references(std::span(tables.names), compare_names_by_corner);
  tables.names_ordered = true;
  // The columns are collected afresh, as names may have come since the last sort.
  LabelFilterMemo &memo = tables.filter_memo;
  memo.clear_backslash_columns();
  for (const auto &name : tables.names)
    if (!name->name.empty() && name->name[0] == '\\')
      memo.note_backslash_column(name->first_column);
}

} // namespace

void reset_label_filter(JobTables &tables) {
  tables.last_retained = CellRef{0, 0};
  tables.names_ordered = false;
  tables.filter_memo.reset();
}

bool add_range_name(JobState &job, JobTables &tables, const uint8_t *body, size_t size) {
  try {
    auto name = std::make_unique<RangeName>();
    // Zeros stand in for whatever a short body lacks; a name that fills all 16 bytes has no NUL
    // and is taken whole.
    uint8_t field[24] = {};
    std::memcpy(field, body, std::min(size, sizeof field));
    size_t n = 0;
    while (n < 16 && field[n] != 0)
      ++n;
    name->name.assign(reinterpret_cast<const char *>(field), n);
    name->first_column = le16(field + 16);
    name->first_row = le16(field + 18);
    name->last_column = le16(field + 20);
    name->last_row = le16(field + 22);
    tables.names.push_back(std::move(name));
  } catch (const std::bad_alloc &) {
    report_fatal(job, job.messages->msg_memory_full);
    return false;
  }
  tables.names_ordered = false;
  return true;
}

bool labels_have_room(JobState &job, const JobTables &tables) {
  if (tables.labels.size() < kMaxLabels)
    return true;
  report_fatal(job, job.messages->msg_too_many_labels);
  return false;
}

LabelFate filter_label(JobState &job, JobTables &tables, const RunSettings &settings,
                       const Selection &source, LabelCell &cell) {
  const CellRef at{cell.column, cell.row};
  if (!cell_in_range(settings.translation_range, at.column, at.row))
    return LabelFate::write_now;
  if (job.low_memory) {
    // Labels are held in the order they come, so refusing one that goes back keeps the table
    // sorted for the search; the same cell twice is let through.
    const CellRef last = tables.last_retained;
    if (at.row < last.row || (at.row == last.row && at.column < last.column)) {
      report_fatal(job, job.messages->msg_impossible);
      return LabelFate::fatal;
    }
    if (!tables.names_ordered)
      order_names_by_corner(tables);
    // A held label counts in turn: macro text in row 10 holds a label in row 12 below it, which
    // holds one in row 14; the next, in row 17, needs a reason of its own.
    bool keep = label_looks_like_macro(cell, source) || backslash_name_at(tables, at) ||
                retained_label_above(tables, at);
    if (!keep)
      return LabelFate::write_now;
  }
  try {
    hold_label(tables, cell);
  } catch (const std::bad_alloc &) {
    report_fatal(job, job.messages->msg_memory_full);
    return LabelFate::fatal;
  }
  tables.last_retained = at;
  if (job.low_memory)
    tables.filter_memo.note_retained(at);
  return LabelFate::retained;
}

} // namespace dolmet
