// The picture-shaped window: its regions and hit test; the splash that goes
// by itself, and the about window with the bundle's version.
#include <cairo.h>

#include <string>

#include "foundation/uitools.h"
#include "foundation/unitext.h"
#include "platform/cf/bundle.h"
#include "platform/events/input.h"
#include "platform/events/timers.h"
#include "tests/support/reference_images.h"
#include "tests/ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/splash_about.h"
#include "ui/dialogs/window_definition.h"

namespace {

using SplashAndAbout = Dialogs;

// Asks the window definition directly which part lies at a point given relative to the port's top
// left. The message parameter holds the global point with v in the high 16 bits and h in the low
// 16: v 200, h 300 becomes 0x00C8012C. The casts to uint16_t keep a negative h from spreading its
// sign bits over v.
int32_t Hit(WindowRef w, int h, int v) {
  Rect port = win::GetWindowPortBounds(w);
  Point g{int16_t(port.top + v), int16_t(port.left + h)};
  return myWindowDef(0, w, win::kWDefHit, intptr_t((uint32_t(uint16_t(g.v)) << 16) | uint16_t(g.h)));
}

TEST_F(SplashAndAbout, APictureShapedWindowHitTestsItsShape) {
  CQPCustomWindow window({u"Version 1"});
  WindowRef w = window.Window();
  ASSERT_TRUE(w);
  Rect port = win::GetWindowPortBounds(w);
  EXPECT_EQ(port.right - port.left, 667);
  EXPECT_EQ(port.bottom - port.top, 424);
  // The window is 667 by 424, so h 662 lies 5 pixels from the right edge, inside the rim, while
  // 666, 423 is the very last pixel and falls outside the rounded corner.
  const struct { int h, v; int32_t part; } cases[] = {
      {2, 2, win::kWDefNoHit},            // outside the rounded corner of the mask
      {300, 4, win::kWDefInDrag},         // in the 10-pixel rim
      {300, 200, win::kWDefInContent},
      {662, 212, win::kWDefInDrag},
      {666, 423, win::kWDefNoHit},
  };
  for (const auto& c : cases) EXPECT_EQ(Hit(w, c.h, c.v), c.part) << c.h << "," << c.v;
  RgnHandle rgn = gfx::NewRgn();
  win::WindowDefRegion request{rgn, 4};
  EXPECT_EQ(myWindowDef(0, w, win::kWDefGetRegion, intptr_t(&request)), win::kErrWindowRegionCodeInvalid);
  // A known region that this window lacks is answered with success and an empty region, unlike the
  // unknown code above.
  request.regionCode = win::kCloseBoxRgn;
  EXPECT_EQ(myWindowDef(0, w, win::kWDefGetRegion, intptr_t(&request)), 0);
  EXPECT_TRUE(gfx::EmptyRgn(rgn));
  win::CollapseWindow(w, true);
  request.regionCode = win::kContentRgn;
  myWindowDef(0, w, win::kWDefGetRegion, intptr_t(&request));
  EXPECT_TRUE(gfx::EmptyRgn(rgn));
  gfx::DisposeRgn(rgn);
  // The server asks the definition: a press in the rim finds the drag part.
  win::CollapseWindow(w, false);
  win::ShowWindow(w);
  WindowRef found = 0;
  // Same spot as the rim case 300, 4, now found through the window server, which needs the window
  // expanded and visible.
  EXPECT_EQ(win::FindWindow(Point{int16_t(port.top + 4), int16_t(port.left + 300)}, &found), win::kInDrag);
  EXPECT_EQ(found, w);
}

TEST_F(SplashAndAbout, TheSplashGoesByItselfAfterTwoSeconds) {
  EXPECT_EQ(PutUpSplash(true), 1);
  EXPECT_TRUE(openWelcomeDB);
  WindowRef w = win::FrontWindow();  // the splash, in front of everything
  ASSERT_TRUE(w);
  EXPECT_TRUE(win::IsWindowVisible(w));
  // 1.9 and then 2.1 seconds in all bracket the two-second limit.
  clk::AdvanceFake(1.9);
  ev::RunUntilIdle();
  EXPECT_TRUE(win::IsValidWindow(w));
  clk::AdvanceFake(0.2);
  ev::RunUntilIdle();
  EXPECT_FALSE(win::IsValidWindow(w));
  EXPECT_EQ(splashTimerRef, 0u);
  PutUpSplash(false);
  EXPECT_FALSE(openWelcomeDB);
  // Lets the second splash run out too, so that neither its window nor its timer reaches the next
  // test.
  clk::AdvanceFake(2.1);
  ev::RunUntilIdle();
}

TEST_F(SplashAndAbout, TheAboutWindowShowsTheBundlesVersion) {
  std::u16string line = VersionLine();
  std::string version = bundle::ShortVersion();
  ASSERT_FALSE(version.empty());
  EXPECT_EQ(UnicodeToUTF8(line), "Version " + version);
  CQPCustomWindow about({line});
  WindowRef w = about.Window();
  win::ShowWindow(w);
  gfx::Port port = win::GetWindowPort(w);
  // The picture is drawn before the controls, since the version line lies on top of it.
  myWindowDef(0, w, win::kWDefDraw, 0);
  ctl::DrawControls(w);
  cairo_surface_t* s = gfx::GetPortSurface(port);
  // The line is white and flush right in its box (300 to 638, 154 to 170).
  int whites = 0, rightmost = 0;
  for (int y = 154; y < 170; ++y)
    for (int x = 300; x < 660; ++x)
      if (refimages::ChannelDistance(refimages::PixelAt(s, x, y), 0xFFFFFF) < 48) {
        ++whites;
        rightmost = std::max(rightmost, x + 1);
      }
  EXPECT_GT(whites, 20);
  EXPECT_GE(rightmost, 628);
  EXPECT_LE(rightmost, 639);
  std::string name = "about.png";
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/" + name,
                                                            std::string(QP_BUILD_DIR) + "/" + name, 64);
  EXPECT_LT(d.farFraction, 0.01);
}

TEST_F(SplashAndAbout, AClickInsideTheAboutPanelClosesIt) {
  // Same size as the about window, 667 by 424, and centred the same way, so the click's place is
  // known before the window exists.
  Rect r{100, 100, 524, 767};
  CenterOnMainScreen(&r, true);
  Point inside{int16_t(r.top + 200), int16_t(r.left + 300)};
  // The events are queued first because TheAboutBox returns only once the panel has been
  // dismissed.
  ev::PostKeyDown(0, 'x', 0);  // keys do not dismiss it
  ev::PostMouseDown(inside, 0);
  ev::PostMouseUp(inside, 0);
  TheAboutBox();
  EXPECT_EQ(win::GetModalWindow(), 0u);
  EXPECT_EQ(win::GetNextWindow(0), 0u);
}

}  // namespace
