// What the Terminal's control characters and escape sequences do to the
// window, the cursor and the cells; the byte parser in terminal.cpp only
// decides which of these runs.
#pragma once

#include <cstdint>

#include "console/terminal.h"

namespace dolmet {

// The current attribute word as a cell with character 0.
inline Cell attribute_cell(const TerminalState &s) { return static_cast<Cell>(s.attribute); }

// Recomputes the cursor cell from the window and cursor.
void update_cursor_cell(Terminal &t);
// Shows c at the cursor and moves on, wrapping or not; shift applies the
// insert shift when insert mode is on.
void print_glyph(Terminal &t, uint8_t c, bool shift);
// Down one row, scrolling the window up at its bottom.
void line_feed_step(Terminal &t);
// Up one row, scrolling the window down at its top.
void reverse_line_feed(Terminal &t);
// Clamps the window to the screen and the cursor into the window.
void clamp_window(TerminalState &s);
// ESC X: the full screen as window, the cursor keeping its screen place.
void full_screen_window(TerminalState &s);

void blank_to_end_of_line(Terminal &t);   // ESC K
void blank_to_end_of_window(Terminal &t); // ESC J
void blank_line_to_cursor(Terminal &t);   // ESC o
void blank_window_to_cursor(Terminal &t); // ESC b
void clear_window(Terminal &t);           // FF, ESC E
void insert_line(Terminal &t);            // ESC L
void delete_line(Terminal &t);            // ESC M
void delete_character(Terminal &t);       // ESC N

// The eight characters of a box, corners and edges clockwise from top-left.
using BoxCharacters = std::array<uint8_t, 8>;
inline constexpr BoxCharacters single_box = {218, 196, 191, 179, 217, 196, 192, 179};
inline constexpr BoxCharacters double_box = {201, 205, 187, 186, 188, 205, 200, 186};
inline constexpr BoxCharacters half_block_box = {220, 220, 220, 219, 223, 223, 223, 219};

// A box on the cells just outside the window; pieces starting off the screen are skipped.
void draw_box(Terminal &t, const BoxCharacters &chars);
// A frame on the same cells that joins the lines already there; double for ESC #.
void draw_merged_frame(Terminal &t, bool double_lines);

} // namespace dolmet
