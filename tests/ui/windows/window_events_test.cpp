// Window events reaching the window classes as messages, activation, zoom and
// the root class's own messages.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "document/notebook_records.h"
#include "foundation/handles.h"
#include "platform/controls/controls.h"
#include "platform/memory/procs.h"
#include "tests/ui/windows/window_kit_fixture.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_events.h"
#include "ui/windows/window_idle.h"

namespace {

using kit::Fixture;
using kit::MessagesOf;
// Drives program windows and checks what their class procedure is told and what state is left
// behind. Windows are built with the logging test class, then stirred by posted mouse input and
// the event loop, by an event sent straight to the window's target, or by a direct call. The
// answers are read from the shared log kit::received, from the window's state record and from
// globals such as the current document. Since showing and selecting a window can log messages too,
// the log is cleared after the setup and just before the step under test wherever the order or
// absence of messages matters.
struct WindowEvents : Fixture {};

// The open documents for the life of a test: each window given is a
// document's, with a cleared notebook; the list is gone again afterwards.
struct OpenDocuments {
  // The document list is set up before the first AddNewDoc. The indexes come out in the order of
  // the windows given, so with docs{front, w} index[0] is front's document and index[1] is w's. A
  // window is not tied to its document here: a test that needs the link stores the index in the
  // window's docIndex itself.
  explicit OpenDocuments(std::initializer_list<WindowRef> windows) {
    InitDocHandles();
    for (WindowRef w : windows) {
      notebooks.push_back(mem::NewClearHandle(kNoteBookHeaderSize));
      index.push_back(AddNewDoc(w, notebooks.back()));
    }
  }
  // Runs at the end of the test body, before the fixture's TearDown disposes the windows. The
  // globals are reset as well as the handles deleted, because they outlive the test and would
  // otherwise still refer to deleted blocks.
  ~OpenDocuments() {
    for (Handle h : notebooks) DeleteHandle(h);
    DeleteHandle(GlobalDocList);
    DeleteHandle(DocStack);
    GlobalDocList = DocStack = nullptr;
    DocStackTop = 0;
    global_NoteBook = 0;
  }
  std::vector<Handle> notebooks;
  std::vector<int16_t> index;
};

// Gives the position of the first occurrence, or -1 when the message is absent. Because -1 is less
// than every real position, a "comes before" check proves nothing about the earlier message unless
// its presence is checked too.
ptrdiff_t IndexOf(const std::vector<int16_t>& messages, int16_t message) {
  auto at = std::find(messages.begin(), messages.end(), message);
  return at == messages.end() ? -1 : at - messages.begin();
}

// Sends the event directly to the window's target without going through the queue, so the return
// value is the handlers' own answer. The bounds go in and out: whatever rectangle the event holds
// afterwards is written back through the pointer, so the caller must pass a variable that may be
// changed, not a constant.
OSStatus SendWindowEventKind(WindowRef w, uint32_t kind, uint32_t attributes = 0, const Rect* bounds = nullptr) {
  ev::EventRef e = nullptr;
  ev::CreateEvent(ev::kClassWindow, kind, 0, &e);
  ev::SetParamUInt32(e, ev::kParamDirectObject, ev::kTypeWindowRef, w);
  ev::SetParamUInt32(e, ev::kParamAttributes, ev::kTypeUInt32, attributes);
  if (bounds) ev::SetEventParameter(e, ev::kParamCurrentBounds, ev::kTypeRect, sizeof *bounds, bounds);
  OSStatus result = ev::SendEventToTarget(e, win::GetWindowEventTarget(w));
  // Read back before the release, while the event and its parameters still exist.
  if (bounds) ev::GetEventParameter(e, ev::kParamCurrentBounds, ev::kTypeRect, nullptr, sizeof *bounds, nullptr,
                                    const_cast<Rect*>(bounds));
  ev::ReleaseEvent(e);
  return result;
}

}  // namespace

TEST_F(WindowEvents, ClickInABackgroundWindowSelectsItThenActivatesAndUpdatesIt) {
  WindowRef back = NewTestWindow(), front = NewTestWindow();
  Show(back, R(100, 100, 400, 500));
  Show(front, R(150, 150, 450, 550));
  // Lets the events caused by showing the windows run out, so that the activation and drawing
  // found below come from the click.
  ev::RunUntilIdle();
  kit::received.clear();
  Click(120, 120);  // in the back window only
  EXPECT_EQ(win::GetActiveWindow(), back);
  std::vector<int16_t> got = MessagesOf(back);
  ptrdiff_t activate = IndexOf(got, kMsgActivate), draw = IndexOf(got, kMsgDraw);
  // With activate known to be 0 or more, the next check also proves that a draw message arrived,
  // since an absent one would give -1.
  EXPECT_GE(activate, 0);
  EXPECT_GT(draw, activate);
  EXPECT_EQ(IndexOf(got, kMsgContentClick), -1);  // the click only brought it forward
  EXPECT_GE(IndexOf(MessagesOf(front), kMsgDeactivate), 0);
}

TEST_F(WindowEvents, ContentClickReachesTheClassWithItsRecord) {
  WindowRef w = NewTestWindow();
  Show(w, R(100, 100, 400, 500));
  ev::RunUntilIdle();
  kit::received.clear();
  uint32_t before = LastMouseClick;
  // Moves the fake clock so that the click carries a different time from the one noted in before;
  // the clock does not advance by itself enough to rely on.
  clk::AdvanceFake(1.0);
  Click(130, 140);
  std::vector<int16_t> got = MessagesOf(w);
  ASSERT_GE(IndexOf(got, kMsgClick), 0);
  ASSERT_GT(IndexOf(got, kMsgContentClick), IndexOf(got, kMsgClick));
  const kit::Received* content = nullptr;
  // Keeps the last content click. The pointer leads into the log's vector, so nothing may be
  // logged while it is in use.
  for (const kit::Received& r : kit::received)
    if (r.message == kMsgContentClick) content = &r;
  ASSERT_TRUE(content);
  // The content starts at h 100, v 100, so the global click at h 130, v 140 becomes h 30, v 40.
  EXPECT_EQ(content->click.where.h, 30);  // local to the content
  EXPECT_EQ(content->click.where.v, 40);
  EXPECT_EQ(content->click.event.where.h, 130);  // the embedded record stays global
  EXPECT_EQ(content->click.clickCount, 1);
  EXPECT_EQ(content->click.window, w);
  EXPECT_NE(LastMouseClick, before);
  EXPECT_EQ(LastMouseLoc.h, 130);
}

TEST_F(WindowEvents, CloseZoomAndGrowBecomeMessages) {
  WindowRef w = NewTestWindow();
  Show(w, R(100, 100, 400, 500));
  kit::received.clear();
  // TestClass returns this value for the zoom message without calling its base class; a nonzero
  // answer tells the event handler that the zoom has been dealt with.
  kit::zoomAnswer = 1;  // the class zooms itself
  EXPECT_EQ(SendWindowEventKind(w, ev::kWindowZoom), ev::kNoErr);
  ASSERT_FALSE(kit::received.empty());
  EXPECT_EQ(kit::received.back().message, kMsgZoom);
  EXPECT_EQ(kit::received.back().parameter, win::kInZoomOut);

  kit::received.clear();
  win::SizeWindow(w, 300, 200, true);
  std::vector<int16_t> got = MessagesOf(w);
  // An absent first message would pass this comparison as -1, which is why the next line checks
  // that it is there.
  EXPECT_LT(IndexOf(got, kMsgAboutToChangeSize), IndexOf(got, kMsgJustChangedSize));
  EXPECT_GE(IndexOf(got, kMsgAboutToChangeSize), 0);
  // After the size change the structure follows the new size.
  const WStateData* s = WindowStatePtr(w);
  // SizeWindow takes width before height: 300 wide and 200 high leave a content rectangle ending
  // at 285 and 185, 15 less each way.
  EXPECT_EQ(s->contentRect.right, 300 - 15);
  EXPECT_EQ(s->contentRect.bottom, 200 - 15);

  kit::received.clear();
  EXPECT_EQ(SendWindowEventKind(w, ev::kWindowClose), ev::kNoErr);
  // Compares the whole list, so a second message of any kind during the close would fail the test
  // as well.
  EXPECT_EQ(MessagesOf(w), std::vector<int16_t>{kMsgClose});
  EXPECT_FALSE(win::IsValidWindow(w));
}

// A document's window is closed through the close command, its document
// made current first.
TEST_F(WindowEvents, ADocumentWindowIsClosedThroughTheCloseCommand) {
  // Static so that the lambda below can write to it without a capture; a capturing lambda could
  // not serve as a plain function pointer.
  static WindowRef closed = 0;
  WindowKitServices services{};
  services.closeNotebook = [](WindowRef w) {
    closed = w;
    EXPECT_EQ(GetWindowForCurrentDocument(), w);
  };
  SetWindowKitServices(&services);
  WindowRef w = NewTestWindow(), front = NewTestWindow();
  Show(w, R(100, 100, 400, 500));
  OpenDocuments docs{front, w};
  // The other document is made current first, so that finding w current inside closeNotebook
  // proves that the close itself made the switch.
  SwitchToDoc(docs.index[0]);
  WindowStatePtr(w)->docIndex = docs.index[1];
  kit::received.clear();
  EXPECT_EQ(SendWindowEventKind(w, ev::kWindowClose), ev::kNoErr);
  EXPECT_EQ(closed, w);
  // The service merely notes the window, so w still exists here, and its class must not have been
  // sent the close message on top of the command.
  EXPECT_TRUE(MessagesOf(w).empty() || IndexOf(MessagesOf(w), kMsgClose) < 0);
}

TEST_F(WindowEvents, DrawingPageSmallerThanTheScreenZoomsToThePagePlus17) {
  NotebookServices ns{};
  ns.drawWindClass = kit::TestClass;
  SetNotebookServices(&ns);
  WindowRef w = NewTestWindow();
  Show(w, R(100, 100, 400, 500));
  WStateData* s = WindowStatePtr(w);
  // Page sizes are in 1/256 point, so this page is 400 points high and 300 wide. The expected
  // content is therefore 417 by 317.
  s->pageHeight = 400 * 256;
  s->pageWidth = 300 * 256;
  SetUserRect(w);  // the window stands in its user state
  // zoomAnswer is 0 in this test, so the class declines the zoom message and the size is worked
  // out outside it.
  EXPECT_EQ(SendWindowEventKind(w, ev::kWindowZoom), ev::kNoErr);
  Rect content;
  win::GetWindowBounds(w, win::kContentRgn, &content);
  EXPECT_EQ(content.bottom - content.top, 400 + 17);
  EXPECT_EQ(content.right - content.left, 300 + 17);
  // The title bar stays below the menu bar.
  Rect area = win::GetAvailableWindowPositioningBounds(win::GetMainScreen());
  EXPECT_EQ(content.top, area.top + win::GetTitleBarHeight(w));
  // Zooming again goes back to the user state.
  SendWindowEventKind(w, ev::kWindowZoom);
  win::GetWindowBounds(w, win::kContentRgn, &content);
  // The user state was 100 to 400 vertically, hence a height of 300.
  EXPECT_EQ(content.bottom - content.top, 300);
}

TEST_F(WindowEvents, DraggingUnderTheMenuBarIsKeptBelowItOnTheMainScreenOnly) {
  WindowRef w = NewTestWindow();
  Show(w, R(100, 100, 400, 500));
  Rect bounds = R(5, 100, 305, 500);
  EXPECT_EQ(SendWindowEventKind(w, ev::kWindowBoundsChanging, win::kBoundsChangeUserDrag, &bounds), ev::kNoErr);
  // The bounds are those of the content, so the lowest allowed top leaves room for the menu bar
  // and for the window's own title bar. The height of 300 must survive: the rectangle is moved
  // down, not cut off.
  int16_t top = int16_t(win::kMenuBarHeight + win::GetTitleBarHeight(w));
  EXPECT_EQ(bounds.top, top);
  EXPECT_EQ(bounds.bottom, top + 300);

  win::ScreenInfo screens[2] = {{R(0, 0, 900, 1440), R(22, 0, 900, 1440), 32},
                                {R(0, 1440, 900, 2880), R(0, 1440, 900, 2880), 32}};
  // The second screen starts at h 1440 and its available area reaches up to v 0. Both the window
  // and the proposed bounds are placed on it from h 1600, so the proposed top of 5 stands. The
  // next test's SetUp puts the default screens back.
  win::SetScreens(screens, 2);
  win::MoveWindow(w, 1600, 100, false);
  bounds = R(5, 1600, 305, 2000);
  SendWindowEventKind(w, ev::kWindowBoundsChanging, win::kBoundsChangeUserDrag, &bounds);
  EXPECT_EQ(bounds.top, 5);
}

TEST_F(WindowEvents, WheelScrollsAndAWheelOfNothingIsNotHandled) {
  WindowRef w = NewTestWindow();
  Show(w, R(100, 100, 400, 500));
  kit::received.clear();
  ev::EventRef e = nullptr;
  ev::CreateEvent(ev::kClassMouse, ev::kMouseWheelMoved, 0, &e);
  int16_t axis = 0;
  int32_t delta = 0;
  ev::SetEventParameter(e, ev::kParamMouseWheelAxis, ev::kTypeSInt16, sizeof axis, &axis);
  ev::SetEventParameter(e, ev::kParamMouseWheelDelta, ev::kTypeSInt32, sizeof delta, &delta);
  ev::SetParamPoint(e, ev::kParamMouseLocation, Point{200, 200});
  // The handler is called directly, with the window passed as its user data. A delta of 0 must
  // leave the log empty and report the event as not handled, so that others may still take it.
  EXPECT_EQ(HandleWindowEvents(nullptr, e, reinterpret_cast<void*>(uintptr_t(w))), ev::kEventNotHandledErr);
  EXPECT_TRUE(kit::received.empty());
  delta = -1;
  ev::SetEventParameter(e, ev::kParamMouseWheelDelta, ev::kTypeSInt32, sizeof delta, &delta);
  EXPECT_EQ(HandleWindowEvents(nullptr, e, reinterpret_cast<void*>(uintptr_t(w))), ev::kNoErr);
  ev::ReleaseEvent(e);
  // Position 0 means that the scroll message is the first thing the window hears of the wheel.
  EXPECT_EQ(IndexOf(MessagesOf(w), kMsgScroll), 0);
  EXPECT_GT(WindowStatePtr(w)->originV, 0);  // scrolled down
}

// A user pane's idle procedure, noted among the window's messages.
constexpr int16_t kPaneIdled = -1;
// Writes into the same log as the window messages, under the window that owns the pane, so
// MessagesOf shows both in their true order. The -1 of kPaneIdled is an entry in that log and has
// nothing to do with IndexOf's -1 for "not found".
void NotePaneIdle(ControlRef pane) { kit::received.push_back({ctl::GetControlOwner(pane), kPaneIdled, 0, {}}); }

// While the loop waits, every visible window gets the Idle message, the front
// one included, a hidden one none, each after its controls' idle time of the
// same walk; after the idle time ends no window does.
TEST_F(WindowEvents, VisibleWindowsGetTheIdleMessageWhileTheLoopWaits) {
  WindowRef back = NewTestWindow(), front = NewTestWindow(), hidden = NewTestWindow();
  Show(back, R(100, 100, 400, 500));
  Show(front, R(150, 150, 450, 550));
  ev::RunUntilIdle();
  ASSERT_EQ(win::FrontWindow(), front);
  ControlRef pane = 0;
  ctl::ControlLayout layout;
  layout.bounds = R(10, 10, 40, 40);
  ASSERT_EQ(ctl::CreateControl(front, layout, &pane), ctl::kNoErr);
  // The fourth entry is the idle procedure; the other five stay 0.
  ctl::SetUserPaneProcs(pane, {0, 0, 0, procs::RefOf(&NotePaneIdle), 0, 0});
  StartWindowIdle();
  kit::received.clear();
  // Ticks are sixtieths of a second, so this advances the fake clock by exactly one idle period
  // and makes the timer due without real waiting.
  clk::AdvanceFake(kWindowIdleTicks / 60.0);
  ev::RunUntilIdle();
  // Stopped before the checks, so that a failed ASSERT, which leaves the test at once, cannot
  // leave the idle timer running for the next test.
  StopWindowIdle();
  EXPECT_TRUE(kit::Received_(front, kMsgIdle));
  EXPECT_TRUE(kit::Received_(back, kMsgIdle));
  EXPECT_FALSE(kit::Received_(hidden, kMsgIdle));
  const std::vector<int16_t> got = MessagesOf(front);
  ASSERT_GE(IndexOf(got, kPaneIdled), 0) << "the pane had no idle time";
  EXPECT_LT(IndexOf(got, kPaneIdled), IndexOf(got, kMsgIdle)) << "the controls' idle time comes first";
  kit::received.clear();
  clk::AdvanceFake(1.0);
  ev::RunUntilIdle();
  EXPECT_FALSE(kit::Received_(front, kMsgIdle));
}

TEST_F(WindowEvents, AGetIdealSizeEventBeeps) {
  WindowRef w = NewTestWindow();
  Show(w, R(100, 100, 400, 500));
  // The beep count is global, so it is cleared after the setup.
  ev::ResetBeepCount();
  // The beep does not count as handling: the event is still reported as not handled.
  EXPECT_EQ(SendWindowEventKind(w, ev::kWindowGetIdealSize), ev::kEventNotHandledErr);
  EXPECT_EQ(ev::BeepCount(), 1u);
}

// --- the root class -------------------------------------------------------

using RootWindow = Fixture;

TEST_F(RootWindow, ViewScaleMapsPointsToPixels) {
  WindowRef w = NewTestWindow();
  Show(w, R(100, 100, 400, 500));
  // A view scale is a fraction with the numerator in the high word and the denominator in the low
  // word. 0x00020003 is 2/3, so 300 points become 200 pixels; 0x00020001 is 2/1 and gives 600.
  struct Case {
    uint32_t scale;
    int16_t pixels;  // of 300 points
  } cases[] = {{0x00010001, 300}, {0x00020003, 200}, {0x00010002, 150}, {0x00020001, 600}};
  for (const Case& c : cases) {
    ScaleWindow(w, c.scale);
    EXPECT_EQ(WindowStatePtr(w)->viewScale, c.scale);
    EXPECT_EQ(LCStoQD(w, 300 * 256), c.pixels) << std::hex << c.scale;
  }
  // The last case left the window at 2/1, so asking for it again changes nothing and returns 0. A
  // scale of 0 is refused with the same answer.
  EXPECT_EQ(ScaleWindow(w, 0x00020001), 0);  // no change
  EXPECT_EQ(ScaleWindow(w, 0), 0);
}

TEST_F(RootWindow, ShiftScaleStepsThroughTheViewScales) {
  WindowRef w = NewTestWindow();
  Show(w, R(100, 100, 400, 500));
  // From 1/1 a step up gives 3/2 and a step down 3/4. The ends hold: 4/1 cannot go up nor 1/4
  // down. A scale between the steps moves to the next one in the given direction: 0x00FA0064 is
  // 250/100, and down from there is 2/1. Direction 0 changes nothing.
  struct Case {
    uint32_t from;
    int16_t direction;
    uint32_t to;
  } cases[] = {
      {0x00010001, 1, 0x00030002}, {0x00010001, -1, 0x00030004}, {0x00040001, 1, 0x00040001},
      {0x00010004, -1, 0x00010004}, {0x00FA0064, -1, 0x00020001},  // a fitted 250 % goes to 200 %
      {0x00020003, 0, 0x00020003},
  };
  for (const Case& c : cases) {
    // Stored directly rather than through ScaleWindow, so that each case starts from exactly the
    // scale given, whatever the previous case left.
    WindowStatePtr(w)->viewScale = c.from;
    ShiftScale(c.direction, nullptr);
    EXPECT_EQ(WindowStatePtr(w)->viewScale, c.to) << std::hex << c.from << " " << c.direction;
  }
}

TEST_F(RootWindow, SizeChangeRefitsOnlyAScaleOutsideTheMenu) {
  WindowRef w = NewTestWindow(kKindDocumentClass, 1000, 1000);
  Show(w, R(100, 100, 400, 500));
  ScaleWindow(w, 0x00030002);  // 150 %
  win::SizeWindow(w, 350, 250, true);
  EXPECT_EQ(WindowStatePtr(w)->viewScale, 0x00030002u);
  // 0x53 over 0x64 is 83/100, which is not one of the menu's scales, so the window counts as
  // fitted and gets a new fit when its size changes.
  ScaleWindow(w, 0x00530064);  // a fitted 83 %
  win::SizeWindow(w, 400, 300, true);
  // The expected scale is asked for at the new size instead of being written out as a number.
  EXPECT_EQ(WindowStatePtr(w)->viewScale, ScaleWindowToFit(w));
}

TEST_F(RootWindow, UndoCallsTheRecordsProcedureByTheStatesSign) {
  WindowRef w = NewTestWindow();
  Handle record = NewUndo(w, 40);
  ASSERT_TRUE(record);
  // A missing procedure and a missing record both give 1, the answer for nothing left to do.
  EXPECT_EQ(WindClass(kMsgUndo, intptr_t(w), intptr_t(record.ref)), 1);  // no procedure
  EXPECT_EQ(WindClass(kMsgUndo, intptr_t(w), 0), 1);                    // no record
  static int calls = 0;
  // Points into the handle's block, so it may be used only until CommitUndo below disposes the
  // record.
  auto* r = reinterpret_cast<UndoRecord*>(*record);
  // The comma expression counts the call and then returns 5; the redo procedure returns 6, so the
  // result alone tells which of the two ran.
  r->undoProc = procs::RefOf(+[](Handle) -> int16_t { return ++calls, 5; });
  r->redoProc = procs::RefOf(+[](Handle) -> int16_t { return ++calls, 6; });
  EXPECT_EQ(WindClass(kMsgUndo, intptr_t(w), intptr_t(record.ref)), 5);
  // A negative state selects redoProc, while the state NewUndo left selected undoProc.
  r->state = -1;
  EXPECT_EQ(WindClass(kMsgUndo, intptr_t(w), intptr_t(record.ref)), 6);
  CommitUndo(w);
  EXPECT_FALSE(IsValidHdl(record));
  EXPECT_FALSE(WindowStatePtr(w)->undoRecord);
}

namespace {

// At file level because the service lambda that counts in it cannot capture.
int gPassed = 0;
WindowRef gDrawnFor = 0;  // the current document's window while the window drew


}  // namespace

TEST_F(WindowEvents, UpdateDrawsInTheWindowsDocumentAndPassesOnThePendingRectangle) {
  WindowRef w = NewTestWindow(), front = NewTestWindow();
  Show(w, R(100, 100, 400, 500));
  ev::RunUntilIdle();
  OpenDocuments docs{front, w};
  SwitchToDoc(docs.index[0]);
  // Notes which document is current at the moment of drawing, then hands the message on to
  // TestClass so that it is still logged and reaches the base class.
  SetWindowClassProc(w, [](int32_t message, intptr_t object, intptr_t parameter) -> int32_t {
    if (message == kMsgDraw) gDrawnFor = GetWindowForCurrentDocument();
    return kit::TestClass(message, object, parameter);
  });
  gDrawnFor = 0;
  gPassed = 0;
  WindowKitServices services{};
  services.passPendingInvalid = [](WindowRef) { ++gPassed; };
  SetWindowKitServices(&services);
  WindowStatePtr(w)->docIndex = docs.index[1];
  // 2560 is 10 points in 1/256 point, so a square of 10 by 10 points is made pending.
  LargeRect r{0, 0, 2560, 2560};
  InvalLRect(w, &r);

  kit::received.clear();
  EXPECT_TRUE(UpdateWindow(w, false));
  std::vector<int16_t> got = MessagesOf(w);
  ASSERT_GE(IndexOf(got, kMsgDraw), 0);
  EXPECT_LT(IndexOf(got, kMsgDrawControls), IndexOf(got, kMsgDraw));
  EXPECT_EQ(gDrawnFor, w) << "the window's document is current while it draws";
  EXPECT_EQ(GetWindowForCurrentDocument(), front) << "and the one before is current again";
  // The switch for drawing uses the document stack; a top of 0 shows that what was pushed has been
  // popped again.
  EXPECT_EQ(DocStackTop, 0);
  EXPECT_EQ(gPassed, 1);
  EXPECT_EQ(GetWindowView(w)->pendingInvalid, 0);
  EXPECT_EQ(WindowStatePtr(w)->invalPending, 0);

  // Nothing pending: nothing passed on. Clicks locked out: no document switch.
  EXPECT_TRUE(UpdateWindow(w, false));
  EXPECT_EQ(gPassed, 1);
  // With LockOut set, the window still draws but in whichever document is current, here front's.
  LockOut = true;
  gDrawnFor = 0;
  InvalLRect(w, &r);
  EXPECT_TRUE(UpdateWindow(w, false));
  EXPECT_EQ(gDrawnFor, front);
  LockOut = false;

  // Another window designated for updates: this one draws nothing.
  WindowRef other = NewTestWindow();
  UpdateOnly = other;
  kit::received.clear();
  // The answer is still true although nothing is drawn: it says that the window belongs to the
  // program, not that it was updated.
  EXPECT_TRUE(UpdateWindow(w, false));
  EXPECT_EQ(IndexOf(MessagesOf(w), kMsgDraw), -1);
  // Put back by hand, because the fixture does not reset UpdateOnly and later tests would find
  // their windows not drawing.
  UpdateOnly = 0;

  WindowRef plain = 0;
  // Made by the platform call alone, without the kit's new-window message, so the kit has no state
  // record for it.
  ASSERT_EQ(win::CreateNewWindow(win::kDocumentWindowClass, 0, R(50, 50, 100, 100), &plain), ev::kNoErr);
  EXPECT_FALSE(UpdateWindow(plain, false));   // not a program window
}

// A notebook's window made new (kind 1) or opened from a file (kind 6):
// activating it makes its document current; a window of kind 6 that is no
// notebook's leaves the current document as it is.
TEST_F(WindowEvents, ActivatingANotebooksWindowOfEitherKindSwitchesToItsDocument) {
  WindowRef made = NewTestWindow(kKindDocument), opened = NewTestWindow(kKindDocumentClass),
            other = NewTestWindow(kKindDocumentClass);
  OpenDocuments docs{made, opened};
  WindowStatePtr(made)->docIndex = docs.index[0];
  WindowStatePtr(opened)->docIndex = docs.index[1];
  // Given the index of made's document on purpose, though this window is not in the document list.
  // If the index alone decided, activating it would make made current; the last check shows that
  // opened stays current.
  WindowStatePtr(other)->docIndex = docs.index[0];
  ActivateTheWindow(made, kMsgActivate, 0);
  EXPECT_EQ(GetWindowForCurrentDocument(), made);
  ActivateTheWindow(opened, kMsgActivate, 0);
  EXPECT_EQ(GetWindowForCurrentDocument(), opened);
  ActivateTheWindow(other, kMsgActivate, 0);
  EXPECT_EQ(GetWindowForCurrentDocument(), opened) << "a window of no notebook switches nothing";
}
