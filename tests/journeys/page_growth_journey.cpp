// A chart made past the edge of its page grows the drawing by whole pages:
// with "Make it at once" off and the page shown at 25 %, the chart's frame is
// dragged out from inside the first page to beyond its right and bottom
// edges; the new chart stands there and the window shows a grid of two pages
// across and two down. Saved, the chart reaches past the page's edges, and
// the notebook opened again shows the same grid.
#include "tests/journeys/chart_page_journey.h"
#include "tests/journeys/read_back.h"
#include "tests/journeys/view_scale.h"

namespace {

using namespace journey;
using PageGrowth = ChartPageJourney;

// At 25 % the first page shows in the window's top left below the status
// box, 144 pixels wide and 189 high; the frame's drag ends past both edges.
// The checks look at the top left of the window's content, where a grid of
// two pages by two fits.
constexpr Point kFrameFrom{40, 160}, kFrameTo{230, 380};
constexpr Point kGridArea{0, 116};
constexpr int kGridWidth = 420, kGridHeight = 400;

TEST_F(PageGrowth, AChartFramedPastThePageEdgesGrowsTheDrawingByWholePages) {
  ASSERT_TRUE(Start());
  NewColumnChart(false);
  ASSERT_EQ(X(ScaleMenuMoves(Origin(window_), kScale25, true)), 0);
  EXPECT_TRUE(LooksLike("page_growth_one_page.png", window_, kGridArea, kGridWidth, kGridHeight));

  ASSERT_EQ(Drag(window_, kFrameFrom, kFrameTo), 0);
  EXPECT_TRUE(LooksLike("page_growth_four_pages.png", window_, kGridArea, kGridWidth, kGridHeight));

  const std::string path = home_ + "/grown.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  // The saved chart passes the first page's right and bottom edges.
  int pageHeight = 0, pageWidth = 0;
  ASSERT_TRUE(ReadSavedPageSize(path, &pageHeight, &pageWidth));
  bool past = false;
  for (const SavedDrawing& d : ReadSavedDrawings(path))
    for (const SavedDrawing::Box& b : d.boxes) past = past || (b.right > pageWidth && b.bottom > pageHeight);
  EXPECT_TRUE(past) << "a saved element reaches past the page of " << pageWidth << " x " << pageHeight << " points";
  ASSERT_TRUE(Start({path}, "grown.qp7.*"));
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  EXPECT_TRUE(LooksLike("page_growth_reopened.png", window_, kGridArea, kGridWidth, kGridHeight));
}

}  // namespace
