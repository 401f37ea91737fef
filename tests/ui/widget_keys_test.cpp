// Keys and the widgets' waits: what was typed before a widget is shown is
// dropped once, when it begins to wait; every key after that counts, in
// order, until the widget returns.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/widget_rig.h"

namespace dolmet {
namespace {

using test::WidgetRig;

struct WaitCase {
  const char *name;
  std::vector<KeyCode> ahead; // typed before the widget is shown
  std::vector<KeyCode> typed; // typed once it waits, all at once
  std::function<int(WidgetRig &, std::string &text)> run;
  int result;
  const char *text; // the field's text afterwards
};

const WaitCase wait_cases[] = {
    {"MenuDownDownEnterPicksTheThird",
     {keys::enter},
     {keys::down, keys::down, keys::enter},
     [](WidgetRig &rig, std::string &) {
       static const std::vector<std::string_view> items = {"one", "two", "three", "four"};
       return menu_pick(rig.ui, 10, 5, 20, 3, 4, list_items(items), 0, false);
     },
     2,
     ""},
    {"FieldTakesAPasteWhole",
     {'q', keys::enter},
     {'x', 'y', 'z', 'w', keys::enter},
     [](WidgetRig &rig, std::string &text) {
       return line_edit(rig.ui, 5, 8, 20, 1, 20, text, any_character);
     },
     1,
     "xyzw"},
    {"PasteFillsTheFieldToItsLength",
     {},
     {'a', 'b', 'c', 'd', 'e', 'f', keys::enter},
     [](WidgetRig &rig, std::string &text) {
       return line_edit(rig.ui, 5, 8, 20, 1, 4, text, any_character);
     },
     1,
     "abcd"},
    {"QuestionNotAnsweredByAKeyOfTheJob",
     {'y'},
     {keys::right, keys::enter},
     [](WidgetRig &rig, std::string &) {
       return ask_yes_no(rig.ui, rig.ui.messages.msg_edit_question, false);
     },
     1,
     ""},
    {"PauseEndsOnlyOnAKeyPressedWhileShown",
     {keys::enter},
     {'a', keys::enter},
     [](WidgetRig &rig, std::string &) {
       wait_message(rig.ui, rig.ui.messages.msg_press_return, keys::enter);
       return rig.screen.reads;
     },
     2,
     ""},
};

void PrintTo(const WaitCase &c, std::ostream *os) { *os << c.name; }

class WidgetWaits : public testing::TestWithParam<WaitCase> {};

TEST_P(WidgetWaits, DropTypeAheadOnceThenTakeEveryKey) {
  const WaitCase &c = GetParam();
  WidgetRig rig;
  for (KeyCode key : c.ahead)
    rig.screen.type_ahead(key);
  for (KeyCode key : c.typed)
    rig.screen.push_key(key);
  std::string text;
  EXPECT_EQ(c.run(rig, text), c.result);
  EXPECT_EQ(text, c.text);
  EXPECT_TRUE(rig.screen.script.empty());
  EXPECT_EQ(rig.screen.reads_past_end, 0);
}

INSTANTIATE_TEST_SUITE_P(Widgets, WidgetWaits, testing::ValuesIn(wait_cases),
                         [](const testing::TestParamInfo<WaitCase> &p) { return p.param.name; });

} // namespace
} // namespace dolmet
