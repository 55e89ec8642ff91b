// A menu longer than the screen from a user's seat: on a short screen, with
// the last dash style chosen, the Line Style dialog's dash pop-up opens with
// that style at its box and the styles above it past the screen's top, and
// shows the drawing kit's up arrow in its top strip.
#include "tests/journeys/journey.h"
#include "tests/journeys/tool_palette.h"
#include "tests/support/reference_images.h"

namespace {

using journey::Journey;
using journey::Point;

using namespace journey::palette;
constexpr Point kDragFrom{260, 200}, kDragTo{420, 260};
constexpr int kLineStyle = 2;  // Draw > Line Style…
// The Line Style dialog's dash pop-up box, in its client area.
constexpr Point kDashPopUp{150, 31};  // within the menu, which is narrower
constexpr int kDashItemHeight = 18;

struct MenuArrowsJourney : Journey {
  MenuArrowsJourney() { screenSize_ = "1024x400"; }
};

TEST_F(MenuArrowsJourney, ALongPopUpShowsItsScrollArrow) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  window_ = WaitForWindow("\\*Notebook 1:Drawing");
  ASSERT_FALSE(window_.empty());
  const std::string palette = WaitForWindow("Tools");
  ASSERT_FALSE(palette.empty());
  ASSERT_EQ(Click(palette, kRectangleTool), 0);
  ASSERT_EQ(Drag(window_, kDragFrom, kDragTo), 0);
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "Draw", kLineStyle), 0);
  const std::string dialog = WaitForWindow("Line Style");
  ASSERT_FALSE(dialog.empty()) << "Draw > Line Style… opens its dialog";
  const Point o = Origin(dialog);
  const std::string x = std::to_string(o.x + kDashPopUp.x);
  // The last of the ten styles, chosen from the pop-up as it first opens,
  // below its box.
  ASSERT_EQ(X({"xdotool", "mousemove", x, std::to_string(o.y + kDashPopUp.y), "click", "1"}), 0);
  ASSERT_FALSE(WaitForWindow("Line Style menu", 8).empty()) << "the dash pop-up opens";
  // Down the items a few pixels at a time, as a hand moves, to the last one.
  std::vector<std::string> down = {"xdotool", "sleep", "0.3"};
  for (int y = kDashPopUp.y; y <= kDashPopUp.y + 9 * kDashItemHeight; y += 6)
    down.insert(down.end(), {"mousemove", x, std::to_string(o.y + y), "sleep", "0.03"});
  down.insert(down.end(), {"sleep", "0.3", "click", "1"});
  ASSERT_EQ(X(down), 0);
  ASSERT_TRUE(WaitUntilGone("Line Style menu", 5));

  // Opened again, the pop-up keeps that style at its box: nine styles lie
  // above it, more than the room above the box, so the menu scrolls.
  ASSERT_EQ(X({"xdotool", "mousemove", x, std::to_string(o.y + kDashPopUp.y), "mousedown", "1"}), 0);
  const std::string menu = WaitForWindow("Line Style menu", 8);
  ASSERT_FALSE(menu.empty()) << "the dash pop-up opens";
  Point at;
  int width = 0, height = 0;
  ASSERT_TRUE(Placed(menu, &at, &width, &height));
  EXPECT_LT(at.y, o.y) << "the menu rises above the dialog to stay on the screen";
  EXPECT_TRUE(LooksLikeFrom("menu_arrows_scrolling.png", at, {0, 0}, width, 80));
  // The up arrow's 16 x 16 square stands in the middle of the top strip: its
  // tip (row 5, column 6) black, the pixel beside the tip the strip's.
  const int left = at.x + (width - 16) / 2, top = at.y + (kDashItemHeight - 16) / 2;
  cairo_surface_t* strip = display_->Screenshot(left, top, 16, 16);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(refimages::PixelAt(strip, 6, 5), 0u) << "the up arrow's tip";
  EXPECT_EQ(refimages::PixelAt(strip, 1, 10), 0u) << "the up arrow's base";
  EXPECT_NE(refimages::PixelAt(strip, 5, 5), 0u);
  EXPECT_NE(refimages::PixelAt(strip, 1, 4), 0u);
  cairo_surface_destroy(strip);
  // Released on its box the pop-up stays open; Escape closes it.
  ASSERT_EQ(X({"xdotool", "mouseup", "1"}), 0);
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone("Line Style menu", 5));
  Focus(dialog);
  ASSERT_EQ(Key("Escape"), 0);
  EXPECT_TRUE(WaitUntilGone("Line Style"));
}

}  // namespace
