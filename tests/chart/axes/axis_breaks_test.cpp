// Segments of broken axes, their sub-frames and break marks.
#include <cmath>

#include "chart/axes/axis_breaks.h"
#include "chart/axes/axis_lines.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "tests/chart/axes/axes_fixture.h"

namespace {

class AxisBreaks : public AxesTest {
 protected:
  // Axis 1 from 0 to 100 broken from 40 to 80, crossed by axis 3 at 0.
  void BrokenAxis1(int16_t style) {
    SetAxis(1, 0, 100, 10);
    // SetAxis returns a copy, so the crossing set on it takes effect once the record is stored
    // again.
    Axis x = SetAxis(3, 0, 10, 1);
    x.crossing.set(0);
    SetFormat(-2, 3, 0, &x, sizeof x);
    SetBreak(1, 40, 80, 0.5, 1024, style, 0);
  }
};

int32_t V(double value, const Axis& a) {
  int32_t v;
  UserToLarge(value, &v, &a);
  return v;
}

TEST_F(AxisBreaks, EachSegmentTakesItsPartOfTheFrameShortOfTheGap) {
  SetFrame(100, 100, 300, 400);  // 200 points high
  SetAxis(1, 0, 100, 10);
  SetBreak(1, 40, 80, 0.5, 1024);
  Axis lower{}, upper{};
  // The id and the broken flag are enough to start from; GetBrokenAxisRecord fills in the scale
  // and mapping of the segment asked for.
  lower.axisId = upper.axisId = 1;
  lower.broken = upper.broken = 1;
  ASSERT_EQ(GetBrokenAxisRecord(&lower, 0), 0);
  ASSERT_EQ(GetBrokenAxisRecord(&upper, 1), 0);
  EXPECT_DOUBLE_EQ(lower.minimum.get(), 0);
  EXPECT_DOUBLE_EQ(lower.maximum.get(), 40);
  EXPECT_EQ(V(0, lower), Pt(300));
  // The gap of 1024 is 4 points. That leaves 196 of the 200 points, and position 0.5 gives each
  // segment 98.
  EXPECT_EQ(V(40, lower), Pt(300 - 98));
  EXPECT_DOUBLE_EQ(upper.minimum.get(), 80);
  EXPECT_DOUBLE_EQ(upper.maximum.get(), 100);
  EXPECT_EQ(V(80, upper), Pt(100 + 98));
  EXPECT_NEAR(V(100, upper), Pt(100), 1);  // truncated toward zero
  EXPECT_DOUBLE_EQ(upper.crossing.get(), 80);
  EXPECT_DOUBLE_EQ(upper.crossing2.get(), 100);
}

TEST_F(AxisBreaks, AnAxisThatIsNotBrokenOrHasNoBreakRecordStaysAsItIs) {
  Axis a = SetAxis(1, 0, 100, 10);
  Axis copy = a;
  EXPECT_EQ(GetBrokenAxisRecord(&copy, 1), 0);
  EXPECT_EQ(std::memcmp(&copy, &a, sizeof a), 0);
  copy.broken = 1;  // broken, but no break record stored
  EXPECT_EQ(GetBrokenAxisRecord(&copy, 1), 0);
  EXPECT_DOUBLE_EQ(copy.minimum.get(), 0);
}

TEST_F(AxisBreaks, LogarithmicBreakEndsAreExponents) {
  Axis a = SetAxis(1, 0, 4, 1, 9, kAxisLog);
  AxisBreak b{};
  b.start.set(10);
  b.end.set(1000);
  // On a logarithmic axis the scale itself runs in exponents, here 0 to 4, so the break from 10 to
  // 1000 comes back as 1 to 3.
  EXPECT_DOUBLE_EQ(GetAxisBreak(0, 1, &a, &b), 1);
  EXPECT_DOUBLE_EQ(GetAxisBreak(1, 1, &a, &b), 3);
}

TEST_F(AxisBreaks, ABreakOutsideTheAxisGetsSubstitutesNearTheMiddle) {
  Axis a = SetAxis(1, 0, 100, 10);
  AxisBreak below{}, above{};
  below.start.set(-5);
  below.end.set(50);
  above.start.set(50);
  above.end.set(120);
  // The start of -5 lies below the axis, so the middle, 50, less 1% of the span of 100 replaces
  // it. The end of 120 is replaced on the other side by 51, which keeps the two ends apart.
  EXPECT_DOUBLE_EQ(GetAxisBreak(0, 1, &a, &below), 49);
  EXPECT_DOUBLE_EQ(GetAxisBreak(1, 1, &a, &above), 51);
  // With the scale reversed the records trade places: the one whose end of 120 is off the scale
  // now serves segment 0, and the one starting at -5 serves segment 1.
  Axis reversed = SetAxis(1, 100, 0, 10);
  // Running down from 100, the lower segment ends 1% of the span short of the middle.
  EXPECT_DOUBLE_EQ(GetAxisBreak(0, 0, &reversed, &above), 51);
  EXPECT_DOUBLE_EQ(GetAxisBreak(1, 0, &reversed, &below), 49);
}

TEST_F(AxisBreaks, AGapWiderThanTheFrameLeavesEverySegmentAnExtent) {
  SetAxis(3, 0, 100, 10);
  AxisBreak b{};
  b.start.set(40);
  b.end.set(80);
  b.position.set(0.5);
  b.gap = Pt(1000);
  for (int16_t s : {0, 1}) {
    Axis a{};
    GetFormat(-2, 3, 0, &a, sizeof a);
    // Set afresh for each segment because CalcAxisBreakRange changes them in place. The gap of
    // 1000 points exceeds both extents, yet each must keep its sign and at least one unit, so that
    // a segment neither vanishes nor turns round.
    int32_t h = Pt(300), v = -Pt(200), ho = 0, vo = 0;
    CalcAxisBreakRange(s, &a, &b, &h, &v, &ho, &vo);
    EXPECT_GE(h, 1) << s;
    EXPECT_LE(v, -1) << s;
  }
}

TEST_F(AxisBreaks, ValuesOutsideASegmentAreExcluded) {
  Axis upper = SetAxis(1, 80, 100, 10);
  EXPECT_TRUE(ExcludeValueFromBreak(40, &upper));
  // Both ends of a segment normally belong to it; kAxisLaterSegment below takes the lower one
  // away, so a value on the break is not drawn twice.
  EXPECT_FALSE(ExcludeValueFromBreak(80, &upper));
  EXPECT_TRUE(ExcludeValueFromBreak(101, &upper));
  upper.options |= kAxisLaterSegment;  // the break value belongs to the lower segment
  EXPECT_TRUE(ExcludeValueFromBreak(80, &upper));
}

TEST_F(AxisBreaks, ABreakThatLeftTheScaleIsSwitchedOff) {
  Axis a = SetAxis(1, 0, 100, 10);
  SetBreak(1, 40, 80, 0.5, 1024);
  // The record SetAxis returned predates the break and still has broken at 0, so it is read again.
  GetFormat(-2, 1, 0, &a, sizeof a);
  ClearInvalidAxisBreak(&a);
  EXPECT_EQ(a.broken, 1);
  // A maximum of 60 cuts off the break's end at 80. The stored axis still reaches 100, so the
  // result follows from the record passed in.
  a.maximum.set(60);
  ClearInvalidAxisBreak(&a);
  EXPECT_EQ(a.broken, 0);
}

TEST_F(AxisBreaks, MarksStandAtBothSidesOfTheBreakAcrossTheAxis) {
  BrokenAxis1(1);
  ASSERT_EQ(BuildOneAxisBreak(1, 0, nullptr, nullptr), 0);
  std::vector<const ElementRec*> marks = ElementsOf(kAxisBreakItem, 1);
  ASSERT_EQ(marks.size(), 1u);
  std::vector<LargePoint> p = Points(marks[0]);
  ASSERT_EQ(p.size(), 4u);
  // Two bars 2 x 1800 wide, 4 points apart.
  EXPECT_EQ(p[0].v, Pt(202));
  EXPECT_EQ(p[2].v, Pt(198));
  EXPECT_EQ(p[0].h, Pt(100) - 1800);
  EXPECT_EQ(p[1].h, Pt(100) + 1800);
  EXPECT_EQ(marks[0]->flags & 0x2000, 0x2000u);
}

TEST_F(AxisBreaks, MarkStylesAndLengths) {
  AxisBreak b{};
  // Lengths up to 512 fall back to a half length of 1800, while 513 is halved and truncated to
  // 256.
  for (auto [length, half] : {std::pair{512, 1800}, std::pair{513, 256}, std::pair{0, 1800}}) {
    b.markLength = length;
    EXPECT_EQ(BreakMarkHalfLength(b), half);
  }
  BrokenAxis1(3);
  ASSERT_EQ(BuildOneAxisBreak(1, 0, nullptr, nullptr), 0);
  std::vector<LargePoint> zigzags = Points(ElementsOf(kAxisBreakItem, 1).at(0));
  ASSERT_EQ(zigzags.size(), 12u);  // two marks of three strokes
  // Each zigzag takes six points, two per stroke, so points 0 and 5 are the far ends of the first
  // mark, running from right to left.
  EXPECT_EQ(zigzags[0].h - zigzags[5].h, 2 * 1800);
  SetBreak(1, 40, 80, 0.5, 1024, 0, 0);
  ASSERT_EQ(BuildOneAxisBreak(1, 0, nullptr, nullptr), 0);
  EXPECT_EQ(ElementsOf(kAxisBreakItem, 1).size(), 1u);  // style 0: no further marks
}

}  // namespace
