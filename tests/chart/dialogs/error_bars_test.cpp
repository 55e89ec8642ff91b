// The error bars dialog: what it opens with, what it stores chart-wide and
// for one series, Clear, the cap length's units, and how it looks.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/error_bars_dialog.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/error_bar_settings.h"
#include "tests/chart/dialogs/option_dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"

namespace {

// Holds one dialog at a time. The item list stays usable after a save, so a test can save, change
// items and save again without reopening.
struct ErrorBarsDialogs : chartdialogs::OptionDialogFixture {
  void TearDown() override {
    // The dialog is closed before the base tear-down, while its items still exist. The ruler is a
    // global, so a test that switched it to centimetres must not pass that on.
    CloseIt();
    theRuler = RulerRec{};
    ChartDialogs::TearDown();
  }
  void CloseIt() {
    // With no dialog open this does nothing, and dialog is zeroed below, so it may be called any
    // number of times.
    if (!dialog) return;
    DisposeErrorBarsDialog(items);
    CloseADialog(dialog);
    dialog = 0;
  }
  // Closes a dialog left open, then prepares the error bar state before the window and its items
  // are made; the set-up comes last because it fills those items. Reopening this way shows what
  // was stored, not what was left in the items.
  bool OpenIt() {
    CloseIt();
    gl_currentLevel = 0;
    BeginErrorBars(window);
    dialog = Open(kErrorBarsDialogId, &items);
    return InitErrorBarsDialog(items) == 1;
  }
  // Runs the item's click procedure directly, with a null last argument. It does not set the
  // item's value itself, so a pop-up's new value has to be set before the call.
  void Click(int16_t item) {
    DialogItem* it = ItemOf(items, item);
    reinterpret_cast<ItemClickProc>(procs::Lookup(it->clickProc))(items, item, nullptr);
  }
  static ErrorBarInfo2 Axis(int16_t axis) {
    ErrorBarInfo2 r{};
    EXPECT_LE(GetFormat(kAxisErrorItem, axis, 0, &r, sizeof r), 0);
    return r;
  }
  // A series' own record is kept under the negated axis number with the series as second key,
  // while the chart-wide record uses the plain axis and series 0. Series 2 on axis 1 is thus found
  // under -1, 2. A result above zero means there is no such record.
  static int16_t SeriesRead(int16_t axis, int16_t series, ErrorBarInfo2* r) {
    return GetFormat(kSeriesErrorItem, int16_t(-axis), series, r, sizeof *r);
  }
};

TEST_F(ErrorBarsDialogs, AColumnChartOpensOnItsValueAxisChartWide) {
  SelectedChart(kColumnKind);
  ASSERT_TRUE(OpenIt());
  EXPECT_EQ(On(kEBPlain), 1);
  EXPECT_EQ(On(kEBXValues), 0);
  EXPECT_EQ(On(kEBAllSeries), 1);
  // The dialog has chosen the axis by itself, so the test checks that axis for the value flag and
  // does not assume its number.
  EXPECT_TRUE(ReadAxis(gl_currentOrientation).options & kAFValue);  // the column chart's value axis
  // The message is 1 while no series has an exception and 2 once one has.
  EXPECT_EQ(ErrorBarsMessage(), 1);
}

TEST_F(ErrorBarsDialogs, TenPercentIsStoredAsAFractionAndSetsTheFlag) {
  SelectedChart(kColumnKind);
  ASSERT_TRUE(OpenIt());
  Check(kEBPercent, 1);
  Click(kEBPercent);
  double v = 10;
  SetCounterValue(items, kEBPercentValue, &v);
  ASSERT_EQ(SaveErrorBarsDialog(items, 1, Handle()), 1);
  const ErrorBarInfo2 r = Axis(gl_currentOrientation);
  EXPECT_EQ(r.both.kind, kErrorPercent);
  // The counter works in percent and the record in fractions: 10 is stored as 0.1, and reopening
  // below turns 0.1 back into 10.
  EXPECT_DOUBLE_EQ(r.both.percent.get(), 0.1);
  EXPECT_TRUE(Flags() & kGFErrorBars);
  ASSERT_TRUE(OpenIt());
  EXPECT_EQ(On(kEBPercent), 1);
  EXPECT_EQ(Value(kEBPercentValue), 10);
}

TEST_F(ErrorBarsDialogs, AnUntouchedSeriesWritesNoExceptionAndClearRemovesThemAll) {
  SelectedChart(kColumnKind);
  ASSERT_TRUE(OpenIt());
  // Kept in a local because the clicks below can move gl_currentOrientation.
  const int16_t axis = gl_currentOrientation;
  Check(kEBOneSeries, 1);
  Click(kEBOneSeries);
  // Choosing one series without altering its bars must write nothing; a record equal to the
  // chart-wide one would count as an exception and change the message.
  ASSERT_EQ(SaveErrorBarsDialog(items, 1, Handle()), 1);
  ErrorBarInfo2 r{};
  EXPECT_NE(SeriesRead(axis, 1, &r), 0) << "no exception for an untouched series";
  Check(kEBConstant, 1);
  Click(kEBConstant);
  ASSERT_EQ(SaveErrorBarsDialog(items, 1, Handle()), 1);
  ASSERT_LE(SeriesRead(axis, 1, &r), 0);
  EXPECT_EQ(r.both.kind, kErrorConstant);
  EXPECT_TRUE(IsThereASeriesException());
  Check(kEBAllSeries, 1);
  Click(kEBAllSeries);
  EXPECT_EQ(ErrorBarsMessage(), 2);
  // Clear works on the list at once: the exception is gone with no save in between.
  Click(kEBClear);
  EXPECT_NE(SeriesRead(axis, 1, &r), 0);
  EXPECT_FALSE(IsThereASeriesException());
  EXPECT_EQ(ErrorBarsMessage(), 1);
}

TEST_F(ErrorBarsDialogs, ACentimetreRulerShowsATenthOfAnInchCapInCentimetres) {
  SelectedChart(kColumnKind);
  ASSERT_TRUE(OpenIt());
  const int16_t axis = gl_currentOrientation;
  // The dialog reads the record when it opens, so the record is changed while it is closed and the
  // dialog is then opened again.
  CloseIt();
  ErrorBarInfo2 r = Axis(axis);
  r.capLength = 1843;  // 0.1 inch in 1/256 point
  r.capUnit = 0;
  ASSERT_LE(SetFormat(kAxisErrorItem, axis, 0, &r, sizeof r), 0);
  theRuler.units = 1;
  ASSERT_TRUE(OpenIt());
  // The pop-up follows the ruler, not the record: capUnit is 0, yet units 1 opens it on item 2.
  EXPECT_EQ(On(kEBCapUnits), 2);
  // 1843 / 256 is 7.199 points, divided by 72 about 0.1 inch, times 2.54 about 0.254 cm. The
  // tolerance covers the rounding to whole 256ths.
  EXPECT_NEAR(Value(kEBCapLength), 0.254, 0.002);
  double value, maximum, minimum, increment;
  CapLengthInUnit(1, 1843, &value, &maximum, &minimum, &increment);
  EXPECT_GT(minimum, 0);  // the unit's own minimum, never minus the maximum
}

TEST_F(ErrorBarsDialogs, BarsOnlyInTheMinusBlockKeepTheFlag) {
  SelectedChart(kColumnKind);
  ASSERT_TRUE(OpenIt());
  const int16_t axis = gl_currentOrientation;
  CloseIt();
  ErrorBarInfo2 r = Axis(axis);
  r.mode = 2;
  // With the common and plus blocks empty, the bars exist in the minus block alone. A save that
  // looked only at the common block would turn the chart's error bar flag off and lose them.
  r.both.kind = r.plus.kind = kErrorNone;
  r.minus.kind = kErrorConstant;
  ASSERT_LE(SetFormat(kAxisErrorItem, axis, 0, &r, sizeof r), 0);
  ASSERT_TRUE(OpenIt());
  // The pop-up's items count from 1 and the modes from 0, so mode 2 shows as item 3.
  EXPECT_EQ(On(kEBSides), 3);
  EXPECT_EQ(On(kEBConstant), 1);
  ASSERT_EQ(SaveErrorBarsDialog(items, 1, Handle()), 1);
  EXPECT_TRUE(Flags() & kGFErrorBars);
}

// With an overlay on its own value axes, a series of the overlay edits its
// bars on the overlay's axis, a series of the base chart on the base's.
TEST_F(ErrorBarsDialogs, AnOverlaySeriesEditsTheBarsOfTheOverlaysAxis) {
  SelectedChart(kColumnKind);
  OverlayInfo info{};
  info.kind = 3;
  info.firstSeries = 3;
  info.flags = kOverlayAxis2 | kOverlayAxis4;
  ASSERT_LE(SetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info), 0);
  // Called after the overlay record is stored, so that the working overlay state is taken from it
  // before the dialog opens.
  InitOverlayTemp();
  ASSERT_TRUE(OpenIt());
  const int16_t base = gl_currentOrientation;
  // The overlay's axis is reckoned below as base + 1, which pairs axis 1 with 2 and 3 with 4; this
  // holds only for an odd base axis.
  ASSERT_EQ(base % 2, 1);
  CloseIt();
  ErrorBarInfo2 r = Axis(base);
  r.mode = 0;
  r.both.kind = kErrorConstant;
  r.both.flags &= uint16_t(~kErrorAllSeries);
  // The exception goes under the overlay's axis: with base axis 1 the key is -2, series 3. Nothing
  // is stored under the base axis, so a dialog looking there would not show constant bars.
  ASSERT_LE(SetFormat(kSeriesErrorItem, int16_t(-(base + 1)), 3, &r, sizeof r), 0);

  ASSERT_TRUE(OpenIt());
  // Series 1 and 2 belong to the base chart and take items 1 and 2, the separator takes 3, and so
  // series 3 is item 4.
  SetItemValue(items, kEBSeriesPopup, 4);  // series 3, past the separator
  Check(kEBOneSeries, 1);
  Click(kEBOneSeries);
  EXPECT_EQ(gl_currentOrientation, base + 1);
  EXPECT_EQ(On(kEBConstant), 1) << "the overlay axis' exception shows";
  Check(kEBDeviations, 1);
  Click(kEBDeviations);
  SetItemValue(items, kEBSeriesPopup, 1);
  // Moving to another series stores the one being left. The deviation setting is found in the list
  // below although no save was called.
  Click(kEBSeriesPopup);
  EXPECT_EQ(gl_currentOrientation, base);
  EXPECT_EQ(On(kEBConstant), 0);
  ErrorBarInfo2 stored{};
  ASSERT_LE(SeriesRead(base + 1, 3, &stored), 0);
  EXPECT_EQ(stored.both.kind, kErrorDeviation);
  // Chart-wide again: the base chart's axis.
  SetItemValue(items, kEBSeriesPopup, 4);
  Click(kEBSeriesPopup);
  EXPECT_EQ(gl_currentOrientation, base + 1);
  Check(kEBAllSeries, 1);
  Click(kEBAllSeries);
  // Going back to all series has to move the axis as well; otherwise chart-wide edits would land
  // on the overlay's axis.
  EXPECT_EQ(gl_currentOrientation, base);
}


TEST_F(ErrorBarsDialogs, TheDialogInSeriesModeLooksRight) {
  SelectedChart(kColumnKind);
  ASSERT_TRUE(OpenIt());
  Check(kEBOneSeries, 1);
  Click(kEBOneSeries);
  ExpectDialogLike(dialog, "error_bars_series");
}

}  // namespace
