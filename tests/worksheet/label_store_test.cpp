// The label store: held cells and their texts stay put and intact while
// more are held and texts are replaced.
#include "worksheet/tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dolmet {
namespace {

LabelCell *hold(JobTables &tables, int row, std::string text) {
  LabelCell cell;
  cell.row = static_cast<int16_t>(row);
  cell.text = LabelText(text.data(), text.size(), text.size());
  return hold_label(tables, cell);
}

// Texts of every length up to past a text block, a few replaced by longer
// and shorter ones on the way: every held text reads back as it was last set,
// NUL-terminated.
TEST(LabelStore, TextsStayIntactAcrossBlocksAndReplacements) {
  JobTables tables;
  std::vector<std::string> expected;
  std::vector<LabelCell *> cells;
  for (int i = 0; i < 3000; ++i) {
    const size_t n = i % 500 == 499 ? 70000 : static_cast<size_t>(i % 97);
    std::string text(n, static_cast<char>('a' + i % 26));
    cells.push_back(hold(tables, i, text));
    expected.push_back(text);
    if (i % 7 == 0) {
      // Longer than the room the cell was given, then shorter again.
      std::string longer = expected[static_cast<size_t>(i / 2)] + std::string(300, '#');
      tables.label_store.replace_text(*cells[static_cast<size_t>(i / 2)], longer);
      expected[static_cast<size_t>(i / 2)] = longer;
    }
    if (i % 11 == 0) {
      tables.label_store.replace_text(*cells[static_cast<size_t>(i / 3)], "'x");
      expected[static_cast<size_t>(i / 3)] = "'x";
    }
  }
  ASSERT_EQ(tables.labels.size(), expected.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    ASSERT_EQ(cells[i], tables.labels[i]);
    ASSERT_EQ(cells[i]->text.view(), expected[i]) << i;
    ASSERT_EQ(cells[i]->text.c_str()[expected[i].size()], '\0') << i;
    ASSERT_EQ(cells[i]->row, static_cast<int16_t>(i));
  }
}

TEST(LabelStore, HeldTextHasRoomToSpare) {
  JobTables tables;
  LabelCell *cell = hold(tables, 0, std::string(80, 'x'));
  EXPECT_EQ(cell->text.room(), 80u + 80 / 4 + 8);
  const char *place = cell->text.c_str();
  tables.label_store.replace_text(*cell, std::string(108, 'y'));
  EXPECT_EQ(cell->text.c_str(), place); // fits the room: in place
  tables.label_store.replace_text(*cell, std::string(109, 'z'));
  EXPECT_NE(cell->text.c_str(), place);
  EXPECT_EQ(cell->text.room(), 109u); // a new place of the exact size
  EXPECT_EQ(cell->text.view(), std::string(109, 'z'));
}

// Texts longer than the blocks the store begins with, as the first held:
// each gets room of its own size (a smaller block would be written past).
TEST(LabelStore, TextsLongerThanTheFirstBlocksFit) {
  JobTables tables;
  std::vector<std::string> texts;
  for (size_t n : {10000, 5000, 3, 15000, 9000, 20000, 1})
    texts.emplace_back(n, static_cast<char>('a' + n % 26));
  std::vector<LabelCell *> cells;
  for (size_t i = 0; i < texts.size(); ++i)
    cells.push_back(hold(tables, static_cast<int>(i), texts[i]));
  tables.label_store.replace_text(*cells[2], std::string(12000, '#'));
  texts[2] = std::string(12000, '#');
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i]->text.view(), texts[i]) << i;
    EXPECT_EQ(cells[i]->text.c_str()[texts[i].size()], '\0') << i;
  }
}

// A borrowed text is held where it is and never written in its place: a
// replacement gets a place of its own.
TEST(LabelStore, BorrowedTextsStayPutAndAreReplacedElsewhere) {
  JobTables tables;
  static const char kSource[] = "'{goto}A1~";
  LabelCell cell;
  cell.text = LabelText::borrowed(kSource, sizeof kSource - 1);
  LabelCell *held = hold_label(tables, cell);
  EXPECT_EQ(held->text.c_str(), kSource);
  EXPECT_EQ(held->text.room(), 0u);
  tables.label_store.replace_text(*held, "'x");
  EXPECT_NE(held->text.c_str(), kSource);
  EXPECT_EQ(held->text.view(), "'x");
  EXPECT_EQ(std::string(kSource), "'{goto}A1~");
}

} // namespace
} // namespace dolmet
