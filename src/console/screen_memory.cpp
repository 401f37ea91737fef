#include "console/screen_memory.h"

namespace dolmet {

// Counts the call; the flag is the one given at construction.
int ScreenMemory::screen_init() {
  ++init_calls;
  return colour;
}

// Records the switch.
int ScreenMemory::screen_fast_mode() {
  fast_mode = true;
  return colour;
}

// Keeps the position; off the screen means hidden.
void ScreenMemory::set_cursor(int row, int column) {
  cursor_row = row;
  cursor_column = column;
}

// Keeps the scan lines.
void ScreenMemory::set_cursor_shape(int first_line, int last_line) {
  cursor_first_line = first_line;
  cursor_last_line = last_line;
}

// Drops the keys typed ahead at the front of the script.
void ScreenMemory::key_drop() {
  while (!script.empty() && script.front().typed_ahead)
    script.pop_front();
}

// The next key of the script.
KeyCode ScreenMemory::key_wait() {
  if (script.empty()) {
    ++reads_past_end;
    return 0;
  }
  const KeyCode key = script.front().key;
  script.pop_front();
  return key;
}

// The front key of the script, or 0.
KeyCode ScreenMemory::key_poll() {
  if (script.empty())
    return 0;
  const KeyCode key = script.front().key;
  script.pop_front();
  return key;
}

} // namespace dolmet
