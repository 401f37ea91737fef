// A job reads the same worksheet alike whether its source is mapped or read
// through a buffer: the same target, byte for byte, and the same report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver/command_line.h"
#include "driver/job.h"
#include "support/files.h"
#include "support/large_worksheet.h"
#include "support/sample_worksheet.h"
#include "support/worksheet_builder.h"

namespace dolmet::testing {
namespace {

struct JobRun {
  int status = -1;
  std::string report;
  Bytes target;
};

// With replace, the target of the last run is there to be replaced.
JobRun run_job(const std::string &dir, const std::vector<std::string> &args, bool map,
               bool replace = false) {
  Session s(english_edition());
  s.map_source = map;
  std::FILE *keys = std::fopen("/dev/null", "r");
  s.keyboard = keys;
  char *report = nullptr;
  size_t size = 0;
  s.console.report = open_memstream(&report, &size);
  if (!replace)
    std::remove((dir + "/m.wk2").c_str());
  JobRun run;
  run.status = run_command_line(s, args);
  std::fclose(s.console.report);
  std::fclose(keys);
  run.report.assign(report, size);
  std::free(report);
  if (file_exists(dir + "/m.wk2"))
    run.target = read_file(dir + "/m.wk2");
  return run;
}

void expect_same_job(const JobRun &mapped, const JobRun &buffered) {
  EXPECT_EQ(mapped.status, buffered.status);
  EXPECT_EQ(mapped.report, buffered.report);
  EXPECT_EQ(mapped.target, buffered.target);
}

// Macros by name and automatic ones, twin records, a label without its NUL,
// a record cut short by the end of the file; the same cells in a worksheet
// large enough to be read in low-memory mode; and a large one of labels.
std::vector<Bytes> worksheets() {
  std::vector<Bytes> sheets{sample_worksheet()};
  for (int filler : {0, 9000}) {
    WorksheetBuilder b;
    b.beginning().range_name("\\\\Z", 1, 0, 1, 0);
    b.label(0, 0, "'{goto}B1~").label(1, 0, "'/wcs12~").label(1, 1, "'/wg");
    b.label(0, 2, "'@sum(A1,A2)~").label(0, 2, "'@sum(A1,A2)~").label(0, 3, "'{let A1,1.5}");
    for (int i = 0; i < filler; ++i)
      b.number(5, i, i);
    b.record(15, {0xFF, 2, 0, 5, 0, '\'', '{', 'u', 'p', '}'}); // no NUL
    sheets.push_back(b.end().bytes());
    Bytes cut = sheets.back();
    cut.resize(cut.size() - 12);
    sheets.push_back(cut);
  }
  // Labels all through a large worksheet, some of them macros, so that runs
  // of records copied as they stand end at every kind of place, the ends of
  // the reader's buffer among them.
  WorksheetBuilder b;
  b.beginning();
  for (int row = 0; row < 3000; ++row) {
    b.number(0, row, row);
    b.label(1, row, row % 97 == 0 ? "'{goto}A1~" : "'text " + std::to_string(row));
    b.label(2, row, "\"{up}" + std::string(static_cast<size_t>(row % 40), 'x'));
  }
  sheets.push_back(b.end().bytes());
  return sheets;
}

TEST(Job, MappedAndBufferedSourcesGiveTheSameJob) {
  for (const std::string option : {"-s", "-vs", "-s12", "-sm"}) {
    int n = 0;
    for (const Bytes &sheet : worksheets()) {
      SCOPED_TRACE(option + " worksheet " + std::to_string(n++));
      TempDir dir;
      write_file(dir.file("m.wk1"), sheet);
      const std::vector<std::string> args = {option, dir.file("m")};
      const JobRun mapped = run_job(dir.path(), args, true);
      expect_same_job(mapped, run_job(dir.path(), args, false));
      EXPECT_FALSE(mapped.target.empty());
    }
  }
}

// A mapped source this long has its target written by a second thread, in
// pieces handed over while the reading goes on (and, replacing a file where
// the rename would write it out, written out as it goes); a buffered one
// does not.
TEST(Job, ALongMappedJobWrittenInTheBackgroundIsTheSameJob) {
  TempDir dir;
  write_file(dir.file("m.wk1"), large_worksheet(6000000));
  for (const std::string option : {"-s", "-vs12"}) {
    SCOPED_TRACE(option);
    const std::vector<std::string> args = {option, dir.file("m")};
    const JobRun mapped = run_job(dir.path(), args, true);
    expect_same_job(mapped, run_job(dir.path(), args, false));
    EXPECT_GT(mapped.target.size(), 5000000u);
    expect_same_job(mapped, run_job(dir.path(), args, true, true));
  }
}

// The progress bar of a job whose labels are held: it moves while the
// source is read and while the held macros are translated, in steps, and
// never goes back.
struct BarRecorder : Dialogue {
  void wait_message(std::string_view) override {}
  // Each figure, and whether the report had begun (the first macro
  // translated) when it came.
  void progress_bar(int, int, int, int32_t percent) override {
    seen.push_back(percent);
    std::fflush(report);
    if (*report_size == 0)
      before_report = percent;
  }
  int ask_yes_no(const QuestionList &, int) override { return 0; }
  void line_edit(int, int, int, int, int, std::string &) override {}
  void clear_panel(int, int, int, int) override {}
  uint16_t key_poll() override { return 0; }
  std::vector<int32_t> seen;
  std::FILE *report = nullptr;
  size_t *report_size = nullptr;
  int32_t before_report = -1;
};

TEST(Job, ProgressFollowsTheReadingAndTheTranslation) {
  struct Case {
    const char *name;
    int macros; // held macro lines, each in a row of its own
    int filler; // numbers beside them
  };
  const Case cases[] = {
      {"low-memory mode, labels only", 6000, 0},
      {"low-memory mode", 6000, 3000},
      {"normal mode", 1500, 1000},
      {"low-memory mode, numbers mostly", 300, 12000},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WorksheetBuilder b;
    b.beginning(0x0406);
    for (int row = 0; row < c.macros; ++row)
      b.label(1, row, "'{goto}A1~/wcs12~{down}");
    for (int i = 0; i < c.filler; ++i)
      b.number(5, i, i);
    write_file(dir.file("m.wk1"), b.end().bytes());
    Session s(english_edition());
    choose_source(s, 0);
    choose_target(s, 2);
    char *report = nullptr;
    size_t size = 0;
    s.console.report = open_memstream(&report, &size);
    BarRecorder bar;
    bar.report = s.console.report;
    bar.report_size = &size;
    s.interactive = true;
    s.dialogue = &bar;
    s.settings.stop_on_error = 0;
    EXPECT_EQ(translate_worksheet(s, dir.file("m.wk1"), dir.file("m.wk2")), JobResult::done);
    std::fclose(s.console.report);
    std::free(report);
    EXPECT_EQ(s.job.low_memory, std::string_view(c.name).starts_with("low"));
    ASSERT_GE(bar.seen.size(), 20u);
    EXPECT_EQ(bar.seen.front(), 0);
    EXPECT_GE(bar.seen.back(), 90);
    int32_t largest_step = 0;
    for (size_t i = 1; i < bar.seen.size(); ++i) {
      EXPECT_GE(bar.seen[i], bar.seen[i - 1]) << i;
      largest_step = std::max(largest_step, bar.seen[i] - bar.seen[i - 1]);
    }
    EXPECT_LE(largest_step, 50) << "no long wait on a bar that then jumps";
    EXPECT_GE(bar.before_report, 40) << "the reading moved the bar";
  }
}

} // namespace
} // namespace dolmet::testing
