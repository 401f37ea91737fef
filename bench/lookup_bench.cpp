// Keyword lookups per second over a mix of found and not-found words, and the
// cost of ordering a job's views.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "national/data/table_sets.h"
#include "national/national_tables.h"

namespace {

using namespace dolmet;

// Selections as a job has them, German source and English target.
Selections german_to_english() {
  Selections s;
  select_source(s, english_national_edition(), 3);
  select_target(s, english_national_edition(), 1);
  order_views(s);
  return s;
}

// A keyword position in macro text and the source view it is looked up in.
struct Probe {
  const View *view;
  std::string text;
};

// Every German key and function word as written and in capitals (found), and
// each with a letter too many or one in front (not found): half and half.
std::vector<Probe> mixed_probes(const Selections &s) {
  std::vector<Probe> probes;
  const std::pair<Vocabulary, const View *> kinds[] = {
      {kGermanTables.keys, &s.source.keys_view},
      {kGermanTables.functions, &s.source.functions_view}};
  for (const auto &[vocabulary, view] : kinds) {
    for (const VocabularyEntry &e : vocabulary) {
      const std::string word(e.word);
      std::string upper = word;
      for (char &c : upper)
        if (c >= 'a' && c <= 'z')
          c = static_cast<char>(c - 0x20);
      probes.push_back({view, word + "}"});
      probes.push_back({view, upper + "(A1)"});
      probes.push_back({view, word + "x}"});
      probes.push_back({view, "q" + word + " 12"});
    }
  }
  return probes;
}

void BM_LookupWordMixed(benchmark::State &state) {
  const Selections s = german_to_english();
  const std::vector<Probe> probes = mixed_probes(s);
  int64_t found = 0;
  for (auto _ : state) {
    for (const Probe &probe : probes) {
      const char *end = nullptr;
      found += lookup_word(*probe.view, probe.text.c_str(), &end) >= 0;
      benchmark::DoNotOptimize(end);
    }
  }
  const auto lookups = state.iterations() * static_cast<int64_t>(probes.size());
  state.SetItemsProcessed(lookups);
  state.counters["found_share"] = static_cast<double>(found) / static_cast<double>(lookups);
}
BENCHMARK(BM_LookupWordMixed);

void BM_OrderViews(benchmark::State &state) {
  Selections s = german_to_english();
  for (auto _ : state) {
    order_views(s);
    benchmark::DoNotOptimize(s.source.keys_view.entries[0]);
  }
}
BENCHMARK(BM_OrderViews);

} // namespace

BENCHMARK_MAIN();
