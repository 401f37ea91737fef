// The two-answer question box.
#pragma once

#include "base/messages.h"
#include "ui/widget_context.h"

namespace dolmet {

// Shows the question with the first answer highlighted. Backspace, Space,
// Left and Right move the highlight, Enter takes it, an answer's first letter
// (either case) takes that answer at once, Esc returns 0 at once without the
// closing text, any other key rings the bell. Returns 0 for the first answer,
// 1 for the second. With exit_on_second, the second answer blanks the screen,
// shows the cursor and ends the program with status 1 (ui.exit_program).
int ask_yes_no(const WidgetContext &ui, const QuestionList &question, bool exit_on_second);
// The same, but Esc (or a keyboard that has no more keys) returns -1, for a
// caller to whom backing out differs from the first answer.
int ask_question(const WidgetContext &ui, const QuestionList &question, bool exit_on_second);

} // namespace dolmet
