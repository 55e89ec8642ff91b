// Moving through a notebook's sheets from the View menu: three data sheets,
// each with its own word in A1; Previous Sheet (Control-[) and Next Sheet
// (Control-]) step from one to the next and back, and Go to Sheet…
// (Control-J) asks for a number and shows that sheet. Which sheet is in
// front is seen as a user sees it: its A1 copied to the desktop clipboard.
#include "tests/journeys/journey.h"

namespace {

using journey::Journey;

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
  ASSERT_EQ(Key("ctrl+bracketleft"), 0);
  EXPECT_EQ(FrontWord(), "two") << "Previous Sheet";
  ASSERT_EQ(Key("ctrl+bracketleft"), 0);
  EXPECT_EQ(FrontWord(), "one") << "Previous Sheet";
  ASSERT_EQ(Key("ctrl+bracketright"), 0);
  EXPECT_EQ(FrontWord(), "two") << "Next Sheet";

  // Go to Sheet…: sheet 3.
  ASSERT_EQ(Key("ctrl+j"), 0);
  const std::string dialog = WaitForWindow("Go to Page");
  ASSERT_FALSE(dialog.empty()) << "Go to Sheet… is there for three sheets";
  Focus(dialog);
  ASSERT_EQ(Key("ctrl+a"), 0);
  ASSERT_EQ(Type("3"), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Go to Page"));
  EXPECT_EQ(FrontWord(), "three") << "Go to Sheet";
}

}  // namespace
