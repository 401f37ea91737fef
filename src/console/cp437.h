// The glyphs of the PC's code page 437, as Unicode, for showing screen cells
// on a terminal and in text dumps.
#pragma once

#include <cstdint>
#include <string>

namespace dolmet {

// The Unicode character shown for a code (code 0 shows as a space).
char32_t cp437_code_point(uint8_t code);
// Appends the glyph of the code to out as UTF-8.
void append_cp437_utf8(std::string &out, uint8_t code);
// Appends a character as UTF-8.
void append_utf8(std::string &out, char32_t code_point);

} // namespace dolmet
