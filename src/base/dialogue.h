// What the translation side asks of the interactive front end. The engine,
// the job and the selections call these only when the interactive flag is
// set; the front end implements them on the Terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/messages.h"

namespace dolmet {

class Dialogue {
public:
  virtual ~Dialogue() = default;

  // A message in a box, until any key.
  virtual void wait_message(std::string_view text) = 0;
  // The job's progress bar; percent is clamped to 0..100 by the bar.
  virtual void progress_bar(int left, int top, int width, int32_t percent) = 0;
  // A two-answer question; the position of the chosen answer (0 or 1). With
  // exit_on_second set, the second answer ends the program instead.
  virtual int ask_yes_no(const QuestionList &question, int exit_on_second) = 0;
  // A one-line edit of text in the given field, at most max_length characters.
  virtual void line_edit(int left, int top, int width, int height, int max_length,
                         std::string &text) = 0;
  // Blanks a panel of the screen.
  virtual void clear_panel(int left, int top, int width, int height) = 0;
  // A key if one is waiting, else 0; never waits.
  virtual uint16_t key_poll() = 0;
};

} // namespace dolmet
