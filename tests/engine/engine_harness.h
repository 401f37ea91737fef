// A Session in memory for the translator's tests: label cells given as
// (cell, text), macros queued by name, the report captured, the pause's
// keyboard a stream of given bytes.
#pragma once

#include <cstdio>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/references.h"
#include "engine/session.h"
#include "worksheet/tables.h"

namespace dolmet::testing {

// National version indices of the English edition.
inline constexpr int kRelease1A = 0;
inline constexpr int kEnglish = 1;
inline constexpr int kFrench = 2;
inline constexpr int kGerman = 3;
inline constexpr int kSwedish = 6;

class EngineHarness {
public:
  EngineHarness(const Edition &edition, int source, int target, std::string keys = "")
      : session(edition), keys_(std::move(keys)) {
    report_ = open_memstream(&report_data_, &report_size_);
    session.console.report = report_;
    // An empty keyboard is at its end at once; otherwise the pause reads one byte.
    keyboard_ =
        keys_.empty() ? std::fopen("/dev/null", "r") : fmemopen(keys_.data(), keys_.size(), "r");
    session.keyboard = keyboard_;
    select_source(session.selections, edition.national, source);
    select_target(session.selections, edition.national, target);
    order_views(session.selections);
  }
  ~EngineHarness() {
    std::fclose(report_);
    std::free(report_data_);
    std::fclose(keyboard_);
  }
  EngineHarness(const EngineHarness &) = delete;
  EngineHarness &operator=(const EngineHarness &) = delete;

  // Holds a label cell; cells are given as "A1", "B12".
  LabelCell &label(std::string_view cell, std::string text) {
    LabelCell c;
    CellRef at = parse_cell(cell);
    c.column = at.column;
    c.row = at.row;
    c.text = LabelText(text.data(), text.size(), text.size());
    return *hold_label(session.tables, c);
  }
  // Cells in a column from the given first cell down, one text each ("" = blank).
  void column(std::string_view first, const std::vector<std::string> &texts) {
    CellRef at = parse_cell(first);
    for (const auto &t : texts) {
      if (!t.empty())
        label(cell_name(at), t);
      ++at.row;
    }
  }
  void queue(std::string_view name, std::string_view cell) {
    names_.push_back(std::string(name));
    CellRef at = parse_cell(cell);
    queue_macro(session.tables, names_.back(), at.column, at.row, 1);
  }
  // Sorts the labels as the job does and translates the queue.
  void run() {
    sort_labels_by_column(session.tables);
    translate_queue(session);
  }
  const LabelCell &at(std::string_view cell) const {
    CellRef key = parse_cell(cell);
    std::span<LabelCell *const> labels(session.tables.labels);
    int i = search_references(labels, &key, compare_label_to_cell_by_column);
    return *labels[static_cast<size_t>(i < 0 ? 0 : i)];
  }
  std::string text(std::string_view cell) const { return std::string(at(cell).text.view()); }
  std::string report() {
    std::fflush(report_);
    return std::string(report_data_, report_size_);
  }
  // How many bytes of the keyboard the pauses have read.
  long keys_read() { return std::ftell(keyboard_); }

  static CellRef parse_cell(std::string_view cell) {
    int16_t column = static_cast<int16_t>(cell[0] - 'A');
    int16_t row = static_cast<int16_t>(std::stoi(std::string(cell.substr(1))) - 1);
    return CellRef{column, row};
  }
  static std::string cell_name(CellRef at) {
    return std::string(1, static_cast<char>('A' + at.column)) + std::to_string(at.row + 1);
  }

  Session session;

private:
  std::string keys_;
  std::deque<std::string> names_{};
  char *report_data_ = nullptr;
  size_t report_size_ = 0;
  std::FILE *report_ = nullptr;
  std::FILE *keyboard_ = nullptr;
};

} // namespace dolmet::testing
