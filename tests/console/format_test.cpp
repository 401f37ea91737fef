#include "console/format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace dolmet {
namespace {

struct FormatCase {
  const char *format;
  std::vector<FormatArg> args;
  std::string expected;
};

std::string format(std::string_view fmt, const std::vector<FormatArg> &args) {
  std::string out = "left over";
  size_t length = format_text(out, fmt, args);
  EXPECT_EQ(length, out.size());
  return out;
}

TEST(FormatText, NumericConversionsAndModifiers) {
  const FormatCase cases[] = {
      {"%5d", {42}, "   42"},
      {"%-5d|", {42}, "42   |"},
      {"%05d", {42}, "   42"}, // a leading 0 is a width digit, not a flag
      {"%.3d", {7}, "007"},
      {"%+d", {5}, "+5"},
      {"% d", {5}, " 5"},
      {"%+ d", {5}, " 5"}, // the last sign character wins
      {"%+d", {-5}, "-5"},
      {"%+u", {5}, "5"}, // only %d shows the sign character
      {"%.3d", {-7}, "-007"},
      {"%d", {65535}, "-1"},
      {"%u", {65535}, "65535"},
      {"%d", {70000}, "4464"}, // only the low 16 bits without l
      {"%ld", {70000}, "70000"},
      {"%8ld", {1234567}, " 1234567"},
      {"%lu", {-1}, "4294967295"},
      {"%ld", {-2147483647 - 1}, "-2147483648"},
      {"%d", {-32768}, "-32768"},
      {"%d", {0}, "0"},
      {"%.0d", {0}, "0"},
      {"%x %X", {0xBEEF, 0xBEEF}, "beef BEEF"},
      {"%lx", {-1}, "ffffffff"},
      {"%o", {8}, "10"},
      {"%b", {5}, "101"},
      {"%.40b", {1}, "00000000000000000000000000000001"}, // at most 32 digits
      {"%.2d-%.2d %2.2d:%2.2d", {5, 12, 3, 7}, "05-12 03:07"},
      {"%*d|", {6, 42}, "    42|"},
      {"%.*d", {4, 42}, "0042"},
      {"%-*d|", {4, 1}, "1   |"},
      {"%*d|", {-4, 1}, "1|"}, // a negative width asks for no padding
  };
  for (const FormatCase &c : cases)
    EXPECT_EQ(format(c.format, c.args), c.expected) << c.format;
}

TEST(FormatText, TextAndCharacterConversions) {
  const FormatCase cases[] = {
      {"%s", {"abc"}, "abc"},
      {"%.2s", {"abc"}, "ab"},
      {"%.0s|", {"abc"}, "|"},
      {"%.9s", {"abc"}, "abc"},
      {"%-6s|", {"ab"}, "ab    |"},
      {"%6s|", {"ab"}, "    ab|"},
      {"%-3s|", {"abcdef"}, "abcdef|"}, // never cut by a width
      {"%*s|", {3, ""}, "   |"},
      {"%s|", {std::string_view("ab\0cd", 5)}, "ab|"}, // a text ends at its NUL
      {"%c%c", {'h', 0x169}, "hi"},
      {"%5c|", {'x'}, "x|"}, // not justified
      {"%C", {0}, " "},
      {"%C%C", {5, 10}, "%*"},
      {"%5C|", {1}, "!|"},
      {"%D,%D,%D,%D", {0, 9, 10, 999}, "0,9,10,999"},
      {"%D", {100}, "100"},
      {"%5D|", {7}, "7|"},
  };
  for (const FormatCase &c : cases)
    EXPECT_EQ(format(c.format, c.args), c.expected) << c.format;
}

TEST(FormatText, CellNotationConversions) {
  const FormatCase cases[] = {
      {"%z", {27, 9}, "AB10"},
      {"%z", {0, 0}, "A1"},
      {"%r", {0, 0, 255, 8191}, "A1..IV8192"},
      {"%r", {2, 2, 2, 2}, "C3..C3"},
      {"%8z|", {27, 9}, "    AB10|"},
      {"%-8z|", {27, 9}, "AB10    |"},
      {"%10r|", {0, 0, 1, 1}, "    A1..B2|"},
      {"%a%n", {255, 8191}, "IV8192"},
      {"%3a|", {0}, "  A|"},
      {"%z : %s\n", {1, 2, "'{goto}A1~"}, "B3 : '{goto}A1~\n"},
  };
  for (const FormatCase &c : cases)
    EXPECT_EQ(format(c.format, c.args), c.expected) << c.format;
}

TEST(FormatText, StrayCharactersAndTruncatedFormats) {
  const FormatCase cases[] = {
      {"100%%", {}, "100%"}, {"%q", {}, "q"},
      {"%#x", {}, "#x"}, // "#" is no modifier: written, then "x" is plain text
      {"ab%", {}, "ab"},     {"ab%-5", {1}, "ab"},
      {"ab%.", {1}, "ab"},   {"\033Y%%#", {}, "\033Y%#"},
      {"", {}, ""},          {"plain", {1, "unused"}, "plain"},
  };
  for (const FormatCase &c : cases)
    EXPECT_EQ(format(c.format, c.args), c.expected) << c.format;
}

// Absent or mismatched arguments read as 0 or the empty text, and are used up.
TEST(FormatText, MissingOrMismatchedArgumentsAreHarmless) {
  const FormatCase cases[] = {
      {"%d|%s|%z|%r|%C", {}, "0||A1|A1..A1| "},
      {"%d %s %d", {"text", 7, 9}, "0  9"},
      {"%*s|", {"x", "ab"}, "ab|"},
      {"%5s|", {}, "     |"},
      {"%s|", {static_cast<const char *>(nullptr)}, "|"},
  };
  for (const FormatCase &c : cases)
    EXPECT_EQ(format(c.format, c.args), c.expected) << c.format;
}

TEST(FormatText, HugeFieldsAreHeldAtTheLimit) {
  std::string out;
  print_buffer(out, "%99999999999d", {1});
  EXPECT_EQ(out.size(), static_cast<size_t>(format_field_limit));
  print_buffer(out, "%*d", {-32768, 1});
  EXPECT_EQ(out, "1");
}

TEST(FormatText, AnArgumentMayViewTheOutputString) {
  std::string out = "abc";
  print_buffer(out, "[%s][%s]", {out, out});
  EXPECT_EQ(out, "[abc][abc]");
}

TEST(FormatTakes, CountsArgumentKinds) {
  static_assert(format_takes("Translating %s into %s, range %r\n\n", "ttiiii"));
  static_assert(format_takes("%z : %s\n", "iit"));
  static_assert(format_takes("%*s%%%q", "it"));
  static_assert(!format_takes("%s", "i"));
  static_assert(!format_takes("%s %s", "t"));
  static_assert(!format_takes("%d", "ii"));
  EXPECT_TRUE(format_takes("\033W%C%C%C%C", "iiii"));
}

// A Terminal stand-in that records each block it is handed.
struct RecordingSink : TerminalSink {
  std::vector<std::string> blocks;
  int terminal_write(std::string_view bytes) override {
    blocks.emplace_back(bytes);
    return 0;
  }
};

// A memory stream the test owns; the text is readable once it is flushed.
struct MemoryStream {
  char *data = nullptr;
  size_t size = 0;
  std::FILE *file = open_memstream(&data, &size);
  ~MemoryStream() {
    if (file != nullptr)
      std::fclose(file);
    std::free(data);
  }
  std::string text() {
    std::fflush(file);
    return std::string(data, size);
  }
};

TEST(PrintScreen, WritesTheFormattedTextToTheReportStream) {
  MemoryStream report;
  Console console;
  console.report = report.file;
  EXPECT_EQ(print_screen(console, "Translating %s into %s, range %r\n\n",
                         {"a.wk1", "a.wk2", 0, 0, 255, 8191}),
            48u);
  EXPECT_EQ(report.text(), "Translating a.wk1 into a.wk2, range A1..IV8192\n\n");
  MemoryStream other;
  EXPECT_EQ(print_stream(console, other.file, "%-4s|\033Y%C%C", {"ab", 1, 2}), 9u);
  EXPECT_EQ(other.text(), "ab  |\033Y!\"");
  EXPECT_EQ(report.text().size(), 48u); // nothing more went to the report
}

// An unbuffered stream that records every write the C library makes on it.
struct WriteCounter {
  std::vector<std::string> writes;
  std::FILE *file = nullptr;
  WriteCounter() {
    cookie_io_functions_t io{};
    io.write = [](void *cookie, const char *bytes, size_t size) -> ssize_t {
      static_cast<WriteCounter *>(cookie)->writes.emplace_back(bytes, size);
      return static_cast<ssize_t>(size);
    };
    file = fopencookie(this, "w", io);
    std::setvbuf(file, nullptr, _IONBF, 0);
  }
  ~WriteCounter() { std::fclose(file); }
};

TEST(PrintStream, MakesOneWriteOfTheWholeText) {
  WriteCounter stream;
  Console console;
  std::string long_text(1500, 'y');
  print_stream(console, stream.file, "%s%8ld|%-6s|%r", {long_text, 1234567, "ab", 0, 0, 2, 2});
  print_stream(console, stream.file, "", {}); // nothing to write: no write at all
  ASSERT_EQ(stream.writes.size(), 1u);
  EXPECT_EQ(stream.writes[0], long_text + " 1234567|ab    |A1..C3");
}

// Text far longer than a screen line still reaches the Terminal as one block.
TEST(PrintScreen, HandsTheAttachedStreamOneBlockPerCall) {
  MemoryStream report;
  RecordingSink sink;
  Console console;
  console.report = report.file;
  console.attached = report.file;
  console.terminal = &sink;
  std::string long_text(2000, 'x');
  EXPECT_EQ(print_screen(console, "\033W%C%C%C%C%s|", {0, 1, 80, 24, long_text}), 2007u);
  print_stream(console, report.file, "%z", {1, 1});
  ASSERT_EQ(sink.blocks.size(), 2u);
  EXPECT_EQ(sink.blocks[0], "\033W !p8" + long_text + "|");
  EXPECT_EQ(sink.blocks[1], "B2");
  EXPECT_EQ(report.text(), ""); // all of it went to the Terminal
}

} // namespace
} // namespace dolmet
