#include "ui/frame.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/format.h"

namespace dolmet {

namespace {

// Rounded towards minus infinity: a box wider than the screen starts left of it.
int half_down(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

} // namespace

void screen_frame(const WidgetContext &ui, bool clear) {
  con_fputs(ui.console, "\033j", ui.console.report);
  if (ui.colour != 0)
    con_fputs(ui.console, "\033)0", ui.console.report); // highlight black on cyan
  if (clear)
    con_fputs(ui.console, "\033X\033E", ui.console.report);
  title_lines(ui, ui.messages.msg_title, 1, false);
  con_fputs(ui.console, "\033k", ui.console.report);
}

// A line longer than the screen gets a negative column, which ESC Y leaves
// alone: such a line starts where the cursor already is.
void title_lines(const WidgetContext &ui, const LineList &lines, int first_row, bool emphasised) {
  print_screen(ui.console, "%s\033X%s",
               {lines.prefix, emphasised ? std::string_view(ui.emphasis) : std::string_view()});
  int row = first_row;
  for (std::string_view line : lines.lines) {
    print_screen(ui.console, "\033Y%C%C%s", {row, (80 - static_cast<int>(line.size())) / 2, line});
    ++row;
  }
  con_fputs(ui.console, "\033q", ui.console.report);
}

void clear_panel(const WidgetContext &ui, int left, int top, int width, int height) {
  print_screen(ui.console, "\033X\033W%C%C%C%C\033E\033X", {left, top, width, height});
}

void text_at(const WidgetContext &ui, int column, int row, std::string_view text) {
  print_screen(ui.console, "\033Y%C%C%s", {row, column, text});
}

// The box and its frame cover rows 22..24 from column x - 1 to x + n: what
// stood there (the application frame's bottom line, the progress bar's
// bottom edge during a job) is kept and put back when the box closes.
void wait_message(const WidgetContext &ui, std::string_view text, KeyCode key) {
  const int n = static_cast<int>(text.size()) + 2;
  const int x = half_down(78 - n);
  const int first = std::max(x - 1, 0);
  const int last = std::min(x + n, screen_columns - 1);
  const int width = std::max(last - first + 1, 0);
  std::array<std::array<Cell, screen_columns>, 3> covered{};
  Screen &screen = ui.keyboard;
  screen.draw_held(); // text the Terminal holds back is on the cells first
  for (int row = 0; row < 3; ++row)
    screen.save_cells(covered[static_cast<size_t>(row)], (22 + row) * screen_columns + first,
                      width);
  print_screen(ui.console, "\033j\033X\033W%C%C%C!\033E\033+%s %s\033X\033q",
               {x, 23, n, ui.emphasis, text});
  // 0 is never a key: a keyboard that has no more keys ends the wait too.
  WidgetKeys input(ui);
  for (;;) {
    const KeyCode got = input.next();
    if (key == 0 || got == key || got == 0)
      break;
  }
  for (int row = 0; row < 3; ++row)
    screen.restore_cells(covered[static_cast<size_t>(row)], (22 + row) * screen_columns + first,
                         width);
  con_fputs(ui.console, "\033k", ui.console.report); // cursor and window back; drawn
}

// The scale's end marks replace the box's top corners by the junctions that
// join them to it.
void progress_bar(const WidgetContext &ui, int left, int top, int width, int32_t percent) {
  percent = std::clamp<int32_t>(percent, 0, 100);
  const std::string filled(static_cast<size_t>(percent * std::max(width, 0) / 100), ' ');
  print_screen(ui.console,
               "\033j"
               "\033W%C%C%C!\033-\033X"
               "\033Y%C%C0\033B\033D\303"
               "\033Y%C%C50"
               "\033Y%C%C100\033B\033D\033D\264"
               "\033Y%C%C\033p%s\033q"
               "\033k",
               {left, top, width, top - 2, left - 1, top - 2, left + width / 2 - 1, top - 2,
                left + width - 1, top, left, filled});
}

} // namespace dolmet
