// Key sequences of xterm, the Linux console, tmux and rxvt to KeyCodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_decode.h"

namespace dolmet {
namespace {

// Every key in the input, settling an unfinished end as after a quiet time.
std::vector<KeyCode> decode_all(std::string_view input) {
  std::vector<KeyCode> out;
  while (!input.empty()) {
    KeyDecoding d = decode_key(input, false);
    if (d.result == KeyDecoding::Result::incomplete)
      d = decode_key(input, true);
    if (d.result == KeyDecoding::Result::key)
      out.push_back(d.key);
    input.remove_prefix(d.length);
  }
  return out;
}

struct KeyCase {
  const char *bytes;
  std::vector<KeyCode> keys;
};

TEST(KeyDecode, TerminalSequencesAndPlainKeys) {
  const KeyCase cases[] = {
      // xterm (normal and application cursor mode)
      {"\033OP", {315}},
      {"\033[A\033[B\033[D\033[C", {328, 336, 331, 333}},
      {"\033OA\033OB\033OD\033OC", {328, 336, 331, 333}},
      {"\033[H\033[F\033OH\033OF", {327, 335, 327, 335}},
      {"\033[5~\033[6~", {329, 337}},
      {"\033[1;5A\033[1;2H", {328, 327}}, // modifiers ignored
      {"\033[11~", {315}},
      // the Linux console
      {"\033[[A\033[[B", {315, 316}},
      {"\033[1~\033[4~", {327, 335}},
      // tmux and rxvt
      {"\033[7~\033[8~", {327, 335}},
      // Alt+letter as ESC letter: 256 + the PC scan code
      {"\033n\033e\033s\033d", {305, 274, 287, 288}},
      {"\033N\033q\033m\033z\033a\0331", {305, 272, 306, 300, 286, 376}},
      // plain keys
      {"\r\n", {13, 13}},
      {"\177\b", {8, 8}},
      {"a\003 +-\t", {97, 3, 32, 43, 45, 9}},
      // UTF-8: up to U+00FF is that byte, others are wide characters
      {"\303\251\303\274", {0xE9, 0xFC}},
      {"a\342\202\254b\360\237\230\200c",
       {97, wide_character + 0x20AC, 98, wide_character + 0x1F600, 99}},
      {"\340\200\251x\355\240\200y", {'x', 'y'}}, // overlong; a surrogate
      // unknown sequences are swallowed whole
      {"\033[99~x\033[200~y\033[[Zz\033O~w", {'x', 'y', 'z', 'w'}},
      // Esc alone, and Esc before a sequence
      {"\033", {27}},
      {"\033\033[A", {27, 328}},
      {"\033O", {280}}, // nothing followed: Alt-O
  };
  for (const KeyCase &c : cases) {
    EXPECT_EQ(decode_all(c.bytes), c.keys) << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(KeyDecode, UnfinishedSequencesWaitForMore) {
  for (const char *start :
       {"\033", "\033[", "\033[1", "\033[1;5", "\033O", "\033[[", "\303", "\342\202"}) {
    EXPECT_EQ(decode_key(start, false).result, KeyDecoding::Result::incomplete)
        << testing::PrintToString(std::string(start));
  }
  const KeyDecoding d = decode_key("\033[6~rest", false);
  EXPECT_EQ(d.result, KeyDecoding::Result::key);
  EXPECT_EQ(d.key, keys::page_down);
  EXPECT_EQ(d.length, 4u);
}

} // namespace
} // namespace dolmet
