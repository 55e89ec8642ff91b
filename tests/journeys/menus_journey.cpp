// Menus as on any desktop: a click on a title opens its menu, with the keys
// written as the desktop writes them, and a second click chooses an item;
// Escape or a click outside closes it; a press, drag and release still
// chooses; the arrow keys move through a clicked menu and Return chooses.
// Show Clipboard's window opens wholly on the screen.
#include "tests/journeys/journey.h"

namespace {

using journey::Journey;
using journey::MenuItemY;
using journey::MenuTitleX;

TEST_F(Journey, AClickOpensAMenuAndASecondClickRunsItsCommand) {
  ASSERT_TRUE(Start());
  const journey::Point file{MenuTitleX("File"), journey::kMenuBarY}, onNew{MenuTitleX("File") + 10, MenuItemY(0)};

  ASSERT_EQ(Click(window_, file), 0);
  EXPECT_TRUE(LooksLike("menus_file_menu.png", window_, {0, 0}, 320, 240)) << "the File menu stays open";
  ASSERT_EQ(Click(window_, onNew), 0);
  EXPECT_FALSE(WaitForWindow("Notebook 2:Data").empty());
  std::string second = WaitForWindow("Notebook 2:Data");
  Focus(second);

  // Escape, and a click outside the menu, close it with nothing chosen: the
  // click on New's place after them makes no notebook.
  ASSERT_EQ(Click(second, file), 0);
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_EQ(Click(second, onNew), 0);
  ASSERT_EQ(Click(second, file), 0);
  ASSERT_EQ(Click(second, journey::CellPlace(4, 12)), 0);
  ASSERT_EQ(Click(second, onNew), 0);
  EXPECT_TRUE(WaitForWindow("Notebook 3:Data", 3).empty());

  // Pressed, dragged and released, as before.
  ASSERT_EQ(ChooseFromMenu(second, "File", 0), 0);
  EXPECT_FALSE(WaitForWindow("Notebook 3:Data").empty());

  ASSERT_EQ(Key("ctrl+q"), 0);
  EXPECT_EQ(WaitForEnd(), 0);
}

// In a menu a click left open, the arrow keys move: Right to the next
// menu, Left back, Down to the first item, and Return chooses it (File >
// New makes a second notebook).
TEST_F(Journey, TheArrowKeysMoveThroughAClickedMenuAndReturnChooses) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Click(window_, {MenuTitleX("File"), journey::kMenuBarY}), 0);
  ASSERT_EQ(Key("Right"), 0);
  EXPECT_TRUE(LooksLike("menus_keys_edit_menu.png", window_, {0, 0}, 320, 240)) << "the Edit menu is open";
  ASSERT_EQ(Key("Left"), 0);
  ASSERT_EQ(Key("Down"), 0);
  EXPECT_TRUE(LooksLike("menus_keys_new_selected.png", window_, {0, 0}, 320, 240)) << "File > New is selected";
  ASSERT_EQ(Key("Return"), 0);
  EXPECT_FALSE(WaitForWindow("Notebook 2:Data").empty()) << "Return chose New";
  ASSERT_EQ(Key("ctrl+q"), 0);
  EXPECT_EQ(WaitForEnd(), 0);
}

TEST_F(Journey, ShowClipboardOpensItsWindowWhollyOnTheScreen) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Click(window_, {MenuTitleX("Window"), journey::kMenuBarY}), 0);
  ASSERT_EQ(Click(window_, {MenuTitleX("Window") + 10, MenuItemY(1)}), 0);  // Show Clipboard
  std::string clip = WaitForWindow("Clipboard");
  ASSERT_FALSE(clip.empty());
  int width = 0, height = 0;
  ASSERT_TRUE(Size(clip, &width, &height));
  journey::Point at = Origin(clip);
  EXPECT_GE(at.x, 0);
  EXPECT_GE(at.y, 0);
  EXPECT_LE(at.x + width, 1024);
  EXPECT_LE(at.y + height, 768);
  EXPECT_GT(height, 60) << "it shows some of its content";
  ASSERT_EQ(Key("ctrl+q"), 0);
  EXPECT_EQ(WaitForEnd(), 0);
}

}  // namespace
