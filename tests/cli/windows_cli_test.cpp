// What the Windows programs must do as well as the others, and what only
// they do: names with backslashes and drive letters, an existing target
// that is another file (told from the source by the file itself, not by its
// name), and an interrupt in the middle of a job. Run against the Windows
// programs under wine (DOLMET_TEST_RUNNER=wine), and against this build's.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <ostream>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/files.h"
#include "support/worksheet_builder.h"

namespace dolmet::testing {
namespace {

const BuiltProgram kEnglish = english_program();
const BuiltProgram kFrench = french_program();

Bytes macro_sheet(const std::string &line = "'/wcs12~") {
  WorksheetBuilder b;
  b.beginning().range_name("\\A", 1, 0, 1, 0).label(1, 0, line);
  return b.end().bytes();
}
const Bytes kTranslated = macro_sheet("'/fcd12~");

std::vector<std::string> sorted_listing(const std::string &dir) {
  std::vector<std::string> names = list_dir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// ---------------------------------------------------------------------------
// Windows names: "\" separates folders as "/" does, and a drive letter is
// kept. The runs start in ROOT/work; the drive is wine's Z:, the root of
// the file system, whose current folder is the run's.

struct WindowsNameCase {
  std::vector<std::string> args;
  std::string source; // as the header shows it
  std::string target;
  std::string created; // the new file, relative to ROOT
};

void PrintTo(const WindowsNameCase &c, std::ostream *out) {
  *out << "args:";
  for (const std::string &arg : c.args)
    *out << ' ' << arg;
}

class WindowsNames : public ::testing::TestWithParam<WindowsNameCase> {};

TEST_P(WindowsNames, TakeTheirExtensionsFromTheFileNamePart) {
  if (!windows_build())
    GTEST_SKIP() << "backslashes and drive letters name folders on Windows only";
  const WindowsNameCase &c = GetParam();
  for (const BuiltProgram &program : {kEnglish, kFrench}) {
    TempDir dir;
    for (const char *folder : {"work", "work/dir.v2", "sheets", "x.y"})
      ASSERT_EQ(::mkdir(dir.file(folder).c_str(), 0755), 0);
    const Bytes sheet = WorksheetBuilder().beginning().end().bytes();
    for (const char *name :
         {"work/budget.wk1", "work/dir.v2/budget.wk1", "sheets/budget.wk1", "x.y/z.wk1"})
      write_file(dir.file(name), sheet);
    std::vector<std::string> args = {"-s"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = run_program(program, args, dir.file("work"));
    EXPECT_EQ(r.status, 0) << program << "\n" << r.output;
    if (program == kEnglish) {
      EXPECT_EQ(r.output,
                "Translating " + c.source + " into " + c.target + ", range A1..IV8192\n\n");
    }
    EXPECT_EQ(read_file(dir.file(c.created)), sheet) << program << ": " << c.created;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsNames,
    ::testing::Values(
        WindowsNameCase{{"dir.v2\\budget"},
                        "dir.v2\\budget.wk1",
                        "dir.v2\\budget.wk2",
                        "work/dir.v2/budget.wk2"},
        WindowsNameCase{{"..\\sheets\\budget"},
                        "..\\sheets\\budget.wk1",
                        "..\\sheets\\budget.wk2",
                        "sheets/budget.wk2"},
        WindowsNameCase{{"..\\x.y\\z"}, "..\\x.y\\z.wk1", "..\\x.y\\z.wk2", "x.y/z.wk2"},
        WindowsNameCase{{"..\\sheets/budget"},
                        "..\\sheets/budget.wk1",
                        "..\\sheets/budget.wk2",
                        "sheets/budget.wk2"},
        WindowsNameCase{{"dir.v2\\budget.wk1", "..\\x.y\\new"},
                        "dir.v2\\budget.wk1",
                        "..\\x.y\\new.wk2",
                        "x.y/new.wk2"},
        WindowsNameCase{{"Z:budget"}, "Z:budget.wk1", "Z:budget.wk2", "work/budget.wk2"},
        WindowsNameCase{{"Z:budget", "Z:new"}, "Z:budget.wk1", "Z:new.wk2", "work/new.wk2"},
        WindowsNameCase{{"Z:dir.v2\\budget"},
                        "Z:dir.v2\\budget.wk1",
                        "Z:dir.v2\\budget.wk2",
                        "work/dir.v2/budget.wk2"}),
    [](const ::testing::TestParamInfo<WindowsNameCase> &p) {
      return "case_" + std::to_string(p.index);
    });

// A name outside any ANSI code page (Greek, Chinese) opens, and the report
// into a pipe holds it as its bytes, UTF-8, as it was typed.
TEST(WideNames, OpenAndAreReportedAsTyped) {
  for (const BuiltProgram &program : {kEnglish, kFrench}) {
    TempDir dir;
    const std::string stem = "\u0394\u03ad\u03bb\u03c4\u03b1 \u8868";
    write_file(dir.file(stem + ".wk1"), macro_sheet());
    const RunResult r = run_program(program, {"-s", stem}, dir.path());
    EXPECT_EQ(r.status, 0) << program << "\n" << r.output;
    EXPECT_NE(r.output.find(stem + ".wk1"), std::string::npos) << program << "\n" << r.output;
    EXPECT_EQ(read_file(dir.file(stem + ".wk2")), kTranslated) << program;
  }
}

// ---------------------------------------------------------------------------
// An existing target is replaced when it is another file, and refused only
// when it is the source itself, however it is spelt. Where the system has
// no file numbers of its own in the C library (Windows, whose st_ino is
// always 0), a test by name or by those numbers would get either wrong.

struct TargetCase {
  const char *name;
  std::vector<std::string> args;
  bool windows_only; // a spelling that names the source on Windows only
  bool is_source;
};

void PrintTo(const TargetCase &c, std::ostream *out) { *out << c.name; }

class ExistingTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ExistingTarget, IsReplacedUnlessItIsTheSource) {
  const TargetCase &c = GetParam();
  if (c.windows_only && !windows_build())
    GTEST_SKIP() << "names the source only where names ignore case and \\ separates folders";
  const BuiltProgram &program = kEnglish;
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.file("work").c_str(), 0755), 0);
  const std::string work = dir.file("work");
  write_file(work + "/a.wk1", macro_sheet());
  const Bytes old{'o', 'l', 'd'};
  write_file(work + "/b.wk2", old);
  std::vector<std::string> args = {"-vs"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const RunResult r = run_program(program, args, work);
  EXPECT_EQ(sorted_listing(work), (std::vector<std::string>{"a.wk1", "b.wk2"}));
  if (c.is_source) {
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.output, "target file is the source file\n");
    EXPECT_EQ(read_file(work + "/a.wk1"), macro_sheet());
    EXPECT_EQ(read_file(work + "/b.wk2"), old);
  } else {
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(read_file(work + "/b.wk2"), kTranslated);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExistingTarget,
    ::testing::Values(TargetCase{"another_file", {"a", "b"}, false, false},
                      TargetCase{"another_file_by_path", {"a", "../work/b.wk2"}, false, false},
                      TargetCase{"source_by_name", {"a.wk1", "a.wk1"}, false, true},
                      TargetCase{"source_by_path", {"a.wk1", "../work/a.wk1"}, false, true},
                      TargetCase{"source_in_capitals", {"a.wk1", "A.WK1"}, true, true},
                      TargetCase{
                          "source_by_backslashes", {"a.wk1", "..\\work\\a.wk1"}, true, true}),
    [](const ::testing::TestParamInfo<TargetCase> &p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// The user's interrupt, or another signal that ends the program, while a
// job writes its target: the program ends by that signal, the temporary
// file goes, and the file that bore the target's name stays as it was. The
// job is held at the pause after a warning, its keyboard a pipe that stays
// open; the interrupt comes as a signal here, and as a Ctrl-C event to the
// Windows programs (wine turns the signal into one; the other signals have
// no such event).

// Bytes from fd until text has come or the time is up.
bool wait_for(int fd, std::string &seen, const std::string &text) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (seen.find(text) == std::string::npos && std::chrono::steady_clock::now() < give_up)
    read_some(fd, seen, 100);
  return seen.find(text) != std::string::npos;
}

TEST(Interrupt, InTheMiddleOfAJobLeavesTheOldTargetAndNoTemporaryFile) {
  if (!native_build() && !windows_build() && !node_build())
    GTEST_SKIP() << "not run for the " << build_name() << " build: how it takes signals is unknown";
  std::vector<int> signals{SIGINT};
  if (!windows_build())
    signals.insert(signals.end(), {SIGTERM, SIGHUP, SIGQUIT});
  for (int sig : signals)
    for (const BuiltProgram &program : {kEnglish, kFrench}) {
      SCOPED_TRACE(::testing::Message() << program << ", signal " << sig);
      TempDir dir;
      write_file(dir.file("m.wk1"), macro_sheet("'/wz~")); // a syntax error: a warning
      const Bytes old{'o', 'l', 'd'};
      write_file(dir.file("m.wk2"), old);
      int keys[2];
      int report[2];
      ASSERT_EQ(::pipe(keys), 0);
      ASSERT_EQ(::pipe(report), 0);
      const Exec exec(program, {"m"});
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::dup2(keys[0], 0);
        ::dup2(report[1], 1);
        for (int fd : {keys[0], keys[1], report[0], report[1]})
          ::close(fd);
        rlimit no_core{0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
        if (::chdir(dir.path().c_str()) != 0)
          ::_exit(126);
        exec.run();
        ::_exit(127);
      }
      ::close(keys[0]);
      ::close(report[1]);
      std::string seen;
      // The warning ends with the bell; the pause that follows waits for a key.
      const bool paused = wait_for(report[0], seen, "\a");
      bool temporary_seen = false;
      for (const std::string &name : list_dir(dir.path()))
        temporary_seen = temporary_seen || name[0] == '.';
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      ::kill(child, sig);
      int status = 0;
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > give_up)
          ::kill(child, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      ::close(keys[1]);
      ::close(report[0]);
      ASSERT_TRUE(paused) << "the program showed:\n" << seen;
      EXPECT_TRUE(temporary_seen) << "the job was not writing its target";
      // Ended by the signal; under Windows, by the status it gives a program
      // that Ctrl-C ends (0xC000013A), of which wait keeps the low byte.
      if (windows_build())
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0x3A) << status;
      else
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
      EXPECT_EQ(sorted_listing(dir.path()), (std::vector<std::string>{"m.wk1", "m.wk2"}));
      EXPECT_EQ(read_file(dir.file("m.wk2")), old);
    }
}

} // namespace
} // namespace dolmet::testing
