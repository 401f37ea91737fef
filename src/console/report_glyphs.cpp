/*
 * Turns program text, worksheet text and file names into the form a target shows: plain bytes,
 * UTF-8, "M-^" notation or screen cells. The target is settled from the locale names and handed to
 * the append functions, which add to the end of the caller's string. File names are walked with
 * decode_utf8, whose 0 for malformed input makes the loops step a single byte, so they always
 * advance.
 */
#include "console/report_glyphs.h"

#include <array>

#include "console/cp437.h"

namespace dolmet {

namespace {

bool set(const char *value) { return value != nullptr && *value != '\0'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only text is folded, so word has to be given in lower case.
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

// "M-^@" .. "M-^_" for 0x80 .. 0x9F.
void append_meta(std::string &out, unsigned char byte) {
  out += "M-^";
  out.push_back(static_cast<char>((byte & 0x7F) ^ 0x40)); // 0x80 -> '@', 0x9F -> '_'
}

// The cells of the worksheet's letters 0xA0-0xFF, found once.
const std::array<uint8_t, 96> &worksheet_letter_cells() {
  // Each cell_of call may search 128 codes, so the results are kept for the rest of the run.
  // Letters without a cell hold '?'.
  static const std::array<uint8_t, 96> cells = [] {
    std::array<uint8_t, 96> made{};
    for (size_t i = 0; i < made.size(); ++i)
      made[i] = cell_of(static_cast<char32_t>(0xA0 + i));
    return made;
  }();
  return cells;
}

// A control byte as a caret pair: 0x00 -> "^@", 0x7F -> "^?".
bool append_caret(std::string &out, unsigned char byte) {
  // False leaves out untouched, and the caller must then append the byte itself.
  if (byte >= 0x20 && byte != 0x7F)
    return false;
  out.push_back('^');
  out.push_back(static_cast<char>(byte ^ 0x40));
  return true;
}

void append_worksheet(std::string &out, std::string_view text, TextTarget target) {
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (append_caret(out, byte))
      continue;
    // Caret pairs come first, so control bytes are spelled out even for the bytes target. From
    // 0xA0 up the byte equals its code point: 0xE9 is U+00E9 and becomes C3 A9 in UTF-8. The
    // 0x80-0x9F case must stay ahead of the table lookup, whose index starts at 0xA0.
    if (byte < 0x80 || target == TextTarget::bytes)
      out.push_back(ch);
    else if (byte <= 0x9F)
      append_meta(out, byte);
    else if (target == TextTarget::utf8)
      append_utf8(out, byte);
    else if (target == TextTarget::cells)
      out.push_back(static_cast<char>(worksheet_letter_cells()[byte - 0xA0]));
    else
      out.push_back(ch);
  }
}

void append_name(std::string &out, std::string_view name, TextTarget target) {
  for (size_t pos = 0; pos < name.size();) {
    const auto byte = static_cast<unsigned char>(name[pos]);
    // These targets work byte by byte, so a multibyte character can be split: C3 89 for meta gives
    // C3 followed by "M-^I".
    if (byte < 0x80 || target == TextTarget::bytes || target == TextTarget::meta) {
      if (!append_caret(out, byte)) {
        if (byte >= 0x80 && byte <= 0x9F && target == TextTarget::meta)
          append_meta(out, byte);
        else
          out.push_back(name[pos]);
      }
      ++pos;
      continue;
    }
    char32_t code_point = 0;
    const size_t length = decode_utf8(name, pos, code_point);
    // A malformed byte gives one '?' and moves on by one, while U+0080 to U+009F give one '?' for
    // their two bytes.
    if (length == 0 || code_point <= 0x9F) // not UTF-8, or a control character
      out.push_back('?');
    else if (target == TextTarget::utf8)
      out.append(name.substr(pos, length));
    else
      out.push_back(static_cast<char>(cell_of(code_point)));
    pos += length != 0 ? length : 1;
  }
}

} // namespace

bool locale_is_utf8(const char *lc_all, const char *lc_ctype, const char *lang) {
  // The first name that is not empty decides alone: with lc_all "C", a lang of "en_US.UTF-8" is
  // not looked at.
  const char *name = set(lc_all) ? lc_all : set(lc_ctype) ? lc_ctype : set(lang) ? lang : nullptr;
  if (name == nullptr)
    return false;
  return contains_folded(name, "utf-8") || contains_folded(name, "utf8");
}

TextTarget choose_report_glyphs(bool terminal, const char *lc_all, const char *lc_ctype,
                                const char *lang) {
  if (!terminal)
    return TextTarget::bytes;
  return locale_is_utf8(lc_all, lc_ctype, lang) ? TextTarget::utf8 : TextTarget::meta;
}

bool changes_text(TextTarget target, std::string_view text) {
  if (target != TextTarget::meta && target != TextTarget::utf8)
    return false;
  // For meta, bytes from 0xA0 up pass as they stand, so a text holding only those counts as
  // unchanged.
  const unsigned char top = target == TextTarget::meta ? 0x9F : 0xFF;
  for (char ch : text) {
    auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x80 && byte <= top)
      return true;
  }
  return false;
}

void append_report_glyphs(std::string &out, std::string_view text, TextTarget target) {
  // Past this test the target can only be meta or utf8, which the loop below relies on.
  if (!changes_text(target, text)) {
    out += text;
    return;
  }
  for (char ch : text) {
    auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80)
      out.push_back(ch);
    else if (target == TextTarget::utf8)
      append_cp437_utf8(out, byte);
    else if (byte <= 0x9F)
      append_meta(out, byte);
    else
      out.push_back(ch);
  }
}

void append_shown(std::string &out, std::string_view text, TextSet set, TextTarget target) {
  if (set == TextSet::display) {
    // The program's own text is already in the cells' code page, so it goes through unconverted.
    append_report_glyphs(out, text, target == TextTarget::cells ? TextTarget::bytes : target);
    return;
  }
  if (set == TextSet::worksheet)
    append_worksheet(out, text, target);
  else
    append_name(out, text, target);
}

uint8_t cell_of(char32_t code_point) {
  if (code_point < 0x80)
    return code_point < 0x20 || code_point == 0x7F ? '?' : static_cast<uint8_t>(code_point);
  // The lowest matching code wins, and a character the code page lacks ends as '?'.
  for (int code = 0x80; code <= 0xFF; ++code)
    if (cp437_code_point(static_cast<uint8_t>(code)) == code_point)
      return static_cast<uint8_t>(code);
  return '?';
}

// Adds exactly one byte per character, in step with character_count, so control bytes get no caret
// pairs here: they stay as they are, or become '?' in a file name.
void append_field_cells(std::string &out, std::string_view text, TextSet set) {
  if (set != TextSet::file_name) {
    for (char ch : text) {
      const auto byte = static_cast<unsigned char>(ch);
      if (byte < 0x80)
        out.push_back(ch);
      else if (byte <= 0x9F)
        out.push_back('?');
      else
        out.push_back(static_cast<char>(worksheet_letter_cells()[byte - 0xA0]));
    }
    return;
  }
  for (size_t pos = 0; pos < text.size();) {
    char32_t code_point = static_cast<unsigned char>(text[pos]);
    size_t length = code_point < 0x80 ? 1 : decode_utf8(text, pos, code_point);
    out.push_back(length != 0 ? static_cast<char>(cell_of(code_point)) : '?');
    pos += length != 0 ? length : 1;
  }
}

// Needs pos to be inside text. On a return of 0, code_point keeps its earlier value.
size_t decode_utf8(std::string_view text, size_t pos, char32_t &code_point) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  }
  // C0, C1 and F5 to FF can never start a valid character and so get length 0, as do stray
  // continuation bytes.
  const size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xC2 && lead <= 0xDF ? 2
                                                       : 0;
  if (length == 0 || pos + length > text.size())
    return 0;
  // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For C3 A9
  // the value starts at 3, then 3 << 6 | 0x29 gives 0xE9.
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

size_t last_character_start(std::string_view text, TextSet set) {
  if (text.empty())
    return 0;
  if (set != TextSet::file_name)
    return text.size() - 1;
  // Walks from the front so that malformed bytes are split just as character_count splits them.
  size_t start = 0;
  for (size_t pos = 0; pos < text.size();) {
    start = pos;
    char32_t code_point = 0;
    const size_t length = decode_utf8(text, pos, code_point);
    pos += length != 0 ? length : 1;
  }
  return start;
}

size_t character_count(std::string_view text, TextSet set) {
  if (set != TextSet::file_name)
    return text.size();
  // Each malformed byte counts as one character, matching the single '?' it is shown as in cells.
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); ++count) {
    char32_t code_point = 0;
    const size_t length = decode_utf8(text, pos, code_point);
    pos += length != 0 ? length : 1;
  }
  return count;
}

} // namespace dolmet
