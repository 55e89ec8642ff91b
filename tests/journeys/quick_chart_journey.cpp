// The New Chart button's menu: after a column chart is made from the trees,
// the data sheet is shown again and the New Chart button held down; its menu
// lists "Column", and choosing it makes the same chart again on a new page.
#include "tests/journeys/chart_page_journey.h"

namespace {

using journey::ChartPageJourney;
using journey::Point;

// The data window's New Chart button, and the area below it where its menu opens.
constexpr Point kPlotButton{313, 62};
constexpr Point kMenuArea{240, 64};
constexpr int kMenuWidth = 220, kMenuHeight = 76;
constexpr Point kColumnItem{330, 121};  // the menu's fourth item

using QuickChart = ChartPageJourney;

TEST_F(QuickChart, TheNewChartButtonsMenuMakesTheLastChartAgain) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_EQ(Click(window_, journey::kDataButton), 0);
  const Point o = Origin(window_);
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + kPlotButton.x), std::to_string(o.y + kPlotButton.y),
               "mousedown", "1", "sleep", "1"}),
            0);
  EXPECT_TRUE(LooksLikeFrom("quick_chart_menu.png", o, kMenuArea, kMenuWidth, kMenuHeight));
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + kColumnItem.x), std::to_string(o.y + kColumnItem.y),
               "sleep", "0.3", "mouseup", "1"}),
            0);
  // The chart's page in front (the data sheet was), with the same chart as
  // the first.
  EXPECT_FALSE(WaitForWindow("\\*Notebook 1:Drawing", 10).empty()) << "a drawing page in front";
  EXPECT_TRUE(LooksLike("charts_column_chart.png", window_, journey::kChartArea, journey::kChartWidth,
                        journey::kChartHeight));
}

}  // namespace
