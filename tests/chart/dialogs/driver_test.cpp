// The chart dialog driver: the snapshot and what the driver answers for
// Cancel, OK and Show, sub-dialog placing, titles, the nesting limit and
// the checkbox binders; the title index rules.
#include <gtest/gtest.h>

#include <cstring>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/dialogs/title_index.h"
#include "chart/dialogs/value_axis_dialog.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/format_list.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"
#include "platform/menus/menus.h"
#include "platform/windows/screens.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"

namespace {

using chartdialogs::ChartDialogs;
using Driver = ChartDialogs;

// The value axis dialog of axis 1 run through the driver: its answer.
int16_t RunValueAxisDialog(WindowRef window) {
  // The set-up and save procedures have no parameter for the axis, so the choice of axis 1 reaches
  // them through these globals, which must be set before DoDialog runs.
  gl_currentOrientation = 1;
  gl_currentAxis = 1;
  gl_currentLevel = 0;
  return DoDialog(InitAxisValuesDialog, SaveAxisValuesDialog, DisposeAxisValuesDialog, kValueAxisDialogId, 1, window,
                  10);
}

// True only if the dirty record can be read and bit 0 of its rebuild word is set. A GetFormat
// result above zero counts as no record, hence as not marked, so the zeroed local is never judged
// in that case.
bool RebuildMarked() {
  Dirty d{};
  return GetFormat(kDirtyItem, 0, 0, &d, sizeof d) <= 0 && (d.words[kDirtyRebuild] & 1);
}

TEST_F(Driver, CancelAndAValueTypedBackLeaveTheListAsItWasAndAnswerUnchanged) {
  SelectedChart();
  Axis manual = ReadAxis(1);
  // These option bits are cleared and written back before the bytes are copied, so this
  // preparation is not itself seen as a change by the comparisons below.
  manual.options &= ~uint32_t(0x400 | 0x800 | 0x1000 | 0x2000);
  WriteAxis(1, manual);
  const std::vector<uint8_t> before = FormatBytes();
  int16_t r = 0;
  // Answer plays the listed steps into the dialog that the lambda opens; the lambda's result is
  // ready once Answer returns.
  Answer({Type(kVAMax, "200"), PressEscape()}, [&] { r = RunValueAxisDialog(window); });
  EXPECT_EQ(r, 2);
  EXPECT_EQ(FormatBytes(), before);
  const double max = ReadAxis(1).maximum.get();
  char typed[32];
  // The stored maximum is typed back as text. %g keeps six significant digits, so a maximum such
  // as 120 returns exactly, while one with more digits would come back different and count as a
  // change.
  std::snprintf(typed, sizeof typed, "%g", max);
  Answer({Type(kVAMax, "200"), Type(kVAMax, typed), PressReturn()}, [&] { r = RunValueAxisDialog(window); });
  // OK gives the same answer 2 as Cancel here: what counts is whether the list differs at the end,
  // not whether a key was typed on the way.
  EXPECT_EQ(r, 2);

  EXPECT_EQ(FormatBytes(), before);
}

TEST_F(Driver, OKWithAChangeAnswersOneAndCancelAfterShowRestoresAndReportsAChange) {
  SelectedChart();
  const std::vector<uint8_t> before = FormatBytes();
  int16_t r = 0;
  Answer({Type(kVAMax, "200"), PressReturn()}, [&] { r = RunValueAxisDialog(window); });
  EXPECT_EQ(r, 1);
  EXPECT_DOUBLE_EQ(ReadAxis(1).maximum.get(), 200);
  // Show draws 300, then Cancel: the list as it was before, marked for the
  // rebuild that takes the drawn 300 away, and the entry reports a change.
  const std::vector<uint8_t> afterOK = FormatBytes();
  // The lambda step runs while the dialog is still open, between the Show click and Escape, so it
  // sees the 300 that Show has already put into the format list.
  Answer({Type(kVAMax, "300"), Click(kVAShow), [](DialogItemListH) {
            EXPECT_DOUBLE_EQ(ChartDialogs::ReadAxis(1).maximum.get(), 300);
          }, PressEscape()},
         [&] { r = ValueAxisDialog(1, 1, window, 0); });
  // A cancelled dialog normally answers 2. After Show the entry ValueAxisDialog answers 1 instead,
  // because the chart has been drawn with 300 and has to be drawn again with 200.
  EXPECT_EQ(r, 1);
  EXPECT_DOUBLE_EQ(ReadAxis(1).maximum.get(), 200);
  EXPECT_TRUE(RebuildMarked());
  (void)before;
  (void)afterOK;
}

// The count is set to the limit by hand, with no dialogs really open. gl_transferDestination
// starts at 1 so that the 0 found afterwards proves the refusal itself resets it.
TEST_F(Driver, TheEleventhDialogIsRefused) {
  SelectedChart();
  gSavedDataCnt = kMaxChartDialogs;
  gl_transferDestination = 1;
  EXPECT_EQ(RunValueAxisDialog(window), 0);
  EXPECT_EQ(gl_transferDestination, 0);
  // No closing dialog takes this count down again, so it is put back by hand.
  gSavedDataCnt = 0;
}

// A set-up that fails half-way: its pop-up menu is in the menu list already.
constexpr int16_t kHalfMadeMenu = 91;
// Answers 0, the failure answer, only after the menu has been inserted; returning earlier would
// leave nothing for the clean-up to prove.
int16_t InitFailingAfterItsMenu(DialogItemListH) {
  menus::InsertMenu(menus::NewMenu(kHalfMadeMenu, ""), menus::kInsertHierarchicalMenu);
  return 0;
}
int16_t SaveNothing(DialogItemListH, int16_t, Handle) { return 1; }
void DisposeHalfMadeMenu(DialogItemListH) { RemoveChartDialogMenu(kHalfMadeMenu); }

// DoDialog has to call the dispose procedure even when set-up answers 0, and must also take its
// nesting count back. Otherwise a failed dialog would leave its menu in the menu list and use up
// one of the limited nesting places.
TEST_F(Driver, ADialogWhoseSetUpFailsTakesItsMenusWithIt) {
  SelectedChart();
  gl_currentLevel = 0;
  EXPECT_EQ(DoDialog(InitFailingAfterItsMenu, SaveNothing, DisposeHalfMadeMenu, kValueAxisDialogId, 1, window, 10), 0);
  EXPECT_EQ(menus::GetMenuHandle(kHalfMadeMenu), MenuRef(0));
  EXPECT_EQ(gSavedDataCnt, 0);
  // The EXPECT lines above do not end the test, so this is reached even when they fail and a
  // leftover menu does not carry over into later tests.
  RemoveChartDialogMenu(kHalfMadeMenu);
}

TEST_F(Driver, ASnapshotTheListCannotGrowToLeavesTheListAlone) {
  SelectedChart();
  Handle snapshot = SaveOldChartFormat();
  ASSERT_TRUE(snapshot);
  // A snapshot 4096 bytes longer than the list means that restoring it needs the list to grow.
  ASSERT_EQ(mem::SetSize(snapshot, mem::GetSize(snapshot) + 4096), kNoErr);
  // The fill makes a partial restore visible: a single 0xAB byte copied over different data would
  // break the comparison with the earlier bytes.
  std::memset(*snapshot, 0xAB, size_t(mem::GetSize(snapshot)));
  const std::vector<uint8_t> before = FormatBytes();
  // The lock stands in for a shortage of memory: while it is held the list cannot be resized to
  // the snapshot's length.
  mem::Lock(theFormatList);
  RestoreOldChartFormat(snapshot, 1);
  mem::Unlock(theFormatList);
  EXPECT_EQ(FormatBytes(), before);
  // CompareForChange answers 1 for a difference and 0 for equal contents; the fresh snapshot below
  // gives the 0.
  EXPECT_EQ(CompareForChange(snapshot, theFormatList), 1);
  mem::DisposeHandle(snapshot);
  snapshot = SaveOldChartFormat();
  EXPECT_EQ(CompareForChange(snapshot, theFormatList), 0);
  mem::DisposeHandle(snapshot);
}

// The expected corner is the parent's centre less half of the sub-dialog's 404 by 316, and 8
// pixels higher. For a parent 300 high at v = 400 the top is 400 + 150 - 158 - 8 = 384. At v =
// -300 it would be -316, so the menu bar's height is taken instead.
TEST_F(Driver, ASubDialogOpensCentredEightPixelsHighNeverAboveTheMenuBar) {
  DialogItemListH items;
  WindowRef parent = Open(kValueAxisDialogId, &items);
  gl_theWindow = parent;
  struct { int16_t h, v; } kCorners[] = {{300, 400}, {300, -300}};
  for (const auto& c : kCorners) {
    win::MoveWindow(parent, c.h, c.v, false);
    // The parent's content now starts at (h, v) on the screen.
    const int16_t width = int16_t((*items)->width), height = int16_t((*items)->height);
    // FixSubordinateDialogLocation has no arguments: it finds the sub-dialog's id in the slot of
    // the current nesting count and the parent in gl_theWindow, so both are set first.
    ResIDs[gSavedDataCnt] = 4002;
    FixSubordinateDialogLocation();
    Point corner{};
    ASSERT_TRUE(GetDialogCorner(4002, &corner));
    EXPECT_EQ(corner.h, c.h + width / 2 - 404 / 2);
    int16_t top = int16_t(c.v + height / 2 - 316 / 2 - 8);
    EXPECT_EQ(corner.v, std::max<int16_t>(top, win::GetMBarHeight()));
  }
  // Cleared before the window closes, so that the global does not go on naming a window that is
  // gone.
  gl_theWindow = 0;
  CloseADialog(parent);
}

// The title is a Pascal string: title[0] holds the length and the text begins at title + 1, which
// is why strings are built from that pair.
TEST_F(Driver, TitlesTakeTheThreeDPrefixOrTheSpokeNameCutToFit) {
  unsigned char title[256];
  theChartType = kColumnKind;
  gl_is3D = 1;
  ComposeChartDialogTitle(10, 470, title);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "3-D Value Axis");
  gl_is3D = 0;
  // A spider chart's spokes are its categories, named in the sheet.
  ASSERT_TRUE(MakeSelectedChart(kColumnKind, 3, 3));
  // Orientation n picks the name in row n + 1, below the header row: orientation 2 gives "South"
  // from row 3, and 3 gives the long name from row 4.
  Put(2, 1, "North");
  Put(3, 1, "South");
  Put(4, 1, "A very long name of the third spoke of this spider chart");
  theChartType = kSpiderKind;
  gl_currentOrientation = 2;
  ComposeChartDialogTitle(10, 470, title);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "South Value Axis");
  gl_currentOrientation = 3;
  ComposeChartDialogTitle(10, 200, title);
  std::string cut(reinterpret_cast<char*>(title + 1), title[0]);
  // Of the width passed in, 40 is kept free, so a width of 200 leaves at most 160 for the text.
  // Only the spoke's name is shortened: its beginning stays, an ellipsis follows, and " Value
  // Axis" stays whole.
  EXPECT_LE(UTF8StringWidth(title), 200 - 40) << cut;
  EXPECT_EQ(cut.rfind("A very", 0), 0u) << cut;
  EXPECT_NE(cut.find("\u2026 Value Axis"), std::string::npos) << cut;
  // The chart kind is a global, so it is put back before the test ends.
  theChartType = kColumnKind;
}

// The index depends on the axis and on which dialog asks: on a column chart axis 1 gives 10 for
// the axis dialog and 37 for the labels, axis 3 gives 12 for the axis dialog and 40 for ticks and
// grids.
TEST_F(Driver, TheTitleIndexFollowsTheKindTheAxisAndTheOrientation) {
  SelectedChart();
  EXPECT_EQ(FindTitleIndex(1, window, kTitleAxis), 10);    // the value axis
  EXPECT_EQ(FindTitleIndex(1, window, kTitleLabels), 37);
  EXPECT_EQ(FindTitleIndex(3, window, kTitleAxis), 12);    // the category axis
  EXPECT_EQ(FindTitleIndex(3, window, kTitleTicksGrids), 40);
  EXPECT_EQ(FindAxisType(0x8 | 0x4), 3);
  EXPECT_EQ(FindAxisType(0x200000 | 0x100000), 5);
  // A ternary chart with corner arrangement 4: its second side's labels.
  uint8_t corners[6] = {};
  int16_t arrangement = 4;
  // The arrangement fills the first two of the six bytes and the rest stay zero. memcpy is used
  // because a byte array need not be aligned for an int16_t.
  std::memcpy(corners, &arrangement, 2);
  ASSERT_LE(SetFormat(132, 0, 0, corners, sizeof corners), 0);
  theChartType = kTernaryKind;
  // The corner arrangement changes the answer for the labels of side 3; the axis title of side 1
  // stays at the ordinary 10.
  EXPECT_EQ(TitleIndexForCurrentChart(3, kTitleLabels), 101);
  EXPECT_EQ(TitleIndexForCurrentChart(1, kTitleAxis), 10);
  theChartType = kColumnKind;
}

}  // namespace
