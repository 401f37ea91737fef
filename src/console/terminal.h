// The Terminal: the escape-sequence interpreter that every byte written to the
// attached report stream goes through in interactive mode. It keeps a window,
// a cursor, the current attribute and a few modes, and draws only through the
// cell operations of a Screen.
//
// Coordinates travel as printable bytes (value + 32), attributes and counts as
// raw bytes, steps as signed bytes. A sequence may be split across writes: the
// parse state is kept, and returned by every write.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/con_output.h"
#include "console/screen.h"

namespace dolmet {

// The window, cursor, attributes and modes: sixteen words whose order matters,
// because the whole record is saved, restored and exchanged as one block.
struct TerminalState {
  int16_t flags = 0x0204; // mode bits, see terminal_modes
  int16_t left = 0;       // window's first screen column
  int16_t top = 0;        // window's first screen row
  int16_t width = 80;
  int16_t height = 25;
  int16_t row = 0;                      // cursor, relative to the window
  int16_t column = 0;                   //
  int16_t attribute = 0x0700;           // attribute word (attribute << 8)
  int16_t normal_attribute = 0x0700;    //
  int16_t alternate_attribute = 0x7000; // the highlight
  int16_t saved_row = 0;                // cursor and window kept by ESC j
  int16_t saved_column = 0;             //
  int16_t saved_left = 0;               //
  int16_t saved_top = 0;                //
  int16_t saved_width = 80;             //
  int16_t saved_height = 25;            //
};
static_assert(sizeof(TerminalState) == 32, "sixteen 16-bit words, no padding");

// The mode bits of TerminalState::flags that have an effect of their own.
namespace terminal_modes {
inline constexpr uint16_t wrap = 0x0004;          // past the last column onto the next line
inline constexpr uint16_t cursor_hidden = 0x0020; // the hardware cursor stays where it is
inline constexpr uint16_t insert = 0x0040;        // printing shifts the rest of the line
inline constexpr uint16_t cr_also_lf = 0x0100;
inline constexpr uint16_t lf_also_cr = 0x0200;
inline constexpr uint16_t fast = 0x8000; // ESC x ? switched the screen to fast mode
} // namespace terminal_modes

// The highest parse state; anything above it is impossible.
inline constexpr uint16_t terminal_last_parse_state = 18;

// A job's report comes as thousands of short writes of plain text (no bell,
// backspace, form feed or escape). On a screen whose cells may wait (one
// that paces its flushes), such writes are only kept, and drawn as one text
// when the screen is about to show its cells, before the next write that is
// not plain text, and whenever the text kept grows long. Of such a text only
// the lines that are still in the window at its end are drawn: the cells,
// the cursor and the state come out as if every byte had been.
struct Terminal : TerminalSink, HeldOutput {
  explicit Terminal(Screen &on) : screen(on) {}
  ~Terminal();
  Terminal(const Terminal &) = delete;
  Terminal &operator=(const Terminal &) = delete;
  // Hands the bytes to the interpreter (see the free terminal_write).
  int terminal_write(std::string_view bytes) override;
  // Draws the plain text kept, and places the cursor as its last write would have.
  void draw_held() override;

  Screen &screen;
  TerminalState state;
  uint16_t parse_state = 0;   // 0 text, 1 after ESC, 2..18 a parameter awaited
  uint16_t literal_count = 0; // bytes still to show as glyphs without interpretation
  int cursor_cell = 0;        // (top + row) * 80 + left + column
  uint8_t held_low = 0;       // ESC * low count byte, while the high one is awaited
  int colour = 0;             // from screen_init, for the cursor shapes
  std::array<Cell, screen_cells> saved_screen{}; // ESC space, ESC _, ESC ^
  TerminalState saved_state;
  std::string held; // plain text written and not drawn yet
};

// Starts the Terminal once: screen_init, the whole screen blanked in 07h, the
// cursor at the top-left. Returns the colour flag.
int terminal_init(Terminal &terminal);

// Interprets the bytes (any values) from the parse state the last write left;
// returns the parse state after the last byte (0 outside any sequence). A
// write that ends in state 0 places the hardware cursor (unless it is hidden)
// and flushes the screen; plain text may be kept for later meanwhile (see
// Terminal).
int terminal_write(Terminal &terminal, std::string_view bytes);

} // namespace dolmet
