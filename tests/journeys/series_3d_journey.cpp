// The 3-D series kinds from a user's seat: a table of 4 series and 6
// categories typed in and selected, Data > New Chart with 3-D Line, 3-D
// Ribbon, 3-D Wire Frame, 3-D Scatter or 3-D Scatter Line picked from the
// gallery's list of names; the page shows the box with the series drawn in
// it. Saved, the program ended and the file opened again, the chart's page
// shows the same chart and the sheet is read back from the file.
#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::Journey;
using journey::Point;

// Places in the New Chart dialog's client area: the Names view and the
// middle of its list (where the wheel turns it down kTurns rows, to the
// "3-D, contours and surfaces" group, below the tables).
constexpr Point kNamesView{394, 84};
constexpr Point kListMiddle{120, 150};
constexpr int kTurns = 40;
constexpr Point kListArea{20, 60};
constexpr int kListWidth = 340, kListHeight = 200;
// The chart's page, from the client area's top left, and the data window's
// Chart button that shows it.
constexpr Point kChartArea{30, 120};
constexpr int kChartWidth = 560, kChartHeight = 610;
constexpr Point kChartButton{90, 45};

class Series3dJourney : public Journey {
 protected:
  void TypeTheTable() {
    const char* const kSeries[] = {"North", "South", "East", "West"};
    const char* const kTrees[] = {"Oak", "Elm", "Ash", "Fir", "Yew", "Box"};
    for (int s = 0; s < 4; ++s) TypeCell(s + 2, 1, kSeries[s]);
    for (int c = 0; c < 6; ++c) {
      TypeCell(1, c + 2, kTrees[c]);
      for (int s = 0; s < 4; ++s) TypeCell(s + 2, c + 2, std::to_string(2 + (3 * c + 5 * s) % 7));
    }
  }
  bool ChartLooksLike(const std::string& name) {
    return LooksLike(name, window_, kChartArea, kChartWidth, kChartHeight);
  }
  // The kind of this name in the gallery's names list, looked at once the
  // list is turned `more` further, made from the typed table; its page
  // looked at, then saved, reopened and looked at again.
  void MakeSaveAndReopen(const char* kind, int more, const std::string& name) {
    ASSERT_TRUE(Start());
    TypeTheTable();
    ASSERT_EQ(SelectCells(1, 1, 5, 7), 0);
    ASSERT_EQ(ChooseFromMenu(window_, "Data", 0), 0);  // New Chart...
    const std::string dialog = WaitForWindow("New Chart");
    ASSERT_FALSE(dialog.empty());
    Focus(dialog);
    ASSERT_EQ(Click(dialog, kNamesView), 0);
    const Point o = Origin(dialog);
    ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + kListMiddle.x), std::to_string(o.y + kListMiddle.y),
                 "click", "--repeat", std::to_string(kTurns + more), "--delay", "150", "5"}),
              0);
    EXPECT_TRUE(LooksLike("series_3d_names_" + std::to_string(more) + ".png", dialog, kListArea, kListWidth,
                          kListHeight));
    PickKindNamed(kind);
    EXPECT_TRUE(ChartLooksLike(name + ".png"));

    const std::string path = home_ + "/" + name + ".qp7";
    ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
    journey::SavedSheet saved = journey::ReadSavedSheet(path, 7, 5);
    ASSERT_TRUE(saved.read);
    EXPECT_EQ(saved.cells[1][5], "West");
    EXPECT_EQ(saved.cells[7][1], "Box");

    ASSERT_TRUE(Start({path}, name + ".qp7:Data"));
    ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
    EXPECT_TRUE(ChartLooksLike(name + ".png"));
    ASSERT_EQ(Key("ctrl+q"), 0);
    EXPECT_EQ(WaitForEnd(), 0);
  }
};

TEST_F(Series3dJourney, A3dLineChartFromTheGallery) { MakeSaveAndReopen("3-D Line", 0, "series_3d_line"); }
TEST_F(Series3dJourney, A3dRibbonChartFromTheGallery) { MakeSaveAndReopen("3-D Ribbon", 0, "series_3d_ribbon"); }
TEST_F(Series3dJourney, A3dWireFrameChartFromTheGallery) {
  MakeSaveAndReopen("3-D Wire Frame", 0, "series_3d_wire_frame");
}
TEST_F(Series3dJourney, A3dScatterChartFromTheGallery) { MakeSaveAndReopen("3-D Scatter", 3, "series_3d_scatter"); }
TEST_F(Series3dJourney, A3dScatterLineChartFromTheGallery) {
  MakeSaveAndReopen("3-D Scatter Line", 3, "series_3d_scatter_line");
}

}  // namespace
