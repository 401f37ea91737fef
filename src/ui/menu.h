// The scrolling list menu and the formatter for lists of texts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/messages.h"
#include "ui/widget_context.h"

namespace dolmet {

// Writes into buffer (cleared first) the Terminal text shown for item index,
// highlighted when index equals current. The items are whatever the formatter
// was made over; a formatter may also draw elsewhere (the file list's detail
// line), as long as it gives back the Terminal's window and cursor.
using ItemFormatter = std::function<void(int index, int current, std::string &buffer)>;

// The orders a list with sort keys can be put in: Alt-N, Alt-E, Alt-S, Alt-D.
enum class SortKey : uint8_t { name, extension, size, date };

// Re-orders the list's items in place for a sort key; the count stays.
using SortHook = std::function<void(SortKey key)>;

// A menu of count items in a window of rows item rows (at least 2) and a
// status row below them, at (left, top), width columns wide. Starts on
// current (held within the list); with advance, on the item after it, shown
// on the last row. Returns the chosen index on Enter, -1 on Esc. Up/Down
// (and Backspace/Space) redraw only the two rows that change, PgUp, PgDn,
// Home and End the whole window; F1 runs the help page. The sort keys re-order
// the list through sort and start again at its top; a list without a sort
// hook ignores them silently, and every other key rings the bell. Leaves the
// window at the full screen and wrap switched off.
int menu_pick(const WidgetContext &ui, int left, int top, int width, int rows, int count,
              const ItemFormatter &formatter, int current, bool advance, const SortHook &sort = {});

// The formatter for a list of texts: items[index], between ESC p and ESC q
// (the alternate attribute) when index equals current.
void list_item_format(NameList items, int index, int current, std::string &buffer);

// list_item_format over items, ready for menu_pick. The texts must outlive it.
ItemFormatter list_items(NameList items);

} // namespace dolmet
