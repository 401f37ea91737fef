// The Windows console's key records as the dialogue gets them: each
// scripted record turned into a terminal's bytes, then decoded into the
// KeyCode the dialogue acts on. Both kinds of console are covered: one that
// gives the keys without characters (wine's, older ones), and one that
// makes their escape sequences itself (virtual-terminal input).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/key_decode.h"
#include "platform/win32/console_keys.h"

namespace dolmet::platform::win32 {
namespace {

INPUT_RECORD key(WORD virtual_key, wchar_t ch, DWORD state = 0, bool down = true, WORD repeat = 1) {
  INPUT_RECORD r{};
  r.EventType = KEY_EVENT;
  r.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
  r.Event.KeyEvent.wRepeatCount = repeat;
  r.Event.KeyEvent.wVirtualKeyCode = virtual_key;
  r.Event.KeyEvent.uChar.UnicodeChar = ch;
  r.Event.KeyEvent.dwControlKeyState = state;
  return r;
}

// The characters of a sequence as a console with virtual-terminal input
// gives them: one record each, no virtual key.
std::vector<INPUT_RECORD> typed(std::wstring_view text, DWORD state = 0) {
  std::vector<INPUT_RECORD> records;
  for (wchar_t ch : text)
    records.push_back(key(0, ch, state));
  return records;
}

// Every KeyCode the bytes hold, as the dialogue's key reader takes them.
std::vector<KeyCode> decoded(std::string bytes) {
  std::vector<KeyCode> keys;
  while (!bytes.empty()) {
    KeyDecoding d = decode_key(bytes, false);
    if (d.result == KeyDecoding::Result::incomplete)
      d = decode_key(bytes, true);
    if (d.result == KeyDecoding::Result::key)
      keys.push_back(d.key);
    bytes.erase(0, d.length);
  }
  return keys;
}

struct KeysCase {
  const char *name;
  std::vector<INPUT_RECORD> records;
  std::string bytes;
  std::vector<KeyCode> keys;
  // Whether the keys are the dialogue's own (what the decoder makes of
  // other characters is its own matter, tested with it).
  bool keys_checked = true;
};

void PrintTo(const KeysCase &c, std::ostream *out) { *out << c.name; }

class ConsoleKeysCases : public ::testing::TestWithParam<KeysCase> {};

TEST_P(ConsoleKeysCases, GiveTheTerminalsBytesAndTheirKeys) {
  const KeysCase &c = GetParam();
  ConsoleKeys keys;
  std::string bytes;
  for (const INPUT_RECORD &record : c.records)
    EXPECT_FALSE(keys.add(record, bytes));
  EXPECT_EQ(bytes, c.bytes);
  if (c.keys_checked) {
    EXPECT_EQ(decoded(bytes), c.keys);
  }
}

constexpr DWORD kLeftAlt = LEFT_ALT_PRESSED;
constexpr DWORD kAltGr = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED;

INSTANTIATE_TEST_SUITE_P(
    Records, ConsoleKeysCases,
    ::testing::Values(
        // Keys without a character.
        KeysCase{"up_down_left_right",
                 {key(VK_UP, 0), key(VK_DOWN, 0), key(VK_LEFT, 0), key(VK_RIGHT, 0)},
                 "\x1b[A\x1b[B\x1b[D\x1b[C",
                 {328, 336, 331, 333}},
        KeysCase{"home_end_pages",
                 {key(VK_HOME, 0), key(VK_END, 0), key(VK_PRIOR, 0), key(VK_NEXT, 0)},
                 "\x1b[H\x1b[F\x1b[5~\x1b[6~",
                 {327, 335, 329, 337}},
        KeysCase{"f1", {key(VK_F1, 0)}, "\x1bOP", {315}},
        KeysCase{"escape_without_its_character", {key(VK_ESCAPE, 0)}, "\x1b", {27}},
        KeysCase{"shift_alone_and_releases",
                 {key(VK_SHIFT, 0, SHIFT_PRESSED), key('A', L'A', SHIFT_PRESSED),
                  key('A', L'A', SHIFT_PRESSED, false), key(VK_SHIFT, 0, 0, false)},
                 "A",
                 {'A'}},
        // Characters.
        KeysCase{
            "enter_backspace_space_escape",
            {key(VK_RETURN, L'\r'), key(VK_BACK, L'\b'), key(VK_SPACE, L' '), key(VK_ESCAPE, 0x1b)},
            "\r\b \x1b",
            {13, 8, 32, 27}},
        KeysCase{"ctrl_c_is_a_key", {key('C', 3, LEFT_CTRL_PRESSED)}, "\x03", {3}},
        KeysCase{"held_down", {key('X', L'x', 0, true, 3)}, "xxx", {'x', 'x', 'x'}},
        KeysCase{"accented_letter", {key(0xDE, L'\u00e9')}, "\xC3\xA9", {0xE9}},
        KeysCase{"beyond_16_bits", {key(0, 0xD83D), key(0, 0xDE00)}, "\xF0\x9F\x98\x80", {}, false},
        KeysCase{"alt_and_numpad_digits",
                 {key(VK_MENU, 0, kLeftAlt), key(VK_NUMPAD1, 0, kLeftAlt),
                  key(VK_MENU, L'\u00e9', 0, false)},
                 "\xC3\xA9",
                 {0xE9}},
        // Alt and a letter, from either kind of console; AltGr's characters.
        KeysCase{"alt_letters",
                 {key('N', L'n', kLeftAlt), key('E', L'e', kLeftAlt), key('S', L's', kLeftAlt),
                  key('D', L'd', kLeftAlt)},
                 "\x1bn\x1b"
                 "e\x1bs\x1b"
                 "d",
                 {305, 274, 287, 288}},
        KeysCase{"alt_letter_as_a_sequence", typed(L"\x1bn"), "\x1bn", {305}},
        KeysCase{
            "alt_letter_as_a_sequence_with_alt_held", typed(L"\x1bn", kLeftAlt), "\x1bn", {305}},
        KeysCase{
            "altgr_makes_characters", {key('E', L'\u20ac', kAltGr)}, "\xE2\x82\xAC", {}, false},
        // The sequences of a console with virtual-terminal input.
        KeysCase{"sequences_as_characters",
                 typed(L"\x1b[A\x1b[B\x1bOP\x1b[5~"),
                 "\x1b[A\x1b[B\x1bOP\x1b[5~",
                 {328, 336, 315, 329}}),
    [](const ::testing::TestParamInfo<KeysCase> &p) { return std::string(p.param.name); });

TEST(ConsoleKeys, AResizeIsToldAndGivesNoBytes) {
  ConsoleKeys keys;
  std::string bytes;
  INPUT_RECORD resize{};
  resize.EventType = WINDOW_BUFFER_SIZE_EVENT;
  resize.Event.WindowBufferSizeEvent.dwSize = {100, 40};
  INPUT_RECORD focus{};
  focus.EventType = FOCUS_EVENT;
  EXPECT_TRUE(keys.add(resize, bytes));
  EXPECT_FALSE(keys.add(focus, bytes));
  EXPECT_EQ(bytes, "");
}

} // namespace
} // namespace dolmet::platform::win32
