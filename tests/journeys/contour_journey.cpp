// Contour charts from a user's seat: 300 scattered X, Y, Z rows pasted into
// the sheet from another program and selected, Data > New Chart with XYZ
// Contour Fill picked from the gallery's list of names; the page shows the
// filled bands over the plane. Saved, the program ended and the file opened
// again, the chart's page shows the same bands and the sheet reads back.
// XYZ Contour Line draws the labelled level lines of the same rows, and
// Contour Fill the bands of a pasted Z table. Control, Shift and Alt held
// while Update Charts rebuilds the lines draw them over the raw net.
#include <cmath>
#include <random>
#include <sstream>

#include "tests/journeys/chart_page_journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::Journey;
using journey::Point;

constexpr Point kNamesView{394, 84};
constexpr Point kChartArea{30, 120};
constexpr int kChartWidth = 560, kChartHeight = 610;
using journey::kChartButton;
using journey::kDataButton;
using journey::kUpdateButton;
constexpr int kPaste = 3, kSelectAll = 7;
// The contour kinds, by their names in the gallery.
constexpr const char kXYZContourFillName[] = "XYZ Contour Fill", kXYZContourLineName[] = "XYZ Contour Line",
                     kContourFillName[] = "Contour Fill";

// Two hills and a hollow, sampled at seeded places.
std::string SeededRows(int n) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> at(0, 10);
  auto bump = [](double x, double y, double cx, double cy, double r) {
    return std::exp(-((x - cx) * (x - cx) + (y - cy) * (y - cy)) / (r * r));
  };
  std::ostringstream out;
  out << "X\tY\tZ";
  for (int i = 0; i < n; i++) {
    const double x = std::round(at(random) * 1000) / 1000, y = std::round(at(random) * 1000) / 1000;
    const double z = 6 * bump(x, y, 3, 3, 2.2) + 4 * bump(x, y, 7.5, 6.5, 1.8) - 3 * bump(x, y, 6, 2.5, 1.2) + 0.2 * x;
    out << "\n" << x << "\t" << y << "\t" << std::round(z * 1000) / 1000;
  }
  return out.str();
}

// A Z table of 8 series by 8 categories with its names.
std::string ZTable() {
  std::ostringstream out;
  for (int s = 0; s < 8; s++) out << "\tS" << s + 1;
  for (int k = 0; k < 8; k++) {
    out << "\nC" << k + 1;
    for (int s = 0; s < 8; s++) {
      const double dx = s - 3.5, dy = k - 3.0;
      out << "\t" << std::round(1000 * std::exp(-(dx * dx + dy * dy) / 8)) / 100;
    }
  }
  return out.str();
}

class ContourJourney : public Journey {
 protected:
  // The rows pasted from another program into A1 and every cell selected.
  void PasteTheRows(const std::string& text = SeededRows(300), bool selectAll = true) {
    ASSERT_EQ(ClickCell(1, 1), 0);
    ASSERT_EQ(Key("Tab"), 0);
    ASSERT_TRUE(PutOnClipboard(text));
    ASSERT_EQ(ClickCell(1, 1), 0);
    ASSERT_EQ(ChooseFromMenu(window_, "Edit", kPaste, 1), 0);
    if (selectAll) { ASSERT_EQ(ChooseFromMenu(window_, "Edit", kSelectAll, 1), 0); }
  }
  // Data > New Chart, the list of names shown and a kind picked by its name.
  void NewChartOfName(const char* name) {
    ASSERT_EQ(ChooseFromMenu(window_, "Data", 0), 0);
    const std::string dialog = WaitForWindow("New Chart");
    ASSERT_FALSE(dialog.empty());
    Focus(dialog);
    ASSERT_EQ(Click(dialog, kNamesView), 0);
    PickKindNamed(name);
  }
  bool ChartLooksLike(const std::string& name) {
    return LooksLike(name, window_, kChartArea, kChartWidth, kChartHeight);
  }
};

TEST_F(ContourJourney, NewChartMakesFilledBandsThatSurviveASave) {
  ASSERT_TRUE(Start());
  PasteTheRows();
  NewChartOfName(kXYZContourFillName);
  EXPECT_TRUE(ChartLooksLike("contour_fill_chart.png"));

  const std::string path = home_ + "/bands.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 3, 3);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[1][1], "X");
  EXPECT_EQ(saved.cells[1][3], "Z");

  ASSERT_TRUE(Start({path}, "bands.qp7:Data"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(ChartLooksLike("contour_fill_reopened.png"));
  ASSERT_EQ(Key("ctrl+q"), 0);
  EXPECT_EQ(WaitForEnd(), 0);
}

TEST_F(ContourJourney, NewChartMakesLabelledLevelLines) {
  ASSERT_TRUE(Start());
  PasteTheRows();
  NewChartOfName(kXYZContourLineName);
  EXPECT_TRUE(ChartLooksLike("contour_line_chart.png"));
  ASSERT_EQ(Key("ctrl+q"), 0);
}

// Chart > Chart Options (Control-Y) on the level lines: the depression
// ticks turned off, the hollow's lines are drawn without them.
TEST_F(ContourJourney, ChartOptionsTurnTheDepressionTicksOff) {
  ASSERT_TRUE(Start());
  PasteTheRows();
  NewChartOfName(kXYZContourLineName);
  ASSERT_EQ(Key("ctrl+y"), 0);
  const std::string options = WaitForWindow("XYZ Contour Line Options");
  ASSERT_FALSE(options.empty());
  EXPECT_TRUE(LooksLike("contour_line_options.png", options, Point{0, 0}, 410, 262));
  ASSERT_EQ(Click(options, Point{300, 91}), 0);  // Depression ticks
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("XYZ Contour Line Options"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("contour_line_no_ticks.png"));
}

// A Z table pasted with its series and category names: Contour Fill makes
// the bands of the table's heights over its grid.
TEST_F(ContourJourney, NewChartMakesBandsOfAZTable) {
  ASSERT_TRUE(Start());
  PasteTheRows(ZTable(), false);
  // The table with its names selected by a drag over it, once the paste
  // has been taken in.
  ASSERT_EQ(X({"xdotool", "sleep", "2"}), 0);
  ASSERT_EQ(SelectCells(1, 1, 9, 9), 0);
  NewChartOfName(kContourFillName);
  EXPECT_TRUE(ChartLooksLike("contour_table_chart.png"));
  ASSERT_EQ(Key("ctrl+q"), 0);
}

// The first row's Z typed again and Update Charts clicked with Control,
// Shift and Alt held (the desktop's Command, Shift and Option): the lines
// are drawn over the raw net, every edge of the triangles between the
// points. Updated again without the keys, the chart shows the lines alone.
TEST_F(ContourJourney, TheRawNetKeysHeldThroughAnUpdateDrawTheTriangles) {
  const std::string rows = SeededRows(300);
  const size_t second = rows.find('\n', rows.find('\n') + 1);
  const std::string firstZ = rows.substr(rows.rfind('\t', second) + 1, second - rows.rfind('\t', second) - 1);
  ASSERT_TRUE(Start());
  PasteTheRows(rows);
  NewChartOfName(kXYZContourLineName);
  ASSERT_TRUE(ChartLooksLike("contour_line_chart.png"));

  const auto update = [&](bool rawNetKeys) {
    ASSERT_TRUE(ShowView(kDataButton, ":Data"));
    TypeCell(3, 2, firstZ);
    const Point o = Origin(window_);
    std::vector<std::string> click = {"xdotool", "mousemove", std::to_string(o.x + kUpdateButton.x),
                                      std::to_string(o.y + kUpdateButton.y), "click", "1"};
    if (rawNetKeys) {
      click.insert(click.begin() + 1, {"keydown", "ctrl+shift+alt", "sleep", "0.3"});
      click.insert(click.end(), {"sleep", "0.5", "keyup", "ctrl+shift+alt"});
    }
    ASSERT_EQ(X(click), 0);
    ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  };
  update(true);
  EXPECT_TRUE(ChartLooksLike("contour_line_raw_net.png"));
  update(false);
  EXPECT_TRUE(ChartLooksLike("contour_line_chart.png"));
}

}  // namespace
