// The French edition's questions through the question box: O answers "Oui",
// which is the first answer of the overwrite question and the second of the
// leave question, so the same key gives 0 in one and ends the program in the
// other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen_memory.h"
#include "console/terminal.h"
#include "editions/french/messages.h"
#include "ui/widgets.h"

namespace dolmet {
namespace {

struct FrenchRig {
  FrenchRig() : terminal(screen), ui{console, screen, french_messages()} {
    ui.colour = con_attach(console, stdout, terminal);
    ui.emphasis = emphasis_sequence(ui.colour);
    ui.exit_program = [this](int status) { exits.push_back(status); };
  }
  // The characters of a row from left on, as the screen holds them (code
  // page 437), trailing blanks removed.
  std::string text(int row, int left, int width) const {
    std::string out;
    for (int c = left; c < left + width; ++c) {
      const int ch = screen.get_cell_at(row * 80 + c) & 0xFF;
      out.push_back(ch == 0 ? ' ' : static_cast<char>(ch));
    }
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
  }
  ScreenMemory screen{1};
  Terminal terminal;
  Console console;
  WidgetContext ui;
  std::vector<int> exits;
};

TEST(FrenchQuestions, OAnswersOuiInEachQuestionsOrder) {
  const MessageTable &m = french_messages();
  const struct {
    const char *name;
    const QuestionList &question;
    bool exit_on_second;
    KeyCode key;
    int result;
    bool exited;
    const char *shown; // the question's row, as drawn before the answer
  } cases[] = {
      {"overwrite O", m.msg_overwrite_question, false, 'O', 0, false,
       " Le fichier cible existe d\x82j\x85, peut-il \x88tre \x82"
       "cras\x82 ?"},
      {"overwrite n", m.msg_overwrite_question, false, 'n', 1, false, nullptr},
      {"leave O", m.msg_leave_question, true, 'O', 1, true, nullptr},
      {"leave o", m.msg_leave_question, true, 'o', 1, true, nullptr},
      {"leave N", m.msg_leave_question, true, 'N', 0, false, " Voulez-vous quitter ?"},
      {"edit O", m.msg_edit_question, false, 'O', 1, false, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    FrenchRig rig;
    rig.screen.push_key(c.key);
    EXPECT_EQ(ask_yes_no(rig.ui, c.question, c.exit_on_second), c.result);
    EXPECT_EQ(rig.exits, c.exited ? std::vector<int>{1} : std::vector<int>{});
    if (c.shown != nullptr) {
      EXPECT_EQ(rig.text(15, 10, 60), c.shown);
      EXPECT_EQ(rig.text(16, 10, 60), c.question.first == "Oui" ? " Oui  Non" : " Non  Oui");
    }
  }
}

} // namespace
} // namespace dolmet
