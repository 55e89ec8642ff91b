// MenuMDEF: sizing, placing, drawing, finding and hiliting the rows of a
// picture menu, with scroll arrows when it is taller than the screen; and the
// registry of custom menus.
#include "ui/menus/custom_menus.h"

#include <algorithm>

#include "platform/clock/clock.h"
#include "platform/graphics/quickdraw.h"

// Serves as the definition procedure of menus whose rows are drawn by their owners.
// MakeScrollableMenu registers a menu's callbacks in a linked list and installs MenuMDEF, which
// looks up the record for a message and passes both to the matching handler. The handlers share
// one cached set of row count, width and height, and refresh it for their menu before placing
// rows. Rows are placed from the virtual top, the position of row 1 whether or not it is in view,
// and scrolling works by moving that position. The dispose message unlinks and frees the record.
MenuTypeHandle gHeadOfLinkList_MenuType;

namespace {

// The metrics of the menu asked about last.
MenuRef stCurrentMenu = 0;
// Valid only for stCurrentMenu. The height is kept at 1 or more because PopUp and AutoScroll
// divide by it.
int16_t stCurrentNumMenuItems = 0, stCurrentMenuWidth = 0, stCurrentMenuItemHeight = 1;

void RefreshMetrics(MenuRef menu, MenuTypeHandle record) {
  // The owner is asked only when the menu changes; setting stCurrentMenu to 0 forces a new
  // question. Without a record the previous menu's numbers stay in place.
  if (menu == stCurrentMenu || !record) return;
  int16_t count = 0, width = 0, height = 1;
  if (auto size = procs::Get<void(MenuRef, int16_t*, int16_t*, int16_t*)>((*record)->size))
    size(menu, &count, &width, &height);
  stCurrentMenu = menu;
  stCurrentNumMenuItems = std::max<int16_t>(count, 0);
  stCurrentMenuWidth = width;
  stCurrentMenuItemHeight = std::max<int16_t>(height, 1);
}

int32_t VirtualTop(MenuRef menu) {
  menus::MenuTrackingData t;
  return menus::GetMenuTrackingData(menu, &t) ? t.virtualMenuTop : 0;
}

int16_t Enabled(MenuRef menu, MenuTypeHandle record, int16_t item) {
  auto enable = procs::Get<int16_t(MenuRef, int16_t)>((*record)->enable);
  return enable ? enable(menu, item) : 1;
}

// Carries one row through the theme call's userData to DrawItemContent. It lives on DrawItem's
// stack, so it is valid only until that call returns.
struct ItemDrawing {
  MenuDrawingData data;
  Rect rect;
};

void DrawItemContent(const Rect*, int16_t, bool, intptr_t userData) {
  auto* d = reinterpret_cast<ItemDrawing*>(userData);
  MenuTypeHandle record(Handle(d->data.record));
  auto draw = procs::Get<void(MenuRef, const Rect*, int16_t, intptr_t)>((*record)->draw);
  // The owner gets a copy, so changes it makes to the rectangle don't reach the caller's row.
  Rect copy = d->rect;
  if (draw) draw(d->data.menu, &copy, d->data.item, reinterpret_cast<intptr_t>(&d->data));
}

void DrawItem(MenuRef menu, MenuTypeHandle record, const Rect& menuRect, const Rect& itemRect,
              int32_t virtualTop, int32_t virtualBottom, int16_t item, bool hilited, bool erase,
              gfx::Port context) {
  // Disabled is tested before hilited, so a disabled row is never drawn as selected, even when
  // Hilite asks for it.
  int16_t state = !Enabled(menu, record, item) ? menus::kThemeMenuDisabled
                  : hilited                     ? menus::kThemeMenuSelected
                                                : menus::kThemeMenuActive;
  if (erase) DoEraseMenuBackground(menu, itemRect, context);
  uint16_t type = menus::kThemeMenuItemPopUpBackground;
  // The top test comes first, so the row of a one-row menu is marked as top and not as bottom.
  if (item == 1) type |= menus::kThemeMenuItemAtTop;
  else if (item == stCurrentNumMenuItems) type |= menus::kThemeMenuItemAtBottom;
  // A row repainted over old pixels has its background erased first; in the first full drawing the
  // flag tells the theme call to leave the background out.
  if (!erase) type |= menus::kThemeMenuItemNoBackground;
  ItemDrawing d{{menu, context, item, record.ref}, itemRect};
  menus::DrawThemeMenuItem(menuRect, itemRect, virtualTop, virtualBottom, state, type, DrawItemContent,
                           reinterpret_cast<intptr_t>(&d));
}

void DrawArrow(MenuRef menu, const Rect& menuRect, bool up, gfx::Port context) {
  int16_t h = stCurrentMenuItemHeight;
  Rect strip = up ? Rect{menuRect.top, menuRect.left, int16_t(menuRect.top + h), menuRect.right}
                  : Rect{int16_t(menuRect.bottom - h), menuRect.left, menuRect.bottom, menuRect.right};
  DoEraseMenuBackground(menu, strip, context);
  uint16_t type = (up ? menus::kThemeMenuItemScrollUpArrow : menus::kThemeMenuItemScrollDownArrow) |
                  menus::kThemeMenuItemPopUpBackground;
  // Item 0 stands for the menu as a whole, so the arrow is dimmed when the entire menu is
  // disabled.
  int16_t state = menus::IsMenuItemEnabled(menu, 0) ? menus::kThemeMenuActive : menus::kThemeMenuDisabled;
  menus::DrawThemeMenuItem(menuRect, strip, 0, 0, state, type, nullptr, 0);
}

Rect ItemRect(const Rect& menuRect, int32_t virtualTop, int16_t item) {
  // Rows are counted from 1: with a virtual top of 100 and a height of 20, item 3 spans 140 to
  // 160. The result can lie outside menuRect when the menu is scrolled, so callers check
  // visibility themselves.
  int32_t top = virtualTop + int32_t(item - 1) * stCurrentMenuItemHeight;
  return Rect{int16_t(top), menuRect.left, int16_t(top + stCurrentMenuItemHeight),
              int16_t(menuRect.left + stCurrentMenuWidth)};
}

void Draw(MenuRef menu, MenuTypeHandle record, const Rect& menuRect, menus::MenuDrawData* d) {
  RefreshMetrics(menu, record);
  int32_t vtop = d->trackingData.virtualMenuTop;
  Rect first = ItemRect(menuRect, vtop, 1);
  if (first.top > menuRect.top)
    menus::DrawThemeMenuBackground(Rect{menuRect.top, menuRect.left, first.top, menuRect.right},
                                   menus::kThemeMenuTypePopUp);
  int32_t bottom = vtop;
  for (int16_t i = 1; i <= stCurrentNumMenuItems; ++i) {
    Rect r = ItemRect(menuRect, vtop, i);
    // Rows wholly outside the menu are skipped, but the loop still runs over them so that bottom
    // ends at the last row's lower edge. That value goes back in the tracking data, where Find and
    // AutoScroll compare it with the menu's bottom.
    if (r.bottom > menuRect.top && r.top < menuRect.bottom)
      DrawItem(menu, record, menuRect, r, vtop, vtop + stCurrentNumMenuItems * stCurrentMenuItemHeight, i,
               false, false, d->context);
    bottom = r.bottom;
  }
  d->trackingData.virtualMenuBottom = bottom;
  if (bottom < menuRect.bottom)
    menus::DrawThemeMenuBackground(Rect{int16_t(bottom), menuRect.left, menuRect.bottom, menuRect.right},
                                   menus::kThemeMenuTypePopUp);
  // Arrows are drawn after the rows because each strip covers the row lying under it.
  if (vtop < menuRect.top) DrawArrow(menu, menuRect, true, d->context);
  if (bottom > menuRect.bottom) DrawArrow(menu, menuRect, false, d->context);
}

void Size(MenuRef menu, MenuTypeHandle record, Point hitPt) {
  // The tallest menu allowed: hitPt.v when the manager sends a limit there, otherwise the screen
  // height less the menu bar and 10. On an 800-high screen with a 22-high bar that is 768, so 50
  // rows of 20 are cut from 1000 to 768 and have to scroll.
  int greatest = menus::kMenuManagerSendsBoundsToDefProc && hitPt.v > 0
                     ? hitPt.v
                     : (menus::GetMenuScreenBounds().bottom - menus::GetMenuScreenBounds().top) -
                           menus::GetMBarHeight() - 10;
  stCurrentMenu = 0;  // a size message always asks the owner again
  RefreshMetrics(menu, record);
  menus::SetMenuItemCount(menu, uint16_t(stCurrentNumMenuItems));
  menus::SetMenuHeight(menu, int16_t(std::min(stCurrentNumMenuItems * stCurrentMenuItemHeight, greatest)));
  menus::SetMenuWidth(menu, stCurrentMenuWidth);
}

void PopUp(MenuRef menu, MenuTypeHandle record, Rect* menuRect, Point hitPt, int16_t* whichItem) {
  RefreshMetrics(menu, record);
  Rect screen = *menuRect;  // the layer sends the screen's bounds
  int h = stCurrentMenuItemHeight;
  int offset = (*whichItem - 1) * h;
  if (menus::IsMenuSizeInvalid(menu)) menus::CalcMenuSize(menu);
  // For this message hitPt.v holds the left edge and hitPt.h the top. Subtracting the offset puts
  // the current item, not row 1, at the requested point. The top before any fitting to the screen
  // is handed back in whichItem.
  int left = hitPt.v, top = hitPt.h - offset;
  int right = left + menus::GetMenuWidth(menu), bottom = top + menus::GetMenuHeight(menu);
  *whichItem = int16_t(top);
  int screenHeight = screen.bottom - screen.top;
  // A menu too tall for the screen is cut to leave one row height free, which gives the shifts
  // below room to work in.
  if (bottom - top > screenHeight - h) bottom = top + screenHeight - h;
  if (top < screen.top) {
    // Shifts by whole rows, so the fitted top stays a whole number of rows from the top returned
    // in whichItem. With rows of 20 and a top 30 above the screen, d is (30 / 20 + 1) * 20 = 40,
    // leaving it 10 below the screen's top.
    int d = ((screen.top - top) / h + 1) * h;
    top += d;
    bottom += d;
  } else if (bottom > screen.bottom) {
    int d = ((bottom - screen.bottom) / h + 1) * h;
    top -= d;
    bottom -= d;
  }
  // Near the right edge the menu moves left by what it would stick out,
  // keeping its width; only a menu wider than the screen is cut.
  if (right > screen.right) {
    left -= right - screen.right;
    right = screen.right;
  }
  left = std::max<int>(left, screen.left);
  right = std::max<int>(left, std::min<int>(right, screen.right));
  // Drops any partial row at the bottom: a height of 590 with rows of 20 becomes 580.
  bottom = top + ((bottom - top) / h) * h;
  *menuRect = Rect{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)};
}

// Scrolls by one row per call while the mouse rests in an arrow strip; further scrolling needs
// further find messages. Find must have refreshed the metrics first. The new virtual top and
// bottom are written into f's tracking data for the caller.
void AutoScroll(MenuRef menu, MenuTypeHandle record, const Rect& menuRect, Point mouse,
                menus::MenuFindData* f) {
  menus::MenuTrackingData& t = f->trackingData;
  int16_t h = stCurrentMenuItemHeight;
  int amount = 0;
  uint32_t pause = 0;
  if (t.virtualMenuTop < menuRect.top && mouse.v >= menuRect.top && mouse.v < menuRect.top + h) {
    amount = h;
    // The outer half of the strip waits 1 and the inner half 10, so moving towards the menu's edge
    // scrolls faster.
    pause = mouse.v < menuRect.top + h / 2 ? 1 : 10;
  } else if (t.virtualMenuBottom > menuRect.bottom && mouse.v < menuRect.bottom &&
             mouse.v >= menuRect.bottom - h) {
    amount = -h;
    pause = mouse.v >= menuRect.bottom - h / 2 ? 1 : 10;
  }
  if (!amount) return;
  menus::MenuTrackingData shown;
  // The fetched data serves only as a test that the menu is being tracked; positions come from f's
  // own tracking data.
  if (!menus::GetMenuTrackingData(menu, &shown)) return;
  int32_t vbottom = t.virtualMenuTop + stCurrentNumMenuItems * h;
  // The hilited row is redrawn plain before the image moves, otherwise its hilite would be
  // scrolled along with it. It has to use the virtual top from before the scroll.
  if (f->previousItem) {
    Rect r = ItemRect(menuRect, t.virtualMenuTop, int16_t(f->previousItem));
    DrawItem(menu, record, menuRect, r, t.virtualMenuTop, vbottom, int16_t(f->previousItem), false, true,
             f->context);
  }
  // Leaves out both strips so that the arrows are not dragged along with the rows.
  Rect between{int16_t(menuRect.top + h), menuRect.left, int16_t(menuRect.bottom - h), menuRect.right};
  DoScrollMenuImage(menu, between, 0, amount, f->context);
  t.virtualMenuTop += amount;
  t.virtualMenuBottom = t.virtualMenuTop + stCurrentNumMenuItems * h;
  // The item that came into view next to the strip.
  int edge = amount > 0 ? between.top : between.bottom - h;
  // Finds the uncovered row from its edge. With a menu from 100 to 300, rows of 20 and the virtual
  // top moved from 40 to 60, edge is 120 and the item is (120 - 60) / 20 + 1 = 4, whose row starts
  // at 120.
  int16_t item = int16_t((edge - t.virtualMenuTop) / h + 1);
  if (item >= 1 && item <= stCurrentNumMenuItems) {
    Rect r = ItemRect(menuRect, t.virtualMenuTop, item);
    DrawItem(menu, record, between, r, t.virtualMenuTop, t.virtualMenuBottom, item, false, true, f->context);
  }
  // Moving away from one end can hide rows there for the first time, so the arrow on the side
  // opposite the mouse is drawn as well.
  if (amount < 0 && t.virtualMenuTop < menuRect.top) DrawArrow(menu, menuRect, true, f->context);
  if (amount > 0 && t.virtualMenuBottom > menuRect.bottom) DrawArrow(menu, menuRect, false, f->context);
  // A strip whose arrow is no longer needed shows its item again.
  if (amount > 0 && t.virtualMenuTop >= menuRect.top)
    DrawItem(menu, record, menuRect, ItemRect(menuRect, t.virtualMenuTop, 1), t.virtualMenuTop,
             t.virtualMenuBottom, 1, false, true, f->context);
  if (amount < 0 && t.virtualMenuBottom <= menuRect.bottom)
    DrawItem(menu, record, menuRect, ItemRect(menuRect, t.virtualMenuTop, stCurrentNumMenuItems),
             t.virtualMenuTop, t.virtualMenuBottom, stCurrentNumMenuItems, false, true, f->context);
  clk::Delay(pause);
}

void Find(MenuRef menu, MenuTypeHandle record, const Rect& menuRect, Point mouse, menus::MenuFindData* f) {
  RefreshMetrics(menu, record);
  menus::MenuTrackingData& t = f->trackingData;
  // Results are cleared first, so a mouse outside the rows or in an arrow strip reports no item.
  t.itemSelected = 0;
  t.itemUnderMouse = 0;
  t.itemRect = Rect{0, 0, 0, 0};
  int16_t h = stCurrentMenuItemHeight;
  Rect active = menuRect;
  // A strip counts as an arrow only while rows are hidden beyond it; otherwise its row can be
  // chosen like the others.
  if (t.virtualMenuTop < menuRect.top) active.top = int16_t(active.top + h);
  if (t.virtualMenuBottom > menuRect.bottom) active.bottom = int16_t(active.bottom - h);
  if (!gfx::PtInRect(mouse, active)) {
    if (gfx::PtInRect(mouse, menuRect)) AutoScroll(menu, record, menuRect, mouse, f);
    return;
  }
  for (int16_t i = 1; i <= stCurrentNumMenuItems; ++i) {
    Rect r = ItemRect(menuRect, t.virtualMenuTop, i);
    // Widened to the menu's edge, because the menu can be wider than the owner's rows and the
    // mouse should still hit them there.
    r.right = menuRect.right;
    if (!gfx::PtInRect(mouse, r)) continue;
    t.itemUnderMouse = i;
    t.itemRect = r;
    // A disabled row is reported as under the mouse but not as selected.
    if (Enabled(menu, record, i)) t.itemSelected = i;
    return;
  }
}

void Hilite(MenuRef menu, MenuTypeHandle record, const Rect& menuRect, menus::MenuHiliteData* d) {
  menus::MenuTrackingData t;
  if (!menus::GetMenuTrackingData(menu, &t)) return;
  RefreshMetrics(menu, record);
  // The old row is restored before the new one is hilited, so if both are the same row it ends up
  // hilited. Item 0 means there is no row for that pass.
  for (int pass = 0; pass < 2; ++pass) {
    int16_t item = int16_t(pass == 0 ? d->previousItem : d->newItem);
    if (!item) continue;
    Rect r = ItemRect(menuRect, t.virtualMenuTop, item);
    DrawItem(menu, record, menuRect, r, t.virtualMenuTop, t.virtualMenuBottom, item, pass == 1, true,
             d->context);
  }
}

}  // namespace

MenuTypeHandle NewMenuRecord(MenuRef menu, ProcRef draw, ProcRef size, ProcRef enable, ProcRef hilite,
                             ProcRef itemRect, bool* isNew) {
  *isNew = false;
  // A menu already registered keeps its first callbacks; the ones passed here are dropped and
  // isNew stays false. It is also false, with a null record, when memory can't be had.
  if (MenuTypeHandle existing = Find_MyMenu(menu)) return existing;
  MenuTypeHandle record(mem::NewClearHandle(sizeof(MenuType)));
  if (!record) return record;
  MenuType* r = *record;
  r->menu = menu;
  r->draw = draw;
  r->size = size;
  r->enable = enable;
  r->hilite = hilite;
  r->itemRect = itemRect;
  Insert_MyMenu(record);
  *isNew = true;
  return record;
}

void EndMenuMessage(gfx::Port saved) {
  // The text and pen settings are reset in the port the handler left current, so this has to come
  // before the saved port is put back.
  if (gfx::GetPort()) {
    gfx::PenNormal();
    gfx::TextFont(0);
    gfx::TextSize(12);
  }
  gfx::SetPort(saved);
}

MenuTypeHandle MakeScrollableMenu(MenuRef menu, MenuDrawProc draw, MenuSizeProc size, MenuEnableProc enable) {
  bool isNew = false;
  MenuTypeHandle record =
      NewMenuRecord(menu, procs::RefOf(draw), procs::RefOf(size), procs::RefOf(enable), 0, 0, &isNew);
  if (!isNew) return record;
  // Drops cached metrics that could belong to an earlier menu with the same reference. The record
  // is already in the list at this point, as it must be: MenuMDEF ignores the size message for a
  // menu it can't find.
  stCurrentMenu = 0;
  menus::SetMenuDefinition(menu, MenuMDEF);
  menus::CalcMenuSize(menu);
  return record;
}

MenuTypeHandle Find_MyMenu(MenuRef menu) {
  for (MenuTypeHandle r = gHeadOfLinkList_MenuType; r && *r; r = MenuTypeHandle((*r)->next))
    if ((*r)->menu == menu) return r;
  return MenuTypeHandle(nullptr);
}

void Insert_MyMenu(MenuTypeHandle record) {
  // One record per menu: a second one for the same menu is not linked, and a record already in the
  // list is left where it is.
  if (!record || !*record || Find_MyMenu((*record)->menu)) return;
  (*record)->previous = nullptr;
  (*record)->next = gHeadOfLinkList_MenuType;
  if (gHeadOfLinkList_MenuType) (*gHeadOfLinkList_MenuType)->previous = record;
  gHeadOfLinkList_MenuType = record;
}

// Only unlinks; freeing the record is up to the caller. The head changes only if it is this
// record, so removing a record that is not linked leaves the list as it was.
void Remove_MyMenu(MenuTypeHandle record) {
  if (!record || !*record) return;
  MenuTypeHandle next((*record)->next), previous((*record)->previous);
  if (previous) (*previous)->next = next;
  else if (gHeadOfLinkList_MenuType == record) gHeadOfLinkList_MenuType = next;
  if (next) (*next)->previous = previous;
  (*record)->next = nullptr;
  (*record)->previous = nullptr;
}

// Only the left edge of rect is used: the top comes from the menu's tracking data, or 0 when there
// is none, and the size from the metrics.
Rect CalcMenuItemBounds(MenuRef menu, MenuTypeHandle record, const Rect& rect, int16_t item) {
  RefreshMetrics(menu, record);
  return ItemRect(rect, VirtualTop(menu), item);
}

void MenuMDEF(int16_t message, MenuRef menu, Rect* menuRect, Point hitPt, int16_t* whichItem) {
  gfx::Port saved = gfx::GetPort();
  MenuTypeHandle record = Find_MyMenu(menu);
  // These two messages are answered without a record, so they work before the menu is registered.
  // Other messages for an unknown menu do nothing except reset and restore the port.
  if (record || message == menus::kMenuThemeSavvyMsg || message == menus::kMenuInitMsg) {
    switch (message) {
      case menus::kMenuDrawMsg:
        // The last parameter changes type with the message: an item number for pop-up and item
        // bounds, but a pointer to a draw, find or hilite structure for those three.
        Draw(menu, record, *menuRect, reinterpret_cast<menus::MenuDrawData*>(whichItem));
        break;
      case menus::kMenuSizeMsg:
        Size(menu, record, hitPt);
        break;
      case menus::kMenuPopUpMsg:
        PopUp(menu, record, menuRect, hitPt, whichItem);
        break;
      case menus::kMenuCalcItemMsg:
        *menuRect = CalcMenuItemBounds(menu, record, *menuRect, *whichItem);
        break;
      case menus::kMenuThemeSavvyMsg:
        *whichItem = menus::kThemeSavvyMenuResponse;
        break;
      case menus::kMenuInitMsg:
        *whichItem = 0;
        break;
      case menus::kMenuDisposeMsg:
        // Unlinking comes first because it reads the record's links. The cached metrics are then
        // forgotten, since a later menu could be given the same reference.
        Remove_MyMenu(record);
        mem::DisposeHandle(record);
        if (stCurrentMenu == menu) stCurrentMenu = 0;
        break;
      case menus::kMenuFindItemMsg:
        Find(menu, record, *menuRect, hitPt, reinterpret_cast<menus::MenuFindData*>(whichItem));
        break;
      case menus::kMenuHiliteItemMsg:
        Hilite(menu, record, *menuRect, reinterpret_cast<menus::MenuHiliteData*>(whichItem));
        break;
      default:
        break;
    }
  }
  EndMenuMessage(saved);
}

void DoEraseMenuBackground(MenuRef menu, const Rect& rect, gfx::Port context) {
  menus::EraseMenuBackground(menu, rect, context);
}

// A positive vertical moves the rows down, as AutoScroll does to show earlier ones.
void DoScrollMenuImage(MenuRef menu, const Rect& rect, int horizontal, int vertical, gfx::Port context) {
  menus::ScrollMenuImage(menu, rect, horizontal, vertical, context);
}
