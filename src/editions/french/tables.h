// The French edition's national versions: six source indices (three with
// tables), five target numbers, its own folding and keyword rule.
#pragma once

#include "national/national_tables.h"

namespace dolmet {

const NationalEdition &french_national_edition();

} // namespace dolmet
