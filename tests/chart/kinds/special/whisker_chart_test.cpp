// The whisker, candle, box and volume-whisker glyphs: which parts a missing
// value removes, the ticks and their switch, clipping to the plot frame,
// caps, the places of the glyphs in a category slot, and the pictures.
#include <cmath>
#include <limits>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/box_builder.h"
#include "chart/kinds/special/whisker_chart.h"
#include "tests/chart/kinds/special/glyph_fixture.h"

namespace {

const double kNone = std::numeric_limits<double>::quiet_NaN();

// Open, high, low and close columns of one series.
std::vector<std::vector<double>> Ohlc() {
  return {{4, 5, 6, 5, 7}, {6, 7, 8, 8, 9}, {2, 3, 4, 3, 5}, {5, 4, 7, 6, 8}};
}

}  // namespace

TEST_F(GlyphChartTest, WhiskerPicture) {
  ASSERT_EQ(Make(kWhiskerKind, Ohlc()), 0);
  EXPECT_EQ(Part(-kWhiskerPart).size(), 5u);
  RenderBoth("whisker_page");
}

TEST_F(GlyphChartTest, CandlePicture) {
  ASSERT_EQ(Make(kCandleKind, Ohlc()), 0);
  RenderBoth("candle_page");
}

TEST_F(GlyphChartTest, BoxPlotPicture) {
  // Each category's box sums up the values the twelve series hold in it.
  std::vector<std::vector<double>> samples(12, std::vector<double>(3));
  for (size_t s = 0; s < 12; s++)
    for (size_t k = 0; k < 3; k++) samples[s][k] = 2 + double(k) + 0.5 * double((s * 7) % 12);
  ASSERT_EQ(Make(kBoxPlotKind, samples), 0);
  EXPECT_EQ(Part(-kWhiskerPart).size(), 3u);
  EXPECT_EQ(Part(-kMedianPart).size(), 3u);
  EXPECT_EQ(Part(-kMeanPart).size(), 3u);
  RenderBoth("box_plot_page");
}

TEST_F(GlyphChartTest, VolumeWhiskerPicture) {
  std::vector<std::vector<double>> columns = {{100, 150, 120, 180, 90}};
  for (const auto& c : Ohlc()) columns.push_back(c);
  ASSERT_EQ(Make(kVolumeWhiskerKind, columns), 0);
  EXPECT_EQ(Part(-kWhiskerPart).size(), 5u);
  RenderBoth("volume_whisker_page");
}
