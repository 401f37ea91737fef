// The command line as a shell user meets it, through the built programs: how
// many names one call takes, and a report that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <ostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/files.h"
#include "support/worksheet_builder.h"

namespace dolmet::testing {
namespace {

const BuiltProgram kEnglish = english_program();
const BuiltProgram kFrench = french_program();

// A named macro of lines that the English-to-French translation changes.
Bytes macro_sheet(int lines, const std::string &line = "'/wcs12~") {
  WorksheetBuilder b;
  b.beginning().range_name("\\A", 1, 0, 1, 0);
  for (int i = 0; i < lines; ++i)
    b.label(1, i, line);
  return b.end().bytes();
}
Bytes translated_sheet(int lines) { return macro_sheet(lines, "'/fcd12~"); }

std::vector<std::string> sorted_listing(const std::string &dir) {
  std::vector<std::string> names = list_dir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// ---------------------------------------------------------------------------
// How many names: a shell wildcard gives the program every matching name.

struct NamesCase {
  const char *name;
  std::vector<std::string> args;
  int status;
  std::vector<std::string> files_after;  // the folder afterwards, sorted
  std::vector<std::string> translations; // the files that hold the translated sheet
};

void PrintTo(const NamesCase &c, std::ostream *out) { *out << c.name; }

class NamesOnTheCommandLine : public ::testing::TestWithParam<NamesCase> {};

TEST_P(NamesOnTheCommandLine, OneOrTwoRunAJobMoreWriteNothing) {
  const NamesCase &c = GetParam();
  for (const BuiltProgram &program : {kEnglish, kFrench}) {
    TempDir dir;
    for (const char *name : {"a.wk1", "b.wk1", "c.wk1"})
      write_file(dir.file(name), macro_sheet(1));
    RunResult r = run_program(program, c.args, dir.path());
    EXPECT_EQ(r.status, c.status) << program;
    EXPECT_EQ(sorted_listing(dir.path()), c.files_after) << program;
    for (const std::string &name : c.files_after) {
      bool translated =
          std::find(c.translations.begin(), c.translations.end(), name) != c.translations.end();
      EXPECT_EQ(read_file(dir.file(name)), translated ? translated_sheet(1) : macro_sheet(1))
          << program << ": " << name;
    }
    if (c.status == 2 && program == kEnglish) {
      EXPECT_EQ(r.output,
                "too many file names: one call translates one source into one target;\n"
                "for several files use a loop:  for f in *.wk1; do dolmet \"$f\"; done\n");
    } else if (c.status == 2) { // the French edition says it in its own words
      EXPECT_NE(r.output, "") << program;
    }
  }
}

const std::vector<std::string> kSheets = {"a.wk1", "b.wk1", "c.wk1"};

INSTANTIATE_TEST_SUITE_P(
    Cases, NamesOnTheCommandLine,
    ::testing::Values(
        NamesCase{"one", {"-vs", "a.wk1"}, 0, {"a.wk1", "a.wk2", "b.wk1", "c.wk1"}, {"a.wk2"}},
        NamesCase{"two", {"-vs", "a.wk1", "b.wk1"}, 0, kSheets, {"b.wk1"}},
        NamesCase{"three", {"-vs", "a.wk1", "b.wk1", "c.wk1"}, 2, kSheets, {}},
        NamesCase{"three_without_options", {"a.wk1", "b.wk1", "c.wk1"}, 2, kSheets, {}},
        NamesCase{"four", {"a.wk1", "b.wk1", "c.wk1", "d.wk2"}, 2, kSheets, {}},
        NamesCase{"three_after_a_range", {"-r", "A1..B2", "a", "b", "c"}, 2, kSheets, {}},
        NamesCase{"two_after_a_range",
                  {"-vsr", "A1..B2", "a", "b"},
                  0,
                  {"a.wk1", "b.wk1", "b.wk2", "c.wk1"},
                  {"b.wk2"}}),
    [](const ::testing::TestParamInfo<NamesCase> &p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// File names on POSIX: the extensions and the derived target look at the
// file-name part only, and an existing device as target is used as it is.
// The runs start in ROOT/work; "@" in an argument stands for ROOT.

struct PathCase {
  std::vector<std::string> args;
  std::string source; // as the header shows it ("@" for ROOT)
  std::string target;
  std::string created; // the one new file, relative to ROOT ("" for none)
};

void PrintTo(const PathCase &c, std::ostream *out) {
  *out << "args:";
  for (const std::string &arg : c.args)
    *out << ' ' << arg;
}

std::string at_root(std::string text, const std::string &root) {
  size_t at = text.find('@');
  return at == std::string::npos ? text : text.replace(at, 1, root);
}

// Every file under the folder, as paths relative to it.
void list_tree(const std::string &root, const std::string &prefix, std::vector<std::string> &out) {
  for (const std::string &name : list_dir(root + "/" + prefix)) {
    std::string path = prefix.empty() ? name : prefix + "/" + name;
    struct stat st {};
    if (::stat((root + "/" + path).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      list_tree(root, path, out);
    else
      out.push_back(path);
  }
}
std::vector<std::string> tree(const std::string &root) {
  std::vector<std::string> out;
  list_tree(root, "", out);
  std::sort(out.begin(), out.end());
  return out;
}

class PathNames : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathNames, TakeTheirExtensionsFromTheFileNamePart) {
  const PathCase &c = GetParam();
  for (const BuiltProgram &program : {kEnglish, kFrench}) {
    TempDir dir;
    const std::string root = dir.path();
    for (const char *folder : {"work", "work/dir.v2", "sheets", "x.y"})
      ASSERT_EQ(::mkdir(dir.file(folder).c_str(), 0755), 0);
    Bytes sheet = WorksheetBuilder().beginning().end().bytes();
    for (const char *name :
         {"work/budget.wk1", "work/dir.v2/budget.wk1", "sheets/budget.wk1", "x.y/z.wk1"})
      write_file(dir.file(name), sheet);
    std::vector<std::string> before = tree(root);
    std::vector<std::string> args = {"-s"};
    for (const std::string &arg : c.args)
      args.push_back(at_root(arg, root));
    RunResult r = run_program(program, args, dir.file("work"));
    EXPECT_EQ(r.status, 0) << program << "\n" << r.output;
    if (program == kEnglish) {
      EXPECT_EQ(r.output, "Translating " + at_root(c.source, root) + " into " +
                              at_root(c.target, root) + ", range A1..IV8192\n\n");
    }
    std::vector<std::string> expected = before;
    if (!c.created.empty()) {
      expected.push_back(c.created);
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(read_file(dir.file(c.created)), sheet) << program;
    }
    EXPECT_EQ(tree(root), expected) << program;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathNames,
    ::testing::Values(
        PathCase{{"budget"}, "budget.wk1", "budget.wk2", "work/budget.wk2"},
        PathCase{{"budget.wk1"}, "budget.wk1", "budget.wk2", "work/budget.wk2"},
        PathCase{{"./budget"}, "./budget.wk1", "./budget.wk2", "work/budget.wk2"},
        PathCase{{"../sheets/budget"},
                 "../sheets/budget.wk1",
                 "../sheets/budget.wk2",
                 "sheets/budget.wk2"},
        PathCase{
            {"dir.v2/budget"}, "dir.v2/budget.wk1", "dir.v2/budget.wk2", "work/dir.v2/budget.wk2"},
        PathCase{{"dir.v2/budget.wk1"},
                 "dir.v2/budget.wk1",
                 "dir.v2/budget.wk2",
                 "work/dir.v2/budget.wk2"},
        PathCase{{"@/x.y/z"}, "@/x.y/z.wk1", "@/x.y/z.wk2", "x.y/z.wk2"},
        PathCase{{"budget", "new"}, "budget.wk1", "new.wk2", "work/new.wk2"},
        PathCase{{"budget.wk1", "new"}, "budget.wk1", "new.wk2", "work/new.wk2"},
        PathCase{{"./budget", "./new"}, "./budget.wk1", "./new.wk2", "work/new.wk2"},
        PathCase{{"../sheets/budget", "../sheets/new"},
                 "../sheets/budget.wk1",
                 "../sheets/new.wk2",
                 "sheets/new.wk2"},
        PathCase{{"dir.v2/budget", "dir.v2/new"},
                 "dir.v2/budget.wk1",
                 "dir.v2/new.wk2",
                 "work/dir.v2/new.wk2"},
        PathCase{{"dir.v2/budget.wk1", "../x.y/new"},
                 "dir.v2/budget.wk1",
                 "../x.y/new.wk2",
                 "x.y/new.wk2"},
        PathCase{{"@/x.y/z", "@/x.y/new"}, "@/x.y/z.wk1", "@/x.y/new.wk2", "x.y/new.wk2"},
        PathCase{{"@/x.y/z", "new.dat"}, "@/x.y/z.wk1", "new.dat", "work/new.dat"},
        // A device: the run only reports, and nothing is created.
        PathCase{{"budget", "/dev/null"}, "budget.wk1", "/dev/null", ""},
        PathCase{{"../sheets/budget", "/dev/null"}, "../sheets/budget.wk1", "/dev/null", ""}));

// A named pipe as second name: the target goes through it, and no file
// named after it is made.
TEST(PathNames, ANamedPipeTargetIsWrittenThrough) {
  TempDir dir;
  write_file(dir.file("m.wk1"), macro_sheet(3));
  ASSERT_EQ(::mkfifo(dir.file("p").c_str(), 0600), 0);
  Bytes received;
  std::thread reader([&] { received = read_file(dir.file("p")); });
  RunResult r = run_program(kEnglish, {"-vs", "m", "p"}, dir.path());
  // A reader still waiting (the program never opened the pipe) is let go.
  if (int fd = ::open(dir.file("p").c_str(), O_WRONLY | O_NONBLOCK); fd >= 0)
    ::close(fd);
  reader.join();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(received, translated_sheet(3));
  EXPECT_EQ(sorted_listing(dir.path()), (std::vector<std::string>{"m.wk1", "p"}));
}

// ---------------------------------------------------------------------------
// A report that cannot be written.

enum class ReportTo { dev_full, closed, reader_gone };

// Runs the English program with its standard output on /dev/full, closed,
// or on a pipe nobody reads; standard error is collected.
RunResult run_with_report_to(ReportTo to, const std::vector<std::string> &args,
                             const std::string &directory) {
  int err[2], out[2];
  if (::pipe(err) != 0 || ::pipe(out) != 0)
    throw std::runtime_error("pipe failed");
  const Exec exec(kEnglish, args);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    int null_in = ::open("/dev/null", O_RDONLY);
    ::dup2(null_in, 0);
    ::dup2(err[1], 2);
    if (to == ReportTo::dev_full) {
      int full = ::open("/dev/full", O_WRONLY);
      ::dup2(full, 1);
      ::close(full);
    } else if (to == ReportTo::closed)
      ::close(1);
    else
      ::dup2(out[1], 1);
    for (int fd : {err[0], err[1], out[0], out[1], null_in})
      ::close(fd);
    if (::chdir(directory.c_str()) != 0)
      ::_exit(126);
    exec.run();
    ::_exit(127);
  }
  ::close(err[1]);
  ::close(out[1]);
  ::close(out[0]); // nobody reads the report pipe
  RunResult result;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(err[0], buf, sizeof buf)) > 0)
    result.errors.append(buf, static_cast<size_t>(n));
  ::close(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

struct ReportCase {
  const char *name;
  ReportTo to;
  std::vector<std::string> args;
  int lines; // of the one macro in m.wk1
  int status;
  std::string errors;
  bool target_written; // m.wk2 holds the translation; else nothing but m.wk1 is left
};

void PrintTo(const ReportCase &c, std::ostream *out) { *out << c.name; }

class UnwritableReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(UnwritableReport, IsSaidOnStandardErrorAfterTheTargetIsInPlace) {
  const ReportCase &c = GetParam();
  if (c.to == ReportTo::closed)
    DOLMET_NATIVE_ONLY("node opens a closed standard output on the null device");
  if (c.to == ReportTo::reader_gone)
    DOLMET_NATIVE_ONLY("node ignores SIGPIPE: a report pipe without a reader is a write error");
  TempDir dir;
  write_file(dir.file("m.wk1"), macro_sheet(c.lines));
  RunResult r = run_with_report_to(c.to, c.args, dir.path());
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.errors, c.errors);
  if (c.target_written) {
    EXPECT_EQ(read_file(dir.file("m.wk2")), translated_sheet(c.lines));
    EXPECT_EQ(sorted_listing(dir.path()), (std::vector<std::string>{"m.wk1", "m.wk2"}));
  } else {
    EXPECT_EQ(sorted_listing(dir.path()), std::vector<std::string>{"m.wk1"});
  }
}

const std::string kNoSpace = "dolmet: cannot write the report: No space left on device\n";
const std::string kClosed = "dolmet: cannot write the report: Bad file descriptor\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableReport,
    ::testing::Values(
        ReportCase{"dev_full", ReportTo::dev_full, {"-s", "m"}, 1, 3, kNoSpace, true},
        // More report than the stream holds: writes fail during the job too.
        ReportCase{
            "dev_full_long_report", ReportTo::dev_full, {"-s", "m"}, 2000, 3, kNoSpace, true},
        // A report to a closed standard output is lost whatever is put on
        // descriptor 1 to keep the job's files off it: the run must still
        // say so, with the reason a closed descriptor gives.
        ReportCase{"closed", ReportTo::closed, {"-s", "m"}, 1, 3, kClosed, true},
        ReportCase{"closed_long_report", ReportTo::closed, {"-s", "m"}, 2000, 3, kClosed, true},
        // Nothing to say, nothing lost.
        ReportCase{"dev_full_empty_report", ReportTo::dev_full, {"-vs", "m"}, 1, 0, "", true},
        // The failure's own message is lost too: the run still says so.
        ReportCase{
            "dev_full_job_failed", ReportTo::dev_full, {"-s", "nothing"}, 1, 3, kNoSpace, false},
        ReportCase{"dev_full_usage", ReportTo::dev_full, {"-x", "m"}, 1, 2, kNoSpace, false},
        // A reader that went away ends the program by its signal, and the
        // temporary target goes with it.
        ReportCase{
            "reader_gone", ReportTo::reader_gone, {"-s", "m"}, 2000, 128 + SIGPIPE, "", false}),
    [](const ::testing::TestParamInfo<ReportCase> &p) { return std::string(p.param.name); });

} // namespace
} // namespace dolmet::testing
