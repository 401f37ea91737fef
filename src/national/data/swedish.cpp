// The Swedish table set as a NationalTables record.
#include "national/data/swedish_set.h"
#include "national/data/table_sets.h"

namespace dolmet {

// Gathers the Swedish vocabulary, menu nodes and separator characters into one constant record
// that callers share by reference.
constexpr NationalTables kSwedishTables{swedish_set::kKeys,
                                        swedish_set::kFunctions,
                                        swedish_set::kOperators,
                                        swedish_set::kMenuNodes,
                                        swedish_set::kArgTypes,
                                        ',',
                                        ';'};

// Constant initialization means even another file's static initializer can call this before main.
const NationalTables &swedish_tables() { return kSwedishTables; }

} // namespace dolmet
