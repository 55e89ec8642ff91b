// A library brought from the old platform: its AppleDouble companion file
// `._Old Shapes.lbr` in the user's Libraries folder opens at start-up in a
// window titled "Old Shapes.lbr", showing both items' pictures in the order
// of its index; its drawing item dragged onto a page is put there, and the
// file is left exactly as it was.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/journeys/journey.h"
#include "tests/support/classic_library_maker.h"

namespace {

using journey::Journey;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct ClassicLibraryJourney : Journey {};

TEST_F(ClassicLibraryJourney, ACompanionFileOpensAtStartAndItsDrawingItemDropsOnAPage) {
  const std::string folder = home_ + "/.local/share/quillplot/Libraries";
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
  const std::string fork = classicfork::MakeClassicLibrary();
  ASSERT_FALSE(fork.empty());
  const std::string path = folder + "/._Old Shapes.lbr", bytes = classicfork::InCompanionFile(fork);
  ASSERT_TRUE(classicfork::WriteFile(path, bytes));
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  ASSERT_FALSE(WaitForWindow(".*:Drawing.*").empty());
  const std::string library = WaitForWindow("Old Shapes.lbr");
  ASSERT_FALSE(library.empty()) << "the library shows in front of a drawing";
  EXPECT_TRUE(LooksLike("classic_library_window.png", library, journey::Point{0, 0}, 93, 232));

  // The second cell, "Box", to the middle of the page.
  const journey::Point o = Origin(library), page = Origin(window_);
  int width = 0, height = 0;
  ASSERT_TRUE(Size(window_, &width, &height));
  const journey::Point target{page.x + width / 2 - o.x, page.y + height / 2 - o.y};
  Drag(library, journey::Point{46, 60 + 107}, target);
  EXPECT_TRUE(LooksLike("classic_library_dropped.png", window_,
                        journey::Point{width / 2 - 10, height / 2 - 10}, 120, 90));
  EXPECT_EQ(ReadAll(path), bytes) << "the library is only read";
}

}  // namespace
