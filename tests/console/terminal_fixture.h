// A Terminal started on the in-memory screen, and helpers that spell the
// Terminal's sequences, for the console tests.
#pragma once

#include <string>
#include <string_view>

#include "console/screen_memory.h"
#include "console/terminal.h"

namespace dolmet::test {

// ESC Y: the cursor to (row, column) of the window.
inline std::string at(int row, int column) {
  return std::string("\x1bY") + static_cast<char>(32 + row) + static_cast<char>(32 + column);
}

// ESC W: the window at (left, top), width x height.
inline std::string window(int left, int top, int width, int height) {
  return std::string("\x1bW") + static_cast<char>(32 + left) + static_cast<char>(32 + top) +
         static_cast<char>(32 + width) + static_cast<char>(32 + height);
}

// count copies of one character.
inline std::string repeat(char c, int count) { return std::string(static_cast<size_t>(count), c); }

struct TerminalRig {
  explicit TerminalRig(int colour = 1) : screen(colour), terminal(screen) {
    terminal_init(terminal);
  }
  int write(std::string_view bytes) { return terminal_write(terminal, bytes); }
  std::string dump(int first_row, int rows) const { return screen_dump(screen, first_row, rows); }
  Cell cell(int row, int column) const { return screen.get_cell_at(row * 80 + column); }

  ScreenMemory screen;
  Terminal terminal;
};

// Field by field, so a failure names the record's words.
inline bool same_state(const TerminalState &a, const TerminalState &b) {
  return a.flags == b.flags && a.left == b.left && a.top == b.top && a.width == b.width &&
         a.height == b.height && a.row == b.row && a.column == b.column &&
         a.attribute == b.attribute && a.normal_attribute == b.normal_attribute &&
         a.alternate_attribute == b.alternate_attribute && a.saved_row == b.saved_row &&
         a.saved_column == b.saved_column && a.saved_left == b.saved_left &&
         a.saved_top == b.saved_top && a.saved_width == b.saved_width &&
         a.saved_height == b.saved_height;
}

} // namespace dolmet::test
