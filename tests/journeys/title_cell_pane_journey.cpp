// An axis title taken from a cell, edited on the page of a window split
// between the sheet and the page: the new title goes back into its cell,
// and the sheet's pane beside the page shows the cell's new text at once.
#include "tests/journeys/chart_page_journey.h"
#include "tests/journeys/read_back.h"

namespace {

using namespace journey;

// The drawing window's Chart > Labels, whose submenu's first entry is the
// value axis's labels.
constexpr int kLabelsItem = 3;
const char kAppendTitle[] = "quillplot";   // the append window is untitled
// The append window's Titles button; in its titles view, the buttons of
// the first two titles (the category and the value axis titles of a column
// chart) and Use Data.
constexpr Point kTitlesButton{140, 108}, kFirstTitle{336, 20}, kSecondTitle{336, 50}, kUseData{51, 108};
// A bar of the chart in the page's pane of the split window.
constexpr Point kBarInThePagesPane{590, 460};
// Cell A8 as the sheet's pane of the split window shows it.
constexpr Point kA8InTheSheetsPane{46, 236};
constexpr int kCellWidth = 76, kCellHeight = 13;

struct TitleCellPane : ChartPageJourney {
  // The right end of the dark ink (the text) in the sheet's pane's A8; -1 for none.
  int InkEndInA8() {
    const Point o = Origin(window_);
    cairo_surface_t* shot =
        display_->Screenshot(o.x + kA8InTheSheetsPane.x, o.y + kA8InTheSheetsPane.y, kCellWidth, kCellHeight);
    if (!shot) return -1;
    int end = -1;
    for (int y = 0; y < kCellHeight; ++y)
      for (int x = 0; x < kCellWidth; ++x)
        if ((refimages::PixelAt(shot, x, y) & 0xFFFFFF) < 0x505050) end = std::max(end, x);
    cairo_surface_destroy(shot);
    return end;
  }
};

TEST_F(TitleCellPane, AValueAxisTitleEditedOnThePageShowsInItsCellInTheSheetsPane) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  TypeCell(1, 7, "Height");
  TypeCell(1, 8, "Trees");
  // Append Data on the chart, its titles view: A7 the category axis's title, A8 the value axis's.
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  ASSERT_EQ(Click(window_, kElmSouth), 0);
  const std::vector<std::string> before = VisibleAll(kAppendTitle);
  ASSERT_EQ(ChooseAppendData(), 0);
  const std::string append = WaitForNewWindow(kAppendTitle, before);
  ASSERT_FALSE(append.empty());
  ASSERT_EQ(Click(append, kTitlesButton), 0);
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Data").empty());
  // With the sheet in front its cells stand a row and a column from their usual places.
  const auto shown = [](int column, int row) { return CellPlace(column - 1, row - 1); };
  ASSERT_EQ(Click(window_, shown(1, 7)), 0);
  ASSERT_EQ(Click(append, kFirstTitle), 0);
  ASSERT_EQ(Click(window_, shown(1, 8)), 0);
  ASSERT_EQ(Click(append, kSecondTitle), 0);
  ASSERT_EQ(Click(append, kUseData), 0);
  ASSERT_TRUE(WaitUntilGone(kAppendTitle));

  // The window split from the sheet: the page's pane in front, the sheet's beside it.
  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  int width = 0, height = 0;
  ASSERT_TRUE(Size(window_, &width, &height));
  ASSERT_EQ(Click(window_, Point{width - 34 + 8, height - 8}), 0);   // the strip's split button
  ASSERT_TRUE(WaitUntilSteady(window_, Point{0, 0}, 800, 600));
  const int treesEnd = InkEndInA8();
  ASSERT_GT(treesEnd, 0) << "the sheet's pane shows Trees in A8";

  // The value axis's title edited on the page.
  ASSERT_EQ(Click(window_, kBarInThePagesPane), 0);   // the chart selected
  ChooseFirstOfChartSubmenu(kLabelsItem);
  const std::string labels = WaitForWindow("Value Axis Labels");
  ASSERT_FALSE(labels.empty());
  Focus(labels);
  ASSERT_EQ(Key("ctrl+a"), 0);   // the title field has the focus
  ASSERT_EQ(Type("Forests"), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Value Axis Labels"));

  // The sheet's pane draws A8 again with the new text, longer than the old.
  EXPECT_TRUE(xtest::WaitFor([&] { return InkEndInA8() > treesEnd + 5; }, 10))
      << "A8 in the sheet's pane still shows the old title";
  ASSERT_TRUE(WaitUntilSteady(window_, kA8InTheSheetsPane, kCellWidth, kCellHeight));
  EXPECT_TRUE(LooksLike("title_cell_pane_forests.png", window_, kA8InTheSheetsPane, kCellWidth, kCellHeight));

  const std::string path = home_ + "/title_cell.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  SavedSheet sheet = ReadSavedSheet(path, 9, 2);
  ASSERT_TRUE(sheet.read);
  EXPECT_EQ(sheet.cells[8][1], "Forests");
}

}  // namespace
