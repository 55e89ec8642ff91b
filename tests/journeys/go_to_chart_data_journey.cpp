// Go to Chart Data: from a selected chart on its page, the Chart menu's
// command brings the data sheet back with the chart's cells selected, so
// that Copy takes exactly them.
#include "tests/journeys/chart_page_journey.h"

namespace {

using namespace journey;

// The drawing window's Chart menu title, and Go to Chart Data, its last
// item, below four separators.
constexpr int kChartMenuX = 336;
constexpr int kGoToChartDataItem = 16;

class GoToChartData : public ChartPageJourney {};

TEST_F(GoToChartData, TheChartsCellsAreSelectedInTheSheet) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  // Elsewhere on the sheet one cell is selected; then the chart's page again.
  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  ClickCell(5, 8);
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  ASSERT_EQ(Click(window_, kElmSouth), 0);  // the chart selected
  const Point o = Origin(window_);
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + kChartMenuX), std::to_string(o.y + kMenuBarY),
               "mousedown", "1", "sleep", "0.2", "mousemove", std::to_string(o.x + kChartMenuX + 10),
               std::to_string(o.y + MenuItemY(kGoToChartDataItem, 4)), "sleep", "0.2", "mouseup", "1"}),
            0);
  ASSERT_EQ(Key("ctrl+c"), 0);
  std::string copied;
  EXPECT_TRUE(xtest::WaitFor([&] { return (copied = ClipboardText()).find("Ash") != std::string::npos; }, 15))
      << copied;
  EXPECT_NE(copied.find("Oak\t4\t6"), std::string::npos) << copied;
  EXPECT_NE(copied.find("Ash\t3\t5"), std::string::npos) << copied;
}

}  // namespace
