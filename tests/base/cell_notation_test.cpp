#include "base/cell_notation.h"

#include <gtest/gtest.h>

#include <string>

namespace dolmet {
namespace {

struct RangeCase {
  const char *text;
  int first_column, first_row, last_column, last_row;
};

// Missing corners read as -1, so swapping and clamping decide the result.
TEST(ParseRange, FollowsTheDocumentedResults) {
  const RangeCase cases[] = {
      {"A1..H40", 0, 0, 7, 39},     {"h40.a1", 0, 0, 7, 39},
      {"A1...B2", 0, 0, 1, 1},      {"C3", 0, 0, 2, 2},
      {"A1", 0, 0, 0, 0},           {"A1:B5", 0, 0, 0, 0},
      {"A0..B5", 0, 0, 1, 4},       {"A1..IV9999", 0, 0, 255, 8191},
      {"", 0, 0, -1, -1},           {" A1..B5", 0, 0, -1, -1},
      {"IW1..IZ9", 256, 0, 255, 8}, {"b5..a1", 0, 0, 1, 4},
      {"iv8192", 0, 0, 255, 8191},  {"A1B2", 0, 0, 1, 1},
      {"A1..B2junk", 0, 0, 1, 1},
  };
  for (const RangeCase &c : cases) {
    CellRange range = parse_range(c.text);
    EXPECT_EQ(range.first.column, c.first_column) << c.text;
    EXPECT_EQ(range.first.row, c.first_row) << c.text;
    EXPECT_EQ(range.last.column, c.last_column) << c.text;
    EXPECT_EQ(range.last.row, c.last_row) << c.text;
  }
}

// Each reader stops at the first character it does not take and leaves pos there.
TEST(ParseNotation, ReadsLettersAndDigitsAndAdvances) {
  struct Case {
    const char *text;
    int column;
    int row;
    size_t consumed;
  };
  const Case cases[] = {
      {"A1", 0, 0, 2},    {"iv8192", 255, 8191, 6}, {"Zz10x", 701, 9, 4},
      {"AB10", 27, 9, 4}, {"7", -1, 6, 1},          {"B0", 1, -1, 2},
      {".A1", -1, -1, 0}, {"", -1, -1, 0},          {"a", 0, -1, 1},
  };
  for (const Case &c : cases) {
    const char *pos = c.text;
    EXPECT_EQ(parse_column_letters(pos), c.column) << c.text;
    EXPECT_EQ(parse_row_number(pos), c.row) << c.text;
    EXPECT_EQ(static_cast<size_t>(pos - c.text), c.consumed) << c.text;
  }
}

// Long inputs wrap like 16-bit arithmetic instead of overflowing.
TEST(ParseNotation, LongInputsWrapAtSixteenBits) {
  const char *digits = "99999"; // 99999 mod 65536 = 34463, less one, as signed 16 bits
  EXPECT_EQ(parse_row_number(digits), static_cast<int16_t>(34462));
  const char *many = "1234567890123456789012345";
  parse_row_number(many);
  EXPECT_EQ(*many, '\0');
  const char *letters = "ZZZZZZZZZZZZZZZZZZZZ";
  parse_column_letters(letters);
  EXPECT_EQ(*letters, '\0');
  // A wrapped row below the first corner is swapped into the first place and clamped.
  CellRange range = parse_range("A1..IV99999");
  EXPECT_EQ(range.first.row, 0);
  EXPECT_EQ(range.last.row, 0);
}

TEST(AppendNotation, WritesColumnLettersInBijectiveBase26) {
  const std::pair<int, const char *> cases[] = {
      {0, "A"},    {25, "Z"},   {26, "AA"},   {51, "AZ"},   {52, "BA"},
      {255, "IV"}, {701, "ZZ"}, {702, "AAA"}, {-1, "CRXP"}, // -1 is taken as 65535
  };
  for (const auto &[column, letters] : cases) {
    std::string out;
    append_column_letters(out, static_cast<int16_t>(column));
    EXPECT_EQ(out, letters) << column;
  }
}

TEST(AppendNotation, WritesCellsAndRangesInCapitals) {
  std::string out;
  append_cell(out, 27, 9);
  EXPECT_EQ(out, "AB10");
  out = "at ";
  append_range(out, parse_range("c3"));
  EXPECT_EQ(out, "at A1..C3");
  out.clear();
  append_range(out, parse_range("c3..c3"));
  EXPECT_EQ(out, "C3..C3");
  out.clear();
  append_range(out, parse_range("a1..iv8192"));
  EXPECT_EQ(out, "A1..IV8192");
  out.clear();
  append_row_number(out, 32767);
  EXPECT_EQ(out, "32768");
}

} // namespace
} // namespace dolmet
