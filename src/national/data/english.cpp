// The English table set as a NationalTables record.
#include "national/data/english_set.h"
#include "national/data/table_sets.h"

namespace dolmet {

// Built at compile time and matched by position: the point and the comma are both plain
// characters, so swapping them would still compile.
constexpr NationalTables kEnglishTables{english_set::kKeys,
                                        english_set::kFunctions,
                                        english_set::kOperators,
                                        english_set::kMenuNodes,
                                        english_set::kArgTypes,
                                        '.',
                                        ','};

// Hands out the one static record, so the reference stays valid for the whole run.
const NationalTables &english_tables() { return kEnglishTables; }

} // namespace dolmet
