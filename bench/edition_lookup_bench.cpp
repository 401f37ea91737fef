// The French edition's keyword lookup (its folding and its rule for the key)
// against the English edition's, on the same texts looked up in the same
// national version's views: the median over rounds of the ratio of their
// times, printed with the time of one lookup in each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "editions/french/tables.h"
#include "national/data/table_sets.h"
#include "national/national_tables.h"

namespace {

using namespace dolmet;

Selections selections(const NationalEdition &edition, int source, int target) {
  Selections s;
  select_source(s, edition, source);
  select_target(s, edition, target);
  order_views(s);
  return s;
}

// Every key and function word of a table set as written and in capitals
// (found), and each with a letter too many or one in front (not found).
std::vector<std::string> probes(const NationalTables &tables) {
  std::vector<std::string> texts;
  for (const Vocabulary vocabulary : {tables.keys, tables.functions}) {
    for (const VocabularyEntry &e : vocabulary) {
      const std::string word(e.word);
      std::string upper = word;
      for (char &c : upper)
        if (c >= 'a' && c <= 'z')
          c = static_cast<char>(c - 0x20);
      texts.insert(texts.end(), {word + "}", upper + "(A1)", word + "x}", "q" + word + " 12"});
    }
  }
  return texts;
}

// Nanoseconds for reps passes over the texts, looked up in the keys and the
// functions views in turn; found counts the hits, so the work is kept.
double time_lookups(const Selections &s, const std::vector<std::string> &texts, int reps,
                    long &found) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int r = 0; r < reps; ++r) {
    for (const std::string &text : texts) {
      const char *end = nullptr;
      found += lookup_word(s.source.keys_view, text.c_str(), &end) >= 0;
      found += lookup_word(s.source.functions_view, text.c_str(), &end) >= 0;
      found += end != nullptr;
    }
  }
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(t1 - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// English edition against French edition, the source version given by each
// edition's own index.
void compare(const char *name, int english_source, int french_source, const NationalTables &words) {
  const Selections english = selections(english_national_edition(), english_source, 1);
  const Selections french = selections(french_national_edition(), french_source, 0);
  const std::vector<std::string> texts = probes(words);
  constexpr int kRounds = 31;
  constexpr int kReps = 400;
  std::vector<double> ratios, english_ns, french_ns;
  long found = 0;
  for (int round = 0; round < kRounds; ++round) {
    const double e = time_lookups(english, texts, kReps, found);
    const double f = time_lookups(french, texts, kReps, found);
    ratios.push_back(f / e);
    const double lookups = 2.0 * kReps * static_cast<double>(texts.size());
    english_ns.push_back(e / lookups);
    french_ns.push_back(f / lookups);
  }
  std::printf("lookup_word, %-14s English %5.1f ns  French %5.1f ns  ratio %5.2f (goal <= 1.10)"
              "  [%ld]\n",
              name, median(english_ns), median(french_ns), median(ratios), found % 10);
}

} // namespace

int main() {
  compare("English words", 1, 1, kEnglishTables);
  compare("French words", 2, 2, kFrenchTables);
  return 0;
}
