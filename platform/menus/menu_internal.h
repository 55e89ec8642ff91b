// The records behind menu references, shared by the files of this layer.
// Internal to platform/menus.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/menus/menu_defs.h"
#include "platform/menus/menus.h"

namespace menus {

struct Property {
  OSType creator;
  OSType tag;
  std::string bytes;
};

struct ItemRec {
  std::string text;
  MenuCommand command = 0;
  bool enabled = true;
  bool separator = false;
  uint8_t mark = kNoMark;
  char key = 0;
  uint8_t modifiers = kMenuNoModifiers;
  MenuRef submenu = 0;
  std::vector<Property> properties;
};

struct MenuRec {
  MenuID id = 0;
  std::string title;
  bool enabled = true;
  std::vector<ItemRec> items;
  std::vector<Property> properties;
  MenuDefProc definition = nullptr;  // null: the standard text definition
  int16_t width = 0;
  int16_t height = 0;
  bool sizeValid = false;
};

// The record of a live menu; null for 0 or a stale reference.
MenuRec* Rec(MenuRef menu);
// The item record, null when the menu is stale or the index out of range.
ItemRec* Item(MenuRef menu, MenuItemIndex item);

// Forgets a disposed menu in the list and in every item's submenu.
void ForgetMenu(MenuRef menu);
void ResetMenuList();

// Metrics of the standard text definition.
enum : int16_t {
  kStandardItemHeight = 19,
  kSeparatorHeight = 10,
  kMenuBarHeight = 22,
};

}  // namespace menus

namespace menus {

// A menu being shown: its rectangle on the screen, the port it is drawn in
// (origin at the rectangle's top-left, so local is global) and its tracking data.
struct ShownMenu {
  MenuRef menu = 0;
  Rect rect{0, 0, 0, 0};
  gfx::Port port{};
  MenuTrackingData data{};
};

// The shown menus, innermost last; null when the menu is not shown.
std::vector<ShownMenu>& ShownMenus();
ShownMenu* FindShown(MenuRef menu);

inline void SendDefMessage(MenuRef menu, int16_t message, Rect* menuRect, Point hitPt, int16_t* whichItem) {
  CallMenuDefinition(menu, message, menuRect, hitPt, whichItem);
}

// The standard text definition.
void StandardMenuDef(int16_t message, MenuRef menu, Rect* menuRect, Point hitPt, int16_t* whichItem);

}  // namespace menus
