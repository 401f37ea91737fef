// Listing a folder with DOS patterns: which names match, which files are
// listed, and what is kept of each.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/directory.h"
#include "ui/file_fixture.h"

namespace dolmet {
namespace {

using testing::TempDir;

struct MatchCase {
  const char *pattern;
  const char *name;
  bool matches;
};

void PrintTo(const MatchCase &c, std::ostream *out) { *out << c.pattern << " ~ " << c.name; }

class PatternMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(PatternMatch, AsDosMatchedIt) {
  const MatchCase &c = GetParam();
  EXPECT_EQ(dos_pattern_match(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatternMatch,
    ::testing::Values(MatchCase{"*.wk?", "budget.wk1", true},
                      MatchCase{"*.wk?", "BUDGET.WK3", true},
                      MatchCase{"*.WK?", "Budget.wk1", true},      // case does not matter
                      MatchCase{"*.wk?", "budget.wk", true},       // "?" matches nothing at the end
                      MatchCase{"*.wk?", "budget.wk12", false},    // ... and one character at most
                      MatchCase{"*.wk?", "budget", false},         // no extension
                      MatchCase{"*.wk?", "budget.txt", false},     //
                      MatchCase{"*.wk?", "a.b.wk1", true},         // split at the last full stop
                      MatchCase{"*.wk?", "a.wk1.txt", false},      //
                      MatchCase{"*", "readme", true},              // no full stop: no extension
                      MatchCase{"*", "readme.txt", false},         //
                      MatchCase{"*.*", "readme", true},            //
                      MatchCase{"*.*", "readme.txt", true},        //
                      MatchCase{"b?dget.wk1", "budget.wk1", true}, //
                      MatchCase{"b?dget.wk1", "bdget.wk1", false}, // "?" inside needs a character
                      MatchCase{"bud*.wk1", "budget.wk1", true},   //
                      MatchCase{"bud*.wk1", "bu.wk1", false},      //
                      MatchCase{"*et.wk1", "budget.wk1", true},    // "*" followed by more
                      MatchCase{"*et.wk1", "budgets.wk1", false},  //
                      MatchCase{"sales.wk1", "SALES.WK1", true},   // a plain name
                      MatchCase{"sales.wk1", "sales.wk2", false}));

TEST(PackDosTime, FifthOfMarch1987) {
  uint16_t date = 0, time = 0;
  pack_dos_time(test::local_time({1987, 3, 5, 14, 7}) + 41, date, time);
  EXPECT_EQ(date, (7 << 9) | (3 << 5) | 5);
  EXPECT_EQ(time, (14 << 11) | (7 << 5) | 20); // seconds halved
  pack_dos_time(test::local_time({1975, 6, 1, 10, 0}), date, time);
  EXPECT_EQ(date, (0 << 9) | (1 << 5) | 1) << "before 1980: the first day DOS knows";
  EXPECT_EQ(time, 0);
}

std::vector<std::string> listed_names(FileTable &table) {
  std::vector<std::string> names;
  for (int i = 0; i < table.count; ++i)
    names.push_back(table[i].name);
  std::sort(names.begin(), names.end());
  return names;
}

// Only regular files that are no dot-files and match are listed, whatever
// else the folder holds; size and date come with them.
TEST(ScanDirectory, ListsMatchingRegularFilesOnly) {
  TempDir dir;
  ASSERT_TRUE(test::make_file(dir.file("budget.wk1"), 12345, {1987, 3, 5, 14, 7}));
  ASSERT_TRUE(test::make_file(dir.file("PLAN.WK3"), 10));
  ASSERT_TRUE(test::make_file(dir.file("notes.txt"), 10));
  ASSERT_TRUE(test::make_file(dir.file(".hidden.wk1"), 10));
  ASSERT_EQ(::mkdir(dir.file("old.wk1").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("budget.wk1", dir.file("link.wk1").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", dir.file("dangling.wk1").c_str()), 0);
  ASSERT_EQ(::mkfifo(dir.file("pipe.wk1").c_str(), 0644), 0);
  ASSERT_TRUE(test::make_file(dir.file("bad\033name.wk1"), 10));

  FileTable table;
  ASSERT_EQ(scan_directory(table, dir.path() + "/*.wk?"), 3);
  EXPECT_EQ(listed_names(table), (std::vector<std::string>{"PLAN.WK3", "budget.wk1", "link.wk1"}));
  const FileEntry *budget =
      *std::find_if(table.refs.begin(), table.refs.begin() + 3,
                    [](const FileEntry *f) { return f->name == "budget.wk1"; });
  EXPECT_EQ(budget->size, 12345);
  EXPECT_EQ(budget->date, (7 << 9) | (3 << 5) | 5);
  EXPECT_EQ(budget->time, (14 << 11) | (7 << 5));

  // A pattern without a folder lists the current one.
  const std::string here = std::filesystem::current_path().string();
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  int count = scan_directory(table, "*.txt");
  ASSERT_EQ(::chdir(here.c_str()), 0);
  EXPECT_EQ(count, 1);
}

// Beyond 128 matching files the first 128 by name are kept.
TEST(ScanDirectory, HoldsAtMost128Files) {
  TempDir dir;
  for (int i = 0; i < 140; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%03d.wk1", 139 - i);
    ASSERT_TRUE(test::make_file(dir.file(name), i));
  }
  FileTable table;
  ASSERT_EQ(scan_directory(table, dir.path() + "/*.wk1"), 128);
  std::vector<std::string> names = listed_names(table);
  EXPECT_EQ(names.front(), "f000.wk1");
  EXPECT_EQ(names.back(), "f127.wk1");
}

TEST(ScanDirectory, FolderThatCannotBeReadListsNothing) {
  TempDir dir;
  ASSERT_TRUE(test::make_file(dir.file("a.wk1"), 1));
  FileTable table;
  EXPECT_EQ(scan_directory(table, dir.path() + "/missing/*.wk?"), 0);
  EXPECT_EQ(scan_directory(table, dir.path() + "/a.wk1/*.wk?"), 0) << "a file is no folder";

  const std::string locked = dir.file("locked");
  ASSERT_EQ(::mkdir(locked.c_str(), 0755), 0);
  ASSERT_TRUE(test::make_file(locked + "/b.wk1", 1));
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  if (::geteuid() != 0) {
    EXPECT_EQ(scan_directory(table, locked + "/*.wk?"), 0);
  } else {
    // Root reads every folder: the scan runs as the unprivileged user nobody.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const int status = testing::status_as_nobody([&] {
      // The open folder beside it, read as well, shows that the user can
      // reach this far.
      FileTable scanned;
      int readable = scan_directory(scanned, dir.path() + "/*.wk?");
      return 10 * readable + scan_directory(scanned, locked + "/*.wk?");
    });
    ASSERT_NE(status, -1) << "no child to run as nobody";
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == testing::kCannotBecomeNobody)
      GTEST_SKIP() << "running as root and cannot become the user nobody";
    EXPECT_EQ(WEXITSTATUS(status), 10);
  }
  ::chmod(locked.c_str(), 0755);
}

} // namespace
} // namespace dolmet
