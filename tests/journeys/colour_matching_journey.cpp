// Colours matched to the display: the fills swatch's colour pop-up draws its
// swatches through the display's profile. On a display whose profile is
// sRGB the swatches show their own colours; once a colour-management tool
// gives the display a profile with a straight tone curve, the next opening
// shows each swatch's mid tones darker by that curve (the pop-up's words
// keep theirs); with the profile taken away the swatches are as before.
#include <cmath>

#include "tests/journeys/journey.h"
#include "tests/journeys/tool_palette.h"

namespace {

using namespace journey;
using namespace journey::palette;

constexpr Point kPopUp{57, 303};  // the pop-up's top left in the palette
constexpr int kPopUpWidth = 200, kPopUpHeight = 200;
constexpr Point kGrey{118, 40};  // a mid grey of the Greys row

struct ColourMatching : Journey {
  // Opens the fills pop-up with a click, keeps its picture and the colour
  // of the swatch at the place in it, and closes it again with Escape.
  void LookAtThePopUp(const std::string& palette, const char* reference, Point swatch, uint32_t* colour) {
    ASSERT_EQ(Click(palette, kFillSwatch), 0);
    ASSERT_FALSE(WaitForWindow("(.* )?menu").empty());
    EXPECT_TRUE(LooksLike(reference, palette, kPopUp, kPopUpWidth, kPopUpHeight));
    const Point o = Origin(palette);
    cairo_surface_t* shot = display_->Screenshot(o.x + kPopUp.x + swatch.x, o.y + kPopUp.y + swatch.y, 1, 1);
    ASSERT_NE(shot, nullptr);
    *colour = refimages::PixelAt(shot, 0, 0) & 0xFFFFFF;
    cairo_surface_destroy(shot);
    ASSERT_EQ(Key("Escape"), 0);
    ASSERT_TRUE(WaitUntilGone("(.* )?menu"));
  }
};

TEST_F(ColourMatching, SwatchesFollowTheDisplaysProfile) {
  ASSERT_TRUE(Start());
  const std::string palette = NewDrawingPage();
  ASSERT_FALSE(palette.empty());
  uint32_t before = 0, after = 0;
  LookAtThePopUp(palette, "colour_matching_srgb.png", kGrey, &before);
  const std::string tool = std::string(QP_BUILD_DIR) + "/tests/journeys/journey_root_profile";
  ASSERT_EQ(X({tool, "linear"}), 0);
  LookAtThePopUp(palette, "colour_matching_linear.png", kGrey, &after);
  const int grey = int(before & 0xFF);
  ASSERT_EQ(before, uint32_t(grey * 0x010101)) << std::hex << before;
  ASSERT_GT(grey, 64);
  ASSERT_LT(grey, 192);
  // sRGB's tone curve undone: what the straight curve shows for that grey.
  const double linear = std::pow((grey / 255.0 + 0.055) / 1.055, 2.4) * 255.0;
  for (int shift : {0, 8, 16}) EXPECT_NEAR(int((after >> shift) & 0xFF), linear, 3) << std::hex << after;

  // The profile taken away again: the swatches show their own colours.
  ASSERT_EQ(X({tool, "none"}), 0);
  uint32_t again = 0;
  LookAtThePopUp(palette, "colour_matching_srgb.png", kGrey, &again);
  EXPECT_EQ(again, before) << std::hex << again;
}

}  // namespace
