// The dialogue of the built program in a real pseudo-terminal under tmux:
// keys sent as a user types them, the screen read back from the pane, and
// the terminal's modes compared before and after.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/sample_worksheet.h"
#include "support/worksheet_builder.h"

namespace dolmet::testing {
namespace {

using namespace std::chrono_literals;

// Texts that only the screen waited for shows (its hint lines).
constexpr const char *kFileList = "Move the pointer to the file to be translated";
constexpr const char *kTargetField = "Change the target file specification if necessary";
constexpr const char *kRangeField = "If necessary, modify the range to be translated";

const char *const kNativeDialogue = "the dialogue is built into native programs only";

bool have_tmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// Ends a test that needs tmux where it is not installed, saying so.
#define SKIP_WITHOUT_TMUX()                                                                        \
  do {                                                                                             \
    if (!have_tmux())                                                                              \
      GTEST_SKIP() << "tmux is not installed: the dialogue is not run in a real terminal";         \
  } while (false)

std::string shell_quote(const std::string &text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

// A program and what runs it, as a shell command's first words.
std::string shell_command(const BuiltProgram &program) {
  std::string command;
  for (const std::string &word : program.words({}))
    command += (command.empty() ? "" : " ") + shell_quote(word);
  return command;
}

// A tmux server of its own (its socket in the test's folder) running one
// window of the given size.
class TmuxPane {
public:
  TmuxPane(const std::string &folder, const std::string &command, int width = 80, int height = 25)
      : socket_(folder + "/tmux.sock") {
    run("-f /dev/null new-session -d -s dlg -x " + std::to_string(width) + " -y " +
        std::to_string(height) + " " + shell_quote(command));
  }
  ~TmuxPane() { run("kill-server"); }
  TmuxPane(const TmuxPane &) = delete;
  TmuxPane &operator=(const TmuxPane &) = delete;

  // The pane's text; with escapes, its colours as SGR sequences too.
  std::string capture(bool escapes = false) {
    return run(std::string("capture-pane -p ") + (escapes ? "-e " : "") + "-t dlg");
  }
  std::string row(int r) {
    std::string text = capture();
    size_t begin = 0;
    for (int i = 0; i < r && begin != std::string::npos; ++i) {
      begin = text.find('\n', begin);
      if (begin != std::string::npos)
        ++begin;
    }
    if (begin == std::string::npos)
      return {};
    return text.substr(begin, text.find('\n', begin) - begin);
  }
  // Makes the window width x height, as a user dragging its corner.
  void resize(int width, int height) {
    run("resize-window -t dlg -x " + std::to_string(width) + " -y " + std::to_string(height));
  }
  std::string format(const std::string &what) {
    std::string out = run("display-message -p -t dlg " + shell_quote(what));
    while (!out.empty() && out.back() == '\n')
      out.pop_back();
    return out;
  }
  // Waits until the pane shows the text, then until it stands still, so
  // that the next key reaches a program already waiting for it (a key read
  // drops what was typed ahead).
  bool wait_for(const std::string &text) {
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (capture().find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the pane never showed " << text << ":\n" << capture();
        return false;
      }
      std::this_thread::sleep_for(20ms);
    }
    settle();
    return true;
  }
  // A screen drawn in parts (a busy machine may pause the program between
  // them) counts as settled once it has stood still for a while.
  void settle() {
    std::string before = capture(true);
    for (int i = 0; i < 100; ++i) {
      std::this_thread::sleep_for(120ms);
      std::string now = capture(true);
      if (now == before)
        return;
      before = now;
    }
  }
  // One key by its tmux name (Enter, Escape, Down, F1, y), then the screen
  // settles. The program takes an ESC alone as the Esc key only after a
  // quiet time (an ESC followed at once by more is a key's sequence), so the
  // next key waits at least that long.
  void key(const std::string &name, bool then_settle = true) {
    run("send-keys -t dlg " + name);
    std::this_thread::sleep_for(80ms);
    if (then_settle)
      settle();
  }
  // Keys sent in one go, as a paste or a fast line delivers them: tmux key
  // names and, with literal set, a text; then the screen settles.
  void burst(const std::string &keys, bool literal = false) {
    run("send-keys -t dlg " + std::string(literal ? "-l " + shell_quote(keys) : keys));
    std::this_thread::sleep_for(80ms);
    settle();
  }
  // From now on what the program sends the terminal is copied to the file.
  void start_piping(const std::string &file) {
    run("pipe-pane -t dlg -o " + shell_quote("cat >> " + shell_quote(file)));
  }
  // Characters one at a time, each once the field shows the text so far.
  void type(const std::string &text, int row) {
    for (size_t i = 0; i < text.size(); ++i) {
      size_t length = 1; // a whole UTF-8 character
      while (i + length < text.size() &&
             (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
        ++length;
      run("send-keys -t dlg -l " + shell_quote(text.substr(i, length)));
      i += length - 1;
      const auto deadline = std::chrono::steady_clock::now() + 5s;
      const std::string wanted = text.substr(0, i + 1);
      while (this->row(row).find(wanted) == std::string::npos &&
             std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
      settle();
    }
  }

private:
  std::string run(const std::string &args) {
    // In UTF-8 whatever the test's own locale: keys and glyphs as today's
    // terminals send and show them.
    std::string command = "tmux -u -S " + shell_quote(socket_) + " " + args + " 2>/dev/null";
    std::string out;
    if (FILE *p = ::popen(command.c_str(), "r")) {
      std::array<char, 4096> buffer;
      size_t n;
      while ((n = std::fread(buffer.data(), 1, buffer.size(), p)) > 0)
        out.append(buffer.data(), n);
      ::pclose(p);
    }
    return out;
  }
  std::string socket_;
};

// The shell line the pane runs, in a UTF-8 locale: the terminal's modes
// before and after the program (a shell command, options included), and its
// exit status, written to files of the folder.
std::string program_line(const std::string &folder, const std::string &term,
                         const std::string &program = shell_quote(english_program().path)) {
  const std::string f = shell_quote(folder);
  return "cd " + f + " && stty -g > modes.before; LC_ALL=C.UTF-8 TERM=" + term + " " + program +
         "; echo $? > status; stty -g > modes.after; sleep 600";
}

std::string file_text(const std::string &path) {
  std::vector<uint8_t> bytes = read_file(path);
  return std::string(bytes.begin(), bytes.end());
}

bool wait_for_file(const std::string &path) {
  for (int i = 0; i < 500 && !file_exists(path); ++i)
    std::this_thread::sleep_for(20ms);
  std::this_thread::sleep_for(100ms); // the shell has written it whole
  return file_exists(path);
}

// From the target menu back to the leave question and out with its second answer.
void leave_from_target_menu(TmuxPane &pane) {
  ASSERT_TRUE(pane.wait_for("What do you want to translate TO ?"));
  pane.key("Escape");
  ASSERT_TRUE(pane.wait_for("What do you want to translate FROM ?"));
  pane.key("Escape");
  ASSERT_TRUE(pane.wait_for("Do you want to leave Dolmet ?"));
  pane.key("y");
}

// The same from the file list.
void leave_from_file_list(TmuxPane &pane) {
  pane.key("Escape"); // the list: edit the specification
  pane.key("Escape"); // the specification cut at its last "/"
  pane.key("Escape"); // ... and emptied
  pane.key("Escape"); // the specification left: the target menu
  leave_from_target_menu(pane);
}

// One macro of the given number of lines, named \A: at the slow pace (-t)
// its report takes about a seventh of a second a line.
Bytes long_macro_sheet(int lines) {
  WorksheetBuilder b;
  b.beginning(0x0406);
  b.range_name("\\A", 1, 0, 1, 0);
  for (int row = 0; row < lines; ++row)
    b.label(1, row, "'{down}{right}");
  b.end();
  return b.bytes();
}

// The first menu's and every field's own choice taken, up to the job's start.
void start_job_as_proposed(TmuxPane &pane) {
  ASSERT_TRUE(pane.wait_for("What do you want to translate FROM ?"));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("What do you want to translate TO ?"));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kFileList));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kTargetField));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kRangeField));
}

// The status is 1 and the terminal as it was: modes, normal screen, cursor shown.
void expect_left_cleanly(TmuxPane &pane, const TempDir &dir) {
  ASSERT_TRUE(wait_for_file(dir.file("status")));
  EXPECT_EQ(file_text(dir.file("status")), "1\n");
  ASSERT_TRUE(wait_for_file(dir.file("modes.after")));
  EXPECT_EQ(file_text(dir.file("modes.after")), file_text(dir.file("modes.before")));
  EXPECT_EQ(pane.format("#{alternate_on}"), "0");
  EXPECT_EQ(pane.format("#{cursor_flag}"), "1");
}

class DialogueInTmux : public ::testing::TestWithParam<const char *> {
protected:
  void SetUp() override {
    DOLMET_NATIVE_ONLY(kNativeDialogue);
    SKIP_WITHOUT_TMUX();
  }
};

TEST_P(DialogueInTmux, TranslatesAWorksheetAndOffersTheNext) {
  TempDir dir;
  write_file(dir.file("a.wk1"), sample_worksheet());
  write_file(dir.file("b.wk1"), sample_worksheet());
  TmuxPane pane(dir.path(), program_line(dir.path(), GetParam()));

  ASSERT_TRUE(pane.wait_for("What do you want to translate FROM ?"));
  const std::string screen = pane.capture(true);
  EXPECT_NE(screen.find("┌──"), std::string::npos) << screen; // the frame's box
  EXPECT_NE(screen.find("├──"), std::string::npos);
  pane.key("Down");
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("What do you want to translate TO ?"));
  EXPECT_NE(pane.row(5).find("Translate FROM : Celix, English"), std::string::npos);
  pane.key("Enter"); // French, where the menu starts
  ASSERT_TRUE(pane.wait_for(kFileList));
  EXPECT_NE(pane.row(5).find("Translate TO : Celix, French"), std::string::npos);
  // The first file highlighted in black on cyan.
  EXPECT_NE(pane.capture(true).find("\033[30m\033[46ma       .wk1"), std::string::npos)
      << pane.capture(true);
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kTargetField));
  EXPECT_NE(pane.row(8).find("Target: " + dir.path() + "/a.wk2"), std::string::npos);
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kRangeField));
  EXPECT_NE(pane.row(9).find("Translate range : A1..IV8192"), std::string::npos);
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("Press [RETURN] to continue"));
  std::string report = pane.capture();
  EXPECT_NE(report.find("B7 : '/wcs12~"), std::string::npos) << report;
  EXPECT_NE(report.find("'/fcd12~"), std::string::npos) << report;
  EXPECT_NE(report.find("0                        50                       100"),
            std::string::npos);
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kFileList));
  EXPECT_NE(pane.capture(true).find("\033[30m\033[46mb       .wk1"), std::string::npos)
      << pane.capture(true);

  leave_from_file_list(pane);
  expect_left_cleanly(pane, dir);
  EXPECT_NE(file_text(dir.file("a.wk2")).find("'/fcd12~"), std::string::npos);
  EXPECT_NE(file_text(dir.file("a.wk2")).find("'{va}B4~"), std::string::npos);
  EXPECT_FALSE(file_exists(dir.file("b.wk2")));
}

TEST_P(DialogueInTmux, EditedLineIsStored) {
  TempDir dir;
  WorksheetBuilder b;
  b.beginning(0x0406);
  b.range_name("\\A", 1, 0, 1, 0);
  b.label(1, 0, "'/wz~");
  b.end();
  write_file(dir.file("a.wk1"), b.bytes());
  TmuxPane pane(dir.path(), program_line(dir.path(), GetParam()));

  ASSERT_NO_FATAL_FAILURE(start_job_as_proposed(pane));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("Do you wish to edit the line causing the error?"));
  pane.key("y");
  ASSERT_TRUE(pane.wait_for("\u2502'/wz~")); // the field, in its box
  pane.key("Escape");                        // emptied: the line holds no backslash
  pane.type("'/wcs12~", 18);
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("Press [RETURN] to continue"));
  EXPECT_NE(pane.capture().find("'/fcd12~"), std::string::npos) << pane.capture();
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kFileList));
  leave_from_file_list(pane);
  expect_left_cleanly(pane, dir);
  EXPECT_NE(file_text(dir.file("a.wk2")).find("'/fcd12~"), std::string::npos);
}

// Keys that reach the program together all count: a name typed fast into
// the target field names the target, a correction pasted into the edit
// field is stored whole and translated.
TEST_P(DialogueInTmux, KeysArrivingTogetherAllCount) {
  TempDir dir;
  WorksheetBuilder b;
  b.beginning(0x0406);
  b.range_name("\\A", 1, 0, 1, 0);
  b.label(1, 0, "'/wz~");
  b.end();
  write_file(dir.file("a.wk1"), b.bytes());
  TmuxPane pane(dir.path(), program_line(dir.path(), GetParam()));

  ASSERT_TRUE(pane.wait_for("What do you want to translate FROM ?"));
  pane.burst("Enter");
  ASSERT_TRUE(pane.wait_for("What do you want to translate TO ?"));
  pane.burst("Enter");
  ASSERT_TRUE(pane.wait_for(kFileList));
  pane.burst("Enter");
  ASSERT_TRUE(pane.wait_for(kTargetField));
  pane.burst("BSpace BSpace BSpace x y z w");
  EXPECT_NE(pane.row(8).find(dir.path() + "/a.xyzw"), std::string::npos) << pane.capture();
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kRangeField));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("Do you wish to edit the line causing the error?"));
  pane.key("y");
  ASSERT_TRUE(pane.wait_for("\u2502'/wz~"));
  pane.key("Escape"); // emptied: the line holds no backslash
  pane.burst("'/wcs12~\r", true);
  ASSERT_TRUE(pane.wait_for("Press [RETURN] to continue"));
  EXPECT_NE(pane.capture().find("'/fcd12~"), std::string::npos) << pane.capture();
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kFileList));
  leave_from_file_list(pane);
  expect_left_cleanly(pane, dir);
  EXPECT_NE(file_text(dir.file("a.xyzw")).find("'/fcd12~"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Terminals, DialogueInTmux,
                         ::testing::Values("xterm-256color", "screen", "linux"),
                         [](const ::testing::TestParamInfo<const char *> &p) {
                           std::string name = p.param;
                           for (char &c : name)
                             if (c == '-')
                               c = '_';
                           return name;
                         });

TEST(DialogueInTmuxSignal, JobEndedBySignalLeavesNoFileAndTheTerminalAsItWas) {
  DOLMET_NATIVE_ONLY(kNativeDialogue);
  SKIP_WITHOUT_TMUX();
  TempDir dir;
  // One long macro, reported at the slow pace (-t): the job runs for seconds.
  write_file(dir.file("a.wk1"), long_macro_sheet(400));
  const std::string f = shell_quote(dir.path());
  TmuxPane pane(dir.path(), "cd " + f + " && stty -g > modes.before; sh -c 'echo $$ > pid; exec " +
                                shell_quote(english_program().path) +
                                " -t'; echo $? > status; stty -g > modes.after; sleep 600");
  ASSERT_NO_FATAL_FAILURE(start_job_as_proposed(pane));
  pane.key("Enter", false); // the report never stands still
  const auto deadline = std::chrono::steady_clock::now() + 15s;
  while (pane.capture().find("'{bas}{droite}") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(20ms);
  ASSERT_NE(pane.capture().find("'{bas}{droite}"), std::string::npos) << pane.capture();
  ASSERT_EQ(pane.capture().find("Press [RETURN]"), std::string::npos) << "the job ended already";
  const std::string pid = file_text(dir.file("pid"));
  ASSERT_FALSE(pid.empty());
  ASSERT_EQ(std::system(("kill -TERM " + pid).c_str()), 0);
  ASSERT_TRUE(wait_for_file(dir.file("status")));
  EXPECT_EQ(file_text(dir.file("status")), "143\n"); // ended by SIGTERM
  ASSERT_TRUE(wait_for_file(dir.file("modes.after")));
  EXPECT_EQ(file_text(dir.file("modes.after")), file_text(dir.file("modes.before")));
  EXPECT_EQ(pane.format("#{alternate_on}"), "0");
  EXPECT_EQ(pane.format("#{cursor_flag}"), "1");
  for (const std::string &name : list_dir(dir.path()))
    EXPECT_EQ(name.find("wk2"), std::string::npos) << name; // neither target nor temporary
}

// Another program cuts the source short while the dialogue translates it
// from its mapping: the job fails with the bad-format message in the report
// window, nothing is left beside the source, and the dialogue goes on.
TEST(DialogueInTmuxFault, ASourceCutWhileTranslatedFailsTheJobOnly) {
  DOLMET_NATIVE_ONLY(kNativeDialogue);
  SKIP_WITHOUT_TMUX();
  const std::string preload =
      "LD_PRELOAD=" + shell_quote(DOLMET_FAULT_SHIM) + " ASAN_OPTIONS=verify_asan_link_order=0 ";
  const std::string probe = "DOLMET_FAULT=probe " + preload + shell_quote(english_program().path) +
                            " - 2>&1 </dev/null | grep -q 'fault shim'";
  if (std::system(probe.c_str()) != 0)
    GTEST_SKIP() << "the program cannot load the fault library (a static build?)";
  TempDir dir;
  WorksheetBuilder b;
  b.beginning().range_name("\\m", 0, 0, 0, 0).label(0, 0, "'{goto}B1~/wcs12~");
  for (int i = 0; b.bytes().size() < 300000; ++i)
    b.number(1 + i % 200, i / 200, i);
  write_file(dir.file("a.wk1"), b.end().bytes());
  const std::string f = shell_quote(dir.path());
  TmuxPane pane(dir.path(), "cd " + f + " && DOLMET_FAULT=cut-mapped:a.wk1 " + preload +
                                "TERM=xterm-256color " + shell_quote(english_program().path) +
                                "; echo $? > status; stty -g > modes.after; sleep 600");
  ASSERT_NO_FATAL_FAILURE(start_job_as_proposed(pane));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("Press [RETURN] to continue"));
  EXPECT_NE(pane.capture().find("bad file format"), std::string::npos) << pane.capture();
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kFileList));
  leave_from_file_list(pane);
  ASSERT_TRUE(wait_for_file(dir.file("status")));
  EXPECT_EQ(file_text(dir.file("status")), "1\n");
  for (const std::string &name : list_dir(dir.path()))
    EXPECT_EQ(name.find("wk2"), std::string::npos) << name; // neither target nor temporary
}

TEST(DialogueInTmuxSmall, TerminalSmallerThan80By25IsRefused) {
  DOLMET_NATIVE_ONLY(kNativeDialogue);
  SKIP_WITHOUT_TMUX();
  TempDir dir;
  TmuxPane pane(dir.path(), program_line(dir.path(), "xterm-256color"), 79, 25);
  ASSERT_TRUE(wait_for_file(dir.file("status")));
  EXPECT_EQ(file_text(dir.file("status")), "3\n");
  EXPECT_NE(pane.capture().find("interactive mode needs a terminal of at least 80 columns and 25 "
                                "rows"),
            std::string::npos)
      << pane.capture();
  EXPECT_EQ(file_text(dir.file("modes.after")), file_text(dir.file("modes.before")));
}

// A terminal that cannot place the cursor is refused as a small one is: the
// message, status 3, the terminal as it was.
TEST(DialogueInTmuxDumb, TerminalThatCannotPlaceTheCursorIsRefused) {
  DOLMET_NATIVE_ONLY(kNativeDialogue);
  SKIP_WITHOUT_TMUX();
  for (const char *term : {"dumb", "", "unset"}) {
    SCOPED_TRACE(term);
    TempDir dir;
    std::string line = program_line(dir.path(), term);
    if (std::string_view(term) == "unset")
      line.replace(line.find("TERM=unset"), 10, "env -u TERM");
    TmuxPane pane(dir.path(), line);
    ASSERT_TRUE(wait_for_file(dir.file("status")));
    EXPECT_EQ(file_text(dir.file("status")), "3\n");
    EXPECT_NE(pane.capture().find("interactive mode needs a terminal that can place the cursor"),
              std::string::npos)
        << pane.capture();
    EXPECT_EQ(pane.capture().find("Arvel"), std::string::npos) << "no dialogue drawn";
    EXPECT_EQ(file_text(dir.file("modes.after")), file_text(dir.file("modes.before")));
  }
}

constexpr const char *kSmallWindow = "The dialogue needs a window of 80 columns and 25 rows.";

// The pane's text with its trailing blank lines cut, as the notice leaves it.
std::string shown_text(TmuxPane &pane) {
  std::string text = pane.capture();
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.pop_back();
  return text;
}

// The window made 70 x 20 on the file screen: the notice alone, keys
// dropped; back at 80 x 25 the screen exactly as it was, and it goes on.
TEST(DialogueInTmuxResize, SmallWindowOnTheFileScreen) {
  DOLMET_NATIVE_ONLY(kNativeDialogue);
  SKIP_WITHOUT_TMUX();
  TempDir dir;
  write_file(dir.file("a.wk1"), sample_worksheet());
  write_file(dir.file("b.wk1"), sample_worksheet());
  TmuxPane pane(dir.path(), program_line(dir.path(), "xterm-256color"));
  ASSERT_TRUE(pane.wait_for("What do you want to translate FROM ?"));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("What do you want to translate TO ?"));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kFileList));
  const std::string before = pane.capture(true);

  pane.resize(70, 20);
  ASSERT_TRUE(pane.wait_for(kSmallWindow));
  EXPECT_EQ(shown_text(pane), kSmallWindow);
  pane.key("Down");    // typed blind: dropped
  pane.resize(30, 10); // narrower than the line: broken at blanks
  ASSERT_TRUE(pane.wait_for("80 columns and 25 rows."));
  EXPECT_EQ(shown_text(pane), "The dialogue needs a window of\n80 columns and 25 rows.");
  pane.resize(80, 25);
  ASSERT_TRUE(pane.wait_for(kFileList));
  EXPECT_EQ(pane.capture(true), before);

  pane.key("Down"); // the list takes keys again: b
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kTargetField));
  EXPECT_NE(pane.row(8).find("Target: " + dir.path() + "/b.wk2"), std::string::npos)
      << pane.capture();
  pane.key("Escape"); // cut to its folder
  pane.key("Escape"); // emptied
  pane.key("Escape"); // left: the chosen name in the specification field
  pane.key("Escape");
  pane.key("Escape");
  pane.key("Escape");
  leave_from_target_menu(pane);
  expect_left_cleanly(pane, dir);
}

// The window made 70 x 20 while a job runs: the job goes on and ends
// meanwhile; back at 80 x 25 its report and full bar are drawn again.
TEST(DialogueInTmuxResize, SmallWindowDuringAJob) {
  DOLMET_NATIVE_ONLY(kNativeDialogue);
  SKIP_WITHOUT_TMUX();
  TempDir dir;
  write_file(dir.file("a.wk1"), long_macro_sheet(30)); // seconds at the slow pace
  const std::string f = shell_quote(dir.path());
  TmuxPane pane(dir.path(), "cd " + f + " && stty -g > modes.before; TERM=xterm-256color " +
                                shell_quote(english_program().path) +
                                " -t; echo $? > status; stty -g > modes.after; sleep 600");
  ASSERT_NO_FATAL_FAILURE(start_job_as_proposed(pane));
  pane.key("Enter", false);
  pane.resize(70, 20);
  ASSERT_TRUE(pane.wait_for(kSmallWindow));
  EXPECT_FALSE(file_exists(dir.file("a.wk2"))) << "the job still runs";
  EXPECT_EQ(shown_text(pane), kSmallWindow);
  // The job ends while the window is small: its target is renamed in place.
  for (int i = 0; i < 500 && !file_exists(dir.file("a.wk2")); ++i)
    std::this_thread::sleep_for(20ms);
  ASSERT_TRUE(file_exists(dir.file("a.wk2")));
  pane.settle();
  EXPECT_EQ(shown_text(pane), kSmallWindow);
  pane.resize(80, 25);
  ASSERT_TRUE(pane.wait_for("Press [RETURN] to continue"));
  const std::string report = pane.capture();
  EXPECT_NE(report.find("'{bas}{droite}"), std::string::npos) << report;
  EXPECT_NE(report.find("0                        50                       100"), std::string::npos)
      << report;
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kFileList));
  leave_from_file_list(pane);
  expect_left_cleanly(pane, dir);
  EXPECT_NE(file_text(dir.file("a.wk2")).find("'{bas}{droite}"), std::string::npos);
}

// Esc on the range screen goes back to the list of the folder typed, on
// the file chosen; Enter there takes it again.
TEST(DialogueInTmuxRange, EscapeGoesBackToTheSameList) {
  DOLMET_NATIVE_ONLY(kNativeDialogue);
  SKIP_WITHOUT_TMUX();
  TempDir dir;
  write_file(dir.file("a.wk1"), sample_worksheet());
  ASSERT_TRUE(std::filesystem::create_directory(dir.file("sub")));
  write_file(dir.file("sub/x.wk1"), sample_worksheet());
  write_file(dir.file("sub/y.wk1"), sample_worksheet());
  TmuxPane pane(dir.path(), program_line(dir.path(), "xterm-256color"));
  ASSERT_TRUE(pane.wait_for("What do you want to translate FROM ?"));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("What do you want to translate TO ?"));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kFileList));
  pane.key("Escape"); // the specification field
  pane.key("Escape"); // cut to the folder
  pane.type("sub/", 7);
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("/sub/*.wk?"));
  pane.key("Down");
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kTargetField));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kRangeField));
  pane.key("Escape"); // the range emptied
  pane.key("Escape"); // left
  ASSERT_TRUE(pane.wait_for(kFileList));
  EXPECT_NE(pane.row(7).find("Source: " + dir.path() + "/sub/*.wk?"), std::string::npos)
      << pane.capture();
  EXPECT_NE(pane.capture(true).find("\033[30m\033[46my       .wk1"), std::string::npos)
      << pane.capture(true);
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kTargetField));
  EXPECT_NE(pane.row(8).find("Target: " + dir.path() + "/sub/y.wk2"), std::string::npos)
      << pane.capture();
  for (int i = 0; i < 6; ++i) // the target field, then the specification field
    pane.key("Escape");
  leave_from_target_menu(pane);
  expect_left_cleanly(pane, dir);
}

// Where a screen column stands in a row of the pane's text: after the
// frame's vertical line, three bytes in UTF-8.
size_t at_column(size_t column) { return column + 2; }

// The French program's dialogue: its screens in French (code page 437 letters
// shown as such), its six source and five target names, a target without
// tables falling back to English after the bell and the box, a job, and the
// leave question answered with O, which is "Oui" there.
TEST(DialogueInTmuxFrench, RunsAJobAndLeavesWithO) {
  DOLMET_NATIVE_ONLY(kNativeDialogue);
  SKIP_WITHOUT_TMUX();
  TempDir dir;
  write_file(dir.file("a.wk1"), sample_worksheet());
  TmuxPane pane(dir.path(),
                program_line(dir.path(), "xterm-256color", shell_quote(french_program().path)));
  const char *file_list = "Placez le pointeur sur le fichier à convertir puis frappez [RC].";

  ASSERT_TRUE(pane.wait_for("Version d'origine ?"));
  std::string screen = pane.capture();
  EXPECT_NE(screen.find("Utilitaire DOLMET Arvel  Version 1.0"), std::string::npos) << screen;
  EXPECT_NE(pane.row(9).find("Celix, français"), std::string::npos) << screen;
  EXPECT_NE(pane.row(12).find("Celix, italien"), std::string::npos) << screen;
  EXPECT_EQ(pane.row(13).find("Celix"), std::string::npos) << screen; // six names
  EXPECT_NE(screen.find("Placez le pointeur sur votre sélection puis frappez [RC]."),
            std::string::npos);
  pane.key("Down");
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("Et en quoi ?"));
  EXPECT_NE(pane.row(5).find("Convertir DE : Celix, anglais"), std::string::npos);
  EXPECT_NE(pane.row(7).find("Celix, anglais"), std::string::npos); // five names
  EXPECT_NE(pane.row(11).find("Celix, italien"), std::string::npos);
  for (int i = 0; i < 3; ++i) // from Celix, français, where the menu starts
    pane.key("Down");
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("Version en projet (Anglais par défaut)"));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(file_list));
  EXPECT_NE(pane.row(5).find("Convertir EN : Celix, anglais"), std::string::npos) << pane.capture();
  // Back to the target menu, which starts on Celix, anglais now; French is
  // the next one.
  pane.key("Escape");
  pane.key("Escape");
  pane.key("Escape");
  pane.key("Escape");
  ASSERT_TRUE(pane.wait_for("Et en quoi ?"));
  pane.key("Down");
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(file_list));
  EXPECT_NE(pane.row(5).find("Convertir EN : Celix, français"), std::string::npos);
  EXPECT_EQ(pane.row(7).find("Source : " + dir.path()), at_column(3)) << pane.capture();
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("Modifiez si nécessaire la spécification du fichier cible"));
  // The fields follow the French labels: the file names at column 12, the
  // range at column 25.
  EXPECT_EQ(pane.row(8).find("Cible  : " + dir.path() + "/a.wk2"), at_column(3)) << pane.capture();
  EXPECT_EQ(pane.row(8).find(dir.path() + "/a.wk2"), at_column(12));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("Modifiez au besoin la spécification du champ à traduire"));
  EXPECT_EQ(pane.row(9).find("Champ de traduction : A1..IV8192"), at_column(3)) << pane.capture();
  EXPECT_EQ(pane.row(9).find("A1..IV8192"), at_column(25));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("Appuyez sur [RC] pour continuer"));
  std::string report = pane.capture();
  EXPECT_NE(report.find("Traduction de la macro (auto) :"), std::string::npos) << report;
  EXPECT_NE(report.find("'/fcd12~"), std::string::npos) << report;
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(file_list));

  pane.key("Escape");
  pane.key("Escape");
  pane.key("Escape");
  pane.key("Escape");
  ASSERT_TRUE(pane.wait_for("Et en quoi ?"));
  pane.key("Escape");
  ASSERT_TRUE(pane.wait_for("Version d'origine ?"));
  pane.key("Escape");
  ASSERT_TRUE(pane.wait_for("Voulez-vous quitter ?"));
  // The question clears the work panel first: the menu is gone.
  EXPECT_EQ(pane.capture().find("Celix, release 1A"), std::string::npos) << pane.capture();
  pane.key("O");
  expect_left_cleanly(pane, dir);
  EXPECT_NE(file_text(dir.file("a.wk2")).find("'/fcd12~"), std::string::npos);
  EXPECT_NE(file_text(dir.file("a.wk2")).find("'{va}B4~"), std::string::npos);
}

// Each text in its own character set, in a UTF-8 locale: worksheet letters
// in the report window, a file's UTF-8 name in the list and the fields, a
// typed é shown as é and stored as the worksheet's 0xE9; and a field shown
// again keeps nothing of what it showed before.
TEST(DialogueInTmuxCharacters, EachTextInItsOwnSet) {
  DOLMET_NATIVE_ONLY(kNativeDialogue);
  SKIP_WITHOUT_TMUX();
  TempDir dir;
  WorksheetBuilder b;
  b.beginning(0x0406);
  b.range_name("\\A", 0, 0, 0, 0).range_name("\\B", 1, 0, 1, 0);
  b.label(0, 0, "'@year(A1)~")
      .label(0, 1,
             "'{goto}Gr\xf6\xdf"
             "e~")
      .label(1, 0, "'/wz~");
  b.end();
  write_file(dir.file("caf\u00e9.wk1"), b.bytes());
  // English to Swedish: the menus start there.
  TmuxPane pane(dir.path(), program_line(dir.path(), "xterm-256color",
                                         shell_quote(english_program().path) + " -16"));

  ASSERT_TRUE(pane.wait_for("What do you want to translate FROM ?"));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("What do you want to translate TO ?"));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kFileList));
  EXPECT_NE(pane.row(11).find("caf\u00e9    .wk1"), std::string::npos) << pane.capture();
  EXPECT_NE(pane.row(9).find("caf\u00e9    .wk1"), std::string::npos) << pane.capture();
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kTargetField));
  EXPECT_NE(pane.row(7).find("Source: " + dir.path() + "/caf\u00e9.wk1 "), std::string::npos)
      << pane.capture();
  EXPECT_NE(pane.row(8).find("Target: " + dir.path() + "/caf\u00e9.wk2 "), std::string::npos);
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kRangeField));
  pane.key("Escape"); // the range emptied
  pane.type("a1...b2", 9);
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("Do you wish to edit the line causing the error?"));
  // The range used, and nothing after it.
  const std::string range_row = pane.row(9);
  const std::string range_shown = "\u2502  Translate range : A1..B2";
  ASSERT_EQ(range_row.find(range_shown), 0u) << range_row;
  EXPECT_EQ(range_row.find_first_not_of(' ', range_shown.size()), range_row.rfind("\u2502"))
      << range_row;
  std::string report = pane.capture();
  EXPECT_NE(report.find("'@\u00e5r(A1)~"), std::string::npos) << report;
  EXPECT_NE(report.find("A2 : '{goto}Gr\u00f6\u00df"
                        "e~"),
            std::string::npos)
      << report;
  pane.key("y");
  ASSERT_TRUE(pane.wait_for("\u2502'/wz~"));
  pane.key("Escape");
  pane.type("'{goto}\u00e9~", 18);
  EXPECT_NE(pane.row(18).find("\u2502'{goto}\u00e9~ "), std::string::npos) << pane.capture();
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("Press [RETURN] to continue"));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kFileList));
  leave_from_file_list(pane);
  expect_left_cleanly(pane, dir);
  const std::string target = file_text(dir.file("caf\u00e9.wk2"));
  EXPECT_NE(target.find("'@\xe5r(A1)~"), std::string::npos);
  EXPECT_NE(target.find("Gr\xf6\xdf"
                        "e~"),
            std::string::npos);
  EXPECT_NE(target.find("\xe9~"), std::string::npos);
  EXPECT_EQ(target.find("\xc3\xa9~"), std::string::npos) << "stored in the worksheet's set";
}

// The rows of the pane that a field in the report window leaves alone: the
// frame, the title and the report window, with their colours.
std::string outside_the_field(TmuxPane &pane) {
  std::string screen = pane.capture(true);
  std::string kept;
  size_t begin = 0;
  for (int row = 0; row < 25 && begin < screen.size(); ++row) {
    size_t end = screen.find('\n', begin);
    if (end == std::string::npos)
      end = screen.size();
    if (row < 17 || row > 22)
      kept += screen.substr(begin, end - begin) + "\n";
    begin = end + 1;
  }
  return kept;
}

// A label whose text holds escape sequences of the program's own Terminal
// (swap the screen, blank it) and a control byte: the edit field shows each
// byte as one cell, and nothing outside the field changes while it is up or
// after it has closed.
TEST(DialogueInTmuxCharacters, ControlBytesInTheEditFieldDriveNothing) {
  DOLMET_NATIVE_ONLY(kNativeDialogue);
  SKIP_WITHOUT_TMUX();
  TempDir dir;
  WorksheetBuilder b;
  b.beginning(0x0406);
  b.range_name("\\A", 1, 0, 1, 0);
  b.label(1, 0,
          "'/z\x1b^\x1b"
          "E\x01"
          "ctl~\x1b(");
  b.end();
  write_file(dir.file("a.wk1"), b.bytes());
  TmuxPane pane(dir.path(), program_line(dir.path(), "xterm-256color"));

  ASSERT_NO_FATAL_FAILURE(start_job_as_proposed(pane));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("Do you wish to edit the line causing the error?"));
  EXPECT_NE(pane.capture().find("B1 : '/z^[^^[E^Actl~^[("), std::string::npos) << pane.capture();
  const std::string before = outside_the_field(pane);
  pane.key("y");
  ASSERT_TRUE(pane.wait_for("\u2502'/z\u2190^\u2190"
                            "E\u263a"
                            "ctl~\u2190("));
  EXPECT_EQ(outside_the_field(pane), before);
  EXPECT_NE(pane.row(0).find("\u250c\u2500\u2500"), std::string::npos) << pane.capture();
  pane.key("x"); // every key while the field is up
  pane.key("BSpace");
  EXPECT_EQ(outside_the_field(pane), before);
  pane.key("Enter"); // the same line again, translated again: "No" to a question, any pause ended
  for (int i = 0; i < 5 && pane.capture().find("Press [RETURN]") == std::string::npos; ++i) {
    if (pane.capture().find("Do you wish to edit") != std::string::npos)
      pane.key("Escape");
    else if (pane.capture().find("Press any key") != std::string::npos)
      pane.key("Enter");
    else
      pane.settle();
  }
  ASSERT_TRUE(pane.wait_for("Press [RETURN] to continue"));
  EXPECT_NE(pane.row(0).find("\u250c\u2500\u2500"), std::string::npos) << pane.capture();
  EXPECT_NE(pane.row(1).find("Arvel Macro Translation Utility"), std::string::npos);
  // The normal colours are as the dialogue set them: the report window's
  // text in grey on black (SGR 37;40 or the terminal's default).
  EXPECT_EQ(pane.capture(true).find("\033[96m\033[44m"), std::string::npos) << pane.capture(true);
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kFileList));
  leave_from_file_list(pane);
  expect_left_cleanly(pane, dir);
}

// The name fields take a space and the other characters of POSIX names; the
// target name rings the bell at a wildcard and keeps it out.
TEST(DialogueInTmuxCharacters, NameFieldsTakeWhatANameCanHold) {
  DOLMET_NATIVE_ONLY(kNativeDialogue);
  SKIP_WITHOUT_TMUX();
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.file("My Sheets").c_str(), 0755), 0);
  write_file(dir.file("My Sheets/a+b (1).wk1"), sample_worksheet());
  write_file(dir.file("top.wk1"), sample_worksheet());
  TmuxPane pane(dir.path(), program_line(dir.path(), "xterm-256color"));

  ASSERT_TRUE(pane.wait_for("What do you want to translate FROM ?"));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("What do you want to translate TO ?"));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kFileList));
  pane.key("Escape"); // the specification
  pane.key("Escape"); // cut to its folder
  pane.type("My Sheets/", 7);
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("a+b (1) .wk1"));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kTargetField));
  EXPECT_NE(pane.row(8).find("Target: " + dir.path() + "/My Sheets/a+b (1).wk2"), std::string::npos)
      << pane.capture();
  pane.start_piping(dir.file("sent"));
  pane.burst("*", true);
  pane.key("BSpace");
  pane.type("x", 8);
  EXPECT_NE(file_text(dir.file("sent")).find('\a'), std::string::npos) << "no bell for the *";
  EXPECT_NE(pane.row(8).find("Target: " + dir.path() + "/My Sheets/a+b (1).wkx "),
            std::string::npos)
      << pane.capture();
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kRangeField));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for("Press [RETURN] to continue"));
  pane.key("Enter");
  ASSERT_TRUE(pane.wait_for(kFileList));
  leave_from_file_list(pane);
  expect_left_cleanly(pane, dir);
  EXPECT_TRUE(file_exists(dir.file("My Sheets/a+b (1).wkx")));
}

// The command-line report on a UTF-8 terminal: worksheet letters as the
// worksheet means them.
// The Windows programs write the report on a console as its characters,
// whatever the console's code page: the same letters show.
TEST(DialogueInTmuxCharacters, CommandLineReportShowsWorksheetLetters) {
  SKIP_WITHOUT_TMUX();
  TempDir dir;
  WorksheetBuilder b;
  b.beginning().range_name("\\A", 1, 0, 1, 0);
  b.label(1, 0, "'@year(A1)~")
      .label(1, 1,
             "'{goto}Gr\xf6\xdf"
             "e~");
  write_file(dir.file("m.wk1"), b.end().bytes());
  TmuxPane pane(dir.path(), "cd " + shell_quote(dir.path()) + " && LC_ALL=C.UTF-8 " +
                                shell_command(english_program()) + " -16s m.wk1; sleep 600");
  ASSERT_TRUE(pane.wait_for("'@\u00e5r(A1)~"));
  EXPECT_NE(pane.capture().find("B2 : '{goto}Gr\u00f6\u00df"
                                "e~"),
            std::string::npos)
      << pane.capture();
}

// The Windows programs' dialogue in the console wine makes of a terminal:
// it takes the console over, its keys arrive (wine gives Esc, the arrows
// and Enter as key records, which the program turns into the terminal's
// sequences), the file screen lists the folder, a job runs, and leaving
// gives the terminal back. wine draws the console its own way, so its
// picture is not compared (each key waits for the screen to stand still);
// the native programs' tests above check what the screens show.
TEST(DialogueInWineConsole, RunsAJobAndLeavesTheTerminalAsItWas) {
  if (!windows_build())
    GTEST_SKIP() << "for the Windows programs, run by wine";
  SKIP_WITHOUT_TMUX();
  TempDir dir;
  write_file(dir.file("a.wk1"), sample_worksheet());
  TmuxPane pane(dir.path(),
                program_line(dir.path(), "xterm-256color", shell_command(english_program())));
  ASSERT_TRUE(pane.wait_for("Celix"));
  for (const char *step : {"source menu", "target menu", "file list", "target name", "range"}) {
    SCOPED_TRACE(step);
    pane.key("Enter");
  }
  ASSERT_TRUE(wait_for_file(dir.file("a.wk2")));
  pane.key("Enter"); // the report's end: the file list again
  for (int i = 0; i < 4; ++i)
    pane.key("Escape"); // the specification edited, emptied, left
  pane.key("Escape");   // the target menu left
  pane.key("Escape");   // the leave question: "No", then "Yes"
  pane.key("Right");
  pane.key("Enter");
  ASSERT_TRUE(wait_for_file(dir.file("status")));
  EXPECT_EQ(file_text(dir.file("status")), "1\n") << pane.capture();
  ASSERT_TRUE(wait_for_file(dir.file("modes.after")));
  EXPECT_EQ(file_text(dir.file("modes.after")), file_text(dir.file("modes.before")));
  EXPECT_EQ(pane.capture().find("Celix"), std::string::npos) << pane.capture();
  EXPECT_NE(file_text(dir.file("a.wk2")).find("'/fcd12~"), std::string::npos);
}

} // namespace
} // namespace dolmet::testing
