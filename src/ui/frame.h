// The widgets that draw and do not choose: the application frame, centred
// line lists, blank panels, placed texts, the one-line message box and the
// percentage bar. All coordinates are screen columns 0..79 and rows 0..24,
// with the Terminal's window at the full screen when they are called.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/messages.h"
#include "console/screen.h"
#include "ui/widget_context.h"

namespace dolmet {

// The frame with msg_title, the highlight set to black on cyan on a colour
// screen; with clear the whole screen is blanked first. Gives back the
// cursor and window it found.
void screen_frame(const WidgetContext &ui, bool clear);

// The list's prefix, then each line centred on rows first_row,
// first_row + 1, ..., in the emphasis attribute when emphasised; ends in the
// normal attribute with the window at the full screen.
void title_lines(const WidgetContext &ui, const LineList &lines, int first_row, bool emphasised);

// Blanks the rectangle in the current attribute; the window is the full
// screen afterwards and the cursor on the rectangle's top-left cell.
void clear_panel(const WidgetContext &ui, int left, int top, int width, int height);

// Writes text at (column, row); window and cursor mode stay as they are.
void text_at(const WidgetContext &ui, int column, int row, std::string_view text);

// Shows text in a framed box on row 23 and waits: for any key when key is 0,
// else until that KeyCode comes (F1 included: it means nothing here). Then
// blanks the box and redraws the frame the box overlapped.
void wait_message(const WidgetContext &ui, std::string_view text, KeyCode key);

// The bar of width cells at (left, top) in its box, with the scale 0, 50 and
// 100 two rows above; percent is held to 0..100. Cells right of the filled
// part are left as they are: the bar is only redrawn with a percentage that
// has not gone down. Gives back the cursor and window it found.
void progress_bar(const WidgetContext &ui, int left, int top, int width, int32_t percent);

} // namespace dolmet
