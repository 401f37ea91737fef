// The 80 x 25 text screen and the keyboard beneath the Terminal.
//
// The screen itself is the same everywhere: 2000 cells, each the character
// code in the low byte and the PC text attribute in the high byte, addressed
// by the cell index row * 80 + column. Screen keeps those cells and does all
// cell operations on them directly, so the Terminal's per-byte writes cost one
// store and no virtual call. What differs between a real terminal and the
// memory back end of the tests (the cursor, the bell, the keys, and how the
// cells reach the eyes of the user) is virtual.
//
// All coordinates here are absolute screen coordinates; nothing below the
// Terminal knows about windows or escape sequences.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace dolmet {

// A screen cell: character in the low byte, PC attribute in the high byte.
using Cell = uint16_t;
// A key: 1..255 the character it produces (U+0001..U+00FF), 256 + scan code
// for a key that produces none, wide_character + code point for a character
// above U+00FF (typed into a file name); 0 none.
using KeyCode = uint32_t;
inline constexpr KeyCode wide_character = 0x10000;

// The character a key types, or 0 for a key that types none.
constexpr char32_t key_character(KeyCode key) {
  return key < 256 ? key : key > wide_character ? key - wide_character : 0;
}

inline constexpr int screen_columns = 80;
inline constexpr int screen_rows = 25;
inline constexpr int screen_cells = screen_columns * screen_rows;

// The KeyCodes of the keys without a character that the program acts on.
namespace keys {
inline constexpr KeyCode backspace = 8;
inline constexpr KeyCode enter = 13;
inline constexpr KeyCode escape = 27;
inline constexpr KeyCode alt_e = 274;
inline constexpr KeyCode alt_s = 287;
inline constexpr KeyCode alt_d = 288;
inline constexpr KeyCode alt_n = 305;
inline constexpr KeyCode f1 = 315;
inline constexpr KeyCode home = 327;
inline constexpr KeyCode up = 328;
inline constexpr KeyCode page_up = 329;
inline constexpr KeyCode left = 331;
inline constexpr KeyCode right = 333;
inline constexpr KeyCode end = 335;
inline constexpr KeyCode down = 336;
inline constexpr KeyCode page_down = 337;
} // namespace keys

// What may hold output back from the cells (the Terminal, while the display
// would not be brought up to date anyway): the Screen has it drawn before it
// shows its cells, so that nothing held back is ever seen missing.
class HeldOutput {
public:
  virtual void draw_held() = 0;

protected:
  ~HeldOutput() = default;
};

class Screen {
public:
  virtual ~Screen() = default;

  // Prepares the display; returns the colour flag (1 colour, 0 monochrome).
  // Runs once, before anything is drawn.
  virtual int screen_init() = 0;
  // Direct access and memory scrolling for the rest of the run; the colour flag.
  virtual int screen_fast_mode() = 0;
  // Places the hardware cursor; a position off the screen hides it.
  virtual void set_cursor(int row, int column) = 0;
  // The cursor covers scan lines first_line..last_line (0 = top, 0..15).
  virtual void set_cursor_shape(int first_line, int last_line) = 0;
  // Sounds the bell.
  virtual void sound_bell() = 0;
  // Drops every key typed so far: what came before a widget was shown.
  virtual void key_drop() = 0;
  // Waits for the next key, dropping nothing: keys that arrive together (a
  // paste, keys sent at once over a slow line) come one after the other.
  virtual KeyCode key_wait() = 0;
  // Discards every key typed ahead, then waits for the next key.
  KeyCode key_read() {
    key_drop();
    return key_wait();
  }
  // The next waiting key, or 0 at once when none is waiting.
  virtual KeyCode key_poll() = 0;
  // Brings the display up to date with the cells (the Terminal calls it when
  // a write ends outside any sequence). Nothing to do in memory.
  virtual void screen_flush() {}
  // Whether output may be held back from the cells until the back end shows
  // them: only where whatever looks at the cells has it drawn first (the
  // terminal back end while it paces its flushes; not the screen in memory,
  // whose cells a test may look at any time).
  bool cells_may_wait() const { return cells_may_wait_; }
  // The one holder of output not yet drawn (nullptr for none), and the
  // drawing of what it holds.
  void set_held_output(HeldOutput *holder) { held_ = holder; }
  HeldOutput *held_output() const { return held_; }
  void draw_held() {
    if (held_ != nullptr)
      held_->draw_held();
  }

  // 1 after writing the cell at (column, row); -1 and nothing written off the screen.
  int put_cell(Cell cell, int column, int row);
  // The cell count times from (column, row), stride cells apart. Only the
  // start is checked: 1, or -1 with nothing written when it is off the screen.
  int put_run(Cell cell, int column, int row, int count, int stride);
  // Writes the cell at a cell index; the caller keeps the index on the screen.
  void put_cell_at(Cell cell, int index) { cells_[static_cast<size_t>(index)] = cell; }
  // Writes count characters, each with the attribute word, from a cell
  // index on; the caller keeps them on the screen.
  void put_text_at(Cell attribute, const char *text, int count, int index) {
    Cell *to = cells_.data() + index;
    for (int k = 0; k < count; ++k)
      to[k] = static_cast<Cell>(attribute | static_cast<uint8_t>(text[k]));
  }
  // The cell at a cell index.
  Cell get_cell_at(int index) const { return cells_[static_cast<size_t>(index)]; }
  // Copies count cells one at a time, both indexes advancing by stride
  // (negative to copy from the right end leftwards).
  void move_cells(int source, int destination, int count, int stride);
  // Scrolls the rectangle up (lines > 0) or down (lines < 0), the freed rows
  // blank in the attribute of fill; lines 0 blanks it all, height 0 does nothing.
  void scroll_rect(int left, int top, int width, int height, int lines, Cell fill);
  // Copies count screen cells from index first into the buffer.
  void save_cells(std::span<Cell> buffer, int first, int count) const;
  // Copies count cells from the buffer onto the screen from index first.
  void restore_cells(std::span<const Cell> buffer, int first, int count);
  // Exchanges count screen cells from index first with the buffer.
  void swap_cells(std::span<Cell> buffer, int first, int count);

  // The whole cell array, for back ends and dumps.
  const std::array<Cell, screen_cells> &cells() const { return cells_; }

protected:
  void let_cells_wait(bool on) { cells_may_wait_ = on; }

private:
  std::array<Cell, screen_cells> cells_{};
  HeldOutput *held_ = nullptr;
  bool cells_may_wait_ = false;
};

// Rows first_row .. first_row + rows - 1 as UTF-8 text in code page 437
// glyphs, one line per row ending in "\n", codes 0 and 32 blank, trailing
// blanks of each line removed.
std::string screen_dump(const Screen &screen, int first_row = 0, int rows = screen_rows);
// The same rows' attributes, two hex digits per cell, 160 characters and "\n" a row.
std::string attribute_dump(const Screen &screen, int first_row = 0, int rows = screen_rows);

} // namespace dolmet
