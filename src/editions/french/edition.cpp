// The French edition: French texts, six national versions of which three
// have tables, and the French edition's translation rules.
#include "editions/edition.h"
#include "editions/french/messages.h"
#include "editions/french/tables.h"

namespace dolmet {

namespace {

constexpr EditionRules kFrenchRules{
    .french_scanner = true,
    .menu_stack_capacity = 150,
    .repeat_automatic_scans = false,
    .french_option_digits = true,
};

// Six names in the source menu, five in the target menu; the fields follow
// the French labels ("Champ de traduction : ", "Source : ", "Cible  : ").
constexpr DialogueLayout kFrenchLayout{
    .source_menu_rows = 6,
    .target_menu_rows = 5,
    .range_field_column = 25,
    .file_field_column = 12,
};

} // namespace

const Edition &french_edition() {
  static const Edition edition{"dolmet-fr", french_messages(), french_national_edition(),
                               kFrenchRules, kFrenchLayout};
  return edition;
}

} // namespace dolmet
