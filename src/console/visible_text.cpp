#include "console/visible_text.h"

namespace dolmet {

// Copies plain bytes and turns each control byte into a caret pair.
void append_visible(std::string &out, std::string_view worksheet_text) {
  for (char ch : worksheet_text) {
    auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F) {
      out.push_back('^');
      out.push_back(static_cast<char>(byte ^ 0x40)); // 0x00 -> '@', 0x7F -> '?'
    } else {
      out.push_back(ch);
    }
  }
}

} // namespace dolmet
