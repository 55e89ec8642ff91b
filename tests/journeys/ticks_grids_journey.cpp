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
constexpr Point kMajorGrid{40, 169};
constexpr int kDialogWidth = 460, kDialogHeight = 300;
// The major tick pop-up; its menu opens over it with the current entry in
// its box, one entry 24 pixels high (1 inside, 2 outside, 3 across).
constexpr Point kMajorPopup{115, 71};
constexpr int kTickEntryHeight = 24;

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
  // Presses on the major tick pop-up and lets go on the entry wanted, the
  // menu showing the current one in the pop-up's place.
  int ChooseMajorTicks(const std::string& dialog, int current, int wanted) {
    const Point o = Origin(dialog);
    const int y = o.y + kMajorPopup.y + (wanted - current) * kTickEntryHeight;
    return X({"xdotool", "mousemove", std::to_string(o.x + kMajorPopup.x), std::to_string(o.y + kMajorPopup.y),
              "mousedown", "1", "sleep", "0.3", "mousemove", std::to_string(o.x + kMajorPopup.x - 8),
              std::to_string(y), "sleep", "0.3", "mouseup", "1"});
  }
  std::string OpenDialog() {
    ChooseValueGridLines();
    const std::string dialog = WaitForWindow(".*Ticks and Grids");
    if (!dialog.empty()) Focus(dialog);
    return dialog;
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

// The major tick pop-up opens and its choice reaches the chart: across
// first, with a length typed key by key and the major grid lines off,
// then outside.
TEST_F(TicksGridsJourney, TheMajorTickPopupChoosesWhereTheTicksStand) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_EQ(Click(window_, journey::kElmSouth), 0);
  std::string dialog = OpenDialog();
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(ChooseMajorTicks(dialog, 2, 3), 0);
  ASSERT_EQ(Click(dialog, kMajorGrid), 0);  // no grid line over the ticks' inner half
  ASSERT_EQ(Click(dialog, kMajorLength, 2), 0);
  ASSERT_EQ(Key("ctrl+a"), 0);
  ASSERT_EQ(Type("20"), 0);
  EXPECT_TRUE(LooksLike("ticks_grids_across_dialog.png", dialog, Point{0, 0}, kDialogWidth, kDialogHeight))
      << "across in the pop-up and the diagram, 20 in the field";
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone(".*Ticks and Grids"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("ticks_grids_across_chart.png")) << "long ticks across the value axis";

  ASSERT_EQ(Click(window_, journey::kElmSouth), 0);
  dialog = OpenDialog();
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(ChooseMajorTicks(dialog, 3, 2), 0);
  EXPECT_TRUE(LooksLike("ticks_grids_outside_dialog.png", dialog, Point{0, 0}, kDialogWidth, kDialogHeight))
      << "the field kept 20";
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone(".*Ticks and Grids"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("ticks_grids_outside_chart.png")) << "long ticks outside the value axis only";
  ASSERT_EQ(Key("ctrl+q"), 0);
}

}  // namespace
