// Worksheets that are damaged, odd or too large, one small worksheet a row,
// through both built programs: the report, the exit status and the target
// each one gives. A job that fails leaves the target that was there as it
// was and no temporary file.
#include <gtest/gtest.h>

#include <ostream>

#include "editions/edition.h"
#include "support/files.h"
#include "support/worksheet_builder.h"

namespace dolmet::testing {
namespace {

using Role = std::string_view MessageTable::*;

// The test checks untouched and copy against both programs. For bytes and written it leans on
// label_records to tell that a target is a whole stream.
enum class Target {
  untouched, // the file that bore the target's name is as it was
  copy,      // the source, byte for byte
  bytes,     // the row's bytes (in the English edition; the French one translates otherwise)
  written,   // a new target, a whole record stream
};

// Rows fill this positionally, so a row that sets options or labels must also give expected, as {}
// when it has none.
struct BadInput {
  std::string name;
  Bytes source;
  int status;
  Role message; // the whole report (with -vs); none: an empty report
  Target target;
  Bytes expected = {};
  std::vector<std::string> options = {"-vs"};
  int labels = -1; // label records the target must hold, when not -1
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// dumping the bytes of the struct.
void PrintTo(const BadInput &c, std::ostream *out) { *out << c.name; }

WorksheetBuilder begun() {
  WorksheetBuilder b;
  b.beginning();
  return b;
}

// Padded with an opaque record to size bytes, for low-memory mode.
Bytes padded(WorksheetBuilder b, size_t size) {
  // The 8 is this record's own 4-byte header plus the 4-byte end record, so the result is exactly
  // size bytes. The size must be at least 8 more than what b holds, or the unsigned subtraction
  // wraps.
  b.record(0x96, Bytes(size - b.bytes().size() - 8, 0));
  return b.end().bytes();
}

Bytes names(int count) {
  WorksheetBuilder b = begun();
  // Each name is distinct and covers one cell, from A1 downwards, so the count of names is the
  // only thing that varies.
  for (int i = 0; i < count; ++i)
    b.range_name("n" + std::to_string(i), 0, i, 0, i);
  return b.end().bytes();
}

// Labels that look like macros, in the order the spreadsheet stores them.
WorksheetBuilder labels(int count) {
  WorksheetBuilder b = begun();
  // Fills columns A and B row by row: 0 is A1, 1 is B1, 2 is A2, and 11999 is B6000. The caller
  // adds the end record, so more labels can follow.
  for (int i = 0; i < count; ++i)
    b.label(i % 2, i / 2, "'~");
  return b;
}

// A macro \m at B1 over the given lines.
WorksheetBuilder macro(const std::vector<std::string> &lines) {
  WorksheetBuilder b = begun();
  b.range_name("\\m", 1, 0, 1, 0);
  for (size_t i = 0; i < lines.size(); ++i)
    b.label(1, static_cast<int>(i), lines[i]);
  return b;
}

Bytes name_body(size_t size) {
  Bytes body = WorksheetBuilder().range_name("\\m", 1, 0, 1, 0).bytes();
  // Drops the 4-byte record header, leaving the body alone. The resize then either cuts it (20
  // keeps the first corner and loses the last) or lengthens it with 0xAB.
  body.erase(body.begin(), body.begin() + 4);
  body.resize(size, 0xAB);
  return body;
}

std::vector<BadInput> cases() {
  const Role none = nullptr;
  std::vector<BadInput> c;
  const Role bad = &MessageTable::msg_bad_format;
  c.push_back({"empty_file", {}, 3, bad, Target::untouched});
  c.push_back({"first_record_not_the_beginning",
               WorksheetBuilder().number(0, 0, 1).beginning().end().bytes(), 3, bad,
               Target::untouched});
  c.push_back({"beginning_record_of_length_3",
               WorksheetBuilder().record(0, {6, 4, 0}).end().bytes(), 3, bad, Target::untouched});
  // Runs one version past each end of the accepted span 1028 to 1030, so both limits are pinned.
  for (uint16_t version = 1027; version <= 1031; ++version) {
    Bytes ws = WorksheetBuilder().beginning(version).number(1, 1, 2).end().bytes();
    const bool known = version >= 1028 && version <= 1030;
    c.push_back({"format_version_" + std::to_string(version), ws, known ? 0 : 3, known ? none : bad,
                 known ? Target::copy : Target::untouched});
  }
  c.push_back({"beginning_header_cut_short", {0, 0, 2}, 3, bad, Target::untouched});
  // Three of the four header bytes are there. The fragment is dropped and the target gets an end
  // record in its place.
  c.push_back({"record_header_cut_short", begun().number(0, 0, 1).raw({0x0E, 0, 0x0D}).bytes(), 0,
               none, Target::bytes, begun().number(0, 0, 1).end().bytes()});
  c.push_back({"record_header_of_one_byte", begun().raw({0x0E}).bytes(), 0, none, Target::bytes,
               begun().end().bytes()});
  // The header promises 6 bytes and 2 follow; the other four come out as 0xFF and the stream is
  // closed with an end record.
  c.push_back({"opaque_body_cut_short", begun().record_with_length(0x33, 6, {1, 2}).bytes(), 0,
               none, Target::bytes,
               begun().record(0x33, {1, 2, 0xFF, 0xFF, 0xFF, 0xFF}).end().bytes()});
  // Seven of 12 bytes are present, so five 0xFF join the text. No NUL is among them, so one is
  // added and the record in the target is 13 bytes long.
  c.push_back({"label_body_cut_short",
               begun().record_with_length(15, 12, {0xFF, 0, 0, 0, 0, '\'', 'a'}).bytes(), 0, none,
               Target::bytes, begun().label(0, 0, "'a\xFF\xFF\xFF\xFF\xFF").end().bytes()});
  Bytes cut_name{'\\', 'm', 0};
  cut_name.resize(24, 0xFF);
  c.push_back({"range_name_body_cut_short",
               begun().record_with_length(11, 24, {'\\', 'm', 0}).bytes(), 0, none, Target::bytes,
               begun().record(11, cut_name).end().bytes()});
  c.push_back({"label_without_nul", begun().record(15, {0xFF, 0, 0, 0, 0, '\'', 'a'}).end().bytes(),
               0, none, Target::bytes, begun().label(0, 0, "'a").end().bytes()});
  for (size_t length = 0; length <= 5; ++length) {
    Bytes body{0xFF, 1, 0, 1, 0};
    // Keeps a prefix of the five bytes that precede a label's text, so no length here has any
    // text. The normal label after it shows that reading stays in step.
    body.resize(length);
    c.push_back({"label_record_of_length_" + std::to_string(length),
                 begun().record(15, body).label(2, 2, "'x").end().bytes(), 0, none, Target::bytes,
                 begun().record(15, body).label(2, 2, "'x").end().bytes()});
  }
  // The name's first corner is B1, its last corner is not in the record.
  c.push_back({"range_name_body_of_20_bytes",
               begun().record(11, name_body(20)).label(1, 0, "'/wcs12~").end().bytes(), 0, none,
               Target::bytes,
               begun().record(11, name_body(20)).label(1, 0, "'/fcd12~").end().bytes()});
  c.push_back({"range_name_body_of_40_bytes",
               begun().record(71, name_body(40)).label(1, 0, "'/wcs12~").end().bytes(), 0, none,
               Target::bytes,
               begun().record(71, name_body(40)).label(1, 0, "'/fcd12~").end().bytes()});
  c.push_back({"400_range_names", names(400), 0, none, Target::copy});
  c.push_back(
      {"401_range_names", names(401), 3, &MessageTable::msg_too_many_ranges, Target::untouched});
  c.push_back(
      {"12000_labels", labels(12000).end().bytes(), 0, none, Target::written, {}, {"-vs"}, 12000});
  c.push_back({"12001_labels", labels(12001).end().bytes(), 3, &MessageTable::msg_too_many_labels,
               Target::untouched});
  // Column 200 lies outside A1..C8192, yet this label still counts as number 12001: the limit
  // applies to the labels of the sheet, not to those of the range.
  c.push_back({"label_outside_the_range_after_12000",
               labels(12000).label(200, 0, "'outside").end().bytes(),
               3,
               &MessageTable::msg_too_many_labels,
               Target::untouched,
               {},
               {"-vsr", "A1..C8192"}});
  // Row 5 comes before row 4 here, and the padding brings the file to 100000 bytes.
  c.push_back({"labels_out_of_row_order_in_low_memory_mode",
               padded(begun().label(1, 5, "'{goto}~").label(1, 4, "'{goto}~"), 100000), 3,
               &MessageTable::msg_impossible, Target::untouched});
  // 65535 is the largest length the 16-bit field can hold; the second record has the largest
  // opcode as well.
  c.push_back(
      {"opaque_records_of_length_65535",
       begun().record(0x96, Bytes(65535, 0x5A)).record(0xFFFF, Bytes(65535, 1)).end().bytes(), 0,
       none, Target::copy});
  // The branch leads back to the cell it stands in, so the row passes only if following macros
  // comes to an end.
  c.push_back({"macro_branching_to_itself", macro({"'{branch \\m}"}).end().bytes(), 0, none,
               Target::bytes, macro({"'{branche \\m}"}).end().bytes()});
  c.push_back({"macro_looping_over_two_cells", macro({"'/wcs12~", "'{branch \\m}"}).end().bytes(),
               0, none, Target::bytes, macro({"'/fcd12~", "'{branche \\m}"}).end().bytes()});
  // Both records are for B1, and the target must keep the two of them rather than merge them.
  c.push_back({"two_label_records_for_one_cell",
               macro({"'/wcs12~"}).label(1, 0, "'/wcs12~").end().bytes(),
               0,
               none,
               Target::written,
               {},
               {"-vs"},
               2});
  WorksheetBuilder same = begun();
  for (int i = 0; i < 201; ++i)
    same.label(1, 0, "'/wcs12~");
  c.push_back(
      {"201_labels_of_one_cell", same.end().bytes(), 0, none, Target::written, {}, {"-vs"}, 201});
  return c;
}

// The label records of a record stream, or -1 when it is no whole stream
// ending in the end record.
int label_records(const Bytes &b) {
  size_t at = 0;
  int count = 0;
  while (b.size() - at >= 4) {
    unsigned opcode = b[at] | (b[at + 1] << 8);
    size_t length = b[at + 2] | (b[at + 3] << 8);
    // Compares with what is left instead of adding to at, so at never passes the end and the
    // subtraction in the loop condition cannot wrap.
    if (b.size() - at - 4 < length)
      return -1;
    at += 4 + length;
    if (opcode == 15)
      ++count;
    // The end record counts only when it is empty and last: a single byte after it gives -1.
    if (opcode == 1)
      return at == b.size() && length == 0 ? count : -1;
  }
  return -1;
}

class BadInputs : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputs, ReportStatusAndTarget) {
  const BadInput &c = GetParam();
  struct Program {
    BuiltProgram program;
    const Edition &edition;
  };
  for (const Program &p : {Program{english_program(), english_edition()},
                           Program{french_program(), french_edition()}}) {
    SCOPED_TRACE(p.program.path);
    // Compares addresses, so it relies on english_edition() returning the same object at each
    // call.
    const bool english = &p.edition == &english_edition();
    TempDir dir;
    write_file(dir.file("a.wk1"), c.source);
    // The old target has known content, so a failed job that touched it shows up.
    const Bytes before{'o', 'l', 'd'};
    write_file(dir.file("kept.wk2"), before);
    std::vector<std::string> args = c.options;
    args.push_back("a");
    args.push_back("kept");
    RunResult r = run_program(p.program, args, dir.path());
    EXPECT_EQ(r.status, c.status);
    if (c.message == nullptr) {
      EXPECT_EQ(r.output, "");
    } else {
      EXPECT_EQ(r.output, p.edition.messages.*c.message);
    }
    EXPECT_EQ(read_file(dir.file("a.wk1")), c.source);
    // The two files are the source and the target.
    EXPECT_EQ(list_dir(dir.path()).size(), 2u) << "a temporary file left";
    const Bytes target = read_file(dir.file("kept.wk2"));
    switch (c.target) {
    case Target::untouched:
      EXPECT_EQ(target, before);
      break;
    case Target::copy:
      EXPECT_EQ(target, c.source);
      break;
    case Target::bytes:
      if (english) {
        EXPECT_EQ(target, c.expected);
      } else {
        EXPECT_GE(label_records(target), 0);
      }
      break;
    case Target::written:
      EXPECT_GE(label_records(target), 0);
      break;
    }
    // Runs for the French program too, where a broken stream gives -1 and fails the comparison.
    if (c.labels >= 0) {
      EXPECT_EQ(label_records(target), c.labels);
    }
  }
}

// The row names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rows, BadInputs, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<BadInput> &p) { return p.param.name; });

} // namespace
} // namespace dolmet::testing
