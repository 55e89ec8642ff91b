// Window bounds, parts, moving, sizing, zooming, dragging, custom shapes and screens.
#include "platform/graphics/region.h"
#include "tests/platform/windows/window_fixture.h"

using namespace win;

namespace {
bool Same(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
}  // namespace

TEST_F(WindowFixture, BoundsOfTheFrameAndItsPartsByClass) {
  struct Case {
    WindowClass cls;
    int16_t titleBar;
  } cases[] = {{kDocumentWindowClass, 22}, {kMovableModalWindowClass, 22}, {kFloatingWindowClass, 16},
               {kToolbarWindowClass, 0},   {kPlainWindowClass, 0},         {kModalWindowClass, 0}};
  for (const Case& c : cases) {
    WindowRef w = 0;
    ASSERT_EQ(CreateNewWindow(c.cls, kAttrCloseBox, R(100, 50, 300, 250), &w), ev::kNoErr);
    Rect s, content, title;
    GetWindowBounds(w, kStructureRgn, &s);
    GetWindowBounds(w, kContentRgn, &content);
    GetWindowBounds(w, kTitleBarRgn, &title);
    EXPECT_TRUE(Same(content, R(100, 50, 300, 250))) << c.cls;
    EXPECT_EQ(s.top, 100 - c.titleBar) << c.cls;
    EXPECT_EQ(title.bottom - title.top, c.titleBar) << c.cls;
    EXPECT_EQ(GetTitleBarHeight(w), c.titleBar);
    EXPECT_FALSE(IsWindowVisible(w)) << "windows are made hidden";
    DisposeWindow(w);
    EXPECT_FALSE(IsValidWindow(w));
  }
  WindowRef w = 0;
  CreateNewWindow(kDocumentWindowClass, kAttrNoTitleBar, R(100, 50, 300, 250), &w);
  EXPECT_EQ(GetTitleBarHeight(w), 0);
  Rect r;
  EXPECT_EQ(GetWindowBounds(w, 4, &r), ev::kParamErr) << "no such region";
}

TEST_F(WindowFixture, FindWindowAnswersThePartUnderThePoint) {
  WindowRef doc = Document("D", R(100, 100, 300, 400));
  WindowRef plain = Make("P", kPlainWindowClass, R(500, 500, 600, 600));
  Rect close, zoom, collapse;
  GetWindowBounds(doc, kCloseBoxRgn, &close);
  GetWindowBounds(doc, kZoomBoxRgn, &zoom);
  GetWindowBounds(doc, kCollapseBoxRgn, &collapse);
  struct Case {
    int h, v;
    int16_t part;
    WindowRef window;
  } cases[] = {
      {10, 5, kInMenuBar, 0},
      {close.left + 1, close.top + 1, kInGoAway, doc},
      {collapse.left + 1, collapse.top + 1, kInCollapseBox, doc},
      {zoom.left + 1, zoom.top + 1, kInZoomOut, doc},
      {300, 90, kInDrag, doc},
      {200, 200, kInContent, doc},
      {395, 295, kInGrow, doc},
      {1000, 800, kInDesk, 0},
      {550, 550, kInContent, plain},
  };
  for (const Case& c : cases) {
    WindowRef w = 99;
    EXPECT_EQ(FindWindow(Point{int16_t(c.v), int16_t(c.h)}, &w), c.part) << c.h << "," << c.v;
    EXPECT_EQ(w, c.window) << c.h << "," << c.v;
  }
  HideWindow(doc);
  WindowRef w = 0;
  EXPECT_EQ(FindWindow(Point{200, 200}, &w), kInDesk) << "hidden windows are not hit";
}

TEST_F(WindowFixture, MoveAndSizeSendChangingWhoseHandlerMayAdjustThenChanged) {
  WindowRef w = Document("W", R(100, 100, 200, 300));
  static uint32_t lastAttributes;
  ev::EventTypeSpec changing{ev::kClassWindow, ev::kWindowBoundsChanging};
  ev::InstallEventHandler(
      GetWindowEventTarget(w),
      [](ev::EventHandlerCallRef, ev::EventRef e, void*) -> OSStatus {
        Rect r;
        ev::GetEventParameter(e, ev::kParamCurrentBounds, ev::kTypeRect, nullptr, sizeof r, nullptr, &r);
        ev::GetParamUInt32(e, ev::kParamAttributes, ev::kTypeUInt32, &lastAttributes);
        if (r.right - r.left > 500) r.right = int16_t(r.left + 500);  // a width limit
        ev::SetEventParameter(e, ev::kParamCurrentBounds, ev::kTypeRect, sizeof r, &r);
        return ev::kNoErr;
      },
      1, &changing, nullptr, nullptr);
  log.clear();
  MoveWindow(w, 150, 120, false);
  Rect c;
  GetWindowBounds(w, kContentRgn, &c);
  EXPECT_TRUE(Same(c, R(120, 150, 220, 350)));
  EXPECT_EQ(lastAttributes, kBoundsChangeOriginChanged);
  EXPECT_EQ(log, "W:bounds ");

  SizeWindow(w, 800, 300, true);
  GetWindowBounds(w, kContentRgn, &c);
  EXPECT_TRUE(Same(c, R(120, 150, 420, 650))) << "the handler limited the width";
  EXPECT_EQ(lastAttributes, kBoundsChangeSizeChanged);
  EXPECT_EQ(gfx::GetPortBounds(GetWindowPort(w)).right, 500) << "the port follows the content size";

  log.clear();
  MoveWindow(w, 150, 120, false);
  EXPECT_EQ(log, "") << "no change, no events";

  SetWindowBounds(w, kStructureRgn, R(50, 10, 172, 210));
  GetWindowBounds(w, kContentRgn, &c);
  EXPECT_TRUE(Same(c, R(72, 10, 172, 210)));
}

TEST_F(WindowFixture, ZoomTogglesBetweenUserAndStandardStates) {
  WindowRef w = Document("W", R(100, 100, 200, 300));
  Rect standard = GetWindowStandardState(w);
  EXPECT_TRUE(Same(standard, R(22 + 22, 0, 900, 1440))) << "available area below the title bar";
  EXPECT_FALSE(IsWindowInStandardState(w));
  ZoomWindow(w, kInZoomOut, false);
  EXPECT_TRUE(IsWindowInStandardState(w));
  ZoomWindow(w, kInZoomIn, false);
  Rect c;
  GetWindowBounds(w, kContentRgn, &c);
  EXPECT_TRUE(Same(c, R(100, 100, 200, 300)));

  // A click in the zoom box zooms through the window's standard handling.
  SetWindowStandardState(w, R(50, 50, 500, 500));
  Rect zoom;
  GetWindowBounds(w, kZoomBoxRgn, &zoom);
  Click(zoom.left + 2, zoom.top + 2);
  ev::RunUntilIdle();
  GetWindowBounds(w, kContentRgn, &c);
  EXPECT_TRUE(Same(c, R(50, 50, 500, 500)));
}

TEST_F(WindowFixture, DraggingTheTitleBarMovesTheWindowWithTheMouse) {
  WindowRef w = Document("W", R(100, 100, 200, 300));
  static int changingSeen;
  changingSeen = 0;
  // Keep the title bar below the available area's top, as a program's handler would.
  ev::EventTypeSpec changing{ev::kClassWindow, ev::kWindowBoundsChanging};
  ev::InstallEventHandler(
      GetWindowEventTarget(w),
      [](ev::EventHandlerCallRef, ev::EventRef e, void*) -> OSStatus {
        uint32_t attributes = 0;
        ev::GetParamUInt32(e, ev::kParamAttributes, ev::kTypeUInt32, &attributes);
        if (!(attributes & kBoundsChangeUserDrag)) return ev::kEventNotHandledErr;
        ++changingSeen;
        Rect r;
        ev::GetEventParameter(e, ev::kParamCurrentBounds, ev::kTypeRect, nullptr, sizeof r, nullptr, &r);
        int minTop = GetAvailableWindowPositioningBounds(GetMainScreen()).top + 22;
        if (r.top < minTop) {
          r.bottom = int16_t(r.bottom + minTop - r.top);
          r.top = int16_t(minTop);
        }
        ev::SetEventParameter(e, ev::kParamCurrentBounds, ev::kTypeRect, sizeof r, &r);
        return ev::kNoErr;
      },
      1, &changing, nullptr, nullptr);
  ev::PostMouseDown(Point{90, 200}, 0);
  ev::PostMouseMoved(Point{80, 210}, 0);
  ev::PostMouseMoved(Point{10, 250}, 0);  // far up, under the menu bar
  ev::PostMouseUp(Point{10, 250}, 0);
  ev::RunUntilIdle();
  Rect c;
  GetWindowBounds(w, kContentRgn, &c);
  EXPECT_EQ(c.left, 150);
  EXPECT_EQ(c.top, 44);
  EXPECT_EQ(c.bottom - c.top, 100);
  EXPECT_EQ(changingSeen, 2);
}

TEST_F(WindowFixture, CloseBoxClosesOnlyWhenReleasedInside) {
  WindowRef w = Document("W", R(100, 100, 200, 300));
  Rect close;
  GetWindowBounds(w, kCloseBoxRgn, &close);
  ev::PostMouseDown(Point{int16_t(close.top + 2), int16_t(close.left + 2)}, 0);
  ev::PostMouseUp(Point{300, 300}, 0);  // released elsewhere
  ev::RunUntilIdle();
  EXPECT_TRUE(IsValidWindow(w));
  Click(close.left + 2, close.top + 2);
  ev::RunUntilIdle();
  EXPECT_FALSE(IsValidWindow(w)) << "the standard close disposes of the window";
}

TEST_F(WindowFixture, ConstrainBringsTheWindowBackOntoItsScreen) {
  WindowRef w = Document("W", R(850, 1400, 950, 1600));
  ConstrainWindowToScreen(w);
  Rect s;
  GetWindowBounds(w, kStructureRgn, &s);
  EXPECT_TRUE(Same(s, R(900 - 122, 1440 - 200, 900, 1440)));
  MoveWindow(w, 100, 0, false);  // title bar under the menu bar
  ConstrainWindowToScreen(w);
  GetWindowBounds(w, kStructureRgn, &s);
  EXPECT_EQ(s.top, 22);
}

TEST_F(WindowFixture, ConstrainShrinksAWindowLargerThanTheArea) {
  WindowRef w = Document("W", R(300, 200, 1300, 1900));  // taller and wider than the 878 x 1440 area
  ConstrainWindowToScreen(w);
  Rect s;
  GetWindowBounds(w, kStructureRgn, &s);
  EXPECT_TRUE(Same(s, R(22, 0, 900, 1440))) << s.top << " " << s.left << " " << s.bottom << " " << s.right;
}

TEST_F(WindowFixture, ScreensAnswerPointsRectanglesAndAvailableAreas) {
  ScreenInfo two[] = {{R(0, 0, 800, 1280), R(22, 0, 760, 1280), 32}, {R(0, 1280, 1024, 2560), R(0, 1280, 1024, 2560), 32}};
  SetScreens(two, 2);
  EXPECT_EQ(CountScreens(), 2);
  EXPECT_EQ(GetScreenForPoint(Point{10, 2000}), 2);
  EXPECT_EQ(GetScreenForPoint(Point{900, 100}), 0);
  EXPECT_EQ(GetScreenForRect(R(100, 1200, 200, 1400)), 2) << "more of it lies on the second";
  EXPECT_EQ(GetScreenForRect(R(5000, 5000, 5100, 5100)), GetMainScreen());
  EXPECT_TRUE(Same(GetAvailableWindowPositioningBounds(0), R(22, 0, 760, 1280)));
  WindowRef w = Document("W", R(100, 1500, 300, 1800));
  EXPECT_TRUE(Same(GetWindowStandardState(w), R(22, 1280, 1024, 2560))) << "zoom on the window's own screen";
}

namespace {
// A window shaped as its port bounds, whose outer 10 pixels drag it.
Rect Inset10(Rect r) {
  r.top += 10, r.left += 10, r.bottom -= 10, r.right -= 10;
  return r;
}
int32_t ShapedDef(int16_t, WindowRef w, int16_t message, intptr_t param) {
  Rect port = GetWindowPortBounds(w);
  if (message == kWDefHit) {
    Point p{int16_t(param >> 16), int16_t(param & 0xFFFF)};
    if (gfx::PtInRect(p, Inset10(port))) return kWDefInContent;
    return gfx::PtInRect(p, port) ? kWDefInDrag : kWDefNoHit;
  }
  if (message == kWDefGetRegion) {
    auto* req = reinterpret_cast<WindowDefRegion*>(param);
    switch (req->regionCode) {
      case kStructureRgn:
        gfx::RectRgn(req->region, port);
        return 0;
      case kContentRgn:
        gfx::RectRgn(req->region, Inset10(port));
        return 0;
      case kDragRgn: {
        RgnHandle inner = gfx::NewRgn();
        gfx::RectRgn(inner, Inset10(port));
        gfx::RectRgn(req->region, port);
        gfx::DiffRgn(req->region, inner, req->region);
        gfx::DisposeRgn(inner);
        return 0;
      }
    }
    return kErrWindowRegionCodeInvalid;
  }
  return 0;
}
}  // namespace

TEST_F(WindowFixture, CustomDefinitionShapesHitsAndRegions) {
  WindowRef w = 0;
  ASSERT_EQ(CreateCustomWindow(ShapedDef, kPlainWindowClass, 0, R(100, 100, 200, 300), &w), ev::kNoErr);
  ShowWindow(w);
  WindowRef hit = 0;
  EXPECT_EQ(FindWindow(Point{105, 150}, &hit), kInDrag);
  EXPECT_EQ(hit, w);
  EXPECT_EQ(FindWindow(Point{150, 150}, &hit), kInContent);
  EXPECT_EQ(FindWindow(Point{250, 150}, &hit), kInDesk);

  RgnHandle rgn = gfx::NewRgn();
  GetWindowRegion(w, kDragRgn, rgn);
  EXPECT_EQ(gfx::RegionArea(rgn), 100 * 200 - 80 * 180);
  GetWindowRegion(w, kContentRgn, rgn);
  EXPECT_EQ(gfx::RegionArea(rgn), 80 * 180);
  EXPECT_EQ(GetWindowRegion(w, kTitleBarRgn, rgn), ev::kNoErr);
  EXPECT_TRUE(gfx::EmptyRgn(rgn)) << "no title bar";

  // The rim drags the window; its shape follows.
  ev::PostMouseDown(Point{105, 150}, 0);
  ev::PostMouseMoved(Point{125, 180}, 0);
  ev::PostMouseUp(Point{125, 180}, 0);
  ev::RunUntilIdle();
  EXPECT_TRUE(Same(GetWindowPortBounds(w), R(120, 130, 220, 330)));
  EXPECT_EQ(FindWindow(Point{170, 200}, &hit), kInContent);

  CollapseWindow(w, true);
  GetWindowRegion(w, kContentRgn, rgn);
  EXPECT_TRUE(gfx::EmptyRgn(rgn)) << "a collapsed window has no content";
  EXPECT_EQ(FindWindow(Point{150, 150}, &hit), kInDesk);
  gfx::DisposeRgn(rgn);
}
