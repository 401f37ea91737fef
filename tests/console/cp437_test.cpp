// Every glyph of code page 437 against the code page as an independent
// source has it: Python's cp437 codec, its table turned into data once
// (tests/console/data/cp437_codec.txt).
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "console/cp437.h"

namespace dolmet {
namespace {

// The data's code points by code; false when the file cannot be read whole.
bool read_codec_table(std::array<char32_t, 256> &table) {
  std::ifstream in(std::string(DOLMET_SOURCE_DIR) + "/tests/console/data/cp437_codec.txt");
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    std::istringstream fields(line);
    unsigned code = 0, code_point = 0;
    fields >> std::hex >> code >> code_point;
    if (!fields || code > 255)
      return false;
    table[code] = code_point;
    ++count;
  }
  return count == 256;
}

std::string utf8_of(char32_t code_point) {
  std::string out;
  append_utf8(out, code_point);
  return out;
}

TEST(Cp437, EveryGlyphAsTheCodecHasIt) {
  std::array<char32_t, 256> codec{};
  ASSERT_TRUE(read_codec_table(codec));
  std::set<char32_t> pictures;
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<uint8_t>(code);
    const char32_t glyph = cp437_code_point(byte);
    std::string shown;
    append_cp437_utf8(shown, byte);
    EXPECT_EQ(shown, utf8_of(glyph)) << code;
    if (code == 0) {
      EXPECT_EQ(glyph, U' '); // shown blank
    } else if (codec[byte] < 0x20 || codec[byte] == 0x7F) {
      // The codec decodes the control codes as such; the PC shows a
      // picture in their cells, each its own and none a control character.
      EXPECT_TRUE(glyph >= 0xA0 && pictures.insert(glyph).second) << code;
    } else {
      EXPECT_EQ(glyph, codec[byte]) << code;
    }
  }
  for (int code = 0x20; code < 256; ++code) { // no picture is also a character of the codec
    if (codec[static_cast<size_t>(code)] != 0x7F) {
      EXPECT_EQ(pictures.count(cp437_code_point(static_cast<uint8_t>(code))), 0u) << code;
    }
  }
}

} // namespace
} // namespace dolmet
