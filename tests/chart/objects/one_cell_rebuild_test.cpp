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
};

TEST_F(OneCellRebuild, DrawsAsAFullRebuildWhetherTheValueAxisMovesOrNot) {
  struct Case {
    const char* what;
    int16_t row, column;
    double value;
    bool axisMoves;
  };
  const Case cases[] = {
      {"a point inside the range", 20, 4, 5.5, false},
      {"a point far above the range", 31, 7, 60, true},
      {"that point back inside it", 31, 7, 4.5, true},
  };
  for (const Case& c : cases) {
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

}  // namespace
