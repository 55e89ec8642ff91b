// A 3-D Column chart from a user's seat: a table of 3 series and 6
// categories typed in and selected, Data > New Chart with 3-D Column picked
// from the gallery's list of names; the page shows the box with its walls,
// axis lines, grids and columns, and the tick labels along the box's edges
// (the trees, the regions and the values, each on the wall beside it,
// readable and clear of the box); a drag of the Z axis's end makes the box
// taller. Saved, the program ended and the file
// opened again, the chart's page shows the same chart and the sheet is read
// back from the file.
#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::Journey;
using journey::Point;

// The New Chart dialog's Names view.
constexpr Point kNamesView{394, 84};
// The chart's page, from the client area's top left, and the data window's
// Chart button that shows it.
constexpr Point kChartArea{30, 120};
constexpr int kChartWidth = 560, kChartHeight = 610;
constexpr Point kChartButton{90, 45};
// The page from the window's left edge, for the labels beside the box.
constexpr Point kPageArea{0, 120};
constexpr int kPageWidth = 620;
// The handle at the movable end of the new chart's Z axis.
constexpr Point kZAxisEnd{274, 167};
// The Elm tick label below the box's front edge, and a point further out.
constexpr Point kElmLabel{129, 638}, kElmLabelMoved{117, 662};

class Column3dJourney : public Journey {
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
  bool ChartLooksLike(const std::string& name) {
    return LooksLike(name, window_, kChartArea, kChartWidth, kChartHeight);
  }
  // Types the table and makes it a 3-D Column chart from the gallery's names.
  void MakeTheChart() {
    ASSERT_TRUE(Start());
    TypeTheTable();
    ASSERT_EQ(SelectCells(1, 1, 4, 7), 0);

    ASSERT_EQ(ChooseFromMenu(window_, "Data", 0), 0);  // New Chart...
    const std::string dialog = WaitForWindow("New Chart");
    ASSERT_FALSE(dialog.empty());
    Focus(dialog);
    ASSERT_EQ(Click(dialog, kNamesView), 0);
    PickKindNamed("3-D Column");
  }
};

TEST_F(Column3dJourney, ADataNewChartMakesTheBoxAndItSurvivesASave) {
  ASSERT_NO_FATAL_FAILURE(MakeTheChart());
  EXPECT_TRUE(ChartLooksLike("column_3d_chart.png"));
  // The whole page's width: the value labels left of the box included.
  EXPECT_TRUE(LooksLike("column_3d_labels.png", window_, kPageArea, kPageWidth, kChartHeight));

  // The box's Z axis lengthened by dragging its top end upwards.
  ASSERT_EQ(Drag(window_, kZAxisEnd, Point{kZAxisEnd.x, kZAxisEnd.y - 25}), 0);
  EXPECT_TRUE(ChartLooksLike("column_3d_taller.png"));

  const std::string path = home_ + "/columns.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 7, 4);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[1][2], "North");
  EXPECT_EQ(saved.cells[7][1], "Box");

  ASSERT_TRUE(Start({path}, "columns.qp7:Data"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(ChartLooksLike("column_3d_reopened.png"));
  ASSERT_EQ(Key("ctrl+q"), 0);
  EXPECT_EQ(WaitForEnd(), 0);
}

TEST_F(Column3dJourney, ATickLabelDraggedWithTheArrowMovesInItsPlaneAndStaysThere) {
  ASSERT_NO_FATAL_FAILURE(MakeTheChart());
  EXPECT_TRUE(ChartLooksLike("column_3d_chart.png"));
  // The Elm label clicked selects the category labels; dragged away from
  // the box's edge (a press after the double-click time) they move in the
  // floor's plane.
  ASSERT_EQ(Click(window_, kElmLabel), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  EXPECT_TRUE(ChartLooksLike("column_3d_label_selected.png"));
  ASSERT_EQ(Drag(window_, kElmLabel, kElmLabelMoved), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "2"}), 0);
  EXPECT_TRUE(ChartLooksLike("column_3d_label_dragged.png"));

  const std::string path = home_ + "/labels.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  ASSERT_TRUE(Start({path}, "labels.qp7:Data"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(ChartLooksLike("column_3d_label_reopened.png"));
  ASSERT_EQ(Key("ctrl+q"), 0);
  EXPECT_EQ(WaitForEnd(), 0);
}

}  // namespace
