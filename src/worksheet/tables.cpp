#include "worksheet/tables.h"

namespace dolmet {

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
