// A column chart saved and opened again becomes a line chart with Change
// Chart Kind (its kind submenu shows a picture of each kind); its Line
// Options put the grid in front of the data, which keeps the symbols, and
// Error Bars gives every point a constant bar. Each step is seen on the page
// as a user sees it, and the status box above the page names the selected
// chart.
#include "tests/journeys/chart_page_journey.h"

namespace {

using namespace journey;

// The drawing window's Chart menu: its title, Change Chart Kind (its first
// item) and Error Bars (item 13, below three separators).
constexpr int kChartMenuX = 336;
constexpr int kChangeKindItem = 0, kErrorBarsItem = 13, kErrorBarsSeparators = 3;
// In Change Chart Kind: the kind pop-up, its Line row and the line picture
// of the row's submenu.
constexpr Point kKindPopUp{202, 24}, kLineRow{139, 63}, kLineRowRight{259, 63}, kLinePicture{327, 92};
// In Line Options: "Grid in front of the data" and OK.
constexpr Point kGridInFront{31, 149}, kLineOptionsOK{372, 272};
// In Error Bars: "Constant" (1 by default) and OK.
constexpr Point kConstant{31, 141}, kErrorBarsOK{472, 278};
// The status box's strip above the page.
constexpr Point kStatusBox{0, 82};
constexpr int kStatusBoxWidth = 800, kStatusBoxHeight = 30;
// North's Elm point: its symbol stands on the grid line of 5.
constexpr Point kNorthElm{324, 345};

class ReopenedLineChart : public ChartPageJourney {
 protected:
  int ChooseFromChartMenu(int item, int separatorsAbove) {
    Point o = Origin(window_);
    return X({"xdotool", "mousemove", std::to_string(o.x + kChartMenuX), std::to_string(o.y + kMenuBarY),
              "mousedown", "1", "sleep", "0.2", "mousemove", std::to_string(o.x + kChartMenuX + 10),
              std::to_string(o.y + MenuItemY(item, separatorsAbove)), "sleep", "0.2", "mouseup", "1"});
  }
  // The screen's colour at a place of the window, as 0xRRGGBB.
  uint32_t PixelAt(Point at) {
    Point o = Origin(window_);
    cairo_surface_t* shot = display_->Screenshot(o.x + at.x, o.y + at.y, 1, 1);
    if (!shot) return 0;
    uint32_t p = refimages::PixelAt(shot, 0, 0) & 0xFFFFFF;
    cairo_surface_destroy(shot);
    return p;
  }
};

TEST_F(ReopenedLineChart, AReopenedColumnChartBecomesALineChartWithGridInFrontAndErrorBars) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  const std::string path = home_ + "/Trees.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";

  ASSERT_TRUE(Start({path}, "Trees.qp7:Data"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  window_ = WaitForWindow("Trees.qp7:Drawing");
  ASSERT_FALSE(window_.empty());
  ASSERT_EQ(Click(window_, kElmSouth), 0);  // the chart selected
  // The status box above the page names it, its size and the ruler unit.
  EXPECT_TRUE(LooksLike("reopened_status_box.png", window_, kStatusBox, kStatusBoxWidth, kStatusBoxHeight));
  ASSERT_EQ(ChooseFromChartMenu(kChangeKindItem, 0), 0);
  const std::string change = WaitForWindow("Change Chart Kind");
  ASSERT_FALSE(change.empty());
  Point c = Origin(change);
  auto at = [&](Point p) { return std::vector<std::string>{std::to_string(c.x + p.x), std::to_string(c.y + p.y)}; };
  std::vector<std::string> pick = {"xdotool", "mousemove"};
  for (const auto& step : {std::make_pair(kKindPopUp, "click"), std::make_pair(kLineRow, ""),
                           std::make_pair(kLineRowRight, "")}) {
    if (pick.size() > 2) pick.push_back("mousemove");
    for (const std::string& v : at(step.first)) pick.push_back(v);
    pick.insert(pick.end(), {"sleep", "0.6"});
    if (*step.second) pick.insert(pick.end(), {"click", "1", "sleep", "0.6"});
  }
  ASSERT_EQ(X(pick), 0);
  // The Line submenu's cells show each kind's picture, not empty frames.
  EXPECT_TRUE(LooksLikeFrom("reopened_line_submenu.png", c, {kLinePicture.x - 40, kLinePicture.y - 38}, 160, 84));
  pick = {"xdotool", "mousemove"};
  for (const std::string& v : at(kLinePicture)) pick.push_back(v);
  pick.insert(pick.end(), {"sleep", "0.6", "click", "1", "sleep", "0.6"});
  ASSERT_EQ(X(pick), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Change Chart Kind"));
  window_ = WaitForWindow("\\*Trees.qp7:Drawing");
  ASSERT_FALSE(window_.empty());
  EXPECT_TRUE(LooksLike("reopened_line_chart.png", window_, kChartArea, kChartWidth, kChartHeight));
  // The status box names the new kind at once.
  EXPECT_TRUE(LooksLike("reopened_status_box_line.png", window_, kStatusBox, kStatusBoxWidth, kStatusBoxHeight));

  // The grid in front of the data: the symbols stay, the grid line of 5
  // runs over North's Elm symbol.
  ASSERT_EQ(Key("ctrl+y"), 0);
  const std::string options = WaitForWindow("Line Options");
  ASSERT_FALSE(options.empty());
  ASSERT_EQ(Click(options, kGridInFront), 0);
  ASSERT_EQ(Click(options, kLineOptionsOK), 0);
  ASSERT_TRUE(WaitUntilGone("Line Options"));
  EXPECT_TRUE(LooksLike("reopened_line_grid_in_front.png", window_, kChartArea, kChartWidth, kChartHeight));
  const uint32_t onTheLine = PixelAt(kNorthElm), aboveIt = PixelAt(Point{kNorthElm.x, kNorthElm.y - 3});
  EXPECT_NE(onTheLine, aboveIt) << "the grid line crosses the symbol";
  EXPECT_LT(aboveIt & 0xFF0000, 0x800000u) << "the symbol (blue) is there above the grid line";

  ASSERT_EQ(ChooseFromChartMenu(kErrorBarsItem, kErrorBarsSeparators), 0);
  const std::string bars = WaitForWindow("Error Bars");
  ASSERT_FALSE(bars.empty());
  ASSERT_EQ(Click(bars, kConstant), 0);
  ASSERT_EQ(Click(bars, kErrorBarsOK), 0);
  ASSERT_TRUE(WaitUntilGone("Error Bars"));
  EXPECT_TRUE(LooksLike("reopened_line_error_bars.png", window_, kChartArea, kChartWidth, kChartHeight));
}

}  // namespace
