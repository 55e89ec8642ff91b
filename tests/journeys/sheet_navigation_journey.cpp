// Moving through a notebook's sheets from the View menu: three data sheets,
// each with its own word in A1; Previous Sheet (Control-[) and Next Sheet
// (Control-]) step from one to the next and back, and Go to Sheet…
// (Control-J) asks for a number and shows that sheet. Which sheet is in
// front is seen as a user sees it: its A1 copied to the desktop clipboard,
// once the window shows another A1 than before the step: a busy program
// takes the step late, and the copy waits for it as a user does.
#include "tests/journeys/journey.h"

namespace {

using namespace journey;

constexpr int kNewDataSheetItem = 2;

class SheetNavigation : public Journey {
 protected:
  // The word in A1 of the sheet in front.
  std::string FrontWord() {
    Focus(window_);
    if (ClickCell(1, 1) != 0 || Key("ctrl+c") != 0) return "";
    std::string text;
    xtest::WaitFor(
        [&] {
          text = ClipboardText();
          while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
          return !text.empty() && text != last_;
        },
        10);
    last_ = text;
    return text;
  }
  // Runs the step and waits until the window shows another A1 than before
  // it: the sheet stepped to is in front.
  bool StepsToAnotherSheet(const std::function<bool()>& step) {
    const Point a1 = CellPlace(1, 1);
    return StepShowsChange(window_, {a1.x - kSheetColumnWidth / 2 + 2, a1.y - kSheetRowHeight / 2 + 2},
                           kSheetColumnWidth - 4, kSheetRowHeight - 4, step);
  }
  bool Steps(const std::string& key) {
    return StepsToAnotherSheet([&] { return Key(key) == 0; });
  }
  std::string last_;
};

TEST_F(SheetNavigation, GoToPreviousAndNextSheetMoveThroughTheDataSheets) {
  ASSERT_TRUE(Start());
  const char* const kWords[] = {"one", "two", "three"};
  TypeCell(1, 1, kWords[0]);
  for (int made = 1; made < 3; ++made) {
    ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDataSheetItem), 0);
    Focus(window_);
    TypeCell(1, 1, kWords[made]);
  }
  ASSERT_EQ(FrontWord(), "three");
  ASSERT_TRUE(Steps("ctrl+bracketleft")) << "Previous Sheet shows another sheet";
  EXPECT_EQ(FrontWord(), "two") << "Previous Sheet";
  ASSERT_TRUE(Steps("ctrl+bracketleft")) << "Previous Sheet shows another sheet";
  EXPECT_EQ(FrontWord(), "one") << "Previous Sheet";
  ASSERT_TRUE(Steps("ctrl+bracketright")) << "Next Sheet shows another sheet";
  EXPECT_EQ(FrontWord(), "two") << "Next Sheet";

  // Go to Sheet…: sheet 3.
  const bool went = StepsToAnotherSheet([&] {
    if (Key("ctrl+j") != 0) return false;
    const std::string dialog = WaitForWindow("Go to Page");
    EXPECT_FALSE(dialog.empty()) << "Go to Sheet… is there for three sheets";
    if (dialog.empty()) return false;
    Focus(dialog);
    return Key("ctrl+a") == 0 && Type("3") == 0 && Key("Return") == 0 && WaitUntilGone("Go to Page");
  });
  ASSERT_TRUE(went) << "Go to Sheet shows another sheet";
  EXPECT_EQ(FrontWord(), "three") << "Go to Sheet";
}

}  // namespace
