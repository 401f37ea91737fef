#include "ui/screen_dialogue.h"

#include <algorithm>
#include <cstring>

#include "ui/widgets.h"

namespace dolmet {

void ScreenDialogue::wait_message(std::string_view text) { dolmet::wait_message(ui_, text, 0); }

// The rows top - 2 .. top + 1 from column left - 1 to left + width + 1,
// held to the screen, as (first cell index, count) runs.
void ScreenDialogue::bar_rows(int left, int top, int width, std::vector<Run> &out) {
  out.clear();
  const int first = std::max(left - 1, 0);
  const int last = std::min(left + width + 1, screen_columns - 1);
  // With left 0, top 1 and width 50, rows 0 to 2 each give a run of 52 cells from column 0, on a
  // screen at least that wide.
  for (int row = std::max(top - 2, 0); row <= std::min(top + 1, screen_rows - 1); ++row)
    if (last >= first)
      out.push_back({row * screen_columns + first, last - first + 1});
}

bool ScreenDialogue::bar_area_unchanged() const {
  const Cell *cells = ui_.keyboard.cells().data();
  const Cell *kept = drawn_.area.data();
  for (const Run &run : drawn_.rows) {
    // The kept cells lie end to end in run order, so one pointer walks them all.
    if (std::memcmp(cells + run.first, kept, static_cast<size_t>(run.count) * sizeof(Cell)) != 0)
      return false;
    kept += run.count;
  }
  return true;
}

void ScreenDialogue::progress_bar(int left, int top, int width, int32_t percent) {
  // Rounded down: at width 50, 36 and 37 percent both fill 18 cells. Never negative, so the
  // initial -1 in drawn_ makes the first call draw.
  const int filled = std::clamp<int32_t>(percent, 0, 100) * std::max(width, 0) / 100;
  const TerminalState &state = terminal_.state;
  // Text the Terminal holds back draws only inside its window: drawn first
  // when the window reaches the cells looked at below.
  if (state.top <= top + 1 && top - 2 < state.top + state.height &&
      state.left <= left + width + 1 && left - 1 < state.left + state.width)
    ui_.keyboard.draw_held();
  if (left == drawn_.left && top == drawn_.top && width == drawn_.width &&
      filled == drawn_.filled && state.attribute == drawn_.attribute &&
      state.alternate_attribute == drawn_.alternate && state.attribute == state.normal_attribute &&
      bar_area_unchanged()) {
    ui_.keyboard.screen_flush();
    return;
  }
  // Taken before the widget runs, as the next call compares them with the state on its own entry.
  drawn_.attribute = state.attribute;
  drawn_.alternate = state.alternate_attribute;
  dolmet::progress_bar(ui_, left, top, width, percent);
  drawn_.left = left;
  drawn_.top = top;
  drawn_.width = width;
  drawn_.filled = filled;
  bar_rows(left, top, width, drawn_.rows);
  drawn_.area.clear();
  const Cell *cells = ui_.keyboard.cells().data();
  for (const Run &run : drawn_.rows)
    drawn_.area.insert(drawn_.area.end(), cells + run.first, cells + run.first + run.count);
}

// Esc gives 0, which the caller cannot tell from the first answer.
int ScreenDialogue::ask_yes_no(const QuestionList &question, int exit_on_second) {
  return dolmet::ask_yes_no(ui_, question, exit_on_second != 0);
}

void ScreenDialogue::line_edit(int left, int top, int width, int height, int max_length,
                               std::string &text) {
  dolmet::line_edit(ui_, left, top, width, height, max_length, text, any_character);
}

void ScreenDialogue::clear_panel(int left, int top, int width, int height) {
  dolmet::clear_panel(ui_, left, top, width, height);
}

// A wide character is some key other than the pace keys all the same.
uint16_t ScreenDialogue::key_poll() {
  const KeyCode key = ui_.keyboard.key_poll();
  return key > 0xFFFF ? uint16_t{0xFFFF} : static_cast<uint16_t>(key);
}

} // namespace dolmet
