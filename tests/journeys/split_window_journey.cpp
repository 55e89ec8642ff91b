// A split window: the data sheet on one side, the chart's page on the
// other; the separator dragged across gives the panes new widths.
#include "tests/journeys/chart_page_journey.h"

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

}  // namespace
