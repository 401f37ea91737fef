#include "ui/menu.h"

#include <algorithm>

#include "console/format.h"

namespace dolmet {

namespace {

// One call's working state: the highlighted item and the one on the first row.
struct MenuState {
  const WidgetContext &ui;
  int rows;
  int count;
  const ItemFormatter &formatter;
  int current = 0;
  int first = 0;
  std::string buffer;
  std::string second_buffer;
};

// The window blanked and every visible item written.
void draw_all(MenuState &m, int left, int top, int width) {
  print_screen(m.ui.console, "\033W%C%C%C%C\033E\033w", {left, top, width, m.rows + 1});
  for (int i = m.first; i < m.count && i - m.first < m.rows; ++i) {
    print_screen(m.ui.console, "\033Y%C ", {i - m.first});
    m.formatter(i, m.current, m.buffer);
    con_fputs(m.ui.console, m.buffer, m.ui.console.report);
  }
}

// The status row says whether items follow below the window; the cursor is
// left at the start of the current item's row.
void append_status(MenuState &m, std::string &out) {
  const std::string_view more =
      m.count - m.first > m.rows ? m.ui.messages.msg_more : std::string_view("\033K");
  print_buffer(m.buffer, "\033Y%C %s\033Y%C ", {m.rows, more, m.current - m.first});
  out += m.buffer;
}

// The new current item and the old one below it. ESC I from the old row
// scrolls the window down when the old item was on the first row.
void step_up(MenuState &m, std::string &out) {
  m.formatter(m.current, m.current, m.buffer);
  m.formatter(m.current + 1, m.current, m.second_buffer);
  out = "\033I\r" + m.buffer + "\n\r" + m.second_buffer + "\033I";
}

// The old current item and the new one below it. The two line feeds scroll
// the window up exactly when the old item was on the last item row; the two
// reverse ones come back to the old item's row, wherever it now is.
void step_down(MenuState &m, std::string &out) {
  m.formatter(m.current - 1, m.current, m.buffer);
  m.formatter(m.current, m.current, m.second_buffer);
  out = "\n\n\033I\033I\r" + m.buffer + "\n\r" + m.second_buffer;
}

bool sort_key_of(KeyCode key, SortKey &sort_key) {
  switch (key) {
  case keys::alt_n:
    sort_key = SortKey::name;
    return true;
  case keys::alt_e:
    sort_key = SortKey::extension;
    return true;
  case keys::alt_s:
    sort_key = SortKey::size;
    return true;
  case keys::alt_d:
    sort_key = SortKey::date;
    return true;
  default:
    return false;
  }
}

} // namespace

// An empty list has nothing to choose: it returns -1 as Esc does, so that no
// caller is ever handed an index of an item that does not exist.
int menu_pick(const WidgetContext &ui, int left, int top, int width, int rows, int count,
              const ItemFormatter &formatter, int current, bool advance, const SortHook &sort) {
  if (count <= 0)
    return -1;
  MenuState m{ui, rows, count, formatter, 0, 0, {}, {}};
  m.current = std::clamp(current, 0, count - 1);
  if (advance) { // the next item, shown on the last row (the last item stays)
    if (m.current < count - 1)
      ++m.current;
    m.first = std::max(0, m.current - rows + 1);
  }
  // A step's two rows and the status row go to the Terminal in one write, so
  // that a terminal is brought up to date once per key.
  std::string out;
  WidgetKeys input(ui);
  for (bool full = true;;) {
    if (full)
      draw_all(m, left, top, width);
    full = false;
    append_status(m, out);
    con_fputs(ui.console, out, ui.console.report);
    out.clear();
    const KeyCode key = input.next();
    SortKey sort_key{};
    switch (key) {
    case keys::enter:
      con_fputs(ui.console, "\033X", ui.console.report);
      return m.current;
    case keys::escape:
    case 0: // never a key: a keyboard that has no more keys backs out as Esc does
      con_fputs(ui.console, "\033X", ui.console.report);
      return -1;
    case keys::up:
    case keys::backspace:
      if (m.current == 0) {
        beep(ui);
      } else {
        --m.current;
        if (m.current < m.first)
          --m.first;
        step_up(m, out);
      }
      break;
    case keys::down:
    case ' ':
      if (m.current == count - 1) {
        beep(ui);
      } else {
        ++m.current;
        if (m.current - m.first == rows)
          ++m.first;
        step_down(m, out);
      }
      break;
    case keys::page_up:
      if (m.current == 0) {
        beep(ui);
      } else {
        m.current = std::max(0, m.current - rows);
        m.first = m.current;
        full = true;
      }
      break;
    case keys::page_down:
      if (m.current == count - 1) {
        beep(ui);
      } else {
        m.current = std::min(count - 1, m.current + rows);
        m.first = std::max(0, m.current - rows + 1);
        full = true;
      }
      break;
    case keys::home:
      m.current = m.first = 0;
      full = true;
      break;
    case keys::end:
      m.current = count - 1;
      m.first = std::max(0, m.current - rows + 1);
      full = true;
      break;
    case keys::f1:
      if (ui.help)
        ui.help();
      break;
    default:
      if (sort_key_of(key, sort_key)) {
        if (sort) { // a list without sort keys takes them silently
          sort(sort_key);
          m.current = m.first = 0;
          full = true;
        }
      } else {
        beep(ui);
      }
      break;
    }
  }
}

void list_item_format(NameList items, int index, int current, std::string &buffer) {
  print_buffer(buffer, index == current ? "\033p%s\033q" : "%s",
               {items[static_cast<size_t>(index)]});
}

ItemFormatter list_items(NameList items) {
  return [items](int index, int current, std::string &buffer) {
    list_item_format(items, index, current, buffer);
  };
}

} // namespace dolmet
