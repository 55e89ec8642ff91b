// Value labels hung off a column by their location and rotation codes.
#include "chart/axes/value_label_placement.h"

#include <gtest/gtest.h>

#include "chart/axes/label_drawing.h"
#include "chart/axes/label_elements.h"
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
  for (int16_t kind : {17, 18, 72, 73}) {
    theChartType = kind;
    ASSERT_EQ(SetShowValue(n, &column, kEdgeTop, &record), 0);
    LargeRect d = E(n)->defining;
    EXPECT_GT(d.top, Pt(200)) << kind;  // stays centred in the bar and overhangs
    EXPECT_LT(d.left, column.left) << kind;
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

TEST(PlacementValues, CleanValueZeroesOnlyTheTinyOpenInterval) {
  EXPECT_EQ(CleanValue(0.0000009), 0.0);
  EXPECT_EQ(CleanValue(-0.000001), -0.000001);
  EXPECT_EQ(CleanValue(2.5), 2.5);
}

}  // namespace
