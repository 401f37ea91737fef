// The French edition. Until its own texts and table sets are in, it runs on
// the English edition's data; it is already its own program.
#include "editions/edition.h"
#include "editions/english/messages.h"
#include "national/data/table_sets.h"

namespace dolmet {

const Edition &french_edition() {
  static const Edition edition{"dolmet", english_messages(), english_national_edition(),
                               EditionRules{}};
  return edition;
}

} // namespace dolmet
