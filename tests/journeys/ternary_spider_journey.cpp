// Ternary and spider charts from a user's seat: categories named
// "group|name" and their values made into a Spider chart through New
// Chart's gallery, its category labels clicked and dragged aside; three
// component columns made into a Ternary chart; the notebook saved, quit and
// opened again, the spider chart drawn with its labels where they were left.
#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::Journey;
using journey::Point;

constexpr Point kDataButton{34, 45};
constexpr Point kChartButton{90, 45};
constexpr Point kGalleryTrackRight{350, 246};
Point IconCell(int row, int column) { return {32 + 85 * column + 42, 56 + 61 * row + 30}; }
struct GalleryPlace {
  int pages, row, column;
};
// Where the kinds stand in the gallery, by pages on from the first.
constexpr GalleryPlace kTernary{5, 2, 2}, kSpider{5, 1, 2};
constexpr Point kChartArea{0, 70};
constexpr int kChartWidth = 800, kChartHeight = 680;
// The stem of the L of the spider's category label "Leek", and where the
// labels are dragged.
constexpr Point kLeekLabel{306, 592}, kLeekMoved{346, 562};

class TernarySpider : public Journey {
 protected:
  // Named columns from the sheet's column `first` on, then selected.
  void TypeColumns(int first, const std::vector<std::string>& names, const std::vector<std::vector<std::string>>& columns) {
    for (size_t k = 0; k < names.size(); ++k) TypeCell(first + int(k), 1, names[k]);
    for (size_t k = 0; k < columns.size(); ++k)
      for (size_t r = 0; r < columns[k].size(); ++r) TypeCell(first + int(k), int(r) + 2, columns[k][r]);
    ASSERT_EQ(Drag(window_, journey::CellPlace(first, 1),
                   journey::CellPlace(first + int(names.size()) - 1, int(columns[0].size()) + 1)),
              0);
  }
  void MakeChart(const GalleryPlace& kind) {
    ASSERT_EQ(Key("ctrl+m"), 0);
    const std::string dialog = WaitForWindow("New Chart");
    ASSERT_FALSE(dialog.empty());
    Focus(dialog);
    for (int page = 0; page < kind.pages; ++page) ASSERT_EQ(Click(dialog, kGalleryTrackRight), 0);
    ASSERT_EQ(Click(dialog, IconCell(kind.row, kind.column), 2), 0);
    ASSERT_TRUE(WaitUntilGone("New Chart"));
    Focus(window_);
  }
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
  ASSERT_EQ(HeldDrag(kLeekLabel, kLeekMoved), 0);
  EXPECT_TRUE(ChartLooksLike("spider_chart_labels_moved.png"));
  ASSERT_EQ(Click(window_, kDataButton), 0);
  TypeColumns(6, {"Clay", "Sand", "Silt"},
              {{"1", "3", "2", "1", "4"}, {"1", "1", "3", "4", "2"}, {"2", "1", "2", "3", "1"}});
  MakeChart(kTernary);
  EXPECT_TRUE(ChartLooksLike("ternary_chart.png"));

  const std::string path = home_ + "/webs.qp7";
  ASSERT_EQ(Key("ctrl+shift+s"), 0);
  ASSERT_TRUE(AnswerFileDialog("Save", path));
  ASSERT_EQ(Key("ctrl+q"), 0);
  ASSERT_EQ(WaitForEnd(), 0) << "nothing is left to save";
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
  ASSERT_EQ(Click(window_, kChartButton), 0);
  EXPECT_TRUE(ChartLooksLike("spider_chart_reopened.png"));
}

}  // namespace
