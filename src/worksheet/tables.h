// The in-memory tables of one job: the range names, the label cells held
// back for translation, and the queue of macros to translate; with their
// limits and orderings.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/cell.h"
#include "worksheet/page_block.h"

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

// A label's text: bytes that end with a NUL one past them (so a scan may run
// to the end without a bound), and the room the place holds, NUL aside. The
// bytes belong to whoever made the place (the label store for held cells).
// A borrowed text (from the mapped source file, say) has no room: it is
// never written in its place.
class LabelText {
public:
  LabelText() = default;
  LabelText(char *place, size_t size, size_t room) : data_(place), size_(size), room_(room) {}
  // Borrows size bytes followed by a NUL that stay valid as long as the text is used.
  static LabelText borrowed(const char *text, size_t size) {
    return LabelText(const_cast<char *>(text), size, kBorrowed);
  }
  bool is_borrowed() const { return room_ == kBorrowed; }

  std::string_view view() const { return {c_str(), size_}; }
  const char *c_str() const { return data_ != nullptr ? data_ : ""; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_t room() const { return is_borrowed() ? 0 : room_; }
  char operator[](size_t i) const { return data_[i]; }

  // Puts a text that fits the room in place of this one, which is not borrowed.
  void assign_in_room(std::string_view text) {
    // An empty text may have no bytes at all to copy from.
    if (!text.empty())
      std::memcpy(data_, text.data(), text.size());
    data_[text.size()] = '\0';
    size_ = text.size();
  }

private:
  static constexpr size_t kBorrowed = SIZE_MAX;
  char *data_ = nullptr;
  size_t size_ = 0;
  size_t room_ = 0;
};

// A label cell held by the job. state: 0 as read, 1 translated, 2 given up.
// The text begins with the label prefix and holds no NUL.
struct LabelCell {
  uint8_t state = 0;
  uint8_t format = 0;
  int16_t column = 0;
  int16_t row = 0;
  // Whether the text looks like a macro, once that was asked (-1 before):
  // the answer is kept for as long as the text stays.
  int8_t looks = -1;
  LabelText text;
};

// Cells live in the store's blocks and are never destroyed one by one.
static_assert(std::is_trivially_destructible_v<LabelCell>);

// A macro waiting to be translated; its row moves down as it goes.
struct PendingMacro {
  int16_t state = 1;
  int16_t column = 0;
  int16_t row = 0;
  std::string_view name; // the range name, or the "(auto)" text
};

// Owns the label cells a job holds and their texts. The cells lie together
// (sorting and searching the table touch them all) in a block with room for
// a full label table, whose pages the system maps only as the cells fill
// them, so a small job takes little; the texts go in blocks too, so that
// holding a label allocates only now and then. Nothing is given back before
// clear().
class LabelStore {
public:
  // Copies the cell into the store, its text into a place of the given room
  // (at least the text's size) unless the text is borrowed, which the cell
  // goes on borrowing; the cell's place never moves. Throws std::bad_alloc
  // when there is no memory.
  LabelCell *add(const LabelCell &cell, size_t room);
  // Makes text the cell's text: in its place when it fits the room, else in
  // a new place of exactly its size. Throws std::bad_alloc, leaving the old
  // text, when there is no memory.
  void replace_text(LabelCell &cell, std::string_view text);
  void clear();

private:
  // A place for n bytes and a NUL.
  char *place(size_t n);
  // A new block for texts (or cells past a full table's): twice the size of
  // the last one, from 4 KB up to 64 KB, so a small job maps little and a
  // large one maps seldom; and at least at_least bytes, the size of what is
  // to go in it first.
  char *new_block(std::vector<PageBlock> &blocks, size_t &left, size_t at_least);

  static constexpr size_t kFirstBlock = 4 * 1024;
  static constexpr size_t kLastBlock = 64 * 1024;
  std::vector<PageBlock> cell_blocks_;
  LabelCell *cell_next_ = nullptr; // the free cells of the current cell block
  size_t cells_left_ = 0;
  std::vector<PageBlock> text_blocks_;
  char *text_next_ = nullptr; // the free bytes of the current text block
  size_t text_left_ = 0;
};

// What the label filter of a large job keeps so that a label that cannot
// belong to a macro is let through in a few steps instead of two searches:
// the columns in which a backslash name has its first corner, noted when the
// names are put in corner order, and for each column the rows in which
// labels were retained, as the last such row and a bit for each of the 32
// rows up to it. Labels are retained row by row, each row from left to
// right, so the last row of a column is never below a label being filtered.
class LabelFilterMemo {
public:
  static constexpr int kColumns = 256;
  static constexpr int kRows = 8192;

  LabelFilterMemo() { reset(); }
  void reset() {
    backslash_columns_.fill(0);
    columns_.fill(Column{});
    rows_exact_ = true;
  }
  static bool in_sheet(CellRef cell) {
    return static_cast<uint16_t>(cell.column) < kColumns && static_cast<uint16_t>(cell.row) < kRows;
  }

  // False when no backslash name begins in the cell's column.
  bool backslash_name_may_be_at(CellRef cell) const {
    const auto c = static_cast<uint16_t>(cell.column);
    return c >= kColumns || (backslash_columns_[c / 64] >> (c % 64) & 1) != 0;
  }
  void clear_backslash_columns() { backslash_columns_.fill(0); }
  // A backslash name begins in the column; every column, for one outside.
  void note_backslash_column(int16_t column) {
    const auto c = static_cast<uint16_t>(column);
    if (c >= kColumns)
      backslash_columns_.fill(~uint64_t{0});
    else
      backslash_columns_[c / 64] |= uint64_t{1} << (c % 64);
  }

  // Whether the retained rows are known exactly: false once a label outside
  // the sheet was retained (the table itself is then searched).
  bool rows_exact() const { return rows_exact_; }
  // Whether a label was retained one or two rows above the cell, which lies
  // in the sheet, at or after the last retained label.
  bool retained_above(CellRef cell) const {
    const Column &c = columns_[static_cast<uint16_t>(cell.column)];
    const auto up = static_cast<uint32_t>(cell.row - c.last_row);
    return up <= 2 && ((c.rows << up) & 6u) != 0;
  }
  // A label retained at the cell, at or after the last one.
  void note_retained(CellRef cell) {
    if (!in_sheet(cell)) {
      rows_exact_ = false;
      return;
    }
    Column &c = columns_[static_cast<uint16_t>(cell.column)];
    const auto up = static_cast<uint32_t>(cell.row - c.last_row);
    c.rows = (up < 32 ? c.rows << up : 0) | 1u;
    c.last_row = cell.row;
  }

private:
  struct Column {
    int32_t last_row = -100000; // none yet
    uint32_t rows = 0;          // bit k: a label retained at last_row - k
  };
  std::array<uint64_t, kColumns / 64> backslash_columns_;
  std::array<Column, kColumns> columns_;
  bool rows_exact_ = true;
};

struct JobTables {
  std::vector<std::unique_ptr<RangeName>> names; // at most kMaxNames
  std::vector<LabelCell *> labels;               // at most kMaxLabels, held in label_store
  LabelStore label_store;
  // The labels before this index in the table have been written to the target.
  size_t labels_written = 0;
  std::vector<PendingMacro> queue; // at most kMaxQueued
  // The label being read, before the filter decides, and the room its text
  // is read into (used again for every label).
  LabelCell scratch;
  std::string scratch_text;
  // Label filter state, reset by the job before reading.
  CellRef last_retained{0, 0};
  bool names_ordered = false;
  LabelFilterMemo filter_memo;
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

// Holds a label: a copy into the store and onto the end of the label table.
// Its text gets some room to spare, so that a translation a little longer
// than the original (as most are) is stored in place.
LabelCell *hold_label(JobTables &tables, const LabelCell &cell);

// Queues a macro: 0 when queued, 1 when the queue is full.
int queue_macro(JobTables &tables, std::string_view name, int16_t column, int16_t row,
                int16_t state);

// Sorts the label table into compare_labels_by_column order. Labels at the
// same cell keep the order they were read in.
void sort_labels_by_column(JobTables &tables);

// Frees every label and name and empties the queue.
void clear_job_tables(JobTables &tables);

} // namespace dolmet
