// Turning the bytes a terminal sends for a key press into KeyCodes: the
// escape sequences of xterm, VT220-style terminals, the Linux console and
// tmux, Alt+key as ESC key, and UTF-8 characters.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/screen.h"

namespace dolmet {

struct KeyDecoding {
  enum class Result { key, incomplete, swallowed };
  Result result = Result::incomplete;
  KeyCode key = 0;   // for Result::key
  size_t length = 0; // bytes used up by a key or a swallowed sequence
};

// Decodes the first key of input. incomplete means the bytes so far begin a
// longer sequence: wait a little for more. With quiet set (no more bytes came
// in that time) an incomplete start is settled instead: a lone ESC is the Esc
// key, ESC O is Alt-O, anything else is swallowed. Unknown sequences are
// swallowed whole; a UTF-8 character above U+00FF is a wide character.
KeyDecoding decode_key(std::string_view input, bool quiet);

} // namespace dolmet
