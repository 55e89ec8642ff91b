// The element builders and the shared geometry, as a table of cases.
#include <gtest/gtest.h>

#include <cstring>

#include "chart/engine/chart_state.h"
#include "chart/kinds/3d/builders.h"
#include "chart/kinds/3d/scene.h"
#include "drawkit/poly_builder.h"
#include "tests/chart/kinds/3d/three_d_fixture.h"

namespace {

// Reads the 16-bit point count that the element keeps data2 bytes into its second handle; copying
// it out with memcpy works at any alignment.
int16_t PointCount(const ElementRec* e) {
  int16_t n = 0;
  std::memcpy(&n, *e->second + e->data2, 2);
  return n;
}

TEST(Builders, PolygonsAndSegmentListsCarryTheirPointsAndIdentity) {
  BuilderTable t;
  GraphicElement g{};
  g.fillForeColor = 7;
  const PartSpec part{-14, 2, 5};
  const LargePoint a{0, 0}, b{100, 200}, c{300, 0};
  // Trailing null corners shorten the polygon: two corners give a count of 2 here, and adding c
  // below gives 3. The results are indexes into theEHH, where 0 or more is a success.
  const int32_t two = Build4Poly(&g, &part, &a, &b, nullptr, nullptr);
  ASSERT_GE(two, 0);
  // The pointer leads into the table's own storage, so e is read only before the next builder
  // call, and later elements are looked up afresh by index.
  const ElementRec* e = ElementAt(theEHH, int16_t(two));
  EXPECT_EQ(e->kind, kKindChartPolygon);
  EXPECT_EQ(e->flags & (k3dPolyInList | k3dPolyClosed | k3dDataPoint), k3dPolyInList | k3dPolyClosed | k3dDataPoint);
  EXPECT_EQ(PointCount(e), 2);
  EXPECT_EQ(e->partId, -14);
  EXPECT_EQ(e->seriesId, 2);
  EXPECT_EQ(e->category, 5);
  EXPECT_EQ(e->attr.graphic.fillForeColor, 7);
  EXPECT_EQ(PointCount(ElementAt(theEHH, int16_t(Build4Poly(&g, &part, &a, &b, &c, nullptr)))), 3);

  // An empty segment list makes nothing.
  const int16_t before = TableHeader(theEHH)->used;
  // Nothing is added between opening and building, so the builder answers 0 and the table's used
  // count stays put. That is why the filled list below must give more than 0.
  const int32_t item = OpenPolyListItem();
  EXPECT_EQ(BuildPolyLineElement(&g, &part, item), 0);
  EXPECT_EQ(TableHeader(theEHH)->used, before);
  const int32_t lines = OpenPolyListItem();
  AddTwoPolyListItems(0, 0, 10, 10);
  const int32_t n = BuildPolyLineElement(&g, &part, lines);
  ASSERT_GT(n, 0);
  EXPECT_EQ(ElementAt(theEHH, int16_t(n))->kind, kKindChartPolyLine);
  EXPECT_EQ(PointCount(ElementAt(theEHH, int16_t(n))), 2);

  const int32_t line = BuildALine(&a, &b, &part, &g);
  ASSERT_GE(line, 0);
  EXPECT_EQ(ElementAt(theEHH, int16_t(line))->kind, kKindLine);
  // LargePoint is written v first, so b lies at v 100, h 200 and the line's bounds reach down to
  // 100.
  EXPECT_EQ(ElementAt(theEHH, int16_t(line))->bounds.bottom, 100);
}

TEST(Builders, GeometryCases) {
  // These ranges, 0 to 5, 0 to 3 and 0 to 10, are shared state that the volume and scale checks
  // below depend on.
  ASSERT_EQ(SetScene(0, 5, 0, 3, 0, 10), 0);
  theNumCategories = 5;
  AxisX.options = kAxisReversed;
  // Reversal mirrors the index within the category count: 1 of 5 becomes 5.
  EXPECT_EQ(GetCategoryIndex(1), 5);
  AxisX.options = 0;
  EXPECT_EQ(GetCategoryIndex(1), 1);

  Point3d p = MakePoint3d(1, 1, 1);
  LargePoint lp{50, 100};
  EXPECT_EQ(Offset3dPoint(&p, &lp, -4, 2.7), 1);
  EXPECT_EQ(lp.h, 102);
  EXPECT_EQ(Offset3dPoint(&p, &lp, 2, 5), 1);
  EXPECT_EQ(lp.h, 102);
  // The unary plus hands the macro a copied value instead of a reference to the field. The first
  // two offsets leave z at 1.
  EXPECT_EQ(+p.z, 1);
  Offset3dPoint(&p, &lp, -10, 0.5);
  EXPECT_EQ(+p.z, 0.5);

  EXPECT_DOUBLE_EQ(CalcIntercept(10, 0, 3, 5), 3.5);
  EXPECT_EQ(SwitchDirection(11), 0);
  EXPECT_EQ(SwitchDirection(8), 5);
  EXPECT_EQ(SwitchDirection(1), 2);

  // A point exactly on a limit counts as inside. The second point breaks three limits, 5.01 > 5,
  // -1 < 0 and 11 > 10, and gets one bit for each.
  const Point3d onMax = MakePoint3d(5, 1, 1), above = MakePoint3d(5.01, -1, 11);
  EXPECT_EQ(Point3dVolumeFlags(&onMax), 0);
  EXPECT_EQ(Point3dVolumeFlags(&above), 2 | 4 | 32);

  double length = 55296.0 / 5;  // one category step in large units
  ScaleFromLCS(&length, 3);
  EXPECT_DOUBLE_EQ(length, 1);
  ScaleToLCS(&length, -5);
  EXPECT_DOUBLE_EQ(length, 55296.0 / 5);
}

TEST(Builders, IntersectPolyFindsCrossingsAndContainment) {
  auto rect = [](int32_t t, int32_t l, int32_t b, int32_t r) {
    // Clockwise on the page (v down): inside lies right of each edge.
    return std::vector<LargePoint>{{t, l}, {t, r}, {b, r}, {b, l}};
  };
  struct Case {
    std::vector<LargePoint> a, b;
    int16_t want;
  };
  // Containment is tried in both orders because neither polygon's edges cross the other's there,
  // so a test of edge crossings alone would miss it.
  const Case cases[] = {
      {rect(0, 0, 100, 100), rect(10, 10, 20, 20), 1},   // inside
      {rect(10, 10, 20, 20), rect(0, 0, 100, 100), 1},   // around
      {rect(0, 0, 100, 100), rect(0, 0, 100, 100), 1},   // identical
      {rect(0, 0, 100, 100), rect(50, 50, 150, 150), 1}, // crossing
      {rect(0, 0, 100, 100), rect(200, 200, 300, 300), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IntersectPoly(c.a.data(), int32_t(c.a.size()), c.b.data(), int32_t(c.b.size())), c.want);
}

}  // namespace
