// The French edition's menus hand their positions to the selections: an
// unimplemented version as target sounds the bell, says so in a box in the
// dialogue and continues with English.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "driver/command_line.h"
#include "editions/french/tables.h"

namespace dolmet {
namespace {

// A front end that records the boxes it was asked to show.
class RecordingDialogue : public Dialogue {
public:
  void wait_message(std::string_view text) override { messages.emplace_back(text); }
  void progress_bar(int, int, int, int32_t) override {}
  int ask_yes_no(const QuestionList &, int) override { return 0; }
  void line_edit(int, int, int, int, int, std::string &) override {}
  void clear_panel(int, int, int, int) override {}
  uint16_t key_poll() override { return 0; }
  std::vector<std::string> messages;
};

struct MenuCase {
  const char *name;
  bool target;
  int position; // in the menu
  const NationalTables *tables;
  int kept;
  bool bell;
};

TEST(FrenchMenus, PositionsSelectVersionsAndUnimplementedOnesFallBack) {
  const NationalEdition &national = french_national_edition();
  const MenuCase cases[] = {
      {"target Celix, italien", true, 4, national.targets[0], 0, true},
      {"target Celix, espagnol", true, 3, national.targets[0], 0, true},
      {"target Celix, allemand", true, 2, national.targets[2], 2, false},
      {"source Celix, espagnol", false, 4, national.sources[1], 1, true},
      {"source Celix, release 1A", false, 0, national.sources[0], 0, false},
  };
  for (const MenuCase &c : cases) {
    SCOPED_TRACE(c.name);
    Session s(french_edition());
    char *report = nullptr;
    size_t size = 0;
    s.console.report = open_memstream(&report, &size);
    RecordingDialogue dialogue;
    s.interactive = true;
    s.dialogue = &dialogue;
    // The target menu's position goes to select_target as it stands.
    const int number = c.position + (c.target ? national.target_position_offset : 0);
    if (c.target)
      choose_target(s, number);
    else
      choose_source(s, number);
    std::fclose(s.console.report);
    const Selection &chosen = c.target ? s.selections.target : s.selections.source;
    EXPECT_EQ(chosen.keys.data(), c.tables->keys.data());
    EXPECT_EQ(chosen.index, c.kept);
    EXPECT_EQ(std::string(report, size), c.bell ? "\a" : "");
    std::free(report);
    if (c.bell)
      EXPECT_EQ(dialogue.messages, std::vector<std::string>{"Version en projet (Anglais par d\x82"
                                                            "faut)"});
    else
      EXPECT_TRUE(dialogue.messages.empty());
  }
}

} // namespace
} // namespace dolmet
