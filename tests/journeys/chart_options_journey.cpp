// The bar and column options from a user's seat: a column chart made from
// typed values, Chart Options (Control-Y), its Placement button, a wider
// category gap typed into the placement dialog and both dialogs closed with
// Return; the chart redraws with the wider gaps, Undo puts it back, and a
// saved and reopened notebook keeps the changed gap.
#include "tests/journeys/chart_page_journey.h"

namespace {

using journey::ChartPageJourney;
using journey::Point;

// The options dialog and its Placement button; the placement dialog and its
// category gap field.
const char* const kOptionsTitle = "Bar and Column Options";
const char* const kPlacementTitle = "Bar Placement";
constexpr Point kPlacementButton{62, 296};
// The drawing window's Chart menu title, and Chart Options… below two
// separators.
constexpr int kChartMenuX = 336;
constexpr int kChartOptionsItem = 6;
constexpr int kOverlayItem = 1;
constexpr int kOptionsWidth = 412, kOptionsHeight = 318;
constexpr Point kCategoryGapField{62, 205};
constexpr int kPlacementWidth = 380, kPlacementHeight = 294;

class ChartOptions : public ChartPageJourney {
 protected:
  // Chart Options (by its key or from the Chart menu), Placement, the
  // category gap typed, OK and OK.
  void WidenTheCategoryGap(const std::string& gap, bool look, bool byKey) {
    ASSERT_EQ(Click(window_, journey::kElmSouth), 0);  // the chart selected
    if (byKey) {
      ASSERT_EQ(Key("ctrl+y"), 0);
    } else {
      // The drawing window's Chart menu, pressed and dragged to the item.
      const Point o = Origin(window_);
      ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + kChartMenuX), std::to_string(o.y + journey::kMenuBarY),
                   "mousedown", "1", "sleep", "0.2", "mousemove", std::to_string(o.x + kChartMenuX + 10),
                   std::to_string(o.y + journey::MenuItemY(kChartOptionsItem, 2)), "sleep", "0.2", "mouseup", "1"}),
                0);
    }
    const std::string options = WaitForWindow(kOptionsTitle);
    ASSERT_FALSE(options.empty());
    if (look) {
      EXPECT_TRUE(LooksLike("chart_options_dialog.png", options, Point{0, 0}, kOptionsWidth, kOptionsHeight));
    }
    ASSERT_EQ(Click(options, kPlacementButton), 0);
    const std::string placement = WaitForWindow(kPlacementTitle);
    ASSERT_FALSE(placement.empty());
    ASSERT_EQ(Click(placement, kCategoryGapField, 2), 0);
    ASSERT_EQ(Key("ctrl+a"), 0);
    ASSERT_EQ(Type(gap), 0);
    if (look) {
      EXPECT_TRUE(LooksLike("chart_options_placement.png", placement, Point{0, 0}, kPlacementWidth, kPlacementHeight));
    }
    ASSERT_EQ(Key("Return"), 0);
    ASSERT_TRUE(WaitUntilGone(kPlacementTitle));
    Focus(options);
    ASSERT_EQ(Key("Return"), 0);
    ASSERT_TRUE(WaitUntilGone(kOptionsTitle));
    Focus(window_);
  }
  bool ChartLooksLike(const std::string& name) {
    return LooksLike(name, window_, journey::kChartArea, journey::kChartWidth, journey::kChartHeight);
  }
};

TEST_F(ChartOptions, AWiderCategoryGapRedrawsTheChartAndUndoPutsItBack) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  WidenTheCategoryGap("300", true, true);
  EXPECT_TRUE(ChartLooksLike("chart_options_wide_gaps.png"));
  ASSERT_EQ(Key("ctrl+z"), 0);
  EXPECT_TRUE(ChartLooksLike("charts_column_chart.png"));
}

TEST_F(ChartOptions, TheChangedGapIsSavedAndReadBack) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  WidenTheCategoryGap("300", false, false);
  EXPECT_TRUE(ChartLooksLike("chart_options_wide_gaps.png"));
  const std::string path = home_ + "/gaps.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";

  ASSERT_TRUE(Start({path}, "gaps.qp7:Data"));
  Focus(window_);
  ASSERT_EQ(Click(window_, journey::kChartButton), 0);
  EXPECT_TRUE(ChartLooksLike("chart_options_reopened.png"));  // the wide gaps, nothing selected
  ASSERT_EQ(Key("ctrl+q"), 0);
  EXPECT_EQ(WaitForEnd(), 0);
}

// Chart > Overlay… on the column chart opens the overlay dialog; Cancel
// leaves the chart as it was.
TEST_F(ChartOptions, TheOverlayDialogOpensFromTheChartMenu) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_EQ(Click(window_, journey::kElmSouth), 0);
  const Point o = Origin(window_);
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + kChartMenuX), std::to_string(o.y + journey::kMenuBarY),
               "mousedown", "1", "sleep", "0.2", "mousemove", std::to_string(o.x + kChartMenuX + 10),
               std::to_string(o.y + journey::MenuItemY(kOverlayItem)), "sleep", "0.2", "mouseup", "1"}),
            0);
  const std::string overlay = WaitForWindow("Overlay");
  ASSERT_FALSE(overlay.empty());
  EXPECT_TRUE(LooksLike("chart_options_overlay.png", overlay, Point{0, 0}, 420, 302));
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone("Overlay"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("charts_column_chart.png"));
}

}  // namespace
