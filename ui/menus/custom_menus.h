// The custom menu definition of picture menus, and the registry of custom
// menus shared with the graphics pop-up menus.
//
// A picture menu is one column of equal-height rows that its owner draws.
// The owner registers the menu with three procedures (draw, size, enable)
// through MakeScrollableMenu; MenuMDEF then sizes and places the menu, draws
// the background, selection and scroll arrows with the menu appearance, calls
// the owner to draw each row, and scrolls the menu when it is taller than
// the screen. Each registered menu has a MenuType record in a relocatable
// block; the registry is a doubly linked list of them, newest first.
#pragma once

#include <cstdint>

#include "platform/graphics/geometry.h"
#include "platform/graphics/port.h"
#include "platform/memory/memory.h"
#include "platform/memory/procs.h"
#include "platform/menus/menu_defs.h"

#pragma pack(push, 2)
struct MenuType {
  MenuRef menu;
  Handle next;      // the next record of the registry, null at the end
  Handle previous;  // null at the head
  ProcRef draw;     // MenuDrawProc
  ProcRef enable;   // MenuEnableProc
  ProcRef size;     // MenuSizeProc, or GraphicsSizeProc for graphics menus
  ProcRef hilite;   // graphics menus: GraphicsHiliteProc
  ProcRef itemRect; // graphics menus: GraphicsItemRectProc
  int16_t firstVisible, lastVisible, rowCount, columnCount, scrolling;  // template menus
};
#pragma pack(pop)
static_assert(sizeof(MenuType) == 42, "MenuType is 42 bytes");
typedef HandleTo<MenuType> MenuTypeHandle;

// What the draw procedure is handed: the menu, the port being drawn into, the
// item and the menu's record.
#pragma pack(push, 2)
struct MenuDrawingData {
  MenuRef menu;
  gfx::Port context;
  int16_t item;
  uint32_t record;  // handle reference of the MenuType: a handle at this 2-byte
                    // boundary must not have its members called
};
#pragma pack(pop)

typedef void (*MenuDrawProc)(MenuRef menu, const Rect* itemRect, int16_t item, intptr_t drawingData);
typedef int16_t (*MenuEnableProc)(MenuRef menu, int16_t item);
// Item count, menu width, item height (at least 1).
typedef void (*MenuSizeProc)(MenuRef menu, int16_t* count, int16_t* width, int16_t* itemHeight);

extern MenuTypeHandle gHeadOfLinkList_MenuType;

// Registers the menu with its procedures, gives it MenuMDEF and sizes it.
MenuTypeHandle MakeScrollableMenu(MenuRef menu, MenuDrawProc draw, MenuSizeProc size, MenuEnableProc enable);
MenuTypeHandle Find_MyMenu(MenuRef menu);
// Puts the record at the front unless its menu has a record already.
void Insert_MyMenu(MenuTypeHandle record);
void Remove_MyMenu(MenuTypeHandle record);

void MenuMDEF(int16_t message, MenuRef menu, Rect* menuRect, Point hitPt, int16_t* whichItem);

// The rectangle of item of a registered menu: left and right of rect (the
// right edge at left + the menu width), virtual top + (item - 1) * height.
Rect CalcMenuItemBounds(MenuRef menu, MenuTypeHandle record, const Rect& rect, int16_t item);

// A new record of the menu with its procedures, put in the registry; the
// menu's record when it has one already (the new one is then dropped).
MenuTypeHandle NewMenuRecord(MenuRef menu, ProcRef draw, ProcRef size, ProcRef enable, ProcRef hilite,
                             ProcRef itemRect, bool* isNew);
// Ends a menu definition message: the pen, font 0 and size 12, and the port
// that was current before it.
void EndMenuMessage(gfx::Port saved);

void DoEraseMenuBackground(MenuRef menu, const Rect& rect, gfx::Port context);
void DoScrollMenuImage(MenuRef menu, const Rect& rect, int horizontal, int vertical, gfx::Port context);
