// The program's formatting engine: printf-like conversions plus the
// spreadsheet's cell notation (%a %n %z %r) and the Terminal's coordinate
// byte (%C). One scanner of the format feeds two handlers: the writer below
// and a compile-time check of the kinds of arguments a format takes.
//
// Text is formatted into a std::string, so no call can overrun a buffer
// whatever its length, and print_screen / print_stream hand the whole text to
// the stream as one block: the Terminal always receives a screen layout in a
// single terminal_write, however long it is. Each text is formatted as its
// stream shows it: the format and plain texts in the program's code page 437,
// worksheet texts and file names each in their own set (report_glyphs.h),
// so that one line may hold all three.
//
// Missing arguments never crash: an absent or mismatched one reads as 0 for a
// numeric conversion and as the empty text for %s.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "console/con_output.h"

namespace dolmet {

// One argument of a format call: an integer (16-bit conversions take its low
// 16 bits, "l" conversions all 32) or a text for %s, in the program's own
// character set unless it is marked as worksheet text or a file name (below).
struct FormatArg {
  enum class Kind : uint8_t { integer, text };
  Kind kind = Kind::integer;
  TextSet set = TextSet::display;
  int32_t value = 0;
  std::string_view text;

  constexpr FormatArg(int v) : value(v) {} // NOLINT: implicit by design
  constexpr FormatArg(long v) : value(static_cast<int32_t>(v)) {}
  constexpr FormatArg(unsigned v) : value(static_cast<int32_t>(v)) {}
  constexpr FormatArg(int16_t v) : value(v) {}
  constexpr FormatArg(uint16_t v) : value(v) {}
  constexpr FormatArg(std::string_view t) : kind(Kind::text), text(t) {}
  constexpr FormatArg(const char *t) // a null pointer reads as the empty text
      : kind(Kind::text), text(t != nullptr ? std::string_view(t) : std::string_view{}) {}
  FormatArg(const std::string &t) : kind(Kind::text), text(t) {}
};

// A text of a worksheet (a label, a range name) for %s: shown in the
// worksheet's character set, its control bytes as caret pairs.
inline FormatArg worksheet_text(std::string_view text) {
  FormatArg arg(text);
  arg.set = TextSet::worksheet;
  return arg;
}

// A file name for %s: shown as the system's characters, its control bytes as
// caret pairs.
inline FormatArg file_name_text(std::string_view name) {
  FormatArg arg(name);
  arg.set = TextSet::file_name;
  return arg;
}

// The modifiers read between a "%" and its conversion character.
struct ConversionSpec {
  char sign = 0;     // ' ' or '+': shown by %d before a value that is not negative
  bool left = false; // "-": blanks after the text instead of before
  int width = 0;     // minimum field length
  int precision = 0; // digits for numbers, most characters for %s
  bool precision_given = false;
  bool long_arg = false; // "l": the argument is taken as 32 bits
};

// The largest width or precision a format can ask for; more is held at this.
inline constexpr int format_field_limit = 32767;

// Holds a width or precision within +-format_field_limit.
constexpr int clamp_field(int value) {
  if (value > format_field_limit)
    return format_field_limit;
  if (value < -format_field_limit)
    return -format_field_limit;
  return value;
}

// Whether ch is one of the engine's conversion characters.
constexpr bool is_conversion(char ch) {
  return std::string_view("duxXobcCDsanzr").find(ch) != std::string_view::npos;
}

// Walks a format, calling handler.literal(text) for plain runs,
// handler.star() (-> int) for each "*", handler.conversion(ch, spec) for each
// conversion and handler.stray(ch) for any other character after a "%".
template <class Handler> constexpr void scan_format(std::string_view format, Handler &handler) {
  size_t pos = 0;
  while (pos < format.size()) {
    size_t percent = format.find('%', pos);
    if (percent == std::string_view::npos)
      percent = format.size();
    if (percent > pos)
      handler.literal(format.substr(pos, percent - pos));
    if (percent == format.size())
      return;
    pos = percent + 1;

    ConversionSpec spec;
    bool after_dot = false;
    for (;;) {
      if (pos == format.size())
        return; // a format ending inside a specification ends there
      char ch = format[pos++];
      int &field = after_dot ? spec.precision : spec.width;
      if (ch == ' ' || ch == '+') {
        spec.sign = ch;
      } else if (ch == '-') {
        spec.left = true;
      } else if (ch == '*') {
        field = clamp_field(handler.star());
      } else if (ch == '.') {
        after_dot = true;
        spec.precision_given = true;
      } else if (ch >= '0' && ch <= '9') {
        field = clamp_field(field * 10 + (field < 0 ? -(ch - '0') : ch - '0'));
      } else if (ch == 'l') {
        spec.long_arg = true;
      } else if (is_conversion(ch)) {
        handler.conversion(ch, spec);
        break;
      } else {
        handler.stray(ch);
        break;
      }
    }
  }
}

namespace format_detail {

// Collects the kinds of the arguments a format consumes: 'i' integer, 't' text.
struct KindChecker {
  std::string_view expected;
  size_t count = 0;
  bool matches = true;

  constexpr void take(char kind) {
    if (count >= expected.size() || expected[count] != kind)
      matches = false;
    ++count;
  }
  constexpr void literal(std::string_view) {}
  constexpr int star() {
    take('i');
    return 0;
  }
  constexpr void stray(char) {}
  constexpr void conversion(char ch, const ConversionSpec &) {
    int integers = ch == 'z' ? 2 : ch == 'r' ? 4 : 1;
    if (ch == 's') {
      take('t');
      return;
    }
    for (int i = 0; i < integers; ++i)
      take('i');
  }
};

} // namespace format_detail

// Whether format takes exactly the arguments kinds lists, one letter each:
// 'i' an integer, 't' a text. Meant for static_assert on the message formats.
constexpr bool format_takes(std::string_view format, std::string_view kinds) {
  format_detail::KindChecker checker{kinds};
  scan_format(format, checker);
  return checker.matches && checker.count == kinds.size();
}

// Formats into out (which is cleared first) every text as target shows it
// in its own character set (the format's own text is the program's);
// returns the text's length. A width counts characters.
size_t format_text(std::string &out, std::string_view format, std::span<const FormatArg> args,
                   TextTarget target = TextTarget::bytes);

// format_text into the caller's buffer.
size_t print_buffer(std::string &out, std::string_view format,
                    std::initializer_list<FormatArg> args = {});

// Formats and writes the whole text to the report stream in one block, as
// the stream shows it.
size_t print_screen(Console &console, std::string_view format,
                    std::initializer_list<FormatArg> args = {});

// Formats and writes the whole text to the given stream in one block, as
// the stream shows it (the Terminal's cells for the attached stream).
size_t print_stream(Console &console, std::FILE *stream, std::string_view format,
                    std::initializer_list<FormatArg> args = {});

} // namespace dolmet
