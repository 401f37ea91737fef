#include "engine/translator.h"

namespace dolmet {

void translate_queue(Session&) {}

}  // namespace dolmet
