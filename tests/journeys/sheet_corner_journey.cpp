// The corner box of the data sheet, above the row labels and left of the
// column labels: a click there selects the whole sheet (every cell up to the
// last one filled), not one cell, as the sheet shows.
#include "tests/journeys/journey.h"

namespace {

using journey::Journey;
using journey::Point;

// The corner box's middle: left of the column labels, above the row labels.
constexpr Point kCornerBox{22, journey::kSheetTitleRow - journey::kSheetRowHeight};

using SheetCorner = Journey;

TEST_F(SheetCorner, AClickInTheCornerBoxSelectsTheWholeSheet) {
  ASSERT_TRUE(Start());
  TypeCell(1, 1, "1");
  TypeCell(3, 5, "5");
  ASSERT_EQ(ClickCell(2, 2), 0);
  ASSERT_TRUE(ShowsSelected(2, 2));
  EXPECT_FALSE(ShowsSelected(2, 3, 0.5)) << "one cell clicked, yet B3 shows selected";

  ASSERT_EQ(Click(window_, kCornerBox), 0);
  EXPECT_TRUE(ShowsSelected(2, 3)) << "B3 does not show selected after the corner box";
  EXPECT_TRUE(ShowsSelected(3, 5, 1));
  EXPECT_FALSE(ShowsSelected(4, 6, 0.5)) << "D6 lies past the last filled cell";
  EXPECT_TRUE(LooksLike("sheet_corner_all.png", window_, {0, kCornerBox.y - 8}, 440, 110));
}

}  // namespace
