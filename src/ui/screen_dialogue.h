// The front end that the translation side talks to while the dialogue runs:
// the engine's questions, edit field, pauses and pace keys, and the job's
// progress bar, drawn by the widgets on the Terminal.
#pragma once

#include "base/dialogue.h"
#include "ui/widget_context.h"

namespace dolmet {

class ScreenDialogue final : public Dialogue {
public:
  // The context must outlive the dialogue.
  explicit ScreenDialogue(const WidgetContext &ui) : ui_(ui) {}

  void wait_message(std::string_view text) override;
  void progress_bar(int left, int top, int width, int32_t percent) override;
  int ask_yes_no(const QuestionList &question, int exit_on_second) override;
  // Every character below 256 may be typed: a macro line may hold any.
  void line_edit(int left, int top, int width, int height, int max_length,
                 std::string &text) override;
  void clear_panel(int left, int top, int width, int height) override;
  uint16_t key_poll() override;

private:
  const WidgetContext &ui_;
};

} // namespace dolmet
