// Window order, activation, update regions and update events.
#include <cairo.h>

#include "platform/graphics/region.h"
#include "tests/platform/windows/window_fixture.h"

using namespace win;

// Rectangles are given as top, left, bottom, right, so B covers rows 100..300 and columns
// 100..400, and F, made later and therefore in front, covers rows 150..350 and columns 200..500.
// The log records events in order, which lets one string comparison prove both what happened and
// what did not.
TEST_F(WindowFixture, ClickIntoAWindowBehindSelectsItThenActivatesThenUpdates) {
  WindowRef back = Document("B", R(100, 100, 300, 400));
  WindowRef front = Document("F", R(150, 200, 350, 500));
  // The activations and first draws caused by making the windows must run before the log is
  // cleared, or they would mix with those of the click.
  ev::RunUntilIdle();
  ASSERT_EQ(FrontWindow(), front);
  ASSERT_TRUE(IsWindowActive(front));
  log.clear();

  // Click takes h before v: column 120 is left of F's edge at 200, and row 200 is inside B.
  Click(120, 200);  // in B's content, clear of F
  ev::RunUntilIdle();
  EXPECT_EQ(FrontWindow(), back);
  EXPECT_TRUE(IsWindowActive(back));
  EXPECT_FALSE(IsWindowActive(front));
  EXPECT_EQ(log, "F:deactivate B:activate B:draw ") << "the first click only brings B forward";

  // The update covered what F hid: F's structure (title bar included) over B's content.
  log.clear();
  Click(120, 200);
  ev::RunUntilIdle();
  EXPECT_EQ(log, "B:click ") << "the second click reaches the content";
}

TEST_F(WindowFixture, UpdateEventDrawsOnlyTheUncoveredPart) {
  WindowRef back = Document("B", R(100, 100, 300, 400));
  Document("F", R(150, 200, 350, 500));
  ev::RunUntilIdle();
  // Static because a lambda without captures, as the handler is, can reach no local variable. It
  // is set again on the next line since a static keeps its value if the test is repeated, and -1
  // is no possible area, so a handler that never ran fails the comparison.
  static int64_t drawnArea;
  drawnArea = -1;
  ev::EventTypeSpec draw{ev::kClassWindow, ev::kWindowDrawContent};
  ev::InstallEventHandler(
      GetWindowEventTarget(back),
      [](ev::EventHandlerCallRef, ev::EventRef, void* w) -> OSStatus {
        RgnHandle vis = gfx::NewRgn();
        // Read inside the draw handler, the port's visible region is cut down to what needs
        // drawing. The same call after the update, further down, gives the whole content.
        gfx::GetPortVisibleRegion(GetWindowPort(WindowRef(uintptr_t(w))), vis);
        drawnArea = gfx::RegionArea(vis);
        gfx::DisposeRgn(vis);
        return ev::kNoErr;
      },
      1, &draw, reinterpret_cast<void*>(uintptr_t(back)), nullptr);
  SelectWindow(back);
  // Selecting the window only marks the uncovered part; the drawing waits until the event loop
  // runs.
  EXPECT_TRUE(IsWindowUpdatePending(back));
  ev::RunUntilIdle();
  // F's structure starts 22 pixels above its content: rows 128..300, columns 200..400 of B.
  EXPECT_EQ(drawnArea, int64_t(300 - 128) * (400 - 200));
  EXPECT_FALSE(IsWindowUpdatePending(back));

  // After the update the port sees its whole visible content again.
  RgnHandle vis = gfx::NewRgn();
  gfx::GetPortVisibleRegion(GetWindowPort(back), vis);
  EXPECT_EQ(gfx::RegionArea(vis), int64_t(200) * 300);
  gfx::DisposeRgn(vis);
}

// The palette is made first and still ends up in front of both documents. Front window and focus
// window therefore differ: the palette is frontmost, while the keyboard focus stays with the front
// document.
TEST_F(WindowFixture, FloatingWindowsStayAboveDocumentsAndTakeNoActivation) {
  WindowRef palette = Make("P", kFloatingWindowClass, R(50, 50, 150, 150));
  WindowRef doc1 = Document("A", R(200, 200, 300, 300));
  WindowRef doc2 = Document("B", R(220, 220, 320, 320));
  ev::RunUntilIdle();
  EXPECT_EQ(FrontWindow(), palette);
  EXPECT_EQ(FrontNonFloatingWindow(), doc2);
  EXPECT_TRUE(IsWindowActive(palette)) << "palettes are highlighted while shown";
  EXPECT_EQ(GetUserFocusWindow(), doc2);

  SelectWindow(doc1);
  // Passing 0 asks for the frontmost window, and 0 comes back after the last one, so these four
  // lines walk the whole order. Selecting A moved it ahead of B but not ahead of the palette.
  EXPECT_EQ(GetNextWindow(0), palette);
  EXPECT_EQ(GetNextWindow(palette), doc1);
  EXPECT_EQ(GetNextWindow(doc1), doc2);
  EXPECT_EQ(GetNextWindow(doc2), WindowRef(0));

  SelectWindow(doc2);
  EXPECT_EQ(FrontNonFloatingWindow(), doc2);
  EXPECT_EQ(FrontWindow(), palette);

  log.clear();
  // The event loop is not run before the log is checked, so activation has to pass to the next
  // document within HideWindow itself, the old window being told first.
  HideWindow(doc2);
  EXPECT_EQ(GetActiveWindow(), doc1);
  EXPECT_EQ(log, "B:deactivate A:activate ");
  HideWindow(palette);
  EXPECT_FALSE(IsWindowActive(palette));
  // With true only visible windows count, so the hidden palette is not found; with false it is.
  EXPECT_EQ(GetFrontWindowOfClass(kFloatingWindowClass, true), WindowRef(0));
  EXPECT_EQ(GetFrontWindowOfClass(kFloatingWindowClass, false), palette);
}

TEST_F(WindowFixture, ClickOnABackPaletteBringsItForwardAndStillReachesIt) {
  WindowRef p1 = Make("P1", kFloatingWindowClass, R(50, 50, 150, 150));
  WindowRef p2 = Make("P2", kFloatingWindowClass, R(60, 60, 160, 160));
  ev::RunUntilIdle();
  log.clear();
  // P2 starts at column 60 and row 60, so 55,55 misses it. Unlike a document, which uses up the
  // first click in coming forward, a palette also receives that click.
  Click(55, 55);  // only P1 is here
  ev::RunUntilIdle();
  EXPECT_EQ(FrontWindow(), p1);
  // Only the presence of the click is checked, since other events may be logged around it.
  EXPECT_NE(log.find("P1:click"), std::string::npos);
  (void)p2;
}

TEST_F(WindowFixture, InvalidateAndValidateInLocalCoordinates) {
  WindowRef w = Document("W", R(100, 100, 200, 300));
  ev::RunUntilIdle();
  EXPECT_FALSE(IsWindowUpdatePending(w));
  gfx::SetPortOrigin(GetWindowPort(w), 1000, 0);  // scrolled: local h 1000 is the content's left edge
  // A 10 by 10 square in local coordinates. Local h 1000 less the origin 1000 plus the content's
  // global left 100 gives 100, the bound expected below.
  InvalWindowRect(w, R(0, 1000, 10, 1010));
  RgnHandle rgn = gfx::NewRgn();
  GetWindowRegion(w, kUpdateRgn, rgn);
  EXPECT_EQ(gfx::GetRegionBounds(rgn).left, 100) << "update region in global coordinates";
  EXPECT_EQ(gfx::RegionArea(rgn), 100);
  // Validating the left 5 columns of the 10 leaves 10 rows by 5 columns, an area of 50.
  ValidWindowRect(w, R(0, 1000, 10, 1005));
  GetWindowRegion(w, kUpdateRgn, rgn);
  EXPECT_EQ(gfx::RegionArea(rgn), 50);
  // The answer tells whether there was anything to update: the first call uses up the pending
  // region, so the second finds none.
  EXPECT_TRUE(UpdateWindowNow(w));
  EXPECT_FALSE(UpdateWindowNow(w));
  gfx::DisposeRgn(rgn);

  // A hidden window needs no update; showing it again invalidates it all.
  HideWindow(w);
  InvalWindowRect(w, R(0, 1000, 10, 1010));
  EXPECT_FALSE(IsWindowUpdatePending(w));
  ShowWindow(w);
  EXPECT_TRUE(IsWindowUpdatePending(w));
}

// The loop is not run after the windows are made, so both updates are still pending when the test
// event is posted. Even at low priority that event comes out first, then B, the front window, then
// A.
TEST_F(WindowFixture, UpdatesComeAfterQueuedEventsFrontToBackOncePerWindow) {
  WindowRef a = Document("A", R(100, 100, 200, 200));
  WindowRef b = Document("B", R(300, 300, 400, 400));
  log.clear();
  ev::EventRef e = nullptr;
  ev::CreateEvent(ev::Code("test"), 1, 0, &e);
  ev::PostEvent(e, ev::kPriorityLow);
  // The queue keeps the posted event alive by itself, so the test's own reference can go at once
  // and the variable can be used again for receiving.
  ev::ReleaseEvent(e);
  std::string order;
  while (ev::ReceiveNextEvent(0, nullptr, ev::kEventDurationNoWait, true, &e) == ev::kNoErr) {
    if (ev::GetEventClass(e) == ev::kClassWindow) {
      uint32_t w = 0;
      ev::GetParamUInt32(e, ev::kParamDirectObject, ev::kTypeWindowRef, &w);
      order += w == a ? "A" : w == b ? "B" : "?";
    } else {
      order += "t";
    }
    // Each received event is dispatched, so that its window is really updated, and then released,
    // because taking it off the queue hands it to the caller.
    ev::DispatchEvent(e);
    ev::ReleaseEvent(e);
  }
  EXPECT_EQ(order, "tBA");
}

TEST_F(WindowFixture, ContextualClicksAndCursorChangesReachTheWindow) {
  WindowRef w = Document("W", R(100, 100, 300, 400));
  ev::RunUntilIdle();
  static std::string seen;
  seen.clear();
  ev::EventTypeSpec types[] = {{ev::kClassWindow, ev::kWindowContextualMenuSelect},
                               {ev::kClassWindow, ev::kWindowCursorChange}};
  EventHandlerRef h = 0;
  ev::InstallEventHandler(
      GetWindowEventTarget(w),
      [](ev::EventHandlerCallRef, ev::EventRef e, void*) -> OSStatus {
        Point p{};
        ev::GetParamPoint(e, ev::kParamWindowMouseLocation, &p);
        seen += ev::GetEventKind(e) == ev::kWindowContextualMenuSelect ? "menu" : "cursor";
        seen += "@" + std::to_string(p.h) + "," + std::to_string(p.v) + " ";
        if (ev::GetEventKind(e) == ev::kWindowCursorChange) ev::SetCursorResource(1001);
        return ev::kNoErr;
      },
      2, types, nullptr, &h);
  log.clear();
  // Global h 150, v 120 less the content corner at 100,100 gives the 50,20 seen by the handler.
  Click(150, 120, ev::kControlKey);
  // Point holds v before h, so this press is at h 160, v 130, or 60,30 in the window. It asks for
  // the menu without the Control key, through the last argument.
  ev::PostMouseDown(Point{130, 160}, 0, 2);
  ev::PostMouseUp(Point{130, 160}, 0);
  ev::PostMouseMoved(Point{140, 170}, 0);
  ev::RunUntilIdle();
  EXPECT_EQ(seen, "menu@50,20 menu@60,30 cursor@70,40 ");
  EXPECT_EQ(log, "") << "a handled contextual click is not also a click";
  EXPECT_EQ(ev::GetCursorState().number, 1001);

  // Without a handler the cursor over the window is the arrow.
  ev::RemoveEventHandler(h);
  ev::PostMouseMoved(Point{141, 171}, 0);
  ev::RunUntilIdle();
  EXPECT_FALSE(ev::GetCursorState().fromResource);
  EXPECT_EQ(ev::GetCursorState().number, ev::kThemeArrowCursor);
}

TEST_F(WindowFixture, DrawingDuringAnUpdateLandsOnlyInTheUpdateRegion) {
  WindowRef w = Document("W", R(100, 100, 200, 200));
  // The first full update must be over before the handler is installed, or it would paint the
  // whole window black and the white pixels below would prove nothing.
  ev::RunUntilIdle();
  ev::EventTypeSpec draw{ev::kClassWindow, ev::kWindowDrawContent};
  ev::InstallEventHandler(
      GetWindowEventTarget(w),
      [](ev::EventHandlerCallRef, ev::EventRef, void* data) -> OSStatus {
        cairo_t* cr = gfx::GetPortCairo(GetWindowPort(WindowRef(uintptr_t(data))));
        cairo_set_source_rgb(cr, 0, 0, 0);
        // The paint has no bounds of its own, so only the port's clip can keep it inside the 10 by
        // 10 update region.
        cairo_paint(cr);
        return ev::kNoErr;
      },
      1, &draw, reinterpret_cast<void*>(uintptr_t(w)), nullptr);
  InvalWindowRect(w, R(10, 10, 20, 20));
  ev::RunUntilIdle();
  cairo_surface_t* s = gfx::GetPortSurface(GetWindowPort(w));
  // Cairo requires a flush before the pixels of an image surface are read directly.
  cairo_surface_flush(s);
  auto pixel = [&](int x, int y) {
    // Rows are stepped by the stride in bytes, which may be more than the width needs; the mask
    // then drops the top byte, leaving the colour.
    const uint8_t* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  };
  EXPECT_EQ(pixel(15, 15), 0x000000u) << "inside the update region";
  EXPECT_EQ(pixel(5, 5), 0xFFFFFFu) << "outside it the port was clipped";
  EXPECT_EQ(pixel(25, 15), 0xFFFFFFu);
}

TEST_F(WindowFixture, KeysAndCommandsGoToTheFocusWindowThenTheApplication) {
  WindowRef w = Document("W", R(100, 100, 300, 400));
  static std::string seen;
  seen.clear();
  ev::EventTypeSpec command{ev::kClassCommand, ev::kCommandProcess};
  auto record = [](ev::EventHandlerCallRef, ev::EventRef, void* tag) -> OSStatus {
    seen += static_cast<const char*>(tag);
    // Answering "not handled" lets the command travel on from the window to the application;
    // kNoErr here would end it at the window.
    return ev::kEventNotHandledErr;
  };
  EventHandlerRef inWindow = 0, inApp = 0;
  ev::InstallEventHandler(GetWindowEventTarget(w), record, 1, &command, const_cast<char*>("window "), &inWindow);
  ev::InstallEventHandler(ev::GetApplicationTarget(), record, 1, &command, const_cast<char*>("app "), &inApp);
  ev::EventRef e = nullptr;
  ev::CreateEvent(ev::kClassCommand, ev::kCommandProcess, 0, &e);
  ev::Command c{0, ev::Code("copy"), 0, 0, 0};
  ev::SetEventParameter(e, ev::kParamDirectObject, ev::kTypeCommand, sizeof c, &c);
  ev::PostEvent(e, ev::kPriorityStandard);
  ev::RunUntilIdle();
  EXPECT_EQ(seen, "window app ");

  seen.clear();
  HideWindow(w);  // no focus window: the application alone
  // The same event can be posted twice because the test keeps its own reference until the release
  // below.
  ev::PostEvent(e, ev::kPriorityStandard);
  ev::RunUntilIdle();
  EXPECT_EQ(seen, "app ");
  ev::ReleaseEvent(e);
  // The application target does not belong to this test's window, so its handler is taken off
  // explicitly.
  ev::RemoveEventHandler(inApp);
}
