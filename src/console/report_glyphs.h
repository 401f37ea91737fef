// How texts reach the user's eyes. Three character sets meet on the screen,
// and each text is shown in its own:
// - the program's messages and drawing are in the PC's code page 437 (the
//   French messages' accents, the boxes);
// - worksheet text (labels, range names, the edit field) is in the
//   worksheet's character set, which agrees with ISO 8859-1 for every letter
//   the tables use (ä 0xE4, å 0xE5, ñ 0xF1, ö 0xF6, ü 0xFC) and is read so
//   for 0xA0-0xFF; 0x80-0x9F hold no letter there;
// - file names are as the system gives them: UTF-8 in a UTF-8 locale.
//
// Where a text goes decides what it becomes. Into a file or a pipe the
// bytes stand as they are (scripts read them). A terminal in a UTF-8 locale
// is sent the characters each text's bytes stand for in its own set; any
// other terminal gets bytes 0x80-0x9F, which some take for 8-bit controls
// (0x9B begins a command sequence), as "M-^@" .. "M-^_", and the rest as
// they are. The dialogue's cells hold code page 437 characters: worksheet
// text and names are shown through the cell that holds the same letter (ö
// is 0x94 there), "?" where code page 437 has none.
//
// Worksheet text and file names never drive a terminal: in a report their
// control bytes are caret pairs (^@ .. ^_, ^?), and in a field each
// character is one cell that nothing interprets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dolmet {

// The character set a text is in.
enum class TextSet : uint8_t {
  display,   // the program's messages and drawing: code page 437
  worksheet, // worksheet text: ISO 8859-1 for 0xA0-0xFF
  file_name  // a file name as the system gives it: UTF-8
};

// Where a text is going.
enum class TextTarget : uint8_t {
  bytes, // a file or a pipe: every byte as it stands
  meta,  // a terminal in another locale: 0x80-0x9F as "M-^@" .. "M-^_"
  utf8,  // a terminal in a UTF-8 locale: each text's characters as UTF-8
  cells  // the dialogue's screen: code page 437 characters
};

// Whether a locale name (the first of LC_ALL, LC_CTYPE and LANG that is set
// and not empty) names the UTF-8 character set.
bool locale_is_utf8(const char *lc_all, const char *lc_ctype, const char *lang);

// How a report stream that is a terminal or not shows its bytes, in the
// locale the three variables name: bytes, meta or utf8.
TextTarget choose_report_glyphs(bool terminal, const char *lc_all, const char *lc_ctype,
                                const char *lang);

// Whether showing a text of the program's own on target changes anything in
// it (a byte above 0x7F that the target turns into something else).
bool changes_text(TextTarget target, std::string_view text);

// Appends a text of the program's own (code page 437) as target shows it.
void append_report_glyphs(std::string &out, std::string_view text, TextTarget target);

// Appends a text in set as a report line shows it on target: worksheet text
// and file names with their control bytes as caret pairs and their other
// characters as described above.
void append_shown(std::string &out, std::string_view text, TextSet set, TextTarget target);

// The code page 437 cell that shows a character: the character itself below
// 0x80, the code above 0x7F that has its glyph, or "?" for a character code
// page 437 has none of there (a control character included: the pictures in
// the control codes' cells are not for text).
uint8_t cell_of(char32_t code_point);

// Appends the cells that show a field's text, one for each character:
// worksheet text byte for byte, a control byte as its code page 437 glyph
// (to be written as literal cells), 0x80-0x9F as "?"; a file name's
// characters through cell_of, each byte that is not UTF-8 as "?".
void append_field_cells(std::string &out, std::string_view text, TextSet set);

// The length of the UTF-8 character at text[pos], 0 when the bytes there are
// not a well-formed character (code_point is then left alone).
size_t decode_utf8(std::string_view text, size_t pos, char32_t &code_point);

// Where the last character of a text in set begins (a field's Backspace
// removes from there): the last byte of worksheet text; in a file name the
// last UTF-8 character, or the last byte when that is no such character.
size_t last_character_start(std::string_view text, TextSet set);

// The number of characters (cells in a field) of a text in set.
size_t character_count(std::string_view text, TextSet set);

} // namespace dolmet
