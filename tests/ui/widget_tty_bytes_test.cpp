// What reaches the user's terminal for one key in a file list and in a text
// field: the terminal back end sends only the cells a key changed, and the
// widgets change only the rows they must.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "console/screen_tty.h"
#include "console/terminal.h"
#include "editions/english/messages.h"
#include "support/files.h"
#include "ui/file_chooser.h"
#include "ui/widgets.h"

namespace dolmet {
namespace {

// The terminal back end writing into a pipe, with keys from a script. Before
// each key it flushes, as the real keyboard does, and keeps what was sent
// since the key before: sent[k] is what key k - 1 cost (sent[0] the first
// picture).
class ScriptedTty : public ScreenTty {
public:
  ScriptedTty(int output, int capture) : ScreenTty(-1, output, "xterm"), capture_(capture) {}
  KeyCode key_wait() override { return next(); }
  KeyCode key_poll() override { return next(); }
  void take_sent() { sent.push_back(dolmet::testing::read_waiting(capture_)); }

  std::deque<KeyCode> keys;
  std::vector<std::string> sent;

private:
  KeyCode next() {
    screen_flush();
    take_sent();
    if (keys.empty())
      return 0;
    const KeyCode key = keys.front();
    keys.pop_front();
    return key;
  }
  int capture_;
};

class WidgetTtyBytes : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(::pipe(fds_), 0);
    ::fcntl(fds_[0], F_SETFL, O_NONBLOCK);
    tty_ = std::make_unique<ScriptedTty>(fds_[1], fds_[0]);
    terminal_ = std::make_unique<Terminal>(*tty_);
    ui_ = std::make_unique<WidgetContext>(console_, *tty_, english_messages());
    ui_->colour = con_attach(console_, stdout, *terminal_);
    ui_->emphasis = emphasis_sequence(ui_->colour);
    screen_frame(*ui_, true);
    tty_->take_sent();
    tty_->sent.clear();
  }
  void TearDown() override {
    ui_.reset();
    terminal_.reset();
    tty_.reset();
    ::close(fds_[0]);
    ::close(fds_[1]);
  }

  int fds_[2] = {-1, -1};
  Console console_;
  std::unique_ptr<ScriptedTty> tty_;
  std::unique_ptr<Terminal> terminal_;
  std::unique_ptr<WidgetContext> ui_;
};

// Twenty worksheets, listed as the file screen lists them (with the
// highlighted file's details on the line above the list).
void fill_twenty_files(FileTable &table) {
  for (int i = 0; i < 20; ++i) {
    FileEntry &entry = table.entries[static_cast<size_t>(i)];
    entry.name = "BUDGET" + std::to_string(10 + i) + ".WK1";
    entry.size = 1000 + 317 * i;
    entry.date = static_cast<uint16_t>((7 << 9) | (3 << 5) | (1 + i));
    entry.time = static_cast<uint16_t>((14 << 11) | (i << 5));
    table.refs[static_cast<size_t>(i)] = &entry;
  }
  table.count = 20;
}

TEST_F(WidgetTtyBytes, OneDownKeyInAListOfTwentyFiles) {
  FileTable table;
  fill_twenty_files(table);
  const ItemFormatter formatter = [&](int i, int c, std::string &b) {
    file_item_format(console_, table, i, c, b);
  };
  // Down from the first row, Down from the last row (the list scrolls),
  // then Home (the whole list drawn again) for comparison.
  tty_->keys = {keys::down, keys::down, keys::down, keys::down, keys::down,
                keys::down, keys::down, keys::home, keys::enter};
  EXPECT_EQ(menu_pick(*ui_, 15, 11, 12, 7, 20, formatter, 0, false), 0);
  ASSERT_EQ(tty_->sent.size(), 9u);
  const size_t down = tty_->sent[1].size();
  const size_t scrolling_down = tty_->sent[7].size();
  const size_t home = tty_->sent[8].size();
  std::printf("file list of 20, one Down: %zu bytes; Down that scrolls: %zu bytes; "
              "Home (whole list): %zu bytes\n",
              down, scrolling_down, home);
  RecordProperty("down_bytes", static_cast<int>(down));
  // The two names whose highlight changed, the detail line's changed figures
  // and the cursor: no other row of the list.
  EXPECT_NE(tty_->sent[1].find("BUDGET10"), std::string::npos);
  EXPECT_NE(tty_->sent[1].find("BUDGET11"), std::string::npos);
  EXPECT_EQ(tty_->sent[1].find("BUDGET12"), std::string::npos);
  EXPECT_LT(down, home / 2);
}

TEST_F(WidgetTtyBytes, OneCharacterTypedInATextField) {
  tty_->keys = {'x', keys::enter};
  std::string text = "/home/ann/sales/";
  EXPECT_EQ(line_edit(*ui_, 11, 7, 62, 1, 62, text, any_character), 1);
  ASSERT_EQ(tty_->sent.size(), 2u);
  const std::string &typed = tty_->sent[1];
  std::printf("text field, one character typed: %zu bytes: ", typed.size());
  for (unsigned char ch : typed)
    std::printf(ch < 32 ? "\\x%02x" : "%c", ch);
  std::printf("\n");
  RecordProperty("typed_bytes", static_cast<int>(typed.size()));
  // The one new cell, where the terminal's cursor already stands.
  EXPECT_EQ(typed, "x");
}

} // namespace
} // namespace dolmet
