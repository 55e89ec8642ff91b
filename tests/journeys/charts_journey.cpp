// A chart follows its cells: values typed in and selected, New Chart with
// the gallery's Column chart picked, then a charted cell changed on the data
// sheet and Update Charts pressed; the chart's page shows the new bar.
#include "tests/journeys/journey.h"

namespace {

using journey::Journey;
using journey::Point;

// The data window's toolbar buttons, from the client area's top left.
constexpr Point kDataButton{34, 45};
constexpr Point kChartButton{90, 45};
constexpr Point kUpdateButton{258, 45};
// The gallery's Column chart in the New Chart dialog.
constexpr Point kColumnInGallery{159, 194};
// Where the chart stands on its new page, and its size.
constexpr Point kChartArea{66, 200};
constexpr int kChartWidth = 680, kChartHeight = 410;

class Charts : public Journey {
 protected:
  void TypeCell(int column, int row, const std::string& text) {
    ASSERT_EQ(ClickCell(column, row), 0);
    ASSERT_EQ(Type(text), 0);
    ASSERT_EQ(Key("Return"), 0);
  }
};

TEST_F(Charts, AChangedCellShowsInTheChartAfterUpdateCharts) {
  ASSERT_TRUE(Start());
  TypeCell(2, 1, "North");
  TypeCell(3, 1, "South");
  const char* const kTrees[] = {"Oak", "Elm", "Ash"};
  const char* const kValues[3][2] = {{"4", "6"}, {"5", "8"}, {"3", "5"}};
  for (int r = 0; r < 3; ++r) {
    TypeCell(1, r + 2, kTrees[r]);
    for (int s = 0; s < 2; ++s) TypeCell(s + 2, r + 2, kValues[r][s]);
  }
  ASSERT_EQ(Drag(window_, journey::CellPlace(1, 1), journey::CellPlace(3, 4)), 0);

  ASSERT_EQ(Key("ctrl+m"), 0);  // New Chart
  const std::string dialog = WaitForWindow("New Chart");
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(Click(dialog, kColumnInGallery), 0);
  ASSERT_EQ(Key("Return"), 0);
  Focus(window_);
  EXPECT_TRUE(LooksLike("charts_column_chart.png", window_, kChartArea, kChartWidth, kChartHeight));

  ASSERT_EQ(Click(window_, kDataButton), 0);
  TypeCell(2, 2, "9");  // North's Oak, from 4
  ASSERT_EQ(Click(window_, kUpdateButton), 0);
  ASSERT_EQ(Click(window_, kChartButton), 0);
  EXPECT_TRUE(LooksLike("charts_column_updated.png", window_, kChartArea, kChartWidth, kChartHeight));
}

}  // namespace
