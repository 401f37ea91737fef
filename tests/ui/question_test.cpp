// The two-answer question: its two pictures, its keys, Esc, and the way out
// of the program on the leave question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/widget_rig.h"

namespace dolmet {
namespace {

using test::run;
using test::WidgetRig;

enum class Question { overwrite, leave };

struct QuestionCase {
  const char *name;
  Question question;
  bool exit_on_second;
  std::vector<KeyCode> keys;
  int result;
  int bells;
  int helps;
  int highlighted; // the answer shown highlighted at the end
  bool closed;     // the closing text was written (the window is the full screen)
  bool exited;     // the program was ended with status 1
};

class AskYesNo : public testing::TestWithParam<QuestionCase> {};

TEST_P(AskYesNo, AnswersAndShows) {
  const QuestionCase &c = GetParam();
  WidgetRig rig;
  const MessageTable &m = rig.ui.messages;
  const QuestionList &q =
      c.question == Question::overwrite ? m.msg_overwrite_question : m.msg_leave_question;
  for (KeyCode key : c.keys)
    rig.screen.push_key(key);
  rig.write("\033x5"); // cursor hidden: the way out shows it again
  EXPECT_EQ(ask_yes_no(rig.ui, q, c.exit_on_second), c.result);
  EXPECT_EQ(rig.screen.bells, c.bells);
  EXPECT_EQ(rig.helps, c.helps);
  EXPECT_TRUE(rig.screen.script.empty());
  EXPECT_EQ(rig.exits, c.exited ? std::vector<int>{1} : std::vector<int>{});
  if (c.exited) { // the screen blanked and the cursor shown
    for (int r = 0; r < 25; ++r)
      ASSERT_EQ(rig.text(r), "") << "row " << r;
    EXPECT_EQ(rig.terminal.state.flags & terminal_modes::cursor_hidden, 0);
    return;
  }
  EXPECT_EQ(rig.terminal.state.width, c.closed ? 80 : 60);
  // A double box round a window of 60 x 2 at column 10, row 15; the question
  // on its first row, the answers on the second with the cursor on the
  // highlighted one's first letter.
  const std::string box = "╔" + [] {
    std::string line;
    for (int i = 0; i < 60; ++i)
      line += "═";
    return line;
  }() + "╗";
  EXPECT_EQ(screen_dump(rig.screen, 14, 1), run(' ', 9) + box + "\n");
  const std::string_view question_text =
      c.question == Question::overwrite ? " Target file already exists, do you wish to erase it?"
                                        : " Do you want to leave Dolmet ?";
  EXPECT_EQ(rig.text(15, 10, 60), question_text);
  const std::string answers = c.question == Question::overwrite ? " Yes  No" : " No  Yes";
  EXPECT_EQ(rig.text(16, 10, 60), answers);
  const size_t first_length = c.question == Question::overwrite ? 3 : 2;
  const size_t second_at = 1 + first_length + 2;
  std::string attributes = run('.', 60);
  if (c.highlighted == 0)
    attributes.replace(1, first_length, run('H', static_cast<int>(first_length)));
  else
    attributes.replace(second_at, answers.size() - second_at,
                       run('H', static_cast<int>(answers.size() - second_at)));
  EXPECT_EQ(rig.attributes(16, 10, 60), attributes);
  const TerminalState &t = rig.terminal.state;
  EXPECT_EQ(t.top + t.row, 16);
  EXPECT_EQ(t.left + t.column, 10 + (c.highlighted == 0 ? 1 : static_cast<int>(second_at)));
}

constexpr KeyCode Enter = keys::enter, Esc = keys::escape;
constexpr Question Overwrite = Question::overwrite, Leave = Question::leave;

// name, question, exit_on_second, keys, result, bells, help pages,
// highlighted answer, closed, exited.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Questions, AskYesNo,
    testing::Values(
        QuestionCase{"EnterAtOnceTakesTheFirstAnswer", Overwrite, false, {Enter}, 0, 0, 0, 0, true, false},
        QuestionCase{"LetterOfTheSecondAnswer", Overwrite, false, {'n'}, 1, 0, 0, 0, true, false},
        QuestionCase{"UpperCaseLetter", Overwrite, false, {'N'}, 1, 0, 0, 0, true, false},
        QuestionCase{"LetterOfTheFirstAnswerAfterMoving", Overwrite, false, {' ', 'y'}, 0, 0, 0, 1, true, false},
        QuestionCase{"EscIsTheFirstAnswerWithoutTheClosing", Overwrite, false, {Esc}, 0, 0, 0, 0, false, false},
        QuestionCase{"EscAfterMovingIsStillZero", Overwrite, false, {' ', Esc}, 0, 0, 0, 1, false, false},
        QuestionCase{"OtherKeysBeepAndWait", Overwrite, false, {'x', '1', Enter}, 0, 2, 0, 0, true, false},
        QuestionCase{"ExtendedKeyIsNoLetter", Overwrite, false, {keys::alt_n, Enter}, 0, 1, 0, 0, true, false},
        QuestionCase{"SpaceMovesTheHighlight", Overwrite, false, {' ', Enter}, 1, 0, 0, 1, true, false},
        QuestionCase{"BackspaceMovesTheHighlight", Overwrite, false, {keys::backspace, Enter}, 1, 0, 0, 1, true, false},
        QuestionCase{"RightMovesTheHighlight", Overwrite, false, {keys::right, Enter}, 1, 0, 0, 1, true, false},
        QuestionCase{"LeftAndRightToggle", Overwrite, false, {keys::left, keys::right, Enter}, 0, 0, 0, 0, true, false},
        QuestionCase{"HelpThenAnswer", Overwrite, false, {keys::f1, 'n'}, 1, 0, 1, 0, true, false},
        QuestionCase{"HelpTwiceShowsItOnce", Overwrite, false, {keys::f1, keys::f1, Enter}, 0, 1, 1, 0, true, false},
        QuestionCase{"NoMoreKeysIsEsc", Overwrite, false, {}, 0, 0, 0, 0, false, false},
        QuestionCase{"LeaveLetterYEndsTheProgram", Leave, true, {'y'}, 1, 0, 0, 0, false, true},
        QuestionCase{"LeaveSpaceThenEnterEndsTheProgram", Leave, true, {' ', Enter}, 1, 0, 0, 1, false, true},
        QuestionCase{"LeaveEnterAtOnceIsNo", Leave, true, {Enter}, 0, 0, 0, 0, true, false},
        QuestionCase{"LeaveLetterNIsNo", Leave, true, {'n'}, 0, 0, 0, 0, true, false},
        QuestionCase{"LeaveEscStays", Leave, true, {' ', Esc}, 0, 0, 0, 1, false, false},
        QuestionCase{"SecondAnswerWithoutExitReturnsOne", Leave, false, {'Y'}, 1, 0, 0, 0, true, false}),
    [](const testing::TestParamInfo<QuestionCase> &p) { return std::string(p.param.name); });
// clang-format on

// Without a hook the second answer really ends the process, with status 1.
TEST(AskYesNoDeathTest, LeavingEndsTheProgramWithStatusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  WidgetRig rig;
  rig.ui.exit_program = nullptr;
  rig.keys({'y'});
  EXPECT_EXIT(ask_yes_no(rig.ui, rig.ui.messages.msg_leave_question, true),
              testing::ExitedWithCode(1), "");
}

} // namespace
} // namespace dolmet
