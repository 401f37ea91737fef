// Worksheet text on its way into the report: control bytes are shown as
// caret pairs so that a worksheet can never drive the user's terminal (or the
// program's own Terminal) with the texts it holds.
#pragma once

#include <string>
#include <string_view>

namespace dolmet {

// Appends worksheet_text to out, each byte 0x00-0x1F as ^@ .. ^_ and 0x7F as
// ^?; every other byte, those above 0x7F included, unchanged.
void append_visible(std::string &out, std::string_view worksheet_text);

} // namespace dolmet
