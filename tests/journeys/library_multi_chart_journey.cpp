// A multi-chart through a library: a quality-control chart of variables
// (an X-bar chart above a range chart) made with New Chart from subgroups
// of three is dragged into a new library and named there, kept with its
// data; in a fresh run the library is opened with File > Open Library...
// and the item dragged onto a drawing page of a new notebook, where both
// charts are drawn again, one above the other, from a data sheet of its own.
#include "tests/journeys/chart_page_journey.h"
#include "tests/journeys/view_scale.h"

namespace {

using namespace journey;

constexpr Point kPlotButton{313, 62};
// A point in the X-bar chart's plot area as New Chart places it.
constexpr Point kInTheXBarChart{300, 260};
// View > Scale's 75 %, where the whole multi-chart is in sight.
constexpr int kScale75 = 3;

class LibraryMultiChartJourney : public ChartPageJourney {
 protected:
  // Four days of subgroups of three, selected with their names, then New
  // Chart's "Quality Control, Variable".
  void NewQualityControlChart() {
    const char* const kValues[4][3] = {{"10", "12", "11"}, {"13", "11", "12"}, {"9", "10", "12"}, {"12", "14", "13"}};
    for (int c = 0; c < 3; ++c) TypeCell(c + 2, 1, "S" + std::to_string(c + 1));
    for (int r = 0; r < 4; ++r) {
      TypeCell(1, r + 2, "Day " + std::to_string(r + 1));
      for (int c = 0; c < 3; ++c) TypeCell(c + 2, r + 2, kValues[r][c]);
    }
    ASSERT_EQ(SelectCells(1, 1, 4, 5), 0);
    ASSERT_EQ(Click(window_, kPlotButton), 0);
    PickKindNamed("Quality Control, Variable");
  }
};

TEST_F(LibraryMultiChartJourney, AQualityControlChartStoredInALibraryDropsOnAnotherNotebooksPageWhole) {
  const std::string library = home_ + "/Quality.lb7";
  ASSERT_TRUE(Start());
  NewQualityControlChart();
  EXPECT_TRUE(LooksLike("library_multi_chart_made.png", window_, kPageArea, kPageWidth, kPageHeight));

  ASSERT_EQ(ChooseFromMenu(window_, "File", kNewLibrary, 1), 0);
  ASSERT_TRUE(AnswerFileDialog("Name the new library", library));
  const std::string shelf = WaitForWindow("Quality.lb7");
  ASSERT_FALSE(shelf.empty());
  Focus(window_);
  ASSERT_EQ(Click(window_, kInTheXBarChart), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  const Point o = Origin(shelf), page = Origin(window_);
  ASSERT_EQ(Drag(window_, kInTheXBarChart, Point{o.x + 46 - page.x, o.y + 40 - page.y}), 0);
  const std::string dialog = WaitForWindow("New Library Item");
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(Type("Quality"), 0);
  ASSERT_EQ(Click(dialog, kWithTheirData), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("New Library Item"));
  ASSERT_TRUE(xtest::WaitFor([&] { return ReadAll(library).find("Quality") != std::string::npos; }, 10))
      << "the item is written to the library file";
  ASSERT_TRUE(SaveAsAndQuit(home_ + "/quality.qp7"));

  // A fresh run: a new notebook's drawing page, the library opened again.
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  ASSERT_FALSE(WaitForWindow(".*:Drawing.*").empty());
  ASSERT_EQ(ChooseFromMenu(window_, "File", kOpenLibrary, 1), 0);
  ASSERT_TRUE(AnswerFileDialog("Open a library", library));
  const std::string opened = WaitForWindow("Quality.lb7");
  ASSERT_FALSE(opened.empty());
  const Point from = Origin(opened), to = Origin(window_);
  ASSERT_EQ(Drag(opened, Point{46, 60}, Point{to.x + 120 - from.x, to.y + 160 - from.y}), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "2"}), 0);  // the drop settles
  Focus(window_);
  ASSERT_EQ(X(ScaleMenuMoves(Origin(window_), kScale75, true)), 0);
  EXPECT_TRUE(LooksLike("library_multi_chart_journey_dropped.png", window_, kPageArea, kPageWidth, kPageHeight));
  ASSERT_TRUE(SaveAsAndQuit(home_ + "/copy.qp7")) << "saved, and nothing is left to save";
}

}  // namespace
