// Drop lines and high-low lines: which lines are made, their ends, the
// clipping of a line to a rectangle and the high-low kind's defaults.
#include "chart/kinds/2d/connector_lines.h"

#include <cmath>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/high_low_kind.h"
#include "drawkit/element_table.h"
#include "tests/chart/kinds/2d/kinds_fixture.h"

namespace {

constexpr uint32_t kPaired = 0x80;
constexpr uint32_t kXY = 0x10000;
// A NaN in a column stands for a missing value.
const double kGap = NAN;

class ConnectorLines : public KindsTest {
 protected:
  // XY points as (x column, y column) series.
  void Scatter(const std::vector<std::vector<double>>& columns, int16_t dropFlags) {
    Gather(columns, kXY | kPaired, kScatterKind);
    // Fixed scales from 0 to 10 on axis 1 (vertical) and axis 3 (horizontal) let the tests state
    // expected ends in data values through Large.
    SetAxis(1, 0, 10);
    SetAxis(3, 0, 10);
    Store(GetDropLinesInfoID(), 0, &dropFlags, sizeof dropFlags);
  }
};

TEST_F(ConnectorLines, VerticalDropLinesRunToTheHorizontalAxisAndSkipPointsOnIt) {
  Scatter({{1, 3, 4}, {5, 0, 7}}, 0x1);
  ASSERT_EQ(BuildDropLines(0), 0);
  std::vector<const ElementRec*> lines = ElementsOf(kDropVerticalPart, 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(ElementsOf(kDropHorizontalPart, 1).empty());
  // One element holds the lines of the whole series as pairs of points, the axis end first and the
  // data point second. Here p[0] and p[1] run from (1, 0) to (1, 5), and p[2] and p[3] belong to
  // (4, 7).
  std::vector<LargePoint> p = Points(lines[0]);
  ASSERT_EQ(p.size(), 4u);  // (3, 0) lies on the axis: no line
  EXPECT_EQ(p[0].h, Large(3, 1));
  EXPECT_EQ(p[0].v, Large(1, 0));
  EXPECT_EQ(p[1].v, Large(1, 5));
  EXPECT_EQ(p[2].h, Large(3, 4));
  EXPECT_EQ(p[3].v, Large(1, 7));
}

TEST_F(ConnectorLines, HorizontalDropLinesAndNoneWithoutFlags) {
  Scatter({{1, 3, 4}, {5, 2, 7}}, 0x2);
  ASSERT_EQ(BuildDropLines(0), 0);
  std::vector<LargePoint> p = Points(ElementsOf(kDropHorizontalPart, 1)[0]);
  // No point has x = 0, so all three get a line: three pairs make six points. The first pair runs
  // from x = 0 to x = 1 at a constant height.
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[0].h, Large(3, 0));
  EXPECT_EQ(p[0].v, p[1].v);
  EXPECT_EQ(p[1].h, Large(3, 1));
  // Starting the fixture afresh drops the first chart's elements, so the check for an empty table
  // sees the second build alone.
  TearDown();
  SetUp();
  Scatter({{1}, {5}}, 0);
  ASSERT_EQ(BuildDropLines(0), 0);
  EXPECT_TRUE(Elements().empty());
}

TEST(LineClipping, OutsideLinesGoAndCrossingOnesAreCut) {
  const LargeRect clip{0, 0, 100, 100};
  // The fields are top, left, bottom, right: a vertical line from -20 to -10 at h = 50, wholly
  // above the rectangle. The result 1 means nothing is left to draw.
  LargeRect above{-20, 50, -10, 50};
  EXPECT_EQ(ClipLineRect(&above, clip), 1);
  LargeRect down{120, 50, 40, 50};  // from below the rectangle up into it
  ASSERT_EQ(ClipLineRect(&down, clip), 0);
  // The ends went in as 120 and 40. They come out in ascending order, with 120 cut to the
  // rectangle's bottom at 100.
  EXPECT_EQ(down.top, 40);
  EXPECT_EQ(down.bottom, 100);
  LargeRect across{30, -50, 30, 60};
  ASSERT_EQ(ClipLineRect(&across, clip), 0);
  EXPECT_EQ(across.left, 0);
  EXPECT_EQ(across.right, 60);
}

class HighLow : public KindsTest {
 protected:
  void Chart(const std::vector<std::vector<double>>& columns) {
    Gather(columns, 0x88, kHiLoKind);
    SetAxis(1, 0, 10);
    // Axis 3 spans one unit per category, so category c has its middle at c - 0.5, the first at
    // 0.5.
    SetAxis(3, 0, double(columns[0].size()));
  }
};

TEST_F(HighLow, ALineFromTheFirstValueToTheSecondAtEachCategory) {
  Chart({{5, 4, kGap}, {2, kGap, 3}});
  ASSERT_EQ(BuildHighLowLines(0), 0);
  std::vector<const ElementRec*> lines = ElementsOf(kHighLowPart, 1);
  ASSERT_EQ(lines.size(), 1u);  // the categories with one value get none
  const ElementRec* e = lines[0];
  EXPECT_EQ(e->kind, kKindLine);
  EXPECT_EQ(e->category, 1);
  EXPECT_EQ(e->defining.top, Large(1, 5));
  EXPECT_EQ(e->defining.bottom, Large(1, 2));
  EXPECT_EQ(e->defining.left, Large(3, 0.5));
}

TEST_F(HighLow, ACategoryBeyondTheSeriesCountsAsMissing) {
  Chart({{5, 4}, {2, 1}});
  theNumCategories = 3;  // the series end a row before the chart's categories
  ASSERT_EQ(BuildHighLowLines(0), 0);
  // Categories 1 and 2 have both values and get lines; the third has no row in either series and
  // is passed over.
  EXPECT_EQ(ElementsOf(kHighLowPart, 1).size(), 2u);
}

TEST_F(HighLow, GridDefaultsFollowTheNorthSouthAxis) {
  struct Case {
    uint32_t flags;
    int16_t axis;
    // The word is 8 on axis 1 and 0 on axis 3, and the two change places when the axes are
    // switched. Axis 5 gets 8 as well.
    uint32_t word;
  } cases[] = {{0, 1, 8}, {0, 3, 0}, {kGeneralAxesSwitched, 1, 0}, {kGeneralAxesSwitched, 3, 8}, {0, 5, 8}};
  for (const Case& c : cases) {
    // The request has no field for the switch, so the default has to take it from the shared
    // general record.
    theGeneral.flags = c.flags;
    uint8_t grid[36] = {};
    FormatRequest r{-3, c.axis, 0, grid, sizeof grid, 0, 1, 0};
    ASSERT_EQ(DefaultHiLoParts(&r), 0);
    uint32_t word;
    int16_t shown, pen;
    // The fields are copied out by byte offset because a four-byte word at offset 30 is not
    // aligned for a direct read.
    std::memcpy(&word, grid + 30, 4);
    std::memcpy(&shown, grid + 34, 2);
    std::memcpy(&pen, grid + 6, 2);
    EXPECT_EQ(word, c.word) << c.flags << " axis " << c.axis;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(pen, 128);
  }
}

TEST_F(HighLow, TheCakeAndFloatingKindsRetypeTheColumnAndBarDefaults) {
  struct Case {
    int16_t (*defaults)(FormatRequest*);
    int16_t kind;
    uint32_t flags;
  } cases[] = {{DefaultCakeParts, 68, 0x30200008},
               {DefaultFloatingColumnParts, 70, 0x88},
               {DefaultFloatingBarParts, 71, 0x400088}};
  for (const Case& c : cases) {
    // A zeroed record for each case keeps the kind and flags of the case before from showing
    // through.
    General g{};
    FormatRequest r{1, 0, 0, &g, sizeof g, 0, 1, 0};
    ASSERT_EQ(c.defaults(&r), 0);
    EXPECT_EQ(g.kind, c.kind);
    EXPECT_EQ(uint32_t(g.flags), c.flags) << c.kind;
  }
  General g{};
  FormatRequest r{1, 0, 0, &g, sizeof g, 0, 1, 0};
  ASSERT_EQ(DefaultHiLoParts(&r), 0);
  EXPECT_EQ(uint32_t(g.flags), 0x88u);
}

}  // namespace
