// The Spanish table set as a NationalTables record.
#include "national/data/spanish_set.h"
#include "national/data/table_sets.h"

namespace dolmet {

// Binds the Spanish arrays and two punctuation characters into one compile-time record, handed out
// by reference through a single accessor.
constexpr NationalTables kSpanishTables{spanish_set::kKeys,
                                        spanish_set::kFunctions,
                                        spanish_set::kOperators,
                                        spanish_set::kMenuNodes,
                                        spanish_set::kArgTypes,
                                        ',',
                                        ';'};

// The record has internal linkage, so other source files reach it here; the reference never
// dangles.
const NationalTables &spanish_tables() { return kSpanishTables; }

} // namespace dolmet
