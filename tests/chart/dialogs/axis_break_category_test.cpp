// The axis break and the category axis dialogs (2-D and 3-D): what they
// open with for a chart, what OK stores, what they refuse, and how they
// look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "chart/axes/axis_records.h"
#include "chart/dialogs/axis_break_dialog.h"
#include "chart/dialogs/category_axis_3d_dialog.h"
#include "chart/dialogs/category_axis_dialog.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/title_index.h"
#include "chart/dialogs/value_axis_dialog.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "foundation/dates.h"
#include "platform/memory/procs.h"
#include "tests/chart/dialogs/open_dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

namespace {

using chartdialogs::OpenDialogs;

// Opens the axis dialogs on a selected chart without running their event loop, so a test can set
// items, call the save procedure itself and read the chart's records back. The dialogs find their
// axis through gl_currentOrientation, which has to be set before the init procedure runs. Tests
// first write the Axis or AxisBreak records, then open the dialog, then save with 1 for OK or 2
// for Cancel; a save that returns 0 has refused the entries. The ruler and the plot frame are
// globals shared between tests, so they are saved and put back around each one.
struct AxisDialogs : OpenDialogs {
  void SetUp() override {
    OpenDialogs::SetUp();
    SelectedChart();
    gl_currentAxis = 1;
    gl_currentLevel = 0;
    savedRuler = theRuler;
    savedFrame = theChart.plotFrame;
  }
  // The dialog is closed while the test's chart and ruler are still in place; the globals come
  // back next, and the base fixture tears down last.
  void TearDown() override {
    Close();
    theRuler = savedRuler;
    theChart.plotFrame = savedFrame;
    OpenDialogs::TearDown();
  }
  bool OpenBreak() {
    gl_currentOrientation = 1;
    return OpenDialog(kAxisBreakDialogId, InitAxisBreakDialog, DisposeAxisBreakDialog);
  }
  // The default 3 is the category axis of the flat chart used here, whose value axis is 1. The 3-D
  // tests look their axis up by type instead.
  bool OpenCategory(int16_t orientation = 3) {
    gl_currentOrientation = orientation;
    return OpenDialog(kCategoryAxisDialogId, InitAxisCategoryDialog, DisposeAxisCategoryDialog);
  }
  // The item's own click procedure, as the kit calls it after a click.
  void ClickItem(int16_t item) const {
    // The procedure is taken from the item record, so the test also proves that the dialog
    // attached one. ASSERT_NE needs a void function and leaves only this one, so the calling test
    // carries on after a failure.
    auto proc = reinterpret_cast<ItemClickProc>(procs::Lookup(ItemOf(items, item)->clickProc));
    ASSERT_NE(proc, nullptr);
    proc(items, item, nullptr);
  }
  // Minimum and maximum go in as the axis stores them: exponents on a logarithmic axis, so 1 and 2
  // mean 10 to 100, and seconds on a date axis.
  void SetScale(int16_t axis, uint32_t options, double minimum, double maximum, double step = 10) {
    Axis a = ReadAxis(axis);
    // The log, time and automatic bits are cleared before the new ones go in; otherwise a
    // logarithmic case would leave its bit set for the next case in a loop. Other option bits stay
    // as they were.
    a.options = (a.options & ~uint32_t(kAFLog | kAFTime | kAFAutoBits)) | options;
    a.minimum.set(minimum), a.maximum.set(maximum), a.majorStep.set(step);
    WriteAxis(axis, a);
  }
  // The chart given the 3-D options its axis lengths live in: its first
  // axis of the type (1 value, 2 category, 3 series).
  int16_t ThreeDChart(int16_t type) {
    uint8_t options3d[144] = {};
    const int32_t fourInches = 4 * 18432;
    // The three lengths are written by byte offset into a record that is otherwise zero; 18432
    // units make an inch, so each is 73728.
    for (int at : {8, 12, 16}) std::memcpy(options3d + at, &fourInches, 4);
    EXPECT_LE(SetFormat(kFIOptions3d, 0, 0, options3d, sizeof options3d), 0);
    return AxisOfType(type);
  }
  int16_t AxisOfType(int16_t type) {
    for (int16_t axis = 1; axis <= 6; axis++)
      if (FindAxisType(ReadAxis(axis).options) == type) return axis;
    // The failure is recorded without stopping the test, and 1 is returned so that the caller
    // still has a valid axis number to go on with.
    ADD_FAILURE() << "no axis of type " << type;
    return 1;
  }
  static AxisBreak ReadBreak(int16_t axis) {
    AxisBreak b{};
    EXPECT_LE(GetFormat(kAxisBreakItem, axis, 0, &b, sizeof b), 0);
    return b;
  }
  static void WriteBreak(int16_t axis, const AxisBreak& b) {
    EXPECT_LE(SetFormat(kAxisBreakItem, axis, 0, &b, sizeof b), 0);
  }
  // The record starts zeroed, so minutes and seconds are 0 and the result is a whole number of
  // seconds, which lets tests compare dates exactly.
  static double Date(int16_t year, int16_t month, int16_t day, int16_t hour = 0) {
    LongDateRec r{};
    r.year = year, r.month = month, r.day = day, r.hour = hour;
    double s = 0;
    DateRecToDouble(&r, &s);
    return s;
  }
  RulerRec savedRuler{};
  LargeRect savedFrame{};
};

// --- the axis break -----------------------------------------------------------------------------

TEST_F(AxisDialogs, ANewBreakOpensAtFortyFiveAndFiftyFivePerCentOfTheScale) {
  // The begin and end shares are taken on the values shown, the counter's limits on the stored
  // scale. For 10 to 100, 45 per cent gives 10 + 0.45 * 90 = 50.5, while the lowest begin lies one
  // per cent along the exponents, at 10 to the power 1.01.
  struct Case {
    uint32_t options;
    double minimum, maximum, begin, end, lowest, highest;
  } cases[] = {
      {kAFValue, 0, 100, 45, 55, 1, 99},
      // A logarithmic axis of 10 to 100: the shares of the values shown.
      {kAFValue | kAFLog, 1, 2, 50.5, 59.5, std::pow(10, 1.01), std::pow(10, 1.99)},
  };
  for (const Case& c : cases) {
    SetScale(1, c.options, c.minimum, c.maximum);
    ASSERT_TRUE(OpenBreak());
    EXPECT_NEAR(Value(kABBegin), c.begin, 1e-9);
    EXPECT_NEAR(Value(kABEnd), c.end, 1e-9);
    EXPECT_NEAR(CounterOf(kABBegin).minimum, c.lowest, 1e-9);
    EXPECT_NEAR(CounterOf(kABBegin).maximum, c.highest, 1e-9);
    // One per cent below the lowest begin allowed: 0.99 on the linear axis, where the limit is 1.
    Set(kABBegin, c.lowest * 0.99);
    EXPECT_EQ(CheckCounter(items, kABBegin), 0) << "the begin stays inside the axis";
  }
}

TEST_F(AxisDialogs, OnADateAxisANewBreakFallsAtMidnightOnlyWhenTheAxisSpansMoreThanAWeek) {
  // Starting at five in the morning keeps an unrounded begin off midnight. Over 21 days, 45 per
  // cent is 9.45 days, which lands on 10 March at 15:48 and has to move to a midnight less than a
  // day away.
  const double start = Date(2021, 3, 1, 5);
  for (double days : {21.0, 3.0}) {
    SetScale(1, kAFValue | kAFTime, start, start + days * 86400, 86400);
    ASSERT_TRUE(OpenBreak());
    const double begin = Value(kABBegin), end = Value(kABEnd);
    if (days > 7) {
      EXPECT_EQ(std::fmod(begin, 86400), 0) << days;
      EXPECT_EQ(std::fmod(end, 86400), 0) << days;
      EXPECT_LT(std::fabs(begin - (start + 0.45 * days * 86400)), 86400);
    } else {
      // Over three days the break runs from 13:24 to 20:36 on 2 March. Both ends lie within one
      // day, so moving them to midnight could make them meet.
      EXPECT_NEAR(begin, start + 0.45 * days * 86400, 1e-3);
      EXPECT_NEAR(end, start + 0.55 * days * 86400, 1e-3);
    }
    EXPECT_TRUE(Disabled(kABStepAuto));
    EXPECT_TRUE(Disabled(kABDivisionsAuto));
  }
}

TEST_F(AxisDialogs, TheGapOpensWithinTheFrameAndInTheRulersUnitAndOKStoresItBack) {
  SetScale(1, kAFValue, 0, 100);
  Axis a = ReadAxis(1);
  a.broken = 1;
  WriteAxis(1, a);
  theChart.plotFrame = LargeRect{0, 0, 18432, 4 * 18432};  // one inch high
  AxisBreak b{};
  b.start.set(20), b.end.set(30), b.position.set(0.5);
  // The gap is larger than the axis on purpose: it opens as 0.9 inch, nine tenths of the one-inch
  // frame.
  b.gap = 2 * 18432, b.gapUnit = 0;  // two inches in an axis of one
  b.markLength = 9216, b.markLengthUnit = 0;
  WriteBreak(1, b);
  theRuler.units = 0;
  ASSERT_TRUE(OpenBreak());
  EXPECT_NEAR(Value(kABGap), 0.9, 1e-9);
  // The unary plus hands EXPECT_EQ a copy of the value; the macro takes its arguments by reference
  // and would otherwise bind to the record's member.
  EXPECT_EQ(+CounterOf(kABGap).minimum, 0);
  theRuler.units = 1;  // centimetres
  // Nothing was saved after the first opening, so the record still holds two inches and the gap is
  // cut down a second time, now with centimetres showing.
  ASSERT_TRUE(OpenBreak());
  // Popup items count from 1 and stored units from 0, so unit 1 is item 2.
  EXPECT_EQ(On(kABGapUnits), 2);
  EXPECT_EQ(On(kABMarkUnits), 2);
  EXPECT_NEAR(Value(kABMarkLength), 1.27, 1e-4);
  EXPECT_EQ(+CounterOf(kABMarkLength).minimum, 0);
  ASSERT_EQ(SaveAxisBreakDialog(items, 1, Handle()), 1);
  AxisBreak stored = ReadBreak(1);
  EXPECT_EQ(stored.markLengthUnit, 1);
  // Half an inch is 9216 units or 1.27 cm. The trip through centimetres and back may round, hence
  // the tolerance of a unit or two.
  EXPECT_NEAR(stored.markLength, 9216, 1);
  EXPECT_EQ(stored.gapUnit, 1);
  EXPECT_NEAR(stored.gap, 0.9 * 18432, 2);
  EXPECT_NEAR(stored.position.get(), 0.5, 1e-12);
}

TEST_F(AxisDialogs, OKRefusesABeginAfterTheEndAndANegativeStepAndKeepsTheBreakOfferedWhenTurnedOff) {
  SetScale(1, kAFValue, 0, 100);
  ASSERT_TRUE(OpenBreak());
  EXPECT_EQ(On(kABUse), 0);
  EXPECT_TRUE(Disabled(kABBegin));
  SetItemValue(items, kABUse, 1);
  // SetItemValue changes only the box, so the click procedure is called by hand to enable the
  // fields that depend on it.
  UseBreakClick(items, kABUse, nullptr);
  EXPECT_FALSE(Disabled(kABBegin));
  // Taken after the box is switched on, since that changes the dialog and not the chart. Both
  // refusals below must leave these bytes exactly alike, so no part of a bad entry gets stored
  // before the check fails.
  const std::vector<uint8_t> before = FormatBytes();
  Set(kABBegin, 60), Set(kABEnd, 40);
  EXPECT_EQ(SaveAxisBreakDialog(items, 1, Handle()), 0);
  Set(kABBegin, 40), Set(kABEnd, 60);
  // The step is typed with its automatic box off, so that the negative value is the one being
  // checked.
  SetItemValue(items, kABStepAuto, 0);
  AutoButtonClick(items, kABStepAuto, nullptr);
  Set(kABStep, -5);
  EXPECT_EQ(SaveAxisBreakDialog(items, 1, Handle()), 0);
  EXPECT_EQ(FormatBytes(), before) << "nothing stored";
  Set(kABStep, 5);
  Set(kABDivisions, 3.8);
  ASSERT_EQ(SaveAxisBreakDialog(items, 1, Handle()), 1);
  AxisBreak b = ReadBreak(1);
  EXPECT_EQ(b.start.get(), 40);
  EXPECT_EQ(b.end.get(), 60);
  EXPECT_EQ(b.majorStep.get(), 5);
  EXPECT_EQ(ReadAxis(1).broken, 1);
  EXPECT_TRUE(ReadAxis(1).options & kAFRangeScale);
  SetItemValue(items, kABUse, 0);
  UseBreakClick(items, kABUse, nullptr);
  ASSERT_EQ(SaveAxisBreakDialog(items, 1, Handle()), 1);
  EXPECT_EQ(ReadAxis(1).broken, 0);
  // Turning the break off clears broken but leaves kAFRangeScale set.
  EXPECT_TRUE(ReadAxis(1).options & kAFRangeScale);
}

TEST_F(AxisDialogs, TheBreakButtonOfTheValueAxisDialogOpensTheBreakOverItWithTheTypedScale) {
  SetScale(1, kAFValue, 0, 100);
  double begin = 0;
  // The steps run in order across both dialogs: the first Return closes the break dialog, so the
  // next step finds the value axis dialog on top again, and the second Return closes that one.
  Answer({[](DialogItemListH top) {
            double v = 200;
            SetCounterValue(top, kVAMax, &v);
            SaveTextItem(top, kVAMax);
            SetItemValue(top, kVAMaxAuto, 0);
          },
          Click(kVABreak),
          [&](DialogItemListH sub) {
            EXPECT_EQ((*sub)->dialogNumber, kAxisBreakDialogId);
            EXPECT_TRUE(ItemOf(sub, kABShow)->flags & kItemHidden);
            // Read while the break dialog is open and kept outside the steps. The chart still
            // holds a maximum of 100 here, so a begin of 45 would mean the stored scale had been
            // used and not the typed one.
            GetCounterValue(sub, kABBegin, &begin);
            SetItemValue(sub, kABUse, 1);
            UseBreakClick(sub, kABUse, nullptr);
          },
          PressReturn(),
          [](DialogItemListH top) {
            EXPECT_EQ((*top)->dialogNumber, kValueAxisDialogId);
            EXPECT_EQ(ItemValueOf(top, kVARange), 1);
          },
          PressReturn()},
         [&] { ValueAxisDialog(1, 1, window, 0); });
  EXPECT_NEAR(begin, 90, 1e-9);  // 45 per cent of the 0 to 200 being typed
  EXPECT_EQ(ReadAxis(1).broken, 1);
  EXPECT_EQ(ReadAxis(1).maximum.get(), 200);
}

// --- the category axis ------------------------------------------------------------------------------

TEST_F(AxisDialogs, WithoutAnAdditionalValueAxisThePartnerPopupStaysOff) {
  ASSERT_TRUE(OpenCategory());
  for (int16_t radio : {kCAAtValue, kCAMaximum, kCAMinimum}) {
    SetItemValue(items, radio, 1);
    ClickItem(radio);
    EXPECT_TRUE(Disabled(kCAPartner)) << radio;
    EXPECT_TRUE(Disabled(kCAPartnerLabel)) << radio;
  }
}

// The crossing value belongs to the value axis being crossed, not to the category axis. With
// kAFOnAddPartner set, the dialog has to read 7 from axis 2 and write 8 back there.
TEST_F(AxisDialogs, ACategoryAxisCrossingTheAdditionalAxisOpensOnItAndOKWritesIt) {
  OverlayInfo info{};
  info.kind = 3;
  info.flags = kOverlayAxis2;
  ASSERT_LE(SetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info), 0);
  Axis extra = ReadAxis(1);
  extra.crossing.set(7);
  WriteAxis(2, extra);
  Axis c = ReadAxis(3);
  // The old crossing bits are cleared first, so that only the placement set here is in force.
  c.options = (c.options & ~uint32_t(kAFCrossingBits)) | kAFOnAddPartner | kAFAtValue | kAFAtValueToo;
  WriteAxis(3, c);
  ASSERT_TRUE(OpenCategory());
  EXPECT_EQ(On(kCAPartner), 2);
  EXPECT_EQ(On(kCAAtValue), 1);
  EXPECT_FALSE(Disabled(kCAPartner));
  EXPECT_EQ(Value(kCAValue), 7);
  Set(kCAValue, 8);
  ASSERT_EQ(SaveAxisCategoryDialog(items, 1, Handle()), 1);
  EXPECT_EQ(ReadAxis(2).crossing.get(), 8);
  EXPECT_TRUE(ReadAxis(3).options & kAFOnAddPartner);
}

TEST_F(AxisDialogs, TheCrossingValueIsShownAndStoredInThePartnersUnits) {
  // On the logarithmic axis a stored 2 shows as 100, and a typed 1000 is kept as 3. The second
  // case runs from 100 down to 0; a check that took minimum as the lower end would refuse 50.
  struct Case {
    uint32_t options;
    double minimum, maximum, stored, shown, typed, kept;
  } cases[] = {
      {kAFValue | kAFLog, 0, 4, 2, 100, 1000, 3},
      {kAFValue, 100, 0, 30, 30, 50, 50},  // maximum below minimum
  };
  for (const Case& k : cases) {
    SetScale(1, k.options, k.minimum, k.maximum);
    Axis p = ReadAxis(1);
    p.crossing.set(k.stored);
    WriteAxis(1, p);
    Axis c = ReadAxis(3);
    c.options = (c.options & ~uint32_t(kAFCrossingBits)) | kAFAtValue | kAFAtValueToo;
    WriteAxis(3, c);
    ASSERT_TRUE(OpenCategory());
    EXPECT_NEAR(Value(kCAValue), k.shown, 1e-9);
    SetCounterValue(items, kCAValue, const_cast<double*>(&k.typed));
    // The save works on the two Axis copies passed to it, so the result is read from p and not
    // from the chart.
    ASSERT_EQ(SaveCatPlacementValues(items, &c, &p), 1) << k.typed;
    EXPECT_NEAR(p.crossing.get(), k.kept, 1e-9);
  }
}

TEST_F(AxisDialogs, AMonthlyDateAxisStepsTheCrossingValueAMonthAcrossTheYear) {
  SetScale(1, kAFValue | kAFTime, Date(2020, 10, 1), Date(2021, 3, 1), 1);
  Axis p = ReadAxis(1);
  // With majorUnit at 6, a step is a calendar month and not a fixed number of seconds: 15 December
  // goes to 15 January, over the year's end, and back again.
  p.majorUnit = 6;
  p.crossing.set(Date(2020, 12, 15));
  WriteAxis(1, p);
  Axis c = ReadAxis(3);
  c.options = (c.options & ~uint32_t(kAFCrossingBits)) | kAFAtValue | kAFAtValueToo;
  WriteAxis(3, c);
  ASSERT_TRUE(OpenCategory());
  IncrementUnevenTimeUnits(items, kCAValue, 1);
  EXPECT_EQ(Value(kCAValue), Date(2021, 1, 15));
  IncrementUnevenTimeUnits(items, kCAValue, -1);
  EXPECT_EQ(Value(kCAValue), Date(2020, 12, 15));
  // From 15 December the third step would reach 15 March, past the scale's end on 1 March. It is
  // held there, and the remaining steps do not move it.
  for (int i = 0; i < 6; i++) IncrementUnevenTimeUnits(items, kCAValue, 1);
  EXPECT_EQ(Value(kCAValue), Date(2021, 3, 1)) << "held at the end of the scale";
}

TEST_F(AxisDialogs, ContourKindsHaveNoCrossingValueAndLinesOverColumnsNoDataOnTheTicks) {
  for (ChartKind kind : {kContourLineKind, kContourFillKind}) {
    theChartType = kind;
    ASSERT_TRUE(OpenCategory());
    EXPECT_TRUE(Disabled(kCAAtValue)) << StoredChartKind(kind);
    EXPECT_TRUE(Disabled(kCAValue)) << StoredChartKind(kind);
  }
  Axis c = ReadAxis(3);
  // Cleared so that the fixed flag cannot be what disables the box. The same overlay record then
  // serves both kinds, and only the line chart loses the choice.
  c.options &= ~uint32_t(kAFDataOnAxisFixed);
  WriteAxis(3, c);
  theChartType = kLineKind;
  OverlayInfo info{};
  info.kind = 2;
  info.firstSeries = 2;
  ASSERT_LE(SetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info), 0);
  InitOverlayTemp();
  ASSERT_TRUE(OpenCategory());
  EXPECT_TRUE(Disabled(kCADataOnAxis));
  theChartType = kColumnKind;
  ASSERT_TRUE(OpenCategory());
  EXPECT_FALSE(Disabled(kCADataOnAxis));
}

TEST_F(AxisDialogs, OKStoresTheCategoryChoicesAndCancelPutsEverythingBack) {
  Axis fixed = ReadAxis(3);
  fixed.options &= ~uint32_t(kAFDataOnAxisFixed | kAFDataOnAxis);
  WriteAxis(3, fixed);
  ASSERT_TRUE(OpenCategory());
  const uint32_t before = ReadAxis(3).options;
  // The snapshot is what Cancel restores from. It is taken before the first save, and the test
  // still owns it after Cancel and disposes of it at the end.
  Handle snapshot = SaveOldChartFormat();
  // A fractional label step is cut, not rounded: 2.7 is stored as 2.
  Set(kCALabelStep, 2.7);
  SetItemValue(items, kCAReverse, 1);
  SetItemValue(items, kCAAlternate, 1);
  SetItemValue(items, kCADataOnAxis, 1);
  ASSERT_EQ(SaveAxisCategoryDialog(items, 1, Handle()), 1);
  Axis c = ReadAxis(3);
  EXPECT_EQ(c.labelStep, 2);
  EXPECT_TRUE(c.options & kAFReversed);
  EXPECT_TRUE(c.options & 0x400000u);
  EXPECT_TRUE(c.options & kAFDataOnAxis);
  // Cancel comes after an OK that has already changed the axis, so it has to undo stored values
  // and not merely drop the dialog's entries.
  EXPECT_EQ(SaveAxisCategoryDialog(items, 2, snapshot), 1);
  EXPECT_EQ(+ReadAxis(3).options, before);
  EXPECT_NE(ReadAxis(3).labelStep, 2);
  mem::DisposeHandle(snapshot);
}

// --- the 3-D category and series axis -----------------------------------------------------------------

TEST_F(AxisDialogs, TheThreeDAxisDialogRefusesAValueAxisAndKeepsAFixedDataOnAxisFlag) {
  // The 3-D options must be stored before axes are looked up by type; the declarations run left to
  // right, so the value axis is found in the chart already made 3-D.
  const int16_t category = ThreeDChart(2), value = AxisOfType(1);
  gl_currentOrientation = value;
  EXPECT_FALSE(OpenDialog(kCategoryAxis3DDialogId, Init3DCategoryAxisDialog, Dispose3DCategoryAxisDialog));
  Axis c = ReadAxis(category);
  c.options |= kAFDataOnAxisFixed;
  c.options &= ~uint32_t(kAFDataOnAxis | kAFReversed);
  WriteAxis(category, c);
  gl_currentOrientation = category;
  ASSERT_TRUE(OpenDialog(kCategoryAxis3DDialogId, Init3DCategoryAxisDialog, Dispose3DCategoryAxisDialog));
  EXPECT_TRUE(Disabled(kC3DataOnAxis));
  // The box is forced on although it is disabled, to show that the save goes by the fixed flag and
  // leaves kAFDataOnAxis clear whatever the item holds.
  SetItemValue(items, kC3DataOnAxis, 1);
  SetItemValue(items, kC3Reverse, 1);
  Set(kC3LabelStep, 3.9);
  ASSERT_EQ(Save3DCategoryAxisDialog(items, 1, Handle()), 1);
  Axis stored = ReadAxis(category);
  EXPECT_EQ(stored.labelStep, 3);
  EXPECT_FALSE(stored.options & kAFDataOnAxis);
  EXPECT_TRUE(stored.options & kAFReversed);
}

TEST_F(AxisDialogs, TheThreeDAxisDialogIsTitledByItsAxisKind) {
  const int16_t category = ThreeDChart(2);
  std::string titles[2];
  // The same category axis is passed both times, so the title can only follow the kind argument.
  // It is read while the dialog is open, before Escape ends the run.
  for (int16_t kind : {2, 3})
    Answer({[&](DialogItemListH d) { titles[kind - 2] = win::GetWindowTitle((*d)->window); }, PressEscape()},
           [&] { CategorySeriesAxis3DDialog(category, kind, window); });
  EXPECT_EQ(titles[0], "Category Axis");
  EXPECT_EQ(titles[1], "Series Axis");
}

TEST_F(AxisDialogs, TheBreakAndCategoryDialogsLookAsTheirReferences) {
  SetScale(1, kAFValue, 0, 100);
  Axis a = ReadAxis(1);
  // An axis without a break opens with its break fields disabled, so broken is set to picture them
  // in use.
  a.broken = 1;
  WriteAxis(1, a);
  ASSERT_TRUE(OpenBreak());
  ExpectDialogLike(dialog, "axis_break");
  ASSERT_TRUE(OpenCategory());
  ExpectDialogLike(dialog, "category_axis");
  Close();
  gl_currentOrientation = ThreeDChart(2);
  ASSERT_TRUE(OpenDialog(kCategoryAxis3DDialogId, Init3DCategoryAxisDialog, Dispose3DCategoryAxisDialog));
  ExpectDialogLike(dialog, "category_axis_3d");
}

}  // namespace
