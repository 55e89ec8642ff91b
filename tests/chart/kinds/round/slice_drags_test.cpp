// Slice and label drags: the quarter of a slice's middle, the move along
// the middle radius stopped at the centre, the distance measured in the
// inner square, and a label's move added to its stored offsets.
#include <gtest/gtest.h>

#include <cstring>

#include "chart/axes/value_label_placement.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/plot_frame.h"
#include "chart/kinds/round/slice_drags.h"
#include "drawing/elements/arc_class.h"
#include "tests/chart/kinds/round/pie_fixture.h"

namespace {

class SliceDrags : public PieTest {
 protected:
  // Builds a pie of two equal slices from the reference angle in a frame
  // twice as wide as high; the first slice's copy.
  ElementRec FirstSlice(double reference) {
    EXPECT_EQ(Make(kPieKind, {{1, 1}}, 0,
                   [&] {
                     SetOptions(reference, 0);
                     theChart.plotFrame = LargeRect{25600, 25600, 51200, 76800};
                     SetPlotFrame(theChart.plotFrame);
                   }),
              0);
    return *Slices()[0];
  }
  int32_t Explode(int16_t category) {
    uint8_t f[kSliceFormatSize] = {};
    GetFormat(-kSlicePart, category, 0, f, sizeof f);
    int32_t d;
    std::memcpy(&d, f + kSliceExplodeAt, 4);
    return d;
  }
};

TEST_F(SliceDrags, AMiddleOnTheQuarterLineCountsAsTheRightQuarter) {
  ElementRec slice = FirstSlice(0);
  ArcStart(&slice) = 0;
  ArcEnd(&slice) = 23040;  // middle 11520
  SliceDragState s{};
  const LargePoint mouse{30000, 60000};
  ASSERT_EQ(InitSliceDrag(table, &slice, &s, &mouse), 1);
  EXPECT_EQ(s.quarter, kSliceRight | kSliceFreeH);
}

TEST_F(SliceDrags, ASliceAtThreeOClockDraggedRightExplodesByTheInnerSquaresMeasure) {
  // Two halves from 12 o'clock: the first slice's middle is at 3 o'clock.
  ElementRec slice = FirstSlice(0);
  SliceDragState s{};
  const LargePoint start{38400, 70000};
  ASSERT_EQ(InitSliceDrag(table, &slice, &s, &start), 1);
  const LargePoint moved{38400, 70100};
  RestrictSliceDrag(&slice, &s, &moved);
  EXPECT_EQ(slice.origin.h - s.startSliceCentre.h, 100);
  EXPECT_EQ(slice.origin.v, s.startSliceCentre.v);
  ASSERT_EQ(UpdateSliceFormat(&slice, &s, 0), 0);
  EXPECT_NEAR(Explode(1), 50, 1);
  // Dragged back past the centre, the slice stops there.
  const LargePoint back{38400, 10000};
  RestrictSliceDrag(&slice, &s, &back);
  EXPECT_EQ(slice.origin.h, s.pieCentre.h);
  ASSERT_EQ(UpdateSliceFormat(&slice, &s, 0), 0);
  EXPECT_EQ(Explode(1), 0);
}

TEST_F(SliceDrags, ALabelsMoveIsAddedToItsStoredOffsets) {
  ASSERT_EQ(Make(kPieKind, {{1, 1}}), 0);
  const ElementRec label = *Part(-kPieLabelPart)[0];
  ShowValues before{};
  GetFormat(label.partId, label.seriesId, label.category, &before, sizeof before);
  ASSERT_EQ(UpdatePieLabelFormat(&label, -5, 12, 0), 0);
  ShowValues after{};
  GetFormat(label.partId, label.seriesId, label.category, &after, sizeof after);
  EXPECT_EQ(after.hOffset - before.hOffset, 12);
  EXPECT_EQ(after.vOffset - before.vOffset, -5);
}

}  // namespace
