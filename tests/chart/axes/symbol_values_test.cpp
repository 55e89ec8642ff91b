// Value labels of the points of a line chart.
#include "chart/axes/symbol_values.h"

#include <gtest/gtest.h>

#include "chart/axes/label_elements.h"
#include "chart/axes/label_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "tests/chart/axes/axes_fixture.h"

namespace {

class PointLabels : public AxesTest {
 protected:
  void SetUp() override {
    AxesTest::SetUp();
    ResetLabelCounter(0);
    // The flag 0x40000000 turns value labels on; without it BuildValues adds no labels, whatever
    // the stored records say.
    GatherAndPassOne({{2, 8, 5}}, 0x40000000, kLineKind);
    SetAxis(1, 0, 10, 2, 0, kAxisValue);
    SetAxis(3, 0, 3, 1, 0, 0);
  }
  // Stores the same record for the chart and for each of the three points of series 1, so both
  // levels agree on the location until a test changes one of them.
  void Labels(int8_t location) {
    ShowValues r{};
    r.location = location;
    r.content = 1;
    r.rotation = 1;
    r.flags = 0x1;
    r.text.font = 21;
    r.text.size = 9;
    r.text.color = 1;
    ASSERT_LE(SetFormat(GetSymbolLabelsID(), 0, 0, &r, sizeof r), 0);
    for (int16_t c = 1; c <= 3; c++) ASSERT_LE(SetFormat(-45, 1, c, &r, sizeof r), 0);
  }
  // The text is copied into a string before the handle is disposed, so the result outlives the
  // record.
  std::string Text(const ElementRec* e) {
    Handle h = GetLabelRecord(e);
    std::string s = RecoverText(h);
    mem::DisposeHandle(h);
    return s;
  }
};

TEST_F(PointLabels, AboveEachPointTwoPointsUpAndCentred) {
  Labels(2);
  ASSERT_EQ(BuildValues(0), 0);
  std::vector<const ElementRec*> labels = ElementsOf(-45, 1);
  ASSERT_EQ(labels.size(), 3u);
  const double values[3] = {2, 8, 5};
  for (int16_t c = 1; c <= 3; c++) {
    const ElementRec* e = labels[size_t(c - 1)];
    LargePoint p = CategoryPoint(c, values[c - 1]);
    LargeRect d = e->defining;
    // Vertical coordinates grow downwards, so the label's bottom edge lies above the point: 512
    // units are two points at 256 units each.
    EXPECT_EQ(d.bottom, p.v - 512) << c;
    // Halving the sum in integers can lose half a unit, hence the tolerance of 1.
    EXPECT_NEAR((d.left + d.right) / 2, p.h, 1) << c;
    EXPECT_EQ(e->category, c);
    EXPECT_EQ(Text(e), std::to_string(int(values[c - 1])) + "|=");
  }
}

TEST_F(PointLabels, CentredOnThePoint) {
  Labels(6);
  ASSERT_EQ(BuildValues(0), 0);
  std::vector<const ElementRec*> labels = ElementsOf(-45, 1);
  ASSERT_EQ(labels.size(), 3u);
  LargePoint p = CategoryPoint(2, 8);
  LargeRect d = labels[1]->defining;
  EXPECT_NEAR((d.left + d.right) / 2, p.h, 1);
  // The vertical centre may be off by up to half of data2 plus one unit, while the horizontal one
  // must match within a single unit.
  EXPECT_NEAR((d.top + d.bottom) / 2, p.v, labels[1]->data2 / 2 + 1);
}

TEST_F(PointLabels, NoneWithoutTheValueLabelsFlagOrWithLocationOne) {
  Labels(1);
  ASSERT_EQ(BuildValues(0), 0);
  EXPECT_TRUE(ElementsOf(-45, 1).empty());
  // Location 2 does give labels while the flag is set, so the second empty result can come only
  // from the cleared flag.
  Labels(2);
  theGeneral.flags &= ~0x40000000u;
  ASSERT_EQ(BuildValues(0), 0);
  EXPECT_TRUE(ElementsOf(-45, 1).empty());
}

TEST_F(PointLabels, AChangedLocationClearsTheDraggedOffsetsOnce) {
  Labels(2);
  ShowValues point{};
  // The stored record is read first so that only hOffset differs when it is written back.
  ASSERT_LE(GetFormat(-45, 1, 2, &point, sizeof point), 0);
  point.hOffset = 2560;
  ASSERT_LE(SetFormat(-45, 1, 2, &point, sizeof point), 0);
  ShowValues chart{};
  ASSERT_LE(GetFormat(GetSymbolLabelsID(), 0, 0, &chart, sizeof chart), 0);
  // Bit 0x4 on the chart's record makes the next BuildValues zero the points' offsets. The build
  // also clears the bit, so the reset is not repeated by later builds.
  chart.flags |= 0x4;
  ASSERT_LE(SetFormat(GetSymbolLabelsID(), 0, 0, &chart, sizeof chart), 0);
  ASSERT_EQ(BuildValues(0), 0);
  ASSERT_EQ(GetFormat(-45, 1, 2, &point, sizeof point), 0);
  EXPECT_EQ(point.hOffset, 0);
  ASSERT_EQ(GetFormat(GetSymbolLabelsID(), 0, 0, &chart, sizeof chart), 0);
  EXPECT_FALSE(chart.flags & 0x4);
}

}  // namespace
