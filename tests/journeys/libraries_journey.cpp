// Template libraries: File > New Library... writes an empty library file and
// opens it in a library window, which shows only while a drawing page is in
// front; the file opened again by File > Open Library... shows the same
// window, and a library of the same name is not opened twice.
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "tests/journeys/journey.h"

namespace {

using journey::Journey;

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

}  // namespace
