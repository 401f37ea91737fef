/*
 * Turns report text into bytes that suit its destination. The functions keep no state: the
 * treatment picked by choose_report_glyphs is handed to the others, which append to the caller's
 * string. On a UTF-8 terminal a file name takes two steps, as append_file_name yields code page
 * 437 bytes that append_report_glyphs must still turn into characters.
 */
#include "console/report_glyphs.h"

#include "console/cp437.h"
#include "console/visible_text.h"

namespace dolmet {

namespace {

bool set(const char *value) { return value != nullptr && *value != '\0'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only text is folded, so word must be given in lower case.
bool contains_folded(std::string_view text, std::string_view word) {
  for (size_t i = 0; i + word.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < word.size() && lower(text[i + k]) == word[k])
      ++k;
    if (k == word.size())
      return true;
  }
  return false;
}

// The byte of code page 437 above 0x7F that shows the character, or 0.
uint8_t cp437_byte_for(char32_t code_point) {
  // The counter is an int because a uint8_t would wrap from 0xFF to 0 and never end the loop.
  for (int code = 0x80; code <= 0xFF; ++code)
    if (cp437_code_point(static_cast<uint8_t>(code)) == code_point)
      return static_cast<uint8_t>(code);
  return 0;
}

// Decodes one UTF-8 character at text[pos]; its length, or 0 when the bytes
// there are not a well-formed character.
size_t decode_utf8(std::string_view text, size_t pos, char32_t &code_point) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  // Continuation bytes and 0xC0 and 0xC1, which could only begin overlong forms, get length 0.
  // Leads from 0xF5 up fall into the 3-byte case here, so the next line refuses them separately.
  size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (lead >= 0xF5 || length == 0 || pos + length > text.size())
    return 0;
  // Keeps the payload bits of the lead: for C3 A9 the mask is 0x1F, leaving 3, and the loop makes
  // (3 << 6) | 0x29 = 0xE9.
  char32_t value = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80)
      return 0;
    value = (value << 6) | (byte(pos + i) & 0x3F);
  }
  // Overlong forms, surrogates and values past the last code point are no
  // characters.
  if ((length == 3 && value < 0x800) || (length == 4 && (value < 0x10000 || value > 0x10FFFF)) ||
      (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  code_point = value;
  return length;
}

} // namespace

bool locale_is_utf8(const char *lc_all, const char *lc_ctype, const char *lang) {
  // The first one set decides alone: LC_ALL "C" gives false even when LANG names UTF-8.
  const char *name = set(lc_all) ? lc_all : set(lc_ctype) ? lc_ctype : set(lang) ? lang : nullptr;
  if (name == nullptr)
    return false;
  return contains_folded(name, "utf-8") || contains_folded(name, "utf8");
}

ReportGlyphs choose_report_glyphs(bool terminal, const char *lc_all, const char *lc_ctype,
                                  const char *lang) {
  if (!terminal)
    return ReportGlyphs::bytes;
  return locale_is_utf8(lc_all, lc_ctype, lang) ? ReportGlyphs::cp437_utf8 : ReportGlyphs::meta;
}

bool changes_text(ReportGlyphs glyphs, std::string_view text) {
  const unsigned char top = glyphs == ReportGlyphs::meta ? 0x9F : 0xFF;
  if (glyphs == ReportGlyphs::bytes)
    return false;
  for (char ch : text) {
    auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x80 && byte <= top)
      return true;
  }
  return false;
}

void append_report_glyphs(std::string &out, std::string_view text, ReportGlyphs glyphs) {
  for (char ch : text) {
    auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80 || glyphs == ReportGlyphs::bytes) {
      out.push_back(ch);
    } else if (glyphs == ReportGlyphs::cp437_utf8) {
      append_cp437_utf8(out, byte);
    } else if (byte <= 0x9F) {
      out += "M-^";
      out.push_back(static_cast<char>((byte & 0x7F) ^ 0x40)); // 0x80 -> '@', 0x9F -> '_'
    } else {
      out.push_back(ch);
    }
  }
}

void append_file_name(std::string &out, std::string_view name, ReportGlyphs glyphs) {
  if (glyphs != ReportGlyphs::cp437_utf8) {
    append_visible(out, name);
    return;
  }
  size_t pos = 0;
  while (pos < name.size()) {
    auto byte = static_cast<unsigned char>(name[pos]);
    if (byte < 0x80) {
      append_visible(out, name.substr(pos, 1));
      ++pos;
      continue;
    }
    char32_t code_point = 0;
    size_t length = decode_utf8(name, pos, code_point);
    uint8_t shown = length != 0 ? cp437_byte_for(code_point) : 0;
    out.push_back(shown != 0 ? static_cast<char>(shown) : '?');
    // A malformed sequence advances one byte, so decoding resumes at the next byte and each bad
    // byte gets its own "?"; a well-formed character outside the page gets a single one.
    pos += length != 0 ? length : 1;
  }
}

} // namespace dolmet
