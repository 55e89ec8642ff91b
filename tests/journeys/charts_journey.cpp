// A chart follows its cells: values typed in and selected, New Chart with
// the gallery's Column chart picked, then a charted cell changed on the data
// sheet. With Update Charts pressed, or with "Update charts when data
// change" ticked in Preferences and nothing more, the chart's page shows the
// new bar.
#include "tests/journeys/chart_page_journey.h"

namespace {

using namespace journey;
using Charts = ChartPageJourney;

// The Preferences dialog's Chart view tab and its "Update charts when data
// change" box, in the dialog's client area.
constexpr Point kChartViewTab{110, 24};
constexpr Point kUpdateWhenDataChange{70, 191};

TEST_F(Charts, AChangedCellShowsInTheChartAfterUpdateCharts) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);  // and it looks like charts_column_chart.png

  ASSERT_EQ(Click(window_, kDataButton), 0);
  TypeCell(2, 2, "9");  // North's Oak, from 4
  ASSERT_EQ(Click(window_, kUpdateButton), 0);
  ASSERT_EQ(Click(window_, kChartButton), 0);
  EXPECT_TRUE(LooksLike("charts_column_updated.png", window_, kChartArea, kChartWidth, kChartHeight));
}

TEST_F(Charts, AChangedCellShowsInTheChartAtOnceWhenChartsUpdateWithTheirData) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(ChoosePreference(kChartViewTab, kUpdateWhenDataChange));
  Focus(window_);
  NewColumnChart(true);

  ASSERT_EQ(Click(window_, kDataButton), 0);
  TypeCell(2, 2, "9");  // North's Oak, from 4; no Update Charts
  ASSERT_EQ(Click(window_, kChartButton), 0);
  EXPECT_TRUE(LooksLike("charts_column_updated.png", window_, kChartArea, kChartWidth, kChartHeight));
}

}  // namespace
