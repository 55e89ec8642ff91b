// Pictographs on a drawing page: a small red square is copied, a second
// rectangle drawn, and Edit > Paste as Pictograph asks in the pictograph
// dialog; Tiled fills the rectangle with copies of the square. Draw >
// Pictograph… opens the dialog on that fill, and No pictograph gives the
// rectangle its own fill again. The eyedropper picks a tiled fill up and
// the bucket pours it on another rectangle, which is tiled the same.
#include "tests/journeys/journey.h"

namespace {

using journey::Journey;
using journey::Point;

using journey::kPaletteFillSwatch;
using journey::kPaletteRectangleTool;
using journey::kPaletteRed;
// The picture (a small square) and the rectangle it fills.
constexpr Point kSquareFrom{260, 260}, kSquareTo{290, 290};
constexpr Point kRectFrom{320, 260}, kRectTo{480, 380};
constexpr Point kArea{240, 240};
constexpr int kAreaWidth = 260, kAreaHeight = 160;
// Edit > Paste as Pictograph is item 5 below one separator; Draw >
// Pictograph… is item 4.
constexpr int kPasteAsPictograph = 5, kPasteSeparators = 1;
constexpr int kPictographItem = 4;
// In the pictograph dialog: the Type pop-up (its entries a row apart once
// open) and the No pictograph box.
constexpr Point kTypePopup{140, 70};
constexpr int kPopupRow = 19;
constexpr Point kNoPictographBox{28, 23};
// The palette's eyedropper button; a second rectangle below the first, and
// the middles of both.
constexpr Point kEyedropperTool{68, 234};
constexpr Point kSecondFrom{320, 400}, kSecondTo{480, 480};
constexpr Point kFirstMiddle{400, 320}, kSecondMiddle{400, 440};
constexpr int kBothHeight = 260;

struct PictographJourney : Journey {
  // A red square copied, and the rectangle it fills, selected as it is drawn.
  void SquareCopiedAndRectangleDrawn(const std::string& palette) {
    ASSERT_EQ(Click(palette, kPaletteRectangleTool), 0);
    ASSERT_EQ(Drag(window_, kSquareFrom, kSquareTo), 0);
    ASSERT_EQ(Drag(palette, kPaletteFillSwatch, kPaletteRed), 0);
    Focus(window_);
    ASSERT_EQ(Key("ctrl+c"), 0);
    ASSERT_EQ(Click(palette, kPaletteRectangleTool), 0);
    ASSERT_EQ(Drag(window_, kRectFrom, kRectTo), 0);
    Focus(window_);
  }
  // That rectangle tiled with the square through Paste as Pictograph.
  void TiledRectangle(const std::string& palette) {
    SquareCopiedAndRectangleDrawn(palette);
    ASSERT_EQ(ChooseFromMenu(window_, "Edit", kPasteAsPictograph, kPasteSeparators), 0);
    const std::string dialog = WaitForWindow("Pictograph");
    ASSERT_FALSE(dialog.empty());
    ASSERT_EQ(ChooseType(dialog, 2), 0);
    Focus(dialog);
    ASSERT_EQ(Key("Return"), 0);
    ASSERT_TRUE(WaitUntilGone("Pictograph"));
  }
  // Opens the Type pop-up and lets go rows entries further down.
  int ChooseType(const std::string& dialog, int rows) {
    Point o = Origin(dialog);
    return X({"xdotool", "mousemove", std::to_string(o.x + kTypePopup.x), std::to_string(o.y + kTypePopup.y),
              "mousedown", "1", "sleep", "0.3", "mousemove", std::to_string(o.x + kTypePopup.x + 10),
              std::to_string(o.y + kTypePopup.y + rows * kPopupRow), "sleep", "0.3", "mouseup", "1"});
  }
};

TEST_F(PictographJourney, PasteAsPictographTilesTheRectangleAndTheOptionsRemoveIt) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  const std::string palette = WaitForWindow("Tools");
  ASSERT_FALSE(palette.empty());
  SquareCopiedAndRectangleDrawn(palette);

  ASSERT_EQ(ChooseFromMenu(window_, "Edit", kPasteAsPictograph, kPasteSeparators), 0);
  std::string dialog = WaitForWindow("Pictograph");
  ASSERT_FALSE(dialog.empty()) << "Paste as Pictograph asks in the pictograph dialog";
  // From "One copy, stretched" two entries down to Tiled.
  ASSERT_EQ(ChooseType(dialog, 2), 0);
  EXPECT_TRUE(LooksLike("pictograph_dialog_tiled.png", dialog, {0, 0}, 460, 272));
  Focus(dialog);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Pictograph"));
  EXPECT_TRUE(LooksLike("pictograph_tiled.png", window_, kArea, kAreaWidth, kAreaHeight))
      << "the rectangle is tiled with the square";

  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "Draw", kPictographItem), 0);
  dialog = WaitForWindow("Pictograph");
  ASSERT_FALSE(dialog.empty()) << "Draw > Pictograph… opens the dialog on the fill";
  ASSERT_EQ(Click(dialog, kNoPictographBox), 0);
  Focus(dialog);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Pictograph"));
  EXPECT_TRUE(LooksLike("pictograph_removed.png", window_, kArea, kAreaWidth, kAreaHeight))
      << "No pictograph gives the rectangle its own fill again";
}

TEST_F(PictographJourney, TheBucketPoursAPictureFillPickedUpOnAnotherRectangle) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  const std::string palette = WaitForWindow("Tools");
  ASSERT_FALSE(palette.empty());
  TiledRectangle(palette);
  ASSERT_EQ(Click(palette, kPaletteRectangleTool), 0);
  ASSERT_EQ(Drag(window_, kSecondFrom, kSecondTo), 0);
  // A double click with the eyedropper picks up, and hands over to the
  // bucket, whose double click pours.
  ASSERT_EQ(Click(palette, kEyedropperTool), 0);
  ASSERT_EQ(Click(window_, kFirstMiddle, 2), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);  // not a triple click
  ASSERT_EQ(Click(window_, kSecondMiddle, 2), 0);
  EXPECT_TRUE(LooksLike("pictograph_poured.png", window_, kArea, kAreaWidth, kBothHeight))
      << "the second rectangle is tiled with the square as the first";
}

}  // namespace
