// The ticks and grids dialog from a user's seat, on a column chart made
// from typed values: Chart > Grid Lines > Value (Y) opens it; minor grid
// lines on and the major ticks 8 points long, OK; the chart shows them, and
// one Undo puts the chart back as it was.
#include "tests/journeys/chart_page_journey.h"

namespace {

using journey::ChartPageJourney;
using journey::Point;

// The drawing window's Chart menu title and its Grid Lines item (below one
// separator); its submenu opens at the Chart menu's right edge, Value (Y)
// beside Grid Lines.
constexpr int kChartMenuX = 336;
constexpr int kGridLinesItem = 4;
constexpr int kSubmenuX = 546;
// Places in the dialog: the major length field and the minor grid box.
constexpr Point kMajorLength{190, 71};
constexpr Point kMinorGrid{40, 193};
constexpr int kDialogWidth = 460, kDialogHeight = 300;

class TicksGridsJourney : public ChartPageJourney {
 protected:
  bool ChartLooksLike(const std::string& name) {
    return LooksLike(name, window_, journey::kChartArea, journey::kChartWidth, journey::kChartHeight);
  }
  // Chart > Grid Lines, across into the submenu, its first item clicked.
  void ChooseValueGridLines() {
    const Point o = Origin(window_);
    const int y = o.y + journey::MenuItemY(kGridLinesItem, 1);
    ASSERT_TRUE(OpenMenuTitle(o, kChartMenuX, "Chart"));
    std::vector<std::string> moves = {"xdotool", "mousemove", std::to_string(o.x + kChartMenuX + 10),
                                      std::to_string(y), "sleep", "0.2"};
    for (int x = kChartMenuX + 20; x <= kSubmenuX; x += 10)
      moves.insert(moves.end(), {"mousemove", std::to_string(o.x + x), std::to_string(y), "sleep", "0.02"});
    moves.insert(moves.end(), {"sleep", "0.3", "click", "1"});
    ASSERT_EQ(X(moves), 0);
  }
};

TEST_F(TicksGridsJourney, GridLinesValueSetsTicksAndGridsAndUndoTakesThemAway) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_EQ(Click(window_, journey::kElmSouth), 0);  // the chart selected
  EXPECT_TRUE(ChartLooksLike("ticks_grids_before.png"));
  ChooseValueGridLines();
  const std::string dialog = WaitForWindow(".*Ticks and Grids");
  ASSERT_FALSE(dialog.empty()) << "Chart > Grid Lines > Value opens the dialog";
  Focus(dialog);
  ASSERT_EQ(Click(dialog, kMinorGrid), 0);
  ASSERT_EQ(Click(dialog, kMajorLength, 2), 0);
  ASSERT_EQ(Key("ctrl+a"), 0);
  ASSERT_EQ(Type("8"), 0);
  EXPECT_TRUE(LooksLike("ticks_grids_dialog.png", dialog, Point{0, 0}, kDialogWidth, kDialogHeight));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone(".*Ticks and Grids"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("ticks_grids_chart.png"));
  ASSERT_EQ(Key("ctrl+z"), 0);
  EXPECT_TRUE(ChartLooksLike("ticks_grids_before.png")) << "one Undo puts the chart back";
  ASSERT_EQ(Key("ctrl+q"), 0);
}

}  // namespace
