// The multi-pie chart: the grid of pie frames by length and fill order,
// frames scaled by the pies' totals, titles above the frames, the stored
// frames and options, and the page a user sees.
#include <gtest/gtest.h>

#include <cairo.h>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/multi_pie.h"
#include "chart/kinds/round/slice_drags.h"
#include "chart/objects/plot_frame_resize.h"
#include "chart/axes/legends.h"
#include "tests/chart/kinds/round/pie_fixture.h"

namespace {

constexpr ChartKind kMultiPie = kMultiPieKind;

class MultiPie : public PieTest {
 protected:
  // Gives Make a step to run before the build. It reads the stored options first, so fields not
  // set here keep their defaults, but `flags` replaces the whole flag word: an automatic mode the
  // caller leaves out is off. A length of 0 means "keep the stored length", so this helper can't
  // store a zero.
  std::function<void()> Options(uint32_t flags, int16_t length = 0, int16_t sizeMode = 1, int16_t titles = 1) {
    return [=] {
      MultiPieOptions o{};
      GetFormat(kMultiPieOptionsItem, 0, 0, &o, sizeof o);
      o.flags = flags;
      if (length) o.length = length;
      o.sizeMode = sizeMode;
      o.titlePlacement = titles;
      SetFormat(kMultiPieOptionsItem, 0, 0, &o, sizeof o);
    };
  }
  // Reads the frame the build stored for a pie, counted from 1. A failed read only marks the test
  // as failed and gives back an empty rectangle, so later comparisons still run.
  LargeRect PieFrame(int16_t pie) {
    LargeRect r{};
    EXPECT_EQ(GetFormat(-kMultiPieFrameItem, pie, 0, &r, sizeof r), 0) << pie;
    return r;
  }
  static int32_t H(const LargeRect& r) { return (r.left + r.right) / 2; }
  static int32_t V(const LargeRect& r) { return (r.top + r.bottom) / 2; }
  // Series s totals 6 + s (6, 7, 8 and so on), so the pies have unequal totals, and each has three
  // slices.
  std::vector<std::vector<double>> Series(int n) {
    std::vector<std::vector<double>> v;
    for (int s = 0; s < n; s++) v.push_back({1.0 + s, 2, 3});
    return v;
  }
};

TEST_F(MultiPie, FiveSeriesWithTheAutomaticLengthFillThreeRowsOfTwo) {
  ASSERT_EQ(Make(kMultiPie, Series(5), 0, Options(kMultiPieAutoLength | kMultiPieAutoFrames)), 0);
  MultiPieOptions o{};
  ASSERT_EQ(GetFormat(kMultiPieOptionsItem, 0, 0, &o, sizeof o), 0);
  EXPECT_EQ(o.length, 2);
  // With two pies a row the grid is 1 2 / 3 4 / 5, so pies 1, 3 and 5 share the left column.
  const LargeRect p1 = PieFrame(1), p2 = PieFrame(2), p3 = PieFrame(3), p5 = PieFrame(5);
  EXPECT_EQ(V(p1), V(p2));
  EXPECT_GT(H(p2), H(p1));
  EXPECT_GT(V(p3), V(p1));
  EXPECT_EQ(H(p5), H(p1));  // the last row holds one pie, in its left cell
  EXPECT_GT(V(p5), V(p3));
  EXPECT_EQ(p1.right - p1.left, kMultiPieFrameSize);
  // Every pie's slices lie in its frame, and the chains are one.
  EXPECT_EQ(Slices().size(), 15u);
  // In a multi-pie a slice's `category` holds the number of its pie and its `seriesId` the
  // category within that pie, the reverse of what the names suggest. Five pies of three categories
  // make the 15 slices.
  for (const ElementRec* e : Slices()) EXPECT_EQ(e->origin.h, H(PieFrame(e->category))) << e->category;
}

TEST_F(MultiPie, ByColumnPutsPieTwoBelowPieOne) {
  ASSERT_EQ(Make(kMultiPie, Series(5), 0, Options(kMultiPieByColumn | kMultiPieAutoFrames, 2)), 0);
  // Filling by column, the length of 2 counts pies down a column: 1 and 2 stand in the first, and
  // 3 starts the second at the height of pie 1.
  const LargeRect p1 = PieFrame(1), p2 = PieFrame(2), p3 = PieFrame(3);
  EXPECT_EQ(H(p2), H(p1));
  EXPECT_GT(V(p2), V(p1));
  EXPECT_GT(H(p3), H(p1));
  EXPECT_EQ(V(p3), V(p1));
}

TEST_F(MultiPie, SizeModeThreeScalesTheAreaByTheTotal) {
  // The totals are 100 and 25, a ratio of 1 to 4. Area follows the total, so each side follows its
  // square root: sqrt(25 / 100) = 1/2.
  ASSERT_EQ(Make(kMultiPie, {{50, 50}, {10, 15}}, 0, Options(kMultiPieAutoFrames, 2, 3)), 0);
  const LargeRect p1 = PieFrame(1), p2 = PieFrame(2);
  EXPECT_EQ(p2.right - p2.left, (p1.right - p1.left) / 2);
  EXPECT_EQ(p2.bottom - p2.top, (p1.bottom - p1.top) / 2);
}

TEST_F(MultiPie, TitlesStandTenPointsAboveTheirPies) {
  ASSERT_EQ(Make(kMultiPie, Series(2), 0, Options(kMultiPieAutoFrames, 2)), 0);
  auto titles = Part(-kMultiPieTitlePart);
  ASSERT_EQ(titles.size(), 2u);
  for (const ElementRec* t : titles) {
    // A title carries its pie's number in `seriesId`, unlike a slice, which carries it in
    // `category`.
    const LargeRect f = PieFrame(t->seriesId);
    // Coordinates are in 1/256 point, so ten points are 10 * 256 = 2560, and v grows downwards, so
    // "above" is a subtraction.
    EXPECT_EQ(t->defining.bottom, f.top - 2560);
    // Halving the sums of the edges drops a remainder, so the two centres may differ by one unit.
    EXPECT_NEAR((t->defining.left + t->defining.right) / 2, H(f), 1);
  }
  EXPECT_EQ(Text(titles[0]), "North");  // the series' name
  EXPECT_EQ(Text(titles[1]), "South");
  // The super frame draws beneath everything.
  EXPECT_EQ(Chain().front()->partId, -kMultiPieSuperPart);
  EXPECT_EQ(Part(-kMultiPieTargetPart).size(), 2u);
}

TEST_F(MultiPie, NoTitlesWithPlacementThreeAndALengthOfZeroIsOne) {
  ASSERT_EQ(Make(kMultiPie, Series(3), 0, Options(kMultiPieAutoFrames, 0, 1, 3)), 0);
  EXPECT_TRUE(Part(-kMultiPieTitlePart).empty());
  MultiPieOptions o{};
  GetFormat(kMultiPieOptionsItem, 0, 0, &o, sizeof o);
  // Options takes 0 as "no change", so the zero length is written straight into the stored item,
  // and the chart is built again to use it.
  o.length = 0;
  SetFormat(kMultiPieOptionsItem, 0, 0, &o, sizeof o);
  // A rebuild makes a new table. The old one is released first and the pointer cleared, and
  // element pointers taken from the old table must not be used after this.
  DisposeElemTable(table);
  table = nullptr;
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_EQ(H(PieFrame(1)), H(PieFrame(3)));  // one pie a row
}

TEST_F(MultiPie, TheAutomaticSuperFrameGrowsToHoldTheGrid) {
  ASSERT_EQ(Make(kMultiPie, Series(4), 0), 0);  // the defaults: every automatic mode
  const LargeRect f = Frame();
  const LargeRect p1 = PieFrame(1), p4 = PieFrame(4);
  EXPECT_GE(p1.top, f.top);
  EXPECT_LE(p4.bottom, f.bottom);
  EXPECT_LE(p4.right, f.right);
  // The surface that comes back belongs to the caller, so it is destroyed here.
  cairo_surface_destroy(RenderAndCompare("multi_pie"));
}

// A legend beside the chart stays beside it when the automatic super frame
// grows with larger pie frames: it moves with the frame's right edge.
TEST_F(MultiPie, TheLegendBesideTheChartMovesWhenTheSuperFrameGrows) {
  ASSERT_EQ(Make(kMultiPie, Series(3), 0), 0);
  LargeRect legend{};
  ASSERT_EQ(GetOneLegendFrame(&legend, 1), 0);
  const LargeRect before = Frame();
  ASSERT_GT(legend.left, before.right) << "the first layout puts the legend beside the pies";
  // The gap between the frame's right edge and the legend is what must survive the rebuild, not
  // the legend's position, which has to change.
  const int32_t room = legend.left - before.right;
  MultiPieOptions o{};
  GetFormat(kMultiPieOptionsItem, 0, 0, &o, sizeof o);
  // Only the automatic pie frames are switched off, so that the doubled width and height stored
  // below count. The automatic super frame stays on, since its growth is what pushes the legend.
  o.flags &= ~kMultiPieAutoFrames;
  o.pieWidth *= 2;
  o.pieHeight *= 2;
  SetFormat(kMultiPieOptionsItem, 0, 0, &o, sizeof o);
  DisposeElemTable(table);
  table = nullptr;
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  const LargeRect after = Frame();
  // Without growth the comparison of the gaps would hold even for a legend that never moved, so
  // the test stops here if the frame stayed as it was.
  ASSERT_GT(after.right, before.right) << "the super frame grew";
  ASSERT_EQ(GetOneLegendFrame(&legend, 1), 0);
  EXPECT_EQ(legend.left - after.right, room) << "the legend keeps its room beside the frame";
}

// (The automatic super frame is left out: it grows the chart's own frame,
// which the chart keeps in its general record.)
TEST_F(MultiPie, ARebuildLeavesTheFormatListAsItWas) {
  ASSERT_EQ(Make(kMultiPie, Series(3), 0, Options(kMultiPieAutoFrames | kMultiPieAutoLength)), 0);
  // The bytes are copied out, because the rebuild works on the same list and could change or move
  // it.
  const std::vector<uint8_t> before(*theFormatList, *theFormatList + mem::GetSize(theFormatList));
  DisposeElemTable(table);
  table = nullptr;
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  const std::vector<uint8_t> after(*theFormatList, *theFormatList + mem::GetSize(theFormatList));
  // Equal sizes are required before the loop below, which checks only the first buffer's size and
  // would otherwise read past the end of a shorter second one.
  ASSERT_EQ(before.size(), after.size());
  size_t at = 0;
  while (at < before.size() && before[at] == after[at]) at++;
  EXPECT_EQ(at, before.size()) << "first difference at byte " << at;
}

// Drags slice 1 of a pie 100 units along its middle radius (3 o'clock).
void DragOut(Handle table, const ElementRec* found, uint16_t exception) {
  // The drag works on a copy, so the built table keeps its old slice. Only the format stored by
  // UpdateSliceFormat outlasts this function, and the effect shows after the next build.
  ElementRec slice = *found;
  SliceDragState s{};
  // Points are given as v, then h. The drag starts 1000 units right of the slice's centre and ends
  // 2560 units further right at the same height.
  const LargePoint start{slice.origin.v, slice.origin.h + 1000};
  ASSERT_EQ(InitSliceDrag(table, &slice, &s, &start), 1);
  const LargePoint moved{start.v, start.h + 2560};
  RestrictSliceDrag(&slice, &s, &moved);
  ASSERT_EQ(UpdateSliceFormat(&slice, &s, exception), 0);
}

TEST_F(MultiPie, WithTheExceptionFlagADragChangesThatPieOnly) {
  ASSERT_EQ(Make(kMultiPie, {{1, 1}, {1, 1}}, 0, Options(kMultiPieAutoFrames, 2)), 0);
  // Finds a slice by category and pie in the current table, or gives null. It searches afresh on
  // each call, so it stays usable after a rebuild, while a pointer it returned earlier does not.
  auto slice = [this](int16_t category, int16_t pie) -> const ElementRec* {
    for (const ElementRec* e : Slices())
      if (e->seriesId == category && e->category == pie) return e;
    return nullptr;
  };
  // Two equal values make slice 1 the right half of its pie, so pulling it out shifts its origin
  // sideways and comparing h is enough.
  auto exploded = [&](int16_t pie) { return slice(1, pie)->origin.h != H(PieFrame(pie)); };
  DragOut(table, slice(1, 2), 1);
  DisposeElemTable(table);
  table = nullptr;
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_FALSE(exploded(1));
  EXPECT_TRUE(exploded(2));
  // Without it, the category's slice changes in every pie and the pie's own
  // distance is dropped.
  DragOut(table, slice(1, 1), 0);
  DisposeElemTable(table);
  table = nullptr;
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_TRUE(exploded(1));
  EXPECT_TRUE(exploded(2));
  // Equal shifts show that pie 2 now follows the category's distance rather than the one from its
  // own earlier drag.
  EXPECT_EQ(slice(1, 1)->origin.h - H(PieFrame(1)), slice(1, 2)->origin.h - H(PieFrame(2)));
}

}  // namespace

namespace {

class MultiPieFrames : public MultiPie {
 protected:
  // Reads the options anew on each call, so a check sees what MapChartFrame has just stored, with
  // no rebuild between.
  MultiPieOptions Stored() {
    MultiPieOptions o{};
    GetFormat(kMultiPieOptionsItem, 0, 0, &o, sizeof o);
    return o;
  }
};

TEST_F(MultiPieFrames, AMappedChartRescalesItsPieFramesOrDropsItsAutomaticFrame) {
  ASSERT_EQ(Make(kMultiPie, Series(2), 0), 0);
  // Rectangles are listed top, left, bottom, right, so `wider` doubles the width and keeps the
  // height.
  const LargeRect from{0, 0, 10000, 10000}, wider{0, 0, 10000, 20000};
  MapChartFrame(1, &from, &wider, 0);
  MultiPieOptions o = Stored();
  EXPECT_EQ(o.pieWidth, 2 * kMultiPieFrameSize);
  EXPECT_EQ(o.pieHeight, kMultiPieFrameSize);
  EXPECT_FALSE(o.flags & kMultiPieAutoSuperFrame);
  // The first mapping cleared this flag, so it is set again to show that the second call clears it
  // too.
  o.flags |= kMultiPieAutoSuperFrame;
  SetFormat(kMultiPieOptionsItem, 0, 0, &o, sizeof o);
  // Mapping back would halve the pie width if this call rescaled the frames. With a last argument
  // of 1 the width stays doubled and only the automatic super frame is dropped.
  MapChartFrame(1, &wider, &from, 1);
  EXPECT_EQ(Stored().pieWidth, 2 * kMultiPieFrameSize);
  EXPECT_FALSE(Stored().flags & kMultiPieAutoSuperFrame);
}

}  // namespace
