// Filled lines: the depth slots of the series, the outlines of the front
// polygons and the depth pieces they get.
#include "chart/kinds/2d/filled_lines.h"

#include <cmath>

#include "chart/engine/chart_state.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/depth_pieces.h"
#include "chart/kinds/2d/front_polygons.h"
#include "drawkit/element_table.h"
#include "tests/chart/kinds/2d/kinds_fixture.h"

namespace {

const double kGap = NAN;

class FilledLines : public KindsTest {
 protected:
  // A filled line or step chart of the values; value axis 0 to 10,
  // category axis 0 to the category count.
  void Filled(const std::vector<std::vector<double>>& values, int16_t kind) {
    Gather(values, 0, ChartKindOrNone(kind));
    theGeneral.kind = kind;
    SetAxis(1, 0, 10);
    SetAxis(3, 0, double(values[0].size()));
    uint32_t options = kLineFilled;
    Store(297, 0, &options, sizeof options);
    Axis series{};  // the step kind answers no defaults here
    Store(-2, 5, &series, sizeof series);
  }
  LargePoint At(double category, double value) { return LargePoint{Large(1, value), Large(3, category)}; }
  void ExpectOutline(const ElementRec* e, const std::vector<LargePoint>& want) {
    std::vector<LargePoint> got = Points(e);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); i++) {
      EXPECT_EQ(got[i].v, want[i].v) << i;
      EXPECT_EQ(got[i].h, want[i].h) << i;
    }
  }
};

TEST_F(FilledLines, StepTreadsRunACategoryEach) {
  Filled({{2, 5}}, 14);
  ASSERT_EQ(BuildFilledLines(0), 0);
  std::vector<const ElementRec*> fronts = ElementsOf(kFrontPart, 1);
  ASSERT_EQ(fronts.size(), 1u);
  ExpectOutline(fronts[0], {At(0, 0), At(0, 2), At(1, 2), At(1, 5), At(2, 5), At(2, 0)});
  EXPECT_EQ(fronts[0]->kind, kKindChartPolygon);
  EXPECT_EQ(fronts[0]->flags & 0x102000u, 0x102000u);
  EXPECT_EQ(indexHandle, nullptr);  // without depth the index list is released
}

TEST_F(FilledLines, AGapSplitsTheSeriesIntoTwoOutlines) {
  Filled({{3, kGap, 4, 6}}, 3);
  ASSERT_EQ(BuildFilledLines(0), 0);
  std::vector<const ElementRec*> fronts = ElementsOf(kFrontPart, 1);
  ASSERT_EQ(fronts.size(), 2u);
  // A single value gives three points on one vertical line.
  ExpectOutline(fronts[0], {At(0.5, 0), At(0.5, 3), At(0.5, 0)});
  ExpectOutline(fronts[1], {At(2.5, 0), At(2.5, 4), At(3.5, 6), At(3.5, 0)});
}

TEST_F(FilledLines, ClippedValuesAreHeldAtTheLimitAndCutWhereTheyCross) {
  Filled({{4, 14, 6}}, 3);
  theGeneral.flags |= kGeneralClipAtBreaks;
  ASSERT_EQ(BuildFilledLines(0), 0);
  std::vector<const ElementRec*> fronts = ElementsOf(kFrontPart, 1);
  ASSERT_EQ(fronts.size(), 1u);
  // Up from 4 to 14 the line reaches 10 at 0.6 of the way; down to 6 it
  // leaves 10 at 0.5 of the way.
  ExpectOutline(fronts[0], {At(0.5, 0), At(0.5, 4), At(1.1, 10), At(1.5, 10), At(2.0, 10), At(2.5, 6),
                            At(2.5, 0)});
}

TEST_F(FilledLines, NothingIsBuiltWithoutTheFilledOption) {
  Filled({{2, 5}}, 3);
  uint32_t options = 0;
  Store(297, 0, &options, sizeof options);
  ASSERT_EQ(BuildFilledLines(0), 0);
  EXPECT_TRUE(Elements().empty());
}

TEST_F(FilledLines, EachSeriesGetsItsSlotAlongTheDepth) {
  struct Case {
    int16_t series;
    BarPlacement placement;
    int32_t h;
    int16_t of;
    double front, back;
  } cases[] = {
      {1, {0, 0}, 3072, 3, 2048, 3072},  {3, {0, 0}, 3072, 3, 0, 1024},
      {2, {100, 0}, 3072, 2, 0, 1024},   {1, {100, 0}, 3072, 2, 2048, 3072},
      {3, {50, 50}, 4500, 3, 250, 1250},  // w = H / 4.5, the front H / 18 in
      // Depths beyond 16.16 fixed point keep their true slots.
      {1, {0, 0}, 98304, 3, 65536, 98304}, {1, {0, 0}, -98304, 3, -65536, -98304},
  };
  for (const Case& c : cases) {
    theNumSeries = c.of;
    InitOverlayTemp();
    FilledLineRec r{};
    r.series = c.series;
    r.placement = c.placement;
    r.depth = Depth{0, c.h};
    FindDepth(&r);
    EXPECT_DOUBLE_EQ(r.offsets[0], c.front) << c.series << " of " << c.of << " at " << c.h;
    EXPECT_DOUBLE_EQ(r.offsets[1], c.back) << c.series << " of " << c.of << " at " << c.h;
    EXPECT_EQ(r.offsets[2], 0);
  }
}

TEST_F(FilledLines, AReversedSeriesAxisGivesTheLastSeriesTheDeepestSlot) {
  Gather({{1}, {2}, {3}}, 0, kLineKind);
  FilledLineRec r{};
  r.seriesAxis.options = kAxisReversed;
  r.depth = Depth{0, 3072};
  ASSERT_EQ(FillDepthHandle(&r), 0);
  double d[4];
  EXPECT_EQ(GetDepthOnSeries(3, d)[0], 2048);  // drawn first, deepest
  EXPECT_EQ(GetDepthOnSeries(1, d)[0], 0);
}

TEST(FrontPolyActions, TheStateMachineTable) {
  int8_t t[5][6];
  SetUpStateTable(t);
  const int8_t want[5][6] = {{0, 1, 2, 3, 0, 0}, {0, 12, 5, 6, 4, 4}, {0, 9, 11, 8, 4, 4},
                             {0, 10, 7, 11, 4, 4}, {0, 1, 2, 3, 0, 0}};
  for (int s = 0; s < 5; s++)
    for (int i = 0; i < 6; i++) EXPECT_EQ(t[s][i], want[s][i]) << s << "," << i;
}

// The depth pieces of a filled line chart with depth up and to the right.
class DepthPieces : public FilledLines {
 protected:
  std::vector<const ElementRec*> Pieces(int16_t part) {
    std::vector<const ElementRec*> out;
    for (const ElementRec* e : Elements())
      if (e->partId == part) out.push_back(e);
    return out;
  }
};

TEST_F(DepthPieces, AFilledOutlineGetsOneSidePieceAtItsLastEdge) {
  Filled({{4, 6, 5}}, 3);
  SetDepth(-2048, 2048);
  ASSERT_EQ(BuildFilledLines(0), 0);
  std::vector<const ElementRec*> fronts = ElementsOf(kFrontPart, 1);
  ASSERT_EQ(fronts.size(), 1u);
  std::vector<LargePoint> outline = Points(fronts[0]);
  std::vector<const ElementRec*> sides = Pieces(kSidePiece);
  ASSERT_EQ(sides.size(), 1u);
  std::vector<LargePoint> side = Points(sides[0]);
  ASSERT_EQ(side.size(), 4u);
  EXPECT_EQ(side[0].h, outline[outline.size() - 2].h);  // the last edge
  EXPECT_EQ(side[1].h, outline.back().h);
  // The edges above the start level all get upper faces; none lies on it.
  EXPECT_FALSE(Pieces(kUpperPiece).empty());
  // Every piece is drawn before its front shape.
  std::vector<const ElementRec*> all = Elements();
  EXPECT_EQ(all.back()->partId, kFrontPart);
  EXPECT_EQ(indexHandle, nullptr);
}

// FindCondition on edges of a filled outline whose start level is v = 1000,
// with the depth up and right (direction code 0).
TEST(EdgeConditions, FacesFollowTheSteepnessOfEdgeAndDepth) {
  FilledLineRec r{};
  r.lineOptions = kLineFilled;
  r.depth = Depth{-2048, 2048};
  r.forward = 1;
  const double offsets[4] = {0, 2048, 0, -2048};
  const LargePoint outline[5] = {{1000, 0}, {500, 0}, {400, 1000}, {300, 2000}, {1000, 2000}};
  struct Case {
    LargePoint p1, p2;
    int16_t upper, lower, upperOnAxis, split;
  } cases[] = {
      {{500, 0}, {-5000, 1000}, 0, 1, 0, 0},  // rises to the right, steeper than the depth
      {{-5000, 0}, {500, 1000}, 1, 0, 0, 0},  // falls to the right, steeper
      {{500, 0}, {400, 1000}, 1, 0, 0, 0},    // the depth is steeper
      {{1500, 0}, {1600, 1000}, 1, 0, 1, 0},  // below the start level
      {{500, 0}, {1500, 1000}, 0, 0, 0, 1},   // crosses the start level
  };
  for (const Case& c : cases) {
    ConditionParam cond;
    FindCondition(&r, 1, c.p1, c.p2, outline, 5, offsets, &cond);
    EXPECT_EQ(cond.upperFace, c.upper) << c.p1.v << " " << c.p2.v;
    EXPECT_EQ(cond.lowerFace, c.lower) << c.p1.v << " " << c.p2.v;
    EXPECT_EQ(cond.upperOnAxis, c.upperOnAxis) << c.p1.v << " " << c.p2.v;
    EXPECT_EQ(cond.split, c.split) << c.p1.v << " " << c.p2.v;
  }
  // The first edge gets no side piece, the last one does.
  ConditionParam first, last;
  FindCondition(&r, 0, outline[0], outline[1], outline, 5, offsets, &first);
  FindCondition(&r, 3, outline[3], outline[4], outline, 5, offsets, &last);
  EXPECT_EQ(first.side, 0);
  EXPECT_EQ(first.none, 1);
  EXPECT_EQ(last.side, 1);
}

TEST(DepthCodes, SignsGiveTheDirectionCodes) {
  const double hv[][2] = {{1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}};
  for (int16_t code = 0; code < 8; code++) EXPECT_EQ(DepthDirectionCode(hv[code][0], hv[code][1]), code);
  for (int16_t code = 0; code < 8; code++)
    EXPECT_EQ(EdgeDirectionCode(hv[code][0], hv[code][1]), code * 8);
  EXPECT_EQ(DepthDirectionCode(0, 0), 7);
}

}  // namespace

namespace {

TEST_F(FilledLines, SwitchedChartsRunTheCategoriesDownTheValueAxisAcross) {
  Filled({{2, 5}}, 14);
  theGeneral.flags |= kGeneralAxesSwitched;
  SetAxis(3, 0, 10);  // the values run horizontally
  SetAxis(1, 0, 2);
  ASSERT_EQ(BuildFilledLines(1), 0);
  std::vector<const ElementRec*> fronts = ElementsOf(kFrontPart, 1);
  ASSERT_EQ(fronts.size(), 1u);
  auto at = [this](double category, double value) { return LargePoint{Large(1, category), Large(3, value)}; };
  ExpectOutline(fronts[0], {at(0, 0), at(0, 2), at(1, 2), at(1, 5), at(2, 5), at(2, 0)});
}

}  // namespace
