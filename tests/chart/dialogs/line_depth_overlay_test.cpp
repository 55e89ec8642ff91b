// The line, area and high-low option dialogs, the depth dialog and the
// overlay dialog: what they open with for a chart, what their clicks keep
// consistent, what they store, and how they look.
#include <gtest/gtest.h>

#include <cstring>

#include "chart/dialogs/bar_placement_dialog.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/depth_dialog.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/line_options_dialogs.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/overlay_dialog.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/gather.h"
#include "chart/engine/overlay.h"
#include "chart/objects/kind_chooser.h"
#include "chart/objects/new_chart_dialog.h"
#include "platform/controls/controls.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"
#include "tests/chart/dialogs/option_dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"

namespace {

using chartdialogs::ChartDialogs;

// Runs dialogs of different kinds one after another, keeping the dispose procedure of the open one
// so that it can be closed without knowing which it is.
struct OptionDialogs : chartdialogs::OptionDialogFixture {
  void TearDown() override {
    if (dialog) {
      if (dispose) dispose(items);
      CloseADialog(dialog);
    }
    ChartDialogs::TearDown();
  }
  // The dialog open before is disposed of with its own procedure, before that is replaced by the
  // new one. A dialog that needs no disposal passes none, and then only its window is closed.
  bool OpenWith(int16_t number, ChartDialogInit init, ChartDialogDispose done = nullptr) {
    if (dialog) {
      if (dispose) dispose(items);
      CloseADialog(dialog);
    }
    gl_currentLevel = 0;
    dialog = Open(number, &items);
    dispose = done;
    return init(items) == 1;
  }
  ChartDialogDispose dispose = nullptr;
};

// --- line, area, high-low ----------------------------------------------------------------------------

TEST_F(OptionDialogs, AFlatLineChartHidesPlacementAndFilledLinesRuleTheConnections) {
  SelectedChart(kLineKind);
  ASSERT_TRUE(OpenWith(kLineOptionsDialog, InitLineStepAreaOptionsDialog));
  // Placement has a meaning only with depth, so a flat chart hides it.
  EXPECT_TRUE(Hidden(kLOPlacement));
  Check(kLOConnected, 1);
  Check(kLOAcrossMissing, 1);
  Check(kLOFilled, 1);
  // Checking filled turns lines across missing values off and locks that box. It is usable again
  // only when the lines are connected and not filled, while the filled option is usable only with
  // filled on.
  EXPECT_EQ(On(kLOAcrossMissing), 0);
  EXPECT_TRUE(Disabled(kLOAcrossMissing));
  EXPECT_FALSE(Disabled(kLOFilledOption));
  Check(kLOFilled, 0);
  EXPECT_TRUE(Disabled(kLOFilledOption));
  EXPECT_FALSE(Disabled(kLOAcrossMissing));
  Check(kLOConnected, 0);
  EXPECT_TRUE(Disabled(kLOAcrossMissing));
}

TEST_F(OptionDialogs, SavingFilledLinesClearsTheDepthFlag) {
  SelectedChart(kLineKind);
  SetGeneralFlags(kGFDepth);
  ASSERT_TRUE(OpenWith(kLineOptionsDialog, InitLineStepAreaOptionsDialog));
  EXPECT_FALSE(Hidden(kLOPlacement));  // depth shows the placement button
  Check(kLOFilled, 1);
  // The dialog already shows the chart as flat here, but the stored depth flag is only cleared by
  // the save.
  EXPECT_TRUE(Hidden(kLOPlacement));
  ASSERT_EQ(SaveLineStepAreaOptionsDialog(items, 1, Handle()), 1);
  EXPECT_FALSE(ReadGeneral().flags & kGFDepth);
  uint32_t line = 0;
  ASSERT_LE(GetFormat(kFILineOptions, 0, 0, &line, sizeof line), 0);
  EXPECT_TRUE(line & kLineFilled);
}

TEST_F(OptionDialogs, TheXYColumnKindUsesItsOwnItems) {
  SelectedChart(kXYColumnKind);
  ASSERT_TRUE(OpenWith(kLineOptionsDialog, InitLineStepAreaOptionsDialog));
  // This kind shares the dialog with the line kinds: its own items are enabled and the ones for
  // connecting, filling and the axes are disabled.
  for (int16_t i : {kLOXYColumn, kLOSpecialAxis3, kLOSpecialAxis1}) EXPECT_FALSE(Disabled(i)) << i;
  for (int16_t i : {kLOAcrossMissing, kLOConnected, kLOFilled, kLOFilledOption, kLOAxisA, kLOAxisB})
    EXPECT_TRUE(Disabled(i)) << i;
  Check(kLOXYColumn, 1);
  ASSERT_EQ(SaveLineStepAreaOptionsDialog(items, 1, Handle()), 1);
  uint32_t line = 0;
  ASSERT_LE(GetFormat(kFILineOptions, 0, 0, &line, sizeof line), 0);
  EXPECT_TRUE(line & kLineXYColumn);
}

TEST_F(OptionDialogs, AnyClipChangeMarksTheGatherDirty) {
  SelectedChart(kHiLoKind);
  ASSERT_TRUE(OpenWith(kHiloOptionsDialog, InitHiloOptionsDialog));
  // Copies the bytes out, because the handle's contents change in place and two handles would
  // compare as equal.
  auto gather = [] {
    Handle list = GetGatherList();
    return std::vector<uint8_t>(*list, *list + mem::GetSize(list));
  };
  SaveClipDataCheckbox(items, kHOClip);  // unchanged: the gather stays clean
  const std::vector<uint8_t> clean = gather();
  // Flips the box from whichever state it opened in, so the test does not depend on the chart's
  // default.
  Check(kHOClip, On(kHOClip) ? 0 : 1);
  const uint32_t before = theGeneral.flags;
  SaveClipDataCheckbox(items, kHOClip);
  EXPECT_NE(theGeneral.flags & kGFClip, before & kGFClip);
  EXPECT_NE(gather(), clean);
}

TEST_F(OptionDialogs, HighLowKeepsLinesAcrossMissingValues) {
  SelectedChart(kHiLoKind);
  SetGeneralFlags(kGFAcrossMissing, kGFConnected);
  ASSERT_TRUE(OpenWith(kHiloOptionsDialog, InitHiloOptionsDialog));
  EXPECT_TRUE(Disabled(kHOConnected));
  EXPECT_TRUE(Disabled(kHOAcrossMissing));
  ASSERT_EQ(SaveHiloOptionsDialog(items, 1, Handle()), 1);
  // A disabled box must not be read as a refusal: the save keeps the flag that the chart already
  // had.
  EXPECT_TRUE(ReadGeneral().flags & kGFAcrossMissing);
}

TEST_F(OptionDialogs, AreaPercentageAndStackingAreStored) {
  SelectedChart(kAreaKind);
  ASSERT_TRUE(OpenWith(kAreaOptionsDialog, InitAreaOptionsDialog));
  Check(kAOPercent, 1);
  Check(kAOFromZero, 1);
  // From zero and from the axis exclude each other, so checking one clears the other.
  EXPECT_EQ(On(kAOFromAxis), 0);
  ASSERT_EQ(SaveAreaOptionsDialog(items, 1, Handle()), 1);
  const General g = ReadGeneral();
  EXPECT_TRUE(g.flags & kGFPercent);
  EXPECT_TRUE(g.flags & kGFStackFromZero);
}

// --- depth -----------------------------------------------------------------------------------------------

TEST_F(OptionDialogs, OverlappingBarsOpenTheDepthDialogWithItsGroupInactive) {
  SelectedChart();
  PlacementRec overlap{-20, 50};
  // The placement is stored before the dialog opens because the set-up judges from it whether
  // depth can be offered.
  ASSERT_LE(SetFormat(kFIPlacement, 0, 0, &overlap, sizeof overlap), 0);
  ASSERT_TRUE(OpenWith(kDepthDialog, InitDepthDialog, DisposeDepthDialog));
  EXPECT_TRUE(Hidden(kDDNote));
  EXPECT_FALSE(ctl::IsControlActive(ItemControlByID(items, kDDGroup)));
}

TEST_F(OptionDialogs, DepthOnStoresFivePointsAndTheCountersKeepTheirLimits) {
  SelectedChart();
  ASSERT_TRUE(OpenWith(kDepthDialog, InitDepthDialog, DisposeDepthDialog));
  Check(kDDDepthOn, 1);
  EXPECT_TRUE(ctl::IsControlActive(ItemControlByID(items, kDDGroup)));
  ASSERT_EQ(SaveDepthDialog(items, 1, Handle()), 1);
  DepthRec d{};
  ASSERT_LE(GetFormat(kFIDepth, 0, 0, &d, sizeof d), 0);
  // Turning depth on with none stored gives 5 points each way, and 5 times 256 is 1280.
  EXPECT_EQ(d.vertical, 1280);
  EXPECT_EQ(d.horizontal, 1280);
  EXPECT_TRUE(ReadGeneral().flags & kGFDepth);
  // Typing 300 gives 250; arrows step by 2 and stop at the limit.
  ctl::SetEditText(ItemOf(items, kDDVertical)->control, "300");
  // Setting the text does not change the amount by itself; this call reads the text and holds it
  // to the limit of 250.
  DepthAmountTextAdjust(items, kDDVertical);
  EXPECT_EQ(Value(kDDVertical), 250);
  // A step up would give 252 and is held at 250; the step down below gives 248.
  IncrementDepthAmount(items, kDDVertical, 1);
  EXPECT_EQ(Value(kDDVertical), 250);
  IncrementDepthAmount(items, kDDVertical, -1);
  EXPECT_EQ(Value(kDDVertical), 248);
  // Both amounts 0 turn depth off; off stores 0.
  for (int16_t i : {kDDVertical, kDDHorizontal}) {
    // Depth goes off only when both amounts are 0, so a single zero still leaves depth in one
    // direction.
    ctl::SetEditText(ItemOf(items, i)->control, "0");
    DepthAmountTextAdjust(items, i);
  }
  EXPECT_EQ(On(kDDDepthOn), 0);
  Check(kDDDepthOn, 0);
  EXPECT_EQ(Value(kDDVertical), 0);
  ASSERT_EQ(SaveDepthDialog(items, 1, Handle()), 1);
  ASSERT_LE(GetFormat(kFIDepth, 0, 0, &d, sizeof d), 0);
  EXPECT_EQ(d.vertical, 0);
  EXPECT_FALSE(ReadGeneral().flags & kGFDepth);
}

TEST_F(OptionDialogs, NoStoredDepthAndDepthOffStoresNothingAndTheFaceMovesAtMost25) {
  SelectedChart();
  ASSERT_TRUE(OpenWith(kDepthDialog, InitDepthDialog, DisposeDepthDialog));
  // Copied after the dialog is open, so the comparison covers the save alone.
  const std::vector<uint8_t> before = FormatBytes();
  ASSERT_EQ(SaveDepthDialog(items, 1, Handle()), 1);
  EXPECT_EQ(FormatBytes(), before);
  Rect item{0, 0, 130, 130}, base{}, face{};
  DepthFaces(item, 200, -200, &base, &face);
  // The amounts 200 and -200 are both cut to 25. A positive first amount moves the face left of
  // the base, and a negative second one moves it down, so the tops differ by -25.
  EXPECT_EQ(base.left - face.left, 25);
  EXPECT_EQ(base.top - face.top, -25);
}

// --- overlay -----------------------------------------------------------------------------------------------

TEST(OverlayFilter, OffersTheTemplatesOfTheBaseKind) {
  // Builds a template with just the bytes the filter is tried on, the menu class and the kind.
  // Despite the function's name, an answer other than 0 means the template is offered.
  auto offered = [](int16_t base, int16_t kind, uint8_t menuClass = 1) {
    TemplateDesc t{};
    t.bytes[1] = menuClass, t.bytes[2] = 1, t.bytes[3] = uint8_t(kind);
    return DisableChartTypes(&t, base) != 0;
  };
  // The filter also looks at the chart's general flags. It is a plain global and this test has no
  // chart, so the flags are set here for each part.
  theGeneral.flags = 0;
  for (int16_t k : {1, 3, 17}) EXPECT_TRUE(offered(1, k)) << k;
  EXPECT_FALSE(offered(1, 2));
  for (int16_t k : {3, 4, 14, 2, 18}) EXPECT_TRUE(offered(2, k)) << k;
  EXPECT_FALSE(offered(2, 1));
  theGeneral.flags = kGFSwitched;
  // With the switched flag, base 2 is offered kinds 1 and 17 and refused 2, the reverse of what it
  // gets without the flag.
  EXPECT_TRUE(offered(2, 1));
  EXPECT_TRUE(offered(2, 17));
  EXPECT_FALSE(offered(2, 2));
  theGeneral.flags = 0;
  for (int16_t k = 1; k <= 76; k++) EXPECT_FALSE(offered(73, k)) << k;
  // Kind 3 on base 2 was accepted above with class 1, so these refusals come from the menu class
  // alone.
  for (uint8_t c : {6, 7, 8, 9, 11, 12, 13, 14, 15, 18}) EXPECT_FALSE(offered(2, 3, c)) << int(c);
  // With 5 series the overlay takes 4 and 5, with 4 it takes 3 and 4.
  EXPECT_EQ(AutomaticFirstSeries(5), 4);
  EXPECT_EQ(AutomaticFirstSeries(4), 3);
}

TEST_F(OptionDialogs, ALineOverlayFromTheThirdSeriesIsStored) {
  SelectedChart();
  ASSERT_TRUE(OpenWith(kOverlayDialog, InitOverlayDialog, DisposeOverlayDialog));
  EXPECT_EQ(On(kODNone), 1);
  EXPECT_TRUE(Disabled(kODTemplates));
  Check(kODOverlay, 1);
  EXPECT_FALSE(Disabled(kODTemplates));
  // The line template of the catalogue.
  bool found = false;
  for (int16_t c = 1; c <= 20 && !found; c++)
    for (int16_t i = 0; i < 40 && !found; i++) {
      // Left without a value: ReturnInfo fills it, and && keeps the kind from being read when it
      // answers 0.
      TemplateDesc t;
      if (ReturnInfo(int16_t(kClassSubmenuBase + c), i, &t) && t.kind() == 3) {
        // These globals stand for the user's click on a template; the save takes the chosen
        // template from them, as it has no argument for it.
        CurrentClass = c, CurrentItem = i;
        found = true;
      }
    }
  ASSERT_TRUE(found);
  double first = 3;
  SetCounterValue(items, kODFirstSeries, &first);
  ASSERT_EQ(SaveOverlayDialog(items, 1, Handle()), 1);
  OverlayInfo info{};
  ASSERT_LE(GetFormat(kFIOverlayAxes, 0, 0, &info, sizeof info), 0);
  EXPECT_EQ(info.kind, 3);
  EXPECT_EQ(info.firstSeries, 3);
  // Automatic: 3 series give the third.
  Check(kODAutomatic, 1);
  // The chart has three series, so automatic gives the last one. The series group goes inactive
  // because its number is no longer the user's to set.
  EXPECT_EQ(Value(kODFirstSeries), 3);
  EXPECT_FALSE(ctl::IsControlActive(ItemControlByID(items, kODSeriesGroup)));
}

TEST_F(OptionDialogs, DialogsLookAsTheyShould) {
  // A line chart underlies all three pictures, and the boxes checked below show the groups in
  // their active state.
  SelectedChart(kLineKind);
  ASSERT_TRUE(OpenWith(kLineOptionsDialog, InitLineStepAreaOptionsDialog));
  ExpectDialogLike(dialog, "line_options");
  ASSERT_TRUE(OpenWith(kDepthDialog, InitDepthDialog, DisposeDepthDialog));
  Check(kDDDepthOn, 1);
  ExpectDialogLike(dialog, "depth_options");
  ASSERT_TRUE(OpenWith(kOverlayDialog, InitOverlayDialog, DisposeOverlayDialog));
  Check(kODOverlay, 1);
  ExpectDialogLike(dialog, "overlay_options");
}

}  // namespace
