// The one-line text field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/report_glyphs.h"
#include "ui/widget_context.h"

namespace dolmet {

// Which characters a field takes: none (the field is only shown), any
// character its set can hold, or those of a text. The set is the text's: a
// worksheet's (one byte a character, the edit field stores é as 0xE9) or a
// file name's (UTF-8, every printable character a name can hold).
struct AllowedChars {
  enum class Kind : uint8_t { show_only, any, listed };
  Kind kind = Kind::show_only;
  std::string_view listed; // the accepted characters, for Kind::listed
  TextSet set = TextSet::worksheet;
  std::string_view refused; // characters that ring the bell instead (a target's wildcards)
};

// The field is drawn, not edited.
inline constexpr AllowedChars show_only{};
// A file name drawn, not edited.
inline constexpr AllowedChars show_name{AllowedChars::Kind::show_only, {}, TextSet::file_name, {}};
// The any-character marker: every KeyCode below 256 is typed into the text.
inline constexpr AllowedChars any_character{AllowedChars::Kind::any, {}, TextSet::worksheet, {}};
// Only the characters of chars are typed into the text.
constexpr AllowedChars only_chars(std::string_view chars) {
  return {AllowedChars::Kind::listed, chars, TextSet::worksheet, {}};
}
// Every printable character a file name can hold, but those of refused,
// which ring the bell.
constexpr AllowedChars file_name_chars(std::string_view refused = {}) {
  return {AllowedChars::Kind::any, {}, TextSet::file_name, refused};
}

// Edits text in the field of width x height cells at (left, top), in the
// emphasis attribute. Accepted characters are appended while the text has
// fewer than max_length characters; a character the text's set cannot hold,
// or one the field refuses, rings the bell; Backspace removes the last one;
// Esc cuts the text after its last "/" or backslash, in the any-character
// field (a macro line) after its last backslash only (to nothing when it
// ends in one or holds none) and, on an empty text, ends the edit; F1 runs
// the help page; other keys are ignored without a bell. Each character
// shows as one cell that nothing interprets (a worksheet's control byte as
// its code page 437 glyph). Afterwards the field is blanked and the text
// written once more in the normal attribute, and the window is the full
// screen. Returns 1 when Enter ended the edit, 0 on Esc and for a field
// that is only shown.
int line_edit(const WidgetContext &ui, int left, int top, int width, int height, int max_length,
              std::string &text, AllowedChars allowed);

} // namespace dolmet
