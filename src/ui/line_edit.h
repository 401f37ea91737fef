// The one-line text field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/widget_context.h"

namespace dolmet {

// Which characters a field takes: none (the field is only shown), any
// character (every KeyCode below 256) or those of a text.
struct AllowedChars {
  enum class Kind : uint8_t { show_only, any, listed };
  Kind kind = Kind::show_only;
  std::string_view listed; // the accepted characters, for Kind::listed
};

// The field is drawn, not edited.
inline constexpr AllowedChars show_only{};
// The any-character marker: every KeyCode below 256 is typed into the text.
inline constexpr AllowedChars any_character{AllowedChars::Kind::any, {}};
// Only the characters of chars are typed into the text.
constexpr AllowedChars only_chars(std::string_view chars) {
  return {AllowedChars::Kind::listed, chars};
}

// Edits text in the field of width x height cells at (left, top), in the
// emphasis attribute. Accepted characters are appended while the text is
// shorter than max_length; Backspace removes the last one; Esc cuts the text
// after its last "/" or backslash, in the any-character field (a macro line)
// after its last backslash only (to nothing when it ends in one or holds
// none) and, on an empty text, ends the edit; F1 runs the help page; other
// keys are ignored without a bell. Afterwards the text is written once more
// in the normal attribute and the window is the full screen. Returns 1 when
// Enter ended the edit, 0 on Esc and for a field that is only shown.
int line_edit(const WidgetContext &ui, int left, int top, int width, int height, int max_length,
              std::string &text, AllowedChars allowed);

} // namespace dolmet
