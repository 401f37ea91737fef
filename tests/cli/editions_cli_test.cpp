// Both programs on the command line: the failures and refusals each reports
// in its own texts, the French edition's numbering of the national versions
// in its option digits, and what each program holds of the other edition.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string_view>

#include "editions/edition.h"
#include "support/files.h"
#include "support/worksheet_builder.h"

namespace dolmet::testing {
namespace {

struct Program {
  const char *name;
  BuiltProgram binary;
  const Edition &edition;
};

const Program kPrograms[] = {
    {"dolmet", english_program(), english_edition()},
    {"dolmet_fr", french_program(), french_edition()},
};

struct RefusalCase {
  const char *name;
  Bytes source; // written as a.wk1 unless empty
  std::vector<std::string> args;
  std::string_view MessageTable::*message;
  int status;
};

const RefusalCase kRefusals[] = {
    {"upper_case_option", {}, {"-V", "a"}, &MessageTable::msg_usage, 2},
    {"digit_7", {}, {"-7", "a"}, &MessageTable::msg_usage, 2},
    {"range_without_source", {}, {"-r", "A1..B5"}, &MessageTable::msg_invalid_range, 2},
    {"no_source", {}, {"-v", "missing"}, &MessageTable::msg_cannot_open_input, 3},
    {"not_a_worksheet", {0, 0, 2, 0, 3, 4}, {"-v", "a"}, &MessageTable::msg_bad_format, 3},
    {"no_target_directory",
     WorksheetBuilder().beginning().end().bytes(),
     {"-v", "a", "nowhere/b"},
     &MessageTable::msg_cannot_open_output,
     3},
    {"same_file",
     WorksheetBuilder().beginning().end().bytes(),
     {"-v", "a.wk1", "./a.wk1"},
     &MessageTable::msg_same_file,
     3},
    {"disk_full",
     WorksheetBuilder().beginning().end().bytes(),
     {"-v", "a", "/dev/./full"},
     &MessageTable::msg_disk_full,
     3},
};

TEST(EditionsCli, EachProgramRefusesInItsOwnTexts) {
  for (const Program &program : kPrograms) {
    for (const RefusalCase &c : kRefusals) {
      SCOPED_TRACE(std::string(program.name) + " " + c.name);
      TempDir dir;
      if (!c.source.empty())
        write_file(dir.file("a.wk1"), c.source);
      const RunResult r = run_program(program.binary, c.args, dir.path());
      EXPECT_EQ(r.status, c.status);
      EXPECT_EQ(r.output, std::string(program.edition.messages.*c.message));
      EXPECT_FALSE(file_exists(dir.file("a.wk2")));
    }
  }
}

TEST(EditionsCli, EachProgramReportsInItsOwnTexts) {
  const std::pair<const Program &, std::string> expected[] = {
      {kPrograms[0], "Translating m.wk1 into m.wk2, range A1..B5\n\nTranslating macro \\A:\n"
                     "\tB1 : '{goto}A1~\n\t\t'{va}A1~\n"},
      {kPrograms[1],
       "Traduction de m.wk1 dans m.wk2, champ A1..B5\n\nTraduction de la macro \\A :\n"
       "\tB1 : '{goto}A1~\n\t\t'{va}A1~\n"},
  };
  for (const auto &[program, report] : expected) {
    SCOPED_TRACE(program.name);
    TempDir dir;
    WorksheetBuilder b;
    b.beginning().range_name("\\A", 1, 0, 1, 0).label(1, 0, "'{goto}A1~").end();
    write_file(dir.file("m.wk1"), b.bytes());
    const RunResult r = run_program(program.binary, {"-sr", "a1..b5", "m"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, report);
  }
}

// Where no macro is translated the editions do not differ: the French
// program writes the target the English one writes (whose bytes the
// English program's own tests check), with the same status.
TEST(EditionsCli, RecordsPassThroughBothProgramsAlike) {
  Bytes no_nul = WorksheetBuilder::label_body(0, 0, "'abc");
  no_nul.pop_back();
  const struct {
    const char *name;
    Bytes sheet;
    std::vector<std::string> args;
  } cases[] = {
      {"minimal", WorksheetBuilder().beginning().end().bytes(), {"-v", "a"}},
      {"opaque_records",
       WorksheetBuilder()
           .beginning(0x0404)
           .number(0, 0, 1.5)
           .record(0x96, Bytes(65535, 0x5A))
           .range_name("data", 1, 1, 1, 3)
           .record(0xFFFF, {1, 2, 3})
           .end()
           .bytes(),
       {"-v", "a"}},
      {"labels_in_and_out_of_range",
       WorksheetBuilder()
           .beginning()
           .label(3, 3, "'inside")
           .label(9, 9, "'outside", 0xFF, 2)
           .number(0, 0, 1.0)
           .end()
           .bytes(),
       {"-vr", "d4..e5", "a"}},
      {"no_end_record", WorksheetBuilder().beginning().number(1, 1, 2.0).bytes(), {"-v", "a"}},
      {"end_record_with_length",
       WorksheetBuilder().beginning().number(1, 1, 2.0).end(4).number(2, 2, 3.0).bytes(),
       {"-v", "a"}},
      {"record_cut_short",
       WorksheetBuilder().beginning().record_with_length(0x33, 6, {1, 2}).bytes(),
       {"-v", "a"}},
      {"label_without_nul",
       WorksheetBuilder().beginning().record(15, no_nul).record(15, {0xFF, 1, 0}).end().bytes(),
       {"-v", "a"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Bytes> targets;
    for (const Program &program : kPrograms) {
      TempDir dir;
      write_file(dir.file("a.wk1"), c.sheet);
      const RunResult r = run_program(program.binary, c.args, dir.path());
      EXPECT_EQ(r.status, 0) << program.name << " said: " << r.errors;
      EXPECT_EQ(r.output, "") << program.name;
      targets.push_back(read_file(dir.file("a.wk2")));
    }
    EXPECT_FALSE(targets[0].empty());
    EXPECT_EQ(targets[1], targets[0]);
  }
}

struct VersionCase {
  const char *name;
  std::string options;
  std::string line;       // macro \A at B1
  std::string translated; // the same cell in the target
  std::string report;     // the bells of versions that fell back to English
  int status = 0;
};

void PrintTo(const VersionCase &c, std::ostream *out) { *out << c.name; }

class FrenchVersions : public ::testing::TestWithParam<VersionCase> {};

// The French edition's option digits: a source index 0 to 4, then a target
// number 0 to 5 (English, French, German, Spanish, Italian); versions without
// tables fall back to English after the bell.
TEST_P(FrenchVersions, TranslatesBetweenTheVersionsItsDigitsName) {
  const VersionCase &c = GetParam();
  TempDir dir;
  WorksheetBuilder in;
  in.beginning().range_name("\\A", 1, 0, 1, 0).label(1, 0, c.line).end();
  write_file(dir.file("classeur.wk1"), in.bytes());
  const RunResult r = run_program(french_program(), {c.options, "classeur"}, dir.path());
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.output, c.report);
  if (c.status != 0)
    return;
  WorksheetBuilder out;
  out.beginning().range_name("\\A", 1, 0, 1, 0).label(1, 0, c.translated).end();
  EXPECT_EQ(read_file(dir.file("classeur.wk2")), out.bytes());
}

const std::string kUsage = "syntaxe : dolmet [-vaem[r range]] source[.wk1] [dest[.wk2]]\n";

INSTANTIATE_TEST_SUITE_P(
    Options, FrenchVersions,
    ::testing::Values(
        VersionCase{"start_up_release_1A_to_french", "-vs", "'{goto}A1~", "'{va}A1~", ""},
        VersionCase{"e_french_to_english", "-vse", "'{va}A1~", "'{goto}A1~", ""},
        VersionCase{"21_french_to_french", "-vs21", "'{va}A1~@absolu(1)", "'{va}A1~@absolu(1)", ""},
        VersionCase{"20_french_to_english", "-vs20", "'{va}A1~@absolu(1)", "'{goto}A1~@abs(1)", ""},
        VersionCase{"22_french_to_german", "-vs22", "'{va}A1~", "'{Gehezu}A1~", ""},
        VersionCase{"3_german_to_french", "-vs3", "'{Gehezu}A1~", "'{va}A1~", ""},
        VersionCase{"45_both_fall_back", "-vs45", "'{goto}A1~", "'{goto}A1~", "\a\a"},
        VersionCase{"14_italian_target_falls_back", "-vs14", "'{goto}A1~", "'{goto}A1~", "\a"},
        VersionCase{"e2_e_then_french_source", "-vse2", "'{va}A1~", "'{goto}A1~", ""},
        VersionCase{"5_is_no_source_digit", "-vs5", "'x", "'x", kUsage, 2},
        VersionCase{"06_6_is_no_target_digit", "-vs06", "'x", "'x", kUsage, 2},
        VersionCase{"a_is_no_option", "-va", "'x", "'x", kUsage, 2}),
    [](const ::testing::TestParamInfo<VersionCase> &p) { return std::string(p.param.name); });

// How many times text stands in the bytes.
size_t count_of(const Bytes &bytes, std::string_view text) {
  size_t n = 0;
  for (auto at = bytes.begin();; ++at) {
    at = std::search(at, bytes.end(), text.begin(), text.end(),
                     [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); });
    if (at == bytes.end())
      return n;
    ++n;
  }
}

// 201 automatic macros, more than the queue's 200: the English edition scans
// again for those left, the French edition's one scan leaves the last one.
TEST(EditionsCli, AutomaticMacrosBeyondAFullQueue) {
  WorksheetBuilder in;
  in.beginning();
  for (int i = 0; i < 201; ++i)
    in.label(0, 2 * i, "'{goto}A1~");
  in.end();
  const std::pair<const Program &, size_t> expected[] = {{kPrograms[0], 201}, {kPrograms[1], 200}};
  for (const auto &[program, translated] : expected) {
    SCOPED_TRACE(program.name);
    TempDir dir;
    write_file(dir.file("m.wk1"), in.bytes());
    const RunResult r = run_program(program.binary, {"-vs", "m"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "");
    const Bytes out = read_file(dir.file("m.wk2"));
    EXPECT_EQ(count_of(out, "'{va}A1~"), translated);
    EXPECT_EQ(count_of(out, "'{goto}A1~"), 201 - translated);
  }
  // The one left is the last in the table's order (column by column).
  TempDir dir;
  write_file(dir.file("m.wk1"), in.bytes());
  ASSERT_EQ(run_program(french_program(), {"-vs", "m"}, dir.path()).status, 0);
  const Bytes out = read_file(dir.file("m.wk2"));
  const Bytes last = WorksheetBuilder::label_body(0, 400, "'{goto}A1~");
  EXPECT_NE(std::search(out.begin(), out.end(), last.begin(), last.end()), out.end());
}

// What a program's file holds, as bytes.
bool holds(const Bytes &file, std::string_view text) {
  return std::search(file.begin(), file.end(), text.begin(), text.end(),
                     [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }) != file.end();
}

// A program's code and data: the file itself, or for a script that holds
// its code in base64 (the node build's), that code decoded.
Bytes base64_at(Bytes::const_iterator at, Bytes::const_iterator end) {
  Bytes code;
  uint32_t bits = 0;
  int count = 0;
  for (; at != end; ++at) {
    const char c = static_cast<char>(*at);
    int value;
    if (c >= 'A' && c <= 'Z')
      value = c - 'A';
    else if (c >= 'a' && c <= 'z')
      value = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      value = c - '0' + 52;
    else if (c == '+' || c == '/')
      value = c == '+' ? 62 : 63;
    else
      break;
    bits = (bits << 6) | static_cast<uint32_t>(value);
    if (++count % 4 == 0)
      for (int shift : {16, 8, 0})
        code.push_back(static_cast<uint8_t>(bits >> shift));
  }
  return code;
}

Bytes program_code(const std::string &path) {
  const Bytes file = read_file(path);
  const std::string_view mark = "base64,";
  Bytes code;
  for (auto at = file.begin();
       (at = std::search(at, file.end(), mark.begin(), mark.end())) != file.end();) {
    at += static_cast<long>(mark.size());
    if (Bytes decoded = base64_at(at, file.end()); decoded.size() > code.size())
      code = std::move(decoded);
  }
  return code.empty() ? file : code;
}

// Each program links one edition: the English program holds neither the
// French MessageTable nor the French edition's table sets.
TEST(EditionsCli, EachProgramHoldsOnlyItsOwnEditionsData) {
  const Bytes english = program_code(english_program().path);
  const Bytes french = program_code(french_program().path);
  const std::string_view french_only[] = {
      "Traduction de la macro",            // msg_macro_header
      "Version en projet",                 // msg_not_implemented
      "Utilitaire DOLMET",                 // msg_title
      std::string_view("kldren\0", 7),     // German functions, code 90
      std::string_view("Zeichnen\0", 9),   // German keys, code 27
      std::string_view("sautdroit\0", 10), // French keys, code 2
      std::string_view("R\x81"
                       "cktaste\0",
                       10), // German keys, code 1
  };
  for (std::string_view text : french_only) {
    EXPECT_FALSE(holds(english, text)) << text;
    EXPECT_TRUE(holds(french, text)) << text;
  }
  // Nor does the French program hold the English MessageTable.
  for (std::string_view text : {"Translating macro", "Not yet implemented", "Arvel Macro"}) {
    EXPECT_TRUE(holds(english, text)) << text;
    EXPECT_FALSE(holds(french, text)) << text;
  }
}

} // namespace
} // namespace dolmet::testing
