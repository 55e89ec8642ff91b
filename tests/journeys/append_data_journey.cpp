// Append Data: a selected chart on its page, the Chart menu's command, and
// the data sheet comes up with the append window; a wider selection there,
// accepted, gives the chart a further series, on the page and in the file.
// On an organization chart it shows the outline, a view with nothing to
// print: Print does nothing there, and prints again once the page is back.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/journeys/chart_page_journey.h"
#include "tests/journeys/read_back.h"

namespace {

using namespace journey;

constexpr int kAppendWidth = 280, kAppendHeight = 125;
const char kAppendTitle[] = "quillplot";
// The Research box of the organization chart in org_chart.qp7.
constexpr Point kResearch{350, 332};

class AppendData : public ChartPageJourney {};

TEST_F(AppendData, AWiderSelectionAddsASeriesToTheChart) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  // A third series, West, beside the chart's two.
  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  const char* const kWest[] = {"West", "7", "2", "9"};
  for (int r = 0; r < 4; ++r) TypeCell(4, r + 1, kWest[r]);
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  ASSERT_EQ(Click(window_, kElmSouth), 0);  // the chart selected
  const std::vector<std::string> before = VisibleAll(kAppendTitle);
  ASSERT_EQ(ChooseAppendData(), 0);

  // The data sheet in front, with the append window (untitled: the desktop names it after the program) over it.
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Data").empty());
  const std::string append = WaitForNewWindow(kAppendTitle, before);
  ASSERT_FALSE(append.empty());
  EXPECT_TRUE(LooksLike("append_data_window.png", append, {0, 0}, kAppendWidth, kAppendHeight));
  // The chart's first cell, A1, stands at the top left of the view now: the
  // cells are a row and a column from their usual places. A press inside the
  // selection would drag its cells away: first a cell elsewhere, then the
  // wider block, labels and all.
  auto shown = [](int column, int row) { return CellPlace(column - 1, row - 1); };
  ASSERT_EQ(Click(window_, shown(6, 10)), 0);
  ASSERT_EQ(Drag(window_, shown(1, 1), shown(4, 4)), 0);
  ASSERT_TRUE(AcceptInAppendWindow(append));

  // The chart's page again, its bars in three colours, the trees below
  // them and the three regions in the legend.
  Focus(window_);
  EXPECT_TRUE(LooksLike("append_data_chart.png", window_, kChartArea, kChartWidth, kChartHeight));
  const std::string path = ::testing::TempDir() + "append_data_" + std::to_string(getpid()) + ".qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  const SavedChartData data = ReadSavedChartData(path, 1);
  const std::vector<std::string> categories = ReadSavedChartLabels(path, -43), names = ReadSavedChartLabels(path, -46);
  std::remove(path.c_str());
  EXPECT_EQ(categories, (std::vector<std::string>{"Oak", "Elm", "Ash"}));
  EXPECT_EQ(names, (std::vector<std::string>{"North", "South", "West"}));
  ASSERT_TRUE(data.read);
  EXPECT_EQ(data.seriesCount, 3);
  ASSERT_EQ(data.rects.size(), 1u);
  // The block A1:D4 selected.
  EXPECT_EQ(data.rects[0].top, 1);
  EXPECT_EQ(data.rects[0].left, 1);
  EXPECT_EQ(data.rects[0].bottom, 4);
  EXPECT_EQ(data.rects[0].right, 4);
}

// Control-P prints the outline as it prints the page: in both views it opens
// the Print dialog, and Escape puts it away.
TEST_F(AppendData, OnAnOrganizationChartItShowsTheOutlineWhichPrintsAsThePageDoes) {
  const std::string path = home_ + "/org.qp7";
  ASSERT_EQ(std::system(("cp '" + std::string(QP_TEST_DATA) + "/org_chart.qp7' '" + path + "'").c_str()), 0);
  ASSERT_TRUE(Start({path}, "org.qp7.*"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  // The chart selected, then Append Data; a click a busy page missed leaves
  // the command off, and the user clicks the chart again.
  bool outline = false;
  for (int attempt = 0; attempt < 3 && !outline; ++attempt) {
    ASSERT_EQ(Click(window_, kResearch), 0);
    ASSERT_EQ(ChooseAppendData(), 0);
    outline = xtest::WaitFor([&] { return TitleOf(window_).find(":Outline") != std::string::npos; }, 10);
  }
  ASSERT_TRUE(outline) << TitleOf(window_);

  // Control-P, the Print dialog, then Escape until it has gone.
  auto PrintAndPutAway = [&](const char* where) {
    Focus(window_);
    ASSERT_EQ(Key("ctrl+p"), 0);
    const std::string dialog = WaitForWindow("Print");
    ASSERT_FALSE(dialog.empty()) << "Print is on " << where;
    Focus(dialog);
    for (int press = 0; press < 3 && !Visible("Print").empty(); ++press) {
      ASSERT_EQ(Key("Escape"), 0);
      WaitUntilGone("Print", 5);
    }
    EXPECT_TRUE(Visible("Print").empty());
  };
  PrintAndPutAway("in the outline");
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  PrintAndPutAway("over the page");
}

}  // namespace
