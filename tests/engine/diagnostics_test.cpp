// The interactive side of the diagnostics through a scripted front end: the
// edit question, the edit field, the pauses in boxes and the pace keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/format.h"
#include "editions/edition.h"
#include "engine/diagnostics.h"
#include "engine_harness.h"

namespace dolmet::testing {
namespace {

// A front end that answers from a script and writes down what it was asked.
class ScriptedDialogue : public Dialogue {
public:
  std::vector<int> answers;       // ask_yes_no, in order (then 0)
  std::vector<std::string> edits; // line_edit's results, in order
  std::vector<uint16_t> keys;     // key_poll, in order (then 0)
  // One entry for each call with its arguments, in the order made. Progress and key polls leave no
  // entry, so an expected list holds only wait, ask, edit and clear.
  std::vector<std::string> calls;

  void wait_message(std::string_view text) override {
    calls.push_back("wait " + std::string(text));
  }
  void progress_bar(int, int, int, int32_t) override {}
  int ask_yes_no(const QuestionList &question, int initial) override {
    calls.push_back("ask " + std::string(question.question) + " " + std::to_string(initial));
    // An exhausted script answers 0, which declines the edit; 1 accepts it.
    int a = answers.empty() ? 0 : answers.front();
    if (!answers.empty())
      answers.erase(answers.begin());
    return a;
  }
  void line_edit(int left, int top, int width, int height, int max_length,
                 std::string &text) override {
    calls.push_back("edit " + std::to_string(left) + "," + std::to_string(top) + "," +
                    std::to_string(width) + "," + std::to_string(height) + "," +
                    std::to_string(max_length) + " " + text);
    // The call is recorded above with the text as it came in, before this replaces it. Without a
    // scripted edit the text stays as it was, as if the user had changed nothing.
    if (!edits.empty()) {
      text = edits.front();
      edits.erase(edits.begin());
    }
  }
  void clear_panel(int left, int top, int width, int height) override {
    calls.push_back("clear " + std::to_string(left) + "," + std::to_string(top) + "," +
                    std::to_string(width) + "," + std::to_string(height));
  }
  uint16_t key_poll() override {
    uint16_t k = keys.empty() ? 0 : keys.front();
    if (!keys.empty())
      keys.erase(keys.begin());
    return k;
  }
};

struct InteractiveHarness : EngineHarness {
  explicit InteractiveHarness(int16_t stop_on_error)
      : EngineHarness(english_edition(), kEnglish, kFrench) {
    // The flag and the front end are both needed: with the flag clear, an attached dialogue is not
    // consulted, as the last test shows.
    session.interactive = true;
    session.dialogue = &dialogue;
    session.settings.stop_on_error = stop_on_error;
  }
  // The screen sequences around the edit field.
  static std::string field_open() {
    std::string s;
    // The same four numbers reach line_edit, recorded as "edit 5,18,70,4,260", so moving the field
    // means changing them in both places.
    print_buffer(s, "\n\n\n\033v\033W%C%C%C%C\033E\033-", {5, 18, 70, 4});
    return s;
  }
  static std::string field_closed() {
    std::string s;
    print_buffer(s, "\033w\033W%C%C%C%C\033Y%C%C", {2, 11, 76, 8, 7, 0});
    return s;
  }
  ScriptedDialogue dialogue;
};

TEST(Diagnostics, EditedLineIsTranslatedAgainFromTheSavedState) {
  InteractiveHarness h(1);
  h.dialogue.answers = {1};
  h.dialogue.edits = {"'s12~"};
  // A1 leaves the macro in node 10; A2 fails, is edited and translated in node 10 again.
  h.column("A1", {"'/wc", "'z~"});
  h.queue("\\m", "A1");
  h.run();
  EXPECT_EQ(h.text("A2"), "'d12~");
  // State 1 marks a cell whose translation was stored. The tests that give a macro up find 2
  // instead.
  EXPECT_EQ(h.at("A2").state, 1);
  EXPECT_EQ(h.report(), "Translating macro \\m:\n\tA1 : '/wc\n\t\t'/fc\n"
                        "\tA2 : 'z~\nSyntax error\n\n\a" +
                            h.field_open() + h.field_closed() + "\tA2 : 's12~\n\t\t'd12~\n");
  const std::vector<std::string> calls = {
      "ask " + std::string(h.session.messages().msg_edit_question.question) + " 0",
      "edit 5,18,70,4,260 'z~", "clear 1,17,78,6"};
  EXPECT_EQ(h.dialogue.calls, calls);
}

TEST(Diagnostics, EditedFirstLineShowsTheMacroNameAgain) {
  InteractiveHarness h(1);
  h.dialogue.answers = {1};
  h.dialogue.edits = {"'/wcs12~"};
  h.label("A1", "'/wz");
  h.queue("\\m", "A1");
  h.run();
  EXPECT_EQ(h.text("A1"), "'/fcd12~");
  // The heading belongs to the macro's first cell, so translating that cell again prints it again.
  // In the test before, the edited cell was the second one and only its own line came back.
  EXPECT_EQ(h.report(), "Translating macro \\m:\n\tA1 : '/wz\nSyntax error\n\n\a" + h.field_open() +
                            h.field_closed() +
                            "Translating macro \\m:\n\tA1 : '/wcs12~\n\t\t'/fcd12~\n");
}

TEST(Diagnostics, CellBelowABlankIsEditedAndTranslatedFromTheCellAbove) {
  InteractiveHarness h(1);
  h.dialogue.answers = {1};
  h.dialogue.edits = {"'s12~"};
  // The menu position left by A1 has to survive the blank A2: the edited 's12~ becomes 'd12~, just
  // as it does directly below '/wc.
  h.column("A1", {"'/wc", "", "'x~"});
  h.queue("\\m", "A1");
  h.run();
  // The edited cell is looked up again where it stands: no second warning.
  EXPECT_EQ(h.text("A3"), "'d12~");
  EXPECT_EQ(h.report(), "Translating macro \\m:\n\tA1 : '/wc\n\t\t'/fc\n"
                        "\tA3 : 'x~\nWarning: incomplete macro (blank cell skipped)\n\n\a" +
                            h.field_open() + h.field_closed() + "\tA3 : 's12~\n\t\t'd12~\n");
}

TEST(Diagnostics, EmptiedCellBelowABlankIsGivenUp) {
  InteractiveHarness h(1);
  h.session.settings.listing = 0;
  h.dialogue.answers = {1};
  h.dialogue.edits = {""};
  h.column("A1", {"'/wc", "", "'x~", "'{goto}B1~"});
  h.queue("\\m", "A1");
  h.run();
  EXPECT_EQ(h.text("A3"), "'x~");
  EXPECT_EQ(h.at("A3").state, 2);
  // The cell below keeps its text because giving up ends the work on the whole macro, not only on
  // the emptied cell.
  EXPECT_EQ(h.text("A4"), "'{goto}B1~");
}

TEST(Diagnostics, EmptiedLineGivesTheMacroUp) {
  InteractiveHarness h(1);
  h.session.settings.listing = 0;
  h.dialogue.answers = {1};
  h.dialogue.edits = {""};
  h.column("A1", {"'/wz", "'{goto}B1~"});
  h.queue("\\m", "A1");
  h.run();
  EXPECT_EQ(h.text("A1"), "'/wz");
  EXPECT_EQ(h.at("A1").state, 2);
  EXPECT_EQ(h.text("A2"), "'{goto}B1~");
}

TEST(Diagnostics, DeclinedEditGoesOnWithoutPausing) {
  InteractiveHarness h(1);
  h.session.settings.listing = 0;
  h.dialogue.answers = {0};
  h.label("A1", "'/wz~");
  h.queue("\\m", "A1");
  h.run();
  EXPECT_EQ(h.text("A1"), "'/fz~");
  // The field was never opened, so only the closing sequence appears. Translation then goes on
  // past the error: the w becomes f, and the unknown z is kept as it stands. With the listing off
  // there is no macro heading, but a failing line and its result are still shown.
  EXPECT_EQ(h.report(), "\tA1 : '/wz~\nSyntax error\n\n\a" + h.field_closed() + "\t\t'/fz~\n");
  EXPECT_EQ(h.dialogue.calls.size(), 2u); // the question and the cleared panel
}

TEST(Diagnostics, NoStopOnErrorAsksNothing) {
  InteractiveHarness h(0);
  h.session.settings.listing = 0;
  h.column("A1", {"'/wz~", "'/wc"});
  h.queue("\\m", "A1");
  h.run();
  EXPECT_TRUE(h.dialogue.calls.empty());
  // Neither message is followed by the bell that the stopping tests expect, and the error in A1
  // does not keep A2 from being translated.
  EXPECT_EQ(h.report(), "\tA1 : '/wz~\nSyntax error\n\t\t'/fz~\n"
                        "\tA2 : '/fc\nWarning: macro ends within menu tree\n");
}

TEST(Diagnostics, MenuEndPausesInABox) {
  InteractiveHarness h(1);
  h.session.settings.listing = 0;
  h.label("A1", "'/wc");
  h.queue("\\m", "A1");
  h.run();
  // A macro that ends inside a menu gives a warning, not a syntax error, so there is no edit
  // question even with stopping on: the bell sounds and the job waits for a key.
  EXPECT_EQ(h.report(), "\tA1 : '/fc\nWarning: macro ends within menu tree\n\a");
  const std::vector<std::string> calls = {"wait " +
                                          std::string(h.session.messages().msg_press_any_key)};
  EXPECT_EQ(h.dialogue.calls, calls);
}

TEST(Diagnostics, PaceKeys) {
  InteractiveHarness h(1);
  // One key is polled for each of the three lines, so the order matters: the delay ends at 0 only
  // because the plus comes after the minus.
  h.dialogue.keys = {'-', '+', 'x'};
  h.column("A1", {"'{goto}B1~", "'{goto}B2~", "'{goto}B3~"});
  h.queue("\\m", "A1");
  h.run();
  // "-" slows the pace, "+" makes it fast again, any other key holds the report.
  EXPECT_EQ(h.session.settings.pace_delay, 0);
  const std::vector<std::string> calls = {"wait " +
                                          std::string(h.session.messages().msg_press_any_key)};
  EXPECT_EQ(h.dialogue.calls, calls);
}

TEST(Diagnostics, PaceOutputDoesNothingInCommandLineMode) {
  EngineHarness h(english_edition(), kEnglish, kFrench);
  ScriptedDialogue d;
  d.keys = {'-'};
  h.session.dialogue = &d; // present, but the interactive flag is clear
  pace_output(h.session);
  EXPECT_EQ(h.session.settings.pace_delay, 0);
  // The key is still queued, so the keyboard was not even polled; a poll would have removed it
  // from the script.
  EXPECT_EQ(d.keys.size(), 1u);
}

} // namespace
} // namespace dolmet::testing
