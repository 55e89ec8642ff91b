// Chart options of the statistics and scatter kinds from a user's seat: a
// column of 60 scores made into a Histogram through New Chart's gallery,
// Chart Options (Control-Y), its Binning... button, bins from 0 five wide
// typed in and both dialogs closed with Return; the histogram is drawn
// again with those bins and Undo puts the old bins back. A Scatter chart
// gets drop lines to its X axis, and an Intensity Scatter a second colour
// ramp below 50 from its Colour Ramp... button.
#include "tests/journeys/gallery_journey.h"

namespace {

using journey::kDataButton;
using journey::Point;

// The kinds, by their names in the gallery.
constexpr const char kHistogram[] = "Histogram", kScatter[] = "Scatter", kIntensityScatter[] = "Intensity Scatter";
constexpr Point kChartArea{40, 190};
constexpr int kChartWidth = 720, kChartHeight = 480;
// The histogram dialog's Binning... button; the binning dialog's start and
// width fields.
constexpr Point kBinningButton{162, 246}, kStartField{154, 71}, kWidthField{154, 127};
// The scatter dialog's "To the X axis" drop lines and its Colour Ramp...
// button; the ramp dialog's second-ramp box and its value field.
constexpr Point kDropToX{300, 99}, kRampButton{68, 280}, kSecondRamp{100, 113}, kBelowField{160, 137};

class StatisticsOptions : public journey::GalleryJourney {
 protected:
  bool ChartLooksLike(const std::string& name) { return LooksLike(name, window_, kChartArea, kChartWidth, kChartHeight); }
  std::string ChartOptions(const std::string& title) {
    Focus(window_);
    EXPECT_EQ(Key("ctrl+y"), 0);
    return WaitForWindow(title);
  }
  void Retype(const std::string& dialog, Point field, const std::string& text) {
    ASSERT_EQ(Click(dialog, field, 2), 0);
    ASSERT_EQ(Key("ctrl+a"), 0);
    ASSERT_EQ(Type(text), 0);
  }
};

TEST_F(StatisticsOptions, BinsTypedIntoTheBinningDialogRedrawTheHistogramAndUndoPutsThemBack) {
  ASSERT_TRUE(Start());
  std::vector<double> scores;
  for (int i = 0; i < 24; ++i) scores.push_back((i * 37) % 60 + (i % 3) * 0.5);
  TypeNumberColumns(2, {"Score"}, {scores});
  MakeChart(kHistogram);
  EXPECT_TRUE(ChartLooksLike("histogram_chart.png"));
  const std::string options = ChartOptions("Histogram Options");
  ASSERT_FALSE(options.empty());
  EXPECT_TRUE(LooksLike("histogram_options_dialog.png", options, {0, 0}, 470, 268));
  ASSERT_EQ(Click(options, kBinningButton), 0);
  const std::string binning = WaitForWindow("Binning");
  ASSERT_FALSE(binning.empty());
  Retype(binning, kStartField, "0");
  Retype(binning, kWidthField, "5");
  EXPECT_TRUE(LooksLike("histogram_binning_dialog.png", binning, {0, 0}, 470, 376));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Binning"));
  Focus(options);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Histogram Options"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("histogram_bins_of_five.png"));
  ASSERT_EQ(Key("ctrl+z"), 0);
  EXPECT_TRUE(ChartLooksLike("histogram_chart.png"));
}

TEST_F(StatisticsOptions, DropLinesOnAScatterChartAndASecondRampOnAnIntensityScatter) {
  ASSERT_TRUE(Start());
  TypeNumberColumns(2, {"X", "Y", "Z"}, {{1, 2, 3, 4, 5, 6, 7, 8}, {3, 5, 4, 7, 6, 8, 5, 9}, {10, 25, 40, 55, 70, 85, 30, 95}});
  MakeChart(kIntensityScatter);
  EXPECT_TRUE(ChartLooksLike("intensity_scatter_chart.png"));
  const std::string options = ChartOptions("Intensity Scatter Options");
  ASSERT_FALSE(options.empty());
  ASSERT_EQ(Click(options, kRampButton), 0);
  const std::string ramp = WaitForWindow("Intensity Colours");
  ASSERT_FALSE(ramp.empty());
  EXPECT_TRUE(LooksLike("intensity_ramp_dialog.png", ramp, {0, 0}, 410, 268));
  ASSERT_EQ(Click(ramp, kSecondRamp), 0);
  Retype(ramp, kBelowField, "50");
  EXPECT_TRUE(LooksLike("intensity_ramp_second.png", ramp, {0, 0}, 410, 268));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Intensity Colours"));
  Focus(options);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Intensity Scatter Options"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("intensity_scatter_two_ramps.png"));
  // The first two columns again, as a plain scatter chart with drop lines.
  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  ASSERT_EQ(SelectCells(2, 1, 3, 9), 0);
  MakeChart(kScatter);
  const std::string scatter = ChartOptions("Scatter Options");
  ASSERT_FALSE(scatter.empty());
  ASSERT_EQ(Click(scatter, kDropToX), 0);
  EXPECT_TRUE(LooksLike("scatter_options_dialog.png", scatter, {0, 0}, 470, 302));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Scatter Options"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("scatter_drop_lines.png"));
}

}  // namespace
