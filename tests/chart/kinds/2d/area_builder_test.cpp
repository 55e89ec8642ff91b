// The area builder: the outline of one series, stacking, missing values,
// clamping to the value range, the depth faces and exposed tops, and the
// area kind's build and defaults.
#include "chart/kinds/2d/area_builder.h"

#include <cmath>

#include "chart/engine/chart_state.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/2d/area_depth.h"
#include "chart/kinds/2d/area_kind.h"
#include "drawkit/element_table.h"
#include "tests/chart/kinds/2d/kinds_fixture.h"

namespace {

constexpr uint32_t kStackFromZero = 0x2000000;
constexpr uint32_t kClip = 0x100000;
const double kGap = NAN;
typedef std::vector<std::pair<double, double>> UserPath;

class AreaBuilder : public KindsTest {
 protected:
  void Area(const std::vector<std::vector<double>>& values, uint32_t flags, double top = 10) {
    Gather(values, kStackFromZero | flags, kAreaKind);
    SetAxis(1, 0, top);
    SetAxis(3, 0, double(values[0].size()));
  }
  UserPath Outline(int16_t series) {
    UserPath out;
    std::vector<const ElementRec*> areas = ElementsOf(kAreaPart, series);
    if (areas.size() != 1) return out;
    for (LargePoint p : Points(areas[0]))
      out.push_back({(p.h - Large(3, 0)) / double(Large(3, 1) - Large(3, 0)),
                     (p.v - Large(1, 0)) / double(Large(1, 1) - Large(1, 0))});
    return out;
  }
  void ExpectPath(const UserPath& got, const UserPath& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); i++) {
      EXPECT_NEAR(got[i].first, want[i].first, 0.01) << i;
      EXPECT_NEAR(got[i].second, want[i].second, 0.01) << i;
    }
  }
  int Faces(int16_t part, int16_t series) { return int(ElementsOf(part, series).size()); }
};

TEST_F(AreaBuilder, OneSeriesRunsAlongItsTopsAndBackAlongTheBaseline) {
  Area({{1, 3, 2}}, 0);
  ASSERT_EQ(BuildAreas(0), 0);
  ExpectPath(Outline(1), {{0.5, 0}, {0.5, 1}, {1.5, 3}, {2.5, 2}, {2.5, 0}, {1.5, 0}, {0.5, 0}});
  const ElementRec* e = ElementsOf(kAreaPart, 1)[0];
  EXPECT_EQ(e->kind, kKindChartPolygon);
  EXPECT_TRUE(e->flags & kElemDataPoint);
}

TEST_F(AreaBuilder, ASecondSeriesStandsOnTheFirstAndAGapAddsNothing) {
  Area({{1, 3, 2}, {2, kGap, 1}}, 0);
  ASSERT_EQ(BuildAreas(0), 0);
  ExpectPath(Outline(2), {{0.5, 1}, {0.5, 3}, {1.5, 3}, {2.5, 3}, {2.5, 2}, {1.5, 3}, {0.5, 1}});
}

TEST_F(AreaBuilder, OnALogarithmicAxisTheStackStandsOnTheCrossingsValue) {
  Gather({{9, 99}}, 0, kAreaKind);
  SetAxis(1, 0, 3, 1, 0, kAxisLog);  // 1 to 1000, crossing at 10^0
  SetAxis(3, 0, 2);
  ASSERT_EQ(BuildAreas(0), 0);
  std::vector<LargePoint> p = Points(ElementsOf(kAreaPart, 1)[0]);
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[0].v, Large(1, 0));
  EXPECT_EQ(p[1].v, Large(1, 1));  // 1 + 9
  EXPECT_EQ(p[2].v, Large(1, 2));  // 1 + 99
  EXPECT_EQ(p[3].v, Large(1, 0));
}

TEST_F(AreaBuilder, WithClippingTheOutlineRunsAlongTheMaximumWhileAboveIt) {
  Area({{2, 8, 2}}, kClip, 5);
  ASSERT_EQ(BuildAreas(0), 0);
  // Up from 2 at 0.5 to 8 at 1.5 crosses 5 at 1.0; down to 2 at 2.5 crosses it at 2.0.
  ExpectPath(Outline(1), {{0.5, 0}, {0.5, 2}, {1.0, 5}, {1.5, 5}, {2.0, 5}, {2.5, 2}, {2.5, 0}, {1.5, 0}, {0.5, 0}});
}

TEST(AreaClipping, EachPassageBetweenTheBoundsGetsItsCrossings) {
  struct Case {
    int16_t before;
    double from, to;
    int16_t count;
    double lastValue;
  } cases[] = {
      {1, 5, 15, 2, 10}, {1, 5, -5, 2, 0}, {0, 15, 5, 2, 5},   {2, -5, 5, 2, 5},
      {0, 15, -5, 3, 0}, {2, -5, 15, 3, 10}, {0, 15, 20, 1, 10}, {2, -5, -9, 1, 0}, {1, 3, 4, 1, 4},
  };
  for (const Case& c : cases) {
    AreaClip clip{0, 10, false, c.before};
    const double previous[2] = {0, c.from}, point[2] = {1, c.to};
    double out[3][2];
    ASSERT_EQ(GetHowMany(&clip, previous, point, out), c.count) << c.from << " to " << c.to;
    EXPECT_EQ(out[c.count - 1][1], c.lastValue);
    EXPECT_EQ(out[c.count - 1][0], 1);  // clamping keeps the other coordinate
    if (c.count > 1) {
      EXPECT_NEAR(out[0][0], std::fabs(out[0][1] - c.from) / std::fabs(c.to - c.from), 1e-9);
    }
  }
  AreaClip switched{0, 10, true, 1};
  const double previous[2] = {5, 0}, point[2] = {15, 2};
  double out[3][2];
  ASSERT_EQ(GetHowMany(&switched, previous, point, out), 2);
  EXPECT_EQ(out[0][0], 10);
  EXPECT_EQ(out[0][1], 1);
}

TEST_F(AreaBuilder, DepthGivesTheOuterSeriesTheirTopAndBottomFacesOnly) {
  Area({{1, 2, 1}, {1, 1, 1}, {1, 2, 1}}, 0);
  SetDepth(-2048, 2048);  // back and to the right
  ASSERT_EQ(BuildAreas(0), 0);
  EXPECT_EQ(Faces(-27, 2), 0);  // the middle series: no top
  EXPECT_EQ(Faces(-61, 2), 0);  // and no bottom
  EXPECT_GT(Faces(-27, 3), 0);  // the last series has its top
  EXPECT_EQ(Faces(-27, 1), 0);
  EXPECT_EQ(Faces(-26, 1), 0);  // categories run toward the depth: no start edges
  for (int16_t s = 1; s <= 3; s++) EXPECT_EQ(Faces(-25, s), 1) << s;  // each end edge
}

TEST_F(AreaBuilder, ABottomOnTheLowEdgeGetsNoFacesAlongIt) {
  Area({{1, 2, 1}}, 0);
  SetDepth(2048, 2048);  // down and to the right: the bottom is exposed
  ASSERT_EQ(BuildAreas(0), 0);
  // Along the baseline on the frame's low edge the bottom faces are left out,
  // and one exposed face runs along the whole stretch instead.
  std::vector<const ElementRec*> bottoms = ElementsOf(-61, 1);
  ASSERT_EQ(bottoms.size(), 1u);
  std::vector<LargePoint> p = Points(bottoms[0]);
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(std::abs(p[0].h - p[3].h), std::abs(Large(3, 2.5) - Large(3, 0.5)));
}

TEST_F(AreaBuilder, ClampedTopsOnTheDepthEdgeGetOneExposedFace) {
  Area({{2, 8, 8, 2}}, kClip, 5);
  SetDepth(-2048, 2048);
  ASSERT_EQ(BuildAreas(0), 0);
  std::vector<const ElementRec*> tops = ElementsOf(-27, 1);
  // The ordinary top faces lie along the clamped stretch too; the exposed
  // face is the one spanning it from arrival to departure.
  bool spanning = false;
  for (const ElementRec* e : tops) {
    std::vector<LargePoint> p = Points(e);
    spanning |= p.size() == 5 && p[0].h == Large(3, 1.0) && p[3].h == Large(3, 3.0);
  }
  EXPECT_TRUE(spanning);
}

TEST(AreaCorners, AnOutlineWithoutAnEndEdgeHasOneCornerThere) {
  // Up, along, and straight back along the same run: no end edge.
  const std::vector<LargePoint> p = {{0, 0}, {-10, 0}, {-20, 10}, {-30, 20}, {0, 10}, {0, 0}};
  AreaCorners k = FindAreaCorners(p, false);
  EXPECT_EQ(k.first, 0);
  EXPECT_EQ(k.topLeft, 1);
  EXPECT_EQ(k.topRight, 3);
  EXPECT_EQ(k.bottomRight, 3);
  EXPECT_EQ(k.last, 5);
}

class AreaKind : public AreaBuilder {};

TEST_F(AreaKind, DataPartsOnlyBuildsTheAreasAlone) {
  Area({{1, 3, 2}, {2, 2, 2}}, 0x4000);
  theGeneral.kind = 4;
  ASSERT_EQ(BuildFunctions(kAreaKind), BuildAreaChart);
  ASSERT_EQ(BuildAreaChart(), 0);
  std::vector<const ElementRec*> all = Elements();
  ASSERT_EQ(all.size(), 2u);
  for (const ElementRec* e : all) EXPECT_EQ(e->partId, kAreaPart);
}

TEST_F(AreaKind, Defaults) {
  theNumCategories = 6;
  General g{};
  FormatRequest r{1, 0, 0, &g, sizeof g, 0, 1, 0};
  ASSERT_EQ(DefaultAreaParts(&r), 0);
  EXPECT_EQ(g.kind, 4);
  EXPECT_EQ(uint32_t(g.flags), 0x2500009u);
  Axis a{};
  FormatRequest ar{2, 3, 0, &a, sizeof a, 0, 1, 0};
  ASSERT_EQ(DefaultAreaParts(&ar), 0);
  EXPECT_EQ(uint32_t(a.options), 0x20000u);
  EXPECT_EQ(a.maximum.get(), 5);
  uint8_t face[32] = {}, front[32] = {};
  FormatRequest fr{-61, 1, 0, face, sizeof face, 0, 1, 0}, tr{-24, 1, 0, front, sizeof front, 0, 1, 0};
  ASSERT_EQ(DefaultAreaParts(&fr), 0);
  ASSERT_EQ(DefaultAreaParts(&tr), 0);
  EXPECT_EQ(face[0], 7);
  EXPECT_EQ(face[1], 3);
  EXPECT_EQ(face[3], 1);
  EXPECT_EQ(face[30] | face[31], 1);
  EXPECT_NE(front[0], 7);
}

}  // namespace
