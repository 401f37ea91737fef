// How the command-line report's bytes are shown: chosen by terminal and
// locale, applied to the report stream only.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "console/con_output.h"
#include "console/format.h"
#include "console/report_glyphs.h"

namespace dolmet {
namespace {

TEST(ReportGlyphs, TheFirstLocaleVariableSetDecides) {
  struct Case {
    bool terminal;
    const char *lc_all, *lc_ctype, *lang;
    TextTarget expected;
  };
  const Case cases[] = {
      {false, "en_US.UTF-8", nullptr, nullptr, TextTarget::bytes}, // a file or a pipe
      {true, "en_US.UTF-8", nullptr, nullptr, TextTarget::utf8},
      {true, nullptr, "C.utf8", nullptr, TextTarget::utf8},
      {true, nullptr, nullptr, "fr_FR.Utf-8@euro", TextTarget::utf8},
      {true, "C", nullptr, "en_US.UTF-8", TextTarget::meta},     // LC_ALL first
      {true, nullptr, "POSIX", "en_US.UTF-8", TextTarget::meta}, // then LC_CTYPE
      {true, "", "", "en_US.UTF-8", TextTarget::utf8},           // empty is not set
      {true, "de_DE.ISO-8859-1", nullptr, nullptr, TextTarget::meta},
      {true, nullptr, nullptr, nullptr, TextTarget::meta},
  };
  for (const Case &c : cases)
    EXPECT_EQ(choose_report_glyphs(c.terminal, c.lc_all, c.lc_ctype, c.lang), c.expected)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-") << " "
        << (c.lang ? c.lang : "-");
}

TEST(ReportGlyphs, HighBytesAsTheTerminalCanShowThem) {
  const std::string_view text = "a\x07\t^[\x80\x82\x9b\x9f\xa0\xe1\xff\n";
  struct Case {
    TextTarget glyphs;
    std::string_view expected;
  };
  const Case cases[] = {
      {TextTarget::bytes, text},
      {TextTarget::meta, "a\x07\t^[M-^@M-^BM-^[M-^_\xa0\xe1\xff\n"},
      {TextTarget::utf8, "a\x07\t^[\u00c7\u00e9\u00a2\u0192\u00e1\u00df\u00a0\n"},
  };
  for (const Case &c : cases) {
    std::string out;
    append_report_glyphs(out, text, c.glyphs);
    EXPECT_EQ(out, c.expected) << static_cast<int>(c.glyphs);
    EXPECT_EQ(changes_text(c.glyphs, text), c.glyphs != TextTarget::bytes);
  }
  EXPECT_FALSE(changes_text(TextTarget::meta, "plain \xa0\xff text"));
  EXPECT_FALSE(changes_text(TextTarget::utf8, "plain text\n"));
}

// Worksheet text and file names in a report line: control bytes as caret
// pairs everywhere, then each text in its own set as the target shows it.
TEST(ReportGlyphs, EachTextInItsOwnSet) {
  using enum TextSet;
  using enum TextTarget;
  struct Case {
    std::string_view text;
    TextSet set;
    TextTarget target;
    std::string_view expected;
  };
  const Case cases[] = {
      // 'Gr\xf6\xdfe' is "Größe" in the worksheet; 0x85 no letter there.
      {"'Gr\xf6\xdf\x1b[2Je\x85\x7f", worksheet, bytes, "'Gr\xf6\xdf^[[2Je\x85^?"},
      {"'Gr\xf6\xdf\x1b[2Je\x85\x7f", worksheet, meta, "'Gr\xf6\xdf^[[2JeM-^E^?"},
      {"'Gr\xf6\xdf\x1b[2Je\x85\x7f", worksheet, utf8, "'Gr\u00f6\u00df^[[2JeM-^E^?"},
      {"'Gr\xf6\xdf\x1b[2Je\x85\x7f", worksheet, cells, "'Gr\x94\xe1^[[2JeM-^E^?"},
      {"@\xe5r \xc0\xa9", worksheet, utf8, "@\u00e5r \u00c0\u00a9"}, // every letter
      {"@\xe5r \xc0\xa9", worksheet, cells, "@\x86r ??"},            // none for À and ©
      {"e\x1b[2Jx.wk1", file_name, bytes, "e^[[2Jx.wk1"},
      {"e\x1b[2Jx.wk1", file_name, utf8, "e^[[2Jx.wk1"},
      {"a\x7f\n\x9b", file_name, meta, "a^?^JM-^["},
      {"caf\xc3\xa9.wk1", file_name, bytes, "caf\xc3\xa9.wk1"},
      {"caf\xc3\xa9.wk1", file_name, meta, "caf\xc3\xa9.wk1"},
      {"caf\xc3\xa9.wk1", file_name, utf8, "caf\u00e9.wk1"},
      {"caf\xc3\xa9.wk1", file_name, cells, "caf\x82.wk1"}, // é is 0x82
      {"\xc2\x9b"
       "2J",
       file_name, utf8, "?2J"},                                        // U+009B, a control
      {"\xe2\x94\x82|\xe2\x82\xac", file_name, utf8, "\u2502|\u20ac"}, // box line; euro
      {"\xe2\x94\x82|\xe2\x82\xac", file_name, cells, "\xb3|?"},
      {"\xe9t\xe9", file_name, utf8, "?t?"},    // not UTF-8
      {"\xc3", file_name, cells, "?"},          // cut short
      {"\xe0\x80\xa9", file_name, utf8, "???"}, // overlong
      {"caf\x82 \x85", display, utf8, "caf\u00e9 \u00e0"},
      {"caf\x82 \x85", display, cells, "caf\x82 \x85"},
  };
  for (const Case &c : cases) {
    std::string out = ">";
    append_shown(out, c.text, c.set, c.target);
    EXPECT_EQ(out, std::string(">").append(c.expected))
        << c.text << " set " << static_cast<int>(c.set) << " target " << static_cast<int>(c.target);
  }
}

// A field shows one cell for each character and nothing the Terminal would
// act on; Backspace takes one character and the length counts characters.
TEST(ReportGlyphs, FieldCellsOneForEachCharacter) {
  struct Case {
    std::string_view text;
    TextSet set;
    std::string_view cells;
    size_t last_start;
  };
  const Case cases[] = {
      {"'/z\x1b^\x1b"
       "E\x01ctl~",
       TextSet::worksheet,
       "'/z\x1b^\x1b"
       "E\x01ctl~",
       10},
      {"caf\xe9\x85\xf6", TextSet::worksheet, "caf\x82?\x94", 5},
      {"caf\xc3\xa9", TextSet::file_name, "caf\x82", 3},
      {"My Sheets/\x1b\xe2\x82\xac", TextSet::file_name, "My Sheets/??", 11},
      {"a\x80\x80", TextSet::file_name, "a??", 2},
      {"", TextSet::file_name, "", 0},
  };
  for (const Case &c : cases) {
    std::string out;
    append_field_cells(out, c.text, c.set);
    EXPECT_EQ(out, c.cells) << c.text;
    EXPECT_EQ(character_count(c.text, c.set), c.cells.size()) << c.text;
    EXPECT_EQ(last_character_start(c.text, c.set), c.last_start) << c.text;
  }
}

// The cell of a character: itself in ASCII, its code page 437 code above,
// "?" for a control character or one code page 437 lacks (its pictures in
// the control codes' cells, which a text cannot hold, included).
TEST(ReportGlyphs, CellOfACharacter) {
  const std::pair<char32_t, uint8_t> cases[] = {
      {U'a', 'a'},       {U'\u00f6', 0x94}, {U'\u00e5', 0x86}, {U'\u00df', 0xE1},
      {U'\u00a0', 0xFF}, {U'\u2502', 0xB3}, {U'\u00c0', '?'},  {U'\x1b', '?'},
      {U'\x7f', '?'},    {U'\u263a', '?'},  {U'\u20ac', '?'},
  };
  for (const auto &[code_point, cell] : cases)
    EXPECT_EQ(cell_of(code_point), cell) << static_cast<uint32_t>(code_point);
}

// One formatted line holding the three sets, each shown in its own.
TEST(ReportGlyphs, AFormattedLineShowsEachTextInItsSet) {
  char *bytes = nullptr;
  size_t size = 0;
  Console console;
  console.report = open_memstream(&bytes, &size);
  console.report_glyphs = TextTarget::utf8;
  print_screen(console, "\x82 %s %s %-6s|\n",
               {worksheet_text("\xe5\x01"), file_name_text("\xc3\xa9"), "\x85"});
  std::fclose(console.report);
  EXPECT_EQ(std::string(bytes, size), "\u00e9 \u00e5^A \u00e9 \u00e0     |\n");
  std::free(bytes);
}

TEST(ReportGlyphs, OnlyTheReportStreamIsTreated) {
  char *report_bytes = nullptr, *other_bytes = nullptr;
  size_t report_size = 0, other_size = 0;
  Console console;
  console.report = open_memstream(&report_bytes, &report_size);
  std::FILE *other = open_memstream(&other_bytes, &other_size);
  console.report_glyphs = TextTarget::utf8;
  for (std::FILE *stream : {console.report, other}) {
    con_fputs(console, "caf\x82 ", stream);
    con_putc(console, 0x85, stream);
    con_fwrite(console, "\n\x9b", 1, 2, stream);
  }
  std::fclose(console.report);
  std::fclose(other);
  EXPECT_EQ(std::string(report_bytes, report_size), "caf\u00e9 \u00e0\n\u00a2");
  EXPECT_EQ(std::string(other_bytes, other_size), "caf\x82 \x85\n\x9b");
  EXPECT_EQ(console.report_error, 0);
  std::free(report_bytes);
  std::free(other_bytes);
}

} // namespace
} // namespace dolmet
