// A chart follows its cells: values typed in and selected, New Chart with
// the gallery's Column chart picked, then a charted cell changed on the data
// sheet and Update Charts pressed; the chart's page shows the new bar.
#include "tests/journeys/chart_page_journey.h"

namespace {

using namespace journey;
using Charts = ChartPageJourney;

TEST_F(Charts, AChangedCellShowsInTheChartAfterUpdateCharts) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);  // and it looks like charts_column_chart.png

  ASSERT_EQ(Click(window_, kDataButton), 0);
  TypeCell(2, 2, "9");  // North's Oak, from 4
  ASSERT_EQ(Click(window_, kUpdateButton), 0);
  ASSERT_EQ(Click(window_, kChartButton), 0);
  EXPECT_TRUE(LooksLike("charts_column_updated.png", window_, kChartArea, kChartWidth, kChartHeight));
}

}  // namespace
