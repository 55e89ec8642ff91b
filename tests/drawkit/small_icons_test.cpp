// Small icons, icons, menu arrows and the drawn button's press tracking.
#include <gtest/gtest.h>

#include <vector>

#include "drawkit/small_icons.h"
#include "platform/clock/clock.h"
#include "platform/events/events.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/menus/menu_defs.h"
#include "tests/drawkit/colour_fixture.h"
#include "tests/support/fake_clock.h"
#include "tests/support/reference_images.h"

namespace {

constexpr int16_t kButton = 20001;   // 'SICN' 20001: a right arrow and its mask
constexpr uint32_t kBlack = 0, kWhite = 0xFFFFFF;

struct SmallIcons : drawfix::ColourTest {
  SmallIcons() : ColourTest(64) {}
  void SetUp() override {
    ColourTest::SetUp();
    gfx::EraseRect(gfx::GetPortBounds(port));
  }
  void TearDown() override {
    ev::SetEventSource(nullptr);
    ev::ResetInputState();
    clk::UseRealTime();
    ColourTest::TearDown();
  }
  uint32_t At(int h, int v) { return refimages::PixelAt(gfx::GetPortSurface(port), h, v); }
  refimages::Box Ink() { return refimages::InkBounds(gfx::GetPortSurface(port), kWhite); }
};

TEST_F(SmallIcons, ItemsPlotInThePenModeAndButtonsInTwoLooks) {
  // Item 1's row 7 is 0x3FF8: pixels 2 to 12 set; the mask's row 7 0x7FFC.
  gfx::PenMode(gfx::srcOr);
  PlotSICN(kButton, 1, Point{10, 20});
  EXPECT_EQ(At(20 + 2, 17), kBlack);
  EXPECT_EQ(At(20 + 1, 17), kWhite);
  EXPECT_EQ(At(20 + 13, 17), kWhite);
  // Normal: the arrow black inside a white mask; pressed: white inside black.
  gfx::PaintRect(Rect{0, 0, 64, 64});
  DrawSICN(kButton, Point{10, 20}, 1);
  EXPECT_EQ(At(20 + 5, 17), kBlack);
  EXPECT_EQ(At(20 + 1, 17), kWhite);     // mask only
  EXPECT_EQ(At(20 + 15, 17), kBlack);    // outside the mask: untouched
  gfx::PenState pen;
  gfx::GetPenState(&pen);
  EXPECT_EQ(pen.pnMode, gfx::srcXor);
  gfx::EraseRect(Rect{0, 0, 64, 64});
  DrawSICN(kButton, Point{10, 20}, 0);
  EXPECT_EQ(At(20 + 5, 17), kWhite);
  EXPECT_EQ(At(20 + 1, 17), kBlack);
}

TEST_F(SmallIcons, TinyItemsClipToSixteenAndMissingResourcesDrawNothing) {
  gfx::PenMode(gfx::srcOr);
  PlotTinySICN(kButton, 2, Point{0, 0}, 8, 20);
  refimages::Box ink = Ink();
  EXPECT_EQ(ink.bottom, 8);
  EXPECT_LE(ink.right, 16);
  gfx::EraseRect(Rect{0, 0, 64, 64});
  DrawSICN(1234, Point{0, 0}, 1);
  PlotSICN(kButton, 3, Point{0, 0});   // past the two items
  DrawIcon(1234, Point{0, 0}, 0);
  EXPECT_EQ(Ink().right, 0);
}

TEST_F(SmallIcons, IconsAndMenuArrowsDraw) {
  // Non-zero: the mask whitened, the image black on it; zero: the mask
  // black and the image white in it.
  DrawIcon(kButton, Point{0, 0}, 1);
  EXPECT_EQ(At(2, 2), kBlack);        // the frame
  EXPECT_EQ(At(10, 10), kWhite);      // inside the mask
  DrawIcon(kButton, Point{0, 0}, 0);
  EXPECT_EQ(At(2, 2), kWhite);
  EXPECT_EQ(At(10, 10), kBlack);
  DrawMenuArrow(1, Point{30, 30});
  // Row 10 of the up arrow is 0x7FF0: pixels 1 to 11.
  EXPECT_EQ(At(30 + 1, 40), kBlack);
  EXPECT_EQ(At(30 + 11, 40), kBlack);
  EXPECT_EQ(At(30 + 12, 40), kWhite);
  EXPECT_EQ(At(30 + 6, 35), kBlack);  // the tip
  EXPECT_EQ(At(30 + 5, 35), kWhite);
}

// A menu's scroll arrow strip, drawn by the menu layer, shows the drawing
// kit's arrow once installed: centred in the strip, the up arrow's tip at
// row 5, the down arrow's at row 10; dimmed for a disabled menu.
TEST_F(SmallIcons, MenuScrollArrowsAreTheDrawingKitsOwn) {
  InstallMenuArrows();
  const Rect menu{0, 0, 64, 48};
  const Rect top{0, 0, 18, 48}, bottom{46, 0, 64, 48};
  menus::DrawThemeMenuItem(menu, top, 0, 0, menus::kThemeMenuActive, menus::kThemeMenuItemScrollUpArrow, nullptr, 0);
  menus::DrawThemeMenuItem(menu, bottom, 0, 0, menus::kThemeMenuActive, menus::kThemeMenuItemScrollDownArrow,
                           nullptr, 0);
  // Each square's top left: (16, 1) in the top strip, (16, 47) in the bottom one.
  EXPECT_EQ(At(16 + 6, 1 + 5), kBlack);   // the up arrow's tip
  EXPECT_EQ(At(16 + 5, 1 + 5), kWhite);
  EXPECT_EQ(At(16 + 1, 1 + 10), kBlack);  // its base, 0x7FF0
  EXPECT_EQ(At(16 + 1, 47 + 5), kBlack);  // the down arrow's base
  EXPECT_EQ(At(16 + 6, 47 + 10), kBlack); // and its tip
  EXPECT_EQ(At(16 + 5, 47 + 10), kWhite);
  menus::DrawThemeMenuItem(menu, top, 0, 0, menus::kThemeMenuDisabled, menus::kThemeMenuItemScrollUpArrow, nullptr,
                           0);
  const uint32_t dimmed = At(16 + 6, 1 + 5);
  EXPECT_NE(dimmed, kBlack);
  EXPECT_NE(dimmed, kWhite);
  menus::SetMenuArrowProc(nullptr);
  menus::DrawThemeMenuItem(menu, top, 0, 0, menus::kThemeMenuActive, menus::kThemeMenuItemScrollUpArrow, nullptr, 0);
  EXPECT_NE(At(16 + 6, 1 + 5), kBlack);   // without them, the strip's background only
}

// The press of the button tests: the mouse held where the script says until
// a time, then released.
struct Press {
  double releaseAt;
  Point inside, outside;
  double leaveAt;
};
Press gPress;
double gStart;
std::vector<double> gActions;
bool HeldMouse(double until) {
  const double now = clk::UptimeSeconds() - gStart;
  if (now >= gPress.releaseAt) {
    ev::SetMouseState(gPress.inside, false);
    return false;
  }
  ev::SetMouseState(now >= gPress.leaveAt ? gPress.outside : gPress.inside, true);
  clk::AdvanceFake(until - clk::UptimeSeconds());
  return true;
}
void Act(int16_t argument) {
  EXPECT_EQ(argument, 7);
  gActions.push_back(clk::UptimeSeconds() - gStart);
}

// Presses the button inside it as the script says and answers the result.
bool PressButton(const Press& press) {
  fixtures::StartFakeClockAfterEarlierTests();
  gStart = clk::UptimeSeconds();
  gActions.clear();
  gPress = press;
  ev::SetMouseState(press.inside, true);
  ev::SetEventSource(HeldMouse);
  static const Rect button{10, 10, 26, 26};
  return FakeSICNButton(press.inside, &button, kButton, Act, 7);
}

TEST_F(SmallIcons, AHeldButtonActsAtOnceThenRepeatsAfterTheThreshold) {
  EXPECT_TRUE(PressButton(Press{2.0, Point{15, 15}, Point{40, 40}, 99}));
  ASSERT_GE(gActions.size(), 5u);
  EXPECT_LT(gActions[0], 1 / 30.0);   // at once
  const double threshold = LMGetKeyThresh() / 60.0;
  EXPECT_GE(gActions[1], threshold - 1e-6);
  for (size_t i = 2; i < gActions.size(); ++i) EXPECT_GE(gActions[i] - gActions[i - 1], 16 / 60.0 - 1e-6) << i;
  // About (2 s - threshold) / 16 ticks repeats.
  EXPECT_NEAR(double(gActions.size() - 1), (2.0 - threshold) * 60 / 16, 1.5);
  EXPECT_EQ(At(15, 17), kBlack);   // drawn normal again
}

TEST_F(SmallIcons, LeavingBeforeReleaseAnswersFalseAndAStartOutsideDoesNothing) {
  EXPECT_FALSE(PressButton(Press{1.0, Point{15, 15}, Point{40, 40}, 0.5}));
  EXPECT_FALSE(gActions.empty());
  EXPECT_EQ(At(15, 17), kBlack);   // left normal
  EXPECT_EQ(At(11, 17), kWhite);
  gfx::EraseRect(Rect{0, 0, 64, 64});
  gActions.clear();
  const Rect button{10, 10, 26, 26};
  EXPECT_FALSE(FakeSICNButton(Point{40, 40}, &button, kButton, Act, 7));
  EXPECT_TRUE(gActions.empty());
  EXPECT_EQ(Ink().right, 0);
}

}  // namespace
