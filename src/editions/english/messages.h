// The English edition's MessageTable.
#pragma once

#include "base/messages.h"

namespace dolmet {

// Every text of the English edition, as one table an edition supplies whole.
const MessageTable &english_messages();

} // namespace dolmet
