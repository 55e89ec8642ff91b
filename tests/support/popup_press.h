// A user's press in a pop-up menu a click left open, for tests that click
// pop-ups through the event queue: the menu shown is noted, and an entry
// other than the current one (gCurrent) is pressed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/events/events.h"
#include "platform/events/input.h"
#include "platform/menus/menu_defs.h"
#include "platform/menus/menu_events.h"
#include "platform/menus/menu_tracking.h"
#include "platform/menus/menus.h"
#include "tests/support/window_images.h"
#include "ui/dialogs/dialog_items.h"

namespace popuppress {

// What the menu showed and the entry the user pressed in it.
struct Seen {
  MenuRef menu = 0;
  Rect bounds{};
  int16_t entries = 0;
  int16_t pressed = 0;
};
inline Seen gSeen;
inline int16_t gCurrent = 0;
// The entry to press when the test names one (0: the rule below).
inline int16_t gWanted = 0;

// The event layer's own input sources again and nothing noted: for a
// test's TearDown.
inline void ForgetPresses() {
  menus::InstallMenuEventHandlers();
  gSeen = Seen{};
  gCurrent = 0;
  gWanted = 0;
}

// An entry that opens a dialog of its own: its text ends in an ellipsis.
inline bool AsksForMore(MenuRef menu, int16_t entry) {
  const std::string text = menus::GetMenuItemText(menu, MenuItemIndex(entry));
  const std::string ellipsis = "\u2026";
  return (text.size() >= ellipsis.size() && text.compare(text.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0) ||
         (text.size() >= 3 && text.compare(text.size() - 3, 3, "...") == 0);
}

// The menu a click left open: the user presses on an entry other than the
// current one, through the event queue as the program takes it.
inline menus::NextInput PressAnEntry(Point* where, char* key) {
  MenuRef menu = 0;
  Rect r{};
  gfx::Port port = nullptr;
  for (uint16_t i = 0; menus::GetShownMenu(i, &menu, &r, &port); ++i) {
    gSeen.menu = menu;
    gSeen.bounds = r;
  }
  if (gSeen.menu && !gSeen.pressed) {
    gSeen.entries = int16_t(menus::CountMenuItems(gSeen.menu));
    // Where item 1 starts and the last ends: above and below the menu's
    // own rectangle when it is scrolled, its arrows then taking a row at
    // the edge they point to.
    menus::MenuTrackingData shown{};
    if (!menus::GetMenuTrackingData(gSeen.menu, &shown) || shown.virtualMenuBottom <= shown.virtualMenuTop)
      shown.virtualMenuTop = r.top, shown.virtualMenuBottom = r.bottom;
    const int32_t top = shown.virtualMenuTop;
    const int16_t row = int16_t((shown.virtualMenuBottom - top) / std::max<int16_t>(gSeen.entries, 1));
    const int32_t firstSeen = top < r.top ? r.top + row : r.top;
    const int32_t lastSeen = shown.virtualMenuBottom > r.bottom ? r.bottom - row : r.bottom;
    auto inView = [&](int16_t entry) {
      const int32_t at = top + int32_t(entry - 1) * row;
      return at >= firstSeen && at + row <= lastSeen;
    };
    // A list of rows: the middle of the last row in view that can be
    // chosen (no separator, enabled) other than the current one and other
    // than one that asks for more in a dialog of its own ("Other…"); a grid
    // of swatches (rows too low for one entry each): its middle, whose
    // entry the menu answers (-1 here).
    const bool grid = row < 8;
    int16_t pick = gSeen.entries;
    while (pick > 1 && (pick == gCurrent || !menus::IsMenuItemSelectable(gSeen.menu, uint16_t(pick)) ||
                        AsksForMore(gSeen.menu, pick) || !inView(pick)))
      --pick;
    if (gWanted > 0 && !grid) pick = gWanted;
    gSeen.pressed = grid ? int16_t(-1) : pick;
    const int16_t v = int16_t(grid ? (r.top + r.bottom) / 2 : top + (pick - 1) * row + row / 2);
    const Point at{v, int16_t(grid ? (r.left + r.right) / 2 : r.left + 5)};
    ev::PostMouseDown(at, 0);
    ev::PostMouseUp(at, 0);
  }
  switch (ev::TakeNextInput(where, key)) {
    case ev::kInputPress: return menus::kNextInputPress;
    case ev::kInputMove: return menus::kNextInputMove;
    case ev::kInputKey: return menus::kNextInputKey;
    default: return menus::kNextInputNone;
  }
}

// Before a click on a pop-up whose value is value: nothing seen yet, and
// the entry to press (0: the rule of PressAnEntry).
inline void BeforeTheClick(int32_t value, int16_t wanted = 0) {
  gSeen = Seen{};
  gWanted = wanted;
  gCurrent = int16_t(value);
}

// After the click: a menu opened, and the item's value is the entry
// pressed (in a grid of swatches, one other than the current one).
inline void ExpectTheChoiceKept(int32_t value) {
  EXPECT_TRUE(gSeen.menu) << "no menu opened";
  EXPECT_GT(gSeen.bounds.bottom - gSeen.bounds.top, 0);
  if (!gSeen.menu) return;
  if (gSeen.pressed > 0) {
    EXPECT_EQ(value, gSeen.pressed) << "the choice is the item's value";
  } else {
    EXPECT_NE(value, gCurrent) << "a cell other than the current one is the item's value";
    EXPECT_GE(value, 1);
  }
}

// The item of a dialog shown outside a modal loop clicked where its pixels
// are, the events taken, and the choice checked.
inline void ClickAndExpectTheChoiceKept(DialogItemListH items, int16_t item) {
  const DialogItem* it = ItemOf(items, item);
  ASSERT_TRUE(it && it->control);
  BeforeTheClick(it->value);
  winimages::ClickControl((*items)->window, it->control);
  ev::RunUntilIdle();
  ExpectTheChoiceKept(ItemOf(items, item)->value);
}

}  // namespace popuppress
