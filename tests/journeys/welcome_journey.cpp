// The program's first start, as the build tree runs it: the welcome notebook
// opens on its page, and File > New then makes the first untitled notebook.
// Later starts, and File > New, open a copy of the user's default notebook
// once one is saved in the user's data folder.
#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using namespace journey;

class FirstStart : public Journey {};

TEST_F(FirstStart, TheWelcomeNotebookOpensOnItsPageAndNewMakesNotebookOne) {
  firstStart_ = true;
  ASSERT_TRUE(Start({}, "Welcome:.*"));
  int width = 0, height = 0;
  ASSERT_TRUE(Size(window_, &width, &height));
  EXPECT_TRUE(LooksLike("welcome_page.png", window_, {0, 0}, std::min(width, 640), std::min(height, 420)));
  ASSERT_EQ(Key("ctrl+n"), 0);
  EXPECT_FALSE(WaitForWindow("Notebook 1:Data").empty());
}

// A notebook saved as "Default Notebook.qp7" in ~/.local/share/quillplot:
// the next start's notebook and File > New's are untitled copies of it, and
// what the user types into a copy stays out of the default's file; File >
// New with Shift held makes an empty notebook.
TEST_F(Journey, ASavedDefaultNotebookIsWhatTheNextStartAndNewOpen) {
  const std::string folder = home_ + "/.local/share/quillplot";
  const std::string defaultPath = folder + "/Default Notebook.qp7", copyPath = home_ + "/copy.qp7";
  ASSERT_TRUE(Start());
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
  ASSERT_EQ(ClickCell(1, 1), 0);
  ASSERT_EQ(Type("42"), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(SaveAsAndQuit(defaultPath));

  // The start's notebook is a copy of the default: untitled, with its cell.
  ASSERT_TRUE(Start());
  EXPECT_TRUE(LooksLike("default_notebook_start.png", window_, {kSheetTitleColumn - 40, kSheetTitleRow - 8},
                        40 + 3 * kSheetColumnWidth, 8 + 4 * kSheetRowHeight));
  ASSERT_EQ(Key("ctrl+n"), 0);
  const std::string second = WaitForWindow("Notebook 2:Data");
  ASSERT_FALSE(second.empty()) << "File > New opened no second notebook";
  window_ = second;
  Focus(window_);
  ASSERT_EQ(ClickCell(2, 1), 0);
  ASSERT_EQ(Type("5"), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_EQ(Key("ctrl+shift+s"), 0);
  ASSERT_TRUE(AnswerFileDialog("Save", copyPath));
  ASSERT_FALSE(WaitForWindow("copy.qp7:Data").empty());

  // File > New chosen with Shift held makes an empty notebook.
  // Shift is let go once the notebook shows: a busy program looks at the
  // keys when it carries the command out, which may be after the release.
  ASSERT_EQ(X({"xdotool", "keydown", "shift"}), 0);
  const int chosen = ChooseFromMenu(window_, "File", 0);
  const std::string third = chosen == 0 ? WaitForWindow("Notebook 3:Data") : std::string();
  ASSERT_EQ(X({"xdotool", "keyup", "shift"}), 0);
  ASSERT_EQ(chosen, 0);
  ASSERT_FALSE(third.empty()) << "File > New with Shift opened no notebook";
  window_ = third;
  Focus(window_);
  const std::string emptyPath = home_ + "/empty.qp7";
  ASSERT_TRUE(SaveAsAndQuit(emptyPath)) << "the first copy, unchanged, asks nothing at Quit";
  SavedSheet empty = ReadSavedSheet(emptyPath, 1, 2);
  ASSERT_TRUE(empty.read);
  EXPECT_EQ(empty.cells[1][1], "") << "Shift held, yet New copied the default notebook";

  SavedSheet copy = ReadSavedSheet(copyPath, 1, 2);
  ASSERT_TRUE(copy.read);
  EXPECT_EQ(copy.cells[1][1], "42");
  EXPECT_EQ(copy.cells[1][2], "5");
  SavedSheet original = ReadSavedSheet(defaultPath, 1, 2);
  ASSERT_TRUE(original.read);
  EXPECT_EQ(original.cells[1][1], "42");
  EXPECT_EQ(original.cells[1][2], "");
}

}  // namespace
