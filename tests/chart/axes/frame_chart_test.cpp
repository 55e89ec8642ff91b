// A column chart of the frame parts built from a sheet selection through the
// whole pipeline.
#include "chart/axes/axis_records.h"
#include "chart/engine/build_pipeline.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/gather.h"
#include "foundation/liststore.h"
#include <cairo-pdf.h>

#include <string>

#include "tests/chart/axes/frame_chart.h"
#include "tests/chart/axes/frame_chart_fixture.h"
#include "tests/chart/axes/frame_chart_page.h"
#include "tests/support/pdf_pages.h"
#include "tests/support/reference_images.h"
#include "tests/chart/engine/chart_fixture.h"

namespace {

class FrameChart : public FrameChartTest {
 protected:
  void Make(bool depth) {
    InstallFrameKind(depth);
    AddDataSheet(10, 5);
    const double values[3][5] = {{3, 5, 2, 8, 6}, {4, 1, 7, 3, 9}, {2, 6, 4, 5, 3}};
    for (int16_t s = 0; s < 3; s++)
      for (int16_t c = 0; c < 5; c++) SetNumber(int16_t(c + 1), int16_t(s + 1), values[s][c]);
    Select({1, 1, 5, 3});
    MakeChart(1);
    ASSERT_EQ(GatherFrameChart(), 0);
    ASSERT_EQ(BuildFrameChart(&table), 0);
  }
  int Count(int16_t part, int16_t series) {
    int n = 0;
    const ElementTableHeader* t = TableHeader(table);
    for (int16_t i = t->first; i >= 0; i = ElementAt(table, i)->next)
      n += ElementAt(table, i)->partId == part && ElementAt(table, i)->seriesId == series;
    return n;
  }
};

TEST_F(FrameChart, TheBuildMakesTheSharedPartsInDrawingOrder) {
  Make(false);
  EXPECT_EQ(Count(kBackPlaneItem, 5), 2);  // the back and its outline
  EXPECT_EQ(Count(-3, 1), 1);
  EXPECT_EQ(Count(-4, 1), 1);
  EXPECT_EQ(Count(-3, 3), 1);
  EXPECT_EQ(Count(-2, 1), 1);
  EXPECT_EQ(Count(-2, 3), 1);
  EXPECT_EQ(Count(-5, 1), 1);
  EXPECT_EQ(Count(-6, 3), 1);
  EXPECT_EQ(theTickList, nullptr);
  const ElementTableHeader* t = TableHeader(table);
  EXPECT_EQ(ElementAt(table, t->first)->partId, kBackPlaneItem);
  // The tick marks come last of the frame parts; the legend follows them.
  int16_t frame = t->first;
  while (frame >= 0 && ElementAt(table, frame)->partId != 41) frame = ElementAt(table, frame)->next;
  ASSERT_GE(frame, 0);
  EXPECT_EQ(ElementAt(table, ElementAt(table, frame)->previous)->partId, -5);
  // The axes stand on the plot frame of a new column chart.
  ChartRec rec{};
  GetListItem(GetChartList(), 0, 1, &rec, sizeof rec);
  const ElementRec* axis3 = nullptr;
  for (int16_t i = t->first; i >= 0; i = ElementAt(table, i)->next)
    if (ElementAt(table, i)->partId == -2 && ElementAt(table, i)->seriesId == 3) axis3 = ElementAt(table, i);
  ASSERT_NE(axis3, nullptr);
  EXPECT_EQ(axis3->defining.top, 288 * 256);
  EXPECT_EQ(axis3->defining.left, 72 * 256);
  EXPECT_EQ(axis3->defining.right, 360 * 256);
}

TEST_F(FrameChart, WithDepthTheFloorAndWallAreBuiltToo) {
  Make(true);
  EXPECT_EQ(Count(kBackPlaneItem, 1), 1);
  EXPECT_EQ(Count(kBackPlaneItem, 3), 1);
}

// The chart with depth drawn to PNG and to PDF, both compared with one reference.
TEST_F(FrameChart, DrawnThroughTheElementClassesToPngAndPdf) {
  ScopedFramePage scoped;
  FramePage& page = scoped.page;
  Make(true);
  // The back's pale blue inside the frame, 8 points up and right; the axis
  // line black along the bottom of the frame.
  page.ExpectRenderedLike(table, "frame_chart", [](cairo_surface_t* png) {
    uint32_t back = refimages::PixelAt(png, 2 * 200, 2 * 150);
    EXPECT_GT(back & 0xFF, 0xE0u);
    EXPECT_LT(back >> 16, back & 0xFF);
    EXPECT_EQ(refimages::PixelAt(png, 2 * 200, 2 * 288), 0x000000u);
  });
  DisposeElemTable(table);
  table = nullptr;
}

}  // namespace
