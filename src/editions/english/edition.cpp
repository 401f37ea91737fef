// The English edition: English texts, seven national versions, six table sets.
#include "editions/edition.h"
#include "editions/english/messages.h"
#include "national/data/table_sets.h"

namespace dolmet {

const Edition &english_edition() {
  static const Edition edition{"dolmet", english_messages(), english_national_edition(),
                               EditionRules{}, DialogueLayout{}};
  return edition;
}

} // namespace dolmet
