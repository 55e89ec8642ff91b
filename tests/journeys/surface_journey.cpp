// Surface charts from a user's seat: a Z table of 20 series by 20
// categories pasted into the sheet and every cell selected, Data > New
// Chart with Surface Fill picked from the gallery's list of names; the page
// shows the coloured surface in its three-dimensional box. Saved, the
// program ended and the file opened again, the chart shows the same
// surface. 400 scattered X, Y, Z rows make an XYZ Surface Line chart: the
// level lines on the surface with the hidden parts left out.
#include <cmath>
#include <random>
#include <sstream>

#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::Journey;
using journey::Point;

constexpr Point kNamesView{394, 84};
constexpr Point kChartArea{30, 120};
constexpr int kChartWidth = 560, kChartHeight = 610;
constexpr Point kChartButton{90, 45};
constexpr int kPaste = 3, kSelectAll = 7;

double Landscape(double x, double y) {
  auto bump = [](double x, double y, double cx, double cy, double r) {
    return std::exp(-((x - cx) * (x - cx) + (y - cy) * (y - cy)) / (r * r));
  };
  return 6 * bump(x, y, 3, 3, 2.2) + 4 * bump(x, y, 7.5, 6.5, 1.8) - 3 * bump(x, y, 6, 2.5, 1.2) + 0.2 * x;
}

std::string SeededRows(int n) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> at(0, 10);
  std::ostringstream out;
  out << "X\tY\tZ";
  for (int i = 0; i < n; i++) {
    const double x = std::round(at(random) * 1000) / 1000, y = std::round(at(random) * 1000) / 1000;
    out << "\n" << x << "\t" << y << "\t" << std::round(Landscape(x, y) * 1000) / 1000;
  }
  return out.str();
}

// A Z table of 20 series (columns) by 20 categories (rows).
std::string ZTable() {
  std::ostringstream out;
  for (int k = 0; k < 20; k++) {
    if (k) out << "\n";
    for (int s = 0; s < 20; s++)
      out << (s ? "\t" : "") << std::round(100 * Landscape(k * 10.0 / 19, s * 10.0 / 19)) / 100;
  }
  return out.str();
}

class SurfaceJourney : public Journey {
 protected:
  void Paste(const std::string& text) {
    ASSERT_EQ(ClickCell(1, 1), 0);
    ASSERT_EQ(Key("Tab"), 0);
    ASSERT_TRUE(PutOnClipboard(text));
    ASSERT_EQ(ClickCell(1, 1), 0);
    ASSERT_EQ(ChooseFromMenu(window_, "Edit", kPaste, 1), 0);
  }
  // Data > New Chart, the gallery's list of names shown and a kind picked
  // by its name.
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

// The surface kinds, by their names in the gallery.
constexpr const char kSurfaceFillName[] = "Surface Fill", kXYZSurfaceLineName[] = "XYZ Surface Line";

TEST_F(SurfaceJourney, NewChartMakesAFilledSurfaceThatSurvivesASave) {
  ASSERT_TRUE(Start());
  Paste(ZTable());
  ASSERT_EQ(X({"xdotool", "sleep", "2"}), 0);
  ASSERT_EQ(ChooseFromMenu(window_, "Edit", kSelectAll, 1), 0);
  NewChartOfName(kSurfaceFillName);
  EXPECT_TRUE(ChartLooksLike("surface_fill_chart.png"));

  const std::string path = home_ + "/surface.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  ASSERT_TRUE(Start({path}, "surface.qp7:Data"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(ChartLooksLike("surface_fill_reopened.png"));
  ASSERT_EQ(Key("ctrl+q"), 0);
  EXPECT_EQ(WaitForEnd(), 0);
}

TEST_F(SurfaceJourney, NewChartMakesAHiddenLineMeshOfScatteredRows) {
  ASSERT_TRUE(Start());
  Paste(SeededRows(400));
  // Every cell selected once the paste has been taken in.
  ASSERT_EQ(X({"xdotool", "sleep", "2"}), 0);
  ASSERT_EQ(ChooseFromMenu(window_, "Edit", kSelectAll, 1), 0);
  NewChartOfName(kXYZSurfaceLineName);
  EXPECT_TRUE(ChartLooksLike("surface_xyz_line_chart.png"));
  ASSERT_EQ(Key("ctrl+q"), 0);
}

}  // namespace
