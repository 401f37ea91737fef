// The text field: what it takes, Esc's shortening, the limit, and the field
// as it is left on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/widget_rig.h"

namespace dolmet {
namespace {

using test::run;
using test::WidgetRig;

// The range field's characters.
constexpr std::string_view kRangeChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.";

constexpr int kLeft = 11, kRow = 7, kWidth = 62;

struct EditCase {
  const char *name;
  std::string initial;
  AllowedChars allowed;
  int max_length;
  std::vector<KeyCode> keys;
  int result;
  std::string text;
  int helps = 0;
  int bells = 0;
};

class LineEdit : public testing::TestWithParam<EditCase> {};

TEST_P(LineEdit, EditsAndLeavesTheField) {
  const EditCase &c = GetParam();
  WidgetRig rig;
  for (KeyCode key : c.keys)
    rig.screen.push_key(key);
  std::string text = c.initial;
  EXPECT_EQ(line_edit(rig.ui, kLeft, kRow, kWidth, 1, c.max_length, text, c.allowed), c.result);
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(rig.helps, c.helps);
  EXPECT_EQ(rig.screen.bells, c.bells); // only for a character the field cannot take
  EXPECT_TRUE(rig.screen.script.empty());
  // The text in the normal attribute, a cell for each character; the rest of
  // the field keeps the emphasis background the edit gave it.
  std::string cells;
  append_field_cells(cells, c.text, c.allowed.set);
  EXPECT_EQ(rig.text(kRow), cells.empty() ? "" : run(' ', kLeft) + cells);
  const int length = static_cast<int>(cells.size());
  EXPECT_EQ(rig.attributes(kRow),
            run('.', kLeft + length) + run('e', kWidth - length) + run('.', 80 - kLeft - kWidth));
  EXPECT_EQ(rig.terminal.state.width, 80);
  EXPECT_EQ(rig.terminal.state.attribute, rig.terminal.state.normal_attribute);
}

constexpr KeyCode Enter = keys::enter, Esc = keys::escape, Bs = keys::backspace;
constexpr KeyCode l_stroke = wide_character + 0x142; // ł, which code page 437 lacks
const AllowedChars file_field = file_name_chars();
const AllowedChars target_field = file_name_chars("*?");
const AllowedChars range_field = only_chars(kRangeChars);

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Fields, LineEdit,
    testing::Values(
        EditCase{"EscCutsAfterTheLastBackslash", "C:\\DATA\\SUB", file_field, 62, {Esc, Enter}, 1, "C:\\DATA\\"},
        EditCase{"EscOnATrailingBackslashEmpties", "C:\\DATA\\", file_field, 62, {Esc, Enter}, 1, ""},
        EditCase{"ThreeEscsEndTheEdit", "C:\\DATA\\SUB", file_field, 62, {Esc, Esc, Esc}, 0, ""},
        EditCase{"EscCutsAfterTheLastSlash", "/home/ann/sales.wk1", file_field, 62, {Esc, Enter}, 1, "/home/ann/"},
        EditCase{"EscOnATrailingSlashEmpties", "/home/ann/", file_field, 62, {Esc, Enter}, 1, ""},
        EditCase{"TheLastSeparatorOfEitherKind", "a\\b/c\\d", file_field, 62, {Esc, Enter}, 1, "a\\b/c\\"},
        EditCase{"EscWithoutASeparatorEmpties", "budget.wk1", file_field, 62, {Esc, Enter}, 1, ""},
        EditCase{"AMacroLineIsCutAtBackslashesOnly", "{goto}\\A~/rfc2~", any_character, 62, {Esc, Enter}, 1, "{goto}\\"},
        EditCase{"AMacroLineWithoutBackslashEmpties", "/wgcs12~", any_character, 62, {Esc, Enter}, 1, ""},
        EditCase{"EscOnAnEmptyFieldEnds", "", file_field, 62, {Esc}, 0, ""},
        EditCase{"EnterKeepsTheText", "A1..B3", range_field, 15, {Enter}, 1, "A1..B3"},
        EditCase{"TypedCharactersAreAppended", "A1", range_field, 15, {'.', '.', 'b', '3', Enter}, 1, "A1..b3"},
        EditCase{"TheSixteenthCharacterIsIgnored", "", range_field, 15, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', Enter}, 1, "ABCDEFGHIJKLMNO"},
        EditCase{"RoomAgainAfterBackspace", "ABCDEFGHIJKLMNO", range_field, 15, {'P', Bs, 'Q', Enter}, 1, "ABCDEFGHIJKLMNQ"},
        EditCase{"CharactersNotAllowedAreIgnored", "A1", range_field, 15, {'-', ' ', '/', ':', Enter}, 1, "A1"},
        EditCase{"ExtendedKeysNeverEnterTheText", "", any_character, 62, {keys::home, keys::alt_n, keys::up, 256 + 'a', Enter}, 1, ""},
        EditCase{"BackspaceOnAnEmptyFieldDoesNothing", "", file_field, 62, {Bs, 'a', Bs, Bs, 'b', Enter}, 1, "b"},
        EditCase{"TheAnyCharacterMarkerTakesEveryCharacter", "", any_character, 62, {'{', '~', 0x82, 1, '@', 0xE9, Enter}, 1, "{~\x82\x01@\xe9"},
        EditCase{"AWorksheetHasNoLetterBeyondLatin1", "a", any_character, 62, {l_stroke, 'b', Enter}, 1, "ab", 0, 1},
        EditCase{"ANameTakesWhatANameCanHold", "", file_field, 62, {'M', 'y', ' ', '~', '+', '(', ',', '@', '#', '*', '?', '$', '\\', 0xE9, l_stroke, Enter}, 1, "My ~+(,@#*?$\\\xc3\xa9\xc5\x82"},
        EditCase{"ANameTakesNoControlCharacter", "a", file_field, 62, {1, 0x7F, 0x9B, '\t', Enter}, 1, "a"},
        EditCase{"TheTargetRefusesWildcards", "w10", target_field, 62, {'*', '.', 'w', 'k', '?', '2', Enter}, 1, "w10.wk2", 0, 2},
        EditCase{"BackspaceTakesAWholeCharacterOfAName", "caf\xc3\xa9", file_field, 62, {Bs, 'e', Enter}, 1, "cafe"},
        EditCase{"ANameCountsItsCharactersNotItsBytes", "\xc3\xa9", file_field, 3, {0xE9, 0xE9, 0xE9, Enter}, 1, "\xc3\xa9\xc3\xa9\xc3\xa9"},
        EditCase{"HelpKeepsTheEdit", "A", range_field, 15, {keys::f1, 'b', Enter}, 1, "Ab", 1},
        EditCase{"NoMoreKeysIsEsc", "C:\\DATA\\SUB", file_field, 62, {}, 0, ""}),
    [](const testing::TestParamInfo<EditCase> &p) { return std::string(p.param.name); });
// clang-format on

// Without accepted characters the field is only drawn: no key is read, the
// whole field is blanked first, so that nothing of a longer text shown
// before stays after it, and the text is shown in the normal attribute.
TEST(LineEditShowOnly, DrawsWithoutReadingKeys) {
  WidgetRig rig;
  rig.write(test::run('x', 80));
  rig.keys({'q'});
  for (std::string text : {"a001..b0005", "A1..B5"}) {
    EXPECT_EQ(line_edit(rig.ui, 3, 0, 15, 1, 15, text, show_only), 0);
    EXPECT_EQ(rig.screen.script.size(), 1u);
  }
  EXPECT_EQ(rig.text(0), "xxxA1..B5" + run(' ', 9) + run('x', 62));
  EXPECT_EQ(rig.attributes(0), run('.', 9) + run('e', 9) + run('.', 62));
}

// The cursor follows the text while it is edited; a monochrome screen's
// emphasis is the bright attribute.
TEST(LineEditScreen, CursorFollowsTheTextAndMonochromeIsBright) {
  WidgetRig rig(0);
  rig.keys({'a', 'b', Enter});
  std::vector<int> columns;
  rig.screen.before_read = [&](int) { columns.push_back(rig.screen.cursor_column); };
  std::string text = "/x";
  EXPECT_EQ(line_edit(rig.ui, kLeft, kRow, 20, 1, 62, text, file_field), 1);
  EXPECT_EQ(columns, (std::vector<int>{kLeft + 2, kLeft + 3, kLeft + 4}));
  EXPECT_EQ(rig.screen.cursor_row, kRow);
  EXPECT_EQ(rig.attributes(kRow, kLeft, 20), run('.', 4) + run('E', 16));
}

// A text longer than its field shows its end, the cursor after it, whether
// wrap is on or off; the text itself is kept whole.
TEST(LineEditScreen, ALongTextShowsItsEnd) {
  const std::string text = "/home/ann/worksheets/1987/sales.wk1"; // 35 characters
  for (const char *wrap : {"\033v", "\033w"}) {
    for (AllowedChars allowed : {file_field, show_only}) {
      WidgetRig rig;
      rig.write(wrap);
      rig.keys({'x', Bs, Enter});
      std::vector<std::string> shown;
      rig.screen.before_read = [&](int) {
        shown.push_back(rig.text(kRow, kLeft, 20));
        EXPECT_EQ(rig.screen.cursor_column, kLeft + 19) << wrap;
      };
      std::string edited = text;
      line_edit(rig.ui, kLeft, kRow, 20, 1, 62, edited, allowed);
      EXPECT_EQ(edited, text);
      EXPECT_EQ(rig.text(kRow), run(' ', kLeft) + "eets/1987/sales.wk1") << wrap;
      if (allowed.kind != AllowedChars::Kind::show_only) {
        EXPECT_EQ(shown, (std::vector<std::string>{"eets/1987/sales.wk1", "ets/1987/sales.wk1x",
                                                   "eets/1987/sales.wk1"}))
            << wrap;
      }
    }
  }
}

} // namespace
} // namespace dolmet
