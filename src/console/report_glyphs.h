// How the command-line report's bytes reach the user's screen. Into a file or
// a pipe the report is its bytes, unchanged. On a terminal the bytes above
// 0x7F are the PC's code page 437 (accented worksheet text, the French
// messages): a terminal in a UTF-8 locale is sent the characters those bytes
// stand for, and any other terminal gets bytes 0x80-0x9F, which some take
// for 8-bit controls (0x9B begins a command sequence), as "M-^@" .. "M-^_".
// Bytes below 0x80 always pass: control bytes of worksheet text and of file
// names are already caret pairs when they reach the report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dolmet {

enum class ReportGlyphs : uint8_t {
  bytes,     // a file or a pipe: every byte as it stands
  meta,      // a terminal in another locale: 0x80-0x9F as "M-^@" .. "M-^_"
  cp437_utf8 // a terminal in a UTF-8 locale: 0x80-0xFF as code page 437 characters
};

// Whether a locale name (the first of LC_ALL, LC_CTYPE and LANG that is set
// and not empty) names the UTF-8 character set.
bool locale_is_utf8(const char *lc_all, const char *lc_ctype, const char *lang);

// The treatment of a report stream that is a terminal or not, in the locale
// the three variables name.
ReportGlyphs choose_report_glyphs(bool terminal, const char *lc_all, const char *lc_ctype,
                                  const char *lang);

// Whether the glyphs change anything in text (a byte above 0x7F that the
// treatment turns into something else).
bool changes_text(ReportGlyphs glyphs, std::string_view text);

// Appends text to out as the treatment shows it.
void append_report_glyphs(std::string &out, std::string_view text, ReportGlyphs glyphs);

// Appends a file name as the report shows it: its control bytes as caret
// pairs, as worksheet text has them. A file name is in the user's own
// character set, not the PC's, so on a UTF-8 terminal each of its characters
// that code page 437 has is put as that byte (which the treatment turns back
// into the character), and anything else, a byte that is not UTF-8 included,
// as "?".
void append_file_name(std::string &out, std::string_view name, ReportGlyphs glyphs);

} // namespace dolmet
