// The whisker options dialog: what each kind shows, enables and hides, the
// cap length in the ruler's unit, what OK stores, and how it looks.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/options_dispatch.h"
#include "chart/dialogs/whisker_options_dialog.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/objects/chart_element.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/special/install_special_kinds.h"
#include "chart/kinds/special/whisker_chart.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"

namespace {

using chartdialogs::ChartDialogs;

// Opens the whisker options dialog on a new chart of a given kind and checks its items, then saves
// through the dialog's own procedure and reads the stored options back. The ruler is global state
// that decides the unit of the cap length, so a test sets it before opening. SetUp keeps a copy
// and TearDown puts it back, so a changed unit does not reach the next test. The dialog handle
// tells TearDown whether there is still a dialog to dispose of and close.
struct WhiskerOptionsTest : ChartDialogs {
  void SetUp() override {
    ChartDialogs::SetUp();
    InstallSpecialChartKinds();
    gl_currentLevel = 0;
    keptRuler = theRuler;
  }
  void TearDown() override {
    if (dialog) {
      DisposeWhiskerOptionsDialog(items);
      CloseADialog(dialog);
    }
    theRuler = keptRuler;
    RemoveSpecialChartKinds();
    ChartDialogs::TearDown();
  }
  // Open, high, low and close columns (five for the volume whisker).
  bool OpenFor(ChartKind kind) {
    FillSheet(kind == kVolumeWhiskerKind ? 5 : 4, 6);
    if (MakeChart(kind) != 1) return false;
    int16_t n = -1;
    if (!ChartElement(chartId, &n)) return false;
    SelectChart(window, PageTable(), n);
    if (SetFormatGlobals(chartId) != 0) return false;
    dialog = Open(kWhiskerOptionsDialog, &items);
    return InitWhiskerOptionsDialog(items) == 1;
  }
  double Value(int16_t item) const {
    double v = 0;
    GetCounterValue(items, item, &v);
    return v;
  }
  static WhiskerOptions Options() {
    WhiskerOptions o{};
    ReadWhiskerOptions(&o);
    return o;
  }
  WindowRef dialog = 0;
  DialogItemListH items;
  RulerRec keptRuler{};
};

TEST_F(WhiskerOptionsTest, EachKindShowsItsOwnControls) {
  struct Case {
    ChartKind kind;
    // The two legends and the mean box are hidden when they do not apply, while the other controls
    // stay visible but disabled; the checks below differ accordingly.
    bool tickLegend, candleLegend, mean, caps, ticks, switchAxes, axis1;
  } const kCases[] = {
      {kWhiskerKind, true, false, false, false, true, true, true},
      {kCandleKind, false, true, false, false, false, true, true},
      {kBoxKind, false, false, true, true, false, true, true},
      {kVolumeWhiskerKind, true, false, false, false, true, false, false},
  };
  for (const Case& c : kCases) {
    // Adds the kind to any failure message inside the loop, since the same checks run for all
    // four.
    SCOPED_TRACE(StoredChartKind(c.kind));
    ASSERT_TRUE(OpenFor(c.kind));
    EXPECT_EQ(!ItemHidden(items, kWOTickLegend), c.tickLegend);
    EXPECT_EQ(!ItemHidden(items, kWOCandleLegend), c.candleLegend);
    EXPECT_EQ(!ItemHidden(items, kWOShowMean), c.mean);
    EXPECT_EQ(!ItemDisabled(items, kWOCapsGroup), c.caps);
    EXPECT_EQ(!ItemDisabled(items, kWOCaps), c.caps);
    EXPECT_EQ(!ItemDisabled(items, kWOOpenCloseSwitch), c.ticks);
    EXPECT_EQ(!ItemDisabled(items, kWOHideOpen), c.ticks);
    EXPECT_EQ(!ItemDisabled(items, kWOSwitch), c.switchAxes);
    EXPECT_EQ(!ItemDisabled(items, kWOAxis1), c.axis1);
    DisposeWhiskerOptionsDialog(items);
    CloseADialog(dialog);
    // Zeroed because the next OpenFor may fail before it opens anything, and TearDown would then
    // close this window a second time.
    dialog = 0;
  }
}

TEST_F(WhiskerOptionsTest, TheCapLengthShowsInTheRulersUnit) {
  // Set before opening, as the initialisation takes the unit from the ruler.
  theRuler.units = 2;  // points
  ASSERT_TRUE(OpenFor(kBoxKind));
  // The pop-up counts from 1 and the ruler's units from 0, so unit 2 is item 3.
  EXPECT_EQ(ItemValueOf(items, kWOCapUnits), 3);
  // The length is stored in 256ths of a point: 3686 is about 14.4 points. The tolerance leaves
  // room for the counter's rounding.
  EXPECT_NEAR(Value(kWOCapLength), 3686 / 256.0, 0.05);
  double value, maximum, minimum, step;
  WhiskerLengthToCounterValues(2, 3686, &value, &maximum, &minimum, &step);
  EXPECT_EQ(maximum, 144.0);
  // 36864 is 144 points, or 2 inches at 72 points each. That is also the upper limit, so the
  // maximum reads 144 in points and 2 in inches.
  WhiskerLengthToCounterValues(9, 36864, &value, &maximum, &minimum, &step);  // an unknown unit reads as inch
  EXPECT_NEAR(value, 2.0, 1e-9);
  EXPECT_EQ(maximum, 2.0);
}

TEST_F(WhiskerOptionsTest, CapsOffDisablesTheLengthButOKStillSavesIt) {
  theRuler.units = 2;
  ASSERT_TRUE(OpenFor(kBoxKind));
  double twenty = 20;
  SetCounterValue(items, kWOCapLength, &twenty);
  // Setting the box from code does not run its click procedure, so the test disables the length
  // and unit items itself.
  SetItemValue(items, kWOCaps, 0);
  EnableAnItem(items, kWOCapLength, false);
  EnableAnItem(items, kWOCapUnits, false);
  ASSERT_EQ(SaveWhiskerOptionsDialog(items, 1, Handle()), 1);
  const WhiskerOptions o = Options();
  EXPECT_FALSE(o.flags & kWhiskerCaps);
  // The 20 points come back as 5120 although the item was disabled, so turning the caps on again
  // finds the length last entered.
  EXPECT_EQ(+o.capLength, 20 * 256);
}

TEST_F(WhiskerOptionsTest, OKStoresTheTicksAndTheLegendOfAWhiskerChart) {
  ASSERT_TRUE(OpenFor(kWhiskerKind));
  SetItemValue(items, kWOOpenCloseSwitch, 1);
  SetItemValue(items, kWOHideClose, 1);
  SetItemValue(items, kWOTickLegend, 1);
  ASSERT_EQ(SaveWhiskerOptionsDialog(items, 1, Handle()), 1);
  const WhiskerOptions o = Options();
  // The mask takes in the hide-open flag as well, which was not set, so the comparison also proves
  // that it stayed clear.
  EXPECT_EQ(o.flags & (kWhiskerOpenCloseSwitch | kWhiskerHideOpen | kWhiskerHideClose | kWhiskerLegendShown),
            kWhiskerOpenCloseSwitch | kWhiskerHideClose | kWhiskerLegendShown);
}

TEST_F(WhiskerOptionsTest, TheOptionsCommandReachesTheDialogForEveryWhiskerKind) {
  for (ChartKind kind : {kWhiskerKind, kCandleKind, kBoxKind, kVolumeWhiskerKind})
    EXPECT_EQ(OptionsDialogFor(kind), WhiskerOptionsDialog) << StoredChartKind(kind);
}

TEST_F(WhiskerOptionsTest, TheDialogLooksRight) {
  ASSERT_TRUE(OpenFor(kBoxKind));
  ExpectDialogLike(dialog, "box_options_dialog");
  // The first dialog is closed here to make way for the second one, which is left for TearDown.
  DisposeWhiskerOptionsDialog(items);
  CloseADialog(dialog);
  ASSERT_TRUE(OpenFor(kWhiskerKind));
  ExpectDialogLike(dialog, "whisker_options_dialog");
}

}  // namespace
