// Options of the round kinds from a user's seat: radii and angles made into
// a Polar chart through New Chart's gallery, Chart > Chart Options (Control-
// Y) puts a radius axis at the bottom; a Spider chart of two foods' prices
// and tastes gets its major rings the same way; a Bubble chart loses its
// size legend and a Multiple Pie chart lays its pies out in rows; a
// Ternary chart gets drop lines to its sides. Each
// chart is drawn again with the change.
#include "tests/journeys/gallery_journey.h"

namespace {

using journey::kDataButton;
using journey::Point;

constexpr const char kPolar[] = "Polar", kSpider[] = "Spider", kBubble[] = "Bubble", kMultiplePie[] = "Multiple Pie",
                     kTernary[] = "Ternary";
constexpr Point kChartArea{0, 70};
constexpr int kChartWidth = 800, kChartHeight = 680;
// The polar dialog's "At the bottom", the spider dialog's "Major rings",
// the bubble dialog's "No size legend" and the multiple pie dialog's "Fill
// rows first".
constexpr Point kAxisAtBottom{107, 63}, kMajorRings{300, 91}, kNoSizeLegend{300, 153}, kRowsFirst{80, 155};
// The ternary dialog's drop lines box.
constexpr Point kTernaryDropLines{110, 69};

class RoundOptions : public journey::GalleryJourney {
 protected:
  bool ChartLooksLike(const std::string& name) { return LooksLike(name, window_, kChartArea, kChartWidth, kChartHeight); }
  // Chart Options, one box clicked, OK.
  void ClickInOptions(const std::string& title, Point box, const std::string& look) {
    Focus(window_);
    ASSERT_EQ(Key("ctrl+y"), 0);
    const std::string dialog = WaitForWindow(title);
    ASSERT_FALSE(dialog.empty());
    ASSERT_EQ(Click(dialog, box), 0);
    EXPECT_TRUE(LooksLike(look, dialog, {0, 0}, 300, 140));
    ASSERT_EQ(Key("Return"), 0);
    ASSERT_TRUE(WaitUntilGone(title));
    Focus(window_);
  }
};

TEST_F(RoundOptions, APolarChartGetsARadiusAxisAtTheBottomAndASpiderItsRings) {
  ASSERT_TRUE(Start());
  TypeNumberColumns(2, {"Radius", "Angle"}, {{2, 4, 6, 8, 9, 7}, {0, 60, 120, 180, 240, 300}});
  MakeChart(kPolar);
  EXPECT_TRUE(ChartLooksLike("polar_options_before.png"));
  ClickInOptions("Polar Options", kAxisAtBottom, "polar_options_box.png");
  EXPECT_TRUE(ChartLooksLike("polar_options_axis_at_bottom.png"));
  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  TypeColumns(5, {"Food", "Price", "Taste"},
              {{"Fruit|Apple", "Pear", "Veg|Leek", "Kale"}, {"4", "6", "8", "5"}, {"7", "3", "5", "8"}});
  MakeChart(kSpider);
  EXPECT_TRUE(ChartLooksLike("spider_options_before.png"));
  ClickInOptions("Spider Options", kMajorRings, "spider_options_box.png");
  EXPECT_TRUE(ChartLooksLike("spider_options_rings.png"));
}

TEST_F(RoundOptions, ABubbleChartWithoutItsSizeLegendAndMultiplePiesInRows) {
  ASSERT_TRUE(Start());
  TypeNumberColumns(2, {"X", "Y", "Size"}, {{1, 2, 3, 4, 5}, {3, 1, 4, 2, 5}, {10, 40, 20, 80, 50}});
  MakeChart(kBubble);
  EXPECT_TRUE(ChartLooksLike("bubble_options_before.png"));
  ClickInOptions("Bubble Options", kNoSizeLegend, "bubble_options_box.png");
  EXPECT_TRUE(ChartLooksLike("bubble_options_no_legend.png"));
  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  TypeNumberColumns(6, {"Reds", "Blues", "Golds", "Greys"}, {{2, 4, 6}, {3, 5, 1}, {4, 4, 2}, {1, 2, 3}});
  MakeChart(kMultiplePie);
  EXPECT_TRUE(ChartLooksLike("multipie_options_before.png"));
  ClickInOptions("Multiple Pie Options", kRowsFirst, "multipie_options_box.png");
  EXPECT_TRUE(ChartLooksLike("multipie_options_rows.png"));
}

TEST_F(RoundOptions, ATernaryChartGetsDropLinesToItsSides) {
  ASSERT_TRUE(Start());
  TypeColumns(2, {"Clay", "Sand", "Silt"},
              {{"1", "3", "2", "1", "4"}, {"1", "1", "3", "4", "2"}, {"2", "1", "2", "3", "1"}});
  MakeChart(kTernary);
  EXPECT_TRUE(ChartLooksLike("ternary_options_before.png"));
  ClickInOptions("Ternary Options", kTernaryDropLines, "ternary_options_box.png");
  EXPECT_TRUE(ChartLooksLike("ternary_options_drop_lines.png"));
}

}  // namespace
