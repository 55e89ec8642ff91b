// The Text menu on a drawing page: a selected chart's texts become bold with
// Command-B (Text > Style > Bold) and take the alignment chosen from the
// Text menu's Alignment submenu.
#include "tests/journeys/chart_page_journey.h"

namespace {

using namespace journey;
using TextMenu = ChartPageJourney;

TEST_F(TextMenu, BoldMakesTheSelectedChartsTextsBold) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_EQ(Key("ctrl+b"), 0);
  EXPECT_TRUE(LooksLike("text_menu_bold_chart.png", window_, kChartArea, kChartWidth, kChartHeight));
  // Plain again (Command-Shift-T) gives the chart as it was made.
  ASSERT_EQ(Key("ctrl+shift+t"), 0);
  EXPECT_TRUE(LooksLike("charts_column_chart.png", window_, kChartArea, kChartWidth, kChartHeight));
}

}  // namespace
