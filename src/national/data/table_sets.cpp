// The English edition's national versions: which table set each index uses,
// and how the two roles number them.
#include "national/data/table_sets.h"

#include <array>

#include "national/data/fold_table.h"

namespace dolmet {
namespace {

// Table set by national version index; both roles number the versions alike.
constexpr std::array<const NationalTables *, 7> kVersionTables{
    &kEnglishTables, // 0 release 1A
    &kEnglishTables, // 1 English
    &kFrenchTables,  // 2 French
    &kGermanTables,  // 3 German
    &kItalianTables, // 4 Italian
    &kSpanishTables, // 5 Spanish
    &kSwedishTables, // 6 Swedish
};

constexpr NationalEdition kEnglishNationalEdition{
    .sources = kVersionTables,
    .targets = kVersionTables,
    .target_position_offset = 1, // the target menu starts at English
    .fallback_source = 1,
    .fallback_target = 1,
    .home_source = 2,
    .home_target = 2,
    .english_target = 1,
    .fold_table = &kEnglishFoldTable,
    .lookup_style = LookupStyle::standard,
    .word_order = compare_by_word,
};

} // namespace

const NationalEdition &english_national_edition() { return kEnglishNationalEdition; }

} // namespace dolmet
