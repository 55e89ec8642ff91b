// Curve fitting from a user's seat: a line chart made from typed values,
// Chart > Curve Fit, Polynomial chosen and OK pressed; the chart's page
// shows the fitted curve through the line. On a scatter chart the dialog
// names the series as its legend does, by its Y column.
#include "tests/journeys/journey.h"

namespace {

using journey::Journey;
using journey::Point;

constexpr Point kPlotButton{313, 62};
constexpr Point kGalleryAt{32, 56};
constexpr int kGalleryWidth = 340, kGalleryHeight = 198;
// Where the chart stands on its new page, and its size.
constexpr Point kChartArea{66, 200};
constexpr int kChartWidth = 680, kChartHeight = 410;
// The drawing window's Chart menu and its Curve Fit item (after three separators).
constexpr int kChartMenuX = 336;
constexpr int kCurveFitItem = 12, kSeparatorsAboveCurveFit = 3;
// The curve fit dialog's Polynomial button and Copy Formula button, and its size.
constexpr Point kPolynomial{60, 115};
constexpr Point kCopyFormula{72, 372};
constexpr int kDialogWidth = 520, kDialogHeight = 420;

class CurveFit : public Journey {
 protected:
  // Chart menu items of the drawing window, with the mouse as ChooseFromMenu does.
  int ChooseChartMenuItem(int item, int separatorsAbove) {
    const Point o = Origin(window_);
    return X({"xdotool", "mousemove", std::to_string(o.x + kChartMenuX), std::to_string(o.y + journey::kMenuBarY),
              "mousedown", "1", "sleep", "0.2", "mousemove", std::to_string(o.x + kChartMenuX + 10),
              std::to_string(o.y + journey::MenuItemY(item, separatorsAbove)), "sleep", "0.2", "mouseup", "1"});
  }
};

TEST_F(CurveFit, ChartCurveFitWithAPolynomialDrawsTheCurve) {
  ASSERT_TRUE(Start());
  TypeCell(2, 1, "Height");
  const char* const kTrees[] = {"Oak", "Elm", "Ash", "Yew", "Fir", "Bay", "Box"};
  const char* const kValues[] = {"3", "7", "8", "6", "5", "7", "12"};
  for (int r = 0; r < 7; ++r) {
    TypeCell(1, r + 2, kTrees[r]);
    TypeCell(2, r + 2, kValues[r]);
  }
  ASSERT_EQ(SelectCells(1, 1, 2, 8), 0);
  ASSERT_EQ(Click(window_, kPlotButton), 0);
  PickKindNamed("Line");
  EXPECT_TRUE(LooksLike("curve_fit_line_chart.png", window_, kChartArea, kChartWidth, kChartHeight));

  ASSERT_EQ(ChooseChartMenuItem(kCurveFitItem, kSeparatorsAboveCurveFit), 0);
  const std::string dialog = WaitForWindow("Curve Fitting");
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(Click(dialog, kPolynomial), 0);
  EXPECT_TRUE(LooksLike("curve_fit_dialog.png", dialog, Point{0, 0}, kDialogWidth, kDialogHeight));
  ASSERT_EQ(Click(dialog, kCopyFormula), 0);
  // The formula pasted elsewhere is the one the dialog shows.
  EXPECT_EQ(ClipboardText().rfind("y = ", 0), 0u) << ClipboardText();
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Curve Fitting"));
  Focus(window_);
  EXPECT_TRUE(LooksLike("curve_fit_curve.png", window_, kChartArea, kChartWidth, kChartHeight));
}

TEST_F(CurveFit, TheDialogNamesAScatterSeriesByItsYColumnAsTheLegendDoes) {
  ASSERT_TRUE(Start());
  TypeCell(1, 1, "Day");
  TypeCell(2, 1, "Sales");
  const char* const kSales[] = {"4", "7", "8", "6", "9", "12"};
  for (int r = 0; r < 6; ++r) {
    TypeCell(1, r + 2, std::to_string(r + 1));
    TypeCell(2, r + 2, kSales[r]);
  }
  ASSERT_EQ(SelectCells(1, 1, 2, 7), 0);
  ASSERT_EQ(Click(window_, kPlotButton), 0);
  PickKindNamed("Scatter");
  EXPECT_TRUE(LooksLike("curve_fit_scatter_chart.png", window_, kChartArea, kChartWidth, kChartHeight))
      << "the legend names the series Sales";
  ASSERT_EQ(ChooseChartMenuItem(kCurveFitItem, kSeparatorsAboveCurveFit), 0);
  const std::string dialog = WaitForWindow("Curve Fitting");
  ASSERT_FALSE(dialog.empty());
  EXPECT_TRUE(LooksLike("curve_fit_scatter_dialog.png", dialog, Point{0, 0}, kDialogWidth, kDialogHeight))
      << "the series pop-up names it Sales too";
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone("Curve Fitting"));
}

}  // namespace
