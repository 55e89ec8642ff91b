// A line chart rebuilt after one cell of its data changed, as the sheet's
// edit leaves it (the changed column recorded, UpdateAll), draws the very
// pixels of a full rebuild of the same chart (its format marked changed,
// UpdateOne): for a change inside the value axis' range and for one that
// moves the range. Whatever parts a rebuild takes over from the chart's old
// part table, the page must not tell.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <vector>

#include "chart/axes/axis_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_dirt.h"
#include "chart/engine/format_list.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_updating.h"
#include "platform/graphics/port.h"
#include "platform/windows/windows.h"
#include "tests/chart/objects/chart_page_fixture.h"

namespace {

using chartpage::ChartOnPage;

constexpr int16_t kLineKind = 3;
constexpr int16_t kSeries = 8, kPoints = 60;

// A change of one cell: its value, and whether it moves the value axis.
struct CellChange {
  const char* what;
  int16_t row, column;
  double value;
  bool axisMoves;
};

struct OneCellRebuild : ChartOnPage {
  void SetUp() override {
    ChartOnPage::SetUp();
    FillSheet(kSeries, kPoints);
    ASSERT_EQ(MakeChart(kLineKind), 1);
  }
  // The window drawn, its pixels row by row.
  std::vector<unsigned char> Picture() {
    Draw();
    cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(window));
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const size_t bytes = size_t(cairo_image_surface_get_stride(s)) * size_t(cairo_image_surface_get_height(s));
    return data ? std::vector<unsigned char>(data, data + bytes) : std::vector<unsigned char>();
  }
  // The largest value of the chart's value axis, as its last build scaled it.
  double ValueAxisMaximum() {
    theChartID = -1;
    SetFormatGlobals(chartId);
    for (int16_t id = 1; id <= 4; id++) {
      Axis a{};
      if (GetFormat(kAxisItem, id, 0, &a, sizeof a) == 0 && (a.options & kAxisValue)) return a.maximum.get();
    }
    return 0;
  }
  // The cell rewritten as the sheet's edit leaves it, and the charts reading
  // its column brought up to date.
  void ChangeCell(int16_t row, int16_t column, double value) {
    SetValue(row, column, value);
    ASSERT_EQ(NewDirt(sheet()->id, column, column), 0);
    ASSERT_EQ(UpdateAll(1, 0), 1);
  }
  void FullRebuild() {
    MakeChartFormatDirty(chartId);
    ASSERT_EQ(UpdateOne(window, chartId, 0), 1);
  }
  // Each change in turn: the page after it against the page after a full
  // rebuild.
  void ExpectDrawnAsFullRebuilds(const std::vector<CellChange>& changes);
};

void OneCellRebuild::ExpectDrawnAsFullRebuilds(const std::vector<CellChange>& changes) {
  for (const CellChange& c : changes) {
    SCOPED_TRACE(c.what);
    const std::vector<unsigned char> before = Picture();
    const double maximum = ValueAxisMaximum();
    ChangeCell(c.row, c.column, c.value);
    const std::vector<unsigned char> afterCell = Picture();
    const double cellMaximum = ValueAxisMaximum();
    if (c.axisMoves)
      EXPECT_NE(cellMaximum, maximum);
    else
      EXPECT_EQ(cellMaximum, maximum);
    EXPECT_NE(afterCell, before) << "the change does not show";
    FullRebuild();
    EXPECT_EQ(ValueAxisMaximum(), cellMaximum);
    const std::vector<unsigned char> full = Picture();
    ASSERT_FALSE(full.empty());
    EXPECT_TRUE(afterCell == full) << "the rebuild after one cell draws other pixels than a full rebuild";
  }
}

TEST_F(OneCellRebuild, DrawsAsAFullRebuildWhetherTheValueAxisMovesOrNot) {
  ExpectDrawnAsFullRebuilds({
      {"a point inside the range", 20, 4, 5.5, false},
      {"a point far above the range", 31, 7, 60, true},
      {"that point back inside it", 31, 7, 4.5, true},
  });
}

// A series with a symbol of its own: whatever a rebuild keeps of the clean
// series, the changed one and its neighbours keep their own formats.
TEST_F(OneCellRebuild, DrawsAsAFullRebuildWhenOneSeriesHasItsOwnSymbol) {
  constexpr int16_t kSymbolItem = -21, kOwnSeries = 3;
  const std::vector<unsigned char> shared = Picture();
  theChartID = -1;
  ASSERT_EQ(SetFormatGlobals(chartId), 0);
  uint8_t symbol[38] = {};
  ASSERT_LE(GetFormat(kSymbolItem, kOwnSeries, 0, symbol, sizeof symbol), 0);
  symbol[2] = uint8_t(symbol[2] * 2 + 4);  // its size
  symbol[5] = uint8_t(symbol[5] + 5);      // its colour
  ASSERT_LE(SetFormat(kSymbolItem, kOwnSeries, 0, symbol, sizeof symbol), 0);
  FullRebuild();
  ASSERT_NE(Picture(), shared) << "the series' own symbol does not show";
  ExpectDrawnAsFullRebuilds({
      {"a point of the series with its own symbol", 12, kOwnSeries + 1, 7.5, false},
      {"a point of its neighbour", 12, kOwnSeries + 2, 2.5, false},
      {"a point of that series far above the range", 40, kOwnSeries + 1, 80, true},
  });
}

}  // namespace
