// A chart's axis line drags: selected with a second click, the value axis
// of a column chart is dragged to the left and stays there, away from the
// plot frame, its tick labels with it; Undo puts it back.
#include <unistd.h>

#include "tests/journeys/chart_page_journey.h"

namespace {

using namespace journey;

// The value axis line of the chart New Chart places, halfway up.
constexpr Point kValueAxis{108, 400};

class AxisDrag : public ChartPageJourney {};

TEST_F(AxisDrag, TheValueAxisDragsAwayFromThePlotFrameAndUndoPutsItBack) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_EQ(Click(window_, kElmSouth), 0);  // the chart selected
  sleep(1);                                  // not a double click
  ASSERT_EQ(Click(window_, kValueAxis), 0);  // then its axis
  sleep(1);
  ASSERT_EQ(Drag(window_, kValueAxis, Point{kValueAxis.x - 30, kValueAxis.y}), 0);
  // From a little further left, where the moved labels are.
  EXPECT_TRUE(LooksLike("axis_drag_moved.png", window_, Point{kChartArea.x - 36, kChartArea.y}, kChartWidth + 36,
                        kChartHeight));
  ASSERT_EQ(Key("ctrl+z"), 0);
  EXPECT_TRUE(LooksLike("charts_column_chart.png", window_, kChartArea, kChartWidth, kChartHeight));
}

}  // namespace
