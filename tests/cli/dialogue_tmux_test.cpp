// The dialogue of the built program in a real pseudo-terminal under tmux:
// keys sent as a user types them, the screen read back from the pane, and
// the terminal's modes compared before and after.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
  // Characters one at a time, each once the field shows the text so far.
  void type(const std::string &text, int row) {
    for (size_t i = 0; i < text.size(); ++i) {
      run("send-keys -t dlg -l " + shell_quote(text.substr(i, 1)));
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
    std::string command = "tmux -S " + shell_quote(socket_) + " " + args + " 2>/dev/null";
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

// The shell line the pane runs: the terminal's modes before and after the
// program, and its exit status, written to files of the folder.
std::string program_line(const std::string &folder, const std::string &term,
                         const std::string &program = english_program().path) {
  const std::string f = shell_quote(folder);
  return "cd " + f + " && stty -g > modes.before; TERM=" + term + " " + shell_quote(program) +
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

// From the file list back to the leave question and out with its second answer.
void leave_from_file_list(TmuxPane &pane) {
  pane.key("Escape"); // the list: edit the specification
  pane.key("Escape"); // the specification cut at its last "/"
  pane.key("Escape"); // ... and emptied
  pane.key("Escape"); // the specification left: the target menu
  ASSERT_TRUE(pane.wait_for("What do you want to translate TO ?"));
  pane.key("Escape");
  ASSERT_TRUE(pane.wait_for("What do you want to translate FROM ?"));
  pane.key("Escape");
  ASSERT_TRUE(pane.wait_for("Do you want to leave Dolmet ?"));
  pane.key("y");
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
    if (!have_tmux())
      GTEST_SKIP() << "tmux is not installed: the dialogue is not run in a real terminal";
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
  if (!have_tmux())
    GTEST_SKIP() << "tmux is not installed: the dialogue is not run in a real terminal";
  TempDir dir;
  // One long macro, reported at the slow pace (-t): the job runs for seconds.
  WorksheetBuilder b;
  b.beginning(0x0406);
  b.range_name("\\A", 1, 0, 1, 0);
  for (int row = 0; row < 400; ++row)
    b.label(1, row, "'{down}{right}");
  b.end();
  write_file(dir.file("a.wk1"), b.bytes());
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
  if (!have_tmux())
    GTEST_SKIP() << "tmux is not installed: the dialogue is not run in a real terminal";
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
  if (!have_tmux())
    GTEST_SKIP() << "tmux is not installed: the dialogue is not run in a real terminal";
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

// Where a screen column stands in a row of the pane's text: after the
// frame's vertical line, three bytes in UTF-8.
size_t at_column(size_t column) { return column + 2; }

// The French program's dialogue: its screens in French (code page 437 letters
// shown as such), its six source and five target names, a target without
// tables falling back to English after the bell and the box, a job, and the
// leave question answered with O, which is "Oui" there.
TEST(DialogueInTmuxFrench, RunsAJobAndLeavesWithO) {
  DOLMET_NATIVE_ONLY(kNativeDialogue);
  if (!have_tmux())
    GTEST_SKIP() << "tmux is not installed: the dialogue is not run in a real terminal";
  TempDir dir;
  write_file(dir.file("a.wk1"), sample_worksheet());
  TmuxPane pane(dir.path(), program_line(dir.path(), "xterm-256color", french_program().path));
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

} // namespace
} // namespace dolmet::testing
