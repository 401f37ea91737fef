/*
 * Runs append_visible over a table and checks that control bytes, 0x7F included, become caret
 * pairs while other bytes pass unchanged.
 */
#include "console/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace dolmet {
namespace {

TEST(AppendVisible, ShowsControlBytesAsCaretPairs) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"'{goto}A1~", "'{goto}A1~"},
      {std::string_view("a\0b", 3), "a^@b"},
      {"\x1b[2J\r\n\t", "^[[2J^M^J^I"},
      {"\x1f\x7f ~", "^_^? ~"},
      {"\x80\xe9\xff", "\x80\xe9\xff"}, // bytes above 0x7F pass unchanged
      {"", ""},
  };
  for (const auto &[text, expected] : cases) {
    // The leading > shows that text is appended, not assigned.
    std::string out = ">";
    append_visible(out, text);
    EXPECT_EQ(out, ">" + std::string(expected));
  }
}

} // namespace
} // namespace dolmet
