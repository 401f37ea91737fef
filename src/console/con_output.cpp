#include "console/con_output.h"

#include <cerrno>
#include <string>

#include "console/terminal.h"
#include "platform/console.h"

namespace dolmet {

namespace {

bool diverted(const Console &console, std::FILE *stream) {
  return stream != nullptr && stream == console.attached && console.terminal != nullptr;
}

// Keeps the reason of the first failed write to the report stream, so that
// the end of the run can say why the report is incomplete.
void note_result(Console &console, std::FILE *stream, bool written) {
  if (!written && stream == console.report && console.report_error == 0)
    console.report_error = errno != 0 ? errno : EIO;
}

// Whether the bytes are for the report stream on a terminal that shows its
// bytes above 0x7F otherwise: those go through the glyph treatment. A file or
// a pipe never takes this way, so its output stays a plain write.
bool shown_as_glyphs(const Console &console, std::FILE *stream, std::string_view bytes) {
  return console.report_glyphs != TextTarget::bytes && stream == console.report &&
         changes_text(console.report_glyphs, bytes);
}

// Writes the bytes as the report's terminal is to see them.
bool write_as_glyphs(Console &console, std::string_view bytes, std::FILE *stream) {
  std::string shown;
  append_report_glyphs(shown, bytes, console.report_glyphs);
  bool written = platform::write_terminal_text(stream, shown) == shown.size();
  note_result(console, stream, written);
  return written;
}

} // namespace

// Starts the Terminal once; every call moves the diversion to the stream.
int con_attach(Console &console, std::FILE *stream, Terminal &terminal) {
  if (stream != nullptr)
    std::fflush(stream);
  if (console.terminal == nullptr) {
    console.colour = terminal_init(terminal);
    console.terminal = &terminal;
  }
  console.attached = stream;
  return console.colour;
}

TextTarget text_target(const Console &console, std::FILE *stream) {
  if (diverted(console, stream))
    return TextTarget::cells;
  return stream == console.report ? console.report_glyphs : TextTarget::bytes;
}

int con_write_shown(Console &console, std::string_view text, std::FILE *stream) {
  if (diverted(console, stream))
    return console.terminal->terminal_write(text);
  if (text.empty())
    return 0;
  // Text shown for the report's terminal goes as the terminal takes text
  // (a Windows console its characters); elsewhere its bytes.
  const bool for_terminal = stream == console.report && console.report_glyphs != TextTarget::bytes;
  const size_t taken = for_terminal ? platform::write_terminal_text(stream, text)
                                    : std::fwrite(text.data(), 1, text.size(), stream);
  const bool written = taken == text.size();
  note_result(console, stream, written);
  return written ? 0 : EOF;
}

// One byte: to the Terminal for the attached stream, else plain putc.
int con_putc(Console &console, int ch, std::FILE *stream) {
  if (diverted(console, stream)) {
    char c = static_cast<char>(ch);
    console.terminal->terminal_write(std::string_view(&c, 1));
    return ch & 0xFF;
  }
  char byte = static_cast<char>(ch);
  if (shown_as_glyphs(console, stream, std::string_view(&byte, 1)))
    return write_as_glyphs(console, std::string_view(&byte, 1), stream) ? ch & 0xFF : EOF;
  int result = std::fputc(ch, stream);
  note_result(console, stream, result != EOF);
  return result;
}

// A whole text in one Terminal call, else the text's bytes to the stream.
int con_fputs(Console &console, std::string_view text, std::FILE *stream) {
  if (diverted(console, stream))
    return console.terminal->terminal_write(text);
  if (text.empty())
    return 0;
  if (shown_as_glyphs(console, stream, text))
    return write_as_glyphs(console, text, stream) ? 0 : EOF;
  bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  note_result(console, stream, written);
  return written ? 0 : EOF;
}

// Items of size bytes: the count written, or the items before an error.
size_t con_fwrite(Console &console, const void *data, size_t size, size_t count,
                  std::FILE *stream) {
  if (diverted(console, stream)) {
    console.terminal->terminal_write(
        std::string_view(static_cast<const char *>(data), size * count));
    return count;
  }
  if (size == 0 || count == 0)
    return count;
  std::string_view bytes(static_cast<const char *>(data), size * count);
  if (shown_as_glyphs(console, stream, bytes))
    return write_as_glyphs(console, bytes, stream) ? count : 0;
  size_t written = std::fwrite(data, size, count, stream);
  note_result(console, stream, written == count);
  return written;
}

} // namespace dolmet
