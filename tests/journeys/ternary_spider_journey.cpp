// Ternary and spider charts from a user's seat: categories named
// "group|name" and their values made into a Spider chart through New
// Chart's gallery, its category labels clicked and dragged aside; three
// component columns made into a Ternary chart; the notebook saved, quit and
// opened again, the spider chart drawn with its labels where they were left.
#include "tests/journeys/gallery_journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::kChartButton;
using journey::kDataButton;
using journey::Point;

// The kinds, by their names in the gallery.
constexpr const char kTernary[] = "Ternary", kSpider[] = "Spider";
constexpr Point kChartArea{0, 70};
constexpr int kChartWidth = 800, kChartHeight = 680;
// The stem of the L of the spider's category label "Leek"; its first e,
// where the drag takes the labels from (a press where the click was would
// make a double click of the two on a machine slow to stamp them), and
// where the labels are dragged.
constexpr Point kLeekLabel{306, 592}, kLeekDragFrom{314, 592}, kLeekMoved{354, 562};

class TernarySpider : public journey::GalleryJourney {
 protected:
  // A press that is held before it moves, as a label drag waits to tell a
  // drag from a click.
  int HeldDrag(Point from, Point to) {
    const Point o = Origin(window_);
    std::vector<std::string> args = {"xdotool", "mousemove", std::to_string(o.x + from.x), std::to_string(o.y + from.y),
                                     "mousedown", "1", "sleep", "0.4"};
    for (int step = 1; step <= 8; ++step)
      args.insert(args.end(), {"mousemove", std::to_string(o.x + from.x + (to.x - from.x) * step / 8),
                               std::to_string(o.y + from.y + (to.y - from.y) * step / 8), "sleep", "0.05"});
    args.insert(args.end(), {"sleep", "0.3", "mouseup", "1"});
    return X(args);
  }
  bool ChartLooksLike(const std::string& name) { return LooksLike(name, window_, kChartArea, kChartWidth, kChartHeight); }
};

TEST_F(TernarySpider, SpiderAndTernaryChartsMadeWithNewChartComeBackFromTheirFile) {
  ASSERT_TRUE(Start());
  TypeColumns(2, {"Food", "Price", "Taste"},
              {{"Fruit|Apple", "Pear", "Veg|Leek", "Kale"}, {"4", "6", "8", "5"}, {"7", "3", "5", "8"}});
  MakeChart(kSpider);
  EXPECT_TRUE(ChartLooksLike("spider_chart.png"));
  // A click on the category label Leek selects the category labels;
  // dragged, they stay where they are left.
  ASSERT_EQ(Click(window_, kLeekLabel), 0);
  EXPECT_TRUE(ChartLooksLike("spider_chart_labels_selected.png"));
  ASSERT_EQ(HeldDrag(kLeekDragFrom, kLeekMoved), 0);
  EXPECT_TRUE(ChartLooksLike("spider_chart_labels_moved.png"));
  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  TypeColumns(6, {"Clay", "Sand", "Silt"},
              {{"1", "3", "2", "1", "4"}, {"1", "1", "3", "4", "2"}, {"2", "1", "2", "3", "1"}});
  MakeChart(kTernary);
  EXPECT_TRUE(ChartLooksLike("ternary_chart.png"));

  const std::string path = home_ + "/webs.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 6, 8);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[4][2], "Veg|Leek");
  EXPECT_EQ(saved.cells[1][8], "Silt");
  EXPECT_EQ(saved.cells[6][8], "1");

  // Opened again, the first chart page shows the spider chart with its
  // labels where they were left.
  ASSERT_TRUE(Start({path}, "webs.qp7.*"));
  Focus(window_);
  // The button bar takes clicks once the opened window has settled.
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(ChartLooksLike("spider_chart_reopened.png"));
}

}  // namespace
