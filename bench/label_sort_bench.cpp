// Sorting the label table of a large job into column order: cells read row
// by row (as a worksheet stores them) and held in the job's label store.
#include <benchmark/benchmark.h>

#include <span>
#include <vector>

#include "base/references.h"
#include "worksheet/tables.h"

namespace {

using namespace dolmet;

// 12000 held labels of 80 characters, 40 to a row, every other row.
void fill_row_by_row(JobTables &tables) {
  for (int i = 0; i < 12000; ++i) {
    LabelCell cell;
    cell.column = static_cast<int16_t>(i % 40);
    cell.row = static_cast<int16_t>(i / 40 * 2);
    std::string text(80, 'x');
    cell.text = LabelText(text.data(), text.size(), text.size());
    hold_label(tables, cell);
  }
}

// The shared sort in place, with the coordinate ordering inlined.
void sort_in_place(JobTables &tables) {
  sort_references(std::span(tables.labels), labels_by_column);
}

// Sorts the table from reading order again and again with the given sort.
template <void (*Sort)(JobTables &)> void BM_SortLabels(benchmark::State &state) {
  JobTables tables;
  fill_row_by_row(tables);
  const std::vector<LabelCell *> read_order = tables.labels;
  for (auto _ : state) {
    state.PauseTiming();
    tables.labels = read_order;
    state.ResumeTiming();
    Sort(tables);
    benchmark::DoNotOptimize(tables.labels.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(read_order.size()));
}
BENCHMARK(BM_SortLabels<sort_in_place>)->Name("BM_SortLabelsInPlace");
BENCHMARK(BM_SortLabels<sort_labels_by_column>)->Name("BM_SortLabelTable");

} // namespace

BENCHMARK_MAIN();
