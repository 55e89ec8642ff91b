// A candle chart from a user's seat: open, high, low and close columns
// typed in and made into a Candle chart through New Chart's gallery;
// Chart > Chart Options turns its glyph legend on, and the legend dragged
// stays where it is left. X, Y and change columns below them made into an
// X-Y Vector chart. The notebook saved, quit and opened again: the candle
// chart comes back as it was. An X-Y Vector chart of radii and angles gets
// the size legend of its magnitudes from Chart Options. A Box chart loses
// its whisker caps and gets them back twice as long through Chart Options;
// saved, its file holds them, and reopened and printed it shows them. A
// Volume Whisker of volume, open, high, low and close columns without a
// column of category names draws a volume column under each whisker.
#include <cstdlib>
#include <cstring>

#include "chart/kinds/special/whisker_chart.h"
#include "tests/journeys/gallery_journey.h"
#include "tests/journeys/print_to_file.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::kChartButton;
using journey::kDataButton;
using journey::Point;

// The kinds made from four columns of numbers, by their names in the gallery.
constexpr const char kCandle[] = "Candle", kXYVector[] = "X-Y Vector";
// The kind made from three columns of samples.
constexpr const char kBox[] = "Box";
constexpr Point kChartArea{40, 190};
constexpr int kChartWidth = 720, kChartHeight = 480;
// An empty spot inside the glyph legend's frame, and where it is dragged.
constexpr Point kGlyphLegend{635, 298}, kGlyphLegendLower{635, 398};
// The drawing window's Chart menu title and its Chart Options item; the
// Candle Options dialog's "Candle legend".
constexpr Point kChartMenu{336, 11};
constexpr Point kChartOptionsItem{370, 166};
constexpr Point kCandleLegendBox{254, 105};
// The X-Y Vector Options dialog's data pop-up (a row is 19 pixels) and its
// "Show the vector legend".
constexpr Point kDataPopup{360, 40}, kVectorLegendBox{252, 88};
constexpr int kPopupRow = 19;
// The Box Options dialog's "Caps on the whiskers" and the cap length.
constexpr Point kCapsBox{254, 173}, kCapLength{382, 200};

class GlyphCharts : public journey::PrintsToFile<journey::GalleryJourney> {
 protected:
  void ChartOptions() {
    const Point w = Origin(window_);
    ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(w.x + kChartMenu.x), std::to_string(w.y + kChartMenu.y),
                 "mousedown", "1", "sleep", "0.3", "mousemove", std::to_string(w.x + kChartOptionsItem.x),
                 std::to_string(w.y + kChartOptionsItem.y), "sleep", "0.3", "mouseup", "1"}),
              0);
  }
  bool ChartLooksLike(const std::string& name) { return LooksLike(name, window_, kChartArea, kChartWidth, kChartHeight); }
};

TEST_F(GlyphCharts, AVolumeWhiskerWithoutACategoryColumnDrawsItsVolumeColumns) {
  ASSERT_TRUE(Start());
  TypeNumberColumns(1, {"Volume", "Open", "High", "Low", "Close"},
                    {{100, 150, 120, 180, 90}, {4, 5, 6, 5, 7}, {6, 7, 8, 8, 9}, {2, 3, 4, 3, 5}, {5, 4, 7, 6, 8}});
  MakeChart("Volume Whisker");
  EXPECT_TRUE(ChartLooksLike("volume_whisker_chart.png"));
}

TEST_F(GlyphCharts, ACandleChartWithAMovableLegendAndAnXYVectorChartComeBackFromTheirFile) {
  ASSERT_TRUE(Start());
  TypeNumberColumns(2, {"Open", "High", "Low", "Close"}, {{4, 5, 6, 5, 7}, {6, 7, 8, 8, 9}, {2, 3, 4, 3, 5}, {5, 4, 7, 6, 8}});
  MakeChart(kCandle);
  EXPECT_TRUE(ChartLooksLike("candle_chart.png"));
  ChartOptions();
  const std::string options = WaitForWindow("Candle Options");
  ASSERT_FALSE(options.empty());
  EXPECT_TRUE(LooksLike("candle_options.png", options, {0, 0}, 460, 284));
  ASSERT_EQ(Click(options, kCandleLegendBox), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Candle Options"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("candle_chart_legend.png"));
  // The legend's frame, clicked and dragged lower, stays where it is left.
  ASSERT_EQ(Click(window_, kGlyphLegend), 0);
  ASSERT_EQ(Drag(window_, kGlyphLegend, kGlyphLegendLower), 0);
  EXPECT_TRUE(ChartLooksLike("candle_chart_legend_moved.png"));

  // Below the prices, X, Y and the change of each: an X-Y Vector chart.
  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  TypeNumberColumns(2, {"X", "Y", "Across", "Up"}, {{1, 3, 5, 7}, {2, 4, 3, 6}, {1, 1, 0.5, 2}, {1, 0.5, 2, 1}}, 9);
  MakeChart(kXYVector);
  EXPECT_TRUE(ChartLooksLike("xy_vector_chart.png"));


  const std::string path = home_ + "/glyphs.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 13, 5);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[1][2], "Open");
  EXPECT_EQ(saved.cells[6][5], "8");
  EXPECT_EQ(saved.cells[9][5], "Up");
  EXPECT_EQ(saved.cells[13][5], "1");

  // Opened again, the first chart page shows the candles with the legend
  // where it was left.
  ASSERT_TRUE(Start({path}, "glyphs.qp7.*"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(ChartLooksLike("candle_chart_reopened.png"));
}

TEST_F(GlyphCharts, AnXYVectorChartOfRadiiAndAnglesShowsTheLegendOfItsMagnitudes) {
  ASSERT_TRUE(Start());
  TypeNumberColumns(2, {"X", "Y", "Radius", "Angle"}, {{1, 3, 5, 7}, {2, 4, 3, 6}, {1, 2, 1.5, 0.5}, {0, 45, 90, 135}});
  MakeChart(kXYVector);
  EXPECT_TRUE(ChartLooksLike("xy_vector_radius_chart.png"));
  Focus(window_);
  ASSERT_EQ(Key("ctrl+y"), 0);
  const std::string options = WaitForWindow("X-Y Vector Options");
  ASSERT_FALSE(options.empty());
  // The data read as radius and angle: two rows below "Offset".
  const Point o = Origin(options);
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + kDataPopup.x), std::to_string(o.y + kDataPopup.y),
               "mousedown", "1", "sleep", "0.3", "mousemove", std::to_string(o.x + kDataPopup.x + 10),
               std::to_string(o.y + kDataPopup.y + 2 * kPopupRow), "sleep", "0.3", "mouseup", "1"}),
            0);
  // "Measure on the legend axis" is already on.
  ASSERT_EQ(Click(options, kVectorLegendBox), 0);
  EXPECT_TRUE(LooksLike("vector_options_legend.png", options, {0, 0}, 460, 350));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("X-Y Vector Options"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("xy_vector_magnitude_legend.png"));
}

TEST_F(GlyphCharts, ABoxChartGivenCapsThroughChartOptionsKeepsThemInItsFile) {
  ASSERT_TRUE(Start());
  TypeNumberColumns(2, {"Oak", "Ash", "Elm"}, {{4, 5, 6, 5, 7, 3, 8}, {6, 7, 8, 8, 9, 5, 6}, {2, 3, 4, 3, 5, 4, 6}});
  MakeChart(kBox);
  EXPECT_TRUE(ChartLooksLike("box_chart.png"));
  Focus(window_);
  ASSERT_EQ(Key("ctrl+y"), 0);
  std::string options = WaitForWindow("Box Options");
  ASSERT_FALSE(options.empty());
  EXPECT_TRUE(LooksLike("box_options.png", options, {0, 0}, 460, 284));
  // The caps taken off: the whiskers end bare.
  ASSERT_EQ(Click(options, kCapsBox), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Box Options"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("box_chart_no_caps.png"));
  // Given again, twice as long: 0.4 inches typed over the length.
  ASSERT_EQ(Key("ctrl+y"), 0);
  options = WaitForWindow("Box Options");
  ASSERT_FALSE(options.empty());
  ASSERT_EQ(Click(options, kCapsBox), 0);
  ASSERT_EQ(Key("Tab"), 0);
  ASSERT_EQ(Type("0.4"), 0);
  EXPECT_TRUE(LooksLike("box_options_caps.png", options, {0, 0}, 460, 284));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Box Options"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("box_chart_caps.png"));

  // Saved: the file holds the caps and their length (0.4 inches, 28.8
  // points of 256 units each); opened again, the chart shows them.
  const std::string path = home_ + "/samples.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  const std::vector<unsigned char> bytes = journey::ReadSavedChartFormat(path, 1, kWhiskerOptionsItem, sizeof(WhiskerOptions));
  ASSERT_EQ(bytes.size(), sizeof(WhiskerOptions));
  WhiskerOptions saved{};
  std::memcpy(&saved, bytes.data(), sizeof saved);
  EXPECT_TRUE(saved.flags & kWhiskerCaps);
  EXPECT_NEAR(saved.capLength, 28.8 * 256, 1);

  ASSERT_TRUE(Start({path}, "samples.qp7.*"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(ChartLooksLike("box_chart_reopened.png"));
  // Printed to a file, the page shows the same chart.
  const std::string pdf = PrintToFile();
  ASSERT_EQ(journey::PdfPageCount(pdf), 1);
  ASSERT_EQ(std::system(("pdftoppm -png -r 72 -singlefile '" + pdf + "' '" + home_ + "/printed'").c_str()), 0);
  cairo_surface_t* printed = cairo_image_surface_create_from_png((home_ + "/printed.png").c_str());
  const refimages::Difference d = refimages::CompareWithReference(
      printed, std::string(QP_TEST_DATA) + "/box_chart_printed.png", ::testing::TempDir() + "box_chart_printed.png", 64);
  EXPECT_LT(d.farFraction, 0.02);
  cairo_surface_destroy(printed);
}

}  // namespace
