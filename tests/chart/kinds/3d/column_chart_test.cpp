// The 3-D column chart: painter's order around the eye, the faces of
// rising, hanging, clipped and capped columns, and whole charts of boxes,
// pyramids and monuments drawn to PNG and PDF at two views.
#include <gtest/gtest.h>

#include <cairo-pdf.h>

#include <cstring>
#include <map>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/3d/build_frame.h"
#include "chart/kinds/3d/column_chart.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/walls.h"
#include "tests/chart/kinds/3d/three_d_fixture.h"
#include "tests/support/reference_images.h"

namespace {

class Columns : public ChartPagesTest {
 protected:
  void TearDown() override {
    StopMovingEye();
    ChartPagesTest::TearDown();
  }
  void Prepare(int16_t categories = 6, int16_t series = 3) { PrepareColumnChart(&notebook, categories, series); }
  void WithEye(double x, double y, double z) { MoveEyeInBuilds(x, y, z); }
  void Shape(int16_t shape, int32_t cap = 4608) {
    tOptions3dColumn o{};
    GetFormat(kColumnOptionsItem, 0, 0, &o, sizeof o);
    o.shape = shape;
    o.capHeight = cap;
    SetFormat(kColumnOptionsItem, 0, 0, &o, sizeof o);
  }
  // A fixed value axis from 0 to maximum.
  void FixZ(double maximum) {
    Axis a{};
    GetFormat(-2, 5, 0, &a, sizeof a);
    a.options &= ~uint32_t(kAxisAutoMin | kAxisAutoMax | kAxisAutoMajor | kAxisAutoMinor);
    a.minimum.set(-5);
    a.maximum.set(maximum);
    a.majorStep.set(1);
    SetFormat(-2, 5, 0, &a, sizeof a);
  }
  // The categories (or series) of the tops, in drawing order.
  std::vector<int16_t> Order(bool series) {
    std::vector<int16_t> out;
    for (const ElementRec* e : Part(kColumnRisingEnd)) out.push_back(series ? e->seriesId : e->category);
    return out;
  }
  std::vector<const ElementRec*> Of(int16_t part, int16_t series, int16_t category) {
    std::vector<const ElementRec*> out;
    for (const ElementRec* e : Part(part))
      if (e->seriesId == series && e->category == category) out.push_back(e);
    return out;
  }
  LargePoint Point(const ElementRec* e, int k) {
    LargePoint p;
    std::memcpy(&p, *e->second + e->data2 + 2 + 8 * k, 8);
    return p;
  }
};

TEST_F(Columns, CategoriesAndSeriesGoInOrderAroundTheEye) {
  Prepare(5, 1);
  WithEye(3.0, -10, 100);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_EQ(Order(false), (std::vector<int16_t>{1, 2, 5, 4, 3}));
  DisposeElemTable(table);
  table = nullptr;
  notebook.TearDown();
  notebook.SetUp();
  Prepare(1, 3);
  WithEye(100, 2.0, 100);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_EQ(Order(true), (std::vector<int16_t>{1, 2, 3}));
}

TEST_F(Columns, ZeroAndNegativeValuesShowTheirEnds) {
  Prepare(2, 1);
  notebook.SetNumber(2, 2, 0);   // category 1 at the base
  notebook.SetNumber(3, 2, -3);  // category 2 hangs
  WithEye(1, -10, 100);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_EQ(Of(kColumnRisingEnd, 1, 1).size(), 1u);
  EXPECT_TRUE(Of(kColumnRisingEnd, 1, 2).empty());
  EXPECT_EQ(Of(kColumnHangingEnd, 1, 2).size(), 1u);  // its base, seen from above
}

TEST_F(Columns, ClippingCutsBoxesAndFlattensPyramids) {
  for (int16_t shape : {kColumnBox, kColumnPyramid}) {
    notebook.TearDown();
    notebook.SetUp();
    if (table) DisposeElemTable(table), table = nullptr;
    Prepare(2, 1);
    FixZ(4);
    notebook.SetNumber(2, 2, 8);
    Shape(shape);
    WithEye(1, -10, 100);
    ASSERT_EQ(notebook.BuildTable(&table), 0);
    // A pyramid has a top only where it is cut; the box's top lies at the maximum.
    const auto tops = Of(kColumnRisingEnd, 1, 1);
    ASSERT_EQ(tops.size(), 1u) << shape;
    if (shape != kColumnBox) continue;
    LargePoint atMax;
    AxToLarge(0.75, 0.25, 4, &atMax);
    EXPECT_EQ(Point(tops[0], 0).v, atMax.v);
    EXPECT_EQ(Point(tops[0], 0).h, atMax.h);
  }
}

TEST_F(Columns, AMonumentShorterThanItsCapIsOneCutPyramid) {
  Prepare(2, 1);
  Shape(kColumnMonument, 55296);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  size_t shaft = 0, cap = 0;
  for (int16_t part : {kColumnYLowFace, kColumnYHighFace, kColumnXLowFace, kColumnXHighFace})
    shaft += Of(part, 1, 1).size();
  for (int16_t part : {kCapYLowFace, kCapYHighFace, kCapXLowFace, kCapXHighFace}) cap += Of(part, 1, 1).size();
  EXPECT_EQ(shaft, 0u);
  EXPECT_EQ(cap, 2u);  // the two sides the view sees
}

// Whole charts, checked as a user looks at them.
struct View {
  const char* name;
  int16_t shape, turn, tilt, perspective;
};

TEST_F(Columns, BoxesPyramidsAndMonumentsAtTwoViews) {
  const View views[] = {{"column3d_boxes", kColumnBox, 40, 25, 100},
                        {"column3d_pyramids", kColumnPyramid, 40, 25, 100},
                        {"column3d_monuments_turned", kColumnMonument, 300, 20, 70}};
  for (const View& v : views) {
    notebook.TearDown();
    notebook.SetUp();
    if (table) DisposeElemTable(table), table = nullptr;
    Prepare();
    Shape(v.shape);
    tOptions3d o{};
    GetFormat(kOptions3dItem, 0, 0, &o, sizeof o);
    o.turn = v.turn, o.tilt = v.tilt, o.perspective = v.perspective;
    SetFormat(kOptions3dItem, 0, 0, &o, sizeof o);
    ASSERT_EQ(notebook.BuildTable(&table), 0) << v.name;
    // Seen from above, each box's last polygon is its top, the face nearest the eye.
    if (v.shape == kColumnBox) {
      std::map<std::pair<int16_t, int16_t>, int16_t> last;
      for (const ElementRec* e : PartsOf(table))
        if (e->kind == kKindChartPolygon && e->partId >= -15 && e->partId <= -10)
          last[{e->seriesId, e->category}] = e->partId;
      EXPECT_EQ(last.size(), 18u);
      for (const auto& [column, part] : last) EXPECT_EQ(part, kColumnRisingEnd) << column.first << "/" << column.second;
    }
    EXPECT_FALSE(Part(kWallFacePart).empty());
    EXPECT_FALSE(Part(kAxisLinePart).empty());
    cairo_surface_t* png = RenderAndCompare(v.name);
    cairo_surface_destroy(png);
    PdfMatchesReference(v.name);
  }
}

// A 3-D chart's legend stands beside its box: moving the box's placing
// point (as a move of the chart does) moves the legend with it at the next
// build, though the plot frame stays.
TEST_F(Columns, TheLegendFollowsTheBoxPoint) {
  Prepare();
  General g{};
  GetFormat(1, 0, 0, &g, sizeof g);
  g.flags &= ~uint32_t(0x2000);  // the legend shown
  SetFormat(1, 0, 0, &g, sizeof g);
  theGeneral = g;
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  ASSERT_EQ(Part(41).size(), 1u);
  const LargeRect first = Part(41)[0]->bounds;
  tOptions3d o{};
  GetFormat(kOptions3dItem, 0, 0, &o, sizeof o);
  o.reference.v -= 20 * 256, o.reference.h -= 120 * 256;
  SetFormat(kOptions3dItem, 0, 0, &o, sizeof o);
  DisposeElemTable(table);
  table = nullptr;
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  ASSERT_EQ(Part(41).size(), 1u);
  const LargeRect moved = Part(41)[0]->bounds;
  EXPECT_EQ(moved.top, first.top - 20 * 256);
  EXPECT_EQ(moved.left, first.left - 120 * 256);
  EXPECT_EQ(moved.bottom - moved.top, first.bottom - first.top);
  cairo_surface_destroy(RenderAndCompare("column3d_legend_moved"));
}

}  // namespace
