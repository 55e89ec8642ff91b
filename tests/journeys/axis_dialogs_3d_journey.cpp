// The 3-D axis dialogs from a user's seat, on a 3-D Column chart made from
// a typed table: Chart > Grid Lines opens the 3-D ticks and grids dialog
// of the first axis, whose wall grid lines are turned off; Chart > Labels
// opens the 3-D axis labels dialog, whose tick labels are turned off. The
// chart shows the grids gone, and the saved and reopened notebook keeps
// both: its chart without the grids, its labels dialog with the labels off.
// Chart > Axes, the value axis dialog's Placement button: the 3-D axis's
// length typed shorter, OK, OK; the box is lower.
#include "tests/journeys/journey.h"

namespace {

using journey::Journey;
using journey::Point;

// The New Chart dialog's Names view.
constexpr Point kNamesView{394, 84};
constexpr Point kChartArea{30, 120};
constexpr int kChartWidth = 560, kChartHeight = 610;
constexpr Point kChartButton{90, 45};
// A column of the chart (to select it), and the Chart menu's Axes, Labels
// and Grid Lines items.
constexpr Point kAColumn{300, 400};
constexpr int kAxesItem = 2, kLabelsItem = 3, kGridLinesItem = 4;
// In the ticks and grids dialog: the two major wall grid boxes. In the
// labels dialog: the all-edges radio and the tick labels box.
constexpr Point kMajorFirstWalls{40, 335};
constexpr Point kMajorSecondWalls{40, 357};
constexpr Point kAllEdges{24, 23};
constexpr Point kTickLabels{24, 133};
// The value axis dialog's Placement button; the placement dialog's length.
constexpr Point kPlacementButton{58, 334};
constexpr Point kLengthField{280, 116};

class AxisDialogs3d : public Journey {
 protected:
  void TypeTheTable() {
    const char* const kSeries[] = {"North", "South", "East"};
    const char* const kTrees[] = {"Oak", "Elm", "Ash", "Fir", "Yew", "Box"};
    for (int s = 0; s < 3; ++s) TypeCell(s + 2, 1, kSeries[s]);
    for (int c = 0; c < 6; ++c) {
      TypeCell(1, c + 2, kTrees[c]);
      for (int s = 0; s < 3; ++s) TypeCell(s + 2, c + 2, std::to_string(2 + (3 * c + 5 * s) % 9));
    }
  }
  // The table typed and selected, Data > New Chart, 3-D Column from the
  // gallery's names; the new chart selected.
  void NewThreeDColumnChart() {
    TypeTheTable();
    ASSERT_EQ(SelectCells(1, 1, 4, 7), 0);
    ASSERT_EQ(ChooseFromMenu(window_, "Data", 0), 0);  // New Chart...
    const std::string gallery = WaitForWindow("New Chart");
    ASSERT_FALSE(gallery.empty());
    Focus(gallery);
    ASSERT_EQ(Click(gallery, kNamesView), 0);
    PickKindNamed("3-D Column");
    ASSERT_EQ(Click(window_, kAColumn), 0);
  }
  bool ChartLooksLike(const std::string& name) {
    return LooksLike(name, window_, kChartArea, kChartWidth, kChartHeight);
  }
};

TEST_F(AxisDialogs3d, GridLinesAndLabelsChangeThe3dChartAndTheFileKeepsIt) {
  ASSERT_TRUE(Start());
  NewThreeDColumnChart();
  EXPECT_TRUE(ChartLooksLike("axis_dialogs_3d_before.png"));

  ChooseFirstOfChartSubmenu(kGridLinesItem);
  const std::string ticks = WaitForWindow(".*Ticks and Grids");
  ASSERT_FALSE(ticks.empty()) << "Chart > Grid Lines opens the 3-D ticks and grids dialog";
  Focus(ticks);
  ASSERT_EQ(Click(ticks, kMajorFirstWalls), 0);
  ASSERT_EQ(Click(ticks, kMajorSecondWalls), 0);
  EXPECT_TRUE(LooksLike("axis_dialogs_3d_ticks.png", ticks, Point{0, 0}, 540, 532));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone(".*Ticks and Grids"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("axis_dialogs_3d_grids_off.png"));

  ChooseFirstOfChartSubmenu(kLabelsItem);
  const std::string labels = WaitForWindow(".*Labels");
  ASSERT_FALSE(labels.empty()) << "Chart > Labels opens the 3-D axis labels dialog";
  Focus(labels);
  ASSERT_EQ(Click(labels, kAllEdges), 0);
  ASSERT_EQ(Click(labels, kTickLabels), 0);
  EXPECT_TRUE(LooksLike("axis_dialogs_3d_labels.png", labels, Point{0, 0}, 460, 418));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone(".*Labels"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("axis_dialogs_3d_changed.png"));

  const std::string path = home_ + "/walls.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  ASSERT_TRUE(Start({path}, "walls.qp7:Data"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(ChartLooksLike("axis_dialogs_3d_reopened.png"));
  // The labels dialog opened again shows the tick labels off on every edge.
  ASSERT_EQ(Click(window_, kAColumn), 0);
  ChooseFirstOfChartSubmenu(kLabelsItem);
  const std::string again = WaitForWindow(".*Labels");
  ASSERT_FALSE(again.empty());
  EXPECT_TRUE(LooksLike("axis_dialogs_3d_labels.png", again, Point{0, 0}, 460, 418));
  Focus(again);
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone(".*Labels"));
  Focus(window_);
  ASSERT_EQ(Key("ctrl+q"), 0);
  EXPECT_EQ(WaitForEnd(), 0);
}

TEST_F(AxisDialogs3d, TheValueAxisPlacementSetsThe3dAxisLength) {
  ASSERT_TRUE(Start());
  NewThreeDColumnChart();

  ChooseFirstOfChartSubmenu(kAxesItem);
  const std::string axis = WaitForWindow(".*Axis");
  ASSERT_FALSE(axis.empty()) << "Chart > Axes opens the axis's dialog";
  Focus(axis);
  ASSERT_EQ(Click(axis, kPlacementButton), 0);
  const std::string placement = WaitForWindow(".*Axis Placement");
  ASSERT_FALSE(placement.empty()) << "Placement opens the 3-D placement dialog";
  Focus(placement);
  ASSERT_EQ(Click(placement, kLengthField, 2), 0);
  ASSERT_EQ(Key("ctrl+a"), 0);
  ASSERT_EQ(Type("1.5"), 0);
  EXPECT_TRUE(LooksLike("axis_dialogs_3d_placement.png", placement, Point{0, 0}, 400, 196));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone(".*Axis Placement"));
  Focus(axis);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone(".*Axis"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("axis_dialogs_3d_shorter.png"));
  ASSERT_EQ(Key("ctrl+q"), 0);
}

}  // namespace
