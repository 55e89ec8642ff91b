// The scrolling window class and the scroll steps: scroll-bar layout and
// maxima, grains of each view scale, automatic scrolling.
#include <algorithm>

#include "document/notebook.h"
#include "drawkit/large_coords.h"
#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "tests/ui/windows/window_kit_fixture.h"
#include "ui/windows/scroll_steps.h"

namespace {

using Scrolling = kit::Fixture;

// Kept at file level because the currentNotebook service is a lambda without captures. It is null
// except while the data sheet test runs.
Handle gNotebook = nullptr;

// The control field has two uses: the scroll bar for a thumb move, and a slide's number for the
// sorter's directions.
WindowScrollParams Request(WindowRef w, uint16_t direction, ControlRef bar = 0) {
  WindowScrollParams p{};
  p.window = w;
  p.direction = direction;
  p.control = bar;
  return p;
}

// Frees what the notebook's records point to before the notebook itself, since the records are
// reached through its handle. A notebook without a record skips both steps.
void FreeNotebook(Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  for (int16_t i = 0; nb && i < nb->sheetCount; ++i) {
    SheetRec* sheet = SheetAtIndex(notebook, i);
    DeleteHandle(sheet->data);
    DeleteHandle(sheet->extra);
    DeleteHandle(sheet->optional);
  }
  if (nb)
    for (Handle h : {nb->liveDataLinks, nb->gatherList, nb->calcList, nb->importLinks, nb->chartList,
                     nb->drawings, nb->printHeader})
      DeleteHandle(h);
  DeleteHandle(notebook);
}

// Goes through the window's class as a real scroll does, where other tests call the step functions
// directly to read the shift.
int32_t Scroll(WindowRef w, uint16_t direction, ControlRef bar = 0) {
  WindowScrollParams p = Request(w, direction, bar);
  return SendWindowMessage(w, kMsgScroll, reinterpret_cast<intptr_t>(&p));
}

}  // namespace

TEST_F(Scrolling, ScrollBarsAreLaidOutBesideTheContent) {
  WindowRef w = NewTestWindow();
  Show(w, R(100, 100, 400, 500));
  ControlRef v = FindAControl(w, kVerticalBar), h = FindAControl(w, kHorizontalBar);
  ASSERT_TRUE(v && h);
  // The window is 300 high and 400 wide. A bar is 16 pixels thick and lies one pixel over the
  // window's edge, so it takes 15 from the content, which leaves 285 by 385.
  EXPECT_TRUE(gfx::EqualRect(ctl::GetControlBounds(v), R(-1, 385, 286, 401)));
  EXPECT_TRUE(gfx::EqualRect(ctl::GetControlBounds(h), R(285, -1, 301, 386)));
  const WStateData* s = WindowStatePtr(w);
  EXPECT_TRUE(gfx::EqualRect(s->contentRect, R(0, 0, 285, 385)));
  // A port 40 pixels high still gets a bar 50 high, moved up.
  win::SizeWindow(w, 400, 40, true);
  // The bar ends 14 pixels above the port's bottom, at 40 - 14 = 26, and 50 pixels up from there
  // is -24.
  EXPECT_EQ(ctl::GetControlBounds(v).top, -24);
  EXPECT_EQ(ctl::GetControlBounds(v).bottom - ctl::GetControlBounds(v).top, 50);
}

TEST_F(Scrolling, ADrawingSmallerThanTheWindowHasNoScrollRange) {
  WindowRef w = NewTestWindow(kKindDocumentClass, 100, 150);
  // An origin left from a larger drawing; showing the window has to bring it back to 0, as there
  // is nothing to scroll to.
  WindowStatePtr(w)->originV = 3000;
  Show(w, R(100, 100, 400, 500));
  const WStateData* s = WindowStatePtr(w);
  EXPECT_EQ(s->originV, 0);
  EXPECT_EQ(s->activeRect.bottom, 100);
  EXPECT_EQ(s->activeRect.right, 150);
  EXPECT_EQ(ctl::GetControlMaximum(FindAControl(w, kVerticalBar)), 0);
  EXPECT_EQ(ctl::GetControlMaximum(FindAControl(w, kHorizontalBar)), 0);
}

TEST_F(Scrolling, DataSheetMaximumRowsColumnEdgesAndSorterRows) {
  static WindowRef window = 0;
  NotebookServices ns = NotebookServicesNow();
  ns.dataWindClass = kit::TestClass;
  ns.currentNotebook = [] { return gNotebook; };
  SetNotebookServices(&ns);
  window = NewTestWindow();
  ASSERT_EQ(NewNoteBook(window), 1);
  SheetViewState view{};
  ReadViewState(window, &view);
  gNotebook = view.notebook;
  SheetRec* sheet = SheetAtIndex(gNotebook, NoteBookPtr(gNotebook)->currentSheetIndex);
  ASSERT_TRUE(sheet && sheet->rowHeight > 0);
  Handle cells = sheet->data;
  Show(window, R(100, 100, 400, 500));
  // Up to row 799 the maximum is 1000. From 800 on it is the next whole hundred above the highest
  // row, so 800 gives 900 and 950 gives 1000. Row 32000 would give 32100 but stops at 32001.
  struct Case {
    int16_t highestRow;
    int16_t maximum;
  } cases[] = {{50, 1000}, {799, 1000}, {800, 900}, {950, 1000}, {31950, 32000}, {32000, 32001}};
  for (const Case& c : cases) {
    ASSERT_EQ(CellSetSize(cells, c.highestRow, 0), 0);
    // Changing the grid's size does not move the bar by itself; this call works out the maximum
    // again.
    SetAScrollBar(window, 1, 0);
    EXPECT_EQ(WindowStatePtr(window)->scrollMaxV, c.maximum) << c.highestRow;
    EXPECT_EQ(ctl::GetControlMaximum(FindAControl(window, kVerticalBar)), c.maximum) << c.highestRow;
  }
  // Data sheets scroll by rows.
  WindowScrollParams down = Request(window, kScrollLineDown);
  Rect area = WindowStatePtr(window)->contentRect;
  int16_t shift = 0;
  DScrollUpDown(&down, &area, &shift);
  EXPECT_EQ(WindowStatePtr(window)->originV, int32_t(sheet->rowHeight));
  WindowScrollParams up = Request(window, kScrollLineUp);
  DScrollUpDown(&up, &area, &shift);
  DScrollUpDown(&up, &area, &shift);  // one row above the top is clamped
  EXPECT_EQ(WindowStatePtr(window)->originV, 0);

  // Paging right by a view width that ends inside a column lands on that
  // column's left edge; a line left goes back one edge.
  int32_t column = sheet->columnEdges[1] - sheet->columnEdges[0];
  ASSERT_GT(column, 0);
  // Origins count 256 units to a pixel, so a content width of 385 is 98560 units.
  int32_t width = (area.right - area.left) * 256;
  // If the view held a whole number of columns, the page would end on an edge anyway and the
  // rounding would go untested.
  ASSERT_NE(width % column, 0);
  WindowScrollParams right = Request(window, kScrollPageRight);
  Rect area2 = WindowStatePtr(window)->contentRect;
  DScrollRightLeft(&right, &area2, &shift);
  // The whole-number division drops the partly shown column. Were a column 20480 units wide, 98560
  // / 20480 gives 4 and the origin would be 81920; one edge back is then 61440.
  EXPECT_EQ(WindowStatePtr(window)->originH, width / column * column);
  WindowScrollParams left = Request(window, kScrollLineLeft);
  DScrollRightLeft(&left, &area2, &shift);
  EXPECT_EQ(WindowStatePtr(window)->originH, (width / column - 1) * column);

  // The slide sorter brings a slide's row to the top or the bottom.
  SetSorterLayoutProc([](WindowRef, int16_t* perRow, bool* thumbnails) {
    *perRow = 4;
    *thumbnails = true;
  });
  int32_t row = sheet->rowHeight, contentV = (area2.bottom - area2.top) * 256;
  // Slides count from 0, four to a row: slide 9 is in row 2, whose top lies two row heights down.
  WindowScrollParams top = Request(window, kScrollSorter10, 9);
  SScrollUpDown(&top, &area2, &shift);
  EXPECT_EQ(WindowStatePtr(window)->originV, 2 * row);
  // Slide 200 is in row 50, whose bottom edge is at 51 rows. Taking off the content's height puts
  // that edge at the bottom of the view, and the origin stops at 0 if the view is taller.
  WindowScrollParams bottom = Request(window, kScrollSorter11, 200);
  SScrollUpDown(&bottom, &area2, &shift);
  EXPECT_EQ(WindowStatePtr(window)->originV, std::max(0, 51 * row - contentV));
  SetSorterLayoutProc(nullptr);
  FreeNotebook(gNotebook);
  gNotebook = nullptr;
}

TEST_F(Scrolling, EveryScrollLandsOnTheGrainOfItsViewScale) {
  // The scale is a fraction, numerator in the high half and denominator in the low. A grain of 768
  // is 3 points, which is 2 whole pixels at 2:3; 1024 is 4 points, which is 4, 2 and 8 pixels at
  // 1:1, 1:2 and 2:1.
  struct Case {
    uint32_t scale;
    int32_t grain;
  } cases[] = {{0x00020003, 768}, {0x00010001, 1024}, {0x00010002, 1024}, {0x00020001, 1024}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    WindowRef w = NewTestWindow(kKindDocumentClass, 5000, 5000);
    Show(w, R(100, 100, 400, 500));
    ScaleWindow(w, c.scale);
    ControlRef v = FindAControl(w, kVerticalBar), h = FindAControl(w, kHorizontalBar);
    // The moves down and to the right outweigh those back, so both origins end above 0 and the
    // checks do not pass merely by staying at the start.
    const uint16_t moves[] = {kScrollLineDown, kScrollLineDown, kScrollPageDown, kScrollLineUp, kScrollPageDown,
                              kScrollLineRight, kScrollPageRight, kScrollLineLeft, kScrollPageRight};
    for (uint16_t d : moves) {
      Scroll(w, d);
      EXPECT_EQ(WindowStatePtr(w)->originV % c.grain, 0) << d;
      EXPECT_EQ(WindowStatePtr(w)->originH % c.grain, 0) << d;
    }
    EXPECT_GT(WindowStatePtr(w)->originV, 0);
    EXPECT_GT(WindowStatePtr(w)->originH, 0);
    // Thumb values off the grain, such as 1 and 777, have to be brought onto it as well.
    for (int32_t value : {1, 777, 5000, 12345}) {
      ctl::SetControlValue(v, value);
      Scroll(w, kScrollThumb, v);
      EXPECT_EQ(WindowStatePtr(w)->originV % c.grain, 0) << value;
      ctl::SetControlValue(h, value);
      Scroll(w, kScrollThumb, h);
      EXPECT_EQ(WindowStatePtr(w)->originH % c.grain, 0) << value;
    }
    SendWindowMessage(w, kMsgClose, 0);
  }
}

// (At 200 % a line is 10 points, which the 4-point grain cuts to 8.)
TEST_F(Scrolling, ArrowsMoveTwentyPixelsWhereALineIsWholeGrains) {
  WindowRef w = NewTestWindow(kKindDocumentClass, 5000, 5000);
  Show(w, R(100, 100, 400, 500));
  // Twenty pixels are 20, 40 and 80 points at 1:1, 1:2 and 1:4, each a multiple of the 4-point
  // grain, so nothing is cut off.
  for (uint32_t scale : {0x00010001u, 0x00010002u, 0x00010004u}) {
    ScaleWindow(w, scale);
    WindowScrollParams p = Request(w, kScrollLineDown);
    WStateData* s = WindowStatePtr(w);
    // Every scale starts from the top, so the step is measured from the same place.
    s->originV = 0;
    Rect area = s->contentRect;
    int16_t shift = 0;
    ScrollUpDown(&p, &area, &shift);
    // Negative, since the picture moves up when the origin moves down.
    EXPECT_EQ(shift, -20) << std::hex << scale;
  }
}

TEST_F(Scrolling, ScrollingDownAtTheEndDoesNothing) {
  WindowRef w = NewTestWindow(kKindDocumentClass, 600, 600);
  Show(w, R(100, 100, 400, 500));
  ControlRef v = FindAControl(w, kVerticalBar);
  // Far more pages than a drawing of 600 points needs in a view of 285, so the origin is surely at
  // its end.
  for (int i = 0; i < 40; ++i) Scroll(w, kScrollPageDown);
  int32_t end = WindowStatePtr(w)->originV;
  // A scroll that cannot move is still answered as handled.
  EXPECT_EQ(Scroll(w, kScrollPageDown), 1);
  EXPECT_EQ(WindowStatePtr(w)->originV, end);
  ctl::SetControlValue(v, ctl::GetControlMaximum(v));
  // Forgets the draws of the paging above, so that a draw found below would belong to the last
  // scroll.
  kit::received.clear();
  Scroll(w, kScrollLineDown);
  EXPECT_EQ(WindowStatePtr(w)->originV, end);
  EXPECT_FALSE(kit::Received_(w, kMsgDraw));  // nothing moved, nothing redrawn
}

TEST_F(Scrolling, MouseHeldStillOutsideTheContentScrollsAfterItsDelay) {
  WindowRef w = NewTestWindow(kKindDocumentClass, 5000, 5000);
  Show(w, R(100, 100, 400, 500));
  // 10240 units are 40 points, which leaves room to scroll up.
  WindowStatePtr(w)->originV = 10240;
  SetAScrollBar(w, 1, 1);
  GetMouseParams p{0, 1, {0, 0}};
  ev::SetMouseState(Point{90, 200}, true);  // above the content, no scrolling up allowed
  SendWindowMessage(w, kMsgGetMouse, reinterpret_cast<intptr_t>(&p));
  // The first message finds the mouse outside; moving the clock on lets the delay run out, so the
  // 0 below comes from noUp and not from waiting.
  clk::AdvanceFake(1.0);
  EXPECT_EQ(SendWindowMessage(w, kMsgGetMouse, reinterpret_cast<intptr_t>(&p)), 0);
  EXPECT_EQ(WindowStatePtr(w)->originV, 10240);
  p.noUp = 0;
  // The wait is already over, so lifting the ban is enough for this message to scroll.
  EXPECT_EQ(SendWindowMessage(w, kMsgGetMouse, reinterpret_cast<intptr_t>(&p)), 1);
  EXPECT_LT(WindowStatePtr(w)->originV, 10240);
  ev::SetMouseState(Point{200, 200}, true);  // inside: nothing scrolls
  // The answer is 1 here too, though nothing moved; 0 came back while the wanted direction was
  // barred.
  EXPECT_EQ(SendWindowMessage(w, kMsgGetMouse, reinterpret_cast<intptr_t>(&p)), 1);
}

TEST_F(Scrolling, ScrollBarArrowsAndThumbAreTrackedIntoScrollMessages) {
  WindowRef w = NewTestWindow(kKindDocumentClass, 5000, 5000);
  Show(w, R(100, 100, 400, 500));
  kit::received.clear();
  // The down arrow of the vertical bar, at the window's right edge.
  Click(100 + 392, 100 + 280);
  // Local 392, 280 lies in the vertical bar, which spans 385 to 401 across and ends at 286. The
  // click becomes a scroll message and does not reach the content as a click.
  EXPECT_TRUE(kit::Received_(w, kMsgScroll));
  EXPECT_GT(WindowStatePtr(w)->originV, 0);
  EXPECT_FALSE(kit::Received_(w, kMsgContentClick));
}
