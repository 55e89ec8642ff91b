// The ticks and tick labels of the box edges: the edge table, tick lines and
// the direction choices, label texts, flat labels and titles, projected
// labels, and whole 3-D column charts with their labels drawn to PNG and
// PDF at two views.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "chart/axes/axis_records.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/part_elements.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/flat_labels.h"
#include "chart/kinds/3d/flat_titles.h"
#include "chart/kinds/3d/label_values.h"
#include "chart/kinds/3d/projected_labels.h"
#include "chart/kinds/3d/projected_titles.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/tick_label_lines.h"
#include "chart/kinds/3d/walls.h"
#include "tests/chart/kinds/3d/three_d_fixture.h"

namespace {

int16_t AxisCode(int16_t axis, bool positive) {
  return axis == 3 ? (positive ? 5 : 8) : axis == 1 ? (positive ? 6 : 9) : (positive ? 7 : 10);
}

TEST(EdgeTable, EveryRowKeepsItsDirectionsOffTheEdgeAndTwoSlipsArePinned) {
  for (int16_t edge = 1; edge <= 12; edge++) {
    TickCornerSpec s;
    ASSERT_TRUE(GetEdgeDescriptor(edge, &s));
    const int16_t axis = edge <= 4 ? 5 : edge <= 8 ? 1 : 3;
    EXPECT_EQ(s.axis, axis) << edge;
    EXPECT_EQ(s.tickItem, axis == 5 ? 267 : axis == 1 ? 265 : 263) << edge;
    EXPECT_EQ(s.labelItem, axis == 5 ? 271 : axis == 1 ? 270 : 269) << edge;
    EXPECT_EQ(s.major, 1);
    EXPECT_TRUE(s.cornerWall == s.sides[0].wallIndex || s.cornerWall == s.sides[1].wallIndex) << edge;
    for (int k = 0; k < 2; k++) {
      const TickCornerSide& side = s.sides[k];
      const std::string at = std::to_string(edge) + "/" + std::to_string(k + 1);
      for (int16_t code : {side.inside, side.acrossAtInner, side.acrossAtOuter, side.directionA, side.directionB,
                           side.bWhenEndHidden}) {
        EXPECT_NE(code, AxisCode(axis, true)) << at;
        EXPECT_NE(code, AxisCode(axis, false)) << at;
      }
      EXPECT_EQ(side.acrossAtOuter, SwitchDirection(side.acrossAtInner)) << at;
      EXPECT_EQ(side.flatVertical, 0);
      EXPECT_EQ(side.flatHorizontal, 0);
      // The direction used when the end is hidden is the opposite of B,
      // except on edge 8's second side, which stands in +Z.
      if (edge == 8 && k == 1) EXPECT_EQ(side.bWhenEndHidden, kCodePlusZ);
      else EXPECT_EQ(side.bWhenEndHidden, SwitchDirection(side.directionB)) << at;
      // Only the second sides of edges 7 and 8 name one far corner twice.
      EXPECT_EQ(side.farInner == side.farOuter, (edge == 7 || edge == 8) && k == 1) << at;
    }
  }
  TickCornerSpec s;
  EXPECT_FALSE(GetEdgeDescriptor(13, &s));
  // Two rows in full: the north-east edge's north side and the south-bottom
  // edge's bottom side.
  ASSERT_TRUE(GetEdgeDescriptor(1, &s));
  const TickCornerSide& ne = s.sides[0];
  EXPECT_EQ((std::vector<int>{int(ne.wallBit), ne.wallIndex, ne.innerCorner, ne.outerCorner, int(ne.innerFace),
                              ne.inside, int(ne.endFace), ne.acrossAtInner, ne.acrossAtOuter, ne.directionA,
                              ne.directionB, ne.bWhenEndHidden, ne.farInner, ne.farOuter}),
            (std::vector<int>{0x4, 2, 2, 0, 8, 8, 1, 9, 6, 5, 9, 6, 3, 1}));
  ASSERT_TRUE(GetEdgeDescriptor(12, &s));
  const TickCornerSide& sb = s.sides[1];
  EXPECT_EQ((std::vector<int>{int(sb.wallBit), sb.wallIndex, sb.innerCorner, sb.outerCorner, int(sb.innerFace),
                              sb.inside, int(sb.endFace), sb.acrossAtInner, sb.acrossAtOuter, sb.directionA,
                              sb.directionB, sb.bWhenEndHidden, sb.farInner, sb.farOuter}),
            (std::vector<int>{0x8, 0, 7, 3, 16, 9, 8, 10, 7, 6, 10, 7, 5, 1}));
  EXPECT_EQ(s.cornerWall, kSouthBox);
  EXPECT_EQ(s.corner, 1);
}

// Tick lines over a scene of X 0 to 4, Y 0 to 10, Z 0 to 10.
class TickLines : public TickListTest {
 protected:
  void SetUp() override {
    TickListTest::SetUp();
    ASSERT_EQ(SetScene(0, 4, 0, 10, 0, 10), 0);
  }
  std::vector<LargePoint> Points(const ElementRec* e) { return PolyPoints(e); }
  t3dTick Tick(uint32_t flags, int32_t length) {
    t3dTick t{};
    t.flags = flags;
    t.length = length;
    return t;
  }
};

TEST_F(TickLines, ALengthAcrossAnAxisIsTakenInThatAxissUnitsAndOffTicksBuildNothing) {
  BuilderTable b;
  Store(3, {true, false, true});
  const PartSpec part{-263, 9, 0};
  const Point3d anchor = MakePoint3d(0, 2, 0);
  t3dTick off = Tick(kTicksInside, 1536);
  EXPECT_EQ(BuildTickLine(3, &part, 1, &off, &anchor, kCodeMinusY), 0);
  EXPECT_TRUE(PartsOf(b.table).empty());
  t3dTick on = Tick(kTicksOn, 1536);
  ASSERT_EQ(BuildTickLine(3, &part, 1, &on, &anchor, kCodeMinusY), 0);
  const auto ticks = PartsOf(b.table, -263);
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_EQ(ticks[0]->seriesId, 9);
  const std::vector<LargePoint> p = Points(ticks[0]);
  ASSERT_EQ(p.size(), 4u);  // two majors, two points each
  // 1536 large units are 1536 / 5529.6 data units along Y (10 across 55296).
  LargePoint at, end;
  AxToLarge(2, 2, 0, &at);
  AxToLarge(2, 2 - 1536 / 5529.6, 0, &end);
  EXPECT_EQ(p[2].v, at.v);
  EXPECT_EQ(p[2].h, at.h);
  EXPECT_EQ(p[3].v, end.v);
  EXPECT_EQ(p[3].h, end.h);
}

TEST_F(TickLines, TheAxisCanPutMajorMarksOnTheMinorTicks) {
  Store(3, {true, false, false, true, false});
  for (bool exchanged : {false, true}) {
    BuilderTable b;
    AxisX.options = exchanged ? uint32_t(kAxisMajorAtMinor) : 0u;
    const PartSpec part{-263, 9, 0};
    const Point3d anchor = MakePoint3d(0, 0, 0);
    t3dTick on = Tick(kTicksOn, 1000);
    ASSERT_EQ(BuildTickLine(3, &part, 1, &on, &anchor, kCodeDown), 0);
    const auto ticks = PartsOf(b.table, -263);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(Points(ticks[0]).size(), exchanged ? 6u : 4u);
    // A screen code moves the projected point in large units.
    EXPECT_EQ(Points(ticks[0])[1].v - Points(ticks[0])[0].v, 1000);
  }
  AxisX.options = 0;
}

TEST_F(TickLines, FlatDirectionsLieAwayFromTheReference) {
  // Z runs straight up the screen in a parallel view.
  const Point3d anchor = MakePoint3d(4, 0, 0);
  LargePoint a, left, right;
  AxToLarge(4, 0, 0, &a);
  AxToLarge(0, 0, 0, &left);
  AxToLarge(8, 0, 0, &right);
  ASSERT_LT(left.h, a.h);
  ASSERT_GT(right.h, a.h);
  const Point3d west = MakePoint3d(0, 0, 0), south = MakePoint3d(8, 0, 0);
  EXPECT_EQ(FlatHorizontalDetermination(&anchor, &west, 5, kNorthBox), kCodeRight);
  EXPECT_EQ(FlatHorizontalDetermination(&anchor, &south, 5, kEastBox), kCodeLeft);
  EXPECT_EQ(FlatVerticalDetermination(&anchor, &west, 5, kNorthBox), 0);
  EXPECT_EQ(FlatHorizontalDetermination(nullptr, &west, 5, kNorthBox), 0);
  EXPECT_EQ(FlatAutoDetermination(&anchor, 5), 1);
  EXPECT_EQ(FlatAutoDetermination(&anchor, 3), 0);
  // A reference on the axis line falls back on the wall's centre.
  const Point3d onLine = MakePoint3d(4, 0, 5);
  EXPECT_EQ(FlatHorizontalDetermination(&anchor, &onLine, 5, kNorthBox),
            FlatHorizontalDetermination(&anchor, &west, 5, kNorthBox) == kCodeRight ? kCodeRight : kCodeLeft);
  // A tie between two projected directions goes to the first.
  EXPECT_EQ(ProjectedAutoDetermination(&anchor, 5, kCodePlusX, kCodePlusX), 1);
}

TEST_F(TickLines, LabelsInBackAndSidedness) {
  userEye = MakePoint3d(2, -50, 0.5);
  EXPECT_EQ(LabelsInBack(kCodeMinusZ), 1);
  EXPECT_EQ(LabelsInBack(kCodePlusZ), 1);
  EXPECT_EQ(LabelsInBack(kCodeMinusY), 0);
  EXPECT_EQ(LabelsInBack(kCodePlusY), 1);
  EXPECT_EQ(LabelsInBack(kCodeLeft), 0);
  userEye.z = -1;
  EXPECT_EQ(LabelsInBack(kCodeMinusZ), 0);
  const LargePoint a{0, 0}, b{100, 100}, c{200, 200}, d{0, 100};
  EXPECT_EQ(Sidedness(&a, &b, &c), 0);
  EXPECT_EQ(Sidedness(&a, &b, &d), -Sidedness(&b, &a, &d));
  EXPECT_NE(Sidedness(&a, &b, &d), 0);
  // Far points keep their sign: the products are exact.
  const LargePoint far1{-2000000000, -2000000000}, far2{2000000000, 2000000001}, far3{2000000000, 2000000000};
  EXPECT_EQ(Sidedness(&far1, &far3, &far2), -Sidedness(&far1, &far2, &far3));
  Point3d centre;
  WallCenterPoint(kEastBox, &centre);
  EXPECT_EQ(centre.x, 4);
  EXPECT_EQ(+centre.y, 5);
}

TEST(LabelValues, LogAxesShowPowers) {
  Axis log{};
  log.options = kAxisValue | kAxisLog;
  std::vector<std::string> texts;
  for (double t : {0.0, 1.0, 2.0}) {
    tCell cell{};
    double v = t;
    ASSERT_EQ(Get3dLabelValue(&cell, 0, &v, &log, nullptr), 0);
    EXPECT_EQ(cell.flags, kCellValue);
    texts.push_back(cell.text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"1", "10", "100"}));
}

TEST(FlatAlignment, ByPositionCodeAndAngle) {
  struct Case {
    int16_t code, angle;
    uint8_t alignment;
  };
  for (const Case& c : {Case{3, 0, 4}, Case{4, 0, 1}, Case{1, 0, 2}, Case{2, 0, 2}, Case{1, 270, 1}, Case{1, 90, 4},
                        Case{2, 270, 4}, Case{2, 90, 1}, Case{3, 180, 1}, Case{4, 180, 4}, Case{3, 315, 4},
                        Case{4, 45, 1}, Case{4, 90, 2}})
    EXPECT_EQ(FlatLabelAlignment(c.code, c.angle), c.alignment) << c.code << " at " << c.angle;
}

TEST(TitleBashing, EachLabelPushesTheTitleFromWhereTheLastLeftIt) {
  titleIndex = 0;
  bashRect = LargeRect{10000, 0, 20000, 10000};
  bashDirection = kCodeDown;
  bashOffset = LargePoint{0, 0};
  const LargeRect first{0, 0, 12000, 4000}, second{0, 5000, 15000, 9000};
  TitleCheck(&first);
  EXPECT_EQ(bashOffset.v, 2000);
  TitleCheck(&second);  // against the box already moved by 2000
  EXPECT_EQ(bashOffset.v, 5000);
  // Every label now ends above the grown box.
  EXPECT_GE(bashRect.top + bashOffset.v, second.bottom);
  const LargeRect clear{0, 20000, 40000, 30000};
  TitleCheck(&clear);
  EXPECT_EQ(bashOffset.v, 5000);
  TitleCheck(nullptr);
  EXPECT_EQ(bashOffset.v, 0);
  titleIndex = -1;
  TitleCheck(&first);
  EXPECT_EQ(bashOffset.v, 0);
}

TEST(TitleText, TheLengthByteIsHeldToTheRecord) {
  t3dTitle title{};
  std::memset(title.text, 'A', sizeof title.text);
  title.text[0] = 255;
  EXPECT_EQ(TitleText(title).size(), 127u);
  title.text[0] = 3;
  EXPECT_EQ(TitleText(title), "AAA");
}

}  // namespace

namespace {

// Label elements set straight into a part table for the squelching.
class Squelching : public ::testing::Test {
 protected:
  int16_t Label(int16_t part, int16_t edge, int16_t category, LargeRect bounds, uint32_t flags = 0) {
    int16_t n = -1;
    EXPECT_EQ(NewPartElement(17, &n), 0);
    ElementRec* e = ElementAt(theEHH, n);
    e->partId = part, e->seriesId = edge, e->category = category;
    e->bounds = bounds;
    e->flags |= flags;
    // Unturned corners: top-left, top-right and bottom-left of the bounds.
    e->defining = LargeRect{bounds.top, bounds.left, bounds.top, bounds.right};
    e->origin = LargePoint{bounds.bottom, bounds.left};
    return n;
  }
  bool Hidden(int16_t n) { return (ElementAt(theEHH, n)->flags & kElemHiddenLabel) != 0; }
  BuilderTable t;
};

TEST_F(Squelching, OverlappingEndLabelsAtACornerHideOnlyTheFirstOfTheRow) {
  // Edge 1 (Z) and edge 8 (Y) meet at the east wall's corner 1: row 1 pairs
  // their first labels.
  const int16_t z1 = Label(kZTickLabelPart, 1, 1, {0, 0, 1000, 3000});
  const int16_t z2 = Label(kZTickLabelPart, 1, 5, {-9000, 0, -8000, 3000});
  const int16_t y1 = Label(kYTickLabelPart, 8, 1, {500, 2000, 1500, 5000});
  const int16_t y2 = Label(kYTickLabelPart, 8, 3, {5000, 9000, 6000, 12000});
  EXPECT_EQ(LabelSquelching(), 0);
  EXPECT_TRUE(Hidden(z1));
  EXPECT_FALSE(Hidden(y1));
  EXPECT_FALSE(Hidden(z2));
  EXPECT_FALSE(Hidden(y2));
}

TEST_F(Squelching, FreeAngleLabelsWhoseBoundsMeetButNotTheirShapesStay) {
  // Two thin diagonal labels: their boxes overlap, the bands do not.
  const int16_t a = Label(kZTickLabelPart, 1, 1, {0, 0, 10000, 10000}, 0x40);
  ElementRec* e = ElementAt(theEHH, a);
  e->defining = LargeRect{10000, 0, 0, 10000};  // top-left low, top-right high: reads up to the right
  e->origin = LargePoint{10500, 500};
  const int16_t b = Label(kYTickLabelPart, 8, 1, {5000, 5000, 15000, 15000}, 0x40);
  e = ElementAt(theEHH, b);
  e->defining = LargeRect{15000, 9000, 5000, 19000};
  e->origin = LargePoint{15500, 9500};
  LabelSquelching();
  EXPECT_FALSE(Hidden(a));
  // Moved onto the other, it goes.
  e = ElementAt(theEHH, b);
  e->defining = LargeRect{10000, 0, 0, 10000};
  e->origin = LargePoint{10500, 500};
  LabelSquelching();
  EXPECT_TRUE(Hidden(a));
  EXPECT_FALSE(Hidden(b));
}

}  // namespace
