// The click history, and double clicks that open a piece's dialog.
#include <gtest/gtest.h>

#include <cstring>

#include "chart/engine/current_chart.h"
#include "prefs/prefs_file.h"
#include "chart/axes/legends.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/click_history.h"
#include "drawing/window/draw_undo.h"
#include "tests/chart/objects/chart_page_fixture.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"

namespace {

using chartpage::ChartOnPage;

// The dialog service is a plain function with no context argument, so Answer and the tests share
// these globals. A test sets gAnswer before the double click, then reads the last request and the
// number of calls.
ChartDialogRequest gAsked;
int16_t gAnswer = 0, gOpened = 0;
int16_t Answer(WindowRef, const ChartDialogRequest* r) {
  gAsked = *r;
  gOpened++;
  return gAnswer;
}

// Starts each test with a built chart, the double-click preference on and Answer standing in for
// the real dialogs. gAnswer begins at 0, which the code under test takes as "nothing changed".
struct DoubleClicks : ChartOnPage {
  void SetUp() override {
    ChartOnPage::SetUp();
    FillSheet();
    ASSERT_EQ(MakeChart(), 1);
    (*currentPrefs)->flags |= kPrefsDoubleClickDialogs;
    static const ChartDialogServices dialogs = {Answer, nullptr};
    SetChartDialogServices(&dialogs);
    gAnswer = 0, gOpened = 0;
    gAsked = ChartDialogRequest{};
  }
  void TearDown() override {
    SetChartDialogServices(nullptr);
    ChartOnPage::TearDown();
  }
  // The axis piece of an axis number.
  int16_t Axis(int16_t axis) {
    // For axis pieces seriesId holds the axis number. A chart need not have all four axes, so
    // callers must check for -1 before using the result as an element index.
    for (int16_t n : Pieces(chartId, -2))
      if (ElementAt(Parts(chartId), n)->seriesId == axis) return n;
    return -1;
  }
  uint32_t AxisOptions(int16_t axis) {
    theChartID = -1;
    // GetFormat takes no chart id and reads from the current chart, so the fixture's chart has to
    // be made current first.
    SetFormatGlobals(chartId);
    ::Axis a{};
    GetFormat(-2, axis, 0, &a, sizeof a);
    return a.options;
  }
  Handle PendingUndo() { return WindowStatePtr(window)->undoRecord; }
};

TEST(ClickHistory, TheSamePieceIsKeptOnceAndAnExceptionLeavesOne) {
  Handle parts = nullptr;
  ASSERT_EQ(MakeNewElemTable(&parts), 1);
  for (int16_t i = 0; i < 3; i++) {
    // The AddClick calls below name the elements 0, 1 and 2, so they rely on a new table numbering
    // its elements from 0 in order. Element i carries series i + 1.
    int16_t n = NewElement(0, &parts);
    ElementRec* e = ElementAt(parts, n);
    e->partId = -11, e->seriesId = int16_t(i + 1), e->category = 2;
  }
  ClearClicks();
  AddClick(parts, 0, 0);
  AddClick(parts, 0, 0);
  AddClick(parts, 1, 0);
  EXPECT_EQ(ClickCount(), 2);
  EXPECT_EQ(reinterpret_cast<ClickHistoryHead*>(*GetClickInfoHandle())->exception, 0);
  // A click with the exception argument set drops the two entries already held and leaves only its
  // own: element 2, hence series 3. The handle shrinks to match, a 4-byte head plus 6 bytes for
  // the one entry.
  AddClick(parts, 2, 1);
  ASSERT_EQ(ClickCount(), 1);
  EXPECT_EQ(ClickAt(0).series, 3);
  EXPECT_EQ(reinterpret_cast<ClickHistoryHead*>(*GetClickInfoHandle())->exception, 1);
  EXPECT_EQ(mem::GetSize(GetClickInfoHandle()), 4 + 6);
  ClearClicks();
  EXPECT_EQ(mem::GetSize(GetClickInfoHandle()), 4);
  DisposeElemTable(parts);
}

TEST_F(DoubleClicks, TheCategoryAxisAsksForItsDialogWithItsAxisWord) {
  int16_t category = -1, value = -1;
  // Sorts the axes present by the 0xC bits of their options; one that is not a value axis counts
  // as the category axis. If several match, the highest number wins.
  for (int16_t axis = 1; axis <= 4; axis++) {
    if (Axis(axis) < 0) continue;
    ((AxisOptions(axis) & 0xC) == kAxisValue ? value : category) = axis;
  }
  ASSERT_GT(category, 0);
  ASSERT_GT(value, 0);
  EXPECT_EQ(DoubleClickedPiece(window, Parts(chartId), Axis(category)), 1);
  EXPECT_EQ(gAsked.dialog, kCategoryAxisDialog);
  EXPECT_EQ(gAsked.word, category);
  // The second word is the axis number's lowest bit: axis 3 would give 1, axis 2 would give 0.
  EXPECT_EQ(gAsked.second, category & 1);
  EXPECT_EQ(ClickedOnChartInfo.part, 0);
  EXPECT_EQ(DoubleClickedPiece(window, Parts(chartId), Axis(value)), 1);
  EXPECT_EQ(gAsked.dialog, kValueAxisDialog);
  EXPECT_EQ(gAsked.word, value);
  EXPECT_EQ(gAsked.second, value & 1);
}

TEST_F(DoubleClicks, ADialogAnsweringNoChangeLeavesNoUndoAndAChangeRebuilds) {
  const int16_t legend = Pieces(chartId, -38, 1)[0];
  // Clears what making the chart may have left pending, so a null undo afterwards speaks for the
  // double click alone.
  CommitUndo(window);
  EXPECT_EQ(DoubleClickedPiece(window, Parts(chartId), legend), 1);
  EXPECT_EQ(gAsked.dialog, kLegendOptionsDialog);
  EXPECT_EQ(PendingUndo(), nullptr);
  gAnswer = 1;
  // A rebuild gives the chart a new parts handle, so comparing handles shows whether one took
  // place. For the same reason Parts and Pieces are asked again for each later call.
  Handle before = Parts(chartId);
  EXPECT_EQ(DoubleClickedPiece(window, Parts(chartId), legend), 1);
  EXPECT_NE(Parts(chartId), before);
  EXPECT_NE(PendingUndo(), nullptr);
  // A bar opens no dialog: the double click is a single click.
  EXPECT_EQ(DoubleClickedPiece(window, Parts(chartId), Pieces(chartId, -11, 1)[0]), 0);
}

// The legend as a whole, its frame, opens the legend dialog as its
// entries do.
TEST_F(DoubleClicks, TheLegendsFrameOpensTheLegendDialog) {
  // The frame may be stored under either sign of its part number, so both are searched.
  std::vector<int16_t> frames = Pieces(chartId, kLegendFramePart);
  for (int16_t n : Pieces(chartId, -kLegendFramePart)) frames.push_back(n);
  ASSERT_FALSE(frames.empty());
  gAsked = ChartDialogRequest{};
  EXPECT_EQ(DoubleClickedPiece(window, Parts(chartId), frames[0]), 1);
  EXPECT_EQ(gAsked.dialog, kLegendOptionsDialog);
}

TEST_F(DoubleClicks, WithoutTheOptionDialogsTheUndoStaysAsItWas) {
  SetChartDialogServices(nullptr);
  // Puts an undo in place first. Finding the same handle afterwards shows that the double click
  // neither committed nor replaced it.
  SaveDrawUndo(window, kUndoMove);
  Handle pending = PendingUndo();
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(DoubleClickedPiece(window, Parts(chartId), Pieces(chartId, -38, 1)[0]), 0);
  EXPECT_EQ(PendingUndo(), pending);
  EXPECT_EQ(ClickedOnChartInfo.part, 0);
}

// Answer is still installed here, so a count of zero means the preference alone kept the dialog
// shut.
TEST_F(DoubleClicks, WithThePreferenceOffNothingOpens) {
  (*currentPrefs)->flags &= ~kPrefsDoubleClickDialogs;
  EXPECT_EQ(DoubleClickedPiece(window, Parts(chartId), Axis(1)), 0);
  EXPECT_EQ(gOpened, 0);
}

TEST_F(DoubleClicks, AVectorChartsValueAxisOpensNothingAndKeepsThePendingUndo) {
  int16_t value = -1;
  for (int16_t axis = 1; axis <= 4; axis++)
    if (Axis(axis) >= 0 && (AxisOptions(axis) & 0xC) == kAxisValue) value = axis;
  ASSERT_GT(value, 0);
  General g{};
  theChartID = -1;
  SetFormatGlobals(chartId);
  GetFormat(1, 0, 0, &g, sizeof g);
  // Only the stored kind changes. The chart is not rebuilt, so the axis piece found above is still
  // in its parts to be clicked.
  g.kind = 50;
  SetFormat(1, 0, 0, &g, sizeof g);
  theChartID = -1;
  SaveDrawUndo(window, kUndoMove);
  Handle pending = PendingUndo();
  ASSERT_NE(pending, nullptr);
  // The result is 1 although no dialog opens: the double click counts as handled, unlike the 0
  // given when the preference is off.
  EXPECT_EQ(DoubleClickedPiece(window, Parts(chartId), Axis(value)), 1);
  EXPECT_EQ(gOpened, 0);
  EXPECT_EQ(PendingUndo(), pending);
}

}  // namespace
