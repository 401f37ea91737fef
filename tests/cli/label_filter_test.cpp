// Which labels a job holds for translation (they come after every other
// record in the target) and which it writes in place: normal and low-memory
// mode, and the limits of the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "support/files.h"
#include "support/worksheet_builder.h"

namespace dolmet::testing {
namespace {

const std::string kProgram = DOLMET_BINARY;

// A worksheet padded with an opaque record to exactly size bytes.
Bytes padded(WorksheetBuilder b, size_t size) {
  size_t now = b.bytes().size() + 4 + 4; // the padding record's header, the end record
  b.record(0x96, Bytes(size - now, 0));
  return b.end().bytes();
}

WorksheetBuilder names(WorksheetBuilder b) {
  b.range_name("\\m", 3, 9, 3, 9).range_name("other", 3, 9, 5, 12);
  return b;
}

WorksheetBuilder labels(WorksheetBuilder b) {
  b.label(1, 0, "'{goto}A1~") // looks like a macro
      .label(1, 1, "'x")      // one row below a held label
      .label(1, 3, "'y")      // two rows below a held label
      .label(1, 6, "'z")      // two blank cells above: not a macro line
      .label(3, 9, "'plain"); // first cell of \m, with another name there too
  return b;
}

TEST(LabelFilter, LowMemoryModeHoldsOnlyWhatMayBeMacros) {
  TempDir dir;
  write_file(dir.file("m.wk1"), padded(labels(names(WorksheetBuilder().beginning())), 100000));
  RunResult r = run_program(kProgram, {"-vs", "m"}, dir.path());
  EXPECT_EQ(r.status, 0);
  Bytes target = read_file(dir.file("m.wk2"));
  WorksheetBuilder tail;
  tail.label(1, 0, "'{va}A1~").label(1, 1, "'x").label(1, 3, "'y").label(3, 9, "'plain").end();
  ASSERT_GT(target.size(), tail.bytes().size());
  EXPECT_EQ(Bytes(target.end() - static_cast<long>(tail.bytes().size()), target.end()),
            tail.bytes());
  // 'z was written in its place, before the padding record.
  Bytes z = WorksheetBuilder().label(1, 6, "'z").bytes();
  auto at = std::search(target.begin(), target.end(), z.begin(), z.end());
  EXPECT_LT(at - target.begin(), 100);
}

TEST(LabelFilter, OneByteLessIsNormalModeAndHoldsEveryLabel) {
  TempDir dir;
  write_file(dir.file("m.wk1"), padded(labels(names(WorksheetBuilder().beginning())), 99999));
  EXPECT_EQ(run_program(kProgram, {"-vs", "m"}, dir.path()).status, 0);
  Bytes target = read_file(dir.file("m.wk2"));
  WorksheetBuilder tail;
  tail.label(1, 0, "'{va}A1~").label(1, 1, "'x").label(1, 3, "'y").label(1, 6, "'z");
  tail.label(3, 9, "'plain").end();
  EXPECT_EQ(Bytes(target.end() - static_cast<long>(tail.bytes().size()), target.end()),
            tail.bytes());
}

TEST(LabelFilter, LowMemoryModeNeedsLabelsInRowOrder) {
  TempDir dir;
  WorksheetBuilder b;
  b.beginning().label(1, 5, "'{goto}~").label(1, 4, "'{goto}~");
  write_file(dir.file("m.wk1"), padded(b, 100000));
  RunResult r = run_program(kProgram, {"-vs", "m"}, dir.path());
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.output, "translation impossible: retrieve and save the worksheet under Celix\n");
  EXPECT_FALSE(file_exists(dir.file("m.wk2")));
}

TEST(LabelFilter, AFullLabelTableEndsTheReadingEvenOutsideTheRange) {
  TempDir dir;
  WorksheetBuilder b;
  b.beginning();
  for (int i = 0; i < 12000; ++i)
    b.label(i % 2, i / 2, "'~");
  b.label(200, 0, "'outside");
  write_file(dir.file("m.wk1"), b.end().bytes());
  RunResult r = run_program(kProgram, {"-vsr", "A1..C8192", "m"}, dir.path());
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.output, "too many labels: make the translation range smaller\n");
}

TEST(LabelFilter, A401stRangeNameEndsTheReading) {
  TempDir dir;
  WorksheetBuilder b;
  b.beginning();
  for (int i = 0; i < 401; ++i)
    b.range_name("n" + std::to_string(i), 0, i, 0, i);
  write_file(dir.file("m.wk1"), b.end().bytes());
  RunResult r = run_program(kProgram, {"-vs", "m"}, dir.path());
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.output, "Fatal error: too many ranges\n");
}

TEST(NamedMacros, TheFirst200InNameOrderAreQueuedTheRestOnlyByTheirLook) {
  TempDir dir;
  WorksheetBuilder b;
  b.beginning();
  // 210 names \n000..\n209, given in reverse order; their cells are empty
  // labels except the last one, which looks like a macro.
  for (int i = 209; i >= 0; --i) {
    char name[8];
    std::snprintf(name, sizeof name, "\\n%03d", i);
    b.range_name(name, 0, 2 * i, 0, 2 * i);
  }
  for (int i = 0; i < 210; ++i)
    b.label(0, 2 * i, i == 209 ? "'{goto}~" : "'");
  write_file(dir.file("m.wk1"), b.end().bytes());
  RunResult r = run_program(kProgram, {"-s", "m"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.output.find("Translating macro \\n199:\n\tA399 : '\n\t\t'\n"), std::string::npos);
  EXPECT_EQ(r.output.find("Translating macro \\n200:"), std::string::npos);
  EXPECT_NE(r.output.find("Translating macro (auto):\n\tA419 : '{goto}~\n\t\t'{va}~\n"),
            std::string::npos);
}

} // namespace
} // namespace dolmet::testing
