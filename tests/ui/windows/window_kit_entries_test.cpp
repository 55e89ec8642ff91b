// What the window kit gives the layers below it: the tool a window has
// chosen, the conversion view of a window, text that follows the view scale,
// and the window-finding helpers.
#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "foundation/uitools.h"
#include "platform/text/port_text.h"
#include "tests/ui/windows/window_kit_fixture.h"
#include "text/styled_text.h"
#include "ui/windows/window_events.h"

namespace {

using WindowKitEntries = kit::Fixture;

}  // namespace

// Calls the window kit's helpers directly and checks their results against window geometry set by
// hand: coordinate conversion, text width, finding windows, clicks taken in a busy loop, and
// placement. Windows come from the fixture and are shown at known content bounds, so the expected
// numbers follow from those bounds and the view scale. Some helpers also depend on globals such as
// the current port or Recalcing.
TEST_F(WindowKitEntries, AChosenToolStopsALongRedraw) {
  WindowRef w = NewTestWindow();
  Show(w, R(100, 100, 400, 500));
  ev::EventRecord click{};
  click.what = ev::kMouseDownEvt;
  click.where = Point{200, 200};  // inside the window
  EXPECT_FALSE(BreakRedrawCycle(click, w));
  // The same click inside the window did not stop the redraw a line earlier; the chosen tool is
  // the one thing that has changed.
  WindowStatePtr(w)->tool = 5;
  EXPECT_TRUE(BreakRedrawCycle(click, w));
}

TEST_F(WindowKitEntries, LargeCoordinatesFollowTheWindowsOriginAndScale) {
  WindowRef w = NewTestWindow(kKindDocumentClass, 2000, 2000, kNewNoPageButtons);
  Show(w, R(100, 100, 400, 500));
  WStateData* s = WindowStatePtr(w);
  s->originV = 100 * 256;
  s->originH = 50 * 256;
  Point p{0, 0};
  // The point at the window's origin lands on the top left corner of the active rectangle.
  LargeToLocal(w, LargePoint{100 * 256, 50 * 256}, &p);
  EXPECT_EQ(p.v, s->activeRect.top);
  EXPECT_EQ(p.h, s->activeRect.left);
  ScaleWindow(w, 0x00020001);
  // 10 points below the origin at a scale of 2/1 is 20 pixels below the active rectangle's top.
  LargeToLocal(w, LargePoint{110 * 256, 50 * 256}, &p);
  EXPECT_EQ(p.v, s->activeRect.top + 20);
  // An invalid rectangle the drawing code keeps pending reaches the state record.
  LargeRect r{0, 0, 256, 256};
  InvalLRect(w, &r);
  GetWindowView(w);
  EXPECT_EQ(WindowStatePtr(w)->invalPending, 1);
}

TEST_F(WindowKitEntries, TextInAProgramWindowFollowsItsViewScale) {
  WindowRef w = NewTestWindow();
  Show(w, R(100, 100, 400, 500));
  // Text is measured in the current port, so the window's port must be set before the size is
  // chosen and the width taken.
  gfx::SetPort(win::GetWindowPort(w));
  gfx::TextSize(12);
  int16_t plain = txt::TextWidth("Scaled text", 0, 11);
  ScaleWindow(w, 0x00020001);
  gfx::SetPort(win::GetWindowPort(w));
  int16_t doubled = txt::TextWidth("Scaled text", 0, 11);
  // Allows 2 pixels, as widths are whole numbers and rounding need not double exactly.
  EXPECT_NEAR(doubled, 2 * plain, 2);
  NeedFullText = false;
  Recalcing = true;  // measuring for a recalculation is not scaled
  EXPECT_EQ(txt::TextWidth("Scaled text", 0, 11), plain);
  // Put back by hand: the fixture does not reset it, and later text would be measured unscaled.
  Recalcing = false;
}

TEST_F(WindowKitEntries, WindowsAreFoundAtAPointAndInvalidatedTogether) {
  WindowRef back = NewTestWindow(), front = NewTestWindow();
  Show(back, R(100, 100, 400, 500));
  Show(front, R(150, 150, 450, 550));
  // Works off the updates caused by showing the windows, so the pending ones at the end come from
  // InvalidateAllWindows.
  ev::RunUntilIdle();
  WindowRef found = 0;
  // This point lies in both windows, so the front one wins; v 120, h 120 is in the back one alone.
  EXPECT_TRUE(FindActiveWindowAtPoint(Point{200, 200}, &found));
  EXPECT_EQ(found, front);
  EXPECT_TRUE(FindActiveWindowAtPoint(Point{120, 120}, &found));
  EXPECT_EQ(found, back);
  EXPECT_FALSE(FindActiveWindowAtPoint(Point{800, 1000}, &found));
  EXPECT_TRUE(WindowExists(back));
  EXPECT_FALSE(WindowExists(12345));
  InvalidateAllWindows();
  EXPECT_TRUE(win::IsWindowUpdatePending(back));
  EXPECT_TRUE(win::IsWindowUpdatePending(front));
}

TEST_F(WindowKitEntries, ABusyLoopClickReachesTheFocusWindowOnly) {
  WindowRef w = NewTestWindow();
  Show(w, R(100, 100, 400, 500));
  kit::received.clear();
  ev::EventRecord click{};
  click.what = ev::kMouseDownEvt;
  click.where = Point{200, 200};
  click.when = 77;
  AltMouseDown(click);
  EXPECT_TRUE(kit::Received_(w, kMsgClick));
  // The click's own time, 77, is taken over, not the clock's.
  EXPECT_EQ(LastMouseClick, 77u);
  ev::ResetBeepCount();
  click.where = Point{800, 1000};  // on the desk
  AltMouseDown(click);
  EXPECT_EQ(ev::BeepCount(), 1u);
}

TEST_F(WindowKitEntries, LooksAndPlacement) {
  WindowRef w = NewTestWindow(kKindDocumentClass, 500, 800);
  Show(w, R(100, 100, 400, 500));
  WindowLooks looks{};
  GetWindowLooks(w, &looks);
  EXPECT_EQ(looks.drawingHeight, 500 * 256);
  // Height 300 less 15 is 285 and width 400 less 15 is 385, in 1/256 point.
  EXPECT_EQ(looks.bottomRightV, 285 * 256);
  EXPECT_EQ(looks.bottomRightH, 385 * 256);
  // The numbers are distances from the edges of the available screen area and apply to the whole
  // structure, title bar included: the right edge ends 700 short of the area's right.
  SetWindowRect(w, 100, 10, 10, 700);
  Rect structure;
  win::GetWindowBounds(w, win::kStructureRgn, &structure);
  Rect area = win::GetAvailableWindowPositioningBounds(win::GetMainScreen());
  EXPECT_EQ(structure.top, area.top + 100);
  EXPECT_EQ(structure.left, area.left + 10);
  EXPECT_EQ(structure.right, area.right - 700);
}
