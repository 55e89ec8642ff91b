// A group among a chart's parts, as a notebook of an older version holds
// one (Elm's two bars gathered into a group), opened through File > Open:
// the chart clicked and then the group's bar, Ungroup (enabled only while
// the group is selected), chosen from the Draw menu or with its keys, takes
// it apart there, its bars selected one by one, and the notebook saved
// holds them among the chart's parts with no group left.
#include "tests/journeys/chart_page_journey.h"
#include "tests/journeys/read_back.h"

namespace {

using namespace journey;

// Draw > Ungroup, counted from 0 below three separators.
constexpr int kUngroupItem = 17, kUngroupSeparators = 3;
// The bars' part id in a column chart; Elm is the second category.
constexpr int kBarPart = -11, kElm = 2;
// The element kind of a group.
constexpr int kKindGroupPart = 16;

enum class Road { kDrawMenu, kKeys };

class ChartGroup : public ChartPageJourney, public ::testing::WithParamInterface<Road> {};

TEST_P(ChartGroup, AGroupAmongAChartsPartsIsUngroupedThere) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  const std::string path = home_ + "/Grouped.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  ASSERT_EQ(GroupSavedChartParts(path, kBarPart, kElm), 2) << "Elm's North and South bars in a group";

  ASSERT_TRUE(Start());
  ASSERT_EQ(Key("ctrl+o"), 0);
  ASSERT_TRUE(AnswerFileDialog("Open.*", path));
  window_ = WaitForWindow("Grouped.qp7:.*");
  ASSERT_FALSE(window_.empty());
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  ASSERT_EQ(Click(window_, kElmSouth), 0);  // the chart selected
  EXPECT_TRUE(MenuLooksLike("Draw", "chart_group_menu_chart.png")) << "Ungroup greyed over the chart alone";
  sleep(1);                                 // not a double click
  ASSERT_EQ(Click(window_, kElmSouth), 0);  // the group among its parts
  EXPECT_TRUE(LooksLike("chart_group_selected.png", window_, kChartArea, kChartWidth, kChartHeight));
  EXPECT_TRUE(MenuLooksLike("Draw", "chart_group_menu_group.png")) << "Ungroup enabled over the group";

  if (GetParam() == Road::kDrawMenu) {
    ASSERT_EQ(ChooseFromMenu(window_, "Draw", kUngroupItem, kUngroupSeparators), 0);
  } else {
    ASSERT_EQ(Key("ctrl+shift+g"), 0);
  }
  EXPECT_TRUE(LooksLike("chart_group_ungrouped.png", window_, kChartArea, kChartWidth, kChartHeight))
      << "Elm's two bars selected, each with its own handles";

  const std::string saved = home_ + "/Ungrouped.qp7";
  ASSERT_TRUE(SaveAsAndQuit(saved));
  const std::vector<SavedChartPart> parts = ReadSavedChartParts(saved);
  int groups = 0, elmBars = 0;
  for (const SavedChartPart& p : parts) {
    groups += p.kind == kKindGroupPart;
    elmBars += p.partId == kBarPart && p.category == kElm;
  }
  EXPECT_EQ(groups, 0) << "no group left among the chart's parts";
  EXPECT_EQ(elmBars, 2) << "Elm's bars back among the chart's parts";
}

INSTANTIATE_TEST_SUITE_P(Roads, ChartGroup, ::testing::Values(Road::kDrawMenu, Road::kKeys),
                         [](const ::testing::TestParamInfo<Road>& road) {
                           return road.param == Road::kDrawMenu ? std::string("DrawMenu") : std::string("Keys");
                         });

}  // namespace
