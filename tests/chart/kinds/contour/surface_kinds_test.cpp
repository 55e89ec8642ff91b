// The surface kinds end to end: surfaces of Z tables and of X, Y, Z rows
// built inside the three-dimensional scene through the chart engine, their
// defaults, cached rebuilds and the order of their elements, drawn to PNG
// and PDF.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "chart/engine/build_pipeline.h"
#include "chart/engine/chart_copy.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_dirt.h"
#include "chart/engine/dirty_record.h"
#include "drawkit/poly_builder.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/contour/contour_kinds.h"
#include "chart/kinds/contour/contour_lines.h"
#include "chart/kinds/contour/surface_kinds.h"
#include "chart/kinds/contour/surface_mesh.h"
#include "foundation/liststore.h"
#include "tests/chart/kinds/contour/contour_fixture.h"
#include "tests/support/reference_images.h"

namespace {

class SurfaceKinds : public ContourChartTest {
 protected:
  void SetUp() override {
    ContourChartTest::SetUp();
    InstallSurfaceKinds();
  }
  void TearDown() override {
    TheOldChart = nullptr;
    ContourChartTest::TearDown();
    RemoveSurfaceKinds();
  }
  static double Hill(int s, int k) { return Landscape(k * 10.0 / 19, s * 10.0 / 19); }
  // The chart built again over its previous elements, as an edit of the
  // chart's format does.
  int16_t Rebuild() {
    Handle old = table;
    table = nullptr;
    MakeNewElemTable(&table);
    TableHeader(table)->chartPartTable = 1;
    TableHeader(table)->polyList = StartPolyList();
    TheOldChart = old;
    const int16_t err = MakeOldChart(1, 0, &table);
    TableHeader(table)->polyList = EndPolyList();
    TheOldChart = nullptr;
    DisposeElemTable(old);
    return err;
  }
  // The part ids of the surface's elements in drawing order, runs of one
  // part folded into one.
  std::vector<int16_t> Order(std::initializer_list<int16_t> parts) {
    std::vector<int16_t> out;
    const ElementTableHeader* t = TableHeader(table);
    for (int16_t n = t->first; n >= 0; n = ElementAt(table, n)->next) {
      const int16_t part = ElementAt(table, n)->partId;
      if (std::find(parts.begin(), parts.end(), part) == parts.end()) continue;
      if (out.empty() || out.back() != part) out.push_back(part);
    }
    return out;
  }
  int32_t SubPolygons(const ElementRec* e) {
    uint32_t n;
    std::memcpy(&n, *e->second + e->data2 + 4, 4);
    return int32_t(n);
  }
};

// A 20 x 20 table as a filled surface, once with its floor in bands and
// once with skirts.
TEST_F(SurfaceKinds, FilledTableSurfaceWithFloorBandsOrSkirts) {
  PrepareTable(kSurfaceFillKind, 20, 20, Hill);
  Options([](FreeContourOptions* o) { o->bits |= kSurfaceFloorBands; });
  ASSERT_EQ(Build(), 0);
  EXPECT_GT(Parts(-68).size(), 10u);
  cairo_surface_destroy(RenderAndCompare("surface_table_floor"));
  PdfMatchesReference("surface_table_floor");
  Options([](FreeContourOptions* o) { o->bits = (o->bits & ~kSurfaceFloorBands) | kSurfaceSkirts; });
  ASSERT_EQ(Build(), 0);
  EXPECT_EQ(Order({-24, -25, -26, -23}), (std::vector<int16_t>{-24, -25}));
  cairo_surface_destroy(RenderAndCompare("surface_table_skirts"));
  PdfMatchesReference("surface_table_skirts");
}

// 400 seeded rows as a hidden-line mesh.
TEST_F(SurfaceKinds, XYZSurfaceMeshOfSeededRows) {
  PrepareXYZ(kXYZSurfaceLineKind, SeededRows(400));
  ASSERT_EQ(Build(), 0);
  ASSERT_EQ(Parts(-kSurfaceBodyPart).size(), 1u);
  EXPECT_GT(Parts(-kLabelledLinePart).size() + Parts(-kLinePart).size(), 10u);
  cairo_surface_destroy(RenderAndCompare("surface_xyz_lines"));
  PdfMatchesReference("surface_xyz_lines");
}

TEST_F(SurfaceKinds, FilledXYZSurfaceWithItsMesh) {
  PrepareXYZ(kXYZSurfaceFillKind, SeededRows(400));
  Options([](FreeContourOptions* o) { o->bits |= kSurfaceMesh; });
  ASSERT_EQ(Build(), 0);
  EXPECT_GT(Parts(-kLabelledLinePart).size() + Parts(-kLinePart).size(), 10u);
  cairo_surface_destroy(RenderAndCompare("surface_xyz_fill"));
}

// One round hill seen low from its side: the rings behind its crest are
// hidden by it, those on the near slope drawn whole.
TEST_F(SurfaceKinds, AHillSeenFromItsSideHidesTheLinesBehindItsCrest) {
  PrepareTable(kSurfaceLineKind, 24, 24, [](int s, int k) {
    const double x = k - 11.5, y = s - 11.5;
    return 6 * std::exp(-(x * x + y * y) / 30);
  });
  tOptions3d o{};
  GetFormat(kOptions3dItem, 0, 0, &o, sizeof o);
  o.tilt = 12;
  SetFormat(kOptions3dItem, 0, 0, &o, sizeof o);
  ASSERT_EQ(Build(), 0);
  std::vector<const ElementRec*> lines = Parts(-kLinePart);
  for (const ElementRec* e : Parts(-kLabelledLinePart)) lines.push_back(e);
  ASSERT_FALSE(lines.empty());
  cairo_surface_destroy(RenderAndCompare("surface_hill_side"));
}

// A table of 2 x 2 cells: the body holds 8 triangles, each cell cut along
// the diagonal of the larger pair.
TEST_F(SurfaceKinds, ATableOfFourCellsHasEightTriangles) {
  PrepareTable(kSurfaceLineKind, 3, 3, [](int s, int k) { return double((s * 7 + k * 3) % 5); });
  ASSERT_EQ(Build(), 0);
  ASSERT_EQ(Parts(-kSurfaceBodyPart).size(), 1u);
  EXPECT_EQ(SubPolygons(Parts(-kSurfaceBodyPart)[0]), 8);
}

// A flat table on one level: one band holds every triangle.
TEST_F(SurfaceKinds, AFlatTableOnALevelIsOneBand) {
  PrepareTable(kSurfaceFillKind, 3, 3, [](int, int) { return 2.0; });
  FixZ(0, 4, 1);
  ASSERT_EQ(Build(), 0);
  ASSERT_EQ(Parts(-68).size(), 1u);
  EXPECT_EQ(SubPolygons(Parts(-68)[0]), 8);
}

TEST_F(SurfaceKinds, TooLittleDataAnswers4002) {
  PrepareTable(kSurfaceFillKind, 1, 5, Hill);
  EXPECT_EQ(Build(), kContourTooLittleData);
  notebook.TearDown();
  notebook.SetUp();
  PrepareXYZ(kXYZSurfaceFillKind, {{1, 2, 3}, {2, 3, 4}});
  EXPECT_EQ(Build(), kContourTooLittleData);
}

TEST_F(SurfaceKinds, NewChartsTakeTheirKindsDefaults) {
  struct Case {
    int16_t kind;
    uint32_t flags, options;
  };
  for (const Case& k : {Case{34, 0x2004, 0x1}, Case{35, 0x4, 0x1}, Case{25, 0x2184, 0x5}, Case{29, 0x184, 0x5}}) {
    SCOPED_TRACE(k.kind);
    if (k.kind == 25 || k.kind == 29)
      PrepareXYZ(ChartKindOrNone(k.kind), SeededRows(20));
    else
      PrepareTable(ChartKindOrNone(k.kind), 4, 4, Hill);
    General g{};
    GetFormat(1, 0, 0, &g, sizeof g);
    EXPECT_EQ(g.kind, k.kind);
    EXPECT_EQ(g.flags & ~uint32_t(kGeneralSpecialColors), k.flags);
    FreeContourOptions o{};
    GetFormat(kContourOptionsItem, 0, 0, &o, sizeof o);
    EXPECT_EQ(o.bits, k.options);
    EXPECT_EQ(o.labelSpacing.get(), 4.0);
    ContourRamp ramp{};
    GetFormat(kContourRampItem, 0, 0, &ramp, sizeof ramp);
    EXPECT_EQ(std::vector<int16_t>({ramp.startColour, ramp.endColour, ramp.lowerStartColour, ramp.lowerEndColour}),
              std::vector<int16_t>({1, 0, 0, 1}));
    if (k.kind == 34 || k.kind == 25) {
      uint8_t body[30] = {};
      GetFormat(-kSurfaceBodyPart, 1, 0, body, sizeof body);
      EXPECT_EQ(body[2], 0);
      EXPECT_EQ(body[1], 1);
    }
    notebook.TearDown();
    notebook.SetUp();
  }
}

// Nothing that shapes the surface changed: the elements are copied, the
// unlabelled level lines and the labels with them; a new ramp draws the
// surface again over the saved net.
TEST_F(SurfaceKinds, ARebuildCopiesOrRedrawsOverTheSavedNet) {
  PrepareXYZ(kXYZSurfaceLineKind, SeededRows(300));
  ASSERT_EQ(Build(), 0);
  const size_t labelled = Parts(-kLabelledLinePart).size(), plain = Parts(-kLinePart).size(),
               labels = Parts(-kLevelLabelPart).size();
  ASSERT_GT(plain, 0u);
  const uint32_t draws = gSurfaceDraws, triangulations = gContourTriangulations;
  ASSERT_EQ(Rebuild(), 0);
  EXPECT_EQ(gSurfaceDraws, draws);
  EXPECT_EQ(Parts(-kLabelledLinePart).size(), labelled);
  EXPECT_EQ(Parts(-kLinePart).size(), plain);
  EXPECT_EQ(Parts(-kLevelLabelPart).size(), labels);
  EXPECT_EQ(Parts(-kSurfaceBodyPart).size(), 1u);
  ContourRamp ramp{};
  GetFormat(kContourRampItem, 0, 0, &ramp, sizeof ramp);
  ramp.endColour = 3;
  SetFormat(kContourRampItem, 0, 0, &ramp, sizeof ramp);
  ASSERT_EQ(Rebuild(), 0);
  EXPECT_EQ(gSurfaceDraws, draws + 1);
  EXPECT_EQ(gContourTriangulations, triangulations);
  EXPECT_EQ(Parts(-kLinePart).size(), plain);
}

// Behind the scene's front: floor, surface (body, then its lines), skirts,
// ceiling; with skirts on there is no floor.
TEST_F(SurfaceKinds, ElementsComeFloorSurfaceSkirtsCeiling) {
  PrepareTable(kSurfaceLineKind, 12, 12, Hill);
  Options([](FreeContourOptions* o) { o->bits |= kSurfaceFloorLines | kSurfaceCeiling; });
  ASSERT_EQ(Build(), 0);
  const std::vector<int16_t> order = Order({-122, -123, -134, -24, -25});
  ASSERT_GE(order.size(), 3u);
  const auto body = std::find(order.begin(), order.end(), -134);
  ASSERT_NE(body, order.end());
  EXPECT_NE(body, order.begin()) << "floor lines first";
  EXPECT_NE(body + 1, order.end()) << "surface and ceiling lines after";
  const size_t floorAndCeiling = Parts(-kLinePart).size() + Parts(-kLabelledLinePart).size();
  Options([](FreeContourOptions* o) { o->bits |= kSurfaceSkirts; });
  ASSERT_EQ(Build(), 0);
  const std::vector<int16_t> skirted = Order({-134, -24, -25});
  EXPECT_EQ(skirted, (std::vector<int16_t>{-134, -24, -25}));
  EXPECT_LT(Parts(-kLinePart).size() + Parts(-kLabelledLinePart).size(), floorAndCeiling);
}

// A filled surface draws no level lines of its own: every line is the
// floor's, and the floor's carry neither labels nor ticks.
TEST_F(SurfaceKinds, FloorLinesCarryNoLabelsNorTicks) {
  PrepareTable(kSurfaceFillKind, 12, 12, Hill);
  Options([](FreeContourOptions* o) { o->bits = kSurfaceFloorLines | kContourLabels | kContourDTicks; });
  ASSERT_EQ(Build(), 0);
  EXPECT_GT(Parts(-kLinePart).size() + Parts(-kLabelledLinePart).size(), 5u);
  EXPECT_TRUE(Parts(-kLevelLabelPart).empty());
  EXPECT_TRUE(Parts(-kDTickPart).empty());
}

// With both floor bits set, only the bands are drawn.
TEST_F(SurfaceKinds, BothFloorBitsDrawBands) {
  PrepareTable(kSurfaceFillKind, 8, 8, Hill);
  ASSERT_EQ(Build(), 0);
  const size_t surfaceBands = Parts(-68).size();
  Options([](FreeContourOptions* o) { o->bits |= kSurfaceFloorBands | kSurfaceFloorLines; });
  ASSERT_EQ(Build(), 0);
  EXPECT_GT(Parts(-68).size(), surfaceBands);
  EXPECT_TRUE(Parts(-kLinePart).empty());
  EXPECT_TRUE(Parts(-kLabelledLinePart).empty());
}

// An eye above the middle of a table (in perspective) sees no skirt; one
// below it sees skirts that rise to the top; an XYZ surface seen straight
// from above has none.
TEST_F(SurfaceKinds, SkirtsFollowTheEye) {
  auto view = [](int16_t tilt, int16_t perspective = 100) {
    tOptions3d o{};
    GetFormat(kOptions3dItem, 0, 0, &o, sizeof o);
    o.tilt = tilt;
    o.perspective = perspective;
    SetFormat(kOptions3dItem, 0, 0, &o, sizeof o);
  };
  PrepareTable(kSurfaceFillKind, 8, 8, Hill);
  Options([](FreeContourOptions* o) { o->bits |= kSurfaceSkirts; });
  view(90, 50);
  ASSERT_EQ(Build(), 0);
  EXPECT_EQ(Order({-24, -25, -26, -23}), std::vector<int16_t>{});
  view(-30);
  ASSERT_EQ(Build(), 0);
  ASSERT_FALSE(Parts(-24).empty());
  // The skirt's bottom is the box's top: its first point lies above the
  // surface's highest point on the page.
  const std::vector<LargePoint> skirt = PolyOf(Parts(-24)[0]);
  EXPECT_LT(skirt.front().v, skirt[1].v);
  notebook.TearDown();
  notebook.SetUp();
  PrepareXYZ(kXYZSurfaceFillKind, SeededRows(60));
  Options([](FreeContourOptions* o) { o->bits |= kSurfaceSkirts; });
  ASSERT_EQ(Build(), 0);
  EXPECT_EQ(Parts(-24).size(), 1u);
  view(90);
  ASSERT_EQ(Build(), 0);
  EXPECT_TRUE(Parts(-24).empty());
}

}  // namespace
