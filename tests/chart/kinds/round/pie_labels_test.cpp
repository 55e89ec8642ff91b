// Pie labels: where a label lies from its anchor and the edge it is set
// at, the anchor of a donut's labels, the reset of stored offsets, the
// donut hole and the sum label.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/pie_labels.h"
#include "tests/chart/kinds/round/pie_fixture.h"

namespace {

// Each case gives the anchor relative to the centre as v, h. The label is 100 wide and 40 high,
// and the offsets run from the anchor to its top left corner. An anchor above and to the left at
// (-10, -10) shifts it by its whole height and width, -40 and -100, so it ends at the anchor. A
// level coordinate shifts it by half, -20 or -50.
TEST(PieLabelPlacement, TheAnchorAgainstTheCentrePicksOffsetsAndEdge) {
  struct Case {
    int32_t v, h;
    int16_t orientation;
    int32_t offsetV, offsetH;
    uint16_t edge;
  } cases[] = {
      {10, 10, 1, 0, 0, 3},        // right of and below the centre
      {-10, -10, 1, -40, -100, 1}, // left of and above it
      {0, 10, 1, -20, 0, 3},       // level, right
      {10, 0, 1, 0, -50, 2},       // below, level
      {-10, -10, 3, -40, -100, 1},
      {10, 10, 2, 0, 0, 2},
      {-10, 10, 4, -40, 0, 0},
      {10, 10, 5, 0, 0, 3},        // 5 counts as 1
  };
  for (const Case& c : cases) {
    PieLabelState l{};
    l.labelWidth = 100, l.labelHeight = 40;
    l.settings.location = 5;
    l.settings.rotation = c.orientation;
    l.anchorV = c.v, l.anchorH = c.h;
    DoRegionCase(&l);
    SetPieValueEdge(&l);
    EXPECT_EQ(l.offsetV, c.offsetV) << c.v << "," << c.h;
    EXPECT_EQ(l.offsetH, c.offsetH) << c.v << "," << c.h;
    EXPECT_EQ(l.valueEdge, c.edge) << c.v << "," << c.h << " orientation " << c.orientation;
  }
  // A centred label ignores the side its anchor is on. This anchor is below and right of the
  // centre, which gave offsets of 0 and 0 above, but here they are half the label's size.
  PieLabelState centred{};
  centred.labelWidth = 100, centred.labelHeight = 40;
  centred.settings.location = kPieLabelCentred;
  centred.anchorV = centred.anchorH = 10;
  DoRegionCase(&centred);
  EXPECT_EQ(centred.offsetV, -20);
  EXPECT_EQ(centred.offsetH, -50);
}

class PieLabels : public PieTest {
 protected:
  ShowValues Settings() {
    ShowValues s{};
    GetFormat(kPieLabelSettingsItem, 0, 0, &s, sizeof s);
    return s;
  }
  // Replaces the location but only adds flags to the stored ones, so it can't switch a flag off.
  void SetSettings(int8_t location, uint32_t flags) {
    ShowValues s = Settings();
    s.location = location;
    s.flags |= flags;
    SetFormat(kPieLabelSettingsItem, 0, 0, &s, sizeof s);
  }
  // Takes h before v, the reverse of the order in LargePoint. The offset is stored for the
  // category with series 0.
  void SetLabelOffset(int16_t category, int32_t h, int32_t v) {
    ShowValues f{};
    GetFormat(-kPieLabelPart, category, 0, &f, sizeof f);
    f.hOffset = h, f.vOffset = v;
    SetFormat(-kPieLabelPart, category, 0, &f, sizeof f);
  }
  ShowValues LabelFormat(int16_t category) {
    ShowValues f{};
    GetFormat(-kPieLabelPart, category, 0, &f, sizeof f);
    return f;
  }
};

TEST_F(PieLabels, ADonutPutsInsideLabelsOnTheMiddleOfItsRing) {
  ASSERT_EQ(Make(kPieKind, {{1, 1, 1, 1}}, 0, [this] { SetOptions(0, kPieDonut, 50); }), 0);
  // This state is filled by hand, so the expected anchor follows from round numbers and not from
  // the size of the built chart.
  PieLabelState l{};
  l.halfWidth = l.halfHeight = 1000;
  l.series = l.ringCount = 1;
  l.settings.location = 4;
  l.options.flags = kPieDonut;
  l.options.holeSize.set(50);
  l.categoryValue.number.value = 1;
  l.seriesSum = 2;  // a half turn from 12 o'clock: the middle is 3 o'clock
  l.category = 1;
  DoOffCircle(&l);
  // A 50 percent hole in a radius of 1000 leaves a ring from 500 to 1000, whose middle is (500 +
  // 1000) / 2 = 750.
  EXPECT_EQ(l.anchorH, 750);
  EXPECT_EQ(l.anchorV, 0);
  // The hole is half the plot frame, centred on it.
  auto holes = Part(-kDonutHolePart);
  ASSERT_EQ(holes.size(), 1u);
  const LargeRect f = Frame(), r = holes[0]->defining;
  EXPECT_NEAR(r.right - r.left, (f.right - f.left) / 2, 1);
  EXPECT_NEAR(r.bottom - r.top, (f.bottom - f.top) / 2, 1);
  // Comparing the sums of the edges compares doubled centres, so nothing is lost by halving, and a
  // tolerance of 1 allows half a unit.
  EXPECT_NEAR(r.left + r.right, f.left + f.right, 1);
  // The hole lies above the slices.
  auto chain = Chain();
  // The chain is in drawing order, so a later index paints over an earlier one. `lastSlice` ends
  // up at the last slice found.
  size_t hole = 0, lastSlice = 0;
  for (size_t i = 0; i < chain.size(); i++) {
    if (chain[i]->partId == -kDonutHolePart) hole = i;
    if (chain[i]->partId == -kSlicePart) lastSlice = i;
  }
  EXPECT_GT(hole, lastSlice);
}

TEST_F(PieLabels, TheResetFlagClearsStoredOffsetsOnceEvenWithoutLabels) {
  for (int8_t placement : {int8_t(kPieLabelOutside), int8_t(kPieNoLabels)}) {
    SCOPED_TRACE(placement);
    ASSERT_EQ(Make(kPieKind, {{1, 2, 3}}, 0,
                   [&] {
                     SetSettings(placement, kPieLabelResetOffsets);
                     SetLabelOffset(2, 5120, -2560);
                   }),
              0);
    // The build has to clear the flag itself, even when it makes no labels. Left set, it would
    // wipe offsets stored later at the next build.
    EXPECT_EQ(Settings().flags & kPieLabelResetOffsets, 0u);
    const size_t labels = Part(-kPieLabelPart).size();
    EXPECT_EQ(labels, placement == kPieNoLabels ? 0u : 3u);
    // Without labels only the flag and the label count are checked, not the stored offset.
    if (placement != kPieNoLabels) {
      EXPECT_EQ(LabelFormat(2).hOffset, 0);
      EXPECT_EQ(LabelFormat(2).vOffset, 0);
    }
    // The second round needs a fresh notebook, or it would start with the formats of the first.
    // The table is released while its notebook still exists.
    DisposeElemTable(table);
    table = nullptr;
    notebook.TearDown();
    notebook.SetUp();
  }
}

TEST_F(PieLabels, StoredOffsetsMoveALabelAndOutsideLabelsHangOffTheRim) {
  ASSERT_EQ(Make(kPieKind, {{1, 1, 1, 1}}), 0);
  auto plain = Part(-kPieLabelPart);
  ASSERT_EQ(plain.size(), 4u);
  // The bounds are copied by value, since the element goes away with the table disposed below.
  const LargeRect before = plain[0]->bounds;
  // The first label (middle at 1:30) lies right of and above the frame's
  // corner of its slice: beyond the rim.
  const LargeRect f = Frame();
  EXPECT_GT(before.left, (f.left + f.right) / 2);
  EXPECT_LT(before.bottom, (f.top + f.bottom) / 2);
  DisposeElemTable(table);
  table = nullptr;
  notebook.TearDown();
  notebook.SetUp();
  // The same pie is built again with only label 1 moved, 2560 to the right and 1280 down, so the
  // difference in bounds is exactly the stored offset.
  ASSERT_EQ(Make(kPieKind, {{1, 1, 1, 1}}, 0, [this] { SetLabelOffset(1, 2560, 1280); }), 0);
  const LargeRect after = Part(-kPieLabelPart)[0]->bounds;
  EXPECT_EQ(after.left - before.left, 2560);
  EXPECT_EQ(after.top - before.top, 1280);
}

TEST_F(PieLabels, TheSumLabelShowsTheSumOfTheSizes) {
  ASSERT_EQ(Make(kPieKind, {{3, -2, 5}}, 0, [this] { SetOptions(0, kPieSumLabel); }), 0);
  auto sums = Part(-kSumLabelPart);
  ASSERT_EQ(sums.size(), 1u);
  // Sizes are added without their signs: 3 + 2 + 5 = 10, where a plain sum would give 6. Only the
  // first two characters are compared, so text after the number doesn't matter.
  EXPECT_EQ(Text(sums[0]).substr(0, 2), "10");
  // It comes after the category labels.
  auto chain = Chain();
  size_t sum = 0, lastLabel = 0;
  for (size_t i = 0; i < chain.size(); i++) {
    if (chain[i] == sums[0]) sum = i;
    if (chain[i]->partId == -kPieLabelPart) lastLabel = i;
  }
  EXPECT_GT(sum, lastLabel);
}

TEST_F(PieLabels, TheCategoryLabelsOfAStackedPieSitOnItsOuterRing) {
  ASSERT_EQ(Make(kStackedPieKind, {{1, 1}, {1, 1}, {1, 1}}), 0);
  auto labels = Part(-kPieLabelPart);
  ASSERT_EQ(labels.size(), 2u);
  // A label's `category` holds its ring here. There are only two categories, so 3 can only be the
  // third series, the outermost ring.
  for (const ElementRec* e : labels) EXPECT_EQ(e->category, 3);
}

}  // namespace
