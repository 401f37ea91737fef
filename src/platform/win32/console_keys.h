// The bytes a terminal would have sent for the console's input records, for
// the key decoder that serves every platform. The console gives each key as
// a record: its character, or none for a key such as Up or F1, which gets
// the escape sequence of a VT220 here. Where the console makes the
// sequences itself (virtual-terminal input), they come as characters and
// pass as they are.
#pragma once

#include <string>

#include "platform/win32/system.h"

namespace dolmet::platform::win32 {

class ConsoleKeys {
public:
  // Appends to out what the record stands for; true for a change of the
  // window's size, which the dialogue draws again for.
  bool add(const INPUT_RECORD &record, std::string &out);

private:
  void add_unit(wchar_t unit, std::string &out);
  wchar_t high_ = 0;  // the first half of a character beyond the 16 bits
  char32_t last_ = 0; // the last character given, to tell Alt's Esc
};

} // namespace dolmet::platform::win32
