// The screen in memory with keys from a script: what the tests draw on.
//
// The cells are the Screen's own; screen_dump and attribute_dump show them.
// Everything a real display would show besides the cells (cursor place and
// shape, bells, fast mode) is kept here as plain fields to look at.
//
// Keys: the script is a queue of keys, each either typed ahead (already
// waiting when the program asks) or typed later. key_drop drops the waiting
// keys at the front; key_wait and key_poll take whatever key is at the
// front. When the script is exhausted they return 0 (key_wait then counts
// the read in reads_past_end, so a test can see a loop that asked for more
// keys than it was given).
#pragma once

#include <deque>

#include "console/screen.h"

namespace dolmet {

class ScreenMemory : public Screen {
public:
  // colour is the flag screen_init reports.
  explicit ScreenMemory(int colour_flag = 1) : colour(colour_flag) {}

  int screen_init() override;
  int screen_fast_mode() override;
  void set_cursor(int row, int column) override;
  void set_cursor_shape(int first_line, int last_line) override;
  void sound_bell() override { ++bells; }
  void key_drop() override;
  KeyCode key_wait() override;
  KeyCode key_poll() override;
  void screen_flush() override { ++flushes; }

  // Adds a key typed after the program starts waiting.
  void push_key(KeyCode key) { script.push_back({key, false}); }
  // Adds a key that is already waiting (type-ahead).
  void type_ahead(KeyCode key) { script.push_back({key, true}); }
  // True when the hardware cursor is on the screen.
  bool cursor_visible() const {
    return cursor_row >= 0 && cursor_row < screen_rows && cursor_column >= 0 &&
           cursor_column < screen_columns;
  }

  struct ScriptKey {
    KeyCode key;
    bool typed_ahead;
  };

  int colour;
  int init_calls = 0;
  bool fast_mode = false;
  int cursor_row = 0;
  int cursor_column = 0;
  int cursor_first_line = 6;
  int cursor_last_line = 7;
  int bells = 0;
  int flushes = 0;
  int reads_past_end = 0;
  std::deque<ScriptKey> script;
};

} // namespace dolmet
