// The report as a terminal shows it, through the built programs on a
// pseudo-terminal: in a UTF-8 locale each text in its own set (messages in
// code page 437, worksheet letters, file names), bytes 0x80-0x9F made
// harmless in another, file names with caret pairs; and the same runs into
// a pipe, which get the bytes as they stand.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <ostream>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "support/files.h"
#include "support/worksheet_builder.h"

namespace dolmet::testing {
namespace {

const BuiltProgram kEnglish = english_program();
const BuiltProgram kFrench = french_program();

// The status run_on_terminal gives where the machine has no pseudo-terminals.
constexpr int kNoTerminal = -2;

struct Locale {
  const char *lc_all = nullptr;
  const char *lc_ctype = nullptr;
  const char *lang = nullptr;
};

// Runs the program with a pseudo-terminal as its standard input, output and
// error, in the given locale; returns what the terminal received. The
// terminal is raw, so the bytes arrive as written (no "\r" before "\n").
RunResult run_on_terminal(const BuiltProgram &program, const std::vector<std::string> &args,
                          const std::string &directory, const Locale &locale) {
  struct termios raw {};
  ::cfmakeraw(&raw);
  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const Exec exec(program, args);
  pid_t pid = ::forkpty(&master, nullptr, &raw, &size);
  if (pid < 0)
    return RunResult{kNoTerminal, "", ""};
  if (pid == 0) {
    for (const char *name : {"LC_ALL", "LC_CTYPE", "LANG"})
      ::unsetenv(name);
    if (locale.lc_all != nullptr)
      ::setenv("LC_ALL", locale.lc_all, 1);
    if (locale.lc_ctype != nullptr)
      ::setenv("LC_CTYPE", locale.lc_ctype, 1);
    if (locale.lang != nullptr)
      ::setenv("LANG", locale.lang, 1);
    if (::chdir(directory.c_str()) != 0)
      ::_exit(126);
    exec.run();
    ::_exit(127);
  }
  RunResult result;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(master, buf, sizeof buf);
    if (n > 0)
      result.output.append(buf, static_cast<size_t>(n));
    else if (n < 0 && errno == EINTR)
      continue;
    else
      break; // EIO once the program has closed the terminal
  }
  ::close(master);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// One macro whose label holds é in the worksheet's set (0xE9) and the byte
// 0x82, which is no letter there (é in code page 437 only).
Bytes accented_macro() {
  WorksheetBuilder b;
  b.beginning().range_name("\\A", 1, 0, 1, 0).label(1, 0, "'{goto}caf\xe9\x82~");
  return b.end().bytes();
}

std::string report_for(const std::string &source, const std::string &target,
                       const std::string &line_before, const std::string &line_after) {
  return "Translating " + source + " into " + target + ", range A1..IV8192\n\n" +
         "Translating macro \\A:\n\tB1 : " + line_before + "\n\t\t" + line_after + "\n";
}

const Locale kUtf8{nullptr, nullptr, "en_US.UTF-8"};
const Locale kPlain{"C", nullptr, nullptr};

struct TerminalCase {
  const char *name;
  std::string file; // the source's name in the folder
  Locale locale;
  std::string on_terminal; // the report the terminal receives
};

void PrintTo(const TerminalCase &c, std::ostream *out) { *out << c.name; }

class ReportOnATerminal : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(ReportOnATerminal, ShowsWhatThePipeGetsAsBytes) {
  DOLMET_POSIX_ONLY("a pseudo-terminal (under wine a console of wine's own)");
  const TerminalCase &c = GetParam();
  if (c.file.find('\x9b') != std::string::npos && !open_any_name())
    GTEST_SKIP() << kNamesNotUtf8;
  TempDir dir;
  write_file(dir.file(c.file), accented_macro());
  RunResult tty = run_on_terminal(kEnglish, {"-s", c.file}, dir.path(), c.locale);
  if (tty.status == kNoTerminal)
    GTEST_SKIP() << "no pseudo-terminal can be opened here";
  EXPECT_EQ(tty.status, 0);
  EXPECT_EQ(tty.output, c.on_terminal);
}

// The name the target is given from a source name ending in ".wk1".
std::string wk2(std::string name) { return name.replace(name.size() - 3, 3, "wk2"); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportOnATerminal,
    ::testing::Values(
        TerminalCase{"utf8_accent", "m.wk1", kUtf8,
                     report_for("m.wk1", "m.wk2", "'{goto}caf\u00e9M-^B~", "'{va}caf\u00e9M-^B~")},
        TerminalCase{"utf8_by_lc_ctype",
                     "m.wk1",
                     {nullptr, "C.utf8", "C"},
                     report_for("m.wk1", "m.wk2", "'{goto}caf\u00e9M-^B~", "'{va}caf\u00e9M-^B~")},
        TerminalCase{"plain_locale_accent", "m.wk1", kPlain,
                     report_for("m.wk1", "m.wk2", "'{goto}caf\xe9M-^B~", "'{va}caf\xe9M-^B~")},
        TerminalCase{"lc_all_over_lang",
                     "m.wk1",
                     {"POSIX", nullptr, "en_US.UTF-8"},
                     report_for("m.wk1", "m.wk2", "'{goto}caf\xe9M-^B~", "'{va}caf\xe9M-^B~")},
        TerminalCase{"no_locale_at_all",
                     "m.wk1",
                     {},
                     report_for("m.wk1", "m.wk2", "'{goto}caf\xe9M-^B~", "'{va}caf\xe9M-^B~")},
        // File names: control bytes as caret pairs everywhere; 0x9B (CSI on
        // an 8-bit terminal) shown as M-^[, or, being no UTF-8, as "?".
        TerminalCase{"plain_escapes_in_name", "e\x1b[2J\x9bx.wk1", kPlain,
                     report_for("e^[[2JM-^[x.wk1", "e^[[2JM-^[x.wk2", "'{goto}caf\xe9M-^B~",
                                "'{va}caf\xe9M-^B~")},
        TerminalCase{"utf8_escapes_in_name", "e\x1b[2J\x9bx.wk1", kUtf8,
                     report_for("e^[[2J?x.wk1", "e^[[2J?x.wk2", "'{goto}caf\u00e9M-^B~",
                                "'{va}caf\u00e9M-^B~")},
        // A UTF-8 name on a UTF-8 terminal reads as typed.
        TerminalCase{"utf8_name", "r\u00e9sum\u00e9.wk1", kUtf8,
                     report_for("r\u00e9sum\u00e9.wk1", "r\u00e9sum\u00e9.wk2",
                                "'{goto}caf\u00e9M-^B~", "'{va}caf\u00e9M-^B~")},
        TerminalCase{"plain_utf8_name", "r\u00e9sum\u00e9.wk1", kPlain,
                     report_for("r\u00e9sum\u00e9.wk1", "r\u00e9sum\u00e9.wk2",
                                "'{goto}caf\xe9M-^B~", "'{va}caf\xe9M-^B~")}),
    [](const ::testing::TestParamInfo<TerminalCase> &p) { return std::string(p.param.name); });

// Into a pipe the same runs write the bytes as they stand, whatever the
// locale says; only the control bytes of file names are caret pairs.
TEST(ReportIntoAPipe, KeepsItsBytes) {
  bool skipped = false;
  for (const std::string file : {"m.wk1", "e\x1b[2J\x9bx.wk1", "r\u00e9sum\u00e9.wk1"}) {
    if (file.find('\x9b') != std::string::npos && !open_any_name()) {
      skipped = true;
      continue;
    }
    TempDir dir;
    write_file(dir.file(file), accented_macro());
    std::string shown = file;
    if (size_t esc = shown.find('\x1b'); esc != std::string::npos)
      shown.replace(esc, 1, "^[");
    RunResult pipe = run_program(kEnglish, {"-s", file}, dir.path());
    EXPECT_EQ(pipe.status, 0);
    EXPECT_EQ(pipe.output,
              report_for(shown, wk2(shown), "'{goto}caf\xe9\x82~", "'{va}caf\xe9\x82~"))
        << file;
  }
  if (skipped)
    GTEST_SKIP() << kNamesNotUtf8;
}

// Worksheet letters on a UTF-8 terminal: the Swedish translation of @year
// holds å (0xE5), a label holds "Größe"; into a pipe the bytes stand.
TEST(ReportOnATerminal, WorksheetLettersReadRightInAUtf8Locale) {
  DOLMET_POSIX_ONLY("a pseudo-terminal (under wine a console of wine's own)");
  TempDir dir;
  WorksheetBuilder b;
  b.beginning().range_name("\\A", 1, 0, 1, 0);
  b.label(1, 0, "'@year(A1)~")
      .label(1, 1,
             "'{goto}Gr\xf6\xdf"
             "e~");
  write_file(dir.file("m.wk1"), b.end().bytes());
  RunResult tty = run_on_terminal(kEnglish, {"-16s", "m.wk1"}, dir.path(), kUtf8);
  if (tty.status == kNoTerminal)
    GTEST_SKIP() << "no pseudo-terminal can be opened here";
  RunResult pipe = run_program(kEnglish, {"-16s", "m.wk1"}, dir.path());
  EXPECT_EQ(tty.status, 0);
  EXPECT_NE(tty.output.find("\t\t'@\u00e5r(A1)~\n"), std::string::npos) << tty.output;
  EXPECT_NE(tty.output.find("B2 : '{goto}Gr\u00f6\u00df"
                            "e~\n"),
            std::string::npos)
      << tty.output;
  EXPECT_NE(pipe.output.find("\t\t'@\xe5r(A1)~\n"), std::string::npos) << pipe.output;
  EXPECT_NE(pipe.output.find("B2 : '{goto}Gr\xf6\xdf"
                             "e~\n"),
            std::string::npos)
      << pipe.output;
}

// The French edition's own accents: "champ erroné" (0x82 for é).
TEST(ReportOnATerminal, FrenchMessagesReadRightInAUtf8Locale) {
  DOLMET_POSIX_ONLY("a pseudo-terminal (under wine a console of wine's own)");
  TempDir dir;
  RunResult tty = run_on_terminal(kFrench, {"-r", "A1..B2"}, dir.path(), kUtf8);
  if (tty.status == kNoTerminal)
    GTEST_SKIP() << "no pseudo-terminal can be opened here";
  RunResult pipe = run_program(kFrench, {"-r", "A1..B2"}, dir.path());
  EXPECT_EQ(tty.status, 2);
  EXPECT_EQ(pipe.status, 2);
  EXPECT_EQ(pipe.output, "champ erron\x82\n");
  EXPECT_EQ(tty.output, "champ erron\u00e9\n");
}

} // namespace
} // namespace dolmet::testing
