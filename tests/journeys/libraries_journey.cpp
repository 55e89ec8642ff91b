// Template libraries: File > New Library... writes an empty library file and
// opens it in a library window, which shows only while a drawing page is in
// front; the file opened again by File > Open Library... shows the same
// window, and a library of the same name is not opened twice. A library in
// the user's Libraries folder opens at start-up, and its drawing item dragged
// onto a page is put there. A slide dragged from the slide view onto a
// library becomes a named item, which dragged back onto the slide view
// becomes a slide of that name.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"
#include "tests/journeys/shapes_library.h"

namespace {

using journey::Journey;
using journey::MakeShapesLibrary;

// Items of the File menu, counted from 0; a separator stands above them.
constexpr int kOpenLibrary = 7, kNewLibrary = 8;
constexpr journey::Point kDataButton{34, 45};  // the button strip's data sheet view

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct LibrariesJourney : Journey {};

constexpr int kNewDrawingPage = 3, kSlideView = 11, kSeparatorsAboveSlideView = 2;  // View menu
constexpr journey::Point kRectangleTool{68, 150};                                   // in the Tools palette
// The middle of the slide view's cell n (from 1) of the first row.
journey::Point Cell(int n) { return journey::Point{61 + (n - 1) * 122, 82 + 70}; }

TEST_F(LibrariesJourney, NewLibraryIsWrittenOpenedAndShownInFrontOfDrawings) {
  ASSERT_TRUE(Start());
  const std::string path = home_ + "/Shapes.lb7";
  // Over the data sheet the library commands are off: chosen, they open
  // no dialog.
  ASSERT_EQ(ChooseFromMenu(window_, "File", kNewLibrary, 1), 0);
  ASSERT_EQ(ChooseFromMenu(window_, "File", kOpenLibrary, 1), 0);
  EXPECT_TRUE(WaitForWindow("(Name the new library|Open a library)", 3).empty()) << "a library dialog over the sheet";

  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  ASSERT_FALSE(WaitForWindow(".*:Drawing.*").empty());
  ASSERT_EQ(ChooseFromMenu(window_, "File", kNewLibrary, 1), 0);
  ASSERT_TRUE(AnswerFileDialog("Name the new library", path));
  // The new file: the common header and an empty library record.
  ASSERT_TRUE(xtest::WaitFor([&] { return ReadAll(path).size() == 54; }, 10)) << ReadAll(path).size();
  const std::string file = ReadAll(path);
  EXPECT_EQ(file.substr(44), std::string("\x06\0\0\0\0\0\0\0\0\xBB", 10));
  const std::string library = WaitForWindow("Shapes.lb7");
  ASSERT_FALSE(library.empty()) << "the library shows in front of a drawing";
  EXPECT_TRUE(LooksLike("libraries_new_library.png", library, journey::Point{0, 0}, 93, 60));

  // Opening it again finds it open: the user is told, still one window.
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "File", kOpenLibrary, 1), 0);
  const std::vector<std::string> before = VisibleAll("quillplot");
  ASSERT_TRUE(AnswerFileDialog("Open a library", path));
  const std::string told = WaitForNewWindow("quillplot", before);
  ASSERT_FALSE(told.empty()) << "the library open already is told";
  EXPECT_TRUE(LooksLike("libraries_open_already.png", told, {0, 0}, 420, 110));
  Focus(told);
  ASSERT_EQ(Key("Return"), 0);
  EXPECT_TRUE(WaitUntilWindowGone(told, "quillplot"));
  EXPECT_EQ(VisibleAll("Shapes.lb7").size(), 1u);
  EXPECT_EQ(ReadAll(path), file) << "opening changes nothing";

  // A data sheet in front hides the library.
  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  EXPECT_TRUE(WaitUntilGone("Shapes.lb7"));
}

TEST_F(LibrariesJourney, ALibraryOfTheUsersFolderOpensAtStartAndItsItemDropsOnAPage) {
  const std::string folder = home_ + "/.local/share/quillplot/Libraries";
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
  ASSERT_TRUE(MakeShapesLibrary(folder + "/Shapes.lb7"));
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Visible("Shapes.lb7").empty()) << "hidden before the data sheet";
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  ASSERT_FALSE(WaitForWindow(".*:Drawing.*").empty());
  const std::string library = WaitForWindow("Shapes.lb7");
  ASSERT_FALSE(library.empty());
  EXPECT_TRUE(LooksLike("libraries_start_up.png", library, journey::Point{0, 0}, 93, 140));

  // The item's cell to the middle of the page.
  const journey::Point o = Origin(library), page = Origin(window_);
  int width = 0, height = 0;
  ASSERT_TRUE(Size(window_, &width, &height));
  const journey::Point target{page.x + width / 2 - o.x, page.y + height / 2 - o.y};
  Drag(library, journey::Point{46, 60}, target);
  EXPECT_TRUE(LooksLike("libraries_dropped_item.png", window_,
                        journey::Point{width / 2 - 10, height / 2 - 10}, 120, 90));
}

}  // namespace

namespace {

TEST_F(LibrariesJourney, ASlideDraggedOntoALibraryIsStoredByNameAndComesBackAsASlide) {
  const std::string folder = home_ + "/.local/share/quillplot/Libraries";
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
  ASSERT_TRUE(MakeShapesLibrary(folder + "/Shapes.lb7"));
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  const std::string palette = WaitForWindow("Tools");
  ASSERT_FALSE(palette.empty());
  ASSERT_EQ(Click(palette, kRectangleTool), 0);
  ASSERT_EQ(Drag(window_, journey::Point{200, 200}, journey::Point{400, 320}), 0);
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "View", kSlideView, kSeparatorsAboveSlideView), 0);
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Slides").empty());
  const std::string library = WaitForWindow("Shapes.lb7");
  ASSERT_FALSE(library.empty()) << "the library shows beside the slide view";
  // The library right of the slides.
  ASSERT_EQ(X({"xdotool", "windowmove", "--sync", window_, "0", "0"}), 0);
  ASSERT_EQ(X({"xdotool", "windowmove", "--sync", library, "820", "60"}), 0);
  Focus(window_);
  const journey::Point o = Origin(window_), shelf = Origin(library);
  // Let go over the library's one item: the new one goes before it.
  ASSERT_EQ(DragOnScreen(journey::Point{o.x + Cell(1).x, o.y + Cell(1).y}, journey::Point{shelf.x + 46, shelf.y + 60}), 0);
  const std::string naming = WaitForWindow("New Library Item");
  ASSERT_FALSE(naming.empty()) << "the library asks for the item's name";
  Focus(naming);
  ASSERT_EQ(Type("Costs"), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("New Library Item"));
  EXPECT_TRUE(LooksLike("slide_library_stored.png", library, journey::Point{0, 0}, 93, 140));
  // The new item, first in the library, dragged onto the slide view.
  Focus(window_);
  ASSERT_EQ(DragOnScreen(journey::Point{shelf.x + 46, shelf.y + 60}, journey::Point{o.x + Cell(3).x, o.y + Cell(3).y}), 0);
  Focus(window_);
  EXPECT_TRUE(LooksLike("slide_library_placed.png", window_, journey::Point{0, 0}, 420, 240));
  const std::string path = home_ + "/from_library.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  journey::SavedOutline saved = journey::ReadSavedOutline(path);
  std::vector<std::string> titles;
  for (const auto& item : saved.items) titles.push_back(item.text);
  EXPECT_EQ(titles, (std::vector<std::string>{"Page 1", "Costs"}));
  ASSERT_EQ(saved.pageIDs.size(), 2u);
  std::vector<size_t> elements;
  for (const journey::SavedDrawing& d : journey::ReadSavedDrawings(path))
    if (!d.layout && std::find(saved.pageIDs.begin(), saved.pageIDs.end(), d.id) != saved.pageIDs.end())
      elements.push_back(d.kinds.size());
  EXPECT_EQ(elements, (std::vector<size_t>{1, 1})) << "the rectangle came back with the slide";
}

}  // namespace

namespace {

using journey::Point;

// A split window shows the sheet on the left and the page on the right. A
// library's item dragged onto the page lands where the mouse lets it go; a
// block of cells dragged across from the sheet brings only the sheet's own
// text, which a page does not take: the page and the cells stay as they were.
TEST_F(LibrariesJourney, InASplitWindowALibraryItemLandsUnderTheMouseAndCellsAreRefused) {
  const std::string folder = home_ + "/.local/share/quillplot/Libraries";
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
  ASSERT_TRUE(MakeShapesLibrary(folder + "/Shapes.lb7"));
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
  ASSERT_FALSE(WaitForWindow(".*:Drawing.*").empty());
  ASSERT_TRUE(ShowView(Point{34, 45}, ":Data"));  // the toolbar's Data button
  TypeCell(1, 1, "7");
  TypeCell(2, 1, "8");
  ASSERT_EQ(SelectCells(1, 1, 2, 1), 0);
  // Split from the sheet: the page's pane comes to the front, with the library.
  int width = 0, height = 0;
  ASSERT_TRUE(Size(window_, &width, &height));
  ASSERT_EQ(Click(window_, Point{width - 34 + 8, height - 8}), 0);  // the strip's split button
  const std::string library = WaitForWindow("Shapes.lb7");
  ASSERT_FALSE(library.empty()) << "the library shows with the page in front";
  ASSERT_TRUE(WaitUntilSteady(window_, Point{0, 0}, 800, 600));

  // The item dragged onto the page lands under the mouse.
  constexpr Point kOnThePage{600, 330};
  const Point o = Origin(window_), shelf = Origin(library);
  ASSERT_EQ(DragOnScreen(Point{shelf.x + 46, shelf.y + 60}, Point{o.x + kOnThePage.x, o.y + kOnThePage.y}), 0);
  ASSERT_TRUE(WaitUntilSteady(window_, Point{0, 0}, 800, 600));
  EXPECT_TRUE(LooksLike("split_window_library_item.png", window_, Point{0, 0}, 800, 600));
  // Its outline's left edge is at the mouse (not a sheet's width to the right).
  cairo_surface_t* edge = display_->Screenshot(o.x + kOnThePage.x - 3, o.y + kOnThePage.y + 20, 7, 1);
  ASSERT_TRUE(edge);
  int dark = 0;
  for (int x = 0; x < 7; ++x) dark += (refimages::PixelAt(edge, x, 0) & 0xFF) < 80;
  cairo_surface_destroy(edge);
  EXPECT_GT(dark, 0);

  // The cells dragged across: the page refuses them, and nothing changes.
  ASSERT_EQ(DragOnScreen(Point{o.x + journey::CellPlace(1, 1).x, o.y + journey::CellPlace(1, 1).y},
                         Point{o.x + kOnThePage.x, o.y + kOnThePage.y + 100}),
            0);
  ASSERT_TRUE(WaitUntilSteady(window_, Point{0, 0}, 800, 600));
  EXPECT_TRUE(LooksLike("split_window_cells_refused.png", window_, Point{0, 0}, 800, 600));
}

}  // namespace
