// The binning dialog and the histogram and Pareto options: what the range
// counters, the automatic boxes, the edge side and the label position do,
// what OK stores in the binning record and the category axis, the refused
// ranges, the overlay variant, the grid rule of charts with depth, and how
// the dialogs look.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chart/dialogs/binning_dialog.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/histogram_options_dialogs.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/options_dispatch.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/kinds/2d/histogram_binning.h"
#include "chart/objects/chart_element.h"
#include "foundation/messages.h"
#include "platform/memory/memory.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

namespace {

using chartdialogs::ChartDialogs;


// Drives the binning, histogram options and Pareto options dialogs through their own procedures,
// without running them except in the overlay test. A test makes a chart of one series by twelve
// categories, may write a binning record into its format list, opens a dialog and runs its init
// procedure. It then changes items, calls click or key-up procedures by hand, saves, and reads the
// records back. A save answers 1 when it accepts and 0 when it refuses. The open dialog lives in
// one member, so it must be closed before another is opened, and teardown closes the last one
// before the chart goes.
struct BinningTest : ChartDialogs {
  void TearDown() override {
    Close();
    ChartDialogs::TearDown();
  }
  // Zeroing the member makes a second call harmless, so a test may close its dialog itself and
  // TearDown can still call this.
  void Close() {
    if (!dialog) return;
    CloseADialog(dialog);
    dialog = 0;
  }
  bool MakeSelected(ChartKind kind) { return MakeSelectedChart(kind, 1, 12); }
  // The record has to be stored after the chart is made current and before the init procedure
  // reads it. False can mean either that the chart was not made or that the init procedure
  // refused.
  bool OpenBinning(ChartKind kind, const BinInfoRec* stored = nullptr) {
    if (!MakeSelected(kind)) return false;
    if (stored) SetFormat(kBinInfoItem, 0, 0, stored, sizeof *stored);
    dialog = Open(kBinningDialog, &items);
    return InitDchBinningDialog(items) == 1;
  }
  bool OpenOptions(ChartKind kind, int16_t number) {
    if (!MakeSelected(kind)) return false;
    dialog = Open(number, &items);
    return (number == kParetoOptionsDialog ? InitParetoOptionsDialog(items) : InitHistogramOptionsDialog(items)) == 1;
  }
  double Value(int16_t item) const {
    double v = 0;
    GetCounterValue(items, item, &v);
    return v;
  }
  void Put(int16_t item, double v) const { SetCounterValue(items, item, &v); }
  // Builds a length-prefixed string: "3" becomes the byte 1 followed by the character. The buffer
  // leaves room for 127 characters. No item procedure is called here, so a test follows it with
  // KeyUp.
  void TypeInto(int16_t item, const std::string& text) const {
    unsigned char p[128];
    p[0] = uint8_t(text.size());
    std::memcpy(p + 1, text.data(), text.size());
    SetNewText(items, item, p);
  }
  void Click(int16_t item) const { ClickItem(items, item); }
  void KeyUp(int16_t item) const { KeyUpItem(items, item); }
  static BinInfoRec Bins() {
    BinInfoRec b{};
    GetFormat(kBinInfoItem, 0, 0, &b, sizeof b);
    return b;
  }
  // Method 2 is the one that uses the given start, end and width. Fields not named here stay zero,
  // so labelStyle is 0 unless a test changes it.
  static BinInfoRec Ranges(double start, double end, double width, uint8_t flags = 0) {
    BinInfoRec b{};
    b.method = 2;
    b.minimum.set(start);
    b.maximum.set(end);
    b.step.set(width);
    b.flags = flags;
    return b;
  }
  static uint32_t AxisFlags(int16_t axis) { return ReadAxis(axis).options; }
  WindowRef dialog = 0;
  DialogItemListH items;
};

TEST_F(BinningTest, TypingOrSteppingARangeCounterTurnsItsAutomaticBoxOff) {
  const BinInfoRec all = Ranges(0, 50, 5, kBinAutoMin | kBinAutoMax | kBinAutoStep);
  ASSERT_TRUE(OpenBinning(kHistogramKind, &all));
  for (int16_t box : {kBDAutoStart, kBDAutoEnd, kBDAutoWidth}) EXPECT_TRUE(ItemIsOn(items, box));
  // Control 109 follows the start's automatic box: inactive while the box is on, active once
  // typing has turned it off.
  EXPECT_FALSE(ctl::IsControlActive(ItemControlByID(items, 109)));
  KeyUp(kBDStart);  // a key that changed nothing
  EXPECT_TRUE(ItemIsOn(items, kBDAutoStart));
  // The text must differ from what the counter showed, since a key-up alone has just been seen to
  // leave the box on.
  TypeInto(kBDStart, "3");
  KeyUp(kBDStart);
  EXPECT_FALSE(ItemIsOn(items, kBDAutoStart));
  EXPECT_TRUE(ctl::IsControlActive(ItemControlByID(items, 109)));
  EXPECT_TRUE(IncCounter(items, kBDEnd, 1));
  Click(kBDEnd);  // the arrows' action calls the click procedure after the step
  EXPECT_FALSE(ItemIsOn(items, kBDAutoEnd));
  // Each counter clears only its own box, so the width, which was never touched, stays automatic.
  EXPECT_TRUE(ItemIsOn(items, kBDAutoWidth));
}

TEST_F(BinningTest, ARangeRunningBackwardsIsPutRightAndTheDialogStaysOpen) {
  const BinInfoRec bins = Ranges(0, 50, 5);
  ASSERT_TRUE(OpenBinning(kHistogramKind, &bins));
  // Start and end are both 50 here, the boundary case, and the save accepts it and stores 50.
  Put(kBDStart, 50);
  EXPECT_EQ(SaveDchBinningDialog(items, 1, Handle()), 1) << "a start equal to the end passes";
  EXPECT_EQ(Bins().minimum.get(), 50);
  // With the end at 50, a start of 60 is refused and the field is rewritten to 49, one below the
  // end. The record still holds the 50 of the save before.
  Put(kBDStart, 60);
  EXPECT_EQ(SaveDchBinningDialog(items, 1, Handle()), 0);
  EXPECT_EQ(Value(kBDStart), 49);
  EXPECT_EQ(Bins().minimum.get(), 50) << "nothing stored";
  // Far more bins than a chart can hold are refused at the width.
  Put(kBDStart, -1e300);
  Put(kBDEnd, 1e300);
  Put(kBDWidth, 1);
  EXPECT_EQ(SaveDchBinningDialog(items, 1, Handle()), 0);
  // The refusal leaves the width as the current text item, where the user can correct it.
  EXPECT_EQ(GetCurrentTextItem(items), kBDWidth);
}

TEST_F(BinningTest, TheLabelPositionSetsTheCategoryAxisPlacement) {
  struct Case {
    // The first two fields are what the test chooses; the rest are what it expects. Each axis
    // field holds its flag or 0, so the two can be joined with OR into one expected value.
    bool atEdges, ends;
    uint32_t centred, onEdges;
    bool textLabels;
  } const kCases[] = {
      {true, true, kBinAxisLabelsCentred, 0, false},
      {true, false, 0, kBinAxisLabelsOnEdges, false},
      {false, false, kBinAxisLabelsCentred, kBinAxisLabelsOnEdges, true},
  };
  // Every case gets a new chart and a new dialog, so no flag saved by one case can satisfy the
  // next.
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.atEdges << c.ends);
    const BinInfoRec bins = Ranges(0, 50, 5);
    ASSERT_TRUE(OpenBinning(kHistogramKind, &bins));
    Click(c.atEdges ? kBDLabelsAtEdges : kBDLabelsBetween);
    SetItemValue(items, kBDEnds, c.ends ? 1 : 0);
    ASSERT_EQ(SaveDchBinningDialog(items, 1, Handle()), 1);
    // The mask leaves the axis's other options out of the comparison. With labels between the
    // edges, both placement flags are expected together.
    EXPECT_EQ(AxisFlags(3) & (kBinAxisLabelsCentred | kBinAxisLabelsOnEdges), c.centred | c.onEdges);
    EXPECT_EQ((Bins().flags & kBinTextLabels) != 0, c.textLabels);
    EXPECT_EQ((Bins().flags & kBinOpenEnds) != 0, c.ends);
    Close();
  }
}

TEST_F(BinningTest, TheEdgeSideShowsItsLabelPopupAndBothHoldOneValue) {
  // Text labels are stored so that the dialog opens with the labels in the bins; the lower edge is
  // the side shown, as no upper flag is set.
  const BinInfoRec bins = Ranges(0, 50, 5, kBinTextLabels);
  ASSERT_TRUE(OpenBinning(kHistogramKind, &bins));
  EXPECT_FALSE(ItemHidden(items, kBDLabelPopup));
  EXPECT_TRUE(ItemHidden(items, kBDLabelPopupUpper));
  Click(kBDUpperBin);
  EXPECT_TRUE(ItemHidden(items, kBDLabelPopup));
  EXPECT_FALSE(ItemHidden(items, kBDLabelPopupUpper));
  // A label chosen while the numbers stand on the edges moves the labels
  // into the bins.
  Click(kBDLabelsAtEdges);
  EXPECT_TRUE(ItemDisabled(items, kBDLabelPopupUpper));
  // The click on kBDLabelsAtEdges has just disabled this popup, so the test enables it by hand
  // before choosing from it.
  EnableAnItem(items, kBDLabelPopupUpper, true);
  SetItemValue(items, kBDLabelPopupUpper, 3);
  Click(kBDLabelPopupUpper);
  EXPECT_EQ(ItemValueOf(items, kBDLabelPopup), 3);
  EXPECT_TRUE(ItemIsOn(items, kBDLabelsBetween));
  EXPECT_FALSE(ItemIsOn(items, kBDLabelsAtEdges));
  ASSERT_EQ(SaveDchBinningDialog(items, 1, Handle()), 1);
  // Popup values count from 1 and the stored style from 0, so the third entry is saved as 2.
  EXPECT_EQ(Bins().labelStyle, 2);
  EXPECT_TRUE(Bins().flags & kBinUpperEdge);
}

TEST_F(BinningTest, TheMethodDecidesWhatOpensAndWhatCanBeChosen) {
  BinInfoRec bins = Ranges(0, 50, 5);
  ASSERT_TRUE(OpenBinning(kParetoKind, &bins));
  EXPECT_TRUE(ItemDisabled(items, kBDLabelsAtEdges)) << "a Pareto chart labels its bins";
  Close();
  bins.method = 0;
  ASSERT_TRUE(OpenBinning(kHistogramKind, &bins));
  EXPECT_FALSE(ctl::IsControlActive(ItemControlByID(items, 112)));
  // The stored record has no kBinTextLabels flag, yet method 0 still opens with the labels in the
  // bins.
  EXPECT_TRUE(ItemIsOn(items, kBDLabelsBetween));
  SetItemValue(items, kBDMethod, 2);
  Click(kBDMethod);
  EXPECT_TRUE(ctl::IsControlActive(ItemControlByID(items, 112)));
  EXPECT_FALSE(ItemDisabled(items, kBDLabelsAtEdges));
  Close();
  bins.method = 1;
  // The steps of OpenBinning are written out because its false could also mean that no chart was
  // made; here the init procedure's own answer of 0 is checked.
  ASSERT_TRUE(MakeSelected(kHistogramKind));
  SetFormat(kBinInfoItem, 0, 0, &bins, sizeof bins);
  dialog = Open(kBinningDialog, &items);
  EXPECT_EQ(InitDchBinningDialog(items), 0) << "a method the dialog does not offer";
}

// The arguments are start, end and width. 0 to 100 by 5 gives 20 bins; 32767 bins are the most
// accepted and 32768 are refused. The range of 2e300 over a width of 2e-300 would give 1e600,
// beyond a double, and a zero width gives no finite count; both must be refused too.
TEST_F(BinningTest, TheBinningRefusesAStoredRangeOfTooManyBins) {
  EXPECT_FALSE(TooManyBins(0, 100, 5));
  EXPECT_FALSE(TooManyBins(0, 32767, 1));
  EXPECT_TRUE(TooManyBins(0, 32768, 1));
  EXPECT_TRUE(TooManyBins(-1e300, 1e300, 2e-300));
  EXPECT_TRUE(TooManyBins(0, 1, 0));
}

TEST_F(BinningTest, TheHistogramOverlayVariantWritesOnlyTheOverlaysRecord) {
  ASSERT_TRUE(MakeSelected(kHistogramKind));
  General overlay = theGeneral;
  // Clipping is cleared in the overlay's record first, so finding it set afterwards proves that
  // the dialog wrote it.
  overlay.flags &= ~uint32_t(kGFClip);
  SetFormat(kFIOverlayGeneral, 0, 0, &overlay, sizeof overlay);
  const General base = theGeneral;
  bool disabled = false;
  // This dialog really runs: the first step acts on it while it is open and the second closes it.
  // The disabled states are kept in a local because the items cannot be asked after the dialog has
  // ended.
  Answer({[&](DialogItemListH items) {
            disabled = ItemDisabled(items, kHODataOnlyItem) && ItemDisabled(items, kHOFrameItem) &&
                       ItemDisabled(items, kHOPlacement);
            SetItemValue(items, kHOClipItem, 1);
            SetItemValue(items, kHODataOnlyItem, 1);
          },
          PressReturn()},
         [&] { HistogramChartOptionsDialog(0, window, 1); });
  EXPECT_TRUE(disabled);
  General stored{};
  GetFormat(kFIOverlayGeneral, 0, 0, &stored, sizeof stored);
  EXPECT_TRUE(stored.flags & kGFClip);
  GetFormat(kFIGeneral, 0, 0, &stored, sizeof stored);
  EXPECT_EQ(+stored.flags, +base.flags) << "the base chart's record is left alone";
}

TEST_F(BinningTest, SwitchedAxesShowTheSwitchedPopupsAndKeepEachPairEqual) {
  ASSERT_TRUE(MakeSelected(kParetoKind));
  // The flag goes into both theGeneral and the stored record, and the assertion after Open
  // confirms that it is still set when the init procedure runs.
  theGeneral.flags |= kGFSwitched;
  SetFormat(kFIGeneral, 0, 0, &theGeneral, sizeof theGeneral);
  dialog = Open(kParetoOptionsDialog, &items);
  ASSERT_TRUE(theGeneral.flags & kGFSwitched);
  ASSERT_EQ(InitParetoOptionsDialog(items), 1);
  EXPECT_TRUE(ItemHidden(items, kPASum));
  EXPECT_FALSE(ItemHidden(items, kPASumSwitched));
  EXPECT_TRUE(ItemHidden(items, kPASort));
  EXPECT_FALSE(ItemHidden(items, kPASortSwitched));
  // The choice is made in the visible popup and its click procedure copies it to the hidden one,
  // so both orientations agree.
  SetItemValue(items, kPASortSwitched, 2);
  Click(kPASortSwitched);
  EXPECT_EQ(ItemValueOf(items, kPASort), 2);
  SetItemValue(items, kPAShowOgive, 1);
  EnableAnItem(items, kPASumSwitched, true);
  SetItemValue(items, kPASumSwitched, 1);
  Click(kPASumSwitched);
  EXPECT_EQ(ItemValueOf(items, kPASum), 1);
}

TEST_F(BinningTest, AClipChangeMarksTheChartForRebuildingAndOKStoresTheStatistics) {
  ASSERT_TRUE(OpenOptions(kHistogramKind, kHistogramOptionsDialog));
  // Copies the bytes out of the handle, so the earlier state can be compared after the save has
  // changed the list.
  auto gather = [] {
    Handle list = GetGatherList();
    return std::vector<uint8_t>(*list, *list + mem::GetSize(list));
  };
  const std::vector<uint8_t> clean = gather();
  // Flips whatever clip setting the chart has; a fixed value might equal the stored one and give
  // the save no change to notice.
  SetItemValue(items, kHOClipItem, ItemIsOn(items, kHOClipItem) ? 0 : 1);
  SetItemValue(items, kHOPercent, 1);
  SetItemValue(items, kHGShowOgive, 1);
  ASSERT_EQ(SaveHistogramOptionsDialog(items, 1, Handle()), 1);
  EXPECT_NE(gather(), clean) << "the chart is gathered again";
  uint32_t stats = 0;
  GetFormat(kOgiveOptionsItem, 0, 0, &stats, sizeof stats);
  EXPECT_EQ(stats & (kOgivePercent | kOgiveCumulativeLine), kOgivePercent | kOgiveCumulativeLine);
}

TEST_F(BinningTest, AHistogramWithDepthKeepsItsGridAParetoChartOffersItAlways) {
  ASSERT_TRUE(MakeSelected(kHistogramKind));
  theGeneral.flags |= kGFDepth;
  SetFormat(kFIGeneral, 0, 0, &theGeneral, sizeof theGeneral);
  dialog = Open(kHistogramOptionsDialog, &items);
  ASSERT_EQ(InitHistogramOptionsDialog(items), 1);
  EXPECT_TRUE(ItemDisabled(items, kHGGridInFront));
  // The box is disabled but its value is forced on, so the save has to ignore it because of the
  // depth and not because it is off.
  SetItemValue(items, kHGGridInFront, 1);  // the item list's own value
  ASSERT_EQ(SaveHistogramOptionsDialog(items, 1, Handle()), 1);
  Close();
  dialog = Open(kHistogramOptionsDialog, &items);
  // Depth is removed before the init procedure runs, so the box now reflects the stored grid
  // setting rather than the depth rule.
  theGeneral.flags &= ~uint32_t(kGFDepth);
  ASSERT_EQ(InitHistogramOptionsDialog(items), 1);
  EXPECT_FALSE(ItemIsOn(items, kHGGridInFront)) << "the grid stayed behind the data";
  Close();
  ASSERT_TRUE(OpenOptions(kParetoKind, kParetoOptionsDialog));
  EXPECT_FALSE(ItemDisabled(items, kPAGridInFront));
}

TEST_F(BinningTest, TheOptionsCommandReachesEveryDialogOfThisFamily) {
  EXPECT_EQ(OptionsDialogFor(kHistogramKind), HistogramChartOptionsDialog);
  EXPECT_EQ(OptionsDialogFor(kParetoKind), ParetoOptionsDialog);
}

TEST_F(BinningTest, TheDialogsLookRight) {
  // The record fixes what the picture shows: the start automatic, the end and width not, and the
  // labels in the bins.
  const BinInfoRec bins = Ranges(0, 50, 5, kBinAutoMin | kBinTextLabels);
  ASSERT_TRUE(OpenBinning(kHistogramKind, &bins));
  ExpectDialogLike(dialog, "binning_dialog");
  Close();
  ASSERT_TRUE(OpenOptions(kHistogramKind, kHistogramOptionsDialog));
  ExpectDialogLike(dialog, "histogram_options");
  Close();
  ASSERT_TRUE(OpenOptions(kParetoKind, kParetoOptionsDialog));
  ExpectDialogLike(dialog, "pareto_options");
}

}  // namespace
