// A candle chart from a user's seat: open, high, low and close columns
// typed in and made into a Candle chart through New Chart's gallery;
// Chart > Chart Options turns its glyph legend on, and the legend dragged
// stays where it is left. X, Y and change columns below them made into an
// X-Y Vector chart. The notebook saved, quit and opened again: the candle
// chart comes back as it was.
#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::Journey;
using journey::Point;

constexpr Point kDataButton{34, 45};
constexpr Point kChartButton{90, 45};
constexpr Point kGalleryTrackRight{350, 246};
Point IconCell(int row, int column) { return {32 + 85 * column + 42, 56 + 61 * row + 30}; }
struct GalleryPlace {
  int pages, row, column;
};
// Where the kinds stand for four columns of numbers, by pages on from the first.
constexpr GalleryPlace kCandle{1, 1, 2}, kXYVector{5, 2, 3};
constexpr Point kChartArea{40, 190};
constexpr int kChartWidth = 720, kChartHeight = 480;
// An empty spot inside the glyph legend's frame, and where it is dragged.
constexpr Point kGlyphLegend{635, 298}, kGlyphLegendLower{635, 398};
// The drawing window's Chart menu title and its Chart Options item; the
// Candle Options dialog's "Candle legend".
constexpr Point kChartMenu{336, 11};
constexpr Point kChartOptionsItem{370, 166};
constexpr Point kCandleLegendBox{254, 105};

class GlyphCharts : public Journey {
 protected:
  // Named columns from the sheet's column `first` and row `top` on, then selected.
  void TypeColumns(int first, const std::vector<std::string>& names, const std::vector<std::vector<double>>& columns,
                   int top = 1) {
    for (size_t k = 0; k < names.size(); ++k) TypeCell(first + int(k), top, names[k]);
    for (size_t k = 0; k < columns.size(); ++k)
      for (size_t r = 0; r < columns[k].size(); ++r) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", columns[k][r]);
        TypeCell(first + int(k), top + int(r) + 1, text);
      }
    ASSERT_EQ(Drag(window_, journey::CellPlace(first, top),
                   journey::CellPlace(first + int(names.size()) - 1, top + int(columns[0].size()))),
              0);
  }
  void NewChart(const GalleryPlace& kind) {
    ASSERT_EQ(Key("ctrl+m"), 0);
    const std::string dialog = WaitForWindow("New Chart");
    ASSERT_FALSE(dialog.empty());
    Focus(dialog);
    for (int page = 0; page < kind.pages; ++page) ASSERT_EQ(Click(dialog, kGalleryTrackRight), 0);
    ASSERT_EQ(Click(dialog, IconCell(kind.row, kind.column), 2), 0);
    ASSERT_TRUE(WaitUntilGone("New Chart"));
    Focus(window_);
  }
  void ChartOptions() {
    const Point w = Origin(window_);
    ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(w.x + kChartMenu.x), std::to_string(w.y + kChartMenu.y),
                 "mousedown", "1", "sleep", "0.3", "mousemove", std::to_string(w.x + kChartOptionsItem.x),
                 std::to_string(w.y + kChartOptionsItem.y), "sleep", "0.3", "mouseup", "1"}),
              0);
  }
  bool ChartLooksLike(const std::string& name) { return LooksLike(name, window_, kChartArea, kChartWidth, kChartHeight); }
};

TEST_F(GlyphCharts, ACandleChartWithAMovableLegendAndAnXYVectorChartComeBackFromTheirFile) {
  ASSERT_TRUE(Start());
  TypeColumns(2, {"Open", "High", "Low", "Close"}, {{4, 5, 6, 5, 7}, {6, 7, 8, 8, 9}, {2, 3, 4, 3, 5}, {5, 4, 7, 6, 8}});
  NewChart(kCandle);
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
  ASSERT_EQ(Click(window_, kDataButton), 0);
  TypeColumns(2, {"X", "Y", "Across", "Up"}, {{1, 3, 5, 7}, {2, 4, 3, 6}, {1, 1, 0.5, 2}, {1, 0.5, 2, 1}}, 9);
  NewChart(kXYVector);
  EXPECT_TRUE(ChartLooksLike("xy_vector_chart.png"));


  const std::string path = home_ + "/glyphs.qp7";
  ASSERT_EQ(Key("ctrl+shift+s"), 0);
  ASSERT_TRUE(AnswerFileDialog("Save", path));
  ASSERT_EQ(Key("ctrl+q"), 0);
  ASSERT_EQ(WaitForEnd(), 0) << "nothing is left to save";
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 13, 5);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[1][2], "Open");
  EXPECT_EQ(saved.cells[6][5], "8");
  EXPECT_EQ(saved.cells[9][5], "Up");
  EXPECT_EQ(saved.cells[13][5], "1");

  // Opened again, the first chart page shows the candles with the legend
  // where it was left.
  ASSERT_TRUE(Start({path}, "glyphs.qp7.*"));
  ASSERT_EQ(Click(window_, kChartButton), 0);
  EXPECT_TRUE(ChartLooksLike("candle_chart_reopened.png"));
}

}  // namespace
