// A table chart from a user's seat: three series of four months typed in
// and made into a Table through New Chart's gallery; a number changed in
// the sheet shows in the table after Update Charts; Chart Options reverses
// its rows; the notebook saved and opened again shows the table as it was
// left. One cell made bold and larger through the Text menu: the Style
// and Size submenus mark what the cells selected have.
#include "tests/journeys/gallery_journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::kChartButton;
using journey::kDataButton;
using journey::kUpdateButton;
using journey::Point;

// The kind, by its name in the gallery.
constexpr const char kTable[] = "Table";
constexpr Point kChartArea{40, 190};
constexpr int kChartWidth = 720, kChartHeight = 480;
// The drawing window's Chart menu and its Chart Options item; the Table
// Options dialog's "Reverse rows".
constexpr Point kChartMenu{336, 11};
constexpr Point kChartOptionsItem{370, 166};
constexpr Point kReverseRowsBox{40, 231};
constexpr Point kTransposeBox{40, 275};

class TableChart : public journey::GalleryJourney {
 protected:
  // Three series of four months, made into a Table.
  void MakeTheTable() {
    TypeColumns(1, {"Month", "North", "South", "East"},
                {{"Jan", "Feb", "Mar", "Apr"}, {"12", "15", "11", "18"}, {"7", "9", "14", "10"}, {"21", "19", "23", "25"}});
    MakeChart(kTable);
  }
  bool ChartLooksLike(const std::string& name) { return LooksLike(name, window_, kChartArea, kChartWidth, kChartHeight); }
  void ChartOptions() {
    const Point w = Origin(window_);
    ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(w.x + kChartMenu.x), std::to_string(w.y + kChartMenu.y),
                 "mousedown", "1", "sleep", "0.3", "mousemove", std::to_string(w.x + kChartOptionsItem.x),
                 std::to_string(w.y + kChartOptionsItem.y), "sleep", "0.3", "mouseup", "1"}),
              0);
  }
};

TEST_F(TableChart, ATableFollowsItsCellsAndComesBackFromItsFile) {
  ASSERT_TRUE(Start());
  MakeTheTable();
  EXPECT_TRUE(ChartLooksLike("table_chart.png"));

  // South's March, from 14 to 40: the table shows the new number.
  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  TypeCell(3, 4, "40");
  ASSERT_EQ(Click(window_, kUpdateButton), 0);
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(ChartLooksLike("table_chart_updated.png"));

  // The page shows nothing selected once it comes back: a click on the
  // table's title row selects the table again. Chart > Chart Options on it:
  // Reverse rows puts April on top.
  ASSERT_EQ(Click(window_, Point{kChartArea.x + 204, kChartArea.y + 53}), 0);
  ChartOptions();
  const std::string options = WaitForWindow("Table Options");
  ASSERT_FALSE(options.empty());
  EXPECT_TRUE(LooksLike("table_options.png", options, {0, 0}, 520, 334));
  ASSERT_EQ(Click(options, kReverseRowsBox), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Table Options"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("table_chart_reversed.png"));

  const std::string path = home_ + "/table.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 5, 4);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[1][2], "North");
  EXPECT_EQ(saved.cells[4][3], "40");

  ASSERT_TRUE(Start({path}, "table.qp7.*"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(ChartLooksLike("table_chart_reopened.png"));
}

}  // namespace

namespace {

// The table as MakeChart leaves it, selected with its border controls: the
// marker of the boundary between North and South in the top band, that of
// the boundary between Jan and Feb in the left band, and Mar's East cell.
constexpr Point kNorthSouthMarker{kChartArea.x + 248, kChartArea.y + 27};
constexpr Point kJanFebMarker{kChartArea.x + 61, kChartArea.y + 118};
constexpr Point kMarEast{kChartArea.x + 374, kChartArea.y + 179};

TEST_F(TableChart, BorderDragsResizeRowsAndColumnsAndUndoTakesTheLastBack) {
  ASSERT_TRUE(Start());
  MakeTheTable();
  ASSERT_TRUE(ChartLooksLike("table_chart.png"));

  // North wider by 40 points, Jan taller by 24; then a click on a cell
  // outlines it alone.
  ASSERT_EQ(Drag(window_, kNorthSouthMarker, Point{kNorthSouthMarker.x + 40, kNorthSouthMarker.y}), 0);
  ASSERT_TRUE(WaitUntilSteady(window_, kChartArea, kChartWidth, kChartHeight));
  ASSERT_EQ(Drag(window_, kJanFebMarker, Point{kJanFebMarker.x, kJanFebMarker.y + 24}), 0);
  ASSERT_TRUE(WaitUntilSteady(window_, kChartArea, kChartWidth, kChartHeight));
  ASSERT_EQ(Click(window_, Point{kMarEast.x + 40, kMarEast.y + 24}), 0);
  EXPECT_TRUE(ChartLooksLike("table_chart_resized.png"));

  // Undo takes the row back; the wider column stays.
  ASSERT_EQ(Key("ctrl+z"), 0);
  EXPECT_TRUE(ChartLooksLike("table_chart_row_undone.png"));

  // Transposed, the table takes another shape: its controls follow it and
  // no outline of its old size is left behind.
  ChartOptions();
  const std::string options = WaitForWindow("Table Options");
  ASSERT_FALSE(options.empty());
  ASSERT_EQ(Click(options, kTransposeBox), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Table Options"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("table_chart_transposed.png"));
}

}  // namespace

namespace {

// Another cell of the table as MakeChart leaves it: Feb's North.
constexpr Point kFebNorth{kChartArea.x + 210, kChartArea.y + 135};
// The mark column of the Text > Style submenu beside its Plain and Bold
// items, in the window's client area.
constexpr Point kStyleMarks{355, 60};
constexpr int kMarksWidth = 14, kStyleMarksHeight = 38;
// The same column of the Size submenu beside 12, 14 and 18 Point.
constexpr Point kSizeMarks{355, 78};
constexpr int kSizeMarksHeight = 58;

// One cell made bold through Text > Style > Bold: the table shows that cell
// alone bold, and the Style and Size submenus mark what the cells selected
// have, not the rest of the table: Bold over the bold cell, Plain over
// another; then 18 Point over that cell once it is larger, and not over
// the other; and the font chooser opens on that cell's bold 18 points.
TEST_F(TableChart, TheTextSubmenusMarkWhatTheSelectedCellsHave) {
  ASSERT_TRUE(Start());
  MakeTheTable();
  ASSERT_TRUE(ChartLooksLike("table_chart.png"));
  ASSERT_EQ(Click(window_, kMarEast), 0);
  ASSERT_TRUE(ChooseFromTextSubmenu(2, 1));   // Bold
  EXPECT_TRUE(ChartLooksLike("table_chart_bold_cell.png"));

  // Text's submenu (Size 1, Style 2) held open: its marks beside the items.
  const auto marksLookLike = [&](int item, const std::string& name) {
    const Point o = Origin(window_);
    EXPECT_TRUE(OpenTextSubmenu(item));
    const bool looks = item == 2 ? LooksLikeFrom(name, o, kStyleMarks, kMarksWidth, kStyleMarksHeight)
                                 : LooksLikeFrom(name, o, kSizeMarks, kMarksWidth, kSizeMarksHeight);
    Key("Escape");
    WaitUntilGone("Text menu");
    return looks;
  };
  EXPECT_TRUE(marksLookLike(2, "table_marks_bold.png")) << "Bold marked over the bold cell";
  ASSERT_EQ(Click(window_, kFebNorth), 0);
  EXPECT_TRUE(marksLookLike(2, "table_marks_plain.png")) << "Plain marked over a plain cell";
  ASSERT_EQ(Click(window_, kMarEast), 0);
  EXPECT_TRUE(marksLookLike(2, "table_marks_bold.png")) << "Bold marked again over the bold cell";

  // The bold cell at 18 points: Size marks 18 Point over it, not over the
  // other cell.
  ASSERT_TRUE(ChooseFromTextSubmenu(1, 4));   // 18 Point
  EXPECT_TRUE(marksLookLike(1, "table_marks_18_point.png")) << "18 Point marked over the larger cell";
  ASSERT_EQ(Click(window_, kFebNorth), 0);
  EXPECT_TRUE(marksLookLike(1, "table_marks_other_size.png")) << "the other cell's own size marked";

  // Text > Show Fonts over the bold cell opens the font chooser on its
  // bold face at 18 points.
  ASSERT_EQ(Click(window_, kMarEast), 0);
  ExpectShowFontsOnBold18();
}

}  // namespace
