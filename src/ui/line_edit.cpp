#include "ui/line_edit.h"

#include "console/cp437.h"
#include "console/format.h"

namespace dolmet {

namespace {

enum class Typed { taken, refused, ignored };

// What a typed character does to a field: it is taken, refused with the
// bell (a letter the text's set cannot hold, a character the field refuses),
// or ignored (no character at all, a control character in a name, one that
// a field of listed characters does not list).
Typed judge(AllowedChars allowed, char32_t ch) {
  if (ch == 0)
    return Typed::ignored;
  switch (allowed.kind) {
  case AllowedChars::Kind::listed:
    return ch < 256 && allowed.listed.find(static_cast<char>(ch)) != std::string_view::npos
               ? Typed::taken
               : Typed::ignored;
  case AllowedChars::Kind::any:
    if (allowed.set == TextSet::worksheet) // every byte, and no letter beyond
      return ch < 256 ? Typed::taken : Typed::refused;
    if (ch < 0x20 || (ch >= 0x7F && ch <= 0x9F))
      return Typed::ignored;
    return ch < 0x80 && allowed.refused.find(static_cast<char>(ch)) != std::string_view::npos
               ? Typed::refused
               : Typed::taken;
  case AllowedChars::Kind::show_only:
    break;
  }
  return Typed::ignored;
}

// Appends a character in the text's own set: a worksheet's byte, a name's UTF-8.
void append_character(std::string &text, char32_t ch, TextSet set) {
  if (set == TextSet::file_name)
    append_utf8(text, ch);
  else
    text.push_back(static_cast<char>(ch));
}

// Esc takes the text back to the folder it names: after the last separator,
// or to nothing when it ends in one or has none. In a file name both "/" and
// the backslash count, so that paths typed either way shorten alike. The
// field that takes any character edits a macro line, whose "/" is the menu
// key and no folder: there only the backslash counts.
void shorten(std::string &text, AllowedChars allowed) {
  const std::string_view separators =
      allowed.kind == AllowedChars::Kind::any && allowed.set == TextSet::worksheet ? "\\" : "/\\";
  const size_t last = text.find_last_of(separators);
  if (last == std::string::npos || last + 1 == text.size())
    text.clear();
  else
    text.resize(last + 1);
}

// The cells the field shows, written as literal cells: nothing of the text
// reaches the Terminal's escape interpreter. A text longer than the field
// would wrap inside its window and leave only a piece in view (or, with wrap
// off, its start with the last character over the field's last cell); its
// end is shown instead, the cursor after it, where typing goes on.
void append_in_view(std::string &out, const std::string &text, TextSet set, int width, int height) {
  std::string cells;
  append_field_cells(cells, text, set);
  const long room = static_cast<long>(width) * height;
  std::string_view view = cells;
  if (room >= 1 && static_cast<long>(cells.size()) > room)
    view = view.substr(cells.size() - static_cast<size_t>(room - 1));
  out += "\033*";
  out.push_back(static_cast<char>(view.size() & 0xFF));
  out.push_back(static_cast<char>((view.size() >> 8) & 0xFF));
  out += view;
}

} // namespace

int line_edit(const WidgetContext &ui, int left, int top, int width, int height, int max_length,
              std::string &text, AllowedChars allowed) {
  print_screen(ui.console, "%s\033W%C%C%C%C", {ui.emphasis, left, top, width, height});
  int result = 0;
  std::string out;
  if (allowed.kind != AllowedChars::Kind::show_only) {
    WidgetKeys input(ui);
    for (bool editing = true; editing;) {
      out = "\033E";
      append_in_view(out, text, allowed.set, width, height);
      con_fputs(ui.console, out, ui.console.report);
      const KeyCode key = input.next();
      switch (key) {
      case keys::backspace:
        text.resize(last_character_start(text, allowed.set));
        break;
      case keys::enter:
        result = 1;
        editing = false;
        break;
      case keys::escape:
      case 0: // never a key: a keyboard that has no more keys backs out as Esc does
        if (text.empty())
          editing = false;
        else
          shorten(text, allowed);
        break;
      case keys::f1:
        if (ui.help)
          ui.help();
        break;
      default: {
        const char32_t ch = key_character(key);
        const Typed typed = judge(allowed, ch);
        if (typed == Typed::refused)
          beep(ui);
        else if (typed == Typed::taken &&
                 static_cast<int>(character_count(text, allowed.set)) < max_length)
          append_character(text, ch, allowed.set);
        break;
      }
      }
    }
  }
  // The whole field blanked first: a shorter text leaves nothing of the one before.
  out = "\033E\033q\033H";
  append_in_view(out, text, allowed.set, width, height);
  out += "\033X";
  con_fputs(ui.console, out, ui.console.report);
  return result;
}

} // namespace dolmet
