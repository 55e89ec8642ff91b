// The band and line tracers over small Z tables with levels 0, 1, 2, ...:
// which polygons, in which order and with which band; the dots of lines
// that shrink to a point and of pits on a level, the line of a saddle, the
// depression ticks and the level labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "chart/axes/label_drawing.h"
#include "chart/kinds/contour/contour_labels.h"
#include "chart/kinds/contour/contour_lines.h"
#include "tests/chart/kinds/contour/contour_fixture.h"

namespace {

// A 5 x 5 table with rings round the middle: border, ring, centre.
std::function<double(int, int)> Rings(double border, double ring, double centre) {
  return [=](int s, int k) {
    const int d = std::max(std::abs(s - 2), std::abs(k - 2));
    return d == 2 ? border : d == 1 ? ring : centre;
  };
}

class Tracing : public ContourChartTest {
 protected:
  void Bands(const std::function<double(int, int)>& z, int16_t series = 5, int16_t categories = 5) {
    PrepareTable(kContourFillKind, series, categories, z);
    FixZ(0, 5, 1);
    ASSERT_EQ(Build(), 0);
  }
  void Lines(const std::function<double(int, int)>& z, int16_t series = 5, int16_t categories = 5) {
    PrepareTable(kContourLineKind, series, categories, z);
    FixZ(0, 5, 1);
    ASSERT_EQ(Build(), 0);
  }
  bool Closed(const ElementRec* e) {
    const std::vector<LargePoint> p = PolyOf(e);
    return p.size() > 2 && p.front().v == p.back().v && p.front().h == p.back().h;
  }
  std::vector<const ElementRec*> LevelLines() {
    std::vector<const ElementRec*> out = Part(-kLabelledLinePart);
    for (const ElementRec* e : Part(-kLinePart)) out.push_back(e);
    return out;
  }
};

TEST_F(Tracing, APlaneInOneBandIsOnlyTheBottomPolygon) {
  Bands([](int s, int k) { return 1.2 + 0.1 * s + 0.05 * k; });
  EXPECT_EQ(SeriesOf(-68), (std::vector<int16_t>{3}));
  EXPECT_TRUE(Closed(Part(-68)[0]));
  EXPECT_EQ(PolyOf(Part(-68)[0]).size(), 17u) << "the 16 outline points and the first again";
}

TEST_F(Tracing, APeakGivesOneClosedPolygonPerLevelBottomUp) {
  Bands(Rings(0.5, 1.5, 3.5));
  EXPECT_EQ(SeriesOf(-68), (std::vector<int16_t>{2, 3, 4, 5}));
  for (const ElementRec* e : Part(-68)) EXPECT_TRUE(Closed(e));
}

TEST_F(Tracing, APitIsPaintedWithTheBandBelowEachLevel) {
  Bands(Rings(3.5, 2.5, 0.5));
  EXPECT_EQ(SeriesOf(-68), (std::vector<int16_t>{5, 4, 3, 2}));
}

TEST_F(Tracing, ALevelThatCrossesTheOutlineTwiceMakesTwoPolygons) {
  Bands([](int s, int k) { return (s == 0 && k == 0) || (s == 2 && k == 2) ? 3.5 : 0.5; }, 3, 3);
  const std::vector<int16_t> series = SeriesOf(-68);
  EXPECT_EQ(std::count(series.begin(), series.end(), 3), 2) << "level 1, one polygon a corner";
  EXPECT_EQ(series.front(), 2);
}

TEST_F(Tracing, ALineThatShrinksToAPointIsADotOfHalfThePen) {
  Lines(Rings(0.5, 1.5, 3.00001));
  bool dot = false;
  for (const ElementRec* e : LevelLines())
    if (e->kind == kKindOval && e->seriesId == 5) {
      dot = true;
      EXPECT_EQ(e->flags & kElemDataPoint, kElemDataPoint);
      EXPECT_EQ(e->bounds.right - e->bounds.left, 2 * e->attr.graphic.penWidth);
      EXPECT_EQ(e->attr.graphic.fillPattern, e->attr.graphic.linePattern);
    }
  EXPECT_TRUE(dot);
}

TEST_F(Tracing, APitOnALevelIsADot) {
  Lines(Rings(3.5, 2.5, 1.0));
  int dots = 0;
  for (const ElementRec* e : LevelLines()) dots += e->kind == kKindOval && e->seriesId == 3;
  EXPECT_EQ(dots, 1);
}

TEST_F(Tracing, ASaddleEdgeOnALevelIsATwoPointLine) {
  // Along the middle row the heights fall from the saddle to both ends;
  // across it they rise.
  Lines([](int s, int k) { return k != 1 ? 3.5 : (s == 1 || s == 2) ? 2.0 : 0.5; }, 4, 3);
  int saddles = 0;
  for (const ElementRec* e : LevelLines())
    if (e->kind == kKindChartPolygon && e->seriesId == 4 && PolyOf(e).size() == 2) saddles++;
  EXPECT_EQ(saddles, 1);
}

TEST_F(Tracing, DepressionTicksStandOnlyOnTheLinesOfAHollow) {
  Lines(Rings(3.5, 2.5, 0.5));
  EXPECT_FALSE(Part(-kDTickPart).empty()) << "the hollow's lines";
  for (const ElementRec* e : Part(-kDTickPart)) EXPECT_LE(e->seriesId, 5);
  notebook.TearDown();
  notebook.SetUp();
  DisposeElemTable(table);
  table = nullptr;
  Lines(Rings(0.5, 1.5, 3.5));
  EXPECT_TRUE(Part(-kDTickPart).empty()) << "a hill drains to the outline";
}

TEST_F(Tracing, LabelSpacingFollowsTheLineAndItsSpacing) {
  struct Case {
    int32_t n;
    bool closed;
    int32_t S;
    bool labelled;
    int32_t step, first;
  };
  const Case cases[] = {
      {7679, false, 4000, false, 0, 0},      // shorter than 30 points
      {7680, false, 9000, true, 9000, 3841}, // one label in the middle
      {10000, true, 3000, true, 3333, 3000}, // a whole number of spacings round
      {10000, false, 3000, true, 3000, 501}, // the leftover split between both ends
  };
  for (const Case& k : cases) {
    int32_t step = 0, first = 0;
    EXPECT_EQ(ContourLabelSpacing(k.n, k.closed, k.S, &step, &first), k.labelled) << k.n;
    if (!k.labelled) continue;
    EXPECT_EQ(step, k.step) << k.n;
    EXPECT_EQ(first, k.first) << k.n;
  }
  // Segments past 181 points square beyond 32 bits.
  EXPECT_EQ(SegmentLength(LargePoint{0, 0}, LargePoint{60000, 80000}), 100000);
}

TEST_F(Tracing, LabelsAreOffWithASpacingOfAPointOrLess) {
  PrepareXYZ(kXYZContourLineKind, SeededRows(120));
  ASSERT_EQ(Build(), 0);
  EXPECT_FALSE(Part(-kLevelLabelPart).empty());
  Options([](FreeContourOptions* o) {
    o->unitIndex = 2;  // points
    o->labelSpacing.set(1.0);
  });
  ASSERT_EQ(Build(), 0);
  EXPECT_TRUE(Part(-kLevelLabelPart).empty());
  EXPECT_FALSE(LevelLines().empty());
}

TEST_F(Tracing, LabelsAlongTheLineAreTurnedToItsSlopeAndCentredOnIt) {
  PrepareXYZ(kXYZContourLineKind, SeededRows(120));
  Options([](FreeContourOptions* o) { o->labelPlacement = 5; });
  ASSERT_EQ(Build(), 0);
  const std::vector<const ElementRec*> labels = Part(-kLevelLabelPart);
  ASSERT_FALSE(labels.empty());
  int sloped = 0;
  for (const ElementRec* e : labels) {
    EXPECT_TRUE(e->flags & kElemLabelRotated);
    // The turned top edge runs left to right, from the top-left slot to the
    // bottom-right slot of the defining rectangle.
    const double rise = e->defining.bottom - e->defining.top, run = e->defining.right - e->defining.left;
    EXPECT_GE(run, 0);
    if (std::abs(rise) > 256) ++sloped;
    // The label's middle is on some level line: within its height of one.
    const double mv = (e->defining.top + e->defining.bottom) / 2.0, mh = (e->defining.left + e->defining.right) / 2.0;
    const double height = std::hypot(e->origin.v - e->defining.top, e->origin.h - e->defining.left);
    double nearest = std::numeric_limits<double>::max();
    for (const ElementRec* line : LevelLines()) {
      const std::vector<LargePoint> p = PolyOf(line);
      for (size_t k = 0; k + 1 < p.size(); k++) {
        const double ax = p[k].h, ay = p[k].v, bx = p[k + 1].h, by = p[k + 1].v;
        const double len2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
        const double t = len2 > 0 ? std::clamp(((mh - ax) * (bx - ax) + (mv - ay) * (by - ay)) / len2, 0.0, 1.0) : 0;
        nearest = std::min(nearest, std::hypot(mh - (ax + t * (bx - ax)), mv - (ay + t * (by - ay))));
      }
    }
    EXPECT_LT(nearest, height * 1.5);
  }
  EXPECT_GT(sloped, 0) << "some labels follow a sloping line";
}

}  // namespace
