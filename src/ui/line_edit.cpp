#include "ui/line_edit.h"

#include "console/format.h"

namespace dolmet {

namespace {

bool accepts(AllowedChars allowed, KeyCode key) {
  if (key == 0 || key >= 256)
    return false;
  if (allowed.kind == AllowedChars::Kind::any)
    return true;
  return allowed.kind == AllowedChars::Kind::listed &&
         allowed.listed.find(static_cast<char>(key)) != std::string_view::npos;
}

// Esc takes the text back to the folder it names: after the last separator,
// or to nothing when it ends in one or has none. In a file name both "/" and
// the backslash count, so that paths typed either way shorten alike. The
// field that takes any character edits a macro line, whose "/" is the menu
// key and no folder: there only the backslash counts.
void shorten(std::string &text, AllowedChars allowed) {
  const std::string_view separators = allowed.kind == AllowedChars::Kind::any ? "\\" : "/\\";
  const size_t last = text.find_last_of(separators);
  if (last == std::string::npos || last + 1 == text.size())
    text.clear();
  else
    text.resize(last + 1);
}

// The part of the text the field shows. A text longer than the field would
// wrap inside its window and leave only a piece in view (or, with wrap off,
// its start with the last character over the field's last cell); its end is
// shown instead, the cursor after it, where typing goes on.
std::string_view in_view(const std::string &text, int width, int height) {
  const long cells = static_cast<long>(width) * height;
  if (cells < 1 || static_cast<long>(text.size()) <= cells)
    return text;
  return std::string_view(text).substr(text.size() - static_cast<size_t>(cells - 1));
}

} // namespace

int line_edit(const WidgetContext &ui, int left, int top, int width, int height, int max_length,
              std::string &text, AllowedChars allowed) {
  print_screen(ui.console, "%s\033W%C%C%C%C", {ui.emphasis, left, top, width, height});
  int result = 0;
  if (allowed.kind != AllowedChars::Kind::show_only) {
    WidgetKeys input(ui);
    for (bool editing = true; editing;) {
      print_screen(ui.console, "\033E%s", {in_view(text, width, height)});
      const KeyCode key = input.next();
      switch (key) {
      case keys::backspace:
        if (!text.empty())
          text.pop_back();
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
      default:
        if (accepts(allowed, key) && static_cast<int>(text.size()) < max_length)
          text.push_back(static_cast<char>(key));
        break;
      }
    }
  }
  print_stream(ui.console, ui.console.report, "\033q\033H%s\033X", {in_view(text, width, height)});
  return result;
}

} // namespace dolmet
