#include "ui/question.h"

#include <algorithm>
#include <cstdlib>

#include "console/format.h"

namespace dolmet {

namespace {

// The question with its two answers, the highlighted one in the alternate
// attribute and the cursor put back on its first letter.
constexpr std::string_view first_highlighted = "%s \033p\033j%s\033q  %s\033k";
constexpr std::string_view second_highlighted = "%s %s  \033p\033j%s\033q\033k";

// Whether the key (a lower-case letter counting as its upper case) is the
// answer's first character.
bool is_answer_key(KeyCode key, std::string_view answer) {
  return !answer.empty() &&
         static_cast<KeyCode>(key & ~0x20) == static_cast<unsigned char>(answer.front());
}

} // namespace

int ask_question(const WidgetContext &ui, const QuestionList &question, bool exit_on_second) {
  int choice = 0;
  WidgetKeys input(ui);
  for (bool redraw = true;;) {
    if (redraw)
      print_screen(ui.console, choice == 0 ? first_highlighted : second_highlighted,
                   {question.question, question.first, question.second});
    redraw = true;
    const KeyCode key = input.next_with_help();
    if (key == keys::backspace || key == ' ' || key == keys::left || key == keys::right) {
      choice = 1 - choice;
      continue;
    }
    // 0 is never a key: a keyboard that has no more keys backs out as Esc does.
    if (key == keys::escape || key == 0)
      return -1;
    if (key != keys::enter) {
      if (is_answer_key(key, question.first)) {
        choice = 0;
      } else if (is_answer_key(key, question.second)) {
        choice = 1;
      } else {
        beep(ui);
        redraw = false;
        continue;
      }
    }
    if (choice == 1 && exit_on_second) {
      con_fputs(ui.console, "\033X\033E\033y5", ui.console.report);
      if (ui.exit_program)
        ui.exit_program(1);
      else
        std::exit(1);
      return 1;
    }
    con_fputs(ui.console, question.closing, ui.console.report);
    return choice;
  }
}

int ask_yes_no(const WidgetContext &ui, const QuestionList &question, bool exit_on_second) {
  return std::max(0, ask_question(ui, question, exit_on_second));
}

} // namespace dolmet
