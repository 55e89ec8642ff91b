// A drawn object dragged in a window split between the sheet and a page:
// dragged from the page's pane, with the sheet's pane in front before the
// press, it moves on the page; with alt held at the release a copy lands
// where it was let go and the object stays where it was.
#include "tests/journeys/chart_page_journey.h"
#include "tests/journeys/read_back.h"
#include "tests/journeys/tool_palette.h"

namespace {

using namespace journey;

constexpr int kSeparatorX = 434;  // between the panes, as the split lays them out

struct SplitPaneDrag : Journey {
  // A rectangle drawn on a new page, the sheet shown and the window split
  // from it (the page's pane in front, the rectangle selected in it).
  void SplitWithARectangle() {
    const std::string palette = NewDrawingPage();
    ASSERT_FALSE(palette.empty());
    ASSERT_EQ(Click(palette, palette::kRectangleTool), 0);
    ASSERT_EQ(Drag(window_, Point{200, 260}, Point{320, 340}), 0);
    ASSERT_TRUE(ShowView(kDataButton, ":Data"));
    int width = 0, height = 0;
    ASSERT_TRUE(Size(window_, &width, &height));
    ASSERT_EQ(Click(window_, Point{width - 34 + 8, height - 8}), 0);  // the strip's split button
    origin_ = Origin(window_);
    ASSERT_TRUE(WaitUntilSteadyFrom(origin_, Point{0, 0}, 800, 600));
  }

  // The top-left corner of the dark pixels (the rectangle's frame and
  // handles) in the page's pane.
  Point RectangleInPagePane() {
    Point found{-1, -1};
    cairo_surface_t* shot = display_->Screenshot(origin_.x + kSeparatorX + 4, origin_.y + 150, 340, 400);
    if (!shot) return found;
    for (int y = 0; y < cairo_image_surface_get_height(shot); ++y)
      for (int x = 0; x < cairo_image_surface_get_width(shot); ++x)
        if ((refimages::PixelAt(shot, x, y) & 0xFFFFFF) < 0x404040) {
          if (found.y < 0) found.y = 150 + y;
          if (found.x < 0 || kSeparatorX + 4 + x < found.x) found.x = kSeparatorX + 4 + x;
        }
    cairo_surface_destroy(shot);
    return found;
  }

  // Presses at one place of the window, moves in steps and lets go at
  // another; with alt held only at the release when asked.
  int HeldDrag(Point from, Point to, bool altAtRelease) {
    const Point o = origin_;
    std::vector<std::string> args = {"xdotool", "mousemove", std::to_string(o.x + from.x),
                                     std::to_string(o.y + from.y), "mousedown", "1", "sleep", "0.2"};
    for (int step = 1; step <= 10; ++step)
      args.insert(args.end(), {"mousemove", std::to_string(o.x + from.x + (to.x - from.x) * step / 10),
                               std::to_string(o.y + from.y + (to.y - from.y) * step / 10), "sleep", "0.1"});
    if (altAtRelease) args.insert(args.end(), {"keydown", "alt", "sleep", "0.3"});
    args.insert(args.end(), {"sleep", "0.4", "mouseup", "1"});
    if (altAtRelease) args.insert(args.end(), {"sleep", "0.2", "keyup", "alt"});
    return X(args);
  }

  // Selects the rectangle in the page's pane after a press in the sheet's
  // pane, drags it 60 pixels to the right and saves the notebook; the
  // rectangles of its page, in points.
  std::vector<SavedDrawing::Box> DragTheRectangle(bool altAtRelease) {
    const Point at = RectangleInPagePane();
    EXPECT_GE(at.x, 0) << "the page's pane shows the rectangle";
    if (at.x < 0) return {};
    EXPECT_EQ(ClickCell(1, 3), 0);   // the sheet's pane comes to the front
    EXPECT_EQ(Click(window_, Point{at.x + 12, at.y + 22}), 0);   // the page's pane, the rectangle selected
    EXPECT_TRUE(WaitUntilSteadyFrom(origin_, Point{0, 0}, 800, 600));
    EXPECT_EQ(HeldDrag(Point{at.x + 10, at.y + 20}, Point{at.x + 70, at.y + 20}, altAtRelease), 0);
    EXPECT_TRUE(WaitUntilSteadyFrom(origin_, Point{0, 0}, 800, 600));
    const std::string path = home_ + "/pane_drag.qp7";
    if (!SaveAsAndQuit(path)) return {};
    for (const SavedDrawing& d : ReadSavedDrawings(path))
      if (d.page) return d.boxes;
    return {};
  }

  // The rectangle as drawn: its left edge and its place before any drag.
  std::vector<SavedDrawing::Box> Undragged() {
    const std::string path = home_ + "/undragged.qp7";
    if (Key("ctrl+s") != 0 || !AnswerFileDialog("Save", path)) return {};
    if (WaitForWindow("undragged.qp7.*").empty()) return {};
    for (const SavedDrawing& d : ReadSavedDrawings(path))
      if (d.page) return d.boxes;
    return {};
  }

  Point origin_{0, 0};
};

// 60 pixels at the page's zoom, in points.
constexpr int kMoved = 40;

TEST_F(SplitPaneDrag, ARectangleDraggedInThePagesPaneMovesThere) {
  ASSERT_TRUE(Start());
  SplitWithARectangle();
  if (HasFatalFailure()) return;
  const std::vector<SavedDrawing::Box> before = Undragged();
  ASSERT_EQ(before.size(), 1u);
  const std::vector<SavedDrawing::Box> after = DragTheRectangle(false);
  ASSERT_EQ(after.size(), 1u) << "moved, not copied";
  EXPECT_EQ(after[0].left, before[0].left + kMoved);
  EXPECT_EQ(after[0].right, before[0].right + kMoved);
  EXPECT_EQ(after[0].top, before[0].top);
}

TEST_F(SplitPaneDrag, WithAltAtTheReleaseACopyLandsWhereItWasLetGo) {
  ASSERT_TRUE(Start());
  SplitWithARectangle();
  if (HasFatalFailure()) return;
  const std::vector<SavedDrawing::Box> before = Undragged();
  ASSERT_EQ(before.size(), 1u);
  const std::vector<SavedDrawing::Box> after = DragTheRectangle(true);
  ASSERT_EQ(after.size(), 2u) << "the rectangle and its copy";
  EXPECT_EQ(after[0].left, before[0].left) << "the dragged rectangle stays where it was";
  EXPECT_EQ(after[0].top, before[0].top);
  EXPECT_EQ(after[1].left, before[0].left + kMoved) << "the copy lands where it was let go";
  EXPECT_EQ(after[1].right, before[0].right + kMoved);
  EXPECT_EQ(after[1].top, before[0].top);
}

}  // namespace
