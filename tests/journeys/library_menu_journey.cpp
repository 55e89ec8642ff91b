// The library window's small menu: an item's name in it brings the item to
// the top of the window, selected; Delete asks first, No keeps the item, and
// Yes takes it out of the library file and selects the item above it.
#include <string>
#include <vector>

#include "templates/library_record.h"
#include "templates/v7_library.h"
#include "tests/journeys/journey.h"
#include "tests/journeys/shapes_library.h"
#include "tests/support/rectangle_drawing.h"

namespace {

using journey::Journey;
using journey::Point;

// The small menu's title in the header band, and the menu that drops from
// its bottom edge (17 pixels down): Rename, Delete, a separator, then one
// item a library item.
constexpr Point kTinyMenuTitle{20, 9};
constexpr int kMenuTop = 17;
constexpr int kDelete = 1, kFirstItem = 2;
constexpr Point kNo{281, 106};  // in the Yes / No alert
constexpr Point kYes{365, 106};

// The middle of the small menu's item, counted from 0 with the separators above it.
int TinyMenuItemY(int item, int separatorsAbove) {
  return kMenuTop + journey::MenuItemY(item, separatorsAbove) - journey::kMenuBarY * 2;
}

struct LibraryMenuJourney : Journey {
  // Presses on the small menu's title, drags to the item and lets go.
  bool Choose(const std::string& library, int item, int separatorsAbove) {
    const Point o = Origin(library);
    return X({"xdotool", "mousemove", std::to_string(o.x + kTinyMenuTitle.x), std::to_string(o.y + kTinyMenuTitle.y),
              "mousedown", "1", "sleep", "0.3", "mousemove", std::to_string(o.x + kTinyMenuTitle.x + 10),
              std::to_string(o.y + TinyMenuItemY(item, separatorsAbove)), "sleep", "0.3", "mouseup", "1"}) == 0;
  }
  // Delete chosen: the question that comes up, or empty.
  std::string AskToDelete(const std::string& library) {
    const std::vector<std::string> before = VisibleAll("quillplot");
    if (!Choose(library, kDelete, 0)) return "";
    return WaitForNewWindow("quillplot", before);
  }
};

TEST_F(LibraryMenuJourney, DeleteAsksNoKeepsYesDeletesAndSelectsTheItemAboveAndANameJumps) {
  const std::string folder = home_ + "/.local/share/quillplot/Libraries", path = folder + "/Shapes.lb7";
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
  ASSERT_TRUE(journey::MakeLibraryOf(path, {"Box", "Frame", "Panel"}));
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  ASSERT_FALSE(WaitForWindow(".*:Drawing.*").empty());
  const std::string library = WaitForWindow("Shapes.lb7");
  ASSERT_FALSE(library.empty());

  // The last item by its name: it comes up, selected.
  ASSERT_TRUE(Choose(library, kFirstItem + 2, 1));
  EXPECT_TRUE(LooksLike("library_menu_jumped.png", library, Point{0, 0}, 93, 234));

  const std::string ask = AskToDelete(library);
  ASSERT_FALSE(ask.empty()) << "Delete asks first";
  EXPECT_TRUE(LooksLike("library_menu_delete_asked.png", ask, Point{0, 0}, 420, 130));
  ASSERT_EQ(Click(ask, kNo), 0);
  ASSERT_TRUE(WaitUntilGone("quillplot"));
  EXPECT_EQ(journey::LibraryItemNames(path), (std::vector<std::string>{"Box", "Frame", "Panel"})) << "No keeps the item";

  const std::string again = AskToDelete(library);
  ASSERT_FALSE(again.empty());
  ASSERT_EQ(Click(again, kYes), 0);
  ASSERT_TRUE(xtest::WaitFor([&] { return journey::LibraryItemNames(path).size() == 2; }, 10));
  EXPECT_EQ(journey::LibraryItemNames(path), (std::vector<std::string>{"Box", "Frame"}));
  EXPECT_TRUE(LooksLike("library_menu_deleted.png", library, Point{0, 0}, 93, 234))
      << "the item above is selected";
}

}  // namespace
