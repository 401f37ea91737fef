// The list menu: where each key leaves the highlight and the window, what it
// redraws, and the sort keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "ui/widget_rig.h"

namespace dolmet {
namespace {

using test::run;
using test::WidgetRig;

constexpr int kLeft = 11, kTop = 7, kWidth = 25, kRows = 7;

// Ten names of eleven characters: at least as long as the status text, as the
// program's names are, so a scrolled status row leaves nothing behind them.
struct TenItems {
  std::array<std::string, 10> texts;
  std::array<std::string_view, 10> views;
  TenItems() {
    for (size_t i = 0; i < texts.size(); ++i) {
      texts[i] = "Worksheet " + std::to_string(i);
      views[i] = texts[i];
    }
  }
  NameList list() const { return views; }
};

struct MenuCase {
  const char *name;
  int current;
  bool advance;
  std::vector<KeyCode> keys;
  int result;
  int bells;
  int helps;
  int first;           // the item on the window's first row at the end
  int highlighted_row; // the window row of the highlight, -1 when none is visible
  bool more;           // the status row says more items follow
};

class MenuPick : public testing::TestWithParam<MenuCase> {};

TEST_P(MenuPick, EndsWithTheWindowAsTheKeysLeftIt) {
  const MenuCase &c = GetParam();
  TenItems items;
  WidgetRig rig;
  for (KeyCode key : c.keys)
    rig.screen.push_key(key);
  const int got = menu_pick(rig.ui, kLeft, kTop, kWidth, kRows, 10, list_items(items.list()),
                            c.current, c.advance);
  EXPECT_EQ(got, c.result);
  EXPECT_EQ(rig.screen.bells, c.bells);
  EXPECT_EQ(rig.helps, c.helps);
  EXPECT_TRUE(rig.screen.script.empty());
  for (int r = 0; r < kRows; ++r) {
    SCOPED_TRACE("window row " + std::to_string(r));
    const int item = c.first + r;
    EXPECT_EQ(rig.text(kTop + r, kLeft, kWidth), item < 10 ? items.texts[item] : "");
    EXPECT_EQ(rig.attributes(kTop + r, kLeft, kWidth),
              r == c.highlighted_row ? run('H', 11) + run('.', 14) : run('.', kWidth));
  }
  EXPECT_EQ(rig.text(kTop + kRows, kLeft, kWidth), c.more ? "  --More--" : "");
  EXPECT_EQ(rig.text(kTop + kRows + 1), ""); // nothing below the window
  if (c.highlighted_row >= 0) {
    EXPECT_EQ(rig.screen.cursor_row, kTop + c.highlighted_row);
    EXPECT_EQ(rig.screen.cursor_column, kLeft);
  }
  EXPECT_EQ(rig.terminal.state.width, 80); // back to the full screen
  EXPECT_EQ(rig.terminal.state.flags & terminal_modes::wrap, 0);
}

constexpr KeyCode Up = keys::up, Down = keys::down, PgUp = keys::page_up, PgDn = keys::page_down,
                  Home = keys::home, End = keys::end, Enter = keys::enter, Esc = keys::escape;

// Ten items in seven rows: name, current, advance, keys, result, bells, help
// pages, first item shown, highlighted row, status text.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    TenItemsSevenRows, MenuPick,
    testing::Values(
        MenuCase{"EnterAtOnce", 0, false, {Enter}, 0, 0, 0, 0, 0, true},
        MenuCase{"DownToTheLastRowDoesNotScroll", 0, false, {Down, Down, Down, Down, Down, Down, Enter}, 6, 0, 0, 0, 6, true},
        MenuCase{"DownOnTheLastRowScrollsByOne", 0, false, {Down, Down, Down, Down, Down, Down, Down, Enter}, 7, 0, 0, 1, 6, true},
        MenuCase{"StepUpAfterTheScroll", 0, false, {Down, Down, Down, Down, Down, Down, Down, Up, Enter}, 6, 0, 0, 1, 5, true},
        MenuCase{"SpaceStepsDown", 0, false, {' ', ' ', Enter}, 2, 0, 0, 0, 2, true},
        MenuCase{"MoreGoesOnceTheLastItemShows", 0, false, {Down, Down, Down, Down, Down, Down, Down, Down, Down, Enter}, 9, 0, 0, 3, 6, false},
        MenuCase{"MoreWhileTheFirstShownIsTwo", 0, false, {Down, Down, Down, Down, Down, Down, Down, Down, Enter}, 8, 0, 0, 2, 6, true},
        MenuCase{"DownOnTheLastItemBeeps", 0, false, {Down, Down, Down, Down, Down, Down, Down, Down, Down, Down, Enter}, 9, 1, 0, 3, 6, false},
        MenuCase{"UpOnTheFirstItemBeeps", 0, false, {Up, Enter}, 0, 1, 0, 0, 0, true},
        MenuCase{"BackspaceStepsUp", 0, false, {Down, Down, keys::backspace, Enter}, 1, 0, 0, 0, 1, true},
        MenuCase{"UpOnTheFirstRowScrollsBack", 0, false, {End, Up, Up, Up, Up, Up, Up, Up, Enter}, 2, 0, 0, 2, 0, true},
        MenuCase{"PageDownFromTheTop", 0, false, {PgDn, Enter}, 7, 0, 0, 1, 6, true},
        MenuCase{"PageDownStopsAtTheLastItem", 0, false, {PgDn, PgDn, Enter}, 9, 0, 0, 3, 6, false},
        MenuCase{"PageDownOnTheLastItemBeeps", 0, false, {End, PgDn, Enter}, 9, 1, 0, 3, 6, false},
        MenuCase{"PageUpPutsTheItemOnTheFirstRow", 0, false, {End, PgUp, Enter}, 2, 0, 0, 2, 0, true},
        MenuCase{"PageUpStopsAtTheFirstItem", 0, false, {Down, Down, Down, PgUp, Enter}, 0, 0, 0, 0, 0, true},
        MenuCase{"PageUpOnTheFirstItemBeeps", 0, false, {PgUp, Enter}, 0, 1, 0, 0, 0, true},
        MenuCase{"EndThenHome", 0, false, {End, Home, Enter}, 0, 0, 0, 0, 0, true},
        MenuCase{"EscReturnsMinusOne", 0, false, {Down, Esc}, -1, 0, 0, 0, 1, true},
        MenuCase{"HelpKeepsThePlace", 0, false, {Down, keys::f1, Enter}, 1, 0, 1, 0, 1, true},
        MenuCase{"SortKeysOfAPlainListAreIgnoredSilently", 0, false, {keys::alt_n, keys::alt_e, keys::alt_s, keys::alt_d, Enter}, 0, 0, 0, 0, 0, true},
        MenuCase{"OtherKeysBeep", 0, false, {'x', 'a', keys::left, Enter}, 0, 3, 0, 0, 0, true},
        MenuCase{"StartsOnTheGivenItem", 4, false, {Enter}, 4, 0, 0, 0, 4, true},
        MenuCase{"CurrentBeyondTheListStartsOnTheLastItem", 15, false, {Enter}, 9, 0, 0, 0, -1, true},
        MenuCase{"NegativeCurrentStartsOnTheFirstItem", -4, false, {Enter}, 0, 0, 0, 0, 0, true},
        MenuCase{"AdvanceTakesTheNextItem", 2, true, {Enter}, 3, 0, 0, 0, 3, true},
        MenuCase{"AdvanceShowsItOnTheLastRow", 7, true, {Enter}, 8, 0, 0, 2, 6, true},
        MenuCase{"AdvanceOnTheLastItemStaysThere", 9, true, {Enter}, 9, 0, 0, 3, 6, false}),
    [](const testing::TestParamInfo<MenuCase> &p) { return std::string(p.param.name); });
// clang-format on

// A keyboard with no more keys (0 is never a key) backs out as Esc does.
TEST(MenuPickEdges, NoMoreKeysIsEsc) {
  TenItems items;
  WidgetRig rig;
  EXPECT_EQ(menu_pick(rig.ui, kLeft, kTop, kWidth, kRows, 10, list_items(items.list()), 0, false),
            -1);
}

TEST(MenuPickEdges, EmptyListChoosesNothing) {
  WidgetRig rig;
  rig.keys({keys::enter});
  EXPECT_EQ(menu_pick(rig.ui, kLeft, kTop, kWidth, kRows, 0, list_items({}), 0, false), -1);
}

// A list shorter than the window: no status text, End stays on the screen.
TEST(MenuPickEdges, ShortListHasNoMoreAndEndStaysInTheWindow) {
  TenItems items;
  WidgetRig rig;
  rig.keys({keys::end, keys::enter});
  EXPECT_EQ(menu_pick(rig.ui, 48, 7, 20, 6, 3, list_items(items.list()), 0, false), 2);
  EXPECT_EQ(rig.rows(7, 7, 48, 20), (std::vector<std::string>{"Worksheet 0", "Worksheet 1",
                                                              "Worksheet 2", "", "", "", ""}));
  EXPECT_EQ(rig.attributes(9, 48, 20), run('H', 11) + run('.', 9));
}

// Each key rewrites only its rows: a mark at the start of every window row,
// made just before the key is read, survives everywhere else.
TEST(MenuPickRedraw, EachKeyRewritesOnlyItsRows) {
  struct RedrawCase {
    const char *name;
    std::vector<KeyCode> keys; // the last one is the key looked at
    std::string rewritten;     // per window row, status row last: X rewritten
  };
  const RedrawCase cases[] = {
      {"StepDown", {keys::down}, "XX.....X"},
      {"StepUp", {keys::down, keys::down, keys::up}, ".XX....X"},
      {"BellOnly", {keys::up}, ".......X"},
      {"IgnoredSortKey", {keys::alt_s}, ".......X"},
      {"Help", {keys::f1}, ".......X"},
      {"PageDown", {keys::page_down}, "XXXXXXXX"},
  };
  for (const RedrawCase &c : cases) {
    SCOPED_TRACE(c.name);
    TenItems items;
    WidgetRig rig;
    for (KeyCode key : c.keys)
      rig.screen.push_key(key);
    rig.screen.push_key(keys::enter);
    const int marked = static_cast<int>(c.keys.size()) - 1;
    rig.screen.before_read = [&](int read) {
      if (read == marked)
        for (int r = 0; r <= kRows; ++r)
          rig.screen.put_cell(0x0700 | '#', kLeft, kTop + r);
    };
    menu_pick(rig.ui, kLeft, kTop, kWidth, kRows, 10, list_items(items.list()), 0, false);
    std::string rewritten;
    for (int r = 0; r <= kRows; ++r)
      rewritten.push_back((rig.cell(kTop + r, kLeft) & 0xFF) == '#' ? '.' : 'X');
    EXPECT_EQ(rewritten, c.rewritten);
  }
}

// The sort keys of a list that has them re-order it and start at its top.
TEST(MenuPickSort, SortKeysReorderAndStartAtTheTop) {
  const std::pair<KeyCode, SortKey> cases[] = {{keys::alt_n, SortKey::name},
                                               {keys::alt_e, SortKey::extension},
                                               {keys::alt_s, SortKey::size},
                                               {keys::alt_d, SortKey::date}};
  for (const auto &[key, sort_key] : cases) {
    SCOPED_TRACE(key);
    TenItems items;
    WidgetRig rig;
    rig.keys({keys::down, keys::down, key, keys::enter});
    std::vector<SortKey> sorted;
    const SortHook reverse = [&](SortKey k) {
      sorted.push_back(k);
      std::reverse(items.views.begin(), items.views.end());
    };
    EXPECT_EQ(menu_pick(rig.ui, kLeft, kTop, kWidth, kRows, 10, list_items(items.list()), 0, false,
                        reverse),
              0);
    EXPECT_EQ(sorted, std::vector<SortKey>{sort_key});
    EXPECT_EQ(rig.text(kTop, kLeft, kWidth), "Worksheet 9");
    EXPECT_EQ(rig.text(kTop + 6, kLeft, kWidth), "Worksheet 3");
    EXPECT_EQ(rig.attributes(kTop, kLeft, kWidth), run('H', 11) + run('.', 14));
    EXPECT_EQ(rig.attributes(kTop + 2, kLeft, kWidth), run('.', kWidth));
    EXPECT_EQ(rig.screen.bells, 0);
  }
}

TEST(ListItemFormat, HighlightsOnlyTheCurrentItem) {
  const std::array<std::string_view, 2> names = {"Celix, English", "100%s"};
  std::string buffer = "old";
  list_item_format(names, 0, 0, buffer);
  EXPECT_EQ(buffer, "\033pCelix, English\033q");
  list_item_format(names, 1, 0, buffer);
  EXPECT_EQ(buffer, "100%s"); // a text is never a format
}

} // namespace
} // namespace dolmet
