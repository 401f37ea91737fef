#include "ui/screen_dialogue.h"

#include "ui/widgets.h"

namespace dolmet {

void ScreenDialogue::wait_message(std::string_view text) { dolmet::wait_message(ui_, text, 0); }

void ScreenDialogue::progress_bar(int left, int top, int width, int32_t percent) {
  dolmet::progress_bar(ui_, left, top, width, percent);
}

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

uint16_t ScreenDialogue::key_poll() { return ui_.keyboard.key_poll(); }

} // namespace dolmet
