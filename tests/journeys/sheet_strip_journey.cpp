// The notebook window's foot and its pages: the button strip shows under
// the sheet, New Drawing Page makes a page (the window's title then names
// the drawing view and the strip's title button the page) and the strip's
// data view button brings the sheet back with its title; Show Row
// and Column Labels turns the sheet's first row and column into labels.
#include "tests/journeys/journey.h"

namespace {

using journey::Journey;
using journey::Point;

// The strip's places along the window's foot (its buttons' middles).
constexpr int kDataViewX = 226;
constexpr int kStripWidth = 300, kStripHeight = 16;

class SheetStrip : public Journey {
 protected:
  int Foot() {
    int width = 0, height = 0;
    return Size(window_, &width, &height) ? height - 8 : -1;
  }
};

TEST_F(SheetStrip, TheStripShowsAndTheTitleFollowsThePageAndTheSheet) {
  ASSERT_TRUE(Start());
  const int foot = Foot();
  ASSERT_GT(foot, 0);
  EXPECT_TRUE(LooksLike("sheet_strip_data.png", window_, {0, foot - 8}, kStripWidth, kStripHeight));

  // A page from the View menu: the title names the drawing view, the
  // strip's title button the page.
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  // The page's window keeps clear of the tool palette beside it, so its foot
  // may have moved.
  ASSERT_FALSE(WaitForWindow("Tools").empty());
  const int pageFoot = Foot();
  EXPECT_TRUE(LooksLike("sheet_strip_page1.png", window_, {0, pageFoot - 8}, kStripWidth, kStripHeight));
  // The strip's data view button brings the sheet back, and the title with it.
  ASSERT_EQ(Click(window_, {kDataViewX, pageFoot}), 0);
  EXPECT_FALSE(WaitForWindow("\\*Notebook 1:Data").empty());
}

TEST_F(SheetStrip, ShowRowAndColumnLabelsNamesTheColumnsAndRows) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ClickCell(1, 0), 0);
  ASSERT_EQ(Type("Height"), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_EQ(ClickCell(0, 1), 0);
  ASSERT_EQ(Type("Ann"), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_EQ(ChooseFromMenu(window_, "Data", 7, 2), 0);  // Show Row and Column Labels
  EXPECT_TRUE(LooksLike("sheet_strip_labels.png", window_, {0, journey::kSheetTitleRow - 30}, 300, 60));
}

}  // namespace
