// The option word: selections and settings it leaves for the job.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

#include "driver/command_line.h"

namespace dolmet {
namespace {

// A case lists the arguments before the file name and the state expected afterwards. Fields left
// out keep the defaults below, so a short case also checks that its option word left those
// settings alone.
struct OptionCase {
  std::vector<std::string> args;
  int source_index;
  int target_position;
  int16_t listing = 1;
  int16_t stop_on_error = 1;
  uint16_t pace_delay = 0;
  int16_t menubranch = 0;
  const char *range = "A1..IV8192";
};

// Shown with a failing case (and in the test list) as its arguments.
void PrintTo(const OptionCase &c, std::ostream *out) {
  *out << "args:";
  for (const std::string &arg : c.args)
    *out << ' ' << arg;
}

// Writes a range in the A1..IV8192 form so that a failed comparison is readable; columns and rows
// count from zero.
std::string range_text(const CellRange &r) {
  auto cell = [](CellRef c) {
    std::string s;
    int col = c.column;
    // Column 255 gives 255 / 26 - 1 = 8, an I, then 255 % 26 = 21, a V. Two letters reach as far
    // as column 701, ZZ.
    if (col >= 26)
      s += static_cast<char>('A' + col / 26 - 1);
    s += static_cast<char>('A' + col % 26);
    return s + std::to_string(c.row + 1);
  };
  return cell(r.first) + ".." + cell(r.last);
}

class Options : public ::testing::TestWithParam<OptionCase> {};

TEST_P(Options, SelectAndSet) {
  const OptionCase &c = GetParam();
  Session s(english_edition());
  char *report = nullptr;
  size_t size = 0;
  // The stream sets report and size at a flush or close, so it must be closed before report is
  // read. The buffer is then the test's to free.
  s.console.report = open_memstream(&report, &size);
  std::vector<std::string> args = c.args;
  // The source name comes after the options and their arguments. As it can't be opened, the run
  // ends before any translation, with the parsed options still in the session.
  args.push_back("/nonexistent/budget");
  EXPECT_EQ(run_command_line(s, args), kExitFailed);
  std::fclose(s.console.report);
  EXPECT_STREQ(report, "can't open input file\n");
  std::free(report);
  EXPECT_EQ(s.selections.source.index, c.source_index);
  EXPECT_EQ(s.selections.target.index, c.target_position);
  EXPECT_EQ(s.settings.listing, c.listing);
  EXPECT_EQ(s.settings.stop_on_error, c.stop_on_error);
  EXPECT_EQ(s.settings.pace_delay, c.pace_delay);
  EXPECT_EQ(s.settings.menubranch_continuation, c.menubranch);
  EXPECT_EQ(range_text(s.settings.translation_range), c.range);
}

// A first digit is the source index and a second, less one, the target index: -25 gives 2 and 4,
// -60 gives 6 and -1. With one digit the target stays at 1. For ranges, h40.a1 comes out with its
// corners in order, and c3 alone reaches from A1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Options,
    ::testing::Values(OptionCase{{}, 0, 1}, OptionCase{{"-25"}, 2, 4}, OptionCase{{"-e"}, 2, 0},
                      OptionCase{{"-3"}, 3, 1}, OptionCase{{"-33"}, 3, 2},
                      OptionCase{{"-3v"}, 3, 1, 0}, OptionCase{{"-e2"}, 2, 0},
                      OptionCase{{"-06"}, 0, 5}, OptionCase{{"-60"}, 6, -1},
                      OptionCase{{"-vstmm"}, 0, 1, 0, 0, 65535, 2},
                      OptionCase{{"-rr", "c3", "h40.a1"}, 0, 1, 1, 1, 0, 0, "A1..H40"},
                      OptionCase{{"-r", "c3"}, 0, 1, 1, 1, 0, 0, "A1..C3"}));

TEST(FileNameDerivation, LooksAtTheFileNamePartOnly) {
  struct Case {
    const char *source;
    const char *target; // the second argument, if any
    const char *source_name;
    const char *target_name;
  };
  // A source without a dot in its last part gains .wk1. The derived target replaces from the last
  // dot there, so a.b.c gives a.b.wk2 and ..\budget keeps one dot before .wk2.
  const Case cases[] = {
      {"budget", nullptr, "budget.wk1", "budget.wk2"},
      {"a.b.c", nullptr, "a.b.c", "a.b.wk2"},
      {"..\\budget", nullptr, "..\\budget", "..wk2"}, // a backslash is no folder here
      {"budget", "x", "budget.wk1", "x.wk2"},
      {"./budget", nullptr, "./budget.wk1", "./budget.wk2"},
      {"../sheets/budget", nullptr, "../sheets/budget.wk1", "../sheets/budget.wk2"},
      {"dir.v2/budget", nullptr, "dir.v2/budget.wk1", "dir.v2/budget.wk2"},
      {"dir.v2/budget.wk1", nullptr, "dir.v2/budget.wk1", "dir.v2/budget.wk2"},
      {"/srv/x.y/z", nullptr, "/srv/x.y/z.wk1", "/srv/x.y/z.wk2"},
      {"/srv/x.y/z", "/srv/x.y/t", "/srv/x.y/z.wk1", "/srv/x.y/t.wk2"},
      {"dir.v2/budget", "../out.v1/new", "dir.v2/budget.wk1", "../out.v1/new.wk2"},
      {"dir.v2/budget", "new.dat", "dir.v2/budget.wk1", "new.dat"},
      {".hidden", nullptr, ".hidden", ".wk2"},
      {"dir/.hidden", nullptr, "dir/.hidden", "dir/.wk2"},
      {"budget", "/dev/null", "budget.wk1", "/dev/null"}, // a device as it stands
      {"budget", "/nonexistent/t", "budget.wk1", "/nonexistent/t.wk2"},
  };
  for (const Case &c : cases) {
    std::string target = c.target != nullptr ? c.target : "";
    // A null pointer, not an empty string, stands for a missing second argument.
    FileNames names = derive_file_names(c.source, c.target != nullptr ? &target : nullptr);
    EXPECT_EQ(names.source, c.source_name) << c.source << " " << target;
    EXPECT_EQ(names.target, c.target_name) << c.source << " " << target;
  }
}

TEST(FileNameDerivation, ANamedPipeIsUsedAsItStandsAndAFolderIsNot) {
  char folder[] = "/tmp/dolmet-names-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  std::string pipe = std::string(folder) + "/p";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string dir = folder;
  // The name p has no extension, yet gains none: what exists at the path decides. The folder's
  // name gets .wk2 like any other.
  EXPECT_EQ(derive_file_names("budget", &pipe).target, pipe);
  EXPECT_EQ(derive_file_names("budget", &dir).target, dir + ".wk2");
  ::unlink(pipe.c_str());
  ::rmdir(folder);
}

TEST(FileNameDerivation, WithoutExtensionCutsTheFileNamePartOnly) {
  EXPECT_EQ(without_extension("C.D/BUDGET.WK1"), "C.D/BUDGET");
  EXPECT_EQ(without_extension("C.D/BUDGET"), "C.D/BUDGET");
  EXPECT_EQ(without_extension("a.b.c"), "a.b");
  // The result is the index just past the last slash, or 0 without one.
  EXPECT_EQ(file_name_start("../x"), 3u);
  EXPECT_EQ(file_name_start("x"), 0u);
}

} // namespace
} // namespace dolmet
