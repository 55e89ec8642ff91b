// Value labels hung off a column by their location and rotation codes.
#include "chart/axes/value_label_placement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/axes/label_drawing.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/line_labels.h"
#include "chart/axes/part_elements.h"
#include "chart/engine/chart_state.h"
#include "tests/chart/axes/axes_fixture.h"

namespace {

class Placement : public AxesTest {
 protected:
  void SetUp() override {
    AxesTest::SetUp();
    ResetLabelCounter(0);
    record.text.font = 21;
    record.text.size = 8;
    record.text.color = 1;
    record.rotation = 1;
  }
  int16_t Label(const char* text) {
    int16_t n;
    EXPECT_EQ(NewPartElement(kKindLabel, &n), 0);
    ElementRec* e = ElementAt(theEHH, n);
    e->flags |= kElemText;
    e->attr.text = record.text;
    EXPECT_EQ(AddChartLabel(theEHH, text, n, 0), 0);
    return n;
  }
  const ElementRec* E(int16_t n) { return ElementAt(theEHH, n); }
  ShowValues record{};
  // A column from 200 down to 280 points, 40 points wide, reaching upward.
  LargeRect column{Pt(200), Pt(120), Pt(280), Pt(160)};
};

TEST_F(Placement, LocationsOnAnUpwardColumn) {
  int16_t n = Label("12");
  int32_t w = E(n)->defining.right, h = E(n)->defining.bottom;
  struct {
    int8_t location;
    int32_t top;
  } cases[] = {{5, Pt(200) - 512 - h}, {4, Pt(200) + 512}, {2, Pt(280) - 512 - h}};
  for (const auto& c : cases) {
    record.location = c.location;
    ASSERT_EQ(SetShowValue(n, &column, kEdgeTop, &record), 0);
    LargeRect d = E(n)->defining;
    EXPECT_EQ(d.top, c.top) << int(c.location);
    EXPECT_EQ(d.bottom - d.top, h);
    EXPECT_EQ(d.left, Pt(140) - w / 2);  // centred across the column
    EXPECT_EQ(E(n)->attr.text.alignment, 2);
    LargeRect b = E(n)->bounds;
    EXPECT_EQ(b.top, d.top);
  }
}

TEST_F(Placement, TooWideACentredLabelMovesOutsideExceptOnStackedKinds) {
  int16_t n = Label("a label far wider than the column");
  record.location = kPlaceCentred;
  ASSERT_EQ(SetShowValue(n, &column, kEdgeTop, &record), 0);
  EXPECT_EQ(E(n)->defining.bottom, Pt(200) - 512);  // moved above the column
  EXPECT_EQ(record.location, kPlaceCentred);         // the caller's record is unchanged
  for (ChartKind kind : {kStackedBarKind, kStackedColumnKind, kFloatingStackedColumnKind, kFloatingStackedBarKind}) {
    theChartType = kind;
    ASSERT_EQ(SetShowValue(n, &column, kEdgeTop, &record), 0);
    LargeRect d = E(n)->defining;
    EXPECT_GT(d.top, Pt(200)) << StoredChartKind(kind);  // stays centred in the bar and overhangs
    EXPECT_LT(d.left, column.left) << StoredChartKind(kind);
  }
}

TEST_F(Placement, AutomaticRotationComesBackAcross) {
  int16_t n = Label("7");
  record.rotation = 5;
  record.location = kPlaceOutside;
  ASSERT_EQ(SetShowValue(n, &column, kEdgeTop, &record), 0);
  EXPECT_EQ(record.rotation, 1);
  EXPECT_FALSE(E(n)->flags & kElemLabelRotated);
}

TEST_F(Placement, ReadingUpwardOutsideTheColumn) {
  int16_t n = Label("Upward");
  int32_t w = E(n)->defining.right, h = E(n)->defining.bottom;
  record.rotation = 4;
  record.location = kPlaceOutside;
  ASSERT_EQ(SetShowValue(n, &column, kEdgeTop, &record), 0);
  const ElementRec* e = E(n);
  LargeRect d = e->defining;
  LargePoint o = e->origin;
  EXPECT_EQ(d.top, Pt(200) - 512);  // the start of the line, 2 points above the column
  EXPECT_EQ(d.bottom, d.top - w);   // the end, the label's width above it
  EXPECT_EQ(d.right, d.left);
  EXPECT_EQ(o.v, d.top);
  EXPECT_EQ(o.h, d.left + h);       // the origin across the text height
  EXPECT_EQ(e->attr.text.alignment, 1);
  EXPECT_TRUE(e->flags & kElemLabelRotated);
  EXPECT_TRUE(e->flags & kElemQuarterTurn);
  LargeRect b = e->bounds;
  EXPECT_EQ(b.bottom - b.top, w);
  EXPECT_EQ(b.right - b.left, h);
}

TEST_F(Placement, CentreEdgeIsAFourPointSquare) {
  int16_t n = Label("hidden");
  record.location = kPlaceMouseOver;
  record.rotation = 4;
  ASSERT_EQ(SetShowValue(n, &column, kEdgeCentre, &record), 0);
  LargeRect b = E(n)->bounds;
  EXPECT_EQ(b.bottom - b.top, 1024);
  EXPECT_EQ(b.right - b.left, 1024);
  EXPECT_EQ(b.top, Pt(240) - 512);
  EXPECT_EQ(b.left, Pt(140) - 512);
}

TEST_F(Placement, AFreeAngleLaysTheLabelAlongItBeyondTheValueEdge) {
  record.location = 5;
  for (int16_t rotation : {int16_t(145), int16_t(280), int16_t(190)}) {
    int16_t n = Label("12.5");
    const int32_t w = E(n)->defining.right;
    record.rotation = rotation;
    ASSERT_EQ(SetShowValue(n, &column, kEdgeTop, &record), 0);
    const ElementRec* e = E(n);
    EXPECT_TRUE(e->flags & kElemLabelRotated) << rotation;
    // The text line runs from the turned top-left corner to the turned
    // top-right corner, kept in the defining rectangle.
    const double dv = e->defining.bottom - e->defining.top, dh = e->defining.right - e->defining.left;
    const double a = (rotation - 100) * M_PI / 180;
    EXPECT_NEAR(std::hypot(dv, dh), w, 3) << rotation;
    if (rotation == 280) {
      // Half a turn: BuildProjectedLabels is handed the extra angle 180
      // and the text reads upside down from right to left.
      EXPECT_LT(dh, -w + 3);
    } else {
      EXPECT_NEAR(std::atan2(dv, dh), a, 0.01) << rotation;
    }
    // Beyond the top of the column, along its centre line.
    EXPECT_LE(e->bounds.bottom, column.top + 2) << rotation;
    EXPECT_NEAR((e->bounds.left + e->bounds.right) / 2.0, Pt(140), Pt(3)) << rotation;
  }
}

TEST_F(Placement, ALabelOnALineStraightDownReadsUpward) {
  int16_t n = Label("Title");
  const int32_t w = E(n)->defining.right;
  ASSERT_EQ(BuildProjectedLabels(n, LargePoint{Pt(100), Pt(50)}, LargePoint{Pt(200), Pt(50)}, Pt(10), 0), 0);
  const ElementRec* e = E(n);
  EXPECT_EQ(e->defining.left, e->defining.right);
  EXPECT_NEAR(e->defining.top - e->defining.bottom, w, 2);
  // Its pivot, two thirds down its right edge after the flip, lands 10
  // points below the line's start.
  EXPECT_GE(e->bounds.bottom, Pt(110) - 2);
}

TEST(LabelShifts, ShiftsFollowTheLineAndTheCode) {
  LargePoint percent{}, fixed{};
  // Beside a line running straight up and down: centred on it, 2 points out.
  GetLabelShifts(LargePoint{0, 0}, LargePoint{-1000, 0}, 4, &percent, &fixed);
  EXPECT_EQ(percent.v, -50);
  EXPECT_EQ(fixed.v, 0);
  EXPECT_EQ(fixed.h, 512);
  // Coinciding points give no shift in per cent.
  GetLabelShifts(LargePoint{0, 0}, LargePoint{0, 0}, 4, &percent, &fixed);
  EXPECT_EQ(percent.v, 0);
  EXPECT_EQ(fixed.h, 0);
  // Above a steep line the across share is clamped at a quarter turn.
  GetLabelShifts(LargePoint{0, 0}, LargePoint{1000, 0}, 1, &percent, &fixed);
  EXPECT_EQ(percent.v, -100);
  EXPECT_EQ(percent.h, -64);
  EXPECT_EQ(fixed.v, -512);
}

TEST(PlacementValues, CleanValueZeroesOnlyTheTinyOpenInterval) {
  EXPECT_EQ(CleanValue(0.0000009), 0.0);
  EXPECT_EQ(CleanValue(-0.000001), -0.000001);
  EXPECT_EQ(CleanValue(2.5), 2.5);
}

}  // namespace
