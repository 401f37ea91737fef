// The French table set as a NationalTables record.
#include "national/data/french_set.h"
#include "national/data/table_sets.h"

namespace dolmet {

// Binds the French word lists and the English menu tree relettered in French (root "w" becomes
// "f") at compile time; the two trailing characters go by position, so swapping them would still
// compile.
constexpr NationalTables kFrenchTables{french_set::kKeys,
                                       french_set::kFunctions,
                                       french_set::kOperators,
                                       french_set::kMenuNodes,
                                       french_set::kArgTypes,
                                       ',',
                                       ';'};

// The reference stays valid for the whole run, since the record has static storage.
const NationalTables &french_tables() { return kFrenchTables; }

} // namespace dolmet
