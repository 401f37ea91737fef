// The file screen's parts: the specification's completion, the proposed
// target name, the list column and detail line, and the four orders.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/con_output.h"
#include "console/screen_memory.h"
#include "console/terminal.h"
#include "ui/file_chooser.h"
#include "ui/file_fixture.h"

namespace dolmet {
namespace {

using testing::TempDir;

struct ProposalCase {
  const char *source;
  const char *target;
};

TEST(ProposeTargetName, ByTheFileNamePartWithCaseKept) {
  const ProposalCase cases[] = {
      {"/data/budget.wk1", "/data/budget.wk2"},
      {"/data/budget.wk2", "/data/budget.wk3"}, // never the source itself
      {"/data/BUDGET.WK1", "/data/BUDGET.WK2"}, // a name in capitals gets its extension so
      {"/data/BUDGET.WK2", "/data/BUDGET.WK3"},
      {"/data/SALES", "/data/SALES.WK2"},
      {"/data/1987.WK1", "/data/1987.WK2"},
      {"/Data/budget.wk1", "/Data/budget.wk2"}, // only the file name's case counts
      {"/data/Budget.WK1", "/data/Budget.wk2"},
      {"/data/budget.WK2", "/data/budget.wk3"}, // the source itself where case is ignored
      {"/my.data/budget", "/my.data/budget.wk2"},
      {"/data/archive.2024.wk1", "/data/archive.2024.wk2"},
      {"budget.wk1", "budget.wk2"},
  };
  for (const ProposalCase &c : cases)
    EXPECT_EQ(propose_target_name(c.source, ".wk2"), c.target) << c.source;
}

TEST(InitialSpecification, CurrentFolderBeforeThePattern) {
  EXPECT_EQ(initial_specification("*.wk?", "/home/ann"), "/home/ann/*.wk?");
  EXPECT_EQ(initial_specification("*.wk?", "/"), "/*.wk?");
  EXPECT_EQ(initial_specification("/srv/*.wk1", "/home/ann"), "/srv/*.wk1");
}

TEST(CompleteSpecification, FoldersListTheirWorksheets) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.file("sales").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(dir.file("q1.d").c_str(), 0755), 0);
  ASSERT_TRUE(test::make_file(dir.file("budget.wk1"), 1));
  const std::string d = dir.path();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {d + "/", d + "/*.wk?"},
      {d, d + ".wk?"},
      {d + "/sales", d + "/sales.wk?"}, // a folder typed without its "/" is a name still
      {d + "/sales/", d + "/sales/*.wk?"},
      {d + "/q1.d", d + "/q1.d"},
      {d + "/report", d + "/report.wk?"}, // no such folder: a name to complete
      {d + "/*", d + "/*.wk?"},
      {d + "/budget.wk1", d + "/budget.wk1"},
      {"/no.such.folder/report", "/no.such.folder/report.wk?"}, // the last part decides
  };
  for (const auto &[typed, completed] : cases) {
    std::string specification = typed;
    complete_specification(specification, "*.wk?");
    EXPECT_EQ(specification, completed) << typed;
  }
}

FileEntry entry(const char *name, int32_t size, int year, int month, int day, int hour = 12,
                int minute = 0) {
  FileEntry e;
  e.name = name;
  e.size = size;
  e.date = static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
  e.time = static_cast<uint16_t>((hour << 11) | (minute << 5));
  return e;
}

void fill(FileTable &table, const std::vector<FileEntry> &entries) {
  table.count = 0;
  for (const FileEntry &e : entries) {
    auto slot = static_cast<size_t>(table.count++);
    table.entries[slot] = e;
    table.refs[slot] = &table.entries[slot];
  }
}

std::vector<std::string> order_of(const FileTable &table) {
  std::vector<std::string> names;
  for (int i = 0; i < table.count; ++i)
    names.push_back(table[i].name);
  return names;
}

TEST(SortFileTable, FourOrders) {
  FileTable table;
  fill(table, {entry("d.wk2", 50, 2044, 1, 1), entry("b.wk1", 300, 1990, 1, 1),
               entry("c", 200, 1987, 3, 5), entry("a.wk3", 100, 1995, 6, 1)});
  struct Case {
    SortKey key;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {SortKey::name, {"a.wk3", "b.wk1", "c", "d.wk2"}},
      {SortKey::extension, {"c", "b.wk1", "d.wk2", "a.wk3"}}, // no extension first
      {SortKey::size, {"b.wk1", "c", "a.wk3", "d.wk2"}},      // largest first
      {SortKey::date, {"d.wk2", "a.wk3", "b.wk1", "c"}},      // newest first, 2044 too
  };
  for (const Case &c : cases) {
    sort_file_table(table, c.key);
    EXPECT_EQ(order_of(table), c.order) << static_cast<int>(c.key);
  }
}

// A Terminal on the memory screen with the report stream attached to it,
// and every byte it is handed kept.
struct ConsoleRig {
  struct Recorder : TerminalSink {
    explicit Recorder(ConsoleRig &r) : rig(r) {}
    int terminal_write(std::string_view bytes) override {
      rig.stream.append(bytes);
      return rig.terminal.terminal_write(bytes);
    }
    ConsoleRig &rig;
  };
  ConsoleRig() : terminal(screen), sink(std::fopen("/dev/null", "w")), recorder(*this) {
    console.report = sink;
    con_attach(console, sink, terminal);
    console.terminal = &recorder;
  }
  ~ConsoleRig() { std::fclose(sink); }
  ScreenMemory screen;
  Terminal terminal;
  std::FILE *sink;
  Console console;
  Recorder recorder;
  std::string stream;
};

// The detail line's bytes: one sequence, nothing more; blanks after it only
// where a wider line of the same list could have left something behind,
// which only a size of nine digits makes.
TEST(FileItemFormat, DetailLineBytes) {
  const std::string line = "\033j\033X\033Y)$NAME    .WK1\033q   12345 05-03-87 14:07";
  struct Case {
    std::vector<FileEntry> table;
    std::string bytes;
  };
  const Case cases[] = {
      {{entry("NAME.WK1", 12345, 1987, 3, 5, 14, 7), entry("B.WK1", 1, 1999, 1, 1)},
       line + "\033k"},
      {{entry("NAME.WK1", 12345, 1987, 3, 5, 14, 7), entry("B.WK1", 1, 2027, 1, 1)},
       line + "\033k"},
      {{entry("NAME.WK1", 12345, 1987, 3, 5, 14, 7), entry("B.WK1", 123456789, 1999, 1, 1)},
       line + " \033k"}, // nine digits
      {{entry("NAME.WK1", 12345, 1987, 3, 5, 14, 7), entry("budget-1987.wk1", 1, 1999, 1, 1)},
       line + "\033k"}, // cut as in the column
  };
  for (const Case &c : cases) {
    ConsoleRig rig;
    FileTable table;
    fill(table, c.table);
    std::string buffer;
    file_item_format(rig.console, table, 0, 0, buffer);
    EXPECT_EQ(rig.stream, c.bytes) << c.table[1].name;
  }
}

TEST(FileItemFormat, ColumnAndDetailLine) {
  ConsoleRig rig;
  FileTable table;
  fill(table, {entry("NAME.WK1", 12345, 1987, 3, 5, 14, 7), entry("readme", 7, 2000, 12, 31, 9, 5),
               entry("a.b", 1, 1990, 1, 1)});
  std::string buffer;
  file_item_format(rig.console, table, 1, 0, buffer);
  EXPECT_EQ(buffer, "readme  .   \033q");
  file_item_format(rig.console, table, 2, 0, buffer);
  EXPECT_EQ(buffer, "a       .b  \033q");
  EXPECT_EQ(screen_dump(rig.screen, 9, 1), "\n") << "no detail line for a plain item";

  file_item_format(rig.console, table, 0, 0, buffer);
  EXPECT_EQ(buffer, "\033pNAME    .WK1\033q");
  EXPECT_EQ(screen_dump(rig.screen, 9, 1), "    NAME    .WK1   12345 05-03-87 14:07\n");
}

// The year in two digits, whatever the century: every date keeps its columns.
TEST(FileItemFormat, YearInTwoDigits) {
  struct Case {
    int year;
    const char *line;
  };
  const Case cases[] = {
      {1987, "    a       .wk1       1 02-01-87 03:04\n"},
      {1999, "    a       .wk1       1 02-01-99 03:04\n"},
      {2000, "    a       .wk1       1 02-01-00 03:04\n"},
      {2027, "    a       .wk1       1 02-01-27 03:04\n"},
  };
  for (const Case &c : cases) {
    ConsoleRig rig;
    FileTable table;
    fill(table, {entry("a.wk1", 1, c.year, 1, 2, 3, 4)});
    std::string buffer;
    file_item_format(rig.console, table, 0, 0, buffer);
    EXPECT_EQ(screen_dump(rig.screen, 9, 1), c.line) << c.year;
  }
}

// A row holding text, then blanks up to the frame's edge in column 79.
std::string framed(std::string text) {
  text.resize(79, ' ');
  return text + "|\n";
}

// A long name is cut in the detail line as in the column, so that its size
// and date stand where every other file's do; it is chosen whole all the same.
TEST(FileItemFormat, LongNames) {
  ConsoleRig rig;
  FileTable table;
  fill(table, {entry("averyveryverylongname.wk1", 99, 1999, 9, 9, 9, 9),
               entry("x.wk1", 5, 1999, 9, 9), entry("budget.backup", 1, 1999, 9, 9)});
  con_fputs(rig.console, "\033Y)o|", rig.sink); // the frame's right edge on row 9
  std::string buffer;
  file_item_format(rig.console, table, 0, 0, buffer);
  EXPECT_EQ(buffer, "\033paveryver.wk1\033q");
  EXPECT_EQ(screen_dump(rig.screen, 9, 1), framed("    averyver.wk1      99 09-09-99 09:09"));
  file_item_format(rig.console, table, 2, 2, buffer);
  EXPECT_EQ(buffer, "\033pbudget  .bac\033q");
  EXPECT_EQ(screen_dump(rig.screen, 9, 1), framed("    budget  .bac       1 09-09-99 12:00"));
  file_item_format(rig.console, table, 1, 1, buffer);
  EXPECT_EQ(screen_dump(rig.screen, 9, 1), framed("    x       .wk1       5 09-09-99 12:00"));
}

} // namespace
} // namespace dolmet
