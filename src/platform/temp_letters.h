// The letters that end a temporary file's name, shared by the platforms'
// replace code: the name is made next to the target, where other users may
// write, so it must not be guessed.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files.h"

namespace dolmet::platform {

inline constexpr size_t kTempLetters = 6;

// kTempLetters letters from the system's generator; where it fails, from the
// clock and the process, still different from run to run (the file is
// created exclusively, so a clash only costs another try).
inline std::string temp_letters(uint64_t process_id) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  uint8_t bytes[kTempLetters] = {};
  if (!random_bytes(bytes, sizeof bytes)) {
    auto t = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    t ^= process_id << 32;
    for (uint8_t &b : bytes) {
      b = static_cast<uint8_t>(t);
      t = t * 6364136223846793005u + 1442695040888963407u;
    }
  }
  std::string letters;
  for (uint8_t b : bytes)
    letters += kLetters[b % (sizeof kLetters - 1)];
  return letters;
}

} // namespace dolmet::platform
