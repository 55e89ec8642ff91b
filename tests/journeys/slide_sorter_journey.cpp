// The slide sorter: View > Slide Sorter shows one row per page of the
// notebook; a row dragged below another reorders the pages (and so the
// pages' menu and the saved page order), Undo puts the order back,
// Delete removes a page with its title item, and the thumbnail button held
// down offers the thumbnail sizes.
#include <unistd.h>

#include "tests/journeys/chart_page_journey.h"
#include "tests/journeys/read_back.h"

namespace {

using namespace journey;

constexpr int kNewDrawingPage = 3;                // View menu
constexpr int kSlideSorter = 12, kSeparatorsAboveSorter = 2;

class SlideSorter : public ChartPageJourney {
 protected:
  void MakePages(int count) {
    for (int i = 0; i < count; ++i) {
      Focus(window_);
      ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
      ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
      if (i == 0) { ASSERT_FALSE(WaitForWindow("Tools").empty()); }
    }
  }
  void ShowSorter() {
    Focus(window_);
    ASSERT_EQ(ChooseFromMenu(window_, "View", kSlideSorter, kSeparatorsAboveSorter), 0);
    ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Slides").empty());
  }
  // The middle of slide row n (from 1) in the list.
  static Point Row(int n) { return Point{200, kFirstRowY + (n - 1) * kRowHeight + kRowHeight / 2}; }
  // The middle of row n's exclusion cell, between its number and its name.
  static Point Exclusion(int n) { return Point{108, Row(n).y}; }
  static constexpr int kFirstRowY = 100, kRowHeight = 20;
  static constexpr int kListTop = 80;   // below the toolbar
};

TEST_F(SlideSorter, ARowDraggedBelowAnotherMovesItsPage) {
  ASSERT_TRUE(Start());
  MakePages(4);
  ShowSorter();
  // Pressing on row 2 chooses it; dragged, it moves.
  ASSERT_EQ(Drag(window_, Row(2), Point{Row(4).x, Row(4).y + 4}), 0);
  EXPECT_TRUE(LooksLike("slide_sorter_list.png", window_, Point{0, 0}, 640, 480));
  const std::string path = home_ + "/moved.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  SavedOutline saved = ReadSavedOutline(path);
  ASSERT_TRUE(saved.read);
  std::vector<std::string> texts;
  for (const auto& item : saved.items) texts.push_back(item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Page 1", "Page 3", "Page 4", "Page 2"}));
  ASSERT_EQ(saved.pageIDs.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(saved.items[i].pageID, saved.pageIDs[i]) << "pages in the new order";
}

TEST_F(SlideSorter, UndoPutsTheOrderBackAndDeleteRemovesAPageWithItsTitle) {
  ASSERT_TRUE(Start());
  MakePages(4);
  ShowSorter();
  // Pressing on row 2 chooses it; dragged, it moves.
  ASSERT_EQ(Drag(window_, Row(2), Point{Row(4).x, Row(4).y + 4}), 0);
  ASSERT_EQ(Key("ctrl+z"), 0);
  // Row 1 chosen and deleted; the page goes too, after asking.
  ASSERT_EQ(Click(window_, Row(1)), 0);
  ASSERT_EQ(Key("BackSpace"), 0);
  const std::string alert = WaitForWindow("quillplot", 10);
  ASSERT_FALSE(alert.empty()) << "asks before deleting the page";
  Focus(alert);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("quillplot", 10));
  Focus(window_);
  const std::string path = home_ + "/undone.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  SavedOutline saved = ReadSavedOutline(path);
  ASSERT_TRUE(saved.read);
  std::vector<std::string> texts;
  for (const auto& item : saved.items) texts.push_back(item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Page 2", "Page 3", "Page 4"}));
  EXPECT_EQ(saved.pageIDs.size(), 3u);
}

// Edit > Clear takes the chosen slide with its page (after asking); with
// one slide left it is still offered and takes nothing.
TEST_F(SlideSorter, ClearFromTheEditMenuTakesTheChosenSlideButNeverTheLast) {
  ASSERT_TRUE(Start());
  MakePages(2);
  ShowSorter();
  constexpr int kClear = 6, kSeparatorsAboveClear = 1;
  ASSERT_EQ(Click(window_, Row(1)), 0);
  ASSERT_EQ(ChooseFromMenu(window_, "Edit", kClear, kSeparatorsAboveClear), 0);
  const std::string alert = WaitForWindow("quillplot", 10);
  ASSERT_FALSE(alert.empty()) << "asks before deleting the page";
  Focus(alert);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("quillplot", 10));
  Focus(window_);
  ASSERT_EQ(Click(window_, Row(1)), 0);
  ASSERT_EQ(ChooseFromMenu(window_, "Edit", kClear, kSeparatorsAboveClear), 0);
  EXPECT_TRUE(WaitForWindow("quillplot", 2).empty()) << "nothing to ask: the last slide stays";
  Focus(window_);
  const std::string path = home_ + "/cleared.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  SavedOutline saved = ReadSavedOutline(path);
  ASSERT_TRUE(saved.read);
  ASSERT_EQ(saved.items.size(), 1u);
  EXPECT_EQ(saved.items[0].text, "Page 2");
  EXPECT_EQ(saved.pageIDs.size(), 1u);
}

// A duplicate undone leaves no page behind; a page left out of the show and
// the new order stay so in the saved file and when it is opened again.
TEST_F(SlideSorter, AnUndoneDuplicateLeavesNoPageAndTheExclusionOutlivesReopening) {
  ASSERT_TRUE(Start());
  MakePages(3);
  ShowSorter();
  ASSERT_EQ(Click(window_, Row(1)), 0);
  ASSERT_EQ(Key("ctrl+d"), 0);   // Edit > Duplicate
  // The Edit menu names the step a change of the slides.
  const Point o = Origin(window_);
  ASSERT_TRUE(OpenMenuTitle(o, MenuTitleX("Edit"), "Edit"));
  EXPECT_TRUE(LooksLikeFrom("slide_sorter_undo_duplicate.png", o, Point{140, 22}, 240, 22));
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone("Edit menu", 8));
  ASSERT_EQ(Key("ctrl+z"), 0);
  ASSERT_EQ(Click(window_, Exclusion(2)), 0);
  ASSERT_EQ(Drag(window_, Row(1), Point{Row(3).x, Row(3).y + 4}), 0);
  const std::string path = home_ + "/show.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  SavedOutline saved = ReadSavedOutline(path);
  ASSERT_TRUE(saved.read);
  std::vector<std::string> texts;
  for (const auto& item : saved.items) texts.push_back(item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Page 2", "Page 3", "Page 1"}));
  EXPECT_EQ(saved.pageIDs.size(), 3u) << "the undone duplicate's page is not saved";
  // Opened again: the list, drawn in full over the data sheet it replaces,
  // shows page 2 (now first) left out, and the names in the saved order.
  ASSERT_TRUE(Start({path}, "show.qp7.*"));
  ASSERT_EQ(ChooseFromMenu(window_, "View", kSlideSorter, kSeparatorsAboveSorter), 0);
  ASSERT_FALSE(WaitForWindow("show.qp7:Slides").empty());
  // LooksLike waits until the list holds still, drawn in full.
  EXPECT_TRUE(LooksLike("slide_sorter_reopened.png", window_, Point{0, 80}, 320, 80));
  ASSERT_EQ(Key("ctrl+q"), 0);
  EXPECT_EQ(WaitForEnd(), 0) << "nothing changed, nothing to save";
}

// Straight from the data sheet, the list replaces the sheet in full: its
// heading, numbers and names are drawn over every cell and header.
TEST_F(SlideSorter, TheListReplacesTheDataSheetInFull) {
  ASSERT_TRUE(Start());
  ShowSorter();
  EXPECT_TRUE(LooksLike("slide_sorter_from_data.png", window_, Point{0, 0}, 640, 240));
  ASSERT_EQ(Key("ctrl+q"), 0);
}

// The thumbnail button (the second of the view buttons above the vertical
// scroll bar) held down opens the thumbnail sizes; let go away from them,
// they close and the list stays.
TEST_F(SlideSorter, TheThumbnailButtonHeldOpensTheSizesAndLettingGoAwayKeepsTheList) {
  ASSERT_TRUE(Start());
  MakePages(3);
  ShowSorter();
  int width = 0, height = 0;
  ASSERT_TRUE(Size(window_, &width, &height));
  const Point o = Origin(window_);
  const Point button{width - 7, kListTop + 22};
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + button.x), std::to_string(o.y + button.y), "mousedown",
               "1", "sleep", "1.2"}),
            0);
  // The sizes open at the button, over the window's right edge.
  EXPECT_TRUE(LooksLikeFrom("slide_sorter_sizes.png", o, Point{width - 60, kListTop}, 200, 110));
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + 200), std::to_string(o.y + 300), "sleep", "0.3",
               "mouseup", "1"}),
            0);
  EXPECT_TRUE(LooksLike("slide_sorter_sizes_dismissed.png", window_, Point{width - 240, kListTop}, 240, 110));
  ASSERT_EQ(Key("ctrl+q"), 0);
}

}  // namespace
