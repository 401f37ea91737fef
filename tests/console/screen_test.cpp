// The cell operations every screen back end shares, the dumps, and the
// memory back end's scripted keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "console/screen_memory.h"

namespace dolmet {
namespace {

// Row 0 as text, for the move and scroll cases.
std::string row_text(const Screen &screen, int row) { return screen_dump(screen, row, 1); }

// The cast to uint8_t keeps a char above 127 from sign-extending over the attribute in the high
// byte. Text past column 79 is refused by put_cell, not wrapped.
void write_text(Screen &screen, int column, int row, std::string_view text, uint16_t attribute) {
  for (char c : text)
    screen.put_cell(static_cast<Cell>(attribute | static_cast<uint8_t>(c)), column++, row);
}

// Column and row are each checked, not just the index they give: (80, 0) would otherwise be cell
// 80, the start of row 1.
TEST(ScreenCells, PutCellChecksThePosition) {
  const std::pair<int, int> off_screen[] = {{80, 0}, {0, 25}, {-1, 0}, {0, -1}, {80, 25}};
  ScreenMemory screen;
  for (const auto &[column, row] : off_screen) {
    EXPECT_EQ(screen.put_cell(0x0741, column, row), -1) << column << "," << row;
  }
  for (Cell c : screen.cells())
    ASSERT_EQ(c, 0);
  EXPECT_EQ(screen.put_cell(0x0741, 79, 24), 1);
  EXPECT_EQ(screen.get_cell_at(1999), 0x0741);
}

// The last two arguments are the count and the step between cells. A count of 0 succeeds and
// writes nothing; a step of 80 from cell 82 goes on to 162 and 242.
TEST(ScreenCells, PutRunChecksOnlyItsStart) {
  ScreenMemory screen;
  EXPECT_EQ(screen.put_run(0x0741, 0, 25, 5, 1), -1);
  EXPECT_EQ(screen.put_run(0x0741, 3, 3, 0, 1), 1);
  for (Cell c : screen.cells())
    ASSERT_EQ(c, 0);
  EXPECT_EQ(screen.put_run(0x0742, 2, 1, 3, 80), 1); // down a column
  EXPECT_EQ(screen_dump(screen, 0, 5), "\n  B\n  B\n  B\n\n");
  EXPECT_EQ(screen.put_run(0x0743, 78, 0, 3, 1), 1); // runs on into the next row
  EXPECT_EQ(screen.get_cell_at(80), 0x0743);
}

TEST(ScreenCells, MoveCellsBothDirections) {
  ScreenMemory screen;
  write_text(screen, 0, 0, "abcdefg", 0x0700);
  // Source and target overlap, so the copy starts with 4 to 5 and ends with 0 to 1. Done from the
  // left, it would spread cell 0's "a" over all the targets.
  screen.move_cells(4, 5, 5, -1); // cells 0..4 one place right, from the right end
  EXPECT_EQ(row_text(screen, 0), "aabcdeg\n");
  screen.move_cells(1, 0, 6, 1); // and back left
  EXPECT_EQ(row_text(screen, 0), "abcdegg\n");
  screen.move_cells(0, 10, 0, 1);
  EXPECT_EQ(row_text(screen, 0), "abcdegg\n");
}

class ScreenScroll : public testing::Test {
protected:
  // Rows 0..4 hold "0123456789" with the row number as its attribute.
  void SetUp() override {
    // The attribute is the row plus one, so row 0 differs from untouched cells, which hold 0. The
    // digits are alike in these rows, and only the attribute tells where a moved cell came from.
    for (int r = 0; r < 5; ++r)
      write_text(screen, 0, r, "0123456789", static_cast<uint16_t>((r + 1) << 8));
  }
  ScreenMemory screen;
};

// The rectangle is columns 2 to 4 of rows 1 to 3. Its rows 1 and 2 take the cells of rows 2 and 3,
// which the text dump cannot show, so single cells are compared too.
TEST_F(ScreenScroll, UpByOneLosesTheTopRowAndBlanksTheBottom) {
  screen.scroll_rect(2, 1, 3, 3, 1, 0x1F00);
  EXPECT_EQ(screen_dump(screen, 0, 5),
            "0123456789\n0123456789\n0123456789\n01   56789\n0123456789\n");
  EXPECT_EQ(screen.get_cell_at(1 * 80 + 2), 0x0332); // row 2's cell moved up
  EXPECT_EQ(screen.get_cell_at(3 * 80 + 2), 0x1F20); // blank in the fill attribute
  EXPECT_EQ(screen.get_cell_at(3 * 80 + 5), 0x0435); // outside the rectangle untouched
}

TEST_F(ScreenScroll, DownByOneLosesTheBottomRowAndBlanksTheTop) {
  screen.scroll_rect(2, 1, 3, 3, -1, 0x1F00);
  EXPECT_EQ(screen.get_cell_at(1 * 80 + 2), 0x1F20);
  EXPECT_EQ(screen.get_cell_at(2 * 80 + 2), 0x0232);
  EXPECT_EQ(screen.get_cell_at(3 * 80 + 2), 0x0332);
  EXPECT_EQ(screen.get_cell_at(4 * 80 + 2), 0x0532);
}

// Zero lines means blank the whole rectangle, not leave it alone; at height 0 there is nothing to
// blank.
TEST_F(ScreenScroll, ZeroLinesBlanksAndZeroHeightDoesNothing) {
  const auto before = screen.cells();
  screen.scroll_rect(0, 0, 80, 0, 0, 0x1F00);
  EXPECT_EQ(screen.cells(), before);
  screen.scroll_rect(1, 1, 2, 2, 0, 0x4F00);
  EXPECT_EQ(screen_dump(screen, 0, 4), "0123456789\n0  3456789\n0  3456789\n0123456789\n");
  EXPECT_EQ(screen.get_cell_at(2 * 80 + 2), 0x4F20);
}

TEST_F(ScreenScroll, ByMoreThanOneLine) {
  auto attributes = [this] {
    std::array<int, 5> out{};
    for (int r = 0; r < 5; ++r)
      out[static_cast<size_t>(r)] = screen.get_cell_at(r * 80) >> 8;
    return out;
  };
  screen.scroll_rect(0, 0, 10, 5, 2, 0x1F00);
  EXPECT_EQ(attributes(), (std::array<int, 5>{3, 4, 5, 0x1F, 0x1F}));
  screen.scroll_rect(0, 0, 10, 5, -2, 0x4F00);
  EXPECT_EQ(attributes(), (std::array<int, 5>{0x4F, 0x4F, 3, 4, 5}));
}

TEST(ScreenBlocks, SaveRestoreAndSwap) {
  ScreenMemory screen;
  write_text(screen, 0, 0, "screen", 0x0700);
  std::array<Cell, screen_cells> buffer{};
  buffer[0] = 0x1F62;
  // The buffer now holds "screen", and the screen a "b" followed by zeros, which the dump leaves
  // off the row's end.
  screen.swap_cells(buffer, 0, screen_cells);
  EXPECT_EQ(row_text(screen, 0), "b\n");
  EXPECT_EQ(buffer[1], 0x0763);
  screen.swap_cells(buffer, 0, 0);
  EXPECT_EQ(row_text(screen, 0), "b\n");
  screen.restore_cells(buffer, 0, screen_cells);
  EXPECT_EQ(row_text(screen, 0), "screen\n");
  std::array<Cell, screen_cells> copy{};
  screen.save_cells(copy, 0, screen_cells);
  EXPECT_EQ(copy, screen.cells());
}

TEST(ScreenDump, GlyphsOfCodePage437AndAttributes) {
  ScreenMemory screen;
  const uint8_t codes[] = {0x01, 0x00, 0x20, 0x7F, 0xB3, 0xC9, 0xE1, 0xFE, 0x41, 0x00};
  for (int i = 0; i < 10; ++i)
    screen.put_cell(static_cast<Cell>(0x1E00 | codes[i]), i, 0);
  EXPECT_EQ(screen_dump(screen, 0, 2), "☺  ⌂│╔ß■A\n\n");
  const std::string attributes = attribute_dump(screen, 0, 1);
  // Two hex digits for each of 80 cells and a newline make 161. Ten cells give 1E, and the
  // untouched eleventh gives 00.
  EXPECT_EQ(attributes.size(), 161u);
  EXPECT_EQ(attributes.substr(0, 22), "1E1E1E1E1E1E1E1E1E1E00");
}

// Type-ahead and pushed keys are told apart: key_read drops x and y and takes the pushed F1, while
// key_poll takes either kind. A key_read that finds nothing returns 0 and counts in
// reads_past_end; the empty polls do not count.
TEST(ScreenMemoryKeys, ReadDiscardsTypeAheadPollDoesNot) {
  ScreenMemory screen;
  EXPECT_EQ(screen.key_poll(), 0);
  screen.type_ahead('x');
  screen.type_ahead('y');
  screen.push_key(keys::f1);
  screen.push_key('a');
  EXPECT_EQ(screen.key_read(), keys::f1);
  EXPECT_EQ(screen.key_poll(), 'a');
  EXPECT_EQ(screen.key_poll(), 0);
  screen.type_ahead('z');
  EXPECT_EQ(screen.key_poll(), 'z');
  EXPECT_EQ(screen.key_read(), 0);
  EXPECT_EQ(screen.reads_past_end, 1);
}

// Scrolls mixed with every other cell operation: the screen must read at
// every step as a plain array of cells on which each scroll moved the rows.
TEST(ScreenModel, CellOperationsReadAsOnAPlainArray) {
  std::array<Cell, screen_cells> model{};
  ScreenMemory screen;
  uint32_t seed = 12345;
  // Gives 0 to below - 1, so below must not be 0. The fixed seed repeats the same steps on every
  // run. The low 8 bits are shifted out because they repeat after short periods in this kind of
  // generator.
  auto next = [&seed](int below) {
    seed = seed * 1103515245 + 12345;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(below));
  };
  auto model_scroll = [&model](int left, int top, int width, int height, int lines, Cell fill) {
    // With lines set to height no row has a source inside the rectangle, so all of it is blanked.
    // At height 8 and 3 lines, row 4 takes row 7, while row 5 would need row 8 and is blanked.
    if (lines == 0 || lines >= height || lines <= -height)
      lines = height;
    const std::array<Cell, screen_cells> before = model;
    for (int r = 0; r < height; ++r) {
      const int from = r + lines;
      for (int c = 0; c < width; ++c) {
        const int to = (top + r) * screen_columns + left + c;
        model[static_cast<size_t>(to)] =
            from >= 0 && from < height
                ? before[static_cast<size_t>((top + from) * screen_columns + left + c)]
                : static_cast<Cell>((fill & 0xFF00) | 0x20);
      }
    }
  };
  // The report window most of the time, where the dialogue scrolls.
  struct Rect {
    int left, top, width, height;
  };
  // Half the entries are the same window, so about half the scrolls hit it. The last is that
  // window without its top row, which mixes scrolls of overlapping areas.
  const Rect rects[] = {{2, 11, 76, 8}, {2, 11, 76, 8}, {2, 11, 76, 8},
                        {0, 0, 80, 25}, {10, 3, 20, 5}, {2, 12, 76, 7}};
  std::array<Cell, screen_cells> saved{};
  for (int step = 0; step < 6000; ++step) {
    const Cell cell = static_cast<Cell>(next(0x10000));
    const int index = next(screen_cells);
    switch (next(10)) {
    case 0:
    case 1: {
      const Rect &r = rects[next(6)];
      // The amount runs from 0 to height + 1 either way, so it includes the blanking cases.
      const int lines = next(4) == 0 ? -next(r.height + 2) : next(r.height + 2);
      screen.scroll_rect(r.left, r.top, r.width, r.height, lines, cell);
      model_scroll(r.left, r.top, r.width, r.height, lines, cell);
      break;
    }
    case 2: {
      const int count = next(std::min(100, screen_cells - index) + 1);
      std::string text;
      for (int k = 0; k < count; ++k)
        text += static_cast<char>(next(256));
      screen.put_text_at(cell, text.data(), count, index);
      // The character is ORed into the whole random cell, low byte included: 0x0741 with 0x02
      // gives 0x0743.
      for (int k = 0; k < count; ++k)
        model[static_cast<size_t>(index + k)] =
            static_cast<Cell>(cell | static_cast<uint8_t>(text[static_cast<size_t>(k)]));
      break;
    }
    case 3:
      screen.put_cell_at(cell, index);
      model[static_cast<size_t>(index)] = cell;
      break;
    case 4: {
      const int count = std::min(next(10), screen_cells - index);
      screen.put_run(cell, index % screen_columns, index / screen_columns, count, 1);
      for (int k = 0; k < count; ++k)
        model[static_cast<size_t>(index + k)] = cell;
      break;
    }
    case 5: {
      // The count stays below screen_cells - index, so the target one place to the right still
      // ends on the screen.
      const int count = next(std::min(80, screen_cells - index));
      const int to = std::min(index + 1, screen_cells - count);
      screen.move_cells(index + count - 1, to + count - 1, count, -1);
      for (int k = count - 1; k >= 0; --k)
        model[static_cast<size_t>(to + k)] = model[static_cast<size_t>(index + k)];
      break;
    }
    case 6:
      // saved starts as zeros, so a restore before the first save clears screen and model alike.
      if (next(2) == 0) {
        screen.save_cells(saved, 0, screen_cells);
        ASSERT_EQ(saved, model) << "step " << step;
      } else {
        screen.restore_cells(saved, 0, screen_cells);
        model = saved;
      }
      break;
    case 7: {
      const int count = next(std::min(80, screen_cells - index) + 1);
      const Cell *cells = screen.cells().data() + index;
      for (int k = 0; k < count; ++k)
        ASSERT_EQ(cells[k], model[static_cast<size_t>(index + k)]) << "step " << step;
      break;
    }
    case 8:
      if (next(20) == 0) {
        ASSERT_EQ(screen.cells(), model) << "step " << step;
      }
      break;
    default:
      break;
    }
    // Every cell is read after every step, so a difference is reported at the step where it first
    // shows.
    for (int i = 0; i < screen_cells; ++i)
      ASSERT_EQ(screen.get_cell_at(i), model[static_cast<size_t>(i)])
          << "step " << step << " cell " << i;
  }
  EXPECT_EQ(screen.cells(), model);
}

} // namespace
} // namespace dolmet
