// The notebook window's foot and its pages: the button strip shows under
// the sheet, New Drawing Page makes a page (the window's title then names
// the drawing view and the strip's title button the page) and the strip's
// data view button brings the sheet back with its title; Show Row
// and Column Labels turns the sheet's first row and column into labels, and
// rows inserted or deleted move those labels with them; the
// title button's pop-up switches pages, and Name Sheet names the sheet.
#include <cstdio>

#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::Journey;
using journey::Point;

// The strip's places along the window's foot (its buttons' middles).
constexpr int kDataViewX = 226, kTitleX = 130, kNewPageX = 15;
// The rows of the strip's pop-up menus.
constexpr int kPopUpRow = 19;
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

// With the labels shown, a deleted row takes its title off the row labels'
// strip at once and the titles below move up; a row inserted moves them down.
TEST_F(SheetStrip, DeleteAndInsertRowsMoveTheShownRowTitles) {
  ASSERT_TRUE(Start());
  for (int row = 1; row <= 3; ++row) {
    ASSERT_EQ(ClickCell(0, row), 0);
    ASSERT_EQ(Type(std::vector<std::string>{"Ann", "Bob", "Cy"}[row - 1]), 0);
    ASSERT_EQ(Key("Return"), 0);
  }
  // Row 2 whole, from its number; then the labels shown and Delete Rows.
  ASSERT_EQ(Click(window_, {38, journey::kSheetRow1 + journey::kSheetRowHeight}), 0);
  ASSERT_EQ(ChooseFromMenu(window_, "Data", 7, 2), 0);  // Show Row and Column Labels
  ASSERT_EQ(ChooseFromMenu(window_, "Data", 6, 2), 0);
  const Point strip{0, journey::kSheetRow1 - 8};
  EXPECT_TRUE(LooksLike("sheet_strip_row_deleted.png", window_, strip, 140, 75));
  // Insert Rows on the row still selected moves the titles down again.
  ASSERT_EQ(ChooseFromMenu(window_, "Data", 5, 2), 0);
  EXPECT_TRUE(LooksLike("sheet_strip_row_inserted.png", window_, strip, 140, 75));
}

// A held press on the strip's title button opens the pop-up of the pages,
// its last row under the pointer and each one before it a row higher:
// releasing on a page's row shows that page, and the strip's title follows. The
// second page is made with the strip's own new-page button, after which
// the strip must still hear its clicks.
TEST_F(SheetStrip, ThePagePopUpSwitchesPagesAndTheStripFollows) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  ASSERT_FALSE(WaitForWindow("Tools").empty());
  int foot = Foot();
  ASSERT_TRUE(LooksLike("sheet_strip_page1.png", window_, {0, foot - 8}, kStripWidth, kStripHeight));
  ASSERT_EQ(Click(window_, {kNewPageX, foot}), 0);
  foot = Foot();
  ASSERT_TRUE(LooksLike("sheet_strip_page2.png", window_, {0, foot - 8}, kStripWidth, kStripHeight));

  auto choose = [&](int rowsUp) {
    journey::Point o = Origin(window_);
    const std::string x = std::to_string(o.x + kTitleX);
    return X({"xdotool", "mousemove", x, std::to_string(o.y + foot), "mousedown", "1", "sleep", "0.8", "mousemove",
              x, std::to_string(o.y + foot - 10), "sleep", "0.1", "mousemove", x,
              std::to_string(o.y + foot - rowsUp * kPopUpRow), "sleep", "0.3", "mouseup", "1"});
  };
  ASSERT_EQ(choose(1), 0);
  EXPECT_TRUE(LooksLike("sheet_strip_page1.png", window_, {0, foot - 8}, kStripWidth, kStripHeight));
  EXPECT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  ASSERT_EQ(choose(0), 0);
  EXPECT_TRUE(LooksLike("sheet_strip_page2.png", window_, {0, foot - 8}, kStripWidth, kStripHeight));
}

// View > Name Sheet… names the sheet in front: the strip's title button
// shows the new name, and the saved notebook keeps it.
TEST_F(SheetStrip, NameSheetNamesTheSheetAndTheStripShowsIt) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 4), 0);
  const std::string dialog = WaitForWindow("Name");
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(Type("Heights"), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Name"));
  const int foot = Foot();
  EXPECT_TRUE(LooksLike("sheet_strip_named.png", window_, {0, foot - 8}, kStripWidth, kStripHeight));
  const std::string path = ::testing::TempDir() + "named-sheet.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  EXPECT_EQ(journey::ReadSavedSheet(path, 1, 1).name, "Heights");
  std::remove(path.c_str());
}

}  // namespace
