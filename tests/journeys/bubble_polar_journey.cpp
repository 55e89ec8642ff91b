// Bubble and polar charts from a user's seat: X, Y and size columns typed
// in and made into a Bubble chart through New Chart's gallery, the size
// legend's frame dragged; radii and angles made into a Polar chart; the
// notebook saved, quit and opened again, the charts drawn as they were.
#include "tests/journeys/gallery_journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::kChartButton;
using journey::kDataButton;
using journey::Point;

// The kinds, by their names in the gallery.
constexpr const char kBubble[] = "Bubble", kPolar[] = "Polar";
constexpr Point kChartArea{60, 200};
constexpr int kChartWidth = 700, kChartHeight = 400;
// An empty spot inside the size legend's frame, and where it is dragged.
constexpr Point kSizeLegend{620, 345}, kSizeLegendLower{620, 425};
// The moved legend's axis line: its middle, its right end, and further right.
constexpr Point kLegendLine{635, 416}, kLegendLineEnd{682, 416}, kLegendLineLonger{722, 416};

class BubblePolar : public journey::GalleryJourney {
 protected:
  bool ChartLooksLike(const std::string& name) { return LooksLike(name, window_, kChartArea, kChartWidth, kChartHeight); }
};

TEST_F(BubblePolar, BubbleAndPolarChartsMadeWithNewChartComeBackFromTheirFile) {
  ASSERT_TRUE(Start());
  TypeNumberColumns(2, {"X", "Y", "Size"}, {{1, 2, 3, 4, 5}, {3, 1, 4, 2, 5}, {10, 40, 20, 80, 50}});
  MakeChart(kBubble);
  EXPECT_TRUE(ChartLooksLike("bubble_chart.png"));
  // The size legend's frame, clicked and dragged lower, stays where it is left.
  ASSERT_EQ(Click(window_, kSizeLegend), 0);
  ASSERT_EQ(Drag(window_, kSizeLegend, kSizeLegendLower), 0);
  EXPECT_TRUE(ChartLooksLike("bubble_chart_legend_moved.png"));
  // The legend's axis line, selected and drawn out at its end, makes the
  // largest bubble size longer: every bubble grows with it.
  ASSERT_EQ(Click(window_, kLegendLine), 0);
  ASSERT_EQ(Drag(window_, kLegendLineEnd, kLegendLineLonger), 0);
  EXPECT_TRUE(ChartLooksLike("bubble_chart_axis_longer.png"));

  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  TypeNumberColumns(6, {"Radius", "Angle"}, {{2, 4, 6, 8, 9, 7}, {0, 60, 120, 180, 240, 300}});
  MakeChart(kPolar);
  EXPECT_TRUE(ChartLooksLike("polar_chart.png"));

  const std::string path = home_ + "/round.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 7, 7);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[1][4], "Size");
  EXPECT_EQ(saved.cells[6][4], "50");
  EXPECT_EQ(saved.cells[7][7], "300");

  // Opened again, the first chart page shows the bubbles with the size
  // legend where it was left.
  ASSERT_TRUE(Start({path}, "round.qp7.*"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(ChartLooksLike("bubble_chart_reopened.png"));
}

}  // namespace
