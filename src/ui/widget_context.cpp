#include "ui/widget_context.h"

namespace dolmet {

// Green on black where there are colours, bright on monochrome.
std::string emphasis_sequence(int colour) {
  return std::string("\033!") + static_cast<char>(colour != 0 ? 0x02 : 0x0F);
}

void beep(const WidgetContext &ui) { con_putc(ui.console, 7, ui.console.report); }

// F1 shows the help page between two reads; the second key is the answer.
KeyCode read_key_help(const WidgetContext &ui) {
  KeyCode key = ui.keyboard.key_read();
  if (key == keys::f1) {
    if (ui.help)
      ui.help();
    key = ui.keyboard.key_read();
  }
  return key;
}

} // namespace dolmet
