// Menu definitions: the procedure that sizes, places, draws and hit-tests a
// menu, and the appearance calls that definitions draw with.
//
// Every menu has a definition. Menus of text items use the standard one of
// this layer; a program gives a menu its own with SetMenuDefinition and then
// receives the messages below. The messages and their parameters:
//
//   kMenuDrawMsg      menuRect: where the menu is; whichItem: a MenuDrawData
//   kMenuSizeMsg      set the menu's width and height (SetMenuWidth/Height);
//                     hitPt holds the greatest height and width (v, h)
//   kMenuPopUpMsg     hitPt: the wanted top-left with the left edge in v and
//                     the top in h; *whichItem: the item to place there, and
//                     the answer: the top the items are placed from; menuRect
//                     receives the menu's rectangle
//   kMenuCalcItemMsg  menuRect receives the rectangle of item *whichItem
//   kMenuThemeSavvyMsg  *whichItem = kThemeSavvyMenuResponse when the
//                     definition draws with the appearance calls
//   kMenuInitMsg      the definition was given to the menu; *whichItem = 0
//   kMenuDisposeMsg   the menu is going
//   kMenuFindItemMsg  hitPt: the mouse (global); whichItem: a MenuFindData
//                     whose tracking data the definition fills
//   kMenuHiliteItemMsg  whichItem: a MenuHiliteData
//
// Records that a message carries are handed as the address of their first
// field through whichItem, so a definition reads them with a cast.
//
// Menus are drawn into a graphics port in global coordinates: the port of a
// menu being shown has its origin at the menu's screen position.
#pragma once

#include <cstdint>

#include "platform/graphics/port.h"
#include "platform/menus/menus.h"

namespace menus {

enum : int16_t {
  kMenuDrawMsg = 0,
  kMenuSizeMsg = 2,
  kMenuPopUpMsg = 3,
  kMenuCalcItemMsg = 5,
  kMenuThemeSavvyMsg = 7,
  kMenuInitMsg = 8,
  kMenuDisposeMsg = 9,
  kMenuFindItemMsg = 10,
  kMenuHiliteItemMsg = 11,
};
constexpr int16_t kThemeSavvyMenuResponse = 0x7473;

typedef void (*MenuDefProc)(int16_t message, MenuRef menu, Rect* menuRect, Point hitPt,
                            int16_t* whichItem);

// What the layer knows of a menu while it is shown: the item chosen so far
// (0 none), the item under the mouse, that item's rectangle, and where item 1
// would start and the last item end (below the menu's top and bottom when
// it is scrolled).
struct MenuTrackingData {
  MenuRef menu;
  MenuItemIndex itemSelected;
  MenuItemIndex itemUnderMouse;
  Rect itemRect;
  int32_t virtualMenuTop;
  int32_t virtualMenuBottom;
};

struct MenuDrawData {
  MenuTrackingData trackingData;
  gfx::Port context;  // the port the menu is drawn into
};

struct MenuFindData {
  MenuTrackingData trackingData;
  gfx::Port context;
  MenuItemIndex previousItem;  // the item selected before this move
};

struct MenuHiliteData {
  MenuItemIndex previousItem;  // to draw plain (0 none)
  MenuItemIndex newItem;       // to draw hilited (0 none)
  gfx::Port context;
};

// Gives the menu a definition (null: the standard one); the old one gets the
// dispose message, the new one the initialise message, and the size is
// marked invalid.
void SetMenuDefinition(MenuRef menu, MenuDefProc proc);
MenuDefProc GetMenuDefinition(MenuRef menu);  // null for the standard one
// Sends one message to the menu's definition (the standard one when it has none).
void CallMenuDefinition(MenuRef menu, int16_t message, Rect* menuRect, Point hitPt,
                        int16_t* whichItem);

int16_t GetMenuWidth(MenuRef menu);
int16_t GetMenuHeight(MenuRef menu);
void SetMenuWidth(MenuRef menu, int16_t width);
void SetMenuHeight(MenuRef menu, int16_t height);
// Sends the size message (custom definitions) or measures the items (the
// standard one), and marks the size valid.
void CalcMenuSize(MenuRef menu);
bool IsMenuSizeInvalid(MenuRef menu);
void InvalidateMenuSize(MenuRef menu);

// The tracking data of the menu being shown; false when it is not shown.
bool GetMenuTrackingData(MenuRef menu, MenuTrackingData* out);

// The layer sends the greatest menu size with the size and pop-up messages
// (hitPt for size; the screen bounds in menuRect for pop-up).
constexpr bool kMenuManagerSendsBoundsToDefProc = true;

// The screen menus are shown on (the main screen) and the menu bar's height.
Rect GetMenuScreenBounds();
void SetMenuScreenBounds(const Rect& bounds);  // tests; the display backend
int16_t GetMBarHeight();
// Where the menus' coordinates stand on that screen: a point (h, v) of the
// bar and its shown menus is at (h + shift.h, v + shift.v) of the screen.
// (0, 0) while the bar is the screen's own; the display backend sets the
// place of a window's copy of the bar while menus are tracked from it.
void SetMenuScreenShift(Point shift);
// The screen in the menus' coordinates: the area every shown menu is kept in.
Rect GetMenuVisibleBounds();

// --- appearance ---------------------------------------------------------------------
// Theme states and item types of the drawing calls.
enum : int16_t { kThemeMenuActive = 0, kThemeMenuSelected = 1, kThemeMenuDisabled = 3 };
enum : uint16_t {
  kThemeMenuItemPlain = 0,
  kThemeMenuItemScrollUpArrow = 2,
  kThemeMenuItemScrollDownArrow = 3,
  kThemeMenuItemAtTop = 0x100,
  kThemeMenuItemAtBottom = 0x200,
  kThemeMenuItemHierarchical = 0x400,
  kThemeMenuItemPopUpBackground = 0x800,
  kThemeMenuItemNoBackground = 0x4000,
};
enum : uint16_t { kThemeMenuTypePullDown = 0, kThemeMenuTypePopUp = 1, kThemeMenuTypeHierarchical = 2 };

// Called back by DrawThemeMenuItem to draw an item's content in its rectangle.
typedef void (*MenuItemDrawingProc)(const Rect* itemRect, int16_t depth, bool colorDevice,
                                    intptr_t userData);

// Draws the installed menu bar into port (global coordinates): the bar along
// the top of the menu screen with each menu's title in its title rectangle
// (menu_tracking.h); title hilitedTitle (from 1; 0 none) is drawn selected,
// the titles of disabled menus grey.
void DrawMenuBar(gfx::Port port, uint16_t hilitedTitle);
// Fills rect of the current port with the menu background.
void DrawThemeMenuBackground(const Rect& rect, uint16_t menuType);
// Clears rect of the port to the background colour.
void EraseMenuBackground(MenuRef menu, const Rect& rect, gfx::Port context);
// Draws the background (unless kThemeMenuItemNoBackground) and the selection
// of one item, or a scroll arrow for the arrow types (the installed arrow in
// the 16 x 16 square at the middle of the strip, washed grey when disabled),
// then calls proc (may be null) with the item's rectangle. The text colour of the port is set for
// the state: dark, white on the selection, or grey when disabled.
void DrawThemeMenuItem(const Rect& menuRect, const Rect& itemRect, int32_t virtualTop,
                       int32_t virtualBottom, int16_t state, uint16_t itemType,
                       MenuItemDrawingProc proc, intptr_t userData);
// Draws a scroll arrow (up, else down) in the 16 x 16 square of the current
// port whose top left is where. The program installs its own arrows at
// start-up; without them a scroll arrow's strip shows only its background.
typedef void (*MenuArrowProc)(bool up, Point where);
void SetMenuArrowProc(MenuArrowProc proc);
bool MenuArrowProcInstalled();
// Moves the pixels of rect of the port by (dh, dv); what is uncovered is
// erased to the menu background.
void ScrollMenuImage(MenuRef menu, const Rect& rect, int dh, int dv, gfx::Port context);

}  // namespace menus
