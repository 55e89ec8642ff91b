// The controls the chart dialogs share, on the tests' own dialogs 9600 and
// 9601: checkbox binders, counters, reverse order, show options, overlay
// axes, walls, the Pareto sort, and the axis length and offset controls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <cairo.h>

#include "chart/axes/tick_labels.h"
#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/axis_length_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_option_controls.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/engine/plot_frame.h"
#include "platform/controls/controls.h"
#include "platform/graphics/port.h"
#include "prefs/prefs_file.h"
#include "tests/support/reference_images.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/units_popup.h"

namespace {

using chartdialogs::ChartDialogs;

// Runs the shared init, click and save functions against the items of an open dialog, then
// compares the item values, counter records, flag words and stored format records they leave. The
// fixture selects a chart, opens the dialog and keeps its item list, which nearly every call
// takes. Many of the functions also read globals such as theChartType, theGeneral, theRuler and
// gl_currentOrientation, so a test sets these before the init or save it checks. Tests that switch
// the chart kind, the switched flag or the ruler unit put it back by hand at their end.
struct SharedControls : ChartDialogs {
  void SetUp() override {
    ChartDialogs::SetUp();
    SelectedChart();
    dialog = Open(9600, &items);
  }
  void TearDown() override {
    // Dialog is 0 until Open answers, so a set-up that got no dialog is not closed. The close
    // comes before the base class takes down what the dialog was opened on.
    if (dialog) CloseADialog(dialog);
    ChartDialogs::TearDown();
  }
  double Value(int16_t item) const {
    // The result of GetCounterValue is not looked at, so an item that yields no number reads as 0.
    double v = 0;
    GetCounterValue(items, item, &v);
    return v;
  }
  const CounterRecord& CounterOf(int16_t item) const {
    // The record lies inside the block of the item's dataHandle. The reference is good only while
    // that block stays in place, so read a field at once and don't keep the reference across other
    // dialog calls.
    return *reinterpret_cast<const CounterRecord*>(*Handle(ItemOf(items, item)->dataHandle));
  }
  void Set(int16_t item, double v) const { SetCounterValue(items, item, &v); }
  int32_t On(int16_t item) const { return ItemValueOf(items, item); }
  WindowRef dialog = 0;
  DialogItemListH items;
};

TEST_F(SharedControls, CheckboxBindersTieOneMaskBothWays) {
  // The word also carries bit 0x1, so the box must follow the mask alone.
  EXPECT_EQ(GenericCheckboxInit(items, 8, 0x400000 | 0x1, 0x400000), 1);
  EXPECT_EQ(On(8), 1);
  // The bit is set and the answer is 1 although the box goes off: the reverse init answers with
  // the bit, not with the box.
  EXPECT_EQ(ReverseGenericCheckboxInit(items, 8, 0x400000, 0x400000), 1);
  EXPECT_EQ(On(8), 0);
  EXPECT_EQ(GenericCheckboxInit(items, 8, 0x1, 0x400000), 0);
  SetItemValue(items, 8, 1);
  uint32_t flags = 0x400001;
  // With the box on the masked bit goes off, 0x400001 to 0x1, and the answer is 1: the reverse
  // save answers with the box. Bit 0x1 has to survive each save.
  EXPECT_EQ(ReverseGenericCheckboxSave(items, 8, &flags, 0x400000), 1);
  EXPECT_EQ(flags, 0x1u);
  EXPECT_EQ(GenericCheckboxSave(items, 8, &flags, 0x400000), 1);
  EXPECT_EQ(flags, 0x400001u);
  SetItemValue(items, 8, 0);
  EXPECT_EQ(GenericCheckboxSave(items, 8, &flags, 0x400000), 0);
  EXPECT_EQ(flags, 0x1u);
}

TEST_F(SharedControls, TheTickCounterShowsOneMoreThanItStores) {
  Axis a{};
  a.thinning = 4;
  InitNTicksCounter(items, 7, &a);
  EXPECT_EQ(Value(7), 5);
  // A minimum of 1 shown stores 0, so the counter cannot make thinning negative. The unary plus
  // hands EXPECT_EQ a copy of the field and not a reference into the record.
  EXPECT_EQ(+CounterOf(7).minimum, 1);
  EXPECT_EQ(+CounterOf(7).maximum, 32767);
  Set(7, 9);
  SaveNTicksCounter(items, 7, &a);
  EXPECT_EQ(a.thinning, 8);
}

TEST_F(SharedControls, ReverseOrderOnAnAdditionalAxisCopiesTheMinimumToItsSecondCrossing) {
  Axis a{}, other{};
  a.minimum.set(-5);
  a.maximum.set(50);
  other.options = kAFAtMaximum;
  gl_currentOrientation = 2;
  SetItemValue(items, 24, 1);
  EXPECT_EQ(SaveReverseOrderCheck(items, &a, &other, 24), 1);
  EXPECT_TRUE(a.options & kAFReversed);
  EXPECT_EQ(a.crossing2.get(), -5);
  // Already on: nothing changes.
  a.crossing2.set(7);
  // The copy belongs to the change from off to on. If a save with the box still on copied -5
  // again, a second crossing moved since, 7 here, would be lost.
  SaveReverseOrderCheck(items, &a, &other, 24);
  EXPECT_EQ(a.crossing2.get(), 7);
}

TEST_F(SharedControls, TheThreeShowChoicesExcludeEachOther) {
  const struct {
    int16_t clicked;
    int16_t off[2];
  } kCases[] = {{14, {4, 5}}, {4, {5, 14}}};
  for (const auto& c : kCases) {
    // All three start on, the clicked one too, so a handler that merely toggled its box would
    // fail.
    for (int16_t i : {4, 5, 14}) SetItemValue(items, i, 1);
    if (c.clicked == 14) ShowAxesOnlyClick(items, 14, nullptr);
    else GenericShowDataOnlyClick(items, 4, nullptr);
    EXPECT_EQ(On(c.clicked), 1);
    EXPECT_EQ(On(c.off[0]), 0);
    EXPECT_EQ(On(c.off[1]), 0);
  }
  // Item 4 is still on from the last case, so all three boxes are on again before the frame click.
  SetItemValue(items, 5, 1);
  SetItemValue(items, 14, 1);
  ShowFrameClickToo(items, 5, nullptr);
  EXPECT_EQ(On(4), 0);
  EXPECT_EQ(On(14), 0);
}

TEST_F(SharedControls, ABarChartsFirstAxisOverlayBoxEditsAxisFour) {
  theChartType = kBarKind;  // horizontal bars: axis 1 runs east-west
  // Axis 1 does not run north-south on this kind, which is why its box stands for the
  // kOverlayAxis4 bit and not for a bit of its own.
  EXPECT_EQ(ItIsANSOverlayAxis(1), 0);
  OverlayInfo info{};
  info.kind = 3;
  info.flags = kOverlayAxis4;
  // Zero or less from SetFormat and GetFormat counts as success throughout these tests, hence LE
  // and not EQ.
  ASSERT_LE(SetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info), 0);
  EXPECT_EQ(InitOverlayAxes(items, 8, 1), 0);
  EXPECT_EQ(On(8), 1);
  SetItemValue(items, 8, 0);
  EXPECT_EQ(SaveOverlayAxes(items, 8, 1), 0);
  ASSERT_LE(GetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info), 0);
  EXPECT_EQ(info.flags & kOverlayAxis4, 0u);
  theChartType = kColumnKind;
}

TEST_F(SharedControls, AnAxesSwitchThatCannotBeMadeRollsBack) {
  theGeneral.flags &= ~uint32_t(kGFSwitched);
  SetItemValue(items, 8, 1);
  // The list handle is kept and put back straight after the call, because the second half of the
  // test swaps and reads that same list.
  const Handle list = theFormatList;
  theFormatList = Handle();  // no list to swap the axes of
  EXPECT_EQ(SaveAxesSwitch(items, 8, 0), 0);
  theFormatList = list;
  EXPECT_EQ(theGeneral.flags & kGFSwitched, 0u);
  EXPECT_EQ(On(8), 0);
  // With the list the axes swap and the flag is stored.
  SetItemValue(items, 8, 1);
  EXPECT_EQ(SaveAxesSwitch(items, 8, 0), 1);
  // Read from the list and not from theGeneral, so a flag changed only in memory would not pass.
  General g{};
  ASSERT_LE(GetFormat(kFIGeneral, 0, 0, &g, sizeof g), 0);
  EXPECT_TRUE(g.flags & kGFSwitched);
}

TEST_F(SharedControls, EqualWallsShowAllWallsAndAOneWallChoiceWaitsForOK) {
  tOptions3d r{};
  for (int32_t tOptions3d::*d : kWallDepthFields) r.*d = 1000;
  ASSERT_LE(SetFormat(kFIOptions3d, 0, 0, &r, sizeof r), 0);
  EXPECT_EQ(FindWhichWall(items, &r, 1), kAllWalls);
  EXPECT_EQ(On(kWallsAll), 1);
  EXPECT_EQ(On(kWallsOne), 0);
  InitWallDepthCounters(items, &r, kAllWalls, 1);
  EXPECT_EQ(Value(kWallDepth), 3);  // 1000 / 256, whole points
  // The counter's value is stored times 256 in 32 bits, so the maximum may not pass 2147483647 /
  // 256, about 8388607 points.
  EXPECT_EQ(+CounterOf(kWallDepth).maximum, kDeepestWall);
  EXPECT_LE(CounterOf(kWallDepth).maximum * 256, 2147483647.0);
  // Wall 4 chosen while all walls are on: the one-wall choice, the counter
  // kept, and nothing written yet.
  const std::vector<uint8_t> before = FormatBytes();
  // 12 differs from the 3 the record gave, so a click that reloaded the counter from the record
  // would show.
  Set(kWallDepth, 12);
  SetItemValue(items, kWallsPopup, 4);
  EXPECT_EQ(WallPopupClick(items, kWallsPopup, nullptr), 1);
  EXPECT_EQ(On(kWallsAll), 0);
  EXPECT_EQ(On(kWallsOne), 1);
  EXPECT_EQ(Value(kWallDepth), 12);
  EXPECT_EQ(FormatBytes(), before);
  // OK: the counter into the wall's depth field (field 6).
  SetPreviousWall(4);
  EXPECT_EQ(SaveWallDepthCounters(items, &r, FindWhichWall(items, &r, 0)), 1);
  // Pop-up entry 4 lands in field index 5, so entries and fields are not in the same order. 12
  // points store 3072, and the first field keeps its 1000.
  EXPECT_EQ(r.*kWallDepthFields[5], 12 * 256);
  EXPECT_EQ(r.*kWallDepthFields[0], 1000);
}

TEST_F(SharedControls, BackPlanesAndFlatTicksFollowTheirBits) {
  tOptions3d r{};
  r.flags = kWallWest | kWallTop | kFlatTicks | kFlatLabels;
  BackPlaneInit(items, &r);
  EXPECT_EQ(On(9), 1);
  EXPECT_EQ(On(14), 1);
  EXPECT_EQ(On(10), 0);
  FlatTicksLabelsInit(items, &r);
  // Box 6 is inverted and serves two bits: flat ticks and flat labels set mean off, and saving it
  // on clears both.
  EXPECT_EQ(On(6), 0);
  SetItemValue(items, 10, 1);
  SetItemValue(items, 6, 1);
  BackPlaneSave(items, &r);
  FlatTicksLabelsSave(items, &r);
  EXPECT_EQ(r.flags, uint32_t(kWallWest | kWallNorth | kWallTop));
}

TEST_F(SharedControls, TheStackFromPairKeepsOneBit) {
  theGeneral.flags |= kGFStackFromZero;
  InitStackFrom(items, 17, 16);
  EXPECT_EQ(On(17), 1);
  EXPECT_EQ(On(16), 0);
  ClickStackFromAxis(items, 16, nullptr);
  // The click handler of one radio has to turn its partner off, since the save that follows works
  // from the pair.
  EXPECT_EQ(On(17), 0);
  SaveStackFrom(items, 17, 16);
  EXPECT_EQ(theGeneral.flags & kGFStackFromZero, 0u);
  EXPECT_EQ(IntegerTextFilter(items, 7, '7'), 1);
  EXPECT_EQ(IntegerTextFilter(items, 7, 'x'), 0);
}

TEST_F(SharedControls, ASwitchedParetoChartShowsTheSecondSortPopup) {
  DialogItemListH pareto;
  WindowRef w = Open(9601, &pareto);
  uint32_t sort = 0x1;
  ASSERT_LE(SetFormat(kFIParetoSort, 0, 0, &sort, sizeof sort), 0);
  theGeneral.flags |= kGFSwitched;
  EXPECT_EQ(InitParetoSortPopup(pareto), 1);
  EXPECT_TRUE(ItemOf(pareto, 11)->flags & kItemHidden);
  EXPECT_FALSE(ItemOf(pareto, 16)->flags & kItemHidden);
  // Bit 0x1 set opens entry 2, and entry 1 clears it again.
  EXPECT_EQ(ItemValueOf(pareto, 16), 2);
  SetItemValue(pareto, 16, 1);
  EXPECT_EQ(SaveParetoSortPopup(pareto, 16), 1);
  ASSERT_LE(GetFormat(kFIParetoSort, 0, 0, &sort, sizeof sort), 0);
  EXPECT_EQ(sort & 0x1, 0u);
  theGeneral.flags &= ~uint32_t(kGFSwitched);
  // TearDown closes only the fixture's own dialog, so the second one is closed here.
  CloseADialog(w);
}

// --- lengths and offsets ---------------------------------------------------------------------

TEST(AxisLengths, EveryUnitKeepsATenthToAHundredInches) {
  // Lengths are in 256ths of a point: 9216 / 256 = 36 points, half an inch. The limits are 1843.2
  // and 1843200 in each unit. A centimetre counts 7257, so the greatest is 1843200 / 7257 =
  // 253.989 and not 254.
  const struct {
    int16_t unit;
    double value, minimum, maximum, increment;
  } kCases[] = {{0, 0.5, 0.1, 100, 0.5}, {1, 1.27, 0.254, 253.9892, 0.5}, {2, 36, 7.2, 7200, 36},
                {3, 3, 0.6, 600, 3}, {4, 2.8157, 0.5631, 563.0671, 2.815315315}};
  for (const auto& c : kCases) {
    double v, mx, mn, inc;
    // The maximum comes before the minimum in the argument list, here and in
    // SetCatPlacementCounter.
    AxisLengthToCounterValue(c.unit, 9216, &v, &mx, &mn, &inc);
    EXPECT_NEAR(v, c.value, 1e-3) << c.unit;
    EXPECT_NEAR(mn, c.minimum, 1e-3) << c.unit;
    EXPECT_NEAR(mx, c.maximum, 1e-3) << c.unit;
    // The step is set by unit and not always converted: centimetres step by 0.5, while half an
    // inch would be 1.27.
    EXPECT_DOUBLE_EQ(inc, c.increment) << c.unit;
  }
}

TEST_F(SharedControls, HalfAnInchSwitchesToThirtySixPointsAndOffsetsReachBelowZero) {
  double v, mx, mn, inc;
  AxisLengthToCounterValue(0, 9216, &v, &mx, &mn, &inc);
  SetCatPlacementCounter(items, &v, &mx, &mn, &inc, 21);
  SetItemValue(items, 20, 3);
  // The call names only the pop-up, 20. The counter converted is the next item, 21, and for pop-up
  // 22 below it is 23. Pop-up entries are the unit plus one, so entry 3 is unit 2.
  ChangeUnits(items, 20, 0, 2);
  EXPECT_EQ(Value(21), 36);
  EXPECT_DOUBLE_EQ(CounterOf(21).minimum, 7.2);
  EXPECT_DOUBLE_EQ(CounterOf(21).maximum, 7200);
  EXPECT_DOUBLE_EQ(CounterOf(21).increment, 36);
  EXPECT_EQ(GetOldUnits(20), 2);
  // An offset counter: minus to plus a hundred inches in twentieths.
  ASSERT_TRUE(InstallChartDialogMenu(72));
  theRuler.units = 0;
  Axis a = ReadAxis(3);
  a.offsetUnits = 0;
  a.axisOffset = 0;
  WriteAxis(3, a);
  gl_currentOrientation = 3;
  EXPECT_EQ(InitAxisOffsetUnits(items, 22, 3), 1);
  EXPECT_EQ(InitAxisOffset(items, 23, 3), 1);
  EXPECT_DOUBLE_EQ(CounterOf(23).minimum, -100);
  EXPECT_DOUBLE_EQ(CounterOf(23).maximum, 100);
  EXPECT_DOUBLE_EQ(CounterOf(23).increment, 0.05);
  ChangeUnits(items, 22, 0, 2);
  EXPECT_DOUBLE_EQ(CounterOf(23).minimum, -7200);
  RemoveChartDialogMenu(72);
}

TEST_F(SharedControls, LengthsOpenInTheRulersUnitAndOffsetZeroInTheDefaultOne) {
  ASSERT_TRUE(InstallChartDialogMenu(72));
  gl_currentOrientation = 1;
  theRuler.units = 1;  // centimetres
  // Starts at -1 so that the 0 written by the init can be told from no write.
  int16_t unit = -1;
  EXPECT_EQ(InitAxisLengthUnits(items, 20, 1, &unit), 1);
  EXPECT_EQ(unit, 0);
  EXPECT_EQ(InitAxisLength(items, 21, 1, unit), 1);
  EXPECT_EQ(On(20), 2);
  const LargeRect f = theChart.plotFrame;
  // The axis runs north-south, so its length is the frame's height. Dividing by 7257 gives
  // centimetres, although the unit handed on is 0.
  EXPECT_NEAR(Value(21), (f.bottom - f.top) / 7257.0, 1e-4);
  // A zero offset opens in the preferences' ruler unit (points here).
  (*currentPrefs)->rulers.units = 2;
  theRuler.units = 2;
  Axis a = ReadAxis(1);
  a.offsetUnits = 0;
  a.axisOffset = 0;
  WriteAxis(1, a);
  EXPECT_EQ(InitAxisOffsetUnits(items, 22, 1), 1);
  EXPECT_EQ(On(22), 3);
  theRuler.units = 0;
  RemoveChartDialogMenu(72);
}

TEST_F(SharedControls, ATernaryLengthSetsTheTriangleHeight) {
  LargeRect f{0, 0, 100, 100};
  ASSERT_EQ(SetPlotFrame(f), 0);
  theChartType = kTernaryKind;
  // 288 points make a side of 288 * 256 = 73728. The height of an equilateral triangle on it is
  // 73728 * 0.8660 = 63850, which must become the frame's bottom.
  double v = 288, mx = 7200, mn = 7.2, inc = 36;
  SetCatPlacementCounter(items, &v, &mx, &mn, &inc, 21);
  EXPECT_EQ(SaveAxisLength(items, 21, 1, 2), 1);
  EXPECT_EQ(theChart.plotFrame.right, 73728);
  EXPECT_EQ(theChart.plotFrame.bottom, 63850);
  theChartType = kColumnKind;
}

}  // namespace

namespace {

TEST_F(SharedControls, ColumnAndSeriesPopupsShowTheSheetsLabels) {
  gl_sheetId = sheet()->id;
  gl_firstItemOffset = 0;
  gl_baseOverlayDivision = 0;
  // A length byte, 7, comes before the text. The literal is split because the C of Column is a hex
  // digit and would otherwise be read into the escape.
  const unsigned char kTitle[] = "\x07" "Column:";
  std::memcpy(ItemOf(items, 20)->text, kTitle, sizeof kTitle);
  ItemOf(items, 20)->value = 1;  // column B
  ItemOf(items, 22)->value = 2;  // the second series
  // Only the procedures draw: the window's controls are hidden.
  ctl::DisposeWindowControls(dialog);
  // The controls are disposed of, so the items must drop their references before the dialog is
  // shown and later closed.
  for (int16_t i = 1; i <= (*items)->itemCount; i++) ItemOf(items, i)->control = 0;
  ShowADialog(dialog);
  gfx::SetPort(win::GetWindowPort(dialog));
  cairo_t* cr = gfx::GetPortCairo(win::GetWindowPort(dialog));
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  DrawCustomTextPopup(items, 20, nullptr);
  DrawCustomTextPopupToo(items, 22, nullptr);
  cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(dialog));
  cairo_surface_flush(s);
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/label_popups.png",
                                                            std::string(QP_BUILD_DIR) + "/label_popups.png", 64);
  EXPECT_LT(d.farFraction, 0.01);
  std::string series;
  GetDataLabel(2, &series);
  EXPECT_EQ(series, "South");
}

}  // namespace
