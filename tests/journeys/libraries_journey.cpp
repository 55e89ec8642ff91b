// Template libraries: File > New Library... writes an empty library file and
// opens it in a library window, which shows only while a drawing page is in
// front; the file opened again by File > Open Library... shows the same
// window, and a library of the same name is not opened twice. A library in
// the user's Libraries folder opens at start-up, and its drawing item dragged
// onto a page is put there.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/journeys/journey.h"
#include "tests/journeys/shapes_library.h"

namespace {

using journey::Journey;
using journey::MakeShapesLibrary;

// Items of the File menu, counted from 0; a separator stands above them.
constexpr int kOpenLibrary = 7, kNewLibrary = 8;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct LibrariesJourney : Journey {};

TEST_F(LibrariesJourney, NewLibraryIsWrittenOpenedAndShownInFrontOfDrawings) {
  ASSERT_TRUE(Start());
  const std::string path = home_ + "/Shapes.lb7";
  ASSERT_EQ(ChooseFromMenu(window_, "File", kNewLibrary, 1), 0);
  ASSERT_TRUE(AnswerFileDialog("Name the new library", path));
  // The new file: the common header and an empty library record.
  ASSERT_TRUE(xtest::WaitFor([&] { return ReadAll(path).size() == 54; }, 10)) << ReadAll(path).size();
  const std::string file = ReadAll(path);
  EXPECT_EQ(file.substr(44), std::string("\x06\0\0\0\0\0\0\0\0\xBB", 10));
  // A data sheet in front hides the library.
  EXPECT_TRUE(Visible("Shapes.lb7").empty());

  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  ASSERT_FALSE(WaitForWindow(".*:Drawing.*").empty());
  const std::string library = WaitForWindow("Shapes.lb7");
  ASSERT_FALSE(library.empty()) << "the library shows in front of a drawing";
  EXPECT_TRUE(LooksLike("libraries_new_library.png", library, journey::Point{0, 0}, 93, 60));

  // Opening it again finds it open: still one window.
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "File", kOpenLibrary, 1), 0);
  ASSERT_TRUE(AnswerFileDialog("Open a library", path));
  EXPECT_EQ(VisibleAll("Shapes.lb7").size(), 1u);
  EXPECT_EQ(ReadAll(path), file) << "opening changes nothing";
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
