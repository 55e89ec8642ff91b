// The menu definition of swatch menus: colour, pattern, line-weight and tool
// pop-ups, whose items lie anywhere in the menu (in a grid, for example)
// rather than in rows.
//
// The owner gives five procedures: where each item lies, how it is drawn,
// how it is drawn hilited or plain, whether it can be chosen, and the item
// count and menu size. GraphicsMDEF draws the background and the items with
// the menu appearance, finds the item under the mouse by the item
// rectangles, and places the pop-up wholly on the screen. It never scrolls.
#pragma once

#include <cstdint>

#include "ui/menus/custom_menus.h"

// What the procedures are handed; state 0 active, 1 selected, 3 disabled.
#pragma pack(push, 2)
struct GraphicsDrawingData {
  MenuRef menu;
  gfx::Port context;
  int16_t item;
  int16_t state;
  MenuTypeHandle record;
};
#pragma pack(pop)

typedef void (*GraphicsDrawProc)(MenuRef menu, const Rect* itemRect, int16_t item, intptr_t drawingData);
// Item count, menu height, menu width (height before width).
typedef void (*GraphicsSizeProc)(MenuRef menu, int16_t* count, int16_t* height, int16_t* width);
typedef void (*GraphicsHiliteProc)(MenuRef menu, const Rect* itemRect, int16_t item, bool hilited);
typedef void (*GraphicsItemRectProc)(MenuRef menu, const Rect* menuRect, Rect* itemRect, int16_t item);

MenuTypeHandle MakeGraphicsMenu(MenuRef menu, GraphicsDrawProc draw, GraphicsSizeProc size,
                                MenuEnableProc enable, GraphicsHiliteProc hilite,
                                GraphicsItemRectProc itemRect);
// Places a pop-up with its top-left at hitPt (left in v, top in h), moved
// wholly onto the screen that menuRect holds; *whichItem receives the top.
void PlaceGraphicsPopUp(MenuRef menu, Rect* menuRect, Point hitPt, int16_t* whichItem);
void GraphicsMDEF(int16_t message, MenuRef menu, Rect* menuRect, Point hitPt, int16_t* whichItem);
