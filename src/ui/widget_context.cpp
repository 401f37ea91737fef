#include "ui/widget_context.h"

namespace dolmet {

// Green on black where there are colours, bright on monochrome.
std::string emphasis_sequence(int colour) {
  return std::string("\033!") + static_cast<char>(colour != 0 ? 0x02 : 0x0F);
}

void beep(const WidgetContext &ui) { con_putc(ui.console, 7, ui.console.report); }

KeyCode WidgetKeys::next() {
  if (!waiting_) {
    waiting_ = true;
    ui_.keyboard.key_drop();
  }
  return ui_.keyboard.key_wait();
}

// F1 shows the help page between two keys; the second key is the answer.
// The help page drops what was typed before it, so the answer is a key
// pressed once the help has gone.
KeyCode WidgetKeys::next_with_help() {
  KeyCode key = next();
  if (key == keys::f1) {
    if (ui_.help)
      ui_.help();
    key = next();
  }
  return key;
}

} // namespace dolmet
