// The whole dialogue on a Terminal over the in-memory screen: a session of an
// edition, keys from a script, and a look at the screen as it stood each time
// the dialogue waited for a key. The worksheets live in a temporary folder
// that is the current one while the dialogue runs, as the file screen lists
// the current folder.
#pragma once

#include <unistd.h>

#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/screen_memory.h"
#include "console/terminal.h"
#include "driver/command_line.h"
#include "editions/edition.h"
#include "support/files.h"
#include "ui/interactive.h"

namespace dolmet::testing {

// Thrown when the dialogue asks for a key the script does not have: the test
// then looks at the screen where the script left the dialogue.
struct ScriptEnded {};

class DialogueScreen : public ScreenMemory {
public:
  KeyCode key_wait() override {
    shots.push_back(screen_dump(*this));
    shot_cells.push_back(cells());
    if (before_read)
      before_read(static_cast<int>(shots.size()) - 1);
    if (script.empty())
      throw ScriptEnded{};
    return ScreenMemory::key_wait();
  }
  // Keys pressed while a job runs, one per poll, then none.
  KeyCode key_poll() override {
    ++poll_count;
    if (polls.empty())
      return 0;
    KeyCode key = polls.front();
    polls.pop_front();
    return key;
  }

  std::vector<std::string> shots; // the screen at each key awaited, in order
  std::vector<std::array<Cell, screen_cells>> shot_cells;
  std::function<void(int read)> before_read;
  std::deque<KeyCode> polls;
  int poll_count = 0;
};

// Keys for the script: characters of a text.
inline std::vector<KeyCode> typed(std::string_view text) {
  return std::vector<KeyCode>(text.begin(), text.end());
}

struct DialogueRig {
  explicit DialogueRig(const Edition &edition = english_edition())
      : session(edition), terminal(screen) {
    // The report stream of the rig is its own: nothing of the dialogue can
    // reach the test's output.
    session.console.report = std::tmpfile();
    // The versions the program starts with before it reads its options.
    choose_source(session, 0);
    choose_target(session, edition.national.home_target);
    before_ = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
  }
  ~DialogueRig() {
    std::filesystem::current_path(before_);
    std::fclose(session.console.report);
  }
  DialogueRig(const DialogueRig &) = delete;
  DialogueRig &operator=(const DialogueRig &) = delete;

  void keys(std::initializer_list<KeyCode> script) {
    for (KeyCode key : script)
      screen.push_key(key);
  }
  void keys(const std::vector<KeyCode> &script) {
    for (KeyCode key : script)
      screen.push_key(key);
  }
  // Runs the dialogue: its exit status, or -1 when the script ran out first.
  int run() {
    try {
      return interactive_mode(session, terminal, state);
    } catch (const ScriptEnded &) {
      return -1;
    }
  }
  // Row of a screen shot (or of the screen now, shot -1), trailing blanks cut.
  std::string row(int r, int shot = -1) const {
    const std::string &dump =
        shot < 0 ? screen_dump(screen) : screen.shots[static_cast<size_t>(shot)];
    size_t begin = 0;
    for (int i = 0; i < r; ++i)
      begin = dump.find('\n', begin) + 1;
    return dump.substr(begin, dump.find('\n', begin) - begin);
  }
  // The shot taken when the dialogue waited for its last key.
  int last_shot() const { return static_cast<int>(screen.shots.size()) - 1; }
  // The attribute of a cell in a shot (or now, shot -1).
  int attribute(int row, int column, int shot = -1) const {
    const int index = row * screen_columns + column;
    return (shot < 0 ? screen.get_cell_at(index)
                     : screen.shot_cells[static_cast<size_t>(shot)][static_cast<size_t>(index)]) >>
           8;
  }
  // The cells' characters of a row of a shot (or now), one byte a cell, so
  // that a column is an index.
  std::string cells(int row, int shot = -1) const {
    std::string out;
    for (int column = 0; column < screen_columns; ++column) {
      const int index = row * screen_columns + column;
      const Cell cell =
          shot < 0 ? screen.get_cell_at(index)
                   : screen.shot_cells[static_cast<size_t>(shot)][static_cast<size_t>(index)];
      out.push_back(static_cast<char>(cell & 0xFF));
    }
    return out;
  }
  // The first shot at or after from whose screen shows the text, or -1.
  int shot_showing(std::string_view text, int from = 0) const {
    for (size_t i = static_cast<size_t>(from); i < screen.shots.size(); ++i)
      if (screen.shots[i].find(text) != std::string::npos)
        return static_cast<int>(i);
    return -1;
  }
  std::string file(const std::string &name) const { return folder.file(name); }

  TempDir folder;
  Session session;
  DialogueScreen screen;
  Terminal terminal;
  InteractiveState state;

private:
  std::filesystem::path before_;
};

// Whether the file's bytes hold the text.
inline bool file_holds(const std::string &path, std::string_view text) {
  std::vector<uint8_t> bytes = read_file(path);
  return std::string(bytes.begin(), bytes.end()).find(text) != std::string::npos;
}

} // namespace dolmet::testing
