// Sorting the label table into column order.
#include "worksheet/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <vector>

#include "base/references.h"

namespace dolmet {
namespace {

struct Cell {
  int column;
  int row;
};

// A table holding labels at the cells, in that order; each label's format
// byte records its place in the reading order.
JobTables table_of(const std::vector<Cell> &cells) {
  JobTables tables;
  for (size_t i = 0; i < cells.size(); ++i) {
    LabelCell cell;
    cell.column = static_cast<int16_t>(cells[i].column);
    cell.row = static_cast<int16_t>(cells[i].row);
    cell.format = static_cast<uint8_t>(i);
    std::string text = "'x";
    cell.text = LabelText(text.data(), text.size(), text.size());
    hold_label(tables, cell);
  }
  return tables;
}

// Row by row input, random input with twins, the whole coordinate range and
// a table whose spread the 16-bit orderings cannot order as numbers: the
// result is in the ordering's order, and twins keep their reading order
// whenever the ordering is a total one.
TEST(SortLabelsByColumn, GivesTheOrderingsOrder) {
  std::mt19937 random(7);
  std::vector<std::vector<Cell>> inputs(4);
  for (int i = 0; i < 200; ++i)
    inputs[0].push_back({i % 20, i / 20 * 2});
  for (int i = 0; i < 250; ++i)
    inputs[1].push_back({static_cast<int>(random() % 6), static_cast<int>(random() % 9)});
  for (int i = 0; i < 250; ++i)
    inputs[2].push_back({static_cast<int>(random() % 256), static_cast<int>(random() % 8192)});
  for (int i = 0; i < 250; ++i)
    inputs[3].push_back(
        {static_cast<int>(random() % 65536) - 32768, static_cast<int>(random() % 4)});
  for (size_t shape = 0; shape < inputs.size(); ++shape) {
    SCOPED_TRACE(shape);
    JobTables tables = table_of(inputs[shape]);
    sort_labels_by_column(tables);
    ASSERT_EQ(tables.labels.size(), inputs[shape].size());
    std::vector<bool> seen(inputs[shape].size());
    for (const LabelCell *cell : tables.labels)
      seen[cell->format] = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), static_cast<long>(seen.size()));
    if (shape == 3)
      continue; // no total order: only the permutation is checked
    for (size_t i = 1; i < tables.labels.size(); ++i) {
      const LabelCell *a = tables.labels[i - 1];
      const LabelCell *b = tables.labels[i];
      const int order = compare_labels_by_column(a, b);
      ASSERT_LE(order, 0) << i;
      if (order == 0) {
        EXPECT_LT(a->format, b->format) << "twins out of reading order at " << i;
      }
    }
  }
}

} // namespace
} // namespace dolmet
