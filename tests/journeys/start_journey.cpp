// The first steps of every user: the program starts on the desktop with its
// first notebook under the window manager, takes the keyboard focus, opens
// a second notebook from the File menu, and ends with status 0 on Quit when
// nothing is changed.
#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::Journey;

TEST_F(Journey, StartsWithItsNotebookOpensAnotherAndQuitsWithStatusZero) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(FocusedTitle(), "Notebook 1:Data");
  EXPECT_TRUE(LooksLike("start_menu_bar.png", window_, {0, 0}, 420, 22));

  ASSERT_EQ(ChooseFromMenu(window_, "File", 0), 0);  // New
  EXPECT_FALSE(WaitForWindow("Notebook 2:Data").empty());

  ASSERT_EQ(Key("ctrl+q"), 0);
  EXPECT_EQ(WaitForEnd(), 0);
}

}  // namespace

namespace {

// A value typed into cell A1 and saved with Save As through the
// desktop's file dialog is in the file when it is read back.
TEST_F(Journey, AValueTypedAndSavedAsIsInTheFile) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ClickCell(1, 1), 0);
  ASSERT_EQ(Type("42"), 0);
  ASSERT_EQ(Key("Return"), 0);
  const std::string path = home_ + "/first.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";

  journey::SavedSheet saved = journey::ReadSavedSheet(path, 1, 1);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[1][1], "42");
}

}  // namespace
