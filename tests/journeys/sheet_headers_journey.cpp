// The data sheet's label strips, as a user meets them: the corner box above
// the row labels and left of the column labels selects the whole sheet
// (every cell up to the last one filled), not one cell; a column's right
// boundary in the column labels, dragged, makes the column wider, and the
// saved notebook keeps the width.
#include "tests/journeys/journey.h"

namespace {

using journey::Journey;
using journey::Point;

// The corner box's middle: left of the column labels, above the row labels.
constexpr Point kCornerBox{22, journey::kSheetTitleRow - journey::kSheetRowHeight};

using SheetHeaders = Journey;

TEST_F(SheetHeaders, AClickInTheCornerBoxSelectsTheWholeSheet) {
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

TEST_F(SheetHeaders, ADraggedColumnBoundaryWidensTheColumnAndTheFileKeepsIt) {
  ASSERT_TRUE(Start());
  TypeCell(1, 1, "wider");
  const int y = kCornerBox.y, boundary = journey::kSheetColumnA + journey::kSheetColumnWidth;
  ASSERT_EQ(Drag(window_, {boundary, y}, {boundary + 40, y}), 0);
  EXPECT_FALSE(WaitForWindow("\\*Notebook 1:Data").empty()) << "the title shows no unsaved change";
  EXPECT_TRUE(LooksLike("sheet_column_dragged.png", window_, {0, y - 8}, 440, 40));

  const std::string path = home_ + "/wider.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  ASSERT_TRUE(Start({path}, "wider.qp7:Data"));
  EXPECT_TRUE(LooksLike("sheet_column_wider.png", window_, {0, y - 8}, 440, 40));
}

}  // namespace
