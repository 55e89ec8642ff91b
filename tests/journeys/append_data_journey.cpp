// Append Data: a selected chart on its page, the Chart menu's command, and
// the data sheet comes up with the append window; a wider selection there,
// accepted, gives the chart a further series, on the page and in the file.
#include <unistd.h>

#include <algorithm>

#include "tests/journeys/chart_page_journey.h"
#include "tests/journeys/read_back.h"

namespace {

using namespace journey;

// The drawing window's Chart menu title, and Append Data, its last item,
// below four separators.
constexpr int kChartMenuX = 336;
constexpr int kAppendDataItem = 17;
constexpr int kChartMenuSeparators = 4;
// The append window's Accept button, its first, in its client area.
constexpr Point kAcceptButton{40, 108};
constexpr int kAppendWidth = 280, kAppendHeight = 125;
const char kAppendTitle[] = "quillplot";

class AppendData : public ChartPageJourney {
 protected:
  int ChooseAppendData() {
    const Point o = Origin(window_);
    return X({"xdotool", "mousemove", std::to_string(o.x + kChartMenuX), std::to_string(o.y + kMenuBarY),
              "mousedown", "1", "sleep", "0.2", "mousemove", std::to_string(o.x + kChartMenuX + 10),
              std::to_string(o.y + MenuItemY(kAppendDataItem, kChartMenuSeparators)), "sleep", "0.2", "mouseup",
              "1"});
  }
};

TEST_F(AppendData, AWiderSelectionAddsASeriesToTheChart) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  // A third series, West, beside the chart's two.
  ASSERT_EQ(Click(window_, kDataButton), 0);
  const char* const kWest[] = {"West", "7", "2", "9"};
  for (int r = 0; r < 4; ++r) TypeCell(4, r + 1, kWest[r]);
  ASSERT_EQ(Click(window_, kChartButton), 0);
  ASSERT_EQ(Click(window_, kElmSouth), 0);  // the chart selected
  const std::vector<std::string> before = VisibleAll(kAppendTitle);
  ASSERT_EQ(ChooseAppendData(), 0);

  // The data sheet in front, with the append window (untitled: the desktop names it after the program) over it.
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Data").empty());
  const std::string append = WaitForNewWindow(kAppendTitle, before);
  ASSERT_FALSE(append.empty());
  EXPECT_TRUE(LooksLike("append_data_window.png", append, {0, 0}, kAppendWidth, kAppendHeight));
  // A press inside the selection would drag its cells away: first a cell
  // elsewhere, then the wider block.
  ASSERT_EQ(ClickCell(6, 10), 0);
  ASSERT_EQ(Drag(window_, CellPlace(1, 1), CellPlace(4, 4)), 0);
  ASSERT_EQ(Click(append, kAcceptButton), 0);
  ASSERT_TRUE(xtest::WaitFor(
      [&] {
        const std::vector<std::string> now = VisibleAll(kAppendTitle);
        return std::find(now.begin(), now.end(), append) == now.end();
      },
      20));

  // The chart's page again, its bars in three colours (the plot area only:
  // the rebuilt chart's labels are another matter).
  Focus(window_);
  EXPECT_TRUE(LooksLike("append_data_chart.png", window_, {kChartArea.x + 40, kChartArea.y + 20}, 440, 330));
  const std::string path = ::testing::TempDir() + "append_data_" + std::to_string(getpid()) + ".qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  const SavedChartData data = ReadSavedChartData(path, 1);
  std::remove(path.c_str());
  ASSERT_TRUE(data.read);
  EXPECT_EQ(data.seriesCount, 3);
  ASSERT_EQ(data.rects.size(), 1u);
  // The values B2:D4 (the labels are kept apart), the rectangle's bottom and
  // right one past its last row and column.
  EXPECT_EQ(data.rects[0].top, 2);
  EXPECT_EQ(data.rects[0].left, 2);
  EXPECT_EQ(data.rects[0].bottom, 5);
  EXPECT_EQ(data.rects[0].right, 5);
}

}  // namespace
