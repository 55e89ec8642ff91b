// A submenu's command from a user's seat: a column chart selected on its
// page, Chart > Axes opened from the drawing window's bar, and an axis
// chosen from the submenu beside it, once pressed, dragged and released,
// once with clicks; the axis's dialog opens each time.
#include "tests/journeys/chart_page_journey.h"

namespace {

using journey::ChartPageJourney;
using journey::Point;

// The drawing window's Chart menu title and its Axes item, below one
// separator; the submenu opens at the Chart menu's right edge, Value (Y)
// beside Axes and Category (X) below it.
constexpr int kChartMenuX = 336;
constexpr int kAxesItem = 2;
constexpr int kSubmenuX = 546;
// The menus' part of the window that the checks look at.
constexpr Point kMenusArea{300, 0};
constexpr int kMenusWidth = 320, kMenusHeight = 160;

class ChartSubmenu : public ChartPageJourney {
 protected:
  // The pointer's moves from the Axes item across into the submenu, and on
  // to the submenu's item at dy below Axes, as xdotool arguments.
  std::vector<std::string> AcrossToSubmenu(Point o, int dy) {
    std::vector<std::string> moves;
    const int y = o.y + journey::MenuItemY(kAxesItem, 1);
    // The menu takes a moment to open on a busy machine: moves made before
    // it tracks the pointer are not seen.
    moves.insert(moves.end(), {"sleep", "0.8", "mousemove", std::to_string(o.x + kChartMenuX + 10), std::to_string(y),
                               "sleep", "0.2"});
    for (int x = kChartMenuX + 20; x <= kSubmenuX; x += 10)
      moves.insert(moves.end(), {"mousemove", std::to_string(o.x + x), std::to_string(y), "sleep", "0.02"});
    moves.insert(moves.end(), {"sleep", "0.2", "mousemove", std::to_string(o.x + kSubmenuX), std::to_string(y + dy),
                               "sleep", "0.3", "mousemove", std::to_string(o.x + kSubmenuX + 1), std::to_string(y + dy),
                               "sleep", "0.5"});
    return moves;
  }
};

TEST_F(ChartSubmenu, AnAxisIsChosenFromTheAxesSubmenuByDragAndByClicks) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_EQ(Click(window_, journey::kElmSouth), 0);  // the chart selected
  const Point o = Origin(window_);
  const std::string title[] = {std::to_string(o.x + kChartMenuX), std::to_string(o.y + journey::kMenuBarY)};

  // Pressed on Chart, dragged across Axes into its submenu and down to
  // Category (X), which hilites, and released there; then a click opens
  // Chart, the pointer goes across into the submenu, Value (Y) hilites under
  // it, and a click chooses it.
  const struct {
    const char *open, *choose;
    int below;  // the item's place below Axes
    const char *picture, *dialog;
  } kWays[] = {{"mousedown", "mouseup", journey::kMenuItemHeight, "chart_submenu_category.png", "Category Axis"},
               {"click", "click", 0, "chart_submenu_value.png", "Value Axis"}};
  for (const auto& way : kWays) {
    SCOPED_TRACE(way.dialog);
    std::vector<std::string> moves = {"xdotool", "mousemove", title[0], title[1], way.open, "1"};
    for (const std::string& a : AcrossToSubmenu(o, way.below)) moves.push_back(a);
    ASSERT_EQ(X(moves), 0);
    // A menu that opened after the pointer had gone by shows no submenu:
    // the pointer goes across again, as a user's hand would.
    bool shown = LooksLikeFrom(way.picture, o, kMenusArea, kMenusWidth, kMenusHeight);
    for (int again = 0; again < 2 && !shown; ++again) {
      std::vector<std::string> across = {"xdotool"};
      for (const std::string& a : AcrossToSubmenu(o, way.below)) across.push_back(a);
      ASSERT_EQ(X(across), 0);
      shown = LooksLikeFrom(way.picture, o, kMenusArea, kMenusWidth, kMenusHeight);
    }
    EXPECT_TRUE(shown);
    ASSERT_EQ(X({"xdotool", way.choose, "1"}), 0);
    const std::string dialog = WaitForWindow(way.dialog);
    ASSERT_FALSE(dialog.empty()) << "the submenu's item opens its dialog";
    Focus(dialog);
    ASSERT_EQ(Key("Escape"), 0);
    ASSERT_TRUE(WaitUntilGone(way.dialog));
    Focus(window_);
  }
  ASSERT_EQ(Key("ctrl+q"), 0);
}

}  // namespace
