// A line chart follows each value typed over another on its data sheet at
// once, with charts updating with their data: after each edit the page
// shows that series' point moved and nothing else changed, and the
// notebook saved and opened again shows the chart as it was left.
#include "tests/journeys/gallery_journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::kChartButton;
using journey::kDataButton;
using journey::Point;

// The Preferences dialog's Chart view tab and its "Update charts when data
// change" box, in the dialog's client area.
constexpr Point kChartViewTab{110, 24};
constexpr Point kUpdateWhenDataChange{70, 191};
constexpr Point kChartArea{60, 200};
constexpr int kChartWidth = 700, kChartHeight = 400;

class LineChartEdits : public journey::GalleryJourney {
 protected:
  bool ChartLooksLike(const std::string& name) { return LooksLike(name, window_, kChartArea, kChartWidth, kChartHeight); }
  // On the data sheet, the cell typed over; then the chart's page again.
  void TypeOver(int column, int row, const std::string& value) {
    ASSERT_TRUE(ShowView(kDataButton, ":Data"));
    TypeCell(column, row, value);
    ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  }
};

TEST_F(LineChartEdits, ValuesTypedOverOthersMoveTheirPointsAtOnceAndComeBackFromTheFile) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(ChoosePreference(kChartViewTab, kUpdateWhenDataChange));
  Focus(window_);
  const char* const kTrees[] = {"Oak", "Elm", "Ash", "Fir", "Yew", "Box"};
  for (int r = 0; r < 6; ++r) TypeCell(1, r + 2, kTrees[r]);
  TypeNumberColumns(2, {"North", "South", "East"},
                    {{4, 5, 3, 6, 5, 7}, {6, 8, 5, 7, 9, 8}, {2, 3, 4, 3, 2, 4}});
  ASSERT_EQ(SelectCells(1, 1, 4, 7), 0);
  MakeChart("Line");
  EXPECT_TRUE(ChartLooksLike("line_edits_chart.png"));

  TypeOver(3, 4, "2");  // South's Ash, from 5: inside the value axis
  EXPECT_TRUE(ChartLooksLike("line_edits_south_moved.png"));
  TypeOver(2, 6, "8");  // North's Yew, from 5
  EXPECT_TRUE(ChartLooksLike("line_edits_north_moved.png"));

  const std::string path = home_ + "/edits.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 7, 4);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[4][3], "2");
  EXPECT_EQ(saved.cells[6][2], "8");

  ASSERT_TRUE(Start({path}, "edits.qp7.*"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(ChartLooksLike("line_edits_north_moved.png"));
}

}  // namespace
