// The data sheet follows the selection past its edges: numbers typed down
// column A, each entered with Return, carry the selection past the bottom
// of the window, and the arrow keys carry it past the right edge. The sheet
// scrolls with it: each row's title shows beside its own number, each
// column's title above its own letter, and the scroll bars move.
#include "tests/journeys/journey.h"

namespace {

using journey::Journey;
using journey::Point;

constexpr int kFirstRow = 30, kLastRow = 48;
constexpr int kColumnsRight = 12;

class SheetScroll : public Journey {};

TEST_F(SheetScroll, TheSheetScrollsWithTheSelectionPastItsEdges) {
  ASSERT_TRUE(Start());
  // Down column A with Return, the row's number in each cell.
  ASSERT_EQ(ClickCell(1, kFirstRow), 0);
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    ASSERT_EQ(Type(std::to_string(row)), 0);
    ASSERT_EQ(Key("Return"), 0);
  }
  EXPECT_TRUE(LooksLike("sheet_scroll_down.png", window_, Point{0, 0}, 880, 748))
      << "rows 30 to 48 beside their titles, the vertical scroll bar moved";

  // Along the last row with the arrow keys, the column's letter in each cell.
  for (int column = 1; column <= kColumnsRight; ++column) {
    ASSERT_EQ(Type(std::string(1, char('A' + column))), 0);
    ASSERT_EQ(Key("Right"), 0);
  }
  EXPECT_TRUE(LooksLike("sheet_scroll_right.png", window_, Point{0, 0}, 880, 748))
      << "columns under their titles, the horizontal scroll bar moved";
}

}  // namespace
