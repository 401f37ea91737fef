// The Italian table set as a NationalTables record.
#include "national/data/italian_set.h"
#include "national/data/table_sets.h"

namespace dolmet {

// Gathers the Italian words and the relettered English menu tree into one constant; node order
// stays English, so the root's first item answers to "f" instead of "w".
constexpr NationalTables kItalianTables{italian_set::kKeys,
                                        italian_set::kFunctions,
                                        italian_set::kOperators,
                                        italian_set::kMenuNodes,
                                        italian_set::kArgTypes,
                                        ',',
                                        ';'};

// Hands out the one shared, read-only record; the constant itself is local to this source file.
const NationalTables &italian_tables() { return kItalianTables; }

} // namespace dolmet
