// Slides dragged from the slide view into an open library window: the
// library tracks the drag, framed and with the item under the pointer
// selected while the slide is held over it, and the new item goes in where
// it is let go, before the item under the mouse. The library file read
// back holds the items in that order.
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/journeys/journey.h"
#include "tests/journeys/shapes_library.h"

namespace {

using journey::Point;

constexpr int kNewDrawingPage = 3, kSlideView = 11, kSeparatorsAboveSlideView = 2;  // View menu
constexpr Point kRectangleTool{68, 150};                                            // in the Tools palette
// The middle of the slide view's cell n (from 1) of the first row.
Point Cell(int n) { return Point{61 + (n - 1) * 122, 82 + 70}; }
// Inside the library window's first and second cells.
constexpr Point kFirstItem{46, 60}, kSecondItem{46, 175};

struct SlideLibraryDropJourney : journey::Journey {
  // A new page with a rectangle drawn on it.
  void NewPage(int n) {
    Focus(window_);
    ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
    ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
    const std::string palette = WaitForWindow("Tools");
    ASSERT_FALSE(palette.empty());
    ASSERT_EQ(Click(palette, kRectangleTool), 0);
    ASSERT_EQ(Drag(window_, Point{160 + 40 * n, 200}, Point{360 + 40 * n, 320}), 0);
  }
  // The library Shapes (Box and Frame) in the user's folder, the program
  // started with that many pages, and the slide view shown with the
  // library beside it.
  void SlidesBesideTheLibrary(int pages, std::string* library) {
    const std::string folder = home_ + "/.local/share/quillplot/Libraries";
    path_ = folder + "/Shapes.lb7";
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    ASSERT_TRUE(journey::MakeLibraryOf(path_, {"Box", "Frame"}));
    ASSERT_TRUE(Start());
    for (int n = 1; n <= pages; ++n) ASSERT_NO_FATAL_FAILURE(NewPage(n));
    Focus(window_);
    ASSERT_EQ(ChooseFromMenu(window_, "View", kSlideView, kSeparatorsAboveSlideView), 0);
    ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Slides").empty());
    *library = WaitForWindow("Shapes.lb7");
    ASSERT_FALSE(library->empty()) << "the library shows beside the slide view";
    ASSERT_EQ(X({"xdotool", "windowmove", "--sync", window_, "0", "0"}), 0);
    ASSERT_EQ(X({"xdotool", "windowmove", "--sync", *library, "820", "60"}), 0);
  }
  std::string path_;   // the library's file
  // Slide n dragged onto the library's point and named there.
  void DropSlide(const std::string& library, int n, Point at, const std::string& name) {
    // The Tools palette, when it shows, out of the way of the slides.
    if (const std::string palette = Visible("Tools"); !palette.empty())
      ASSERT_EQ(X({"xdotool", "windowmove", "--sync", palette, "820", "400"}), 0);
    Focus(window_);
    const Point o = Origin(window_), shelf = Origin(library);
    // The pointer rests on the slide first, as a hand does before pressing.
    ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + Cell(n).x), std::to_string(o.y + Cell(n).y), "sleep",
                 "0.5"}),
              0);
    ASSERT_EQ(DragOnScreen(Point{o.x + Cell(n).x, o.y + Cell(n).y}, Point{shelf.x + at.x, shelf.y + at.y}), 0);
    const std::string naming = WaitForWindow("New Library Item");
    if (naming.empty()) SayWhatShows("no name asked");
    ASSERT_FALSE(naming.empty()) << "the library asks for the item's name";
    Focus(naming);
    ASSERT_EQ(Type(name), 0);
    ASSERT_EQ(Key("Return"), 0);
    ASSERT_TRUE(WaitUntilGone("New Library Item"));
  }
};

TEST_F(SlideLibraryDropJourney, EachSlideGoesInBeforeTheLibraryItemItWasLetGoOver) {
  std::string library;
  ASSERT_NO_FATAL_FAILURE(SlidesBesideTheLibrary(2, &library));

  // The second slide let go over "Frame", then the first over "Box".
  ASSERT_NO_FATAL_FAILURE(DropSlide(library, 2, kSecondItem, "Second"));
  EXPECT_TRUE(xtest::WaitFor([&] { return journey::LibraryItemNames(path_).size() == 3; }, 10));
  EXPECT_EQ(journey::LibraryItemNames(path_), (std::vector<std::string>{"Box", "Second", "Frame"}));
  ASSERT_NO_FATAL_FAILURE(DropSlide(library, 1, kFirstItem, "First"));
  EXPECT_TRUE(xtest::WaitFor([&] { return journey::LibraryItemNames(path_).size() == 4; }, 10));
  EXPECT_EQ(journey::LibraryItemNames(path_), (std::vector<std::string>{"First", "Box", "Second", "Frame"}));
  EXPECT_TRUE(LooksLike("slide_library_drop_first.png", library, Point{0, 0}, 93, 140));
  ASSERT_TRUE(SaveAsAndQuit(home_ + "/show.qp7"));
  EXPECT_EQ(journey::LibraryItemNames(path_), (std::vector<std::string>{"First", "Box", "Second", "Frame"}))
      << "as the library file is kept";
}

// While a slide is held over the library, before it is let go, the library
// is framed and the item under the pointer shows selected: the place the
// slide would go in follows the pointer from item to item.
TEST_F(SlideLibraryDropJourney, WhileASlideIsHeldOverTheLibraryTheItemUnderThePointerShowsSelected) {
  std::string library;
  ASSERT_NO_FATAL_FAILURE(SlidesBesideTheLibrary(1, &library));
  if (const std::string palette = Visible("Tools"); !palette.empty())
    ASSERT_EQ(X({"xdotool", "windowmove", "--sync", palette, "820", "400"}), 0);
  Focus(window_);
  // Found before the press: finding a window's place moves the pointer.
  const Point o = Origin(window_), shelf = Origin(library);
  auto move = [&](Point from, Point to) {
    std::vector<std::string> args = {"xdotool"};
    for (int step = 1; step <= 10; ++step)
      args.insert(args.end(), {"mousemove", std::to_string(from.x + (to.x - from.x) * step / 10),
                               std::to_string(from.y + (to.y - from.y) * step / 10), "sleep", "0.1"});
    return X(args);
  };
  const Point slide{o.x + Cell(1).x, o.y + Cell(1).y}, second{shelf.x + kSecondItem.x, shelf.y + kSecondItem.y},
      first{shelf.x + kFirstItem.x, shelf.y + kFirstItem.y};
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(slide.x), std::to_string(slide.y), "sleep", "0.5", "mousedown",
               "1", "sleep", "0.2"}),
            0);
  ASSERT_EQ(move(slide, second), 0);
  EXPECT_TRUE(LooksLikeFrom("slide_library_held_second.png", shelf, Point{0, 0}, 93, 250))
      << "held over Frame: the library framed, Frame selected";
  ASSERT_EQ(move(second, first), 0);
  EXPECT_TRUE(LooksLikeFrom("slide_library_held_first.png", shelf, Point{0, 0}, 93, 250))
      << "held over Box: Box selected";
  ASSERT_EQ(X({"xdotool", "sleep", "0.3", "mouseup", "1"}), 0);
  const std::string naming = WaitForWindow("New Library Item");
  ASSERT_FALSE(naming.empty()) << "the library asks for the item's name";
  Focus(naming);
  ASSERT_EQ(Type("First"), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("New Library Item"));
  EXPECT_TRUE(xtest::WaitFor([&] { return journey::LibraryItemNames(path_).size() == 3; }, 10));
  EXPECT_EQ(journey::LibraryItemNames(path_), (std::vector<std::string>{"First", "Box", "Frame"}));
}

}  // namespace
