// The value axis dialog and its placement sub-dialog: what they open with
// for a chart, what OK stores, what they refuse, their arrows, and how
// they look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/value_axis_dialog.h"
#include "chart/dialogs/value_placement_dialog.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "foundation/dates.h"
#include "tests/chart/dialogs/open_dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

namespace {

using chartdialogs::OpenDialogs;

// Tests the value axis dialog and the placement dialog by opening them unrun, setting items and
// calling their click, key and save procedures as the event loop would. The chart's axis records
// are the shared state: a test writes one before opening, and reads it back after a click or a
// save. Which axis is edited follows from the current orientation and axis globals, which SetUp
// points at the first axis and some tests move. Logarithmic axes keep exponents in the record
// while the counters show the plain numbers, so 3 in an axis is 1000 in the dialog.
struct ValueAxis : OpenDialogs {
  void SetUp() override {
    OpenDialogs::SetUp();
    SelectedChart();
    gl_currentOrientation = 1;
    gl_currentAxis = 1;
    gl_currentLevel = 0;
  }
  // Both menus are removed because the fixture does not record which of the two dialogs was open.
  // This comes before the base teardown.
  void TearDown() override {
    if (dialog) {
      RemoveChartDialogMenu(kTimeUnitsMenu);
      RemoveChartDialogMenu(kLengthUnitsMenu);
    }
    OpenDialogs::TearDown();
  }
  // The dialog made and initialised, not run.
  bool OpenValueAxis() {
    dialog = Open(kValueAxisDialogId, &items);
    return InitAxisValuesDialog(items) == 1;
  }
  bool OpenPlacement() {
    dialog = Open(kValuePlacementDialog, &items);
    return InitValuePlacementDialog(items) == 1;
  }
};

// --- the value axis dialog ------------------------------------------------------------------------

TEST_F(ValueAxis, OKStoresTheTypedScaleAndTheMinorCountTruncated) {
  ASSERT_TRUE(OpenValueAxis());
  EXPECT_EQ(On(kVALinear), 1);
  EXPECT_EQ(On(kVAAutoScale), 1);
  Set(kVAMin, 0);
  Set(kVAMax, 200);
  Set(kVAMajor, 50);
  Set(kVAMinor, 3.7);
  // The auto boxes are cleared by hand, since setting a counter here does not go through the key
  // procedure that would turn them off.
  for (int16_t box : {kVAMinAuto, kVAMaxAuto, kVAMajorAuto, kVAMinorAuto}) SetItemValue(items, box, 0);
  ASSERT_EQ(SaveAxisValuesDialog(items, 1, Handle()), 1);
  Axis a = ReadAxis(1);
  EXPECT_EQ(a.minimum.get(), 0);
  EXPECT_EQ(a.maximum.get(), 200);
  EXPECT_EQ(a.majorStep.get(), 50);
  // 3.7 is cut to 3; rounding would have given 4.
  EXPECT_EQ(a.minorDivisions, 3);
  EXPECT_EQ(a.options & kAFAutoBits, 0u);
}

TEST_F(ValueAxis, AThreeDScatterChartsFirstAxisEditsTheThird) {
  // Changes the kind in the global alone, without making such a chart; the initialisation then
  // moves the current orientation from 1 to 3.
  theChartType = k3DScatterKind;
  dialog = Open(kValueAxisDialogId, &items);
  InitAxisValuesDialog(items);
  EXPECT_EQ(gl_currentOrientation, 3);
}

TEST_F(ValueAxis, APercentScaleHasNoAutoEndsAndGoesLogarithmicAndBack) {
  theGeneral.flags |= kGFPercent;
  // The dialog has to find the flag in the format list as well as in the global copy, so the
  // changed record is stored. A result above 0 counts as a failure.
  ASSERT_LE(SetFormat(kFIGeneral, 0, 0, &theGeneral, sizeof theGeneral), 0);
  Axis a = ReadAxis(1);
  a.options &= ~uint32_t(kAFAutoMin | kAFAutoMax);
  // The percent scale is kept as fractions, 0 to 1, and the unreversed ends are set to match the
  // plain ones.
  a.minimum.set(0), a.maximum.set(1), a.unreversedMin.set(0), a.unreversedMax.set(1);
  WriteAxis(1, a);
  ASSERT_TRUE(OpenValueAxis());
  for (int16_t i : {kVAMinAuto, kVAMaxAuto, kVATime, kVAAutoScale}) EXPECT_TRUE(Disabled(i)) << i;
  EXPECT_EQ(On(kVAMinAuto), 0);
  SetItemValue(items, kVALog, 1);
  // Setting the radio's value does not run its click procedure, so it is called here. It changes
  // the axis record at once, without waiting for OK.
  LogRadioClick(items, kVALog, nullptr);
  a = ReadAxis(1);
  EXPECT_TRUE(a.options & kAFLog);
  // 0 has no logarithm, so the lower end becomes 0.1, stored as -1, while the upper end 1 is
  // stored as 0. Going back to linear must restore 0 and 1.
  EXPECT_EQ(a.minimum.get(), -1);
  EXPECT_EQ(a.maximum.get(), 0);
  EXPECT_NEAR(Value(kVAMin), 0.1, 1e-12);
  SetItemValue(items, kVALinear, 1);
  LinearRadioClick(items, kVALinear, nullptr);
  a = ReadAxis(1);
  EXPECT_FALSE(a.options & kAFLog);
  EXPECT_EQ(a.minimum.get(), 0);
  EXPECT_EQ(a.maximum.get(), 1);
}

TEST_F(ValueAxis, AStackedChartCannotStayLogarithmic) {
  theGeneral.flags |= kGFStacked;
  ASSERT_LE(SetFormat(kFIGeneral, 0, 0, &theGeneral, sizeof theGeneral), 0);
  Axis a = ReadAxis(1);
  a.options |= kAFLog;
  WriteAxis(1, a);
  ASSERT_TRUE(OpenValueAxis());
  EXPECT_TRUE(Disabled(kVALog));
  EXPECT_EQ(On(kVALog), 0);
  EXPECT_EQ(On(kVALinear), 1);
  // The initialisation itself takes the logarithmic bit out of the stored axis; nothing has been
  // clicked or saved yet.
  EXPECT_FALSE(ReadAxis(1).options & kAFLog);
}

TEST_F(ValueAxis, ALogScaleHoldsTheStepsAndRefusesZero) {
  Axis a = ReadAxis(1);
  a.options |= kAFLog;
  // These are exponents: the scale runs from 1 to 1000 with a major step of one decade, shown as
  // 10.
  a.minimum.set(0), a.maximum.set(3), a.unreversedMin.set(0), a.unreversedMax.set(3), a.majorStep.set(1);
  WriteAxis(1, a);
  ASSERT_TRUE(OpenValueAxis());
  EXPECT_EQ(On(kVALog), 1);
  EXPECT_EQ(Value(kVAMax), 1000);
  // The click procedures set the counters' limits for the scale in use, so they run before the
  // limits are read.
  MajorMinorCounterClick(items, kVAMajor, nullptr);
  MajorMinorCounterClick(items, kVAMinor, nullptr);
  EXPECT_EQ(+CounterOf(kVAMajor).minimum, 10);
  EXPECT_EQ(+CounterOf(kVAMajor).maximum, 10);
  EXPECT_EQ(+CounterOf(kVAMinor).minimum, 9);
  Set(kVAMajor, 100);
  EXPECT_EQ(SaveAxisValuesDialog(items, 1, Handle()), 0);  // held at 10
  Set(kVAMajor, 10);
  Set(kVAMin, 0);
  SetItemValue(items, kVAMinAuto, 0);
  EXPECT_EQ(SaveAxisValuesDialog(items, 1, Handle()), 0);  // no logarithm of 0
  Set(kVAMin, 10);
  EXPECT_EQ(SaveAxisValuesDialog(items, 1, Handle()), 1);
  // The 10 typed as the lower end is stored as its logarithm, 1.
  EXPECT_EQ(ReadAxis(1).minimum.get(), 1);
}

TEST_F(ValueAxis, TypingIntoTheMajorStepTurnsItsAutoAndAutoScaleOff) {
  ASSERT_TRUE(OpenValueAxis());
  ASSERT_EQ(On(kVAMajorAuto), 1);
  (*items)->changed = 0;
  // The changed mark was cleared just before, so finding it set afterwards shows that this key
  // press did it.
  EXPECT_EQ(AutoOffKeyProc(items, kVAMajor, '5'), 1);
  EXPECT_EQ(On(kVAMajorAuto), 0);
  EXPECT_EQ(On(kVAAutoScale), 0);
  EXPECT_EQ((*items)->changed, 1);
}

// Plain functions that need no chart or dialog, hence no fixture.
TEST(ValueAxisArrows, StepByTheScaleAndWalkOneTwoFive) {
  // The step is the largest power of ten strictly below the argument: 101 gives 100, but 100
  // itself gives 10 and 1 gives 0.1. For 0 the step is 1.
  const struct { double r, step; } kEnds[] = {{50, 10}, {0.5, 0.1}, {1, 0.1}, {100, 10}, {101, 100}, {0, 1}, {0.1, 0.01}};
  for (const auto& c : kEnds) EXPECT_DOUBLE_EQ(EndsIncrement(c.r), c.step) << c.r;
  // Steps walk through 1, 2 and 5 times a power of ten. A value off the walk goes to the nearest
  // one on either side, so 7 goes down to 5 or up to 10, and 0.3 to 0.2 or 0.5.
  const struct { double x, down, up; } kMajor[] = {{7, 5, 10}, {5, 2, 10}, {0.3, 0.2, 0.5}, {20, 10, 50}};
  for (const auto& c : kMajor) {
    EXPECT_NEAR(MajorStepNeighbour(c.x, -1), c.down, 1e-12) << c.x;
    EXPECT_NEAR(MajorStepNeighbour(c.x, 1), c.up, 1e-12) << c.x;
  }
  EXPECT_EQ(MajorStepNeighbour(0, 1), 0);  // no walk for 0 and below
  EXPECT_EQ(MajorStepNeighbour(-3, -1), -3);
}

TEST_F(ValueAxis, TheQuarterArrowMovesAnEndThreeMonths) {
  Axis a = ReadAxis(1);
  a.options |= kAFTime;
  a.majorUnit = 6;
  a.minorUnit = 7;
  WriteAxis(1, a);
  ASSERT_TRUE(OpenValueAxis());
  EXPECT_EQ(On(kVATime), 1);
  LongDateRec d{};
  d.year = 2024, d.month = 3, d.day = 15;
  double march = 0;
  DateRecToDouble(&d, &march);
  Set(kVAMin, march);
  AlphaOmegaIncrement(items, kVAMin, 1);
  double june = CounterOf(kVAMin).value;
  DoubleToDateRec(&june, &d);
  // March 15 to June 15 is 92 days, so the day staying at 15 shows that calendar months are added
  // and not a fixed 90 days.
  EXPECT_EQ(d.month, 6);
  EXPECT_EQ(d.day, 15);
}

TEST_F(ValueAxis, GetAxisRangeAnswersOnlyWhileTheDialogIsOpen) {
  Axis a{};
  a.maximum.set(42);
  // With no dialog open the answer is 0 and the caller's record is left as it was, here with its
  // maximum of 42.
  EXPECT_EQ(GetAxisRange(&a), 0);
  EXPECT_EQ(a.maximum.get(), 42);
}

TEST_F(ValueAxis, LooksAsItsReferencesForLinearLogAndTimeScales) {
  ASSERT_TRUE(OpenValueAxis());
  ExpectDialogLike(dialog, "value_axis_linear");
  SetItemValue(items, kVALog, 1);
  // The pictures build on one another: the logarithmic one is reached from the linear state, and
  // the time one from the logarithmic state.
  LogRadioClick(items, kVALog, nullptr);
  ExpectDialogLike(dialog, "value_axis_log");
  SetItemValue(items, kVATime, 1);
  TimeScaleRadioClick(items, kVATime, nullptr);
  EXPECT_EQ(On(kVATime), 1);
  ExpectDialogLike(dialog, "value_axis_time");
}

// --- the placement dialog ------------------------------------------------------------------------------

TEST_F(ValueAxis, APlacementOnALogPartnerOffersItsScaleAndStoresLogarithms) {
  Axis p = ReadAxis(3);
  p.options |= kAFLog | kAFValue;
  // Axis 3 is the partner that axis 1 crosses. Its exponents 1 to 3 make the value counter run
  // from 10 to 1000, which is why 5 is refused below.
  p.minimum.set(1), p.maximum.set(3), p.majorStep.set(1);
  WriteAxis(3, p);
  Axis a = ReadAxis(1);
  // The old crossing choice is cleared before the two at-value bits go in, so that no bits of
  // another choice remain.
  a.options = (a.options & ~uint32_t(kAFCrossingBits)) | kAFAtValue | kAFAtValueToo;
  WriteAxis(1, a);
  ASSERT_TRUE(OpenPlacement());
  EXPECT_EQ(On(kVPAtValue), 1);
  EXPECT_FALSE(Disabled(kVPValue));
  EXPECT_NEAR(CounterOf(kVPValue).minimum, 10, 1e-9);
  EXPECT_NEAR(CounterOf(kVPValue).maximum, 1000, 1e-9);
  EXPECT_TRUE(Disabled(kVPPartner));  // no additional axis
  EXPECT_TRUE(Disabled(kVPPartnerLabel));
  Set(kVPValue, 5);
  EXPECT_EQ(CheckCounter(items, kVPValue), 0);
  Set(kVPValue, 100);
  ASSERT_EQ(SaveValuePlacementDialog(items, 1, Handle()), 1);
  // The crossing is stored on the partner, in its own logarithmic terms: 100 becomes 2.
  EXPECT_NEAR(ReadAxis(3).crossing.get(), 2, 1e-12);
  // An end typed a hair beyond the scale counts as the end.
  Set(kVPValue, 1000 * (1 + 5e-10));
  EXPECT_EQ(SaveValuePlacementDialog(items, 1, Handle()), 1);
}

TEST_F(ValueAxis, TheEndRadiosSetOrClearTheCrossingBits) {
  ASSERT_TRUE(OpenPlacement());
  SetItemValue(items, kVPMaximum, 1);
  EXPECT_EQ(ItemOf(items, kVPMaximum)->clickProc != 0, true);
  // Setting one radio from code does not clear the others in its group, so the test clears them.
  for (int16_t i : {kVPMinimum, kVPAtValue}) SetItemValue(items, i, 0);
  ASSERT_EQ(SavePlacementValues(items), 1);
  Axis a = ReadAxis(1);
  EXPECT_EQ(a.options & kAFCrossingBits, uint32_t(kAFAtMaximum | kAFAtMaximumToo));
  // The choice is held in two places: the bits on the axis being placed, and the crossing value on
  // its partner.
  EXPECT_EQ(ReadAxis(3).crossing.get(), ReadAxis(3).maximum.get());
  SetItemValue(items, kVPMaximum, 0);
  SetItemValue(items, kVPMinimum, 1);
  ASSERT_EQ(SavePlacementValues(items), 1);
  // Crossing at the minimum has no bits of its own; it is the state with all crossing bits clear.
  EXPECT_EQ(ReadAxis(1).options & kAFCrossingBits, 0u);
}

TEST_F(ValueAxis, AnAdditionalAxisCrossesInTheSecondField) {
  OverlayInfo info{};
  info.kind = 3;
  info.flags = kOverlayAxis4;
  ASSERT_LE(SetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info), 0);
  Axis extra = ReadAxis(1);
  // The additional axis starts as a copy of axis 1, and the orientation is then set to 2 so that
  // the placement dialog edits it.
  WriteAxis(2, extra);
  gl_currentOrientation = 2;
  gl_currentAxis = 0;
  ASSERT_TRUE(OpenPlacement());
  SetItemValue(items, kVPMaximum, 1);
  SetItemValue(items, kVPMinimum, 0);
  ASSERT_EQ(SavePlacementValues(items), 1);
  Axis partner = ReadAxis(3);
  // The partner has a separate crossing for the additional axis, so placing that axis uses this
  // field and not the one the first axis uses.
  EXPECT_EQ(partner.crossing2.get(), partner.maximum.get());
}

TEST_F(ValueAxis, RoundAndTernaryKindsChangeOnlyTheLength) {
  for (ChartKind kind : {kTernaryKind, kTimeLineKind, kSpiderKind, kPolarKind, kTernary2Kind}) {
    theChartType = kind;
    ASSERT_TRUE(OpenPlacement()) << StoredChartKind(kind);
    for (int16_t i : {4, 5, 6, 7, 8, 14, 15, 16}) EXPECT_TRUE(Disabled(i)) << StoredChartKind(kind) << " " << i;
    EXPECT_FALSE(Disabled(kVPLength)) << StoredChartKind(kind);
    // Each pass removes the menu and closes the window itself, because the next kind opens a new
    // dialog under the same names. The handle is zeroed so that TearDown does not repeat the work.
    RemoveChartDialogMenu(kLengthUnitsMenu);
    CloseADialog(dialog);
    dialog = 0;
  }
  theChartType = kColumnKind;
}

TEST_F(ValueAxis, ThePlacementLooksAsItsReference) {
  ASSERT_TRUE(OpenPlacement());
  ExpectDialogLike(dialog, "value_placement");
}

}  // namespace

namespace {

TEST_F(ValueAxis, ThePlacementButtonOpensTheSubDialogOverTheValueAxisDialog) {
  int16_t r = 0;
  std::string title;
  // The script spans two nested dialogs: the click opens the placement dialog, the first Return
  // closes it, and the second closes the value axis dialog. The callback between the Returns
  // proves that control came back to the outer one. The title is copied out while the sub-dialog's
  // window still exists.
  Answer({Click(kVAPlacement),
          [&](DialogItemListH sub) {
            EXPECT_EQ((*sub)->dialogNumber, kValuePlacementDialog);
            title = win::GetWindowTitle((*sub)->window);
            EXPECT_TRUE(ItemOf(sub, kVPShow)->flags & kItemHidden);  // no Show at level 1
          },
          Click(kVPMaximum), PressReturn(),
          [](DialogItemListH top) { EXPECT_EQ((*top)->dialogNumber, kValueAxisDialogId); }, PressReturn()},
         [&] { r = ValueAxisDialog(1, 1, window, 0); });
  EXPECT_EQ(title, "Axis Placement");
  EXPECT_EQ(r, 1);
  EXPECT_EQ(ReadAxis(1).options & kAFCrossingBits, uint32_t(kAFAtMaximum | kAFAtMaximumToo));
}

}  // namespace
