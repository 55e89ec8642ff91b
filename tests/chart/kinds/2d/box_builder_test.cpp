// The box builder over small gathered data: positions in the category slot,
// stacking of negative values, edge codes, clipping, depth faces and order,
// and the copy of clean boxes.
#include "chart/kinds/2d/box_builder.h"

#include <cmath>
#include <cstring>

#include "chart/engine/chart_copy.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/filled_lines.h"
#include "drawkit/element_table.h"
#include "drawing/elements/tool_to_class.h"
#include "tests/chart/kinds/2d/kinds_fixture.h"

namespace {

// Gathers small value tables into the chart engine's global state, runs BuildBoxes over them and
// compares the elements it leaves in the table with positions computed from the axis values.
// Columns has to come first, since it gathers the data and sets the axes and the bar placement; a
// test then changes the depth, a break or the chart type before it builds. The order of the
// elements is checked as well as their place, because boxes that overlap depend on it. Two tests
// leave the table out and call the box and slot arithmetic directly.
constexpr uint32_t kMayBeNegative = 0x200000;
constexpr uint32_t kStackFromZero = 0x2000000;

class BoxBuilder : public KindsTest {
 protected:
  // Columns of the values, value axis 1 from lo to hi, category axis 3 from
  // 0 to the category count.
  void Columns(const std::vector<std::vector<double>>& values, uint32_t flags, double lo, double hi,
               BarPlacement placement) {
    Gather(values, flags, kColumnKind);
    SetAxis(1, lo, hi);
    // Category c fills the stretch from c - 1 to c. The count is taken from the first series, so
    // the values need at least one.
    SetAxis(3, 0, double(values[0].size()));
    Store(kBarPlacementItem, 0, &placement, sizeof placement);
  }
  std::vector<const ElementRec*> Boxes() { return ElementsOfPart(kBoxPart); }
  // Keeps the order of the table, which the tests of the build order rely on.
  std::vector<const ElementRec*> ElementsOfPart(int16_t part) {
    std::vector<const ElementRec*> out;
    for (const ElementRec* e : Elements())
      if (e->partId == part) out.push_back(e);
    return out;
  }
};

TEST_F(BoxBuilder, BoxesShareTheSlotByTheBarPlacement) {
  // Three series in two categories; the category slot is 150 points wide.
  struct Case {
    // The cases fit a reading in percent of a bar's width, the first number as the space between
    // bars and the second as the gap between categories. With {0, 100}, three bars and one gap
    // make four parts, so a bar is 1/4 wide and half the gap, 1/8, lies before the first. At -100
    // the bars coincide, and one bar and one gap make two parts: a bar 1/2 wide that starts at
    // 1/4.
    BarPlacement placement;
    double firstLeft, width, step;  // in slots
  } cases[] = {
      {{0, 100}, 1.0 / 8, 1.0 / 4, 1.0 / 4},  // quarter-slot boxes, the first an eighth in
      {{-100, 100}, 1.0 / 4, 1.0 / 2, 0},     // one position, half the slot
  };
  for (const Case& c : cases) {
    // The fixture is restarted by hand so that the second case counts only its own six boxes,
    // three series in two categories.
    TearDown();
    SetUp();
    Columns({{5, 5}, {5, 5}, {5, 5}}, 0, 0, 10, c.placement);
    ASSERT_EQ(BuildBoxes(0), 0);
    std::vector<const ElementRec*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 6u);
    for (const ElementRec* e : boxes) {
      // The category axis begins at 100 points, so category 2 starts at 250.
      const double slot = Pt(150), start = Pt(100) + slot * (e->category - 1);
      const double left = start + slot * (c.firstLeft + c.step * (e->seriesId - 1));
      EXPECT_NEAR(e->defining.left, left, 2) << e->seriesId << "/" << e->category;
      EXPECT_NEAR(e->defining.right - e->defining.left, slot * c.width, 2);
      EXPECT_EQ(e->kind, kKindRect);
      EXPECT_EQ(e->classProc, ToolToClass(kKindRect));
      EXPECT_TRUE(e->flags & kElemDataPoint);
    }
  }
}

TEST_F(BoxBuilder, StackedNegativeValuesPileDownFromTheBase) {
  Columns({{3}, {-2}, {5}, {-4}}, kGeneralStacked | kMayBeNegative | kStackFromZero, -10, 10, {-100, 100});
  ASSERT_EQ(BuildBoxes(0), 0);
  std::vector<const ElementRec*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 4u);
  // The order runs from the lowest box to the highest. Downward, series 2 takes 0 to -2 and series
  // 4 goes on to -6; upward, series 1 takes 0 to 3 and series 3 goes on to 8.
  const int16_t order[] = {4, 2, 1, 3};
  const double spans[][2] = {{-6, -2}, {-2, 0}, {0, 3}, {3, 8}};
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(boxes[size_t(i)]->seriesId, order[i]);
    EXPECT_EQ(boxes[size_t(i)]->defining.bottom, Large(1, spans[i][0]));
    EXPECT_EQ(boxes[size_t(i)]->defining.top, Large(1, spans[i][1]));
  }
}

TEST_F(BoxBuilder, AValueBelowTheCrossingEndsAtTheBottomOrLeft) {
  Columns({{5}}, 0, -10, 10, {0, 100});
  struct Case {
    int16_t horizontal;
    double value;
    // The edge is the side on which the value ends: 0 top, 1 left, 2 bottom, 3 right.
    int16_t edge;
  } cases[] = {{0, 4, 0}, {0, -4, 2}, {1, 4, 3}, {1, -4, 1}};
  for (const Case& c : cases) {
    BoxBuildRec r{};
    // A column has its value in bottom and top and its place in the slot in left and right; a
    // horizontal bar has them the other way round.
    ASSERT_EQ(InitBoxes(&r, c.horizontal), 0);
    (c.horizontal ? r.left : r.bottom) = 0;
    (c.horizontal ? r.right : r.top) = c.value;
    (c.horizontal ? r.bottom : r.left) = 0.25;
    (c.horizontal ? r.top : r.right) = 0.75;
    // With the value -4 the value end comes in below the base at 0. The box must come out in order
    // all the same, so only the edge still tells which end holds the value.
    NormalUserBox(&r);
    EXPECT_EQ(r.edge, c.edge) << c.horizontal << " " << c.value;
    EXPECT_LE(r.box.top, r.box.bottom);
    EXPECT_LE(r.box.left, r.box.right);
  }
}

TEST_F(BoxBuilder, ClippingCutsBoxesToTheSegmentAndDropsThoseBeyond) {
  Columns({{15}, {1}, {6}}, kGeneralClipAtBreaks, 2, 10, {0, 100});
  ASSERT_EQ(BuildBoxes(0), 0);
  std::vector<const ElementRec*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);  // the box of 1 lies below the axis minimum
  EXPECT_EQ(boxes[0]->seriesId, 1);
  EXPECT_EQ(boxes[0]->defining.top, Large(1, 10));
  // On an axis from 2 to 10 the box of 15 is cut at both ends and fills the whole height.
  EXPECT_EQ(boxes[0]->defining.bottom, Large(1, 2));
  EXPECT_EQ(boxes[1]->seriesId, 3);
  EXPECT_EQ(boxes[1]->defining.top, Large(1, 6));
}

TEST_F(BoxBuilder, DepthFacesStandOnTheEdgesTheDepthRunsFrom) {
  Columns({{4}}, 0, 0, 10, {0, 100});
  // The vertical part comes first and grows downward, so -2048 is up; 256 units make a point.
  SetDepth(-2048, 2048);  // 8 points up and right
  ASSERT_EQ(BuildBoxes(0), 0);
  std::vector<const ElementRec*> fronts = Boxes(), sides = ElementsOfPart(kBoxSidePart),
                                 tops = ElementsOfPart(kBoxTopPart);
  ASSERT_EQ(fronts.size(), 1u);
  ASSERT_EQ(sides.size(), 1u);
  ASSERT_EQ(tops.size(), 1u);
  const LargeRect b = fronts[0]->defining;
  std::vector<LargePoint> side = Points(sides[0]), top = Points(tops[0]);
  ASSERT_EQ(side.size(), 5u);
  ASSERT_EQ(top.size(), 5u);
  // Each face is a closed polygon of five points, the first repeated at the end: two corners on
  // the front box, then the same edge moved by the depth. Points are given as vertical, then
  // horizontal.
  const LargePoint wantSide[] = {{b.top, b.right}, {b.bottom, b.right}, {b.bottom - 2048, b.right + 2048},
                                 {b.top - 2048, b.right + 2048}, {b.top, b.right}};
  const LargePoint wantTop[] = {{b.top, b.left}, {b.top, b.right}, {b.top - 2048, b.right + 2048},
                                {b.top - 2048, b.left + 2048}, {b.top, b.left}};
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(side[size_t(i)].v, wantSide[i].v);
    EXPECT_EQ(side[size_t(i)].h, wantSide[i].h);
    EXPECT_EQ(top[size_t(i)].v, wantTop[i].v);
    EXPECT_EQ(top[size_t(i)].h, wantTop[i].h);
  }
  EXPECT_EQ(sides[0]->kind, kKindChartPolygon);
  EXPECT_EQ(sides[0]->classProc, ToolToClass(kKindChartPolygon));
}

TEST_F(BoxBuilder, DepthToTheLeftBuildsFromTheLastCategoryAndSeries) {
  Columns({{1, 2}, {3, 4}}, 0, 0, 10, {0, 100});
  SetDepth(-2048, -2048);
  ASSERT_EQ(BuildBoxes(0), 0);
  std::vector<const ElementRec*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 4u);
  // With the depth to the left, a box's side face reaches toward its left neighbour. The neighbour
  // comes later in the table, so it is drawn over that face.
  const int16_t want[][2] = {{2, 2}, {1, 2}, {2, 1}, {1, 1}};  // series, category
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(boxes[size_t(i)]->seriesId, want[i][0]);
    EXPECT_EQ(boxes[size_t(i)]->category, want[i][1]);
  }
}

TEST_F(BoxBuilder, CleanBoxesAreCopiedFromThePreviousBuild) {
  Columns({{4}}, 0, 0, 10, {0, 100});
  ASSERT_EQ(BuildBoxes(0), 0);
  ASSERT_EQ(Boxes().size(), 1u);
  const LargeRect built = Boxes()[0]->defining;
  // The build becomes the previous one; the value axis is rescaled, but
  // nothing the boxes depend on is marked dirty.
  TheOldChart = theEHH;
  Handle fresh = nullptr;
  ASSERT_EQ(MakeNewElemTable(&fresh), 1);
  // Marks the fresh table as one of chart parts before it takes the place of the built one.
  TableHeader(fresh)->chartPartTable = 1;
  theEHH = fresh;
  // On the new scale a box of 4 would reach 4/20 of the axis height instead of 4/10, so an
  // unchanged top shows that the box was copied and not computed again.
  SetAxis(1, 0, 20);
  // Cleared after the axis is set, right before the build, so that no mark is left to force a
  // rebuild.
  theDirty = Dirty{};
  ASSERT_EQ(BuildBoxes(0), 0);
  std::vector<const ElementRec*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->defining.top, built.top);
  // The fresh table is disposed of here and the first one becomes current again, so the fixture is
  // torn down with the table it started with.
  DisposeElemTable(fresh);
  theEHH = TheOldChart;
  TheOldChart = nullptr;
}

TEST(BoxSides, TheSlotIsCutLikeTheBarsOfACategory) {
  double left, right, width;
  // Three bars and a gap of one bar cut the slot of 65536 into four parts of 16384; half the gap,
  // 8192, comes before the first bar.
  BoxSidesInSlot(3, 1, 0, 100, 0, 65536, &left, &right, &width);
  EXPECT_EQ(left, 8192);
  EXPECT_EQ(right, 8192 + 16384);
  BoxSidesInSlot(3, 3, 0, 100, 65536, 131072, &left, &right, &width);
  // The third bar has two bars before it, counted from the start of the second slot.
  EXPECT_EQ(left, 65536 + 8192 + 2 * 16384);
}

}  // namespace

namespace {

TEST_F(BoxBuilder, EachBreakSegmentMakesTheBoxesThatReachIt) {
  Columns({{30}, {90}}, 0, 0, 100, {0, 100});
  SetBreak(1, 40, 80, 0.5, 1024);
  ASSERT_EQ(BuildBoxes(0), 0);
  std::vector<const ElementRec*> boxes = Boxes();
  // 30 lies in the lower segment only; 90 is cut at 40 below and runs from 80 above.
  ASSERT_EQ(boxes.size(), 3u);
  // The segments are built one after the other: both series in the lower one, then series 2 again
  // in the upper one.
  EXPECT_EQ(boxes[0]->seriesId, 1);
  EXPECT_EQ(boxes[1]->seriesId, 2);
  EXPECT_EQ(boxes[2]->seriesId, 2);
  // Vertical positions grow downward, so the smaller top is the higher box.
  EXPECT_LT(boxes[2]->defining.top, boxes[1]->defining.top);
  EXPECT_FALSE(theGeneral.flags & kGeneralClipAtBreaks);  // restored after the segments
}

}  // namespace

namespace {

// Boxes of the series as (series, category, bottom, top) in axis values.
struct Span {
  int16_t series, category;
  double bottom, top;
};

class BoxVariants : public BoxBuilder {
 protected:
  // Compares in table order, so the wanted spans must be listed in the order in which the boxes
  // are built.
  void Expect(const std::vector<Span>& want) {
    std::vector<const ElementRec*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
      EXPECT_EQ(boxes[i]->seriesId, want[i].series) << i;
      EXPECT_EQ(boxes[i]->category, want[i].category) << i;
      EXPECT_EQ(boxes[i]->defining.bottom, Large(1, want[i].bottom)) << i;
      EXPECT_EQ(boxes[i]->defining.top, Large(1, want[i].top)) << i;
    }
  }
};

TEST_F(BoxVariants, BuildUpBoxesStartWhereTheBoxBeforeEnded) {
  // A cake: the categories of a series one after the other.
  Columns({{2, 3, 4}}, 0, 0, 10, {0, 100});
  // Set after Columns, which gathers the data as a plain column chart.
  theChartType = kCakeKind;
  ASSERT_EQ(BuildBoxes(0), 0);
  Expect({{1, 1, 0, 2}, {1, 2, 2, 5}, {1, 3, 5, 9}});
}

TEST_F(BoxVariants, StackedBuildUpBoxesPileAcrossCategories) {
  Columns({{1, 2}, {3, 4}}, kGeneralStacked | kStackFromZero, 0, 10, {-100, 100});
  theChartType = kStackedCakeKind;
  ASSERT_EQ(BuildBoxes(0), 0);
  // The running total goes through the series of a category before it moves to the next category:
  // 1, then 1 + 3 = 4, 4 + 2 = 6 and 6 + 4 = 10, the axis maximum.
  Expect({{1, 1, 0, 1}, {2, 1, 1, 4}, {1, 2, 4, 6}, {2, 2, 6, 10}});
}

TEST_F(BoxVariants, AFloatingStackStandsOnItsFirstSeries) {
  // Gathered directly because Columns always uses the plain column kind. The flags leave out
  // kStackFromZero, and the stack stands on the first series' value of 2.
  Gather({{2}, {3}, {-1}, {4}}, kGeneralStacked | kMayBeNegative, kFloatingStackedColumnKind);
  SetAxis(1, -10, 10);
  SetAxis(3, 0, 1);
  BarPlacement p{-100, 100};
  Store(kBarPlacementItem, 0, &p, sizeof p);
  ASSERT_EQ(BuildBoxes(0), 0);
  // The base series makes no box; the negative value hangs below its top.
  Expect({{3, 1, 1, 2}, {2, 1, 2, 5}, {4, 1, 5, 9}});
}

}  // namespace
