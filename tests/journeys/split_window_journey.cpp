// A split window: the data sheet on one side, the chart's page on the
// other; the separator dragged across gives the panes new widths.
#include "tests/journeys/chart_page_journey.h"
#include "tests/journeys/read_back.h"

namespace {

using namespace journey;

struct SplitWindow : ChartPageJourney {
  // The strip's split button, 34 pixels from the window's right edge, in
  // the strip along its bottom.
  int ClickSplitButton() {
    int width = 0, height = 0;
    if (!Size(window_, &width, &height)) return -1;
    return Click(window_, Point{width - 34 + 8, height - 8});
  }
};

TEST_F(SplitWindow, TheSeparatorDraggedAcrossResizesThePanes) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  ASSERT_EQ(ClickSplitButton(), 0);
  ASSERT_TRUE(WaitUntilSteady(window_, Point{0, 0}, 800, 600));
  EXPECT_TRUE(LooksLike("split_window.png", window_, Point{0, 0}, 800, 600));

  // The separator dragged left: the page's pane grows.
  ASSERT_EQ(Drag(window_, Point{434, 300}, Point{300, 300}), 0);
  ASSERT_TRUE(WaitUntilSteady(window_, Point{0, 0}, 800, 600));
  EXPECT_TRUE(LooksLike("split_window_separator.png", window_, Point{0, 0}, 800, 600));
}

// A notebook with no drawing page split from its data sheet: the pane's
// page is made for it, and its title stands in the outline, as the slide
// sorter lists it and the saved notebook keeps it.
TEST_F(SplitWindow, APageMadeForThePaneHasItsTitleInTheOutline) {
  constexpr Point kSorterButton{146, 45};
  ASSERT_TRUE(Start());
  ASSERT_EQ(ClickSplitButton(), 0);
  ASSERT_TRUE(WaitUntilSteady(window_, Point{0, 0}, 640, 480));
  EXPECT_TRUE(LooksLike("split_window_new_page.png", window_, Point{0, 0}, 640, 480));

  Focus(window_);
  ASSERT_EQ(Click(window_, kSorterButton), 0);
  // The first click may only take the split pane's focus: clicked again
  // until the list shows.
  ASSERT_TRUE(xtest::WaitFor(
      [&] { return !Visible("\\*Notebook 1:Slides").empty() || (Click(window_, kSorterButton), false); }, 20));
  EXPECT_TRUE(LooksLike("split_window_new_page_sorter.png", window_, Point{0, 0}, 640, 480));

  const std::string path = home_ + "/split.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  SavedOutline saved = ReadSavedOutline(path);
  ASSERT_TRUE(saved.read);
  ASSERT_EQ(saved.pageIDs.size(), 1u);
  ASSERT_EQ(saved.items.size(), 1u) << "one title, given once";
  EXPECT_EQ(saved.items[0].text, "Page 1");
  EXPECT_EQ(saved.items[0].pageID, saved.pageIDs[0]);
  EXPECT_TRUE(saved.items[0].linked);
}

}  // namespace
