// Cylinder columns: the side outline and the end the eye sees, a column of
// no height, an eye standing over a column's footprint, and a whole chart of
// cylinders drawn to PNG and PDF.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/3d/build_frame.h"
#include "chart/kinds/3d/column_chart.h"
#include "chart/kinds/3d/cylinders.h"
#include "chart/kinds/3d/scene.h"
#include "tests/chart/kinds/3d/three_d_fixture.h"
#include "tests/support/reference_images.h"

namespace {

class Cylinders : public ChartPagesTest {
 protected:
  void TearDown() override {
    StopMovingEye();
    ChartPagesTest::TearDown();
  }
  void Prepare(int16_t categories, int16_t series, int16_t perspective = 100) {
    PrepareColumnChart(&notebook, categories, series);
    tOptions3dColumn o{};
    GetFormat(kColumnOptionsItem, 0, 0, &o, sizeof o);
    o.shape = kColumnCylinder;
    SetFormat(kColumnOptionsItem, 0, 0, &o, sizeof o);
    tOptions3d v{};
    GetFormat(kOptions3dItem, 0, 0, &v, sizeof v);
    v.perspective = perspective;
    SetFormat(kOptions3dItem, 0, 0, &v, sizeof v);
  }
  void WithEye(double x, double y, double z) { MoveEyeInBuilds(x, y, z); }
  size_t Count(int16_t part, int16_t category) {
    size_t n = 0;
    for (const ElementRec* e : Part(part)) n += e->category == category && e->kind == kKindChartBezier;
    return n;
  }
  bool AllBoundsFinite() {
    for (const ElementRec* e : PartsOf(table))
      if (e->bounds.left == INT32_MIN || e->bounds.right == INT32_MAX) return false;
    return true;
  }
};

TEST_F(Cylinders, EachColumnIsASideAndTheEndTheEyeSees) {
  Prepare(3, 1);
  notebook.SetNumber(3, 2, 0);  // category 2 stands at the base: no height
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  for (int16_t c : {1, 2, 3}) {
    EXPECT_EQ(Count(kColumnYHighFace, c), 1u) << c;
    // Seen from above: the top ellipse, never the base.
    EXPECT_EQ(Count(kColumnRisingEnd, c), 1u) << c;
    EXPECT_EQ(Count(kColumnHangingEnd, c), 0u) << c;
  }
  // No box faces are made for cylinders.
  EXPECT_TRUE(Part(kColumnYLowFace).empty());
  EXPECT_TRUE(Part(kColumnXHighFace).empty());
}

TEST_F(Cylinders, AnEyeOverTheFootprintDrawsTheEndWithoutASide) {
  Prepare(2, 1, 60);
  WithEye(0.5, 0.5, 100);  // above the centre of category 1's column
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_EQ(Count(kColumnYHighFace, 1), 0u);
  EXPECT_EQ(Count(kColumnRisingEnd, 1), 1u);
  EXPECT_EQ(Count(kColumnYHighFace, 2), 1u);
  EXPECT_TRUE(AllBoundsFinite());
}

TEST_F(Cylinders, TheSilhouetteTouchesTheEllipseFromTheEye) {
  ASSERT_EQ(SetScene(0, 4, 0, 2, 0, 10, [](tOptions3d* o) { o->perspective = 60; }), 0);
  userEye = MakePoint3d(10, -20, 30);
  const Point3d c = MakePoint3d(1.5, 0.5, 0);
  double t1 = 0, t2 = 0;
  ASSERT_TRUE(ElipsHorizonAngles(&c, 0.3, 0.3, &t1, &t2));
  // At each silhouette point the line from the eye's ground point is
  // tangent: perpendicular to the radius.
  for (double t : {t1, t2}) {
    const double px = c.x + 0.3 * std::cos(t), py = c.y + 0.3 * std::sin(t);
    const double rx = px - c.x, ry = py - c.y, lx = px - userEye.x, ly = py - userEye.y;
    EXPECT_NEAR(rx * lx + ry * ly, 0, 1e-9) << t;
  }
  userEye = MakePoint3d(1.5, 0.6, 30);
  EXPECT_FALSE(ElipsHorizonAngles(&c, 0.3, 0.3, &t1, &t2));
}

TEST_F(Cylinders, AWholeChartOfCylinders) {
  Prepare(6, 3);
  tOptions3d v{};
  GetFormat(kOptions3dItem, 0, 0, &v, sizeof v);
  v.axis3Length = v.axis1Length = v.axis5Length = 38000;  // labels and all on the page
  SetFormat(kOptions3dItem, 0, 0, &v, sizeof v);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  cairo_surface_t* png = RenderAndCompare("column3d_cylinders");
  cairo_surface_destroy(png);
  PdfMatchesReference("column3d_cylinders");
}

}  // namespace
