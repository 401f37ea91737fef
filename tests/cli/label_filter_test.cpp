// Which labels a job holds for translation (they come after every other
// record in the target) and which it writes in place: normal and low-memory
// mode, and the limits of the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "support/files.h"
#include "support/worksheet_builder.h"

namespace dolmet::testing {
namespace {

const BuiltProgram kProgram = english_program();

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

// The cells of the label records at the end of a target, up to its end record.
std::vector<std::pair<int, int>> tail_cells(const Bytes &target, size_t from) {
  std::vector<std::pair<int, int>> cells;
  size_t at = from;
  while (at + 4 <= target.size() && target[at] == 15 && target[at + 1] == 0) {
    const size_t length = target[at + 2] | (target[at + 3] << 8);
    cells.emplace_back(static_cast<int16_t>(target[at + 5] | (target[at + 6] << 8)),
                       static_cast<int16_t>(target[at + 7] | (target[at + 8] << 8)));
    at += 4 + length;
  }
  EXPECT_EQ(Bytes(target.begin() + static_cast<long>(at), target.end()),
            WorksheetBuilder().end().bytes());
  return cells;
}

// Every kind of label a large job meets, among other records: what is not
// held stays in its place exactly as it came, or with its length mended when
// its text ended early or lacked its NUL; what is held comes after.
TEST(LabelFilter, LowMemoryModeWritesWhatItDoesNotHoldInPlace) {
  WorksheetBuilder sheet, in_place;
  std::vector<std::pair<int, int>> held;
  auto both = [&](auto add) {
    add(sheet);
    add(in_place);
  };
  auto hold = [&](int column, int row, const std::string &text) {
    sheet.label(column, row, text);
    held.emplace_back(column, row);
  };
  both([](WorksheetBuilder &b) { b.beginning().range_name("\\m", 3, 9, 3, 9); });
  both([](WorksheetBuilder &b) { b.range_name("other", 3, 9, 5, 12).number(0, 0, 1.5); });
  both([](WorksheetBuilder &b) { b.label(2, 0, "'plain text"); });
  hold(1, 0, "'{goto}A1~");
  both([](WorksheetBuilder &b) {
    b.label(3, 0, "\"centred {goto}~") // not an apostrophe label
        .label(4, 0, "'{nothing}")     // no key word, no tilde
        .label(5, 0, "'")
        .label(6, 0, "")
        .record(15, {0xFF, 7, 0}); // too short to be a cell
  });
  hold(1, 1, "'x"); // one row below a held label
  sheet.label(5, 1, "'x", 0xFF, 3);
  in_place.label(5, 1, "'x"); // the bytes after its NUL are not written
  hold(1, 3, "'y");           // two rows below
  sheet.record(15, {0xFF, 6, 0, 3, 0, '\'', 'n', 'o'});
  in_place.label(6, 3, "'no"); // given its NUL
  both([](WorksheetBuilder &b) { b.label(1, 6, "'z").label(4, 9, "'plain"); });
  hold(3, 9, "'plain"); // the cell of \m
  hold(9, 40, "'{goto}~");
  both([](WorksheetBuilder &b) { b.label(9, 40, "'the same cell"); });
  hold(9, 41, "'u");
  hold(9, 42, "'v");
  both([](WorksheetBuilder &b) {
    b.label(9, 45, "'w").label(300, 50, "'{goto}~").label(10, 60, "'" + std::string(100, 'a'));
  });
  hold(11, 60, "'" + std::string(70, 'b') + "~");
  both([](WorksheetBuilder &b) { b.number(12, 60, 2.5); });
  const Bytes source = padded(sheet, 100000);
  // The padding record, up to the end record.
  in_place.raw(Bytes(source.begin() + static_cast<long>(sheet.bytes().size()), source.end() - 4));

  TempDir dir;
  write_file(dir.file("m.wk1"), source);
  ASSERT_EQ(run_program(kProgram, {"-vs", "m"}, dir.path()).status, 0);
  const Bytes target = read_file(dir.file("m.wk2"));
  const Bytes &expected = in_place.bytes();
  ASSERT_GT(target.size(), expected.size());
  EXPECT_EQ(Bytes(target.begin(), target.begin() + static_cast<long>(expected.size())), expected);
  std::sort(held.begin(), held.end());
  EXPECT_EQ(tail_cells(target, expected.size()), held);
}

// Outside the translation range even a macro is written in place.
TEST(LabelFilter, LowMemoryModeHoldsOnlyWhatIsInTheRange) {
  WorksheetBuilder sheet, in_place;
  sheet.beginning();
  in_place.beginning();
  for (auto [column, row] : {std::pair{0, 0}, {1, 1}, {3, 1}, {2, 2}, {1, 3}, {2, 3}}) {
    sheet.label(column, row, "'{goto}~");
    if (!(column >= 1 && column <= 2 && row >= 1 && row <= 2)) // B2..C3
      in_place.label(column, row, "'{goto}~");
  }
  const Bytes source = padded(sheet, 100000);
  in_place.raw(Bytes(source.begin() + static_cast<long>(sheet.bytes().size()), source.end() - 4));
  TempDir dir;
  write_file(dir.file("m.wk1"), source);
  ASSERT_EQ(run_program(kProgram, {"-vsr", "B2..C3", "m"}, dir.path()).status, 0);
  const Bytes target = read_file(dir.file("m.wk2"));
  const Bytes &expected = in_place.bytes();
  ASSERT_GT(target.size(), expected.size());
  EXPECT_EQ(Bytes(target.begin(), target.begin() + static_cast<long>(expected.size())), expected);
  const std::vector<std::pair<int, int>> held{{1, 1}, {2, 2}};
  EXPECT_EQ(tail_cells(target, expected.size()), held);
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
