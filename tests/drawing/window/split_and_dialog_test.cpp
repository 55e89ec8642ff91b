// The split window's panes and separator, and the Rulers and Grids dialog.
#include <gtest/gtest.h>

#include "drawing/window/drawing_class.h"
#include "drawing/window/grids.h"
#include "drawing/window/port_bounds.h"
#include "drawing/window/rulers.h"
#include "drawing/window/rulers_dialog.h"
#include "drawing/window/split_window.h"
#include "drawing_page_fixture.h"
#include "ui/windows/window_services.h"
#include <cairo.h>

#include <string>
#include <vector>

#include "foundation/handles.h"
#include "platform/controls/controls.h"
#include "platform/menus/menu_events.h"
#include "platform/graphics/port.h"
#include "tests/support/reference_images.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "tests/support/dialog_flippers.h"

namespace {

using drawfixture::DrawingPage;
using SplitWindow = DrawingPage;
// The dialog tests need the page first and then the two parts that let the dialog's controls work.
struct RulersGrids : DrawingPage {
  void SetUp() override {
    DrawingPage::SetUp();
    InstallDialogFlippers();
    menus::InstallMenuEventHandlers();   // pop-up buttons show their menus' items
  }
};

// A split of the fixture's window: the data pane and the page's pane, the page active.
Handle Split(WindowRef window, Handle notebook) {
  // The record starts zeroed, so the pane rectangles are empty until CalcPaneRects fills them. The
  // panes hold plain references to the two window states, and the notebook points to the record
  // too, so a test must clear splitRecord before it disposes of the split.
  Handle h = NewZeroHandle(sizeof(SplitInfo));
  SplitInfo* s = reinterpret_cast<SplitInfo*>(*h);
  s->on = 1;
  s->panes[0].classProc = ClassProcRef(DataWindClass);
  s->panes[0].record = Handle(NoteBookPtr(notebook)->sheetState).ref;
  s->panes[0].token = ASheetToken{1, 2};
  s->panes[1].classProc = ClassProcRef(DrawWindClass);
  s->panes[1].record = WindowState(window).ref;
  // The index has to agree with the state the window holds now, which is the page's, in pane 1.
  s->active = 1;
  NoteBookPtr(notebook)->splitRecord = h;
  return h;
}

// The panes share the width less 15 pixels at the right and 3 for the separator: 500 - 15 - 3 =
// 482, so 241 each. The second pane starts at 241 + 3 = 244 and ends at 485; the height loses 15
// as well, 400 to 385.
TEST(SplitPanes, A500PixelPortSplitsIntoPanesAt241And244) {
  SplitInfo s{};
  s.panes[0].classProc = ClassProcRef(DataWindClass);
  s.panes[1].classProc = ClassProcRef(DrawWindClass);
  // This test has no fixture, so it installs both pane classes itself and takes the services out
  // again at its end.
  SetSplitDrawClass(DrawWindClass);
  NotebookServices ns{};
  ns.dataWindClass = DataWindClass;
  SetNotebookServices(&ns);
  CalcPaneRects(&s, Rect{0, 0, 400, 500});
  EXPECT_EQ(s.panes[0].rect.left, 0);
  EXPECT_EQ(s.panes[0].rect.right, 241);
  EXPECT_EQ(s.panes[1].rect.left, 244);
  EXPECT_EQ(s.panes[1].rect.right, 485);
  EXPECT_EQ(s.panes[1].rect.bottom, 385);
  // A wider port keeps the panes' proportions.
  s.panes[0].rect.right = 100;
  s.panes[1].rect.left = 103;
  CalcPaneRects(&s, Rect{0, 0, 400, 1000});
  // The old widths, 100 and 485 - 103 = 382, set the ratio. The new width to share is 982, and 982
  // * 100 / 482 gives 203 in whole numbers.
  EXPECT_EQ(s.panes[0].rect.right, (1000 - 15 - 3) * 100 / (100 + 382));
  Rect strip;
  // A point is given as vertical, then horizontal. One pixel past the first pane's right edge lies
  // on the separator and gives its index 0; a point inside the pane gives -1.
  EXPECT_EQ(WhichHSeparator(&s, Rect{0, 0, 400, 1000}, Point{50, int16_t(s.panes[0].rect.right + 1)}, &strip), 0);
  EXPECT_EQ(WhichHSeparator(&s, Rect{0, 0, 400, 1000}, Point{50, 20}, &strip), -1);
  SetNotebookServices(nullptr);
}

// The window's class is the split class while the active pane's kind answers the kind tests, so
// callers that ask for a drawing window need not know about the split.
TEST_F(SplitWindow, KindTestsSeeThroughTheSplitAndTheSeparatorAtTheRightEdgeLeavesTheSheet) {
  Handle split = Split(window, notebook());
  SetWindowClassProc(window, SplitWindClass);
  EXPECT_TRUE(IsWindowSplit(window));
  EXPECT_TRUE(IsDrawWindow(window));
  EXPECT_FALSE(IsDataWindow(window));
  // Asked to change to the drawing class, a split window keeps the split class, so the split isn't
  // lost when one of its panes becomes active.
  EXPECT_EQ(ChangeClassIfSplit(window, DrawWindClass), ClassProc(SplitWindClass));
  EXPECT_FALSE(IsDrawWindow(WindowRef(kNoWindowState)));

  CalcPaneRects(reinterpret_cast<SplitInfo*>(*split), PortBoundsOf(window));
  Rect area = SplitArea(PortBoundsOf(window));
  // A drop is for the pane under it: the data pane's when not in front.
  EXPECT_EQ(InactivePaneAt(window, Point{50, 20}), ClassProc(DataWindClass));
  // The page's pane lies here and is the active one, so there is no inactive pane to name.
  EXPECT_EQ(InactivePaneAt(window, Point{50, int16_t(area.right - 20)}), nullptr);
  // Inside the area the panes move.
  EXPECT_EQ(DropSeparator(window, split, 0, 150), 1);
  // The first pane ends where the separator was dropped, and the second begins 3 pixels further
  // on, at 153.
  EXPECT_EQ(reinterpret_cast<SplitInfo*>(*split)->panes[0].rect.right, 150);
  EXPECT_EQ(reinterpret_cast<SplitInfo*>(*split)->panes[1].rect.left, 153);
  // Past the right edge the split ends and the data sheet stays alone.
  EXPECT_EQ(DropSeparator(window, split, 0, int16_t(area.right - 1)), 2);
  EXPECT_FALSE(reinterpret_cast<SplitInfo*>(*split)->on);
  // The window showed the page, so ending the split also has to switch its state to the data
  // sheet's.
  EXPECT_EQ(WindowState(window), Handle(NoteBookPtr(notebook())->sheetState));
  EXPECT_TRUE(IsDataWindow(window));
  EXPECT_FALSE(IsWindowSplit(window));
  // The notebook lets go of the record before it is disposed of, so it never points to freed
  // memory.
  NoteBookPtr(notebook())->splitRecord = nullptr;
  DeleteSplitInfo(split);
}

// A split of a notebook without a drawing page makes one for its drawing
// pane, and the page's title goes to the end of the outline.
struct SplitWithoutAPage : sheetfixture::DataWindow {
  // Static because the lambda that fills it captures nothing; SetUp empties it so that one test
  // doesn't see another's pages.
  static inline std::vector<int16_t> appended;
  // Both sets of services are copied, extended and set again, which keeps the entries the data
  // window installed.
  void SetUp() override {
    sheetfixture::DataWindow::SetUp();
    InstallDrawingWindow();
    NotebookServices entries = NotebookServicesNow();
    AddDrawingNotebookEntries(entries);
    SetNotebookServices(&entries);
    DataSheetServices services = DataSheet();
    services.appendNewOutlineItem = [](int16_t id) { appended.push_back(id); };
    SetDataSheetServices(&services);
    appended.clear();
  }
};

TEST_F(SplitWithoutAPage, TheNewPagesTitleIsAppendedToTheOutline) {
  ASSERT_EQ(GetFirstDrawing(0), -1) << "no page yet";
  ASSERT_EQ(SplitWindClass(kMsgNew, intptr_t(window), 0), 1);
  const int16_t page = GetFirstDrawing(0);
  ASSERT_GE(page, 0);
  EXPECT_EQ(appended, std::vector<int16_t>{page});
  // A second split finds the page and appends nothing more.
  Handle split = NoteBookPtr(notebook())->splitRecord;
  NoteBookPtr(notebook())->splitRecord = nullptr;
  // Takes the window back to an unsplit data window, together with the class set below, so that
  // the second message starts as the first did, except that a page now exists.
  DeleteSplitInfo(split);
  SetWindowClassProc(window, DataWindClass);
  ASSERT_EQ(SplitWindClass(kMsgNew, intptr_t(window), 0), 1);
  EXPECT_EQ(appended.size(), 1u);
}

// Runs the split through real window messages and events: turning on, drawing, a click that
// changes the active pane, and a drag that ends it.
TEST_F(SplitWindow, TurnsOnWithTheOtherViewActiveAndPassesClicksToThePaneClicked) {
  // At 500 pixels wide the panes fall at the same places as in the calculation test: 241, 244 and
  // 485.
  win::SizeWindow(window, 500, 420, false);
  AddRect(10, 10, 60, 90, 6);
  ASSERT_EQ(SplitWindClass(kMsgNew, intptr_t(window), 0), 1);
  Handle split = NoteBookPtr(notebook())->splitRecord;
  SplitInfo* s = reinterpret_cast<SplitInfo*>(*split);
  ASSERT_TRUE(s->on);
  EXPECT_TRUE(IsWindowSplit(window));
  EXPECT_EQ(GetWindowClassProc(window), ClassProc(SplitWindClass));
  // The page was shown: the data sheet is now the active pane.
  EXPECT_EQ(WindowState(window), Handle(NoteBookPtr(notebook())->sheetState));
  EXPECT_TRUE(IsDataWindow(window));
  Rect data, drawing;
  ASSERT_EQ(GetSplitPaneRect(window, false, &data), 1);
  ASSERT_EQ(GetSplitPaneRect(window, true, &drawing), 1);
  EXPECT_EQ(data.left, 0);
  EXPECT_EQ(data.right, 241);
  EXPECT_EQ(drawing.left, 244);
  EXPECT_EQ(drawing.right, 485);
  Put(1, 1, "North");
  Put(2, 1, "South");
  Draw();
  cairo_surface_t* image = gfx::GetPortSurface(win::GetWindowPort(window));
  refimages::Difference d = refimages::CompareWithReference(image, std::string(QP_TEST_DATA) + "/split_window.png",
                                                            std::string(QP_BUILD_DIR) + "/split_window.png", 64);
  // A small share of pixels may differ from the stored picture; one in a hundred is the limit.
  EXPECT_LT(d.farFraction, 0.01);
  // The separator shows dark, light, dark.
  EXPECT_EQ(refimages::PixelAt(image, 241, 200) & 0xFFFFFF, 0u);
  EXPECT_EQ(refimages::PixelAt(image, 242, 200) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(refimages::PixelAt(image, 243, 200) & 0xFFFFFF, 0u);

  // A click on the drawing pane makes it active before the click is handled.
  page();   // (the data record is installed now)
  // The horizontal 360 lies between 244 and 485, in the drawing pane.
  ClickAt(Point{200, 360});
  EXPECT_TRUE(IsDrawWindow(window));
  EXPECT_EQ(WindowStatePtr(window)->sheetID, pageId);
  EXPECT_EQ(GetWindowClassProc(window), ClassProc(SplitWindClass));

  // The separator dragged past the right edge leaves the data sheet alone.
  Point from = win::LocalToGlobal(window, Point{200, 242}), to = win::LocalToGlobal(window, Point{200, 496});
  // The whole drag is queued before the events run, so that tracking finds the move and the
  // release waiting. It starts at 242, the middle of the separator, and ends at 496, past the
  // panes' edge at 485.
  ev::PostMouseDown(from, 0);
  ev::PostMouseMoved(to, 0);
  ev::PostMouseUp(to, 0);
  ev::RunUntilIdle();
  EXPECT_FALSE(IsWindowSplit(window));
  EXPECT_EQ(WindowState(window), Handle(NoteBookPtr(notebook())->sheetState));
  // With the split over, the window takes the data class itself instead of the split class.
  EXPECT_EQ(GetWindowClassProc(window), ClassProc(DataWindClass));
  NoteBookPtr(notebook())->splitRecord = nullptr;
  DeleteSplitInfo(split);
}

TEST_F(RulersGrids, TheDialogStoresACentimetreSpacingExactlyAndTruncated) {
  WindowRef dialog = 0;
  ASSERT_EQ(GetADialog(kRulersGridsDialog, &dialog), 1);
  DialogItemListH items = DialogItemsOf(dialog);
  RulerRec r{};
  r.guideFlags = kRulersShown | kSnapVertical;
  // An inch is 72 * 256 = 18432 units, so 4608 is a quarter of an inch.
  WriteGridSpacing(&r, 4608, 4608);
  ASSERT_TRUE(InitRulersGridsDialog(items, &r));
  EXPECT_EQ(int32_t(ItemOf(items, kRGRulers)->value), 1);
  EXPECT_EQ(int32_t(ItemOf(items, kRGVSnap)->value), 1);
  EXPECT_EQ(int32_t(ItemOf(items, kRGHSnap)->value), 0);
  double shown = 0;
  GetCounterValue(items, kRGHSpacing, &shown);
  EXPECT_DOUBLE_EQ(shown, 0.25);   // 4608 units in inches

  SetItemValue(items, kRGUnits, 2);   // centimetres
  // The unit pop-up and the counters are separate items: after the unit changes, each counter has
  // to be told, or it keeps the value of the old unit.
  UnitChangeUpdate(items, kRGHSpacing, 2);
  UnitChangeUpdate(items, kRGVSpacing, 2);
  GetCounterValue(items, kRGVSpacing, &shown);
  EXPECT_DOUBLE_EQ(shown, 0.5);       // a new unit starts at its own value
  double quarter = 0.25;
  SetCounterValue(items, kRGHSpacing, &quarter);
  SetItemValue(items, kRGHGrid, 1);
  EXPECT_TRUE(SaveRulersGridsDialog(items, kRGOK, &r));
  EXPECT_EQ(r.units, kUnitsCentimetres);
  EXPECT_EQ(r.guideFlags, kRulersShown | kSnapVertical | kGridHorizontalLines);
  GridSpacing g = ReadGridSpacing(r);
  // A centimetre counts as 7257 units here, so 0.25 gives 1814.25 and 0.5 gives 3628.5. The whole
  // values drop the fraction: 3628, where rounding would give 3629.
  EXPECT_DOUBLE_EQ(g.exactH, 1814.25);
  EXPECT_EQ(g.wholeH, 1814);
  EXPECT_DOUBLE_EQ(g.exactV, 3628.5);
  EXPECT_EQ(g.wholeV, 3628);

  RulerRec untouched = r;
  EXPECT_TRUE(SaveRulersGridsDialog(items, kRGCancel, &r));   // Cancel stores nothing
  // The bytes are compared, so a change to any field of the record would show.
  EXPECT_EQ(std::memcmp(&untouched, &r, sizeof r), 0);
  CloseADialog(dialog);
  EXPECT_DOUBLE_EQ(UnitsToMicroPoints(5, 2), 6547);
  EXPECT_EQ(UnitsToMicroPoints(6, 2), 0);
}

TEST_F(RulersGrids, LooksAsItsReference) {
  WindowRef dialog = 0;
  ASSERT_EQ(GetADialog(kRulersGridsDialog, &dialog), 1);
  DialogItemListH items = DialogItemsOf(dialog);
  RulerRec r{};
  r.units = kUnitsCentimetres;
  r.guideFlags = kRulersShown | kGridVerticalLines | kSnapHorizontal;
  // At 7257 units a centimetre, these are spacings of half a centimetre and of one.
  WriteGridSpacing(&r, 3628.5, 7257);
  ASSERT_TRUE(InitRulersGridsDialog(items, &r));
  ShowADialog(dialog);
  gfx::Port port = win::GetWindowPort(dialog);
  cairo_t* cr = gfx::GetPortCairo(port);
  // The port is painted white first so that the ground behind the controls is the same on every
  // run.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  ctl::DrawControls(dialog);
  cairo_surface_t* s = gfx::GetPortSurface(port);
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/rulers_grids.png",
                                                            std::string(QP_BUILD_DIR) + "/rulers_grids.png", 64);
  EXPECT_LT(d.farFraction, 0.01);
  CloseADialog(dialog);
}

TEST_F(RulersGrids, TheCommandGivesTheWindowTheConfirmedSettings) {
  page()->rulers.guideFlags = kRulersShown;
  // RulerDo runs the dialog until it is closed, so the keys must be waiting in the queue before
  // the call.
  ev::PostKeyDown(36, '\r', 0);   // Return presses OK
  ev::PostKeyUp(36, '\r', 0);
  EXPECT_EQ(RulerDo(0), 1);
  // Confirming applies the settings to the page: with rulers shown, its header becomes as high as
  // a ruler.
  EXPECT_EQ(page()->topHeader, kRulerSize);
  ev::PostKeyDown(53, 27, 0);     // Escape cancels
  ev::PostKeyUp(53, 27, 0);
  EXPECT_EQ(RulerDo(0), 0);
}

}  // namespace
