#include "worksheet/tables.h"

namespace dolmet {

namespace {

// Column first, then row; each result the 16-bit difference of the first
// pair of coordinates that differ.
int by_column(int16_t column_a, int16_t row_a, int16_t column_b, int16_t row_b) {
  if (column_a != column_b)
    return static_cast<int16_t>(column_a - column_b);
  return static_cast<int16_t>(row_a - row_b);
}

// Row first, then column.
int by_row(int16_t column_a, int16_t row_a, int16_t column_b, int16_t row_b) {
  if (row_a != row_b)
    return static_cast<int16_t>(row_a - row_b);
  return static_cast<int16_t>(column_a - column_b);
}

} // namespace

int compare_labels_by_column(const LabelCell *a, const LabelCell *b) {
  return by_column(a->column, a->row, b->column, b->row);
}

int compare_labels_by_row(const LabelCell *a, const LabelCell *b) {
  return by_row(a->column, a->row, b->column, b->row);
}

int compare_label_to_cell_by_column(const LabelCell *a, const CellRef *key) {
  return by_column(a->column, a->row, key->column, key->row);
}

int compare_label_to_cell_by_row(const LabelCell *a, const CellRef *key) {
  return by_row(a->column, a->row, key->column, key->row);
}

int compare_names_by_corner(const RangeName *a, const RangeName *b) {
  return by_column(a->first_column, a->first_row, b->first_column, b->first_row);
}

int compare_name_to_corner(const RangeName *a, const CellRef *key) {
  return by_column(a->first_column, a->first_row, key->column, key->row);
}

int compare_names_by_text(const RangeName *a, const RangeName *b) {
  int r = a->name.compare(b->name); // char_traits<char> compares as unsigned bytes
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int queue_macro(JobTables &tables, std::string_view name, int16_t column, int16_t row,
                int16_t state) {
  if (tables.queue.size() >= kMaxQueued)
    return 1;
  tables.queue.push_back(PendingMacro{state, column, row, name});
  return 0;
}

LabelCell *LabelStore::add(LabelCell &&cell) {
  if (used_ == kBlock) {
    blocks_.push_back(std::make_unique<LabelCell[]>(kBlock));
    used_ = 0;
  }
  LabelCell *place = &blocks_.back()[used_];
  *place = std::move(cell);
  ++used_;
  return place;
}

void LabelStore::clear() {
  blocks_.clear();
  used_ = kBlock;
}

LabelCell *hold_label(JobTables &tables, LabelCell &&cell) {
  // The table's slot first, so that a failure of either step leaves both as
  // they were.
  tables.labels.push_back(nullptr);
  try {
    tables.labels.back() = tables.label_store.add(std::move(cell));
  } catch (...) {
    tables.labels.pop_back();
    throw;
  }
  return tables.labels.back();
}

void clear_job_tables(JobTables &tables) {
  tables.labels.clear();
  tables.label_store.clear();
  while (!tables.names.empty())
    tables.names.pop_back();
  tables.queue.clear();
}

} // namespace dolmet
