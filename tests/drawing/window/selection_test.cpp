// The selection summary, the widened bounds of tables, and undo and redo
// of deletions and resizes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "drawkit/element_loop.h"
#include "drawkit/selection_edits.h"
#include "foundation/handles.h"
#include "chart/engine/chart_list.h"
#include "document/notebook.h"
#include "chart/objects/chart_undo.h"
#include "drawing/window/draw_clicks.h"
#include "drawing/window/chart_window_services.h"
#include "drawing/window/draw_undo.h"
#include "drawing/window/selection_summary.h"
#include "drawing_page_fixture.h"

namespace {

using drawfixture::DrawingPage;
using SelectionSummary = DrawingPage;
using DrawingUndo = DrawingPage;

// The summary is rebuilt by each GetSelectedInfo call, so the test calls it again after every
// change to flags or kinds before it reads info().
TEST_F(SelectionSummary, MixedAttributesAreMarkedAndCommonOnesKept) {
  int16_t a = AddRect(0, 0, 50, 50), b = AddRect(10, 10, 60, 60);
  Element(a)->attr.graphic.fillPattern = 3;
  Element(b)->attr.graphic.fillPattern = 4;
  Element(a)->attr.graphic.linePattern = Element(b)->attr.graphic.linePattern = 7;
  Element(a)->flags |= kElemSelected;
  Element(b)->flags |= kElemSelected;
  EXPECT_EQ(GetSelectedInfo(window), 2);
  // The patterns 3 and 4 differ, so the summary holds 255, the mark for mixed values. Both line
  // patterns are 7, so 7 is kept.
  EXPECT_EQ(info()->selectionGraphic.fillPattern, 255);
  EXPECT_EQ(info()->selectionGraphic.linePattern, 7);
  EXPECT_EQ(info()->severalSelected, 1);
  EXPECT_EQ(info()->oneSelected, 0);
  EXPECT_EQ(info()->selectionState1, 0);   // rectangles may be rotated

  // A picture in the selection forbids rotation.
  Element(b)->kind = kKindTIFF;
  GetSelectedInfo(window);
  EXPECT_EQ(info()->selectionState1, 1);

  // Nothing selected: the summary is the window's defaults.
  Element(a)->flags &= ~kElemSelected;
  Element(b)->flags &= ~kElemSelected;
  EXPECT_EQ(GetSelectedInfo(window), 0);
  // With nothing selected the count is 0 and the single element's number is -1, since 0 could be a
  // real element.
  EXPECT_EQ(info()->singleSelected, -1);
  EXPECT_EQ(info()->selectionGraphic.fillPattern, info()->currentGraphic.fillPattern);
}

// A shadow of kind 0 takes no part in the merge. If b's were compared, the colours 4 and 9 and the
// offsets 5 and 2 would disagree; as it is, a's values come through unmixed.
TEST_F(SelectionSummary, ShadowsOfOnlyOneElementMergeAgainstThatOne) {
  int16_t a = AddRect(0, 0, 50, 50), b = AddRect(10, 10, 60, 60);
  Element(a)->attr.graphic.shadow = ShadowRec{4, 0, 3, 5, 5, 1, {0, 0}};
  Element(b)->attr.graphic.shadow = ShadowRec{9, 0, 3, 2, 2, 0, {0, 0}};   // kind 0: not compared
  Element(a)->flags |= kElemSelected;
  Element(b)->flags |= kElemSelected;
  GetSelectedInfo(window);
  EXPECT_EQ(info()->selectionGraphic.shadow.foreColor, 4);
  EXPECT_EQ(info()->selectionGraphic.shadow.offsetH, 5);
}

// The edges are in 1/256 point. Each helper widens the rectangle in place, so every case starts
// from a fresh copy of r.
TEST(Widening, ShadowsAndPens) {
  LargeRect r{0, 0, 100 * 256, 100 * 256};
  LargeRect drop = r;
  // The horizontal offset comes first. At -3 it moves the left edge out and leaves the right one
  // alone; the vertical offset 2 moves the bottom from 100 to 102.
  ExpandForShadow(&drop, -3, 2);
  EXPECT_EQ(drop.left, -3 * 256);
  EXPECT_EQ(drop.bottom, 102 * 256);
  EXPECT_EQ(drop.right, r.right);
  LargeRect soft = r;
  // With both offsets 0 this shadow still reaches 12 points past every edge tested: the top goes
  // from 0 to -12 and the right from 100 to 112.
  ExpandForQuartzShadow(&soft, 0, 0, 103);
  EXPECT_EQ(soft.top, -12 * 256);
  EXPECT_EQ(soft.right, 112 * 256);
  LargeRect pen = r;
  // A pen is centred on the edge, so half its width lies outside: 768 units give 384 on each side.
  ExpandForPen(&pen, 768);
  EXPECT_EQ(pen.left, -384);
  EXPECT_EQ(pen.bottom, 100 * 256 + 384);
}

// The result tells how many elements were found: -1 for none, 0 for one and 1 for several. The
// rectangle is read here after the last two results, not after -1.
TEST_F(SelectionSummary, DrawnBoundsCountNothingOneOrSeveral) {
  LargeRect out;
  EXPECT_EQ(ObjectsBound(window, table(), &out, false), -1);
  int16_t a = AddRect(0, 0, 50, 50);
  Element(a)->attr.graphic.shadow = ShadowRec{1, 0, 103, 0, 0, 3, {0, 0}};
  // Without a pen the shadow's 12 points are the whole widening, so the top is exactly -12 * 256.
  Element(a)->attr.graphic.penWidth = 0;
  EXPECT_EQ(ObjectsBound(window, table(), &out, false), 0);
  EXPECT_EQ(out.top, -12 * 256);
  int16_t b = AddRect(100, 100, 120, 120);
  EXPECT_EQ(ObjectsBound(window, table(), &out, false), 1);
  // The lower edge comes from b: its 120 points plus half its pen reach further down than a's 50
  // points plus 12 of shadow.
  EXPECT_EQ(out.bottom, 120 * 256 + Element(b)->attr.graphic.penWidth / 2);
}

std::vector<int16_t> Pile(Handle table) { return TablePile(table); }

// After a chart rebuild the publishers the rebuild changed are told so
// (the edition-scan message from their class); one that only touches the
// changed area, and any other element, is not.
int gScans = 0;
int16_t gScanned = -1;
// Stands in for a publisher's class and notes which element was scanned. The parameter is read as
// an element message block for the edition-scan message alone; other messages are answered with 0
// and left unread.
int32_t CountingPublisher(int32_t message, intptr_t, intptr_t parameter) {
  if (message == kMsgEditionScan) {
    ++gScans;
    gScanned = reinterpret_cast<const ElementMessageBlock*>(parameter)->elementNumber;
  }
  return 0;
}

// The changed area runs from 40 to 60 down and from 20 to 40 across. The first publisher overlaps
// it, the second shares just the corner at 60 down and 20 across, and the third element covers it
// all but is no publisher.
TEST_F(SelectionSummary, PublishersInTheChangedAreaAreToldOfTheRebuild) {
  int16_t inside = AddRect(10, 10, 50, 50), touching = AddRect(60, 0, 80, 20), other = AddRect(0, 0, 100, 100);
  for (int16_t n : {inside, touching}) {
    Element(n)->kind = kKindPublisher;
    Element(n)->classProc = procs::RefOf(CountingPublisher);
  }
  Element(other)->classProc = procs::RefOf(CountingPublisher);
  gScans = 0, gScanned = -1;
  LargeWindowView* view = GetWindowView(window);
  ASSERT_NE(view, nullptr);
  // The pending flag decides whether the rectangle beside it counts. While it is 0 the call must
  // tell nobody, whatever the rectangle holds.
  view->pendingInvalid = 0;
  SetPubsAfterChartCalc(window, table());  // nothing changed
  EXPECT_EQ(gScans, 0);
  view->pendingInvalid = 1;
  SetLRect(&view->pendingRect, 40 * 256, 20 * 256, 60 * 256, 40 * 256);
  SetPubsAfterChartCalc(window, table());
  EXPECT_EQ(gScans, 1);
  EXPECT_EQ(gScanned, inside);
  // Cleared again so that no pending area is left on the window when the fixture is torn down.
  view->pendingInvalid = 0;
}

// One DoUndo call serves as both undo and redo, changing direction each time. The record must
// therefore keep b's place between a and c, not just b itself.
TEST_F(DrawingUndo, UndoRedoUndoOfADeletionBringsTheOldPileBackEachTime) {
  int16_t a = AddRect(0, 0, 10, 10), b = AddRect(0, 20, 10, 30), c = AddRect(0, 40, 10, 50),
          d = AddRect(0, 60, 10, 70);
  // The pile is the order of the elements, so comparing whole lists also catches an element that
  // comes back in the wrong place.
  std::vector<int16_t> before = Pile(table());
  Element(b)->flags |= kElemSelected;
  Element(d)->flags |= kElemSelected | kElemLocked;   // a locked element stays
  DeleteSelection(window);
  EXPECT_EQ(Pile(table()), (std::vector<int16_t>{a, c, d}));
  ASSERT_TRUE(page()->undoRecord);
  EXPECT_EQ(UndoMenuText(true, reinterpret_cast<UndoRecord*>(*page()->undoRecord)->state), "Undo Cut");
  // Step 0 undoes, step 1 redoes and step 2 undoes again, so the pile lacks b at step 1 alone. The
  // loop ends with the deletion undone, which is the state the commit below needs.
  for (int step = 0; step < 3; ++step) {
    ASSERT_EQ(DoUndo(window), 1) << step;
    EXPECT_EQ(Pile(table()), step == 1 ? (std::vector<int16_t>{a, c, d}) : before) << step;
  }
  // Committing a step that was undone deletes nothing.
  CommitUndo(window);
  EXPECT_EQ(Pile(table()), before);
  EXPECT_EQ(Element(b)->kind, kKindRect);

  // Committed while done, the elements are freed for good.
  DeleteSelection(window);
  // This second deletion picks b without setting its flag again, so it also relies on undo
  // bringing b back selected.
  CommitUndo(window);
  // The freed element's slot can still be read by its number; its kind marks it as free, and the
  // pile no longer reaches it.
  EXPECT_EQ(Element(b)->kind, kFreeKind);
  EXPECT_EQ(Pile(table()), (std::vector<int16_t>{a, c, d}));
}

// A lone chart deleted and brought back by Undo is selected as a chart
// again; Redo takes its chart selection away with it.
int gChartSelected = -1, gChartCleared = 0;
// The chart side is replaced by two recorders, so the test sees which calls deletion, undo and
// redo make without a real chart.
TEST_F(DrawingUndo, ALoneChartBroughtBackIsSelectedAsAChartAgain) {
  const ChartWindowServices kept = ChartWindowServicesNow();
  // The destructor puts the services back even when a failed ASSERT leaves the test early;
  // otherwise later tests would go on calling these recorders.
  struct Restore {
    ChartWindowServices services;
    ~Restore() { SetChartWindowServices(&services); }
  } restore{kept};
  ChartWindowServices charts = kept;
  // The lambdas capture nothing and report through globals, which is why both globals are reset
  // before the deletion.
  charts.selectChart = [](WindowRef, Handle, int16_t n) { gChartSelected = n; };
  charts.clearSelectedChart = [](WindowRef) { ++gChartCleared; };
  SetChartWindowServices(&charts);
  gChartSelected = -1, gChartCleared = 0;
  int16_t chart = AddRect(0, 0, 40, 40);
  Element(chart)->kind = kKindChart;
  Element(chart)->flags |= kElemSelected;
  DeleteSelection(window);
  ASSERT_EQ(DoUndo(window), 1);
  EXPECT_EQ(gChartSelected, chart);
  ASSERT_EQ(DoUndo(window), 1);  // redo
  // The count covers the deletion, the undo and the redo together, so exactly 1 also means that
  // the first two cleared nothing.
  EXPECT_EQ(gChartCleared, 1);
}

// SaveDrawUndo must run before the change, because it records the selected elements as they are.
// DoUndo then swaps the record with the present state, so the next call has the changed values to
// put back.
TEST_F(DrawingUndo, AttributeChangesAndMovesAreExchangedBackAndForth) {
  int16_t a = AddRect(0, 0, 10, 10), b = AddRect(20, 20, 40, 40);
  Element(a)->flags |= kElemSelected;
  Element(b)->flags |= kElemSelected;
  SaveDrawUndo(window, kUndoAttributes);
  Element(a)->attr.graphic.fillPattern = 9;
  Element(b)->attr.graphic.lineForeColor = 4;
  ASSERT_EQ(DoUndo(window), 1);
  // The test never sets 3: it is the pattern the fixture's rectangles start with.
  EXPECT_EQ(Element(a)->attr.graphic.fillPattern, 3);
  EXPECT_NE(Element(b)->attr.graphic.lineForeColor, 4);
  ASSERT_EQ(DoUndo(window), 1);   // redo
  EXPECT_EQ(Element(a)->attr.graphic.fillPattern, 9);
  EXPECT_EQ(Element(b)->attr.graphic.lineForeColor, 4);

  // With a deselected, the move step covers b alone.
  Element(a)->flags &= ~kElemSelected;
  SaveDrawUndo(window, kUndoMove);
  LargeRect home = Element(b)->bounds;
  OffsetLRect(&Element(b)->bounds, 10 * 256, 5 * 256);
  // An element keeps two rectangles, and a move shifts both. Undo has to bring back both, so the
  // left edge of this one is checked as well.
  OffsetLRect(&Element(b)->defining, 10 * 256, 5 * 256);
  ASSERT_EQ(DoUndo(window), 1);
  EXPECT_TRUE(EqualLargeRect(&Element(b)->bounds, &home));
  EXPECT_EQ(Element(b)->defining.left, home.left);
  ASSERT_EQ(DoUndo(window), 1);   // redo
  EXPECT_EQ(Element(b)->bounds.left, home.left + 10 * 256);
  EXPECT_EQ(Element(b)->bounds.top, home.top + 5 * 256);
}

// The record takes in selected elements, and here there are none. Undo still reports 1, yet the 9
// set afterwards stays.
TEST_F(DrawingUndo, AStepRecordedWithNothingSelectedChangesNothing) {
  int16_t a = AddRect(0, 0, 10, 10);
  SaveDrawUndo(window, kUndoAttributes);
  Element(a)->attr.graphic.fillPattern = 9;
  ASSERT_EQ(DoUndo(window), 1);
  EXPECT_EQ(Element(a)->attr.graphic.fillPattern, 9);
}

TEST_F(DrawingUndo, ADeletionWhoseLinksCannotBeSavedOffersNoUndo) {
  // Without an element table there are no links between elements to save, so the step leaves no
  // record behind and there is nothing for Undo to offer.
  page()->elementTable = 0;
  SaveDrawUndo(window, kUndoDelete);
  EXPECT_FALSE(page()->undoRecord);
}

// The members live in a table of their own that hangs on the group's data, so a resize step has to
// record that inner table as well as the group's own bounds.
TEST_F(DrawingUndo, UndoingAGroupResizeRestoresEveryMember) {
  Handle members;
  ASSERT_EQ(MakeNewElemTable(&members), 1);
  int16_t m1 = MakeNewElement(window, &members, kKindRect, procs::RefOf(RectClass));
  int16_t m2 = MakeNewElement(window, &members, kKindRect, procs::RefOf(RectClass));
  SetLRect(&ElementAt(members, m1)->bounds, 0, 0, 2560, 2560);
  // In points, the members span 0 to 10 and 20 to 30, which fits the group's 30 by 30 rectangle.
  // The resize below doubles all three.
  SetLRect(&ElementAt(members, m2)->bounds, 5120, 5120, 7680, 7680);
  int16_t group = AddRect(0, 0, 30, 30);
  Element(group)->kind = kKindGroup;
  // This flag marks the data handle as a table of elements; through it the group's members can be
  // found.
  Element(group)->flags |= kElemDataIsTable | kElemSelected;
  Element(group)->data = members;
  SaveDrawUndo(window, kUndoResize);
  // Nothing has changed since the step was recorded, so these copies equal what the record holds.
  LargeRect m1Before = ElementAt(members, m1)->bounds, m2Before = ElementAt(members, m2)->bounds;
  LargeRect groupBefore = Element(group)->bounds;
  SetLRect(&ElementAt(members, m1)->bounds, 0, 0, 5120, 5120);
  SetLRect(&ElementAt(members, m2)->bounds, 10240, 10240, 15360, 15360);
  SetLRect(&Element(group)->bounds, 0, 0, 60 * 256, 60 * 256);
  ASSERT_EQ(DoUndo(window), 1);
  EXPECT_TRUE(EqualLargeRect(&ElementAt(members, m1)->bounds, &m1Before));
  EXPECT_TRUE(EqualLargeRect(&ElementAt(members, m2)->bounds, &m2Before));
  EXPECT_TRUE(EqualLargeRect(&Element(group)->bounds, &groupBefore));
  ASSERT_EQ(DoUndo(window), 1);   // redo
  // Redo must bring back the doubled size of the members too: 15360 units are 60 points.
  EXPECT_EQ(ElementAt(members, m2)->bounds.right, 15360);
}

// The text lives in a handle outside the element record, so the step needs its own copy, and
// whichever text is not in the element belongs to the undo record.
TEST_F(DrawingUndo, AnAttributeStepExchangesTheTextOfATextElementAndOwnsWhatItHolds) {
  int16_t t = AddRect(0, 0, 30, 30);
  Element(t)->kind = kKindText;
  Element(t)->flags |= kElemSelected;
  Handle before = NewZeroHandle(3);
  std::memcpy(*before, "abc", 3);
  Element(t)->data = before;
  GetSelectedInfo(window);
  DrawDrawInfo(window);   // the status box's names are read once and kept loaded
  // Taken while the element holds its first text and before any undo record exists, as the
  // baseline for the count at the end.
  size_t live = mem::LiveHandles();
  SaveDrawUndo(window, kUndoAttributes);
  Handle after = NewZeroHandle(3);
  std::memcpy(*after, "xyz", 3);
  Element(t)->data = after;   // the edit replaced the text
  // The original is freed before the undo, so "abc" can come back only from a copy made when the
  // step was recorded.
  mem::DisposeHandle(before);
  ASSERT_EQ(DoUndo(window), 1);
  ASSERT_TRUE(IsValidHdl(Element(t)->data));
  // The handle holds three bytes without a terminator, so the length is given explicitly.
  EXPECT_EQ(std::string(*Element(t)->data, 3), "abc");
  ASSERT_EQ(DoUndo(window), 1);   // redo
  EXPECT_EQ(std::string(*Element(t)->data, 3), "xyz");
  CommitUndo(window);   // the record frees the text it held
  // The element held one text at the baseline and holds one now, so an equal count means that the
  // record and the text it kept are gone.
  EXPECT_EQ(mem::LiveHandles(), live);
}

int gShown = 0;
// Counts requests to show the chart, so a test can see the redraw without a chart engine drawing
// anything.
int32_t ChartStandIn(int32_t message, intptr_t, intptr_t) {
  if (message == kMsgShowChart) ++gShown;
  return 0;
}

// A chart of id 1 in the notebook's chart list with a one-byte format list.
struct ChartUndo : DrawingPage {
  int16_t chart = -1;
  ChartWindowServices before{};
  // The order matters: the chart list must exist before chart 1 is added, and chart 1 before its
  // format list can be set. The element is tied to the chart by its series id and by the window's
  // selected chart id, both 1.
  void SetUp() override {
    DrawingPage::SetUp();
    // The charts lend their side of undo at start-up.
    before = ChartWindowServicesNow();
    ChartWindowServices charts = before;
    charts.saveChartsFormat = SaveChartsFormat;
    charts.swapChartsFormats = SwapChartsFormats;
    charts.getAPlotFrame = GetAPlotFrame;
    charts.writeChartPlotFrame = WriteChartPlotFrame;
    SetChartWindowServices(&charts);
    NoteBookPtr(notebook())->chartList = InitChList();
    ASSERT_EQ(AddChartItem(0, 1), 0);
    ASSERT_TRUE(SetFormatBytes(1, "a"));
    chart = AddRect(0, 0, 100, 100);
    Element(chart)->kind = kKindChart;
    Element(chart)->seriesId = 1;
    Element(chart)->classProc = procs::RefOf(ChartStandIn);
    Element(chart)->flags |= kElemChartLive | kElemSelected;
    info()->selectedChartId = 1;
    gShown = 0;
  }
  // The services are shared by the whole program, so the earlier ones go back before the page is
  // torn down.
  void TearDown() override {
    SetChartWindowServices(&before);
    DrawingPage::TearDown();
  }
  // Puts a one-byte list into the chart by swapping. The list it had comes back in old and is
  // freed here, while the new one stays with the chart.
  bool SetFormatBytes(int16_t id, const char* text) {
    Handle formats = NewZeroHandle(1);
    **formats = text[0];
    Handle old{};
    if (!SwapChartsFormats(id, &old, formats, false)) return false;
    DeleteHandle(old);
    return true;
  }
  // Reads the byte from a saved copy and frees that copy, so the chart's own list is untouched.
  // Without a list the answer is 0.
  char FormatByte() {
    Handle formats = SaveChartsFormat(1);
    char c = formats ? **formats : 0;
    DeleteHandle(formats);
    return c;
  }
};

// A chart step holds two things kept outside the element, the format list and the plot frame, and
// both are changed here to show that both return.
TEST_F(ChartUndo, AChartChangeBringsBackItsFormatAndFrameAndRedrawsIt) {
  LargeRect frame;
  ASSERT_TRUE(GetAPlotFrame(1, &frame));
  SaveDrawUndo(window, kUndoChart);
  ASSERT_TRUE(page()->undoRecord);
  SetFormatBytes(1, "b");
  WriteChartPlotFrame(1, LargeRect{0, 0, 256, 256});
  ASSERT_EQ(DoUndo(window), 1);
  EXPECT_EQ(FormatByte(), 'a');
  LargeRect back;
  GetAPlotFrame(1, &back);
  EXPECT_TRUE(EqualLargeRect(&back, &frame));
  // Checked before the redo, so it counts the undo alone: one undo asks for one redraw.
  EXPECT_EQ(gShown, 1);
  ASSERT_EQ(DoUndo(window), 1);   // redo
  EXPECT_EQ(FormatByte(), 'b');
  CommitUndo(window);

  // No chart selected: nothing to bring back, no undo offered.
  info()->selectedChartId = -1;
  SaveDrawUndo(window, kUndoChart);
  EXPECT_FALSE(page()->undoRecord);
}

// An attribute step also takes the format list along when the selected element is a chart. The
// byte goes from a to c, back to a on undo, and to c again on redo.
TEST_F(ChartUndo, AnAttributeStepExchangesTheFormatListOfASelectedChart) {
  SaveDrawUndo(window, kUndoAttributes);
  SetFormatBytes(1, "c");
  ASSERT_EQ(DoUndo(window), 1);
  EXPECT_EQ(FormatByte(), 'a');
  EXPECT_EQ(gShown, 1);
  ASSERT_EQ(DoUndo(window), 1);
  EXPECT_EQ(FormatByte(), 'c');
  CommitUndo(window);
}

}  // namespace
