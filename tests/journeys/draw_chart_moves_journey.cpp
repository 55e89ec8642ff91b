// A chart on its page as a user moves it: made with "Make it at once" off,
// the new chart takes the frame dragged out on the page; a selected chart
// pressed on one of its bars and dragged goes to the new place, and Undo
// puts it back. Duplicate makes a second chart of its own that follows the
// same cells. A notebook whose stored legend lies far off the page shows
// the legend where it was drawn, and its first move brings the legend along.
#include <cstring>

#include "tests/journeys/chart_page_journey.h"
#include "tests/journeys/read_back.h"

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

// Offsets and frame of a saved legend record (format item 96), in points.
struct SavedLegend {
  int32_t v = 0, h = 0;
  int32_t frame[4] = {};
};
SavedLegend LegendOf(const std::vector<unsigned char>& bytes) {
  SavedLegend l;
  if (bytes.size() < 32) return l;
  int32_t raw[8];
  std::memcpy(raw, bytes.data(), sizeof raw);
  l.v = raw[0] / 256, l.h = raw[1] / 256;
  for (int k = 0; k < 4; ++k) l.frame[k] = raw[4 + k] / 256;
  return l;
}

TEST_F(ChartMoves, AStoredLegendFarOffThePageComesBackWithTheFirstMove) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  const std::string path = home_ + "/Trees.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  // The legend record spoilt: its offsets and frame 400000 points away.
  std::vector<unsigned char> legend = ReadSavedChartFormat(path, 1, 96, 62);
  ASSERT_EQ(legend.size(), 62u);
  const SavedLegend healthy = LegendOf(legend);
  int32_t raw[8];
  std::memcpy(raw, legend.data(), sizeof raw);
  const int32_t far = 400000 * 256;
  for (int k : {0, 1, 4, 5, 6, 7}) raw[k] += far;
  std::memcpy(legend.data(), raw, sizeof raw);
  ASSERT_TRUE(WriteSavedChartFormat(path, 1, 96, legend));

  ASSERT_TRUE(Start({path}, "Trees.qp7:Data"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  window_ = WaitForWindow("Trees.qp7:Drawing");
  ASSERT_FALSE(window_.empty());
  // Drawn from its stored parts, the chart shows its legend as it was made.
  EXPECT_TRUE(LooksLike("charts_column_chart.png", window_, kChartArea, kChartWidth, kChartHeight));
  ASSERT_EQ(Click(window_, kElmSouth), 0);  // the chart selected
  sleep(1);                                 // not a double click
  ASSERT_EQ(Drag(window_, kElmSouth, Point{kElmSouth.x - 40, kElmSouth.y + 60}), 0);
  EXPECT_TRUE(LooksLike("draw_chart_dragged.png", window_, kPageArea, kPageWidth, kPageHeight));
  // Built again from changed data, the legend stays beside the moved chart.
  ChangeNorthOakAndShowThePage();
  EXPECT_TRUE(LooksLike("draw_chart_legend_mended.png", window_, kPageArea, kPageWidth, kPageHeight));

  const std::string copy = home_ + "/Mended.qp7";
  ASSERT_TRUE(SaveAsAndQuit(copy)) << "saved, and nothing is left to save";
  const SavedLegend mended = LegendOf(ReadSavedChartFormat(copy, 1, 96, 62));
  // Moved with the chart: the same place beside the plot frame, the same size.
  EXPECT_EQ(mended.v, healthy.v);
  EXPECT_EQ(mended.h, healthy.h);
  EXPECT_EQ(mended.frame[2] - mended.frame[0], healthy.frame[2] - healthy.frame[0]);
  EXPECT_EQ(mended.frame[3] - mended.frame[1], healthy.frame[3] - healthy.frame[1]);
  EXPECT_NE(mended.frame[1], healthy.frame[1]);
}

}  // namespace
