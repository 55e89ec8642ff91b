// GraphicsMDEF: drawing, finding, hiliting, sizing and placing swatch menus.
//
// What the procedures draw is colour-matched from the program's working
// space to the display, around the draw and the hilite alike, as the palette
// controls and the slides are; without either profile it is drawn unmatched.
#include "ui/menus/graphics_menus.h"

#include <algorithm>

#include "drawkit/color_management.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"

namespace {

// Answers the menu messages of registered swatch menus. GraphicsMDEF looks up the menu's record,
// keeps it here and passes the message to a helper, which reaches the owner's procedures through
// it. Draw also keeps the menu rectangle, which Hilite and the two content callbacks use, so a
// hilite relies on an earlier draw. MakeGraphicsMenu has to register a menu before anything but
// the theme query is answered.
MenuTypeHandle stc_MyMenu;
Rect stc_MenuRect{0, 0, 0, 0};

// F has to match the type the reference was made from; the size procedure, for one, fills height
// before width here, unlike MenuSizeProc. Callers test the result for null.
template <class F>
F* Proc(ProcRef ref) {
  return procs::Get<F>(ref);
}

// A menu without the procedure gets an empty rectangle, which no mouse point can hit.
Rect ItemRectOf(MenuRef menu, const Rect& menuRect, int16_t item) {
  Rect r{0, 0, 0, 0};
  if (auto rect = Proc<void(MenuRef, const Rect*, Rect*, int16_t)>((*stc_MyMenu)->itemRect))
    rect(menu, &menuRect, &r, item);
  return r;
}

int16_t Enabled(MenuRef menu, int16_t item) {
  auto enable = Proc<int16_t(MenuRef, int16_t)>((*stc_MyMenu)->enable);
  return enable ? enable(menu, item) : 1;
}

// The theme's callbacks: the draw and the hilite procedure in the item's rectangle.
void DrawItemContent(const Rect*, int16_t, bool, intptr_t userData) {
  // userData is the address of a local in Draw's loop, so this has to run before DrawThemeMenuItem
  // returns.
  auto* d = reinterpret_cast<GraphicsDrawingData*>(userData);
  Rect r = ItemRectOf(d->menu, stc_MenuRect, d->item);
  gfx::ClipRect(r);
  if (auto draw = Proc<void(MenuRef, const Rect*, int16_t, intptr_t)>((*d->record)->draw))
    draw(d->menu, &r, d->item, userData);
}

void HiliteItemContent(const Rect*, int16_t, bool, intptr_t userData) {
  auto* d = reinterpret_cast<GraphicsDrawingData*>(userData);
  Rect r = ItemRectOf(d->menu, stc_MenuRect, d->item);
  gfx::ClipRect(r);
  if (auto hilite = Proc<void(MenuRef, const Rect*, int16_t, bool)>((*d->record)->hilite))
    hilite(d->menu, &r, d->item, d->state == menus::kThemeMenuSelected);
}

void Draw(MenuRef menu, const Rect& menuRect, menus::MenuDrawData* md) {
  const DisplayColorMatching matching;
  stc_MenuRect = menuRect;
  const gfx::OwnedRgn ownedSaved = gfx::NewOwnedRgn();
  const RgnHandle saved = ownedSaved.Get();
  gfx::GetClip(saved);
  gfx::ClipRect(menuRect);
  menus::EraseMenuBackground(menu, menuRect, md->context);
  menus::DrawThemeMenuBackground(menuRect, menus::kThemeMenuTypePullDown);
  int16_t count = int16_t(menus::CountMenuItems(menu));
  for (int16_t i = 1; i <= count; ++i) {
    // The disabled state reaches only the owner's procedure; the theme is told active for each
    // item, so dimming is up to draw.
    GraphicsDrawingData d{menu, md->context, i,
                          int16_t(Enabled(menu, i) ? menus::kThemeMenuActive : menus::kThemeMenuDisabled),
                          stc_MyMenu};
    Rect r = ItemRectOf(menu, menuRect, i);
    // The previous item's callback left the clip at its own cell; without this the next item would
    // be cut to that cell.
    gfx::ClipRect(menuRect);
    menus::DrawThemeMenuItem(menuRect, r, md->trackingData.virtualMenuTop, md->trackingData.virtualMenuBottom,
                             menus::kThemeMenuActive, menus::kThemeMenuItemPlain, DrawItemContent,
                             reinterpret_cast<intptr_t>(&d));
  }
  gfx::SetClip(saved);
}

// Pass 0 redraws the item being left as plain, pass 1 the one being entered as selected. Going
// from item 5 to none (0) runs only pass 0. Both passes use the hilite procedure, not draw.
void Hilite(MenuRef menu, menus::MenuHiliteData* h) {
  menus::MenuTrackingData t;
  if (!menus::GetMenuTrackingData(menu, &t)) return;
  const DisplayColorMatching matching;
  const gfx::OwnedRgn ownedSaved = gfx::NewOwnedRgn();
  const RgnHandle saved = ownedSaved.Get();
  gfx::GetClip(saved);
  for (int pass = 0; pass < 2; ++pass) {
    int16_t item = int16_t(pass == 0 ? h->previousItem : h->newItem);
    if (!item) continue;
    int16_t state = pass == 0 ? menus::kThemeMenuActive : menus::kThemeMenuSelected;
    GraphicsDrawingData d{menu, h->context, item, state, stc_MyMenu};
    Rect r = ItemRectOf(menu, stc_MenuRect, item);
    gfx::ClipRect(r);
    // Only the item being left is erased, so nothing of its hilite stays under the plain version.
    if (pass == 0) menus::EraseMenuBackground(menu, r, h->context);
    menus::DrawThemeMenuItem(stc_MenuRect, r, t.virtualMenuTop, t.virtualMenuBottom, state,
                             menus::kThemeMenuItemPlain, HiliteItemContent, reinterpret_cast<intptr_t>(&d));
  }
  gfx::SetClip(saved);
}

void Find(MenuRef menu, const Rect& menuRect, Point mouse, menus::MenuFindData* f) {
  menus::MenuTrackingData& t = f->trackingData;
  t.itemSelected = t.itemUnderMouse = 0;
  t.itemRect = Rect{0, 0, 0, 0};
  int16_t count = int16_t(menus::CountMenuItems(menu));
  for (int16_t i = 1; i <= count; ++i) {
    Rect r = ItemRectOf(menu, menuRect, i);
    if (!gfx::PtInRect(mouse, r)) continue;
    t.itemUnderMouse = i;
    t.itemRect = r;
    // A disabled item is still reported under the mouse, but with nothing selected.
    t.itemSelected = Enabled(menu, i) ? i : 0;
    return;
  }
}

void Size(MenuRef menu, Point hitPt) {
  Rect screen = menus::GetMenuScreenBounds();
  // A positive hitPt coordinate is the largest size allowed on that axis; otherwise the screen
  // sets it, less the menu bar and 10 pixels in height.
  int greatestV = hitPt.v > 0 ? hitPt.v : screen.bottom - screen.top - menus::GetMBarHeight() - 10;
  int greatestH = hitPt.h > 0 ? hitPt.h : screen.right - screen.left;
  int16_t count = 0, height = 0, width = 0;
  if (auto size = Proc<void(MenuRef, int16_t*, int16_t*, int16_t*)>((*stc_MyMenu)->size))
    size(menu, &count, &height, &width);
  menus::SetMenuHeight(menu, int16_t(std::min<int>(height, greatestV)));
  menus::SetMenuWidth(menu, int16_t(std::min<int>(width, greatestH)));
}

// One axis of the placement: the start moved so that length fits in [lo, hi).
int Place(int start, int length, int lo, int hi) {
  // Past this test length is smaller than the span, so pulling the start back from hi can't take
  // it below lo. Start 700 with length 200 in [0, 800) gives 600.
  if (length >= hi - lo) return lo;
  if (start < lo) start = lo;
  if (start + length > hi) start = hi - length;
  return start;
}

}  // namespace

void PlaceGraphicsPopUp(MenuRef menu, Rect* menuRect, Point hitPt, int16_t* whichItem) {
  Rect screen = *menuRect;  // the layer sends the screen's bounds
  int height = menus::GetMenuHeight(menu), width = menus::GetMenuWidth(menu);
  // The point's h gives the top and its v the left. With h 600, height 274 and a screen from 0 to
  // 768, the top becomes 494.
  int top = Place(hitPt.h, height, screen.top, screen.bottom);
  int left = Place(hitPt.v, width, screen.left, screen.right);
  int bottom = height >= screen.bottom - screen.top ? screen.bottom : top + height;
  int right = width >= screen.right - screen.left ? screen.right : left + width;
  *menuRect = Rect{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)};
  *whichItem = int16_t(top);
}

MenuTypeHandle MakeGraphicsMenu(MenuRef menu, GraphicsDrawProc draw, GraphicsSizeProc size,
                                MenuEnableProc enable, GraphicsHiliteProc hilite,
                                GraphicsItemRectProc itemRect) {
  bool isNew = false;
  MenuTypeHandle record = NewMenuRecord(menu, procs::RefOf(draw), procs::RefOf(size), procs::RefOf(enable),
                                        procs::RefOf(hilite), procs::RefOf(itemRect), &isNew);
  if (!isNew) return record;
  menus::SetMenuDefinition(menu, GraphicsMDEF);
  int16_t count = 0, height = 0, width = 0;
  if (size) size(menu, &count, &height, &width);
  menus::SetMenuHeight(menu, height);
  menus::SetMenuWidth(menu, width);
  // A negative count would turn into a huge one as uint16_t: -1 becomes 65535.
  menus::SetMenuItemCount(menu, uint16_t(std::max<int16_t>(count, 0)));
  menus::CalcMenuSize(menu);
  return record;
}

void GraphicsMDEF(int16_t message, MenuRef menu, Rect* menuRect, Point hitPt, int16_t* whichItem) {
  gfx::Port saved = gfx::GetPort();
  stc_MyMenu = Find_MyMenu(menu);
  // The theme query needs no record, so it is answered for unregistered menus too; their other
  // messages only reach EndMenuMessage.
  if (stc_MyMenu || message == menus::kMenuThemeSavvyMsg) {
    switch (message) {
      case menus::kMenuDrawMsg:
        // whichItem points to something different for each message, so the cast has to follow the
        // message.
        Draw(menu, *menuRect, reinterpret_cast<menus::MenuDrawData*>(whichItem));
        break;
      case menus::kMenuSizeMsg:
        Size(menu, hitPt);
        break;
      case menus::kMenuPopUpMsg:
        PlaceGraphicsPopUp(menu, menuRect, hitPt, whichItem);
        break;
      case menus::kMenuThemeSavvyMsg:
        *whichItem = menus::kThemeSavvyMenuResponse;
        break;
      case menus::kMenuDisposeMsg:
        // Unlinked before the block is freed, as the registry's links live in the record; the
        // static is then cleared so that it doesn't keep a dead handle.
        Remove_MyMenu(stc_MyMenu);
        mem::DisposeHandle(stc_MyMenu);
        stc_MyMenu = MenuTypeHandle(nullptr);
        break;
      case menus::kMenuFindItemMsg:
        Find(menu, *menuRect, hitPt, reinterpret_cast<menus::MenuFindData*>(whichItem));
        break;
      case menus::kMenuHiliteItemMsg:
        Hilite(menu, reinterpret_cast<menus::MenuHiliteData*>(whichItem));
        break;
      default:
        break;
    }
  }
  EndMenuMessage(saved);
}
