// The in-memory tables of one job: the range names, the label cells held
// back for translation, and the queue of macros to translate; with their
// limits and orderings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/cell.h"

namespace dolmet {

inline constexpr size_t kMaxNames = 400;
inline constexpr size_t kMaxLabels = 12000;
inline constexpr size_t kMaxQueued = 200;

// A named range, as its range-name record gives it.
struct RangeName {
  int16_t first_column = 0;
  int16_t first_row = 0;
  int16_t last_column = 0;
  int16_t last_row = 0;
  std::string name; // up to the NUL of the 16-byte name field
};

// A label cell held by the job. state: 0 as read, 1 translated, 2 given up.
// The text begins with the label prefix and holds no NUL.
struct LabelCell {
  uint8_t state = 0;
  uint8_t format = 0;
  int16_t column = 0;
  int16_t row = 0;
  std::string text;
};

// A macro waiting to be translated; its row moves down as it goes.
struct PendingMacro {
  int16_t state = 1;
  int16_t column = 0;
  int16_t row = 0;
  std::string_view name; // the range name, or the "(auto)" text
};

// Owns the label cells a job holds, in blocks, so that the cells of the
// label table lie close together: sorting and searching the table touch
// them all.
class LabelStore {
public:
  // Moves the cell into the store; its place there never moves.
  LabelCell *add(LabelCell &&cell);
  void clear();

private:
  static constexpr size_t kBlock = 512;
  std::vector<std::unique_ptr<LabelCell[]>> blocks_;
  size_t used_ = kBlock; // cells taken in the last block
};

struct JobTables {
  std::vector<std::unique_ptr<RangeName>> names; // at most kMaxNames
  std::vector<LabelCell *> labels;               // at most kMaxLabels, held in label_store
  LabelStore label_store;
  std::vector<PendingMacro> queue; // at most kMaxQueued
  LabelCell scratch;               // the label being read, before the filter decides
  // Label filter state, reset by the job before reading.
  CellRef last_retained{0, 0};
  bool names_ordered = false;
};

namespace detail {

// Column first, then row; each result the 16-bit difference of the first
// pair of coordinates that differ.
inline int by_column(int16_t column_a, int16_t row_a, int16_t column_b, int16_t row_b) {
  // Both differences first, then a choice the compiler makes without a jump.
  const int columns = static_cast<int16_t>(column_a - column_b);
  const int rows = static_cast<int16_t>(row_a - row_b);
  return column_a != column_b ? columns : rows;
}

// Row first, then column.
inline int by_row(int16_t column_a, int16_t row_a, int16_t column_b, int16_t row_b) {
  const int rows = static_cast<int16_t>(row_a - row_b);
  const int columns = static_cast<int16_t>(column_a - column_b);
  return row_a != row_b ? rows : columns;
}

} // namespace detail

// Orderings (negative, zero, positive). The key forms take a cell. The
// coordinate orderings are defined here so that sorting and searching the
// label table inline them.
inline int compare_labels_by_column(const LabelCell *a, const LabelCell *b) {
  return detail::by_column(a->column, a->row, b->column, b->row);
}
inline int compare_labels_by_row(const LabelCell *a, const LabelCell *b) {
  return detail::by_row(a->column, a->row, b->column, b->row);
}
inline int compare_label_to_cell_by_column(const LabelCell *a, const CellRef *key) {
  return detail::by_column(a->column, a->row, key->column, key->row);
}
inline int compare_label_to_cell_by_row(const LabelCell *a, const CellRef *key) {
  return detail::by_row(a->column, a->row, key->column, key->row);
}
inline int compare_names_by_corner(const RangeName *a, const RangeName *b) {
  return detail::by_column(a->first_column, a->first_row, b->first_column, b->first_row);
}
inline int compare_name_to_corner(const RangeName *a, const CellRef *key) {
  return detail::by_column(a->first_column, a->first_row, key->column, key->row);
}
int compare_names_by_text(const RangeName *a, const RangeName *b);

// The coordinate orderings as callables, for the sorts and searches of the
// large tables.
inline constexpr auto labels_by_column = [](const LabelCell *a, const LabelCell *b) {
  return compare_labels_by_column(a, b);
};
inline constexpr auto label_to_cell_by_column = [](const LabelCell *a, const CellRef *key) {
  return compare_label_to_cell_by_column(a, key);
};
inline constexpr auto label_to_cell_by_row = [](const LabelCell *a, const CellRef *key) {
  return compare_label_to_cell_by_row(a, key);
};

// Holds a label: into the store and onto the end of the label table.
LabelCell *hold_label(JobTables &tables, LabelCell &&cell);

// Queues a macro: 0 when queued, 1 when the queue is full.
int queue_macro(JobTables &tables, std::string_view name, int16_t column, int16_t row,
                int16_t state);

// Sorts the label table into compare_labels_by_column order. Labels at the
// same cell keep the order they were read in.
void sort_labels_by_column(JobTables &tables);

// Frees every label and name and empties the queue.
void clear_job_tables(JobTables &tables);

} // namespace dolmet
