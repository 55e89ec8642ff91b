// A list control: rows of items 1..n in columns, each cell a text the owner
// supplies or drawn by the owner, one row selectable, a vertical scroll bar
// at the right. Clicking a row selects it (the owner is told the old row was
// deselected and the new one selected); a second click on it within the
// double-click time is a double-click; clicking below the rows deselects.
//
// It is a user pane with an embedded scroll bar, so it lives in a window's
// control hierarchy like any other control and is found by its control ID.
// Callbacks are given the list control; the control's reference constant is
// the owner's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/controls.h"

namespace ctl {

// Notifications.
enum : uint32_t {
  kListItemSelected = 5,
  kListItemDeselected = 6,
  kListItemDoubleClicked = 7,
};
// Item states handed to the drawing callback.
enum : uint32_t { kListItemStateSelected = 1 };

struct ListColumn {
  OSType property;   // the column's property
  int16_t width;     // pixels; the last column takes what is left
  bool customDrawn;  // drawn by the owner, else a text cell
};

struct ListCallbacks {
  std::string (*itemText)(ControlRef list, uint32_t item, OSType property);
  void (*drawItem)(ControlRef list, uint32_t item, OSType property, uint32_t state, const Rect& cell);
  void (*notification)(ControlRef list, uint32_t item, uint32_t message);
};

constexpr int16_t kListScrollBarWidth = 15;

OSStatus CreateListControl(WindowRef window, const Rect& bounds, const ControlID& id,
                           const std::vector<ListColumn>& columns, int16_t rowHeight, ControlRef container,
                           ControlRef* outControl);
void SetListCallbacks(ControlRef list, const ListCallbacks& callbacks);

// Removing items clears the selection without telling the owner.
void RemoveAllListItems(ControlRef list);
void AddListItems(ControlRef list, uint32_t count);   // the items become 1..count
uint32_t CountListItems(ControlRef list);

// Scrolls so that the item is shown (at the top when it was above the
// view, at the bottom when below); no selection changes.
void RevealListItem(ControlRef list, uint32_t item);
uint32_t GetListTopItem(ControlRef list);
uint32_t GetListVisibleRows(ControlRef list);

uint32_t GetListSelection(ControlRef list);            // 0 none
void SetListSelection(ControlRef list, uint32_t item);  // 0 deselects; the owner is told
// The rectangle of an item's row (port coordinates); empty when not shown.
Rect GetListItemRect(ControlRef list, uint32_t item);

}  // namespace ctl
