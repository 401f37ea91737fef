#include "platform/win32/console_keys.h"

#include <string_view>

namespace dolmet::platform::win32 {

namespace {

std::string_view sequence_of_key(WORD key) {
  switch (key) {
  case VK_UP:
    return "\x1b[A";
  case VK_DOWN:
    return "\x1b[B";
  case VK_RIGHT:
    return "\x1b[C";
  case VK_LEFT:
    return "\x1b[D";
  case VK_HOME:
    return "\x1b[H";
  case VK_END:
    return "\x1b[F";
  case VK_PRIOR:
    return "\x1b[5~";
  case VK_NEXT:
    return "\x1b[6~";
  case VK_INSERT:
    return "\x1b[2~";
  case VK_DELETE:
    return "\x1b[3~";
  case VK_F1:
    return "\x1bOP";
  case VK_F2:
    return "\x1bOQ";
  case VK_F3:
    return "\x1bOR";
  case VK_F4:
    return "\x1bOS";
  case VK_ESCAPE: // some consoles give Esc without its character
    return "\x1b";
  default:
    return {};
  }
}

void append_utf8(std::string &out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

} // namespace

bool ConsoleKeys::add(const INPUT_RECORD &record, std::string &out) {
  if (record.EventType == WINDOW_BUFFER_SIZE_EVENT)
    return true;
  if (record.EventType != KEY_EVENT)
    return false;
  const KEY_EVENT_RECORD &key = record.Event.KeyEvent;
  const wchar_t ch = key.uChar.UnicodeChar;
  // A character made with Alt and the digits of the keypad comes with the
  // release of Alt.
  if (!key.bKeyDown && !(key.wVirtualKeyCode == VK_MENU && ch != 0))
    return false;
  for (WORD n = key.wRepeatCount > 0 ? key.wRepeatCount : 1; n > 0; --n) {
    if (ch == 0) {
      const std::string_view sequence = sequence_of_key(key.wVirtualKeyCode);
      out += sequence;
      if (!sequence.empty())
        last_ = static_cast<unsigned char>(sequence.back());
      continue;
    }
    // Alt with a key, as a terminal sends it: Esc, then the key (where the
    // console makes the sequences itself, its Esc has come first). AltGr,
    // which is Alt with Ctrl, makes characters of its own.
    const DWORD alt = key.dwControlKeyState & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED);
    const DWORD ctrl = key.dwControlKeyState & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED);
    if (key.bKeyDown && alt != 0 && ctrl == 0 && ch != 0x1b && last_ != 0x1b)
      out += '\x1b';
    add_unit(ch, out);
  }
  return false;
}

void ConsoleKeys::add_unit(wchar_t unit, std::string &out) {
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    high_ = unit;
    return;
  }
  char32_t c = unit;
  if (unit >= 0xDC00 && unit <= 0xDFFF) {
    if (high_ == 0)
      return; // half a character: nothing
    c = 0x10000 + ((static_cast<char32_t>(high_) - 0xD800) << 10) + (unit - 0xDC00);
  }
  high_ = 0;
  append_utf8(out, c);
  last_ = c;
}

} // namespace dolmet::platform::win32
