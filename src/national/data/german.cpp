// The German table set as a NationalTables record.
#include "national/data/german_set.h"
#include "national/data/table_sets.h"

namespace dolmet {

// Joins the German vocabularies to the English menu tree with German letters, so root "w" becomes
// "a"; accented words hold single bytes, as in "Men\xFC", not UTF-8 sequences.
constexpr NationalTables kGermanTables{german_set::kKeys,
                                       german_set::kFunctions,
                                       german_set::kOperators,
                                       german_set::kMenuNodes,
                                       german_set::kArgTypes,
                                       ',',
                                       ';'};

// Being constexpr, the record is ready even for callers running during static initialization.
const NationalTables &german_tables() { return kGermanTables; }

} // namespace dolmet
