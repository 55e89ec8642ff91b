// Two notebooks, each with an EPS picture of its own colour dropped onto a
// drawing page, their windows side by side. With the second in front, the
// first is resized behind it and redraws: it shows its own picture, red,
// not the second's blue one, and the second still shows its own.
#include <fstream>

#include "tests/journeys/journey.h"

namespace {

using journey::Point;

// The windows' width and height and the second's left edge on the screen
// (a drawing page's window is held as wide as its menu bar, 541).
constexpr int kSideWidth = 500, kSideHeight = 600, kSecondX = 480;
// Where the file is dropped, in the client area, right of the Tools
// palette that floats over the first window's left edge.
constexpr Point kDropPlace{250, 250};
// The part of the page each window shows in both sizes it is given, right
// of the Tools palette.
constexpr Point kPageArea{100, 120};
constexpr int kPageWidth = 370, kPageHeight = 400;
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

// An EPS file of a box of the colour filling its 144 x 72 bounding box.
std::string ColourBox(const char* rgb) {
  return std::string("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 144 72\n%%EndComments\n") + rgb +
         " setrgbcolor 0 0 144 72 rectfill showpage\n%%EOF\n";
}

class EPSPictures : public journey::Journey {
 protected:
  void TearDown() override {
    peer_.Stop();
    Journey::TearDown();
  }
  // The window placed at x, at the top of the screen, and sized.
  void Place(const std::string& id, int x) {
    ASSERT_EQ(X({"xdotool", "windowsize", "--sync", id, std::to_string(kSideWidth), std::to_string(kSideHeight)}),
              0);
    ASSERT_EQ(X({"xdotool", "windowmove", "--sync", id, std::to_string(x), "40"}), 0);
    WaitUntilPlaced(id);
  }
  // A new drawing page of the window's notebook with the EPS file dragged
  // onto it from another program, as from a file manager.
  void PageWithPicture(const std::string& path, const char* rgb, uint32_t colour, int x) {
    std::ofstream(path, std::ios::binary) << ColourBox(rgb);
    ASSERT_FALSE(NewDrawingPage().empty());
    Place(window_, x);
    Focus(window_);
    const std::string peerProgram = std::string(QP_BUILD_DIR) + "/tests/journeys/journey_dnd_peer";
    ASSERT_TRUE(peer_.Start({peerProgram, "source", path, "820", "600"},
                            display_->Environment({"HOME=" + home_, "GSETTINGS_BACKEND=memory", "NO_AT_BRIDGE=1"})));
    const std::string peer = WaitForWindow("Drag Source");
    ASSERT_FALSE(peer.empty()) << "the other program did not show";
    const Point from = Origin(peer), to = Origin(window_);
    ASSERT_EQ(DragOnScreen(Point{from.x + 90, from.y + 60}, Point{to.x + kDropPlace.x, to.y + kDropPlace.y}), 0);
    ASSERT_TRUE(xtest::WaitFor([&] { return PixelsOf(window_, colour) > 3000; }, 20)) << "the picture shows";
    peer_.Stop();
    ASSERT_TRUE(WaitUntilGone("Drag Source"));
    Focus(window_);
  }
  // Pixels of the window's page area (every other one) of the colour,
  // once the area holds still.
  int PixelsOf(const std::string& id, uint32_t colour) {
    if (!WaitUntilSteady(id, kPageArea, kPageWidth, kPageHeight)) return -1;
    const Point o = Origin(id);
    cairo_surface_t* shot = display_->Screenshot(o.x + kPageArea.x, o.y + kPageArea.y, kPageWidth, kPageHeight);
    if (!shot) return -1;
    int count = 0;
    for (int y = 0; y < kPageHeight; y += 2)
      for (int x = 0; x < kPageWidth; x += 2) count += (refimages::PixelAt(shot, x, y) & 0xFFFFFF) == colour;
    cairo_surface_destroy(shot);
    return count;
  }
  xtest::Child peer_;
};

TEST_F(EPSPictures, AWindowBehindRedrawsItsOwnNotebooksPicture) {
  ASSERT_TRUE(Start());
  const std::string first = window_;
  PageWithPicture(home_ + "/red.eps", "1 0 0", kRed, 0);
  ASSERT_EQ(Key("ctrl+n"), 0);
  const std::string second = WaitForWindow("Notebook 2:Data");
  ASSERT_FALSE(second.empty());
  WaitUntilPlaced(second);
  window_ = second;
  PageWithPicture(home_ + "/blue.eps", "0 0 1", kBlue, kSecondX);
  ASSERT_EQ(Focus(second), 0);

  // The first, behind, made shorter: it redraws with the second in front.
  ASSERT_EQ(X({"xdotool", "windowsize", "--sync", first, std::to_string(kSideWidth),
               std::to_string(kSideHeight - 60)}),
            0);
  WaitUntilPlaced(first);
  EXPECT_EQ(FocusedTitle(), "*Notebook 2:Drawing") << "the second stays in front";
  const int redInFirst = PixelsOf(first, kRed);
  EXPECT_GT(redInFirst, 3000) << "the first shows its own picture";
  EXPECT_EQ(PixelsOf(first, kBlue), 0) << "and nothing of the second's";
  EXPECT_GT(PixelsOf(second, kBlue), 3000) << "the second shows its own picture";
  EXPECT_EQ(PixelsOf(second, kRed), 0);
  EXPECT_TRUE(LooksLike("eps_pictures_first.png", first, kPageArea, kPageWidth, kPageHeight));
  EXPECT_TRUE(LooksLike("eps_pictures_second.png", second, kPageArea, kPageWidth, kPageHeight));
}

}  // namespace
