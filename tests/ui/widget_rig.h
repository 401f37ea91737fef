// The widgets on a Terminal over the in-memory screen, with scripted keys and
// the English texts, plus compact views of a screen region for the tests.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/screen_memory.h"
#include "console/terminal.h"
#include "editions/english/messages.h"
#include "ui/widgets.h"

namespace dolmet::test {

// The memory screen with a hook that runs before each key is read, so that a
// test can look at (or mark) the screen as the user would see it then.
class ScriptedScreen : public ScreenMemory {
public:
  using ScreenMemory::ScreenMemory;
  KeyCode key_wait() override {
    if (before_read)
      before_read(reads);
    ++reads;
    return ScreenMemory::key_wait();
  }
  std::function<void(int read)> before_read; // read counts from 0
  int reads = 0;
};

struct WidgetRig {
  explicit WidgetRig(int colour = 1)
      : screen(colour), terminal(screen), ui{console, screen, english_messages()} {
    ui.colour = con_attach(console, stdout, terminal);
    ui.emphasis = emphasis_sequence(ui.colour);
    ui.help = [this] { ++helps; };
    ui.exit_program = [this](int status) { exits.push_back(status); };
  }
  WidgetRig(const WidgetRig &) = delete;
  WidgetRig &operator=(const WidgetRig &) = delete;

  void keys(std::initializer_list<KeyCode> script) {
    for (KeyCode key : script)
      screen.push_key(key);
  }
  void write(std::string_view bytes) { terminal_write(terminal, bytes); }
  Cell cell(int row, int column) const { return screen.get_cell_at(row * 80 + column); }

  // The characters of width cells from (left, row), trailing blanks removed
  // (ASCII only; code 0 shows as a blank).
  std::string text(int row, int left = 0, int width = 80) const {
    std::string out;
    for (int c = left; c < left + width; ++c) {
      const int ch = cell(row, c) & 0xFF;
      out.push_back(ch == 0 ? ' ' : static_cast<char>(ch));
    }
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
  }
  std::vector<std::string> rows(int top, int height, int left = 0, int width = 80) const {
    std::vector<std::string> out;
    for (int r = top; r < top + height; ++r)
      out.push_back(text(r, left, width));
    return out;
  }
  // One letter per cell's attribute: "." 07h normal, "H" 70h and "C" 30h the
  // highlights, "e" 02h and "E" 0Fh the emphasis, "?" anything else.
  std::string attributes(int row, int left = 0, int width = 80) const {
    std::string out;
    for (int c = left; c < left + width; ++c) {
      switch (cell(row, c) >> 8) {
      case 0x07:
        out.push_back('.');
        break;
      case 0x70:
        out.push_back('H');
        break;
      case 0x30:
        out.push_back('C');
        break;
      case 0x02:
        out.push_back('e');
        break;
      case 0x0F:
        out.push_back('E');
        break;
      default:
        out.push_back('?');
      }
    }
    return out;
  }

  ScriptedScreen screen;
  Terminal terminal;
  Console console;
  WidgetContext ui;
  int helps = 0;
  std::vector<int> exits;
};

// count copies of a character.
inline std::string run(char c, int count) { return std::string(static_cast<size_t>(count), c); }

} // namespace dolmet::test
