// The quality-control chart of variables in the frame the user drags out:
// New Chart without "make it at once" waits on the page for a frame, and
// the X-bar chart and the range chart share it, side by side in a wide
// frame and one above the other in a tall one, their plot areas filling the
// frame and the limit labels of the first clear of the second.
#include "tests/journeys/chart_page_journey.h"
#include "tests/journeys/read_back.h"

namespace {

using namespace journey;

constexpr Point kPlotButton{313, 62};

class QCVariableFrame : public ChartPageJourney {
 protected:
  // Four days of subgroups of three, selected with their names; New Chart's
  // "Quality Control, Variable", to be framed by hand; the frame dragged
  // from one corner to the other on the chart's page.
  void FrameTheChart(Point from, Point to) {
    const char* const kValues[4][3] = {{"10", "12", "11"}, {"13", "11", "12"}, {"9", "10", "12"}, {"12", "14", "13"}};
    for (int c = 0; c < 3; ++c) TypeCell(c + 2, 1, "S" + std::to_string(c + 1));
    for (int r = 0; r < 4; ++r) {
      TypeCell(1, r + 2, "Day " + std::to_string(r + 1));
      for (int c = 0; c < 3; ++c) TypeCell(c + 2, r + 2, kValues[r][c]);
    }
    ASSERT_EQ(SelectCells(1, 1, 4, 5), 0);
    ASSERT_EQ(Click(window_, kPlotButton), 0);
    const std::string dialog = WaitForWindow("New Chart");
    ASSERT_FALSE(dialog.empty());
    ASSERT_EQ(X({"xdotool", "mousemove", "0", "0"}), 0);
    Focus(dialog);
    ASSERT_EQ(Type("Quality Control, Variable"), 0);
    ASSERT_EQ(Click(dialog, kMakeItAtOnce), 0);
    ASSERT_EQ(Key("Return"), 0);
    ASSERT_TRUE(WaitUntilGone("New Chart"));
    ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
    Focus(window_);
    ASSERT_TRUE(WaitUntilSteady(window_, Point{0, 0}, 800, 600));
    ASSERT_EQ(Drag(window_, from, to), 0);
    ASSERT_TRUE(WaitUntilSteady(window_, Point{0, 0}, 800, 600));
  }
};

TEST_F(QCVariableFrame, AWideFramePutsTheChartsSideBySide) {
  ASSERT_TRUE(Start());
  FrameTheChart(Point{40, 140}, Point{640, 400});
  EXPECT_TRUE(LooksLike("qc_variable_wide.png", window_, Point{0, 0}, 800, 600));
}

TEST_F(QCVariableFrame, ATallFrameStacksTheCharts) {
  ASSERT_TRUE(Start());
  FrameTheChart(Point{200, 130}, Point{480, 500});
  EXPECT_TRUE(LooksLike("qc_variable_tall.png", window_, Point{0, 0}, 800, 600));
}

}  // namespace
