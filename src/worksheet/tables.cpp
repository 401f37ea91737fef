#include "worksheet/tables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <new>

#include "base/references.h"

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

char *LabelStore::new_block(std::vector<PageBlock> &blocks, size_t &left, size_t at_least) {
  const size_t next = blocks.empty() ? kFirstBlock : std::min(kLastBlock, blocks.back().size() * 2);
  const size_t size = std::max(next, at_least);
  blocks.reserve(blocks.size() + 1);
  blocks.emplace_back(size);
  left = size;
  return blocks.back().data();
}

char *LabelStore::place(size_t n) {
  const size_t bytes = n + 1;
  if (bytes > kLastBlock / 4) {
    // A long text gets a block of its own; the current block goes on.
    text_blocks_.reserve(text_blocks_.size() + 1);
    text_blocks_.emplace_back(bytes);
    return text_blocks_.back().data();
  }
  if (text_left_ < bytes)
    text_next_ = new_block(text_blocks_, text_left_, bytes);
  char *p = text_next_;
  text_next_ += bytes;
  text_left_ -= bytes;
  return p;
}

LabelCell *LabelStore::add(const LabelCell &cell, size_t room) {
  if (cells_left_ == 0) {
    if (cell_blocks_.empty()) {
      // Room for a full label table, its pages mapped as the cells fill them.
      cell_blocks_.reserve(1);
      cell_blocks_.emplace_back(kMaxLabels * sizeof(LabelCell), false);
      cell_next_ = reinterpret_cast<LabelCell *>(cell_blocks_.back().data());
      cells_left_ = kMaxLabels;
    } else {
      size_t bytes = 0;
      cell_next_ = reinterpret_cast<LabelCell *>(new_block(cell_blocks_, bytes, sizeof(LabelCell)));
      cells_left_ = bytes / sizeof(LabelCell);
    }
  }
  LabelCell *held = nullptr;
  if (cell.text.is_borrowed()) {
    held = std::construct_at(cell_next_, cell); // a borrowed text stays where it is
  } else {
    room = std::max(room, cell.text.size());
    char *text = place(room);
    held = std::construct_at(cell_next_, cell);
    held->text = LabelText(text, 0, room);
    held->text.assign_in_room(cell.text.view());
  }
  ++cell_next_;
  --cells_left_;
  return held;
}

void LabelStore::replace_text(LabelCell &cell, std::string_view text) {
  if (cell.text.is_borrowed() || text.size() > cell.text.room())
    cell.text = LabelText(place(text.size()), 0, text.size());
  cell.text.assign_in_room(text);
  cell.looks = -1;
}

void LabelStore::clear() {
  cell_blocks_.clear();
  cell_next_ = nullptr;
  cells_left_ = 0;
  text_blocks_.clear();
  text_next_ = nullptr;
  text_left_ = 0;
}

LabelCell *hold_label(JobTables &tables, const LabelCell &cell) {
  // The table's slot first, so that a failure of either step leaves both as
  // they were.
  tables.labels.push_back(nullptr);
  try {
    const size_t n = cell.text.size();
    tables.labels.back() = tables.label_store.add(cell, n + n / 4 + 8);
  } catch (...) {
    tables.labels.pop_back();
    throw;
  }
  return tables.labels.back();
}

namespace {

// Whether every difference of two of the values fits 16 bits, so that the
// coordinate orderings' 16-bit differences order them as numbers.
bool spread_fits(int lowest, int highest) { return highest - lowest <= INT16_MAX; }

// Sorts n 64-bit values by their high 32 bits, a byte at a time from the
// lowest (a stable counting sort per byte), so values of equal high halves
// keep their order. A byte that is the same in every value is skipped. The
// values move between their room and other's, as much again; the one they
// end in is returned.
uint64_t *radix_sort_high_half(uint64_t *values, uint64_t *other, size_t n) {
  for (unsigned shift = 32; shift < 64; shift += 8) {
    std::array<size_t, 257> start{};
    for (size_t i = 0; i < n; ++i)
      ++start[((values[i] >> shift) & 0xFF) + 1];
    if (start[((values[0] >> shift) & 0xFF) + 1] == n)
      continue; // every value has this byte
    for (size_t b = 1; b < start.size(); ++b)
      start[b] += start[b - 1];
    for (size_t i = 0; i < n; ++i)
      other[start[(values[i] >> shift) & 0xFF]++] = values[i];
    std::swap(values, other);
  }
  return values;
}

} // namespace

void sort_labels_by_column(JobTables &tables) {
  std::vector<LabelCell *> &labels = tables.labels;
  if (labels.size() < 2)
    return;
  int16_t low_column = INT16_MAX, high_column = INT16_MIN;
  int16_t low_row = INT16_MAX, high_row = INT16_MIN;
  for (const LabelCell *cell : labels) {
    low_column = std::min(low_column, cell->column);
    high_column = std::max(high_column, cell->column);
    low_row = std::min(low_row, cell->row);
    high_row = std::max(high_row, cell->row);
  }
  if (spread_fits(low_column, high_column) && spread_fits(low_row, high_row)) {
    try {
      // One key per cell, column and row as offsets from the lowest, then
      // the cell's place in the table: the keys sort in the ordering's order
      // and lie together in memory, and the cells are read only once. Sorted
      // by their digits, they need no comparisons at all.
      // (Room of its own, every value written before it is read.)
      const size_t n = labels.size();
      const auto room = std::unique_ptr<uint64_t[]>(new uint64_t[2 * n]);
      for (size_t i = 0; i < n; ++i) {
        const LabelCell &cell = *labels[i];
        room[i] = static_cast<uint64_t>(cell.column - low_column) << 48 |
                  static_cast<uint64_t>(cell.row - low_row) << 32 | i;
      }
      uint64_t *const keys = radix_sort_high_half(room.get(), room.get() + n, n);
      // The keys, once sorted, make room for the cells in their order, and
      // the table is written over from them: no second table is needed.
      static_assert(sizeof(uintptr_t) <= sizeof(uint64_t));
      for (size_t i = 0; i < n; ++i)
        keys[i] = reinterpret_cast<uintptr_t>(labels[static_cast<size_t>(keys[i] & 0xFFFFFFFFu)]);
      for (size_t i = 0; i < n; ++i)
        labels[i] = reinterpret_cast<LabelCell *>(static_cast<uintptr_t>(keys[i]));
      return;
    } catch (const std::bad_alloc &) {
      // No room for the keys: the sort in place below needs none.
    }
  }
  sort_references(std::span(labels), labels_by_column);
}

void clear_job_tables(JobTables &tables) {
  tables.labels.clear();
  tables.labels_written = 0;
  tables.label_store.clear();
  while (!tables.names.empty())
    tables.names.pop_back();
  tables.queue.clear();
}

} // namespace dolmet
