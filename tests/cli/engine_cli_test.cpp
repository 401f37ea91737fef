// The translator through the built program: the pause after a warning in a
// batch run, and a translation too long for a label record.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "support/files.h"
#include "support/worksheet_builder.h"

namespace dolmet::testing {
namespace {

const BuiltProgram kEngineProgram = english_program();

Bytes one_macro(const std::string &first, const std::string &second) {
  WorksheetBuilder b;
  b.beginning().range_name("\\A", 1, 0, 1, 0);
  b.label(1, 0, first).label(1, 1, second);
  return b.end().bytes();
}

TEST(EngineCli, PausesReadOneByteAndNeverWaitAtTheEndOfInput) {
  // Two lines with a syntax error each: two pauses, with no input, one byte
  // of input, more input than pauses, and the null device as input.
  const auto null_input = [] {
    const int null = ::open("/dev/null", O_RDONLY);
    return null >= 0 && ::dup2(null, 0) == 0;
  };
  for (const std::string input : {"", "x", "xyz", "null"}) {
    TempDir dir;
    write_file(dir.file("m.wk1"), one_macro("'/wz~", "'/wz~"));
    RunResult r = input == "null"
                      ? run_program(kEngineProgram, {"-v", "m"}, dir.path(), "", null_input)
                      : run_program(kEngineProgram, {"-v", "m"}, dir.path(), input);
    EXPECT_EQ(r.status, 0) << input;
    EXPECT_EQ(r.output, "\tB1 : '/wz~\nSyntax error\n\t\t'/fz~\n\a"
                        "\tB2 : '/wz~\nSyntax error\n\t\t'/fz~\n\a")
        << input;
    EXPECT_EQ(read_file(dir.file("m.wk2")), one_macro("'/fz~", "'/fz~"));
  }
}

TEST(EngineCli, TranslationTooLongForARecordKeepsTheSourceText) {
  std::string line = "'";
  for (int i = 0; i < 10000; ++i)
    line += "@sum()";
  line += "~"; // 60002 characters; 80002 in French, more than a record holds
  TempDir dir;
  write_file(dir.file("m.wk1"), one_macro(line, "'{goto}B1~"));
  RunResult r = run_program(kEngineProgram, {"-vs", "m"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, "\tB1 : " + line + "\nWarning: translated label too long\n");
  EXPECT_EQ(read_file(dir.file("m.wk2")), one_macro(line, "'{va}B1~"));
}

} // namespace
} // namespace dolmet::testing
