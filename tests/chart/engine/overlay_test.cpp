// The overlay state: series of each pass, part identifiers, additional axes
// and the stacked sums.
#include <gtest/gtest.h>

#include <cstring>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart_fixture.h"

namespace {

// Prepare stores an overlay record and sets up the state from it. The queries then answer for the
// base pass until SwitchInOverlay and for the overlay until SwitchOutOverlay, so each switch in
// has to be paired with a switch out before the next case.
class Overlay : public OneChartTest {
 protected:
  // An overlay of the kind over n series, split automatically unless first is given.
  void Prepare(int16_t n, int16_t kind, int16_t first = 0, uint32_t flags = kOverlayAutoSplit) {
    // The number of series has to be set before the state is initialised, since the automatic
    // split is worked out from it.
    theNumSeries = n;
    OverlayInfo info{flags, kind, first};
    ASSERT_LE(SetFormat(kOverlayInfoItem, 0, 0, &info, sizeof info), 0);
    InitOverlayTemp();
  }
};

// The split gives the base the larger half: five series leave 1 to 3 to the base and 4 to 5 to the
// overlay. With columns over columns the ranges stay separate, but both counts report all six.
struct SplitCase {
  int16_t series, kind;
  int16_t baseLast, overlayFirst, baseCount, overlayCount;
};

TEST_F(Overlay, SeriesSplitBetweenBaseAndOverlay) {
  const SplitCase cases[] = {
      {6, 3, 3, 4, 3, 3},  // lines over columns: each pass three
      {6, 2, 3, 4, 6, 6},  // columns over columns: both passes report six
      {5, 3, 3, 4, 3, 2},
  };
  for (const SplitCase& c : cases) {
    Prepare(c.series, c.kind);
    // Kind and number of series in one figure: 63 is six series with kind 3.
    SCOPED_TRACE(c.series * 10 + c.kind);
    EXPECT_EQ(IsThereAnOverlay(), c.kind);
    EXPECT_EQ(GetFirstSeries(), 1);
    EXPECT_EQ(GetLastSeries(), c.baseLast);
    EXPECT_EQ(GetNumSeries(), c.baseCount);
    SwitchInOverlay();
    EXPECT_EQ(theChartType, ChartKindOrNone(c.kind));
    EXPECT_EQ(GetFirstSeries(), c.overlayFirst);
    EXPECT_EQ(GetLastSeries(), c.series);
    EXPECT_EQ(GetNumSeries(), c.overlayCount);
    EXPECT_EQ(theGeneral.kind, c.kind);
    SwitchOutOverlay();
    // The switch overwrites the global kind and the general record, so both must be back before
    // the next case.
    EXPECT_EQ(theChartType, kTestKind);
    EXPECT_EQ(theGeneral.kind, StoredChartKind(kTestKind));
  }
  // The split is stored back for the next build.
  OverlayInfo info{};
  ASSERT_EQ(GetFormat(kOverlayInfoItem, 0, 0, &info, sizeof info), 0);
  // Prepare stored 0 as the first series, so the 4 can only come from the automatic split of the
  // last case, five series.
  EXPECT_EQ(info.firstSeries, 4);
}

TEST_F(Overlay, OverlayBeyondTheLastSeriesIsNone) {
  // The overlay would begin at series 5 of 3, and without the automatic split nothing corrects
  // that.
  Prepare(3, 3, 5, 0);
  EXPECT_EQ(IsThereAnOverlay(), 0);
  // Without an overlay pass the part identifiers stay the base chart's.
  SwitchInOverlay();
  EXPECT_EQ(GetBarLabelsID(), 75);
  SwitchOutOverlay();
}

TEST_F(Overlay, PartIdentifiersFollowThePass) {
  Prepare(6, 3, 0, kOverlayAutoSplit | kOverlayAxis2);
  EXPECT_EQ(AxisID(1), 1);
  EXPECT_EQ(GetBarLabelsID(), 75);
  EXPECT_EQ(GetLineOptionsID(), 297);
  SwitchInOverlay();
  // Only axis 1 has an additional axis here, so it maps to 2 during the overlay pass while axis 3
  // keeps its number.
  EXPECT_EQ(AxisID(1), 2);
  EXPECT_EQ(AxisID(3), 3);
  EXPECT_EQ(GetBarLabelsID(), 244);
  EXPECT_EQ(GetSymbolLabelsID(), 243);
  EXPECT_EQ(GetDropLinesInfoID(), 299);
  EXPECT_EQ(GetLineOptionsID(), 312);
  EXPECT_TRUE(IsAddAxis(2));
  EXPECT_FALSE(IsAddAxis(4));
  // The test kind's value axis is 1: its values go to the additional axis.
  EXPECT_EQ(IsAddValueAxis(0x1000), 2);
  // With an axis of its own the overlay starts at its own first series, 4. Without additional axes
  // both passes share a scale and all six series count.
  EXPECT_EQ(GetPass1FirstSeries(0x1000), 4);
  SwitchOutOverlay();
  EXPECT_EQ(GetGeneralID(0), 1);
  EXPECT_EQ(GetGeneralID(1), 117);
  // Switching the axes moves the additional axis in state and record.
  ASSERT_EQ(FixOverlayBits(), 0);
  EXPECT_TRUE(IsAddAxis(4));
  OverlayInfo info{};
  ASSERT_EQ(GetFormat(kOverlayInfoItem, 0, 0, &info, sizeof info), 0);
  EXPECT_EQ(info.flags & (kOverlayAxis2 | kOverlayAxis4), kOverlayAxis4);
}

TEST_F(Overlay, PassOneGathersAllSeriesWithoutAdditionalAxes) {
  Prepare(6, 3);
  EXPECT_EQ(GetPass1FirstSeries(0x1000), 1);
  EXPECT_EQ(GetPass1LastSeries(0x1000), 6);
}

TEST_F(Overlay, BoxSeries) {
  struct Case {
    // With six series split three and three, the expected numbers add up if kind 2 counts one per
    // series, kind 18 one per pass, and kinds 3 and 4 none: {18, 2} gives 1 + 3 = 4.
    int16_t base, overlay, expected;
  } cases[] = {{2, 0, 6}, {18, 2, 4}, {18, 18, 2}, {2, 18, 4}, {2, 3, 3}, {3, 2, 3}, {3, 4, 0}};
  for (const Case& c : cases) {
    theChartType = ChartKind(c.base);
    Prepare(6, c.overlay);
    EXPECT_EQ(GetBoxSeries(), c.expected) << c.base << " " << c.overlay;
  }
  // The kind is a global and is put back for whatever runs next.
  theChartType = ChartKind(kTestKind);
}

TEST_F(Overlay, LineOverHorizontalBarsIsSwitched) {
  EXPECT_TRUE(OrientationsAreOpposite(kBarKind, kLineKind));
  EXPECT_FALSE(OrientationsAreOpposite(kColumnKind, kLineKind));
  theChartType = kBarKind;
  Prepare(4, 3);
  SwitchInOverlay();
  EXPECT_TRUE(theGeneral.flags & kGeneralAxesSwitched);
  SwitchOutOverlay();
  theChartType = ChartKind(kTestKind);
}

TEST_F(Overlay, AdditionalAxesAreTurnedOffBeforeScaling) {
  Axis a{};
  a.present = 1;
  ASSERT_LE(SetFormat(-2, 2, 0, &a, sizeof a), 0);
  uint8_t tick[36] = {};
  int16_t shown = 1;
  // Two bits are set to show that only 0x8 is cleared: 0x9 becomes 0x1.
  uint32_t grid = 0x8 | 0x1;
  std::memcpy(tick + 30, &grid, 4);
  std::memcpy(tick + 34, &shown, 2);
  ASSERT_LE(SetFormat(-5, 2, 0, tick, sizeof tick), 0);
  Prepare(6, 3);
  // The overlay was prepared without an additional axis flag, so axes 2 and 4 have to be off even
  // though a record says otherwise.
  PrepareAddAxes();
  ASSERT_EQ(GetFormat(-2, 2, 0, &a, sizeof a), 0);
  EXPECT_EQ(a.present, 0);
  ASSERT_EQ(GetFormat(-5, 2, 0, tick, sizeof tick), 0);
  std::memcpy(&grid, tick + 30, 4);
  std::memcpy(&shown, tick + 34, 2);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(grid, 0x1u);
  // A missing axis stays missing; its title is turned off.
  EXPECT_EQ(GetFormat(-2, 4, 0, &a, sizeof a), -1);
  uint8_t label[24] = {};
  ASSERT_EQ(GetFormat(-98, 4, 0, label, sizeof label), 0);
  int16_t rotation;
  std::memcpy(&rotation, label + 4, 2);
  EXPECT_EQ(rotation, 6);
}

TEST_F(Overlay, StackedSumsBelongToTheirPass) {
  Prepare(6, 3);
  theNumCategories = 10;
  Handle base = nullptr, over = nullptr;
  ASSERT_EQ(InitStackedMax(&base), 0);
  // Ten categories need 2 * 12 doubles, 192 bytes.
  EXPECT_EQ(mem::GetSize(base), int32_t(2 * 12 * sizeof(double)));
  SwitchInOverlay();
  ASSERT_EQ(InitStackedMax(&over), 0);
  Handle got = nullptr;
  ASSERT_EQ(GetStackedMax(&got), 0);
  // GetStackedMax follows the current pass, so it returns the overlay's sums here; after the
  // switch back, GetStackedMax2 returns the base's.
  EXPECT_EQ(got, over);
  SwitchOutOverlay();
  ASSERT_EQ(GetStackedMax2(&got, 0), 0);
  EXPECT_EQ(got, base);
  CleanStackedMax();
  EXPECT_EQ(sOv.baseStacked, nullptr);
}

TEST_F(Overlay, StackedMaxThatPassOneNeverMakesIsAnError) {
  // A lambda without captures is needed to pass as a plain function, so the counter is static, and
  // it is reset because a static keeps its value when the test is repeated.
  static int runs;
  runs = 0;
  SetPassOneProc([]() -> int16_t {
    runs++;
    return 0;
  });
  Prepare(2, 0, 0, 0);
  Handle got = nullptr;
  // The procedure reports success but stores no sums. The missing result must still be an error,
  // after a single run and without a retry.
  EXPECT_EQ(GetStackedMax2(&got, 0), kChartCannotStore);
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(runs, 1);
}

}  // namespace
