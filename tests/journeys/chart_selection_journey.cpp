// What a click on the page leaves selected: a column chart clicked and then
// the empty page beside it is no longer the chart the Chart menu works on
// (Chart Options, Change Chart Kind and Append Data are disabled, Control-Y
// opens nothing, the toolbar's Axes, Ticks and Labels buttons are greyed);
// a rectangle drawn there afterwards takes the shadow tool's
// shadow, and a line's Edit Object opens its arrow heads.
#include "tests/journeys/chart_page_journey.h"
#include "tests/journeys/tool_palette.h"

namespace {

using journey::ChartPageJourney;
using journey::Point;

// The drawing window's Chart menu title.
constexpr int kChartMenuX = 336;
// An empty place of the page, above the chart; a rectangle dragged out
// below the chart and a line beside it, and the part of the page around
// them.
constexpr Point kEmptyPage{200, 140};
constexpr Point kRectFrom{100, 625}, kRectTo{220, 675}, kRectMiddle{160, 650};
constexpr Point kLineFrom{300, 630}, kLineTo{440, 670};
constexpr Point kShapesArea{80, 612};
constexpr int kShapesWidth = 400, kShapesHeight = 84;
// The Tools palette's line-with-arrow and shadow tools.
constexpr Point kArrowLineTool{22, 150}, kShadowTool{68, 276};
// In Change Chart Kind: the kind pop-up, its Pie row and the Pie picture of
// the row's submenu.
constexpr Point kKindPopUp{202, 24}, kPieRow{139, 120}, kPieRowRight{259, 120}, kPiePicture{405, 150};
// The drawing window's toolbar, below its menu bar.
constexpr Point kToolbarArea{0, 22};
constexpr int kToolbarWidth = 520, kToolbarHeight = 58;
// A place on the Axes button's y axis: strong blue while the button is
// enabled, pale while it is greyed (too few pixels for the loose compare).
constexpr Point kAxesButtonInk{341, 42};

class ChartSelection : public ChartPageJourney {
 protected:
  // Waits until the Axes button shows enabled (or greyed); whether it did.
  bool AxesButtonShows(bool enabled) {
    return xtest::WaitFor(
        [&] {
          const Point o = Origin(window_);
          cairo_surface_t* shot = display_->Screenshot(o.x + kAxesButtonInk.x, o.y + kAxesButtonInk.y, 1, 1);
          if (!shot) return false;
          const uint32_t red = (refimages::PixelAt(shot, 0, 0) >> 16) & 0xFF;
          cairo_surface_destroy(shot);
          return enabled ? red < 120 : red > 160;
        },
        10);
  }
  // Chart > Change Chart Kind... to a plain pie, the pictures of the pop-up's
  // Pie row chosen as a user chooses them.
  void ChangeToPie() {
    const Point o = Origin(window_);
    ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + kChartMenuX), std::to_string(o.y + journey::kMenuBarY),
                 "mousedown", "1", "sleep", "0.2", "mousemove", std::to_string(o.x + kChartMenuX + 10),
                 std::to_string(o.y + journey::MenuItemY(0)), "sleep", "0.2", "mouseup", "1"}),
              0);
    const std::string change = WaitForWindow("Change Chart Kind");
    ASSERT_FALSE(change.empty());
    const Point c = Origin(change);
    std::vector<std::string> pick = {"xdotool"};
    for (const Point p : {kKindPopUp, kPieRow, kPieRowRight, kPiePicture}) {
      pick.insert(pick.end(), {"mousemove", std::to_string(c.x + p.x), std::to_string(c.y + p.y), "sleep", "0.6"});
      if (p.x == kKindPopUp.x || p.x == kPiePicture.x) pick.insert(pick.end(), {"click", "1", "sleep", "0.6"});
    }
    ASSERT_EQ(X(pick), 0);
    ASSERT_EQ(Key("Return"), 0);
    ASSERT_TRUE(WaitUntilGone("Change Chart Kind"));
  }
};

TEST_F(ChartSelection, TheEmptyPageClickedLeavesNoChartToWorkOn) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_EQ(Click(window_, journey::kElmSouth), 0);
  EXPECT_TRUE(MenuLooksLike("Chart", "chart_selection_menu_chart.png")) << "the chart's menu, all of it enabled";
  EXPECT_TRUE(LooksLike("chart_selection_toolbar_chart.png", window_, kToolbarArea, kToolbarWidth, kToolbarHeight))
      << "Axes, Ticks and Labels enabled";

  ASSERT_EQ(Click(window_, kEmptyPage), 0);
  ASSERT_EQ(Key("ctrl+y"), 0);
  EXPECT_TRUE(MenuLooksLike("Chart", "chart_selection_menu_none.png"))
      << "Change Chart Kind, Chart Options and Append Data disabled";
  EXPECT_TRUE(Visible("Bar and Column Options").empty()) << "Control-Y opens no chart's options";
  EXPECT_TRUE(LooksLike("chart_selection_toolbar_none.png", window_, kToolbarArea, kToolbarWidth, kToolbarHeight))
      << "Axes, Ticks and Labels greyed";
}

// A pie has no axes, so its buttons grey; the kind change undone, the chart
// still selected is a column chart again and the buttons work again.
TEST_F(ChartSelection, UndoingAKindChangeBringsBackTheAxisButtons) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_EQ(Click(window_, journey::kElmSouth), 0);
  ASSERT_NO_FATAL_FAILURE(ChangeToPie());
  Focus(window_);
  EXPECT_TRUE(AxesButtonShows(false)) << "a pie's Axes button greyed";
  EXPECT_TRUE(LooksLike("chart_selection_toolbar_none.png", window_, kToolbarArea, kToolbarWidth, kToolbarHeight))
      << "a pie's Axes, Ticks and Labels greyed";
  ASSERT_EQ(Key("ctrl+z"), 0);
  EXPECT_TRUE(AxesButtonShows(true)) << "the column chart's Axes button enabled again";
  EXPECT_TRUE(LooksLike("chart_selection_toolbar_chart.png", window_, kToolbarArea, kToolbarWidth, kToolbarHeight))
      << "the column chart's Axes, Ticks and Labels enabled again";
}

TEST_F(ChartSelection, AShapeDrawnAfterAChartTakesTheToolsAndItsEditor) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_EQ(Click(window_, journey::kElmSouth), 0);
  ASSERT_EQ(Click(window_, kEmptyPage), 0);
  const std::string palette = WaitForWindow("Tools");
  ASSERT_FALSE(palette.empty());
  ASSERT_EQ(Click(palette, journey::palette::kRectangleTool), 0);
  ASSERT_EQ(Drag(window_, kRectFrom, kRectTo), 0);
  // The shadow tool, double-clicked on the selected rectangle, shadows it.
  ASSERT_EQ(Click(palette, kShadowTool), 0);
  ASSERT_EQ(Click(window_, kRectMiddle, 2), 0);
  EXPECT_TRUE(LooksLike("chart_selection_shadowed.png", window_, kShapesArea, kShapesWidth, kShapesHeight));

  // A line with an arrow drawn and selected: Edit Object opens its arrow heads.
  ASSERT_EQ(Click(palette, kArrowLineTool), 0);
  ASSERT_EQ(Drag(window_, kLineFrom, kLineTo), 0);
  Focus(window_);
  ASSERT_EQ(Key("ctrl+e"), 0);
  const std::string heads = WaitForWindow("Arrow Heads");
  ASSERT_FALSE(heads.empty()) << "Draw > Edit Arrow Heads… acts on the selected arrow";
  int width = 0, height = 0;
  ASSERT_TRUE(Size(heads, &width, &height));
  EXPECT_TRUE(LooksLike("chart_selection_arrow_heads.png", heads, Point{0, 0}, width, height));
  ASSERT_EQ(Key("Escape"), 0);
  EXPECT_TRUE(WaitUntilGone("Arrow Heads"));
}

}  // namespace
