// The front end that the translation side talks to while the dialogue runs:
// the engine's questions, edit field, pauses and pace keys, and the job's
// progress bar, drawn by the widgets on the Terminal.
#pragma once

#include <vector>

#include "base/dialogue.h"
#include "console/terminal.h"
#include "ui/widget_context.h"

namespace dolmet {

class ScreenDialogue final : public Dialogue {
public:
  // The context and the Terminal it draws on must outlive the dialogue.
  ScreenDialogue(const WidgetContext &ui, const Terminal &terminal)
      : ui_(ui), terminal_(terminal) {}

  void wait_message(std::string_view text) override;
  // The job redraws its bar every 32 records, nearly always as it already
  // stands: a bar whose filled part has not grown, over cells that nothing
  // has touched since it was drawn, is not drawn again (the screen would not
  // change by a single cell). What waits to be shown is still sent.
  void progress_bar(int left, int top, int width, int32_t percent) override;
  int ask_yes_no(const QuestionList &question, int exit_on_second) override;
  // Every character below 256 may be typed: a macro line may hold any.
  void line_edit(int left, int top, int width, int height, int max_length,
                 std::string &text) override;
  void clear_panel(int left, int top, int width, int height) override;
  uint16_t key_poll() override;

private:
  // The cells around a bar: its scale and its box, row by row.
  struct Run {
    int first; // cell index
    int count;
  };
  static void bar_rows(int left, int top, int width, std::vector<Run> &out);
  // Whether the cells around the last bar are as that bar left them.
  bool bar_area_unchanged() const;

  const WidgetContext &ui_;
  const Terminal &terminal_;
  // The last bar drawn and its area's cells right after it was drawn.
  struct DrawnBar {
    int left = -1, top = -1, width = -1, filled = -1;
    int16_t attribute = 0, alternate = 0;
    std::vector<Run> rows;
    std::vector<Cell> area;
  } drawn_;
};

} // namespace dolmet
