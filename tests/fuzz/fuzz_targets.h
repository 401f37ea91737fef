// The fuzz targets' bodies. Each takes one input of any bytes, runs a part
// of the program on it and checks what must hold whatever the input; a
// broken promise aborts with a line on standard error, as a sanitizer
// finding does. libFuzzer drives them through fuzz_main.cpp, and the test
// suite replays the seed corpus and every past finding through them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/screen.h"

namespace dolmet::fuzz {

// A whole command-line job of the English or the French edition.
//
// Input: a flag byte, then the option word's characters (after its "-") up
// to the first line feed, then one range text per line for each "r" of the
// option word, then the source worksheet's bytes. Flag bits: 1 French
// edition, 2 source read through a buffer instead of mapped, 4 a target
// already in place, 8 a source padded past the low-memory size (an end
// record ends the fuzzed part).
int job(const uint8_t *data, size_t size);
// The same with the edition bit set by the target itself.
int job_english(const uint8_t *data, size_t size);
int job_french(const uint8_t *data, size_t size);

// The Terminal over the in-memory screen: the bytes written whole must give
// the same screen and state as the same bytes in two writes.
int terminal(const uint8_t *data, size_t size);

// Range text: a range inside the worksheet, and a non-empty one printed and
// parsed again is the same range.
int range(const uint8_t *data, size_t size);

// The tty back end's key decoder over a stream of bytes arriving in pieces.
int keys(const uint8_t *data, size_t size);

// The dialogue over the in-memory screen, in a folder of a few worksheets,
// driven by keys: a flag byte (1: French edition), then one key a byte, or
// 0xFF and a byte for the key without a character of that scan code. However
// the keys go, the dialogue leaves no temporary file in its folder, never
// changes a worksheet there it was not told to write, and whatever it writes
// is a whole record stream. The keys are the user's: they may take the file
// screens to any folder and write targets there, so the fuzzer runs these
// targets only where nothing outside its own folders can be written (run.sh).
int dialogue(const uint8_t *data, size_t size);
int dialogue_english(const uint8_t *data, size_t size);
int dialogue_french(const uint8_t *data, size_t size);

// The input that a fuzz input for job() is made of, for seeds and tests.
std::vector<uint8_t> job_input(uint8_t flags, const std::string &options,
                               const std::vector<std::string> &ranges,
                               const std::vector<uint8_t> &worksheet);
// The same for dialogue().
std::vector<uint8_t> dialogue_input(uint8_t flags, const std::vector<KeyCode> &keys);

} // namespace dolmet::fuzz
