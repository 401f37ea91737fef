#include "console/key_decode.h"

#include <array>

#include "console/report_glyphs.h"

namespace dolmet {

namespace {

using Result = KeyDecoding::Result;

constexpr char esc = 27;

KeyDecoding key_of(KeyCode key, size_t length) { return {Result::key, key, length}; }
KeyDecoding swallowed(size_t length) { return {Result::swallowed, 0, length}; }
KeyDecoding incomplete() { return {Result::incomplete, 0, 0}; }

// The PC scan codes of the letters a..z, which Alt+letter reports.
constexpr std::array<uint8_t, 26> letter_scan_codes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, // a..m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44, // n..z
};
// The PC scan codes of the digits 0..9 with Alt.
constexpr std::array<uint8_t, 10> alt_digit_scan_codes = {129, 120, 121, 122, 123,
                                                          124, 125, 126, 127, 128};

constexpr KeyCode scan(int code) { return static_cast<KeyCode>(256 + code); }

// The key of a final letter that stands alone after ESC [ or ESC O.
KeyCode letter_key(char final) {
  switch (final) {
  case 'A':
    return keys::up;
  case 'B':
    return keys::down;
  case 'C':
    return keys::right;
  case 'D':
    return keys::left;
  case 'H':
    return keys::home;
  case 'F':
    return keys::end;
  case 'P':
    return scan(59); // F1..F4 as ESC O P..S
  case 'Q':
    return scan(60);
  case 'R':
    return scan(61);
  case 'S':
    return scan(62);
  default:
    return 0;
  }
}

// The key of ESC [ n ~.
KeyCode tilde_key(int n) {
  switch (n) {
  case 1:
  case 7:
    return keys::home;
  case 4:
  case 8:
    return keys::end;
  case 2:
    return scan(82); // Insert
  case 3:
    return scan(83); // Delete
  case 5:
    return keys::page_up;
  case 6:
    return keys::page_down;
  case 11:
  case 12:
  case 13:
  case 14:
  case 15:
    return scan(59 + n - 11); // F1..F5
  case 17:
  case 18:
  case 19:
  case 20:
  case 21:
    return scan(64 + n - 17); // F6..F10
  default:
    return 0;
  }
}

// ESC [ ...: parameter and intermediate bytes, then one final byte. Only
// the first number counts; later ones (xterm's modifiers) are ignored.
KeyDecoding decode_csi(std::string_view in) {
  if (in.size() < 3)
    return incomplete();
  if (in[2] == '[') { // the Linux console's F1..F5: ESC [ [ A..E
    if (in.size() < 4)
      return incomplete();
    if (in[3] >= 'A' && in[3] <= 'E')
      return key_of(scan(59 + in[3] - 'A'), 4);
    return swallowed(4);
  }
  int first = 0;
  size_t i = 2;
  for (; i < in.size() && in[i] >= '0' && in[i] <= '9'; ++i)
    if (first < 1000)
      first = first * 10 + (in[i] - '0');
  for (; i < in.size(); ++i) {
    const auto b = static_cast<unsigned char>(in[i]);
    if (b >= 0x20 && b <= 0x3F)
      continue;
    if (b < 0x40 || b > 0x7E)
      return swallowed(i); // broken off: drop what came before
    const KeyCode key = b == '~' ? tilde_key(first) : letter_key(static_cast<char>(b));
    return key != 0 ? key_of(key, i + 1) : swallowed(i + 1);
  }
  return incomplete();
}

// ESC followed by at least one byte other than [ and O.
KeyDecoding decode_alt(char b) {
  if (b >= 'a' && b <= 'z')
    return key_of(scan(letter_scan_codes[b - 'a']), 2);
  if (b >= 'A' && b <= 'Z')
    return key_of(scan(letter_scan_codes[b - 'A']), 2);
  if (b >= '0' && b <= '9')
    return key_of(scan(alt_digit_scan_codes[b - '0']), 2);
  return swallowed(2);
}

// A UTF-8 character: its code point up to U+00FF, a wide character above.
KeyDecoding decode_utf8_key(std::string_view in) {
  const auto lead = static_cast<unsigned char>(in[0]);
  size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  else
    return swallowed(1); // a stray continuation byte or an invalid lead
  for (size_t i = 1; i < length; ++i) {
    if (i >= in.size())
      return incomplete();
    if ((static_cast<unsigned char>(in[i]) & 0xC0) != 0x80)
      return swallowed(i);
  }
  char32_t code_point = 0;
  if (decode_utf8(in, 0, code_point) != length)
    return swallowed(length); // overlong, a surrogate, beyond U+10FFFF
  if (code_point <= 0xFF)
    return key_of(static_cast<KeyCode>(code_point), length);
  return key_of(wide_character + code_point, length);
}

// An incomplete start that no further byte will complete.
KeyDecoding settle(std::string_view in) {
  if (in.size() == 1 && in[0] == esc)
    return key_of(keys::escape, 1);
  if (in.size() == 2 && in[0] == esc && in[1] == 'O')
    return key_of(scan(24), 2); // Alt-O
  return swallowed(in.size());
}

// The first key of the input, before any quiet time is considered.
KeyDecoding decode_start(std::string_view in) {
  const char b = in[0];
  if (b == esc) {
    if (in.size() < 2)
      return incomplete();
    if (in[1] == '[')
      return decode_csi(in);
    if (in[1] == 'O') {
      if (in.size() < 3)
        return incomplete();
      const KeyCode key = letter_key(in[2]);
      return key != 0 ? key_of(key, 3) : swallowed(3);
    }
    if (in[1] == esc)
      return key_of(keys::escape, 1); // Esc pressed twice
    return decode_alt(in[1]);
  }
  if (b == '\r' || b == '\n')
    return key_of(keys::enter, 1);
  if (b == 0x7F || b == 0x08)
    return key_of(keys::backspace, 1);
  if (b == 0)
    return swallowed(1); // no key has code 0
  if (static_cast<unsigned char>(b) >= 0x80)
    return decode_utf8_key(in);
  return key_of(static_cast<unsigned char>(b), 1);
}

} // namespace

// Decodes one key, settling an unfinished one when the input has gone quiet.
KeyDecoding decode_key(std::string_view input, bool quiet) {
  if (input.empty())
    return incomplete();
  const KeyDecoding d = decode_start(input);
  if (d.result == Result::incomplete && quiet)
    return settle(input);
  return d;
}

} // namespace dolmet
