// The drag hilite on the screen, in a window split between the sheet and a
// page: words dragged in from another program frame the pane under the
// pointer, each pane in turn, and no frame is left once the drag is over;
// a text dragged from the page's pane frames the sheet's pane and never
// the page it came from; cells dragged from the sheet's pane, which the
// page refuses, frame neither pane.
#include "tests/journeys/chart_page_journey.h"

namespace {

using namespace journey;

constexpr int kNewDrawingPage = 3;   // View menu
constexpr uint32_t kHilite = 0x3875D7;   // the frame's colour
constexpr int kSeparatorX = 434;     // between the panes, as the split lays them out
constexpr Point kOverTheSheet{200, 360}, kOverThePage{620, 360};

class DragHilite : public Journey {
 protected:
  void TearDown() override {
    X({"xdotool", "mouseup", "1"});
    peer_.Stop();
    Journey::TearDown();
  }

  // A new page, the sheet shown with two cells typed, the window split by
  // the strip's split button, and the two cells selected.
  void SplitWithTwoCells() {
    ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
    ASSERT_FALSE(WaitForWindow(".*:Drawing.*").empty());
    ASSERT_TRUE(ShowView(kDataButton, ":Data"));
    TypeCell(1, 1, "North");
    TypeCell(1, 2, "South");
    int width = 0, height = 0;
    ASSERT_TRUE(Size(window_, &width, &height));
    ASSERT_EQ(Click(window_, Point{width - 34 + 8, height - 8}), 0);
    ASSERT_TRUE(WaitUntilSteady(window_, Point{0, 0}, 800, 600));
    // The sheet's pane comes to the front with the first press in it.
    ASSERT_EQ(SelectCells(1, 1, 1, 2), 0);
    ASSERT_TRUE(ShowsSelected(1, 2));
    origin_ = Origin(window_);   // found by moving the pointer there: not while a drag is held
  }

  // The frame's pixels on the screen in each pane: {sheet's, page's}.
  std::pair<int, int> HiliteInPanes() {
    cairo_surface_t* shot = display_->Screenshot(origin_.x, origin_.y + 80, 800, 520);
    if (!shot) return {-1, -1};
    int sheet = 0, page = 0;
    for (int y = 0; y < cairo_image_surface_get_height(shot); ++y)
      for (int x = 0; x < cairo_image_surface_get_width(shot); ++x)
        if ((refimages::PixelAt(shot, x, y) & 0xFFFFFF) == kHilite) ++(x < kSeparatorX ? sheet : page);
    cairo_surface_destroy(shot);
    return {sheet, page};
  }

  // Moves the held pointer to the place of the window in steps.
  int MoveHeldTo(Point from, Point to) {
    const Point o = origin_;
    std::vector<std::string> args = {"xdotool"};
    for (int step = 1; step <= 8; ++step)
      args.insert(args.end(), {"mousemove", std::to_string(o.x + from.x + (to.x - from.x) * step / 8),
                               std::to_string(o.y + from.y + (to.y - from.y) * step / 8), "sleep", "0.1"});
    return X(args);
  }

  // Waits (as a user looks) until the panes show the frames the test
  // wants; the last count seen.
  template <typename Want>
  std::pair<int, int> WaitForHilite(Want want) {
    std::pair<int, int> seen{-1, -1};
    xtest::WaitFor(
        [&] {
          seen = HiliteInPanes();
          return want(seen);
        },
        10);
    return seen;
  }

  xtest::Child peer_;
  Point origin_{0, 0};   // the window's top-left on the screen
};

bool OnlyThePage(std::pair<int, int> c) { return c.first == 0 && c.second > 400; }
bool OnlyTheSheet(std::pair<int, int> c) { return c.first > 400 && c.second == 0; }
bool Neither(std::pair<int, int> c) { return c.first == 0 && c.second == 0; }

// Cells (text of the sheet alone) are refused by the page: the page's pane
// shows no frame while they are over it, and the sheet they came from none.
TEST_F(DragHilite, CellsDraggedOverThePagesPaneShowNoFrameForThePageRefusesThem) {
  ASSERT_TRUE(Start());
  SplitWithTwoCells();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Neither(HiliteInPanes())) << "no frame before the drag";

  const Point from = CellPlace(1, 1), o = origin_;
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + from.x), std::to_string(o.y + from.y), "mousedown", "1",
               "sleep", "0.2"}),
            0);
  ASSERT_EQ(MoveHeldTo(from, kOverThePage), 0);
  ASSERT_TRUE(WaitUntilSteadyFrom(origin_, Point{0, 0}, 800, 600));
  auto seen = HiliteInPanes();
  EXPECT_TRUE(Neither(seen)) << "over the page: sheet " << seen.first << ", page " << seen.second;
  ASSERT_EQ(MoveHeldTo(kOverThePage, kOverTheSheet), 0);
  ASSERT_TRUE(WaitUntilSteadyFrom(origin_, Point{0, 0}, 800, 600));
  seen = HiliteInPanes();
  EXPECT_TRUE(Neither(seen)) << "over the sheet they came from: sheet " << seen.first << ", page " << seen.second;
  ASSERT_EQ(MoveHeldTo(kOverTheSheet, from), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "0.3", "mouseup", "1"}), 0);
}

// A text of the page dragged from the page's pane (in front) frames the
// sheet's pane while it is over it, which takes text, and never the page
// it came from.
TEST_F(DragHilite, ATextDraggedFromThePagesPaneFramesTheSheetsPane) {
  ASSERT_TRUE(Start());
  // A text made on a new page with the text tool.
  ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
  ASSERT_NO_FATAL_FAILURE(MakeText("Moved words", Point{200, 260}, Point{420, 320}));
  Focus(window_);
  int w = 0, h = 0;
  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  ASSERT_TRUE(Size(window_, &w, &h));
  ASSERT_EQ(Click(window_, Point{w - 34 + 8, h - 8}), 0);  // the strip's split button
  origin_ = Origin(window_);
  ASSERT_TRUE(WaitUntilSteadyFrom(origin_, Point{0, 0}, 800, 600));
  // The words as the page's pane shows them: the left end of their ink.
  Point words{-1, -1};
  if (cairo_surface_t* shot = display_->Screenshot(origin_.x + kSeparatorX + 4, origin_.y + 120, 360, 400)) {
    for (int x = 0; x < cairo_image_surface_get_width(shot) && words.x < 0; ++x)
      for (int y = 0; y < cairo_image_surface_get_height(shot); ++y)
        if ((refimages::PixelAt(shot, x, y) & 0xFFFFFF) < 0x404040) {
          words = Point{kSeparatorX + 4 + x, 120 + y};
          break;
        }
    cairo_surface_destroy(shot);
  }
  ASSERT_GE(words.x, 0) << "the page's pane shows the words";
  const Point kSelectAt{words.x + 20, words.y + 2}, kDragFrom{words.x + 10, words.y};
  ASSERT_EQ(Click(window_, kSelectAt), 0);   // the page's pane comes to the front with the text selected
  ASSERT_TRUE(WaitUntilSteadyFrom(origin_, Point{0, 0}, 800, 600));
  origin_ = Origin(window_);

  const Point o = origin_;
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + kDragFrom.x), std::to_string(o.y + kDragFrom.y),
               "mousedown", "1", "sleep", "0.2"}),
            0);
  ASSERT_EQ(MoveHeldTo(kDragFrom, kOverTheSheet), 0);
  auto seen = WaitForHilite(OnlyTheSheet);
  EXPECT_TRUE(OnlyTheSheet(seen)) << "over the sheet: sheet " << seen.first << ", page " << seen.second;
  ASSERT_EQ(MoveHeldTo(kOverTheSheet, kOverThePage), 0);
  seen = WaitForHilite(Neither);
  EXPECT_TRUE(Neither(seen)) << "back over the page it came from: sheet " << seen.first << ", page " << seen.second;
  ASSERT_EQ(MoveHeldTo(kOverThePage, kDragFrom), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "0.3", "mouseup", "1"}), 0);
  ASSERT_TRUE(WaitUntilSteadyFrom(origin_, Point{0, 0}, 800, 600));
  EXPECT_TRUE(Neither(HiliteInPanes())) << "after the drop";
}

TEST_F(DragHilite, WordsFromAnotherProgramFrameThePaneUnderThePointer) {
  ASSERT_TRUE(Start());
  SplitWithTwoCells();
  if (HasFatalFailure()) return;
  const std::string path = std::string(QP_BUILD_DIR) + "/tests/journeys/journey_dnd_peer";
  ASSERT_TRUE(peer_.Start({path, "text", "Some words", "820", "600"},
                          display_->Environment({"HOME=" + home_, "GSETTINGS_BACKEND=memory", "NO_AT_BRIDGE=1"})));
  const std::string peer = WaitForWindow("Drag Source");
  ASSERT_FALSE(peer.empty()) << "the other program did not show";
  const Point p = Origin(peer), o = origin_;
  const Point start{p.x + 90 - o.x, p.y + 60 - o.y};   // the words, in the window's coordinates
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(p.x + 90), std::to_string(p.y + 60), "mousedown", "1", "sleep",
               "0.2"}),
            0);
  ASSERT_EQ(MoveHeldTo(start, kOverTheSheet), 0);
  auto seen = WaitForHilite(OnlyTheSheet);
  EXPECT_TRUE(OnlyTheSheet(seen)) << "over the sheet: sheet " << seen.first << ", page " << seen.second;
  ASSERT_EQ(MoveHeldTo(kOverTheSheet, kOverThePage), 0);
  seen = WaitForHilite(OnlyThePage);
  EXPECT_TRUE(OnlyThePage(seen)) << "over the page: sheet " << seen.first << ", page " << seen.second;
  EXPECT_TRUE(LooksLikeFrom("drag_hilite_page.png", origin_, Point{0, 0}, 800, 600));
  ASSERT_EQ(MoveHeldTo(kOverThePage, kOverTheSheet), 0);
  seen = WaitForHilite(OnlyTheSheet);
  EXPECT_TRUE(OnlyTheSheet(seen)) << "back over the sheet: sheet " << seen.first << ", page " << seen.second;

  // Carried back to the other program and let go there: the frame goes.
  ASSERT_EQ(MoveHeldTo(kOverTheSheet, start), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "0.3", "mouseup", "1"}), 0);
  seen = WaitForHilite(Neither);
  EXPECT_TRUE(Neither(seen)) << "after the drag left: sheet " << seen.first << ", page " << seen.second;
}

}  // namespace
