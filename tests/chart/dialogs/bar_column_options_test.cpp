// The option dialog pattern over the bar and column dialog, that dialog's
// percentage, stacking and show rules, and the bar placement sub-dialog:
// its geometry, its handle drags and its counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "chart/dialogs/bar_column_options_dialog.h"
#include "chart/dialogs/bar_placement_dialog.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/options_dispatch.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/box_builder.h"
#include "drawkit/patterns.h"
#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/windows/windows.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"
#include "tests/chart/dialogs/option_dialog_fixture.h"
#include "tests/support/reference_images.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "tests/support/loaded_patterns.h"

namespace {

using chartdialogs::ChartDialogs;

bool RebuildMarked() {
  Dirty d{};
  return GetFormat(kDirtyItem, 0, 0, &d, sizeof d) <= 0 && (d.words[kDirtyRebuild] & 1);
}

void ClearRebuild() {
  Dirty d{};
  if (GetFormat(kDirtyItem, 0, 0, &d, sizeof d) <= 0) {
    d.words[kDirtyRebuild] = 0;
    SetFormat(kDirtyItem, 0, 0, &d, sizeof d);
  }
}

struct BarColumn : chartdialogs::OptionDialogFixture {
  void TearDown() override {
    if (dialog) CloseADialog(dialog);
    ChartDialogs::TearDown();
  }
  // The segment options a segmentation chart carries (format item 150).
  static void GiveSegmentOptions() {
    uint8_t record[64] = {};
    ASSERT_LE(SetFormat(kFIBubbleOptions, 0, 0, record, sizeof record), 0);
  }
  // The dialog made and initialised for the current chart, not run.
  bool OpenOptions() {
    gl_currentLevel = 0;
    dialog = Open(kBCOptionsDialog, &items);
    BeginBarColumnOptions(window, 0);
    stc_originallyPercentage = 0;
    return InitBarColumnOptionsDialog(items) == 1;
  }
  bool OpenPlacement() {
    gl_currentLevel = 1;
    dialog = Open(kBarPlacementDialog, &items);
    return InitBarPlacementDialog(items) == 1;
  }
  static PlacementRec Placement() {
    PlacementRec p{};
    EXPECT_LE(GetFormat(kFIPlacement, 0, 0, &p, sizeof p), 0);
    return p;
  }
  static void SetPlacement(int16_t series, int16_t category) {
    PlacementRec p{series, category};
    ASSERT_LE(SetFormat(kFIPlacement, 0, 0, &p, sizeof p), 0);
  }
  // The handles whose top row is top, as the dialog's pixels show them:
  // the runs, at least a handle wide, of pixel columns black from that row
  // to the handle's bottom (handles are 10 pixels square), left to right
  // within the diagram's well; right is outside. A handle over a bar may
  // run on into a black column of the bar's pattern, never past its outer
  // edge.
  struct Run {
    int left, right;
  };
  std::vector<Run> Handles(int top) const {
    cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(dialog));
    const DialogItem* it = ItemOf(items, kBPDiagram);
    std::vector<Run> runs;
    for (int x = it->rect.left - 10; x < it->rect.right + 10; x++) {
      bool black = true;
      for (int y = top; y < top + 10 && black; y++) black = refimages::PixelAt(s, x, y) == 0;
      if (!black) continue;
      if (!runs.empty() && runs.back().right == x) runs.back().right = x + 1;
      else runs.push_back(Run{x, x + 1});
    }
    runs.erase(std::remove_if(runs.begin(), runs.end(), [](const Run& r) { return r.right - r.left < 10; }),
               runs.end());
    return runs;
  }
  // The middle box's width as its two handles show it, from the outer edge
  // of one to the outer edge of the other, each 5 pixels beyond its centre.
  int DrawnSeriesWidth() const {
    const DialogItem* it = ItemOf(items, kBPDiagram);
    const std::vector<Run> handles = Handles(it->rect.top + (it->rect.bottom - it->rect.top - 10) / 2);
    EXPECT_EQ(handles.size(), 2u) << "the two series handles";
    return handles.size() == 2 ? (handles[1].right - 5) - (handles[0].left + 5) : 0;
  }
  // The gap between categories as the category handles show it: the slot
  // less the span between the handles' centres at the category's ends.
  int DrawnCategoryGap() const {
    const DialogItem* it = ItemOf(items, kBPDiagram);
    const std::vector<Run> handles = Handles(it->rect.bottom - 15);
    EXPECT_EQ(handles.size(), 2u) << "the two category handles";
    if (handles.size() != 2) return 0;
    const int slot = (it->rect.right - 6) - (it->rect.left + 5);
    return slot - ((handles[1].left + 5) - (handles[0].left + 5));
  }
};

// --- the pattern, over the bar and column dialog -----------------------------------------------

TEST_F(BarColumn, ThePatternAnswersWhatTheRunDidToTheChart) {
  SelectedChart();
  int16_t r = -1;
  // OK untouched: no change.
  Answer({PressReturn()}, [&] { r = BarColumnOptionsDialog(0, window, 0); });
  EXPECT_EQ(r, 0);
  // Show then Cancel: the list byte for byte, a rebuild marked, a change.
  ClearRebuild();
  const std::vector<uint8_t> clean = FormatBytes();
  const bool clip = Flags() & kGFClip;
  Answer({Click(kBCClip), Click(kBCShow), PressEscape()}, [&] { r = BarColumnOptionsDialog(0, window, 0); });
  EXPECT_EQ(r, 1);
  EXPECT_TRUE(RebuildMarked());
  ClearRebuild();
  EXPECT_EQ(FormatBytes(), clean);
  // Show, then OK with nothing new: still a change (the chart was redrawn,
  // so its undo must stay).
  Answer({Click(kBCClip), Click(kBCShow), PressReturn()}, [&] { r = BarColumnOptionsDialog(0, window, 0); });
  EXPECT_EQ(r, 1);
  EXPECT_NE(bool(Flags() & kGFClip), clip);
  // Show, a change, OK.
  const bool legend = !(Flags() & kGFNoLegend);
  Answer({Click(kBCClip), Click(kBCShow), Click(kBCLegend), PressReturn()},
         [&] { r = BarColumnOptionsDialog(0, window, 0); });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(bool(Flags() & kGFClip), clip);
  EXPECT_EQ(bool(Flags() & kGFNoLegend), legend);
}

TEST_F(BarColumn, TheTitleFollowsTheKindAndAnOverlayRunGivesTheBaseRecordBack) {
  const struct { ChartKind kind; int16_t over, base; } kTitles[] = {
      {kColumnSegmentationKind, 132, 130}, {kStackedBarSegmentationKind, 133, 131}, {kStackedBarKind, 93, 94},
      {kFloatingStackedBarKind, 93, 94}, {kFloatingColumnKind, 135, 134}, {kCakeKind, 141, 140},
      {kStackedCakeKind, 146, 145}, {kBarKind, 1, 20}, {kColumnKind, 1, 20}, {kNoChartKind, 0, 0}};
  for (const auto& t : kTitles) {
    EXPECT_EQ(BarColumnTitleIndex(t.kind, 1), t.over) << StoredChartKind(t.kind);
    EXPECT_EQ(BarColumnTitleIndex(t.kind, 0), t.base) << StoredChartKind(t.kind);
  }
  SelectedChart();
  General overlay = theGeneral;
  overlay.kind = 18;
  overlay.flags |= kGFStacked | kGFNoLegend;
  ASSERT_LE(SetFormat(kFIOverlayGeneral, 0, 0, &overlay, sizeof overlay), 0);
  const General base = theGeneral;
  int16_t r = -1;
  Answer({PressReturn()}, [&] { r = BarColumnOptionsDialog(0, window, 1); });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(std::memcmp(&theGeneral, &base, sizeof base), 0);
}

TEST_F(BarColumn, AGapTypedOutOfRangeIsHeldToTheRange) {
  SelectedChart();
  ASSERT_TRUE(OpenPlacement());
  ctl::SetEditText(ItemOf(items, kBPCategoryGap)->control, "5000");
  reinterpret_cast<ItemKeyUpProc>(procs::Lookup(ItemOf(items, kBPCategoryGap)->keyUpProc))(items, kBPCategoryGap);
  EXPECT_EQ(Value(kBPCategoryGap), 1000);
  EXPECT_EQ(SaveBarPlacementDialog(items, 1, Handle()), 1);
  EXPECT_EQ(Placement().categoryGap, 1000);
}

// --- bar and column ------------------------------------------------------------------------------------

TEST_F(BarColumn, PercentageOnAStackedColumnChartScalesTheAxisOnceAndOffGivesItsEndsBack) {
  SelectedChart(kStackedColumnKind);
  const int16_t axis = 1;
  ASSERT_TRUE(OpenOptions());
  Check(kBCPercent, 1);
  ASSERT_EQ(SaveBarColumnOptionsDialog(items, kBCShow, Handle()), 1);
  stc_originallyPercentage = 1;  // what the Show button remembers
  Axis a = ReadAxis(axis);
  EXPECT_EQ(a.options & (kAFAutoMin | kAFAutoMax), 0u);
  EXPECT_EQ(a.maximum.get(), 1.0);
  EXPECT_EQ(a.minimum.get(), 0.0);
  EXPECT_EQ(a.unreversedMin.get(), 0.0);
  EXPECT_EQ(a.unreversedMax.get(), 1.0);
  // The user moves the maximum; OK after the Show leaves the axis alone.
  a.maximum.set(0.8);
  WriteAxis(axis, a);
  ASSERT_EQ(SaveBarColumnOptionsDialog(items, 1, Handle()), 1);
  EXPECT_EQ(ReadAxis(axis).maximum.get(), 0.8);
  EXPECT_TRUE(Flags() & kGFPercent);
  CloseADialog(dialog);
  // Switched off on a chart that had it: automatic ends, limits kept.
  ASSERT_TRUE(OpenOptions());
  EXPECT_EQ(stc_originallyPercentage, 1);
  Check(kBCPercent, 0);
  ASSERT_EQ(SaveBarColumnOptionsDialog(items, 1, Handle()), 1);
  a = ReadAxis(axis);
  EXPECT_EQ(a.options & (kAFAutoMin | kAFAutoMax), uint32_t(kAFAutoMin | kAFAutoMax));
  EXPECT_EQ(a.maximum.get(), 0.8);
  EXPECT_FALSE(Flags() & kGFPercent);
}

TEST_F(BarColumn, PercentageAndNegativeApartExcludeEachOtherOnStackedKinds) {
  SelectedChart(kStackedColumnKind);
  GiveSegmentOptions();
  for (ChartKind kind : {kStackedBarKind, kStackedColumnKind, kStackedColumnSegmentationKind, kStackedBarSegmentationKind}) {
    theChartType = kind;
    theGeneral.kind = StoredChartKind(kind);
    ASSERT_TRUE(OpenOptions()) << StoredChartKind(kind);
    ASSERT_FALSE(Disabled(kBCNegativeApart)) << StoredChartKind(kind);
    Check(kBCPercent, 1);
    EXPECT_EQ(On(kBCNegativeApart), 0) << StoredChartKind(kind);
    EXPECT_TRUE(Disabled(kBCNegativeApart)) << StoredChartKind(kind);
    Check(kBCPercent, 0);
    Check(kBCNegativeApart, 1);
    EXPECT_EQ(On(kBCPercent), 0) << StoredChartKind(kind);
    EXPECT_TRUE(Disabled(kBCPercent)) << StoredChartKind(kind);
    CloseADialog(dialog);
    dialog = 0;
  }
}

TEST_F(BarColumn, KindRulesForThePercentageSizeLegendAndGridBoxes) {
  const struct { ChartKind kind; bool percentOff, sizeLegendOn, stackingOff; } kCases[] = {
      {kCakeKind, true, false, true}, {kStackedCakeKind, true, false, true}, {kFloatingStackedColumnKind, false, false, true}, {kFloatingStackedBarKind, false, false, true},
      {kColumnSegmentationKind, false, true, true}, {kStackedBarSegmentationKind, false, true, false}, {kColumnKind, false, false, true}};
  SelectedChart();
  GiveSegmentOptions();
  for (const auto& c : kCases) {
    // The kind as the dialog reads it, stacked where the kind is.
    theChartType = c.kind;
    theGeneral.kind = StoredChartKind(c.kind);
    const bool stacked = KindIn(c.kind, {kStackedBarSegmentationKind, kStackedCakeKind, kFloatingStackedColumnKind,
                                         kFloatingStackedBarKind});
    theGeneral.flags = stacked ? (theGeneral.flags | kGFStacked) : (theGeneral.flags & ~uint32_t(kGFStacked));
    theGeneral.flags &= ~uint32_t(kGFNegativeApart | kGFPercent);
    ASSERT_TRUE(OpenOptions()) << StoredChartKind(c.kind);
    EXPECT_EQ(Disabled(kBCPercent), c.percentOff) << StoredChartKind(c.kind);
    EXPECT_EQ(!Disabled(kBCSizeLegend), c.sizeLegendOn) << StoredChartKind(c.kind);
    EXPECT_EQ(Disabled(kBCFromZero), c.stackingOff) << StoredChartKind(c.kind);
    CloseADialog(dialog);
    dialog = 0;
  }
  theChartType = kColumnKind;
  theGeneral.kind = StoredChartKind(kColumnKind);
}

TEST_F(BarColumn, DataOnlyUnchecksFrameAndLegendsAndTheSizeLegendBitIsStored) {
  SelectedChart();
  GiveSegmentOptions();
  theChartType = kColumnSegmentationKind;
  theGeneral.kind = StoredChartKind(kColumnSegmentationKind);
  ASSERT_TRUE(OpenOptions());
  Check(kBCFrame, 1);
  Check(kBCLegend, 1);
  Check(kBCSizeLegend, 1);
  Check(kBCDataOnly, 1);
  for (int16_t i : {kBCFrame, kBCLegend, kBCSizeLegend}) EXPECT_EQ(On(i), 0) << i;
  Check(kBCLegend, 1);
  EXPECT_EQ(On(kBCDataOnly), 0);
  Check(kBCSizeLegend, 0);
  ASSERT_EQ(SaveBarColumnOptionsDialog(items, 1, Handle()), 1);
  uint8_t record[64];
  ASSERT_LE(GetFormat(kFIBubbleOptions, 0, 0, record, sizeof record), 0);
  uint32_t word;
  std::memcpy(&word, record + 22, 4);
  EXPECT_TRUE(word & 0x10);
  theChartType = kColumnKind;
  theGeneral.kind = StoredChartKind(kColumnKind);
}

TEST_F(BarColumn, ADepthChartLeavesTheGridWhereItIs) {
  SelectedChart();
  SetGeneralFlags(kGFDepth);
  ASSERT_TRUE(OpenOptions());
  EXPECT_TRUE(Disabled(kBCGridInFront));
  const int16_t before = ScriptItemOnTopOfData(Handle(), StoredChartKind(theChartType), 0, 2);
  SetItemValue(items, kBCGridInFront, before ? 0 : 1);
  ASSERT_EQ(SaveBarColumnOptionsDialog(items, 1, Handle()), 1);
  EXPECT_EQ(ScriptItemOnTopOfData(Handle(), StoredChartKind(theChartType), 0, 2), before);
}

TEST_F(BarColumn, TheDispatcherOpensTheDialogOfTheKind) {
  for (ChartKind kind : {kBarKind, kColumnKind, kStackedBarKind, kStackedColumnKind, kColumnSegmentationKind, kBarSegmentationKind, kStackedColumnSegmentationKind, kStackedBarSegmentationKind, kCakeKind, kStackedCakeKind, kFloatingColumnKind, kFloatingBarKind, kFloatingStackedColumnKind, kFloatingStackedBarKind})
    EXPECT_EQ(OptionsDialogFor(kind), &BarColumnOptionsDialog) << StoredChartKind(kind);
  for (ChartKind kind : {kReservedKind12, kBulletKind})
    EXPECT_EQ(OptionsDialogFor(kind), nullptr) << StoredChartKind(kind);
  EXPECT_NE(OptionsDialogFor(kTimeLineKind), nullptr);  // the time line's own
  SelectedChart();
  EXPECT_EQ(DoOptionsDialogs(46, kColumnKind, kNoChartKind, window), 0);  // no overlay: nothing
  int16_t r = -1;
  Answer({Click(kBCClip), PressReturn()}, [&] { r = DoOptionsDialogs(44, kColumnKind, kNoChartKind, window); });
  EXPECT_EQ(r, 1);
  EXPECT_TRUE(Flags() & kGFClip);
}

// --- bar placement --------------------------------------------------------------------------------------

TEST(PlacementGeometry, TheInverseFormulasUndoTheBoxWidth) {
  // Slot 0..300, 3 boxes, series gap 20 %, category gap 50 %:
  // w = 300 / (3 + 2 * 0.2 + 0.5) = 76.92.
  const double w = 300 / (3 + 2 * 0.2 + 0.5);
  EXPECT_NEAR(GetSeriesGapFromSides(w, 50, 0, 300, 3), 20, 1);
  EXPECT_NEAR(GetCategoryGapFromSides(w * 0.5, 20, 0, 300, 3), 50, 1);
  // Bars 76 pixels wide: (300 - 38 - 228) / 152 = 22.37 %, stored 22.
  EXPECT_EQ(GetSeriesGapFromSides(76, 50, 0, 300, 3), 22);
  EXPECT_EQ(GetSeriesGapFromSides(0, 50, 0, 300, 3), GetSeriesGapFromSides(1, 50, 0, 300, 3));  // w kept at 1
  EXPECT_EQ(GetSeriesGapFromSides(40, 50, 0, 300, 1), 0);                                       // one box
  EXPECT_EQ(GetCategoryGapFromSides(400, 0, 0, 300, 3), 32767);  // the drag's clamp takes it to 1000
}

TEST_F(BarColumn, TheDiagramUsesTheEngineBoxWidthAndDragsMoveTheGapsByTwiceTheDistance) {
  SelectedChart();
  SetPlacement(20, 50);
  ASSERT_TRUE(OpenPlacement());
  DialogItem* it = ItemOf(items, kBPDiagram);
  ASSERT_TRUE(it && it->drawProc);
  ShowADialog(dialog);
  DrawItemNow(items, kBPDiagram);
  // Three boxes: w = (R - L) / (3 + 2 * 0.2 + 0.5).
  const double L = it->rect.left + 5, R = it->rect.right - 6;
  const int width = DrawnSeriesWidth();
  EXPECT_NEAR(width, int((R - L) / (3 + 2 * 0.2 + 0.5)), 1);
  PlacementDragStep(items, kRightSeriesHandle, 4);
  EXPECT_NEAR(DrawnSeriesWidth(), width + 8, 1);
  EXPECT_LT(Value(kBPSeriesGap), 20);
  const int gap = DrawnCategoryGap();
  EXPECT_NEAR(gap, DrawnSeriesWidth() / 2, 2) << "a category gap of 50 % is half a bar";
  PlacementDragStep(items, kRightCategoryHandle, 3);
  EXPECT_NEAR(DrawnCategoryGap(), gap - 6, 2);
  // 12.9 % is stored as 12.
  double v = 12.9;
  SetCounterValue(items, kBPCategoryGap, &v);
  ASSERT_EQ(SaveBarPlacementDialog(items, 1, Handle()), 1);
  EXPECT_EQ(Placement().categoryGap, 12);
}

TEST_F(BarColumn, DepthKeepsTheSeriesGapFromGoingNegativeByEveryPath) {
  SelectedChart(kColumnKind);
  SetGeneralFlags(kGFDepth);
  SetPlacement(0, 50);
  ASSERT_TRUE(OpenPlacement());
  DrawItemNow(items, kBPDiagram);
  PlacementDragStep(items, kRightSeriesHandle, 40);  // far wider bars: an overlap
  EXPECT_EQ(Value(kBPSeriesGap), 0);
  DialogItem* it = ItemOf(items, kBPSeriesGap);
  auto step = reinterpret_cast<CounterStepProc>(
      procs::Lookup(reinterpret_cast<CounterRecord*>(*Handle(it->dataHandle))->stepProc));
  ASSERT_TRUE(step);
  step(items, kBPSeriesGap, -1);
  EXPECT_EQ(Value(kBPSeriesGap), 0);
  ctl::SetEditText(it->control, "-30");
  reinterpret_cast<ItemKeyUpProc>(procs::Lookup(ItemOf(items, kBPSeriesGap)->keyUpProc))(items, kBPSeriesGap);
  EXPECT_EQ(Value(kBPSeriesGap), 0);
  ASSERT_EQ(SaveBarPlacementDialog(items, 1, Handle()), 1);
  EXPECT_EQ(Placement().seriesGap, 0);
}

TEST_F(BarColumn, OneBoxACategoryDisablesTheSeriesGap) {
  for (ChartKind kind : {kBoxKind, kHistogramKind, kParetoKind}) {
    SelectedChart();
    theChartType = kind;
    ASSERT_TRUE(OpenPlacement()) << StoredChartKind(kind);
    EXPECT_TRUE(Disabled(kBPSeriesGap)) << StoredChartKind(kind);
    EXPECT_TRUE(Disabled(kBPSeriesTitle)) << StoredChartKind(kind);
    CloseADialog(dialog);
    dialog = 0;
  }
  theChartType = kColumnKind;
}

TEST_F(BarColumn, DialogsLookAsTheyShould) {
  testpatterns::LoadedPatterns patterns;  // the boxes' fills
  patterns.Load();
  SelectedChart();
  ASSERT_TRUE(OpenOptions());
  ExpectDialogLike(dialog, "bar_column_options");
  CloseADialog(dialog);
  ASSERT_TRUE(OpenPlacement());
  ExpectDialogLike(dialog, "bar_placement");
}

}  // namespace
