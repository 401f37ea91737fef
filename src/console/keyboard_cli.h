// The keyboard of command-line mode: the pause after a warning waits for one
// key here. A batch run (standard input a file, a pipe or closed) never hangs.
#pragma once

#include <cstdint>
#include <cstdio>

namespace dolmet {

// With keyboard a terminal: discards keys typed ahead, reads one key with the
// terminal in raw mode and restores its mode. Otherwise reads one byte of the
// stream, returning at once at its end. The byte read, or 0 when none.
uint16_t key_read(std::FILE *keyboard);

} // namespace dolmet
