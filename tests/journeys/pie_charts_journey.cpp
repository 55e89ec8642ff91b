// Pie charts from a user's seat: a table of 3 series and 6 categories typed
// in and selected, New Chart's gallery paged to the pies and a Pie, a
// Stacked Pie and a Multiple Pie made by double clicks, each on a page of
// its own, a slice of the pie dragged out; the notebook saved, the program
// quit and the file opened again, the pies drawn as they were. A pie made
// the same way gets a donut hole from Chart Options and a drawn depth from
// Chart > Depth, both kept by the file.
#include "tests/journeys/gallery_journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::kChartButton;
using journey::kDataButton;
using journey::Point;

// The kinds, by their names in the gallery.
constexpr const char kPie[] = "Pie", kMultiplePie[] = "Multiple Pie", kStackedPie[] = "Stacked Pie";
// The Elm slice of the pie, and a point further out along its middle.
constexpr Point kElmSlice{407, 337}, kElmSliceOut{459, 307};
// The chart on its new page.
constexpr Point kChartArea{60, 200};
constexpr int kChartWidth = 620, kChartHeight = 400;
// The pie options' "Donut, hole:" box and the depth dialog's "Depth" box.
// The depth dialog's vertical depth.
constexpr Point kDonutBox{30, 125}, kDepthBox{26, 21}, kVerticalDepth{140, 79};
// The chart page's Chart menu title and its Depth item (below two separators).
constexpr Point kChartMenu{336, 11};
const Point kDepthItem{370, journey::MenuItemY(7, 2)};

class PieCharts : public journey::GalleryJourney {
 protected:
  void TypeAndSelectTheTable() {
    const char* const kRegions[] = {"Reds", "Blues", "Golds"};
    const char* const kTrees[] = {"Oak", "Elm", "Ash", "Fir", "Yew", "Bay"};
    for (int s = 0; s < 3; ++s) TypeCell(s + 2, 1, kRegions[s]);
    for (int c = 0; c < 6; ++c) {
      TypeCell(1, c + 2, kTrees[c]);
      for (int s = 0; s < 3; ++s) TypeCell(s + 2, c + 2, std::to_string(2 + (c * 7 + s * 3) % 9));
    }
    ASSERT_EQ(SelectCells(1, 1, 4, 7), 0);
  }
  bool ChartLooksLike(const std::string& name, const std::string& window) {
    return LooksLike(name, window, kChartArea, kChartWidth, kChartHeight);
  }
  // A dialog waited for, one box clicked, the dialog looked at, OK.
  // With `typed`, the counter at `field` takes it first.
  void ClickInDialog(const std::string& title, Point box, const std::string& look, int width, int height,
                     Point field = {}, const std::string& typed = "") {
    const std::string dialog = WaitForWindow(title);
    ASSERT_FALSE(dialog.empty()) << title;
    ASSERT_EQ(Click(dialog, box), 0);
    if (!typed.empty()) {
      ASSERT_EQ(Click(dialog, field), 0);
      ASSERT_EQ(Key("ctrl+a"), 0);
      ASSERT_EQ(Type(typed), 0);
      ASSERT_EQ(Key("Tab"), 0);
    }
    EXPECT_TRUE(LooksLike(look, dialog, {0, 0}, width, height));
    ASSERT_EQ(Key("Return"), 0);
    ASSERT_TRUE(WaitUntilGone(title));
    Focus(window_);
  }
};

TEST_F(PieCharts, PiesMadeWithNewChartComeBackFromTheirFile) {
  ASSERT_TRUE(Start());
  TypeAndSelectTheTable();
  MakeChart(kPie);
  EXPECT_TRUE(ChartLooksLike("pie_chart.png", window_));
  // A click on the Elm slice selects it; dragged outward, it stands out.
  ASSERT_EQ(Click(window_, kElmSlice), 0);
  ASSERT_EQ(Drag(window_, kElmSlice, kElmSliceOut), 0);
  EXPECT_TRUE(ChartLooksLike("pie_chart_exploded.png", window_));
  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  MakeChart(kStackedPie);
  EXPECT_TRUE(ChartLooksLike("stacked_pie_chart.png", window_));
  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  MakeChart(kMultiplePie);
  EXPECT_TRUE(ChartLooksLike("multiple_pie_chart.png", window_));

  const std::string path = home_ + "/pies.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 7, 4);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[1][2], "Reds");
  EXPECT_EQ(saved.cells[7][1], "Bay");
  EXPECT_EQ(saved.cells[7][4], "7");

  // Opened again, the chart pages show the pies as they were made.
  ASSERT_TRUE(Start({path}, "pies.qp7.*"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(ChartLooksLike("stacked_pie_chart_reopened.png", window_));
}

TEST_F(PieCharts, APieGetsADonutHoleAndDepthFromItsDialogs) {
  ASSERT_TRUE(Start());
  TypeAndSelectTheTable();
  MakeChart(kPie);
  EXPECT_TRUE(ChartLooksLike("pie_chart.png", window_));
  Focus(window_);
  ASSERT_EQ(Key("ctrl+y"), 0);
  ClickInDialog("Pie Options", kDonutBox, "pie_options_donut.png", 410, 238);
  EXPECT_TRUE(ChartLooksLike("pie_chart_donut.png", window_));
  const Point w = Origin(window_);
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(w.x + kChartMenu.x), std::to_string(w.y + kChartMenu.y),
               "mousedown", "1", "sleep", "0.3", "mousemove", std::to_string(w.x + kDepthItem.x),
               std::to_string(w.y + kDepthItem.y), "sleep", "0.3", "mouseup", "1"}),
            0);
  ClickInDialog("Depth", kDepthBox, "pie_depth_dialog.png", 360, 276, kVerticalDepth, "24");
  EXPECT_TRUE(ChartLooksLike("pie_chart_donut_depth.png", window_));

  const std::string path = home_ + "/donut.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  ASSERT_TRUE(Start({path}, "donut.qp7.*"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(ChartLooksLike("pie_chart_donut_depth.png", window_)) << "the reopened pie";
}

}  // namespace
