// A chart on its page as a user moves it: made with "Make it at once" off,
// the new chart takes the frame dragged out on the page; a selected chart
// pressed on one of its bars and dragged goes to the new place, and Undo
// puts it back. Duplicate makes a second chart of its own that follows the
// same cells.
#include "tests/journeys/chart_page_journey.h"

namespace {

using namespace journey;
using ChartMoves = ChartPageJourney;

TEST_F(ChartMoves, WithoutMakeItAtOnceTheChartTakesTheDraggedFrame) {
  ASSERT_TRUE(Start());
  NewColumnChart(false);
  // The page shows, waiting for the frame.
  EXPECT_TRUE(LooksLike("draw_frame_waiting.png", window_, kPageArea, kPageWidth, kPageHeight));
  ASSERT_EQ(Drag(window_, Point{120, 180}, Point{520, 440}), 0);
  EXPECT_TRUE(LooksLike("draw_frame_chart.png", window_, kPageArea, kPageWidth, kPageHeight));
}

TEST_F(ChartMoves, ASelectedChartDragsAndUndoPutsItBack) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_EQ(Drag(window_, kElmSouth, Point{kElmSouth.x - 40, kElmSouth.y + 60}), 0);
  EXPECT_TRUE(LooksLike("draw_chart_dragged.png", window_, kPageArea, kPageWidth, kPageHeight));
  ASSERT_EQ(Key("ctrl+z"), 0);
  EXPECT_TRUE(LooksLike("draw_chart_undone.png", window_, kPageArea, kPageWidth, kPageHeight));
}

TEST_F(ChartMoves, ADuplicatedChartIsASecondLiveChart) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_EQ(Click(window_, kElmSouth), 0);
  ASSERT_EQ(Key("ctrl+d"), 0);
  EXPECT_TRUE(LooksLike("draw_chart_duplicated.png", window_, kPageArea, kPageWidth, kPageHeight));

  ChangeNorthOakAndShowThePage();
  EXPECT_TRUE(LooksLike("draw_chart_duplicated_updated.png", window_, kPageArea, kPageWidth, kPageHeight));
}

}  // namespace
