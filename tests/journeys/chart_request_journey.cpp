// A chart request from another program: it copies a request line and its
// data to the desktop clipboard; pasted into the data sheet, the program
// puts the data on a new data sheet and makes the column chart the request
// names on a new page, and the chart is then on the clipboard as a picture.
// The request's lines end as this desktop's programs end them (LF).
#include "tests/journeys/chart_page_journey.h"

namespace {

using journey::ChartPageJourney;

using ChartRequest = ChartPageJourney;

TEST_F(ChartRequest, ARequestPastedIntoTheSheetMakesItsChart) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(PutOnClipboard("QuillplotChart;Template=Column\n\tNorth\tSouth\nOak\t4\t6\nElm\t5\t8\nAsh\t3\t5\n"));
  ASSERT_EQ(ClickCell(1, 1), 0);
  ASSERT_EQ(Key("ctrl+v"), 0);
  EXPECT_FALSE(WaitForWindow("\\*Notebook 1:Drawing", 15).empty()) << "the chart's page in front";
  // A request without "Plain" draws every series in colour 1.
  EXPECT_TRUE(LooksLike("chart_request_chart.png", window_, journey::kChartArea, journey::kChartWidth,
                        journey::kChartHeight));
  EXPECT_TRUE(xtest::WaitFor([&] { return ClipboardTargets().find("image/png") != std::string::npos; }, 10))
      << ClipboardTargets();
}

}  // namespace
