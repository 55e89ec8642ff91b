// The icon pop-up menus of the option dialogs: which icon an item shows,
// their size, and the icons drawn as a user sees the menu.
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "chart/dialogs/icon_popups.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/menus/menus.h"
#include "platform/resources/resources.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"
#include "tests/support/reference_images.h"

namespace {

using chartdialogs::ChartDialogs;
struct IconPopups : ChartDialogs {};

TEST_F(IconPopups, EachMenuShowsItsOwnIconsInRowsOf36Pixels) {
  struct { int16_t id, item, icon, count; } cases[] = {{90, 1, 4000, 4}, {91, 3, 4012, 4}, {92, 6, 4045, 6}, {17, 2, 4021, 6}};
  for (const auto& c : cases) {
    MenuRef menu = menus::NewMenu(c.id, "Frames");
    EXPECT_EQ(OrgFrameIcon(menu, c.item), c.icon) << c.id;
    // The numbers start at zero, so an unknown menu that leaves them alone would fail the checks.
    int16_t count = 0, width = 0, height = 0;
    GetOrgFrameMenuSize(menu, &count, &width, &height);
    EXPECT_EQ(count, c.count) << c.id;
    EXPECT_EQ(width, 36);
    // The height is that of one row, not of the whole menu, which for four items would be 144.
    EXPECT_EQ(height, 36);
    menus::DisposeMenu(menu);
  }
}

TEST_F(IconPopups, AMissingIconDrawsNothingAndLeavesTheRectangle) {
  gfx::Port port = gfx::NewPort(40, 40);
  gfx::SetPort(port);
  gfx::EraseRect(Rect{0, 0, 40, 40});
  Rect out{1, 2, 3, 4};
  // The answer is 1 for a missing icon as well as for one that draws, so a caller can tell them
  // apart only by whether the rectangle changed.
  EXPECT_EQ(DrawICN(4009, Point{4, 4}, &out), 1);
  EXPECT_EQ(out.top, 1);
  EXPECT_EQ(out.right, 4);
  refimages::Box ink = refimages::InkBounds(gfx::GetPortSurface(port), 0xFFFFFF);
  EXPECT_LE(ink.right - ink.left, 0) << "nothing drawn";
  EXPECT_EQ(DrawICN(4012, Point{4, 4}, &out), 1);
  EXPECT_EQ(out.top, 4);
  // An icon drawn at (4, 4) is 32 pixels high, so its rectangle ends at 36.
  EXPECT_EQ(out.bottom, 36);
  // The port is taken out of use before it is disposed of, so the current port never points at
  // freed memory.
  gfx::SetPort(nullptr);
  gfx::DisposePort(port);
}

TEST_F(IconPopups, TheFramesDrawCentredInTheirRows) {
  MenuRef menu = menus::NewMenu(17, "Frames");
  ASSERT_TRUE(InstallOrgFrameMenu(menu));
  EXPECT_TRUE(Find_MyMenu(menu));
  // The six rows side by side, as they stand in the open menu.
  gfx::Port port = gfx::NewPort(6 * 36, 36);
  gfx::SetPort(port);
  gfx::EraseRect(Rect{0, 0, 36, 6 * 36});
  for (int16_t item = 1; item <= 6; item++) {
    // Rect takes top, left, bottom, right: item 2 gets left 36 and right 72.
    Rect row{0, int16_t((item - 1) * 36), 36, int16_t(item * 36)};
    DrawOrgFrameItem(menu, &row, item, 0);
  }
  refimages::Box ink = refimages::InkBounds(gfx::GetPortSurface(port), 0xFFFFFF, refimages::Box{36, 0, 72, 36});
  // A 32-pixel icon centred in a 36-pixel row starts (36 - 32) / 2 = 2 pixels in, and its drawn
  // edge lies 3 pixels further: 36 + 2 + 3 = 41.
  EXPECT_EQ(ink.left, 36 + 2 + 3) << "the rectangle's left edge, 2 pixels into the row";
  refimages::Difference d = refimages::CompareWithReference(
      gfx::GetPortSurface(port), std::string(QP_TEST_DATA) + "/frame_icons.png",
      std::string(QP_BUILD_DIR) + "/frame_icons.png", 64);
  EXPECT_LT(d.farFraction, 0.02);
  gfx::SetPort(nullptr);
  gfx::DisposePort(port);
  // The menu's entry is removed while the menu still exists, since it is looked up by the menu
  // handle.
  Remove_MyMenu(Find_MyMenu(menu));
  menus::DisposeMenu(menu);
}

}  // namespace
