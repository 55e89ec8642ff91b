// The free contour options: what the axes-only choice opens with, the tick
// length in points, the level labels' "None", the table kind's disabled
// items, Cancel putting the plot frame back, and how the dialog looks. The
// dialog works on the contour record of the selected chart, here stored on
// a column chart so that no contour build is needed.
#include <gtest/gtest.h>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/free_contour_options_dialog.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/options_dispatch.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/engine/plot_frame.h"
#include "chart/kinds/contour/contour_context.h"
#include "platform/memory/memory.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"

namespace {

using chartdialogs::ChartDialogs;

// Opens the dialog on a chart whose kind is only pretended, so the real kind is remembered and
// given back at the end.
struct FreeContourTest : ChartDialogs {
  void TearDown() override {
    Close();
    theChartType = keptKind;
    ChartDialogs::TearDown();
  }
  void Close() {
    if (!dialog) return;
    DisposeFreeContourOptionsDialog(items);
    CloseADialog(dialog);
    dialog = 0;
  }
  // The chart is made as a column chart, then the contour record and the flags are stored, and the
  // kind is switched last, just before the set-up reads them. An open dialog is not closed here,
  // so a test must call Close before calling this again.
  bool OpenAs(ChartKind kind, uint32_t generalFlags) {
    if (!MakeSelectedChart(kColumnKind, 2)) return false;
    FreeContourOptions o{};
    o.bits = kContourLabels | kContourDTicks;
    o.labelSpacing.set(4);
    o.tickSpacing.set(0.125);
    // Lengths are in 256ths of a point: 768 is 3 points.
    o.tickLength = 768;
    o.labelPlacement = 2;
    SetFormat(kContourOptionsItem, 0, 0, &o, sizeof o);
    // Both flags are cleared first, so that the caller's argument alone decides which of them is
    // set.
    theGeneral.flags = (theGeneral.flags & ~uint32_t(kGFDataOnly | kGFFrame)) | generalFlags;
    SetFormat(kFIGeneral, 0, 0, &theGeneral, sizeof theGeneral);
    keptKind = theChartType;
    theChartType = kind;
    dialog = Open(kFreeContourOptionsDialog, &items);
    return InitFreeContourOptionsDialog(items) == 1;
  }
  static FreeContourOptions Stored() {
    FreeContourOptions o{};
    GetFormat(kContourOptionsItem, 0, 0, &o, sizeof o);
    return o;
  }
  WindowRef dialog = 0;
  // Without a value until OpenAs has run; Close tests dialog before it uses this.
  DialogItemListH items;
  ChartKind keptKind = kNoChartKind;
};

TEST_F(FreeContourTest, NeitherDataOnlyNorFrameOpensWithAxesOnlyAndTheFrameTurnsItOff) {
  ASSERT_TRUE(OpenAs(kXYZContourLineKind, 0));
  EXPECT_TRUE(ItemIsOn(items, kFCAxesOnly));
  EXPECT_EQ(ItemValueOf(items, kFCLabels), 2);
  SetItemValue(items, kFCFrame, 1);
  // The value is set first and the click run after it, because the click procedure brings
  // axes-only into line with the frame box as it then stands.
  ClickItem(items, kFCFrame);
  EXPECT_FALSE(ItemIsOn(items, kFCAxesOnly));
  Close();
  ASSERT_TRUE(OpenAs(kXYZContourLineKind, kGFFrame));
  EXPECT_FALSE(ItemIsOn(items, kFCAxesOnly));
}

TEST_F(FreeContourTest, TheTickLengthIsStoredIn256thsAndNoLabelsStoresZero) {
  ASSERT_TRUE(OpenAs(kXYZContourLineKind, kGFFrame));
  double length = 2.5;
  SetCounterValue(items, kFCTickLength, &length);
  SetItemValue(items, kFCLabels, kNoContourLabels);
  ASSERT_EQ(SaveFreeContourOptionsDialog(items, 1, Handle()), 1);
  const FreeContourOptions o = Stored();
  // 2.5 points times 256 is 640.
  EXPECT_EQ(o.tickLength, 640);
  // "None" is an item of the pop-up but not a stored placement: it is written as placement 0 with
  // the label bit off, and the set-up has to turn that back into the item.
  EXPECT_EQ(o.labelPlacement, 0);
  EXPECT_FALSE(o.bits & kContourLabels);
  Close();
  // Opened by hand because OpenAs would store its own record again, with placement 2, over the one
  // just saved.
  dialog = Open(kFreeContourOptionsDialog, &items);
  ASSERT_EQ(InitFreeContourOptionsDialog(items), 1);
  EXPECT_EQ(ItemValueOf(items, kFCLabels), kNoContourLabels) << "reopened on None";
}

TEST_F(FreeContourTest, TheTableKindDisablesSymbolsOutlineAndClip) {
  ASSERT_TRUE(OpenAs(kContourLineKind, kGFFrame));
  for (int16_t i : {kFCSymbols, kFCEdges, kFCClip}) EXPECT_TRUE(ItemDisabled(items, i)) << i;
  // Both kinds must lead to an options dialog, even though the table kind has some of its items
  // disabled.
  EXPECT_NE(OptionsDialogFor(kXYZContourLineKind), nullptr);
  EXPECT_NE(OptionsDialogFor(kContourLineKind), nullptr);
}

TEST_F(FreeContourTest, CancelPutsThePlotFrameBack) {
  ASSERT_TRUE(OpenAs(kXYZContourLineKind, kGFFrame));
  const LargeRect before = PlotFrame();
  Handle snapshot = SaveOldChartFormat();
  ASSERT_TRUE(snapshot);
  LargeRect moved = before;
  // The frame is moved after the snapshot was taken, so the snapshot still holds the old one.
  moved.right += 5000;
  SetPlotFrame(moved);
  // Answer 2 is Cancel: the save procedure is called for it too, and restores from the snapshot.
  ASSERT_EQ(SaveFreeContourOptionsDialog(items, 2, snapshot), 1);
  // Loads the chart's globals from the list again, so that the frame read next is the restored one
  // and not a value still held from the move.
  SetFormatGlobals(chartId);
  EXPECT_EQ(PlotFrame().right, before.right);
  // The snapshot remains the test's own after the save procedure has used it.
  mem::DisposeHandle(snapshot);
}

TEST_F(FreeContourTest, TheDialogLooksRight) {
  ASSERT_TRUE(OpenAs(kXYZContourLineKind, kGFFrame));
  ExpectDialogLike(dialog, "free_contour_options");
}

}  // namespace
