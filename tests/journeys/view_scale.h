// The View menu's Scale submenu worked with the mouse, as a drawing page's
// menu bar shows it: down to Scale, across into the submenu, down to the item.
#pragma once

#include <string>
#include <vector>

#include "tests/journeys/journey.h"

namespace journey {

constexpr int kScaleItem = 13, kSeparatorsAboveScale = 3;
constexpr int kScaleSubmenuX = 462;  // from the View title's left, inside the submenu
// Items of the submenu, counted from 0.
constexpr int kScale25 = 0, kScale200 = 6;

// The xdotool words that open View > Scale in the window at `origin` and go
// to `item`; with `release` they let go on it.
inline std::vector<std::string> ScaleMenuMoves(Point origin, int item, bool release) {
  const int x = origin.x + MenuTitleX("View"), y = origin.y + MenuItemY(kScaleItem, kSeparatorsAboveScale);
  const int submenu = origin.x + kScaleSubmenuX;
  auto n = [](int v) { return std::to_string(v); };
  std::vector<std::string> args = {
      "xdotool", "mousemove", n(x), n(origin.y + kMenuBarY), "mousedown", "1", "sleep", "0.2",
      "mousemove", n(x + 10), n(y), "sleep", "0.5", "mousemove", n(x + 180), n(y), "sleep", "0.3",
      "mousemove", n(submenu), n(y), "sleep", "0.3",
      "mousemove", n(submenu), n(y + item * kMenuItemHeight), "sleep", "0.3"};
  if (release) args.insert(args.end(), {"mouseup", "1"});
  return args;
}

}  // namespace journey
