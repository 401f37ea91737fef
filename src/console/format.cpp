#include "console/format.h"

#include <algorithm>
#include <array>

#include "base/cell_notation.h"

namespace dolmet {

namespace {

constexpr int max_digits = 32;
constexpr std::string_view lower_digits = "0123456789abcdef";
constexpr std::string_view upper_digits = "0123456789ABCDEF";

// Hands out the call's arguments in order; a missing one or one of the other
// kind reads as 0 or as the empty text, and is still used up.
struct ArgumentReader {
  std::span<const FormatArg> args;
  size_t next = 0;

  int32_t integer() {
    if (next >= args.size())
      return 0;
    const FormatArg &arg = args[next++];
    return arg.kind == FormatArg::Kind::integer ? arg.value : 0;
  }
  int16_t integer16() { return static_cast<int16_t>(integer()); }
  std::string_view text(TextSet &set) {
    set = TextSet::display;
    if (next >= args.size())
      return {};
    const FormatArg &arg = args[next++];
    if (arg.kind != FormatArg::Kind::text)
      return {};
    set = arg.set;
    return arg.text;
  }
};

// Appends the digits of value in base, most significant first, at least
// min_digits of them (leading zeros) and always at least one.
void append_digits(std::string &out, uint32_t value, uint32_t base, int min_digits,
                   std::string_view digits) {
  std::array<char, max_digits> reversed{};
  int count = 0;
  do {
    reversed[count++] = digits[value % base];
    value /= base;
  } while (value != 0);
  for (int i = count; i < min_digits; ++i)
    out.push_back('0');
  while (count > 0)
    out.push_back(reversed[--count]);
}

// The %D coordinate digits: no leading zeros, hundreds only above 99.
void append_small_decimal(std::string &out, uint16_t value) {
  if (value > 999) { // outside the range the screen layouts use: plain decimal
    append_digits(out, value, 10, 1, lower_digits);
    return;
  }
  if (value > 99)
    out.push_back(static_cast<char>('0' + value / 100));
  if (value > 9)
    out.push_back(static_cast<char>('0' + value / 10 % 10));
  out.push_back(static_cast<char>('0' + value % 10));
}

// Writes the text of each conversion into out as the scanner meets it.
struct Writer {
  std::string &out;
  ArgumentReader args;
  TextTarget target;
  std::string field; // one conversion's text before it is justified

  void literal(std::string_view text) { append_report_glyphs(out, text, target); }
  int star() { return args.integer16(); }
  void stray(char ch) { literal(std::string_view(&ch, 1)); }

  void conversion(char ch, const ConversionSpec &spec) {
    field.clear();
    switch (ch) {
    case 'c': {
      const char byte = static_cast<char>(args.integer() & 0xFF);
      literal(std::string_view(&byte, 1));
      return;
    }
    case 'C':
      out.push_back(static_cast<char>((args.integer() + 32) & 0xFF));
      return;
    case 'D':
      append_small_decimal(out, static_cast<uint16_t>(args.integer()));
      return;
    case 's':
      convert_text(spec);
      break;
    case 'a':
      append_column_letters(field, args.integer16());
      break;
    case 'n':
      append_row_number(field, args.integer16());
      break;
    case 'z': {
      int16_t column = args.integer16();
      append_cell(field, column, args.integer16());
      break;
    }
    case 'r': {
      CellRange range;
      range.first.column = args.integer16();
      range.first.row = args.integer16();
      range.last.column = args.integer16();
      range.last.row = args.integer16();
      append_range(field, range);
      break;
    }
    default:
      convert_number(ch, spec);
      break;
    }
    justify(spec);
  }

  // %s: up to the text's NUL, or at most precision characters.
  void convert_text(const ConversionSpec &spec) {
    TextSet set = TextSet::display;
    std::string_view text = args.text(set);
    text = text.substr(0, text.find('\0'));
    if (spec.precision_given && spec.precision >= 0) {
      text = text.substr(0, static_cast<size_t>(spec.precision));
    }
    append_shown(field, text, set, target);
  }

  // %d %u %x %X %o %b: 16-bit values unless "l" asks for 32.
  void convert_number(char ch, const ConversionSpec &spec) {
    int32_t raw = args.integer();
    int min_digits = spec.precision_given ? spec.precision : 0;
    if (min_digits > max_digits)
      min_digits = max_digits;
    uint32_t magnitude = 0;
    if (ch == 'd') {
      int32_t value = spec.long_arg ? raw : static_cast<int16_t>(raw);
      if (value < 0) {
        field.push_back('-');
        magnitude = 0u - static_cast<uint32_t>(value);
      } else {
        if (spec.sign != 0)
          field.push_back(spec.sign);
        magnitude = static_cast<uint32_t>(value);
      }
    } else {
      magnitude = spec.long_arg ? static_cast<uint32_t>(raw) : static_cast<uint16_t>(raw);
    }
    uint32_t base = ch == 'x' || ch == 'X' ? 16 : ch == 'o' ? 8 : ch == 'b' ? 2 : 10;
    append_digits(field, magnitude, base, min_digits, ch == 'X' ? upper_digits : lower_digits);
  }

  // Pads the conversion's text with blanks to the width, before or after it.
  // A UTF-8 text counts its characters, not its bytes.
  void justify(const ConversionSpec &spec) {
    size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
    size_t length = field.size();
    if (target == TextTarget::utf8)
      length = static_cast<size_t>(std::count_if(field.begin(), field.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      }));
    size_t padding = width > length ? width - length : 0;
    if (!spec.left)
      out.append(padding, ' ');
    out += field;
    if (spec.left)
      out.append(padding, ' ');
  }
};

} // namespace

// Formats into out (replacing its contents); returns the length of the text.
// The text is built apart, so an argument may be a view of out itself.
size_t format_text(std::string &out, std::string_view format, std::span<const FormatArg> args,
                   TextTarget target) {
  std::string text;
  Writer writer{text, ArgumentReader{args}, target, {}};
  scan_format(format, writer);
  out.swap(text);
  return out.size();
}

// format_text into the caller's string.
size_t print_buffer(std::string &out, std::string_view format,
                    std::initializer_list<FormatArg> args) {
  return format_text(out, format, std::span<const FormatArg>(args.begin(), args.size()));
}

// One formatted text, written to the stream in a single block.
size_t print_stream(Console &console, std::FILE *stream, std::string_view format,
                    std::initializer_list<FormatArg> args) {
  std::string text;
  format_text(text, format, std::span<const FormatArg>(args.begin(), args.size()),
              text_target(console, stream));
  if (!text.empty())
    con_write_shown(console, text, stream);
  return text.size();
}

// One formatted text, written to the report stream in a single block.
size_t print_screen(Console &console, std::string_view format,
                    std::initializer_list<FormatArg> args) {
  return print_stream(console, console.report, format, args);
}

} // namespace dolmet
