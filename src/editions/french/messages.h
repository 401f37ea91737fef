// The French edition's MessageTable.
#pragma once

#include "base/messages.h"

namespace dolmet {

// Every text of the French edition, as one table an edition supplies whole.
const MessageTable &french_messages();

} // namespace dolmet
