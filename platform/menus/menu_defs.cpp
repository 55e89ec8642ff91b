// Menu definitions: dispatching messages to a menu's definition, menu sizes,
// the standard definition of text menus, and the appearance calls that every
// definition draws with (background, item states, scroll arrows).
//
// The standard definition lays items out as one column: text rows of
// kStandardItemHeight, separators of kSeparatorHeight, a mark column at the
// left and the command key at the right. It does not scroll; a menu taller
// than the screen is cut.
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/menus/menu_internal.h"
#include "platform/menus/menu_tracking.h"
#include "platform/text/text_box.h"

namespace menus {
namespace {

Rect gScreen{0, 0, 768, 1024};
Point gShift{0, 0};
MenuArrowProc gArrowProc = nullptr;
constexpr int16_t kArrowSize = 16;

constexpr int kMarkColumn = 20;
constexpr int kKeyColumn = 44;
constexpr int kRightPad = 12;
constexpr int kKeyGap = 16;  // between an item's text and its command key
constexpr int16_t kMinWidth = 60;

struct Palette {
  double r, g, b;
};
constexpr Palette kBackground{0.97, 0.97, 0.97};
constexpr Palette kSelection{0.20, 0.45, 0.86};
constexpr Palette kText{0.10, 0.10, 0.10};
constexpr Palette kSelectedText{1.0, 1.0, 1.0};
constexpr Palette kDisabledText{0.60, 0.60, 0.60};

void Fill(cairo_t* cr, const Rect& r, Palette c) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(cr);
  cairo_restore(cr);
}

RGBColor ToRGB(Palette c) {
  return RGBColor{uint16_t(c.r * 65535), uint16_t(c.g * 65535), uint16_t(c.b * 65535)};
}

cairo_t* CurrentCairo() {
  gfx::Port port = gfx::GetPort();
  return port ? gfx::GetPortCairo(port) : nullptr;
}

txt::TextSpec MenuFont() {
  txt::TextSpec spec;
  spec.size = 12;
  return spec;
}

// The key as the desktop's menus write it ("Shift+Ctrl+S"): the desktop's
// keys in place of ours, as the display backend maps them (Control is the
// Command key, Alt the Option key, Super the Control key).
std::string KeyText(const ItemRec& it) {
  if (!it.key) return std::string();
  std::string s;
  if (it.modifiers & kMenuShiftModifier) s += "Shift+";
  if (!(it.modifiers & kMenuNoCommandModifier)) s += "Ctrl+";
  if (it.modifiers & kMenuOptionModifier) s += "Alt+";
  if (it.modifiers & kMenuControlModifier) s += "Super+";
  s += char(std::toupper(static_cast<unsigned char>(it.key)));
  return s;
}

int16_t RowHeight(const ItemRec& it) { return it.separator ? kSeparatorHeight : kStandardItemHeight; }

// The virtual top the items of a shown menu start from; the menu's top otherwise.
int32_t VirtualTop(MenuRef menu, const Rect& menuRect) {
  ShownMenu* s = FindShown(menu);
  return s ? s->data.virtualMenuTop : menuRect.top;
}

Rect StandardItemRect(MenuRec* m, const Rect& menuRect, int32_t virtualTop, MenuItemIndex item) {
  int32_t top = virtualTop;
  for (MenuItemIndex i = 1; i < item && i <= m->items.size(); ++i) top += RowHeight(m->items[i - 1]);
  int16_t h = item >= 1 && item <= m->items.size() ? RowHeight(m->items[item - 1]) : 0;
  return Rect{int16_t(top), menuRect.left, int16_t(top + h), menuRect.right};
}

struct StandardDrawData {
  MenuRef menu;
  MenuItemIndex item;
  int16_t state;
};

void DrawStandardItemContent(const Rect* r, int16_t, bool, intptr_t userData) {
  const StandardDrawData* d = reinterpret_cast<const StandardDrawData*>(userData);
  ItemRec* it = Item(d->menu, d->item);
  cairo_t* cr = CurrentCairo();
  if (!it || !cr) return;
  if (it->separator) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.80, 0.80, 0.80);
    double y = (r->top + r->bottom) / 2 + 0.5;
    cairo_move_to(cr, r->left + 1, y);
    cairo_line_to(cr, r->right - 1, y);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
    return;
  }
  Palette c = d->state == kThemeMenuDisabled ? kDisabledText
              : d->state == kThemeMenuSelected ? kSelectedText
                                                : kText;
  cairo_save(cr);
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
  txt::TextSpec spec = MenuFont();
  double baseline = r->bottom - 5;
  if (it->mark == kCheckMark) txt::DrawLabel(cr, "\u2713", spec, r->left + 5, baseline);
  else if (it->mark == kDiamondMark) txt::DrawLabel(cr, "\u25C6", spec, r->left + 5, baseline);
  else if (it->mark) txt::DrawLabel(cr, std::string(1, char(it->mark & 0x7F)), spec, r->left + 5, baseline);
  txt::DrawLabel(cr, it->text, spec, r->left + kMarkColumn, baseline);
  if (it->submenu) {
    txt::DrawLabel(cr, "\u25B8", spec, r->right - kRightPad - 4, baseline);
  } else if (it->key) {
    std::string key = KeyText(*it);
    double w = txt::TextBoxWidth(key.data(), key.size(), spec);
    txt::DrawLabel(cr, key, spec, r->right - kRightPad - w, baseline);
  }
  cairo_restore(cr);
}

void StandardDrawItem(MenuRef menu, MenuRec* m, const Rect& menuRect, int32_t virtualTop,
                      MenuItemIndex item, bool hilited) {
  Rect r = StandardItemRect(m, menuRect, virtualTop, item);
  ItemRec& it = m->items[item - 1];
  int16_t state = !IsMenuItemSelectable(menu, item) && !it.separator ? kThemeMenuDisabled
                  : hilited && !it.separator                         ? kThemeMenuSelected
                                                                      : kThemeMenuActive;
  StandardDrawData d{menu, item, state};
  DrawThemeMenuItem(menuRect, r, virtualTop, virtualTop + GetMenuHeight(menu), state,
                    kThemeMenuItemPlain, DrawStandardItemContent, reinterpret_cast<intptr_t>(&d));
}

void StandardSize(MenuRef menu, MenuRec* m, Point greatest) {
  txt::TextSpec spec = MenuFont();
  int width = 0, height = 0;
  for (const ItemRec& it : m->items) {
    height += RowHeight(it);
    if (it.separator) continue;
    int w = kMarkColumn + int(txt::TextBoxWidth(it.text.data(), it.text.size(), spec) + 0.999);
    if (it.submenu) {
      w += kKeyColumn;
    } else if (it.key) {
      // Keys with modifiers ("Shift+Ctrl+S") are wider than the column of a plain key.
      std::string key = KeyText(it);
      w += std::max(kKeyColumn, int(txt::TextBoxWidth(key.data(), key.size(), spec) + 0.999) + kKeyGap);
    }
    width = std::max(width, w + kRightPad);
  }
  if (greatest.v > 0) height = std::min<int>(height, greatest.v);
  if (greatest.h > 0) width = std::min<int>(width, greatest.h);
  SetMenuWidth(menu, int16_t(std::max<int>(width, kMinWidth)));
  SetMenuHeight(menu, int16_t(height));
}

}  // namespace

// --- dispatch and sizes -----------------------------------------------------------
void CallMenuDefinition(MenuRef menu, int16_t message, Rect* menuRect, Point hitPt,
                        int16_t* whichItem) {
  MenuRec* m = Rec(menu);
  if (!m) return;
  Rect noRect{0, 0, 0, 0};
  int16_t noItem = 0;
  MenuDefProc def = m->definition ? m->definition : StandardMenuDef;
  def(message, menu, menuRect ? menuRect : &noRect, hitPt, whichItem ? whichItem : &noItem);
}

void SetMenuDefinition(MenuRef menu, MenuDefProc proc) {
  MenuRec* m = Rec(menu);
  if (!m) return;
  if (m->definition) SendDefMessage(menu, kMenuDisposeMsg, nullptr, Point{0, 0}, nullptr);
  m = Rec(menu);  // the old definition had the menu for its own; it is still ours
  if (!m) return;
  m->definition = proc;
  m->sizeValid = false;
  int16_t answer = 0;
  SendDefMessage(menu, kMenuInitMsg, nullptr, Point{0, 0}, &answer);
}

MenuDefProc GetMenuDefinition(MenuRef menu) {
  MenuRec* m = Rec(menu);
  return m ? m->definition : nullptr;
}

int16_t GetMenuWidth(MenuRef menu) {
  MenuRec* m = Rec(menu);
  return m ? m->width : 0;
}

int16_t GetMenuHeight(MenuRef menu) {
  MenuRec* m = Rec(menu);
  return m ? m->height : 0;
}

void SetMenuWidth(MenuRef menu, int16_t width) {
  if (MenuRec* m = Rec(menu)) m->width = width;
}

void SetMenuHeight(MenuRef menu, int16_t height) {
  if (MenuRec* m = Rec(menu)) m->height = height;
}

void CalcMenuSize(MenuRef menu) {
  if (!Rec(menu)) return;
  // The greatest size: the screen below the menu bar, less a margin.
  Point greatest{int16_t(gScreen.bottom - gScreen.top - GetMBarHeight() - 10),
                 int16_t(gScreen.right - gScreen.left)};
  SendDefMessage(menu, kMenuSizeMsg, nullptr, greatest, nullptr);
  if (MenuRec* m = Rec(menu)) m->sizeValid = true;
}

bool IsMenuSizeInvalid(MenuRef menu) {
  MenuRec* m = Rec(menu);
  return !m || !m->sizeValid;
}

void InvalidateMenuSize(MenuRef menu) {
  if (MenuRec* m = Rec(menu)) m->sizeValid = false;
}

Rect GetMenuScreenBounds() { return gScreen; }
void SetMenuScreenBounds(const Rect& bounds) { gScreen = bounds; }
void SetMenuScreenShift(Point shift) { gShift = shift; }
Rect GetMenuVisibleBounds() {
  auto less = [](int16_t a, int16_t b) { return int16_t(std::clamp(a - b, -32768, 32767)); };
  return Rect{less(gScreen.top, gShift.v), less(gScreen.left, gShift.h), less(gScreen.bottom, gShift.v),
              less(gScreen.right, gShift.h)};
}
int16_t GetMBarHeight() { return kMenuBarHeight; }

// --- the standard definition ----------------------------------------------------------
void StandardMenuDef(int16_t message, MenuRef menu, Rect* menuRect, Point hitPt, int16_t* whichItem) {
  MenuRec* m = Rec(menu);
  if (!m) return;
  switch (message) {
    case kMenuSizeMsg:
      StandardSize(menu, m, hitPt);
      break;
    case kMenuDrawMsg: {
      MenuDrawData* d = reinterpret_cast<MenuDrawData*>(whichItem);
      DrawThemeMenuBackground(*menuRect, kThemeMenuTypePullDown);
      for (MenuItemIndex i = 1; i <= m->items.size(); ++i)
        StandardDrawItem(menu, m, *menuRect, d->trackingData.virtualMenuTop, i,
                         i == d->trackingData.itemSelected);
      break;
    }
    case kMenuCalcItemMsg:
      *menuRect = StandardItemRect(m, *menuRect, VirtualTop(menu, *menuRect), MenuItemIndex(*whichItem));
      break;
    case kMenuPopUpMsg: {
      // Put the item asked for at the point, then keep the menu on the screen.
      if (!m->sizeValid) CalcMenuSize(menu);
      Rect screen = *menuRect;
      MenuItemIndex item = MenuItemIndex(std::max<int16_t>(*whichItem, 1));
      Rect first{0, 0, 0, 0};
      int offset = StandardItemRect(m, first, 0, item).top;
      int top = hitPt.h - offset, left = hitPt.v;
      int height = GetMenuHeight(menu), width = GetMenuWidth(menu);
      top = std::max<int>(top, screen.top + kMenuBarHeight);
      top = std::min<int>(top, screen.bottom - height);
      left = std::max<int>(std::min<int>(left, screen.right - width), screen.left);
      *menuRect = Rect{int16_t(top), int16_t(left), int16_t(top + height), int16_t(left + width)};
      *whichItem = int16_t(top);
      break;
    }
    case kMenuFindItemMsg: {
      MenuFindData* d = reinterpret_cast<MenuFindData*>(whichItem);
      MenuTrackingData& t = d->trackingData;
      t.itemSelected = t.itemUnderMouse = 0;
      t.itemRect = Rect{0, 0, 0, 0};
      if (!gfx::PtInRect(hitPt, *menuRect)) break;
      for (MenuItemIndex i = 1; i <= m->items.size(); ++i) {
        Rect r = StandardItemRect(m, *menuRect, t.virtualMenuTop, i);
        if (!gfx::PtInRect(hitPt, r)) continue;
        t.itemUnderMouse = i;
        t.itemRect = r;
        if (IsMenuItemSelectable(menu, i)) t.itemSelected = i;
        break;
      }
      break;
    }
    case kMenuHiliteItemMsg: {
      MenuHiliteData* d = reinterpret_cast<MenuHiliteData*>(whichItem);
      int32_t vt = VirtualTop(menu, *menuRect);
      if (d->previousItem && d->previousItem <= m->items.size())
        StandardDrawItem(menu, m, *menuRect, vt, d->previousItem, false);
      if (d->newItem && d->newItem <= m->items.size())
        StandardDrawItem(menu, m, *menuRect, vt, d->newItem, true);
      break;
    }
    case kMenuThemeSavvyMsg:
      *whichItem = kThemeSavvyMenuResponse;
      break;
    case kMenuInitMsg:
      *whichItem = 0;
      break;
    default:
      break;
  }
}

// --- appearance ---------------------------------------------------------------------
void DrawMenuBar(gfx::Port port, uint16_t hilitedTitle) {
  cairo_t* cr = port ? gfx::GetPortCairo(port) : nullptr;
  if (!cr) return;
  Rect screen = GetMenuScreenBounds();
  Rect bar{screen.top, screen.left, int16_t(screen.top + GetMBarHeight()), screen.right};
  Fill(cr, bar, kBackground);
  Fill(cr, Rect{int16_t(bar.bottom - 1), bar.left, bar.bottom, bar.right}, Palette{0.80, 0.80, 0.80});
  txt::TextSpec spec = MenuFont();
  for (uint16_t i = 1; i <= CountMenuBarMenus(); ++i) {
    MenuRef menu = GetMenuBarMenu(i);
    Rect title = GetMenuTitleRect(i);
    bool hilited = i == hilitedTitle;
    if (hilited) Fill(cr, Rect{title.top, title.left, int16_t(title.bottom - 1), title.right}, kSelection);
    Palette c = !IsMenuItemEnabled(menu, 0) ? kDisabledText : hilited ? kSelectedText : kText;
    cairo_save(cr);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    txt::DrawLabel(cr, GetMenuTitle(menu), spec, title.left + 10, title.bottom - 6);
    cairo_restore(cr);
  }
}

void SetMenuArrowProc(MenuArrowProc proc) { gArrowProc = proc; }
bool MenuArrowProcInstalled() { return gArrowProc != nullptr; }

void DrawThemeMenuBackground(const Rect& rect, uint16_t) {
  if (cairo_t* cr = CurrentCairo()) Fill(cr, rect, kBackground);
}

void EraseMenuBackground(MenuRef, const Rect& rect, gfx::Port context) {
  gfx::Port port = context ? context : gfx::GetPort();
  if (cairo_t* cr = port ? gfx::GetPortCairo(port) : nullptr) Fill(cr, rect, kBackground);
}

void DrawThemeMenuItem(const Rect& menuRect, const Rect& itemRect, int32_t, int32_t, int16_t state,
                       uint16_t itemType, MenuItemDrawingProc proc, intptr_t userData) {
  cairo_t* cr = CurrentCairo();
  if (!cr) return;
  Rect r;
  if (!gfx::SectRect(itemRect, menuRect, &r)) return;
  uint16_t kind = itemType & 0xFF;
  if (kind == kThemeMenuItemScrollUpArrow || kind == kThemeMenuItemScrollDownArrow) {
    Fill(cr, r, kBackground);
    if (!gArrowProc) return;
    const Point where{int16_t((r.top + r.bottom - kArrowSize) / 2), int16_t((r.left + r.right - kArrowSize) / 2)};
    cairo_save(cr);
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);
    gArrowProc(kind == kThemeMenuItemScrollUpArrow, where);
    if (state == kThemeMenuDisabled) {
      cairo_set_source_rgba(cr, kBackground.r, kBackground.g, kBackground.b, 0.6);
      cairo_rectangle(cr, where.h, where.v, kArrowSize, kArrowSize);
      cairo_fill(cr);
    }
    cairo_restore(cr);
    return;
  }
  if (!(itemType & kThemeMenuItemNoBackground)) Fill(cr, r, kBackground);
  if (state == kThemeMenuSelected) Fill(cr, r, kSelection);
  gfx::RGBForeColor(ToRGB(state == kThemeMenuDisabled ? kDisabledText
                          : state == kThemeMenuSelected ? kSelectedText
                                                        : kText));
  if (proc) {
    cairo_save(cr);
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);
    proc(&itemRect, 32, true, userData);
    cairo_restore(cr);
  }
}

void ScrollMenuImage(MenuRef, const Rect& rect, int dh, int dv, gfx::Port context) {
  gfx::Port port = context ? context : gfx::GetPort();
  cairo_t* cr = port ? gfx::GetPortCairo(port) : nullptr;
  if (!cr) return;
  int w = rect.right - rect.left, h = rect.bottom - rect.top;
  if (w <= 0 || h <= 0) return;
  // Copy the area out, clear it, and paint the copy back shifted, clipped.
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* c2 = cairo_create(copy);
  cairo_set_source_surface(c2, gfx::GetPortSurface(port), -(rect.left - gfx::GetPortOrigin(port).h),
                           -(rect.top - gfx::GetPortOrigin(port).v));
  cairo_paint(c2);
  cairo_destroy(c2);
  cairo_save(cr);
  cairo_rectangle(cr, rect.left, rect.top, w, h);
  cairo_clip(cr);
  Fill(cr, rect, kBackground);
  cairo_set_source_surface(cr, copy, rect.left + dh, rect.top + dv);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(copy);
}

}  // namespace menus

namespace menus {

std::vector<ShownMenu>& ShownMenus() {
  static std::vector<ShownMenu> shown;
  return shown;
}

ShownMenu* FindShown(MenuRef menu) {
  for (ShownMenu& s : ShownMenus())
    if (s.menu == menu) return &s;
  return nullptr;
}

bool GetMenuTrackingData(MenuRef menu, MenuTrackingData* out) {
  ShownMenu* s = FindShown(menu);
  if (!s) return false;
  if (out) *out = s->data;
  return true;
}

}  // namespace menus
