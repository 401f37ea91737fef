// How the command-line report's bytes are shown: chosen by terminal and
// locale, applied to the report stream only.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "console/con_output.h"
#include "console/report_glyphs.h"

namespace dolmet {
namespace {

// The three variables come in as plain arguments, so no case depends on the environment the tests
// run in. A null pointer stands for an unset variable.
TEST(ReportGlyphs, TheFirstLocaleVariableSetDecides) {
  struct Case {
    bool terminal;
    const char *lc_all, *lc_ctype, *lang;
    ReportGlyphs expected;
  };
  const Case cases[] = {
      {false, "en_US.UTF-8", nullptr, nullptr, ReportGlyphs::bytes}, // a file or a pipe
      {true, "en_US.UTF-8", nullptr, nullptr, ReportGlyphs::cp437_utf8},
      {true, nullptr, "C.utf8", nullptr, ReportGlyphs::cp437_utf8},
      {true, nullptr, nullptr, "fr_FR.Utf-8@euro", ReportGlyphs::cp437_utf8},
      {true, "C", nullptr, "en_US.UTF-8", ReportGlyphs::meta},     // LC_ALL first
      {true, nullptr, "POSIX", "en_US.UTF-8", ReportGlyphs::meta}, // then LC_CTYPE
      {true, "", "", "en_US.UTF-8", ReportGlyphs::cp437_utf8},     // empty is not set
      {true, "de_DE.ISO-8859-1", nullptr, nullptr, ReportGlyphs::meta},
      {true, nullptr, nullptr, nullptr, ReportGlyphs::meta},
  };
  // The failure text prints "-" for null, which keeps an unset variable apart from an empty one.
  for (const Case &c : cases)
    EXPECT_EQ(choose_report_glyphs(c.terminal, c.lc_all, c.lc_ctype, c.lang), c.expected)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-") << " "
        << (c.lang ? c.lang : "-");
}

// The text has both kinds of high byte: 0x80 to 0x9F, which meta spells out, and 0xA0 upwards,
// which it passes on. Meta takes off 0x80 and adds 0x40 for the letter: 0x9B gives 0x1B, then
// 0x5B, so M-^[. Bell, tab and newline stay as they are in every mode.
TEST(ReportGlyphs, HighBytesAsTheTerminalCanShowThem) {
  const std::string_view text = "a\x07\t^[\x80\x82\x9b\x9f\xa0\xe1\xff\n";
  struct Case {
    ReportGlyphs glyphs;
    std::string_view expected;
  };
  const Case cases[] = {
      {ReportGlyphs::bytes, text},
      {ReportGlyphs::meta, "a\x07\t^[M-^@M-^BM-^[M-^_\xa0\xe1\xff\n"},
      {ReportGlyphs::cp437_utf8, "a\x07\t^[\u00c7\u00e9\u00a2\u0192\u00e1\u00df\u00a0\n"},
  };
  for (const Case &c : cases) {
    std::string out;
    append_report_glyphs(out, text, c.glyphs);
    EXPECT_EQ(out, c.expected) << static_cast<int>(c.glyphs);
    EXPECT_EQ(changes_text(c.glyphs, text), c.glyphs != ReportGlyphs::bytes);
  }
  // A high byte alone is no change: meta leaves 0xA0 and 0xFF as they are.
  EXPECT_FALSE(changes_text(ReportGlyphs::meta, "plain \xa0\xff text"));
  EXPECT_FALSE(changes_text(ReportGlyphs::cp437_utf8, "plain text\n"));
}

// For cp437_utf8 a name is turned into code page 437 bytes here, because the stream later turns
// those into UTF-8: 0xC3 0xA9 becomes 0x82 and is shown as é again. A valid character without such
// a byte gives one "?", as the three bytes of the euro do; the overlong form gives one for each
// byte.
TEST(ReportGlyphs, FileNamesGetCaretPairsAndTheirOwnCharacters) {
  struct Case {
    std::string_view name;
    ReportGlyphs glyphs;
    std::string_view expected; // what append_file_name gives, before the stream's treatment
  };
  const Case cases[] = {
      {"e\x1b[2Jx.wk1", ReportGlyphs::bytes, "e^[[2Jx.wk1"},
      {"e\x1b[2Jx.wk1", ReportGlyphs::cp437_utf8, "e^[[2Jx.wk1"},
      {"a\x7f\n\x9b", ReportGlyphs::meta, "a^?^J\x9b"}, // the stream shows 0x9B as M-^[
      {"caf\xc3\xa9.wk1", ReportGlyphs::bytes, "caf\xc3\xa9.wk1"},
      {"caf\xc3\xa9.wk1", ReportGlyphs::cp437_utf8, "caf\x82.wk1"}, // é is 0x82
      {"\xc2\x9b"
       "2J",
       ReportGlyphs::cp437_utf8, "?2J"},                                 // U+009B, a control
      {"\xe2\x94\x82|\xe2\x82\xac", ReportGlyphs::cp437_utf8, "\xb3|?"}, // box line; euro
      {"\xe9t\xe9", ReportGlyphs::cp437_utf8, "?t?"},                    // not UTF-8
      {"\xc3", ReportGlyphs::cp437_utf8, "?"},                           // cut short
      {"\xe0\x80\xa9", ReportGlyphs::cp437_utf8, "???"},                 // overlong
  };
  for (const Case &c : cases) {
    // The ">" must survive: the name is added to the string, not put in its place.
    std::string out = ">";
    append_file_name(out, c.name, c.glyphs);
    EXPECT_EQ(out, std::string(">").append(c.expected)) << c.name;
  }
}

TEST(ReportGlyphs, OnlyTheReportStreamIsTreated) {
  char *report_bytes = nullptr, *other_bytes = nullptr;
  size_t report_size = 0, other_size = 0;
  Console console;
  console.report = open_memstream(&report_bytes, &report_size);
  std::FILE *other = open_memstream(&other_bytes, &other_size);
  console.report_glyphs = ReportGlyphs::cp437_utf8;
  for (std::FILE *stream : {console.report, other}) {
    con_fputs(console, "caf\x82 ", stream);
    con_putc(console, 0x85, stream);
    con_fwrite(console, "\n\x9b", 1, 2, stream);
  }
  // open_memstream brings buffer and size up to date at a flush or close, so both streams are
  // closed before the comparison. The buffers outlive them and are freed at the end.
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
