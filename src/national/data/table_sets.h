// The table sets of the national versions, each reachable by name, and the
// national versions of the English edition built from them.
#pragma once

#include "national/national_tables.h"

namespace dolmet {

// The table sets as constant objects, for tables of references that must be
// constant themselves (an edition's list of versions). The English set serves
// release 1A and English.
extern const NationalTables kEnglishTables;
extern const NationalTables kFrenchTables;
extern const NationalTables kGermanTables;
extern const NationalTables kItalianTables;
extern const NationalTables kSpanishTables;
extern const NationalTables kSwedishTables;

// The same table sets through functions.
const NationalTables &english_tables();
const NationalTables &french_tables();
const NationalTables &german_tables();
const NationalTables &italian_tables();
const NationalTables &spanish_tables();
const NationalTables &swedish_tables();

// The English edition's national versions: indices 0 to 6 (release 1A,
// English, French, German, Italian, Spanish, Swedish) for both roles, French
// as the home version.
const NationalEdition &english_national_edition();

} // namespace dolmet
