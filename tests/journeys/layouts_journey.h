// A journey that works the Page menu's Layouts submenu with the mouse.
#pragma once

#include <string>
#include <vector>

#include "tests/journeys/chart_page_journey.h"

namespace journey {

constexpr int kPageTitleX = 284;
constexpr int kLayoutsItem = 4;  // below one separator
constexpr int kSubmenuX = 480;   // the submenu opens at the Page menu's right edge
// The Layouts submenu: the new layout, Load and Save, a separator, the layouts.
constexpr int kNewLayout = 0, kLoadFile = 1, kSaveFile = 2;

// The strip below a page: its button that shows the page.
constexpr Point kStripPageButton{246, 737};

// A chart page journey, so that a chart can be made to go on a layout.
struct LayoutsJourney : ChartPageJourney {
  // From a layout (whose menu bar has no Page menu) back to the page by the
  // strip's page button.
  bool BackToThePage(const std::string& title) {
    const Point o = Origin(window_);
    if (X({"xdotool", "mousemove", std::to_string(o.x + kStripPageButton.x), std::to_string(o.y + kStripPageButton.y),
           "click", "1"}) != 0)
      return false;
    return !WaitForWindow(title).empty();
  }
  // Opens Page, goes down to Layouts and across into its submenu, to the
  // submenu's item (counted from 0 beside Layouts).
  std::vector<std::string> ToLayoutsItem(int item) {
    const Point o = Origin(window_);
    const int y = o.y + MenuItemY(kLayoutsItem, 1);
    std::vector<std::string> moves = {"xdotool"};
    if (!OpenMenuTitle(o, kPageTitleX, "Page")) return moves;
    moves.insert(moves.end(), {"mousemove", std::to_string(o.x + kPageTitleX + 10), std::to_string(y), "sleep", "0.3"});
    for (int x = kPageTitleX + 20; x <= kSubmenuX; x += 10)
      moves.insert(moves.end(), {"mousemove", std::to_string(o.x + x), std::to_string(y), "sleep", "0.02"});
    const int dy = item * kMenuItemHeight;
    moves.insert(moves.end(), {"sleep", "0.3", "mousemove", std::to_string(o.x + kSubmenuX), std::to_string(y + dy),
                               "sleep", "0.3", "mousemove", std::to_string(o.x + kSubmenuX + 1),
                               std::to_string(y + dy), "sleep", "0.5"});
    return moves;
  }
  int ChooseLayoutsItem(int item) {
    std::vector<std::string> moves = ToLayoutsItem(item);
    moves.insert(moves.end(), {"click", "1"});
    return X(moves);
  }
  // A Page menu item, counted from 0, below that many separators.
  int ChoosePageItem(int item, int separatorsAbove) {
    Point o = Origin(window_);
    return X({"xdotool", "mousemove", std::to_string(o.x + kPageTitleX), std::to_string(o.y + kMenuBarY),
              "mousedown", "1", "sleep", "0.2", "mousemove", std::to_string(o.x + kPageTitleX + 10),
              std::to_string(o.y + MenuItemY(item, separatorsAbove)), "sleep", "0.2", "mouseup", "1"});
  }
};

}  // namespace journey
