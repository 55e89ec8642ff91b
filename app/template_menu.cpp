// TMenuMDEF and the drawing of template cells (see template_menu.h).
#include "app/template_menu.h"

#include <algorithm>
#include <cstring>

#include "ui/menus/graphics_menus.h"
#include "drawkit/colors.h"
#include "platform/clock/clock.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/resources/resources.h"
#include "platform/text/port_text.h"

namespace {

// Implements a menu definition that shows a grid of template pictures and scrolls it by rows.
// MakePlottingMenu creates a record holding the grid and the template procedure, and TMenuMDEF
// looks that record up for each message and hands it to the sizing, drawing, finding or hiliting
// code. TemplateCellRect is the one place that turns an item index into a position, so drawing and
// hit testing agree. The visible row range lives in the record: sizing sets it and scrolling moves
// it. The shown rectangle is kept in gShownMenuRect between messages.
constexpr int16_t kCellInset = 3;
// The painted height of an arrow, 3 pixels less than kTemplateArrowBand, which governs the layout
// and the area that reacts to the mouse.
constexpr int16_t kArrowStrip = 19;
// In ticks of a sixtieth of a second, so a sixth of a second per row.
constexpr uint32_t kScrollPauseTicks = 10;

// The rectangle of the template menu shown last (hilite messages carry none).
Rect gShownMenuRect{0, 0, 0, 0};

struct Grid {
  int16_t first, last, rows, columns, scrolling;
};

// A snapshot: it does not follow later changes to the record. Columns are raised to at least 1
// because callers divide by them.
Grid GridOf(MenuTypeHandle record) {
  const MenuType* r = *record;
  return Grid{r->firstVisible, r->lastVisible, r->rowCount, std::max<int16_t>(r->columnCount, 1), r->scrolling};
}

TemplateProc ProcOf(MenuTypeHandle record) { return procs::Get<int16_t(int16_t, int16_t, TemplateDesc*)>((*record)->draw); }

int16_t ItemCount(MenuRef menu) { return int16_t(menus::CountMenuItems(menu)); }

// What the theme's item callback is handed.
struct CellDrawing {
  int16_t menuID;
  int16_t index;
};

void DrawCellContent(const Rect* itemRect, int16_t, bool, intptr_t userData) {
  const CellDrawing* d = reinterpret_cast<const CellDrawing*>(userData);
  Rect r = *itemRect;
  gfx::InsetRect(&r, kCellInset, kCellInset);
  DrawOneTemplate(d->menuID, r, d->index, false);
}

void DrawCell(MenuRef menu, MenuTypeHandle record, const Rect& menuRect, int16_t index, bool hilited,
              bool erase, int32_t virtualTop, int32_t virtualBottom, gfx::Port context) {
  Rect cell = TemplateCellRect(record, menuRect, index);
  MenuItemIndex item = MenuItemIndex(index + 1);
  // Disabled wins over hilited, so a disabled cell never looks selected.
  int16_t state = !menus::IsMenuItemEnabled(menu, item) ? menus::kThemeMenuDisabled
                  : hilited                              ? menus::kThemeMenuSelected
                                                         : menus::kThemeMenuActive;
  if (erase) DoEraseMenuBackground(menu, cell, context);
  CellDrawing d{menus::GetMenuID(menu), index};
  menus::DrawThemeMenuItem(menuRect, cell, virtualTop, virtualBottom, state, menus::kThemeMenuItemHierarchical,
                           DrawCellContent, reinterpret_cast<intptr_t>(&d));
}

void DrawArrows(MenuRef menu, MenuTypeHandle record, const Rect& menuRect, gfx::Port context) {
  Grid g = GridOf(record);
  if (!g.scrolling) return;
  // Item 0 stands for the menu as a whole.
  bool enabled = menus::IsMenuItemEnabled(menu, 0);
  Rect top{menuRect.top, menuRect.left, int16_t(menuRect.top + kArrowStrip), menuRect.right};
  Rect bottom{int16_t(menuRect.bottom - kArrowStrip), menuRect.left, menuRect.bottom, menuRect.right};
  int16_t state = enabled ? menus::kThemeMenuActive : menus::kThemeMenuDisabled;
  // The strip is repainted even when no arrow is due, which removes an old arrow once the first or
  // last row is reached.
  DoEraseMenuBackground(menu, top, context);
  if (g.first > 0)
    menus::DrawThemeMenuItem(menuRect, top, menuRect.top, menuRect.bottom, state,
                             menus::kThemeMenuItemScrollUpArrow, nullptr, 0);
  else
    menus::DrawThemeMenuBackground(top, menus::kThemeMenuTypePullDown);
  DoEraseMenuBackground(menu, bottom, context);
  if (g.last < g.rows - 1)
    menus::DrawThemeMenuItem(menuRect, bottom, menuRect.top, menuRect.bottom, state,
                             menus::kThemeMenuItemScrollDownArrow, nullptr, 0);
  else
    menus::DrawThemeMenuBackground(bottom, menus::kThemeMenuTypePullDown);
}

void DrawRows(MenuRef menu, MenuTypeHandle record, const Rect& menuRect, menus::MenuDrawData* md) {
  Grid g = GridOf(record);
  int16_t firstRow = g.scrolling ? g.first : 0;
  int16_t lastRow = g.scrolling ? g.last : int16_t(g.rows - 1);
  int16_t count = ItemCount(menu);
  for (int16_t row = firstRow; row <= lastRow; ++row)
    for (int16_t col = 0; col < g.columns; ++col) {
      int16_t index = int16_t(row * g.columns + col);
      // The last row may be short: 7 items in 3 columns draw index 6 in row 2 and stop at 7.
      if (index >= count) break;
      DrawCell(menu, record, menuRect, index, false, true, md->trackingData.virtualMenuTop,
               md->trackingData.virtualMenuBottom, md->context);
    }
  DrawArrows(menu, record, menuRect, md->context);
}

void Size(MenuRef menu, MenuTypeHandle record, Point hitPt) {
  Rect screen = menus::GetMenuScreenBounds();
  // For the size message hitPt.v can carry the height available; otherwise the limit is the screen
  // less the menu bar and 10 pixels.
  int greatest = menus::kMenuManagerSendsBoundsToDefProc && hitPt.v > 0
                     ? hitPt.v
                     : screen.bottom - screen.top - menus::GetMBarHeight() - 10;
  MenuType* r = *record;
  int columns = std::max<int16_t>(r->columnCount, 1);
  int height = r->rowCount * kTemplateCellHeight, width = columns * kTemplateCellWidth;
  // Both bands are counted before it is known whether they are needed. With 600 pixels available,
  // 5 rows need 535 + 44 = 579 and fit; 6 need 686 and scroll, showing (600 - 38) / 107 = 5 rows
  // in a height of 579.
  if (height + 2 * kTemplateArrowBand > greatest) {
    r->scrolling = 1;
    // At least one row is shown, however little room there is.
    int visible = std::max(1, (greatest - 38) / kTemplateCellHeight);
    height = visible * kTemplateCellHeight + 2 * kTemplateArrowBand;
    r->firstVisible = 0;
    r->lastVisible = int16_t(visible - 1);
  } else {
    // The visible range is left alone here, since its readers check scrolling first.
    r->scrolling = 0;
  }
  menus::SetMenuWidth(menu, int16_t(width));
  menus::SetMenuHeight(menu, int16_t(height));
}

// One row up or down when the mouse rests on an arrow band.
void AutoScroll(MenuRef menu, MenuTypeHandle record, const Rect& menuRect, Point mouse, menus::MenuFindData* f,
                int16_t remembered) {
  Grid g = GridOf(record);
  // 1 brings in the row above and moves the picture down, -1 the row below and moves it up. At
  // either end of the grid direction stays 0 and nothing happens.
  int direction = 0;
  if (mouse.v >= menuRect.top && mouse.v < menuRect.top + kTemplateArrowBand && g.first > 0)
    direction = 1;
  else if (g.last < g.rows - 1 && mouse.v < menuRect.bottom && mouse.v >= menuRect.bottom - kTemplateArrowBand)
    direction = -1;
  if (!direction) return;
  menus::MenuTrackingData& t = f->trackingData;
  // The hilited cell is drawn plain before the move, or its hilite would travel with the picture.
  if (remembered)
    DrawCell(menu, record, menuRect, int16_t(remembered - 1), false, true, t.virtualMenuTop,
             t.virtualMenuBottom, f->context);
  // The band on the far side stays out of the move. The near one is moved along: going up, it
  // lands 107 pixels lower, from 107 to 129 below the menu's top, which the new first row (22 to
  // 129) then covers.
  Rect moved = menuRect;
  if (direction > 0) moved.bottom = int16_t(moved.bottom - kTemplateArrowBand);
  else moved.top = int16_t(moved.top + kTemplateArrowBand);
  int amount = kTemplateCellHeight * direction;
  DoScrollMenuImage(menu, moved, 0, amount, f->context);
  // The virtual bounds follow the picture, so later drawing that reads them matches the scrolled
  // position.
  t.virtualMenuTop += amount;
  t.virtualMenuBottom += amount;
  MenuType* r = *record;
  // The record is updated before drawing because TemplateCellRect takes the first visible row from
  // it. From first row 2, direction 1 gives 1, and row 1 is drawn.
  r->firstVisible = int16_t(r->firstVisible - direction);
  r->lastVisible = int16_t(r->lastVisible - direction);
  int16_t row = direction > 0 ? r->firstVisible : r->lastVisible;
  int16_t count = ItemCount(menu);
  for (int16_t col = 0; col < g.columns; ++col) {
    int16_t index = int16_t(row * g.columns + col);
    if (index < count) {
      DrawCell(menu, record, menuRect, index, false, true, t.virtualMenuTop, t.virtualMenuBottom, f->context);
    } else {
      // Places past the last item still hold pixels from before the scroll and are cleared to
      // background.
      Rect cell = TemplateCellRect(record, menuRect, index);
      DoEraseMenuBackground(menu, cell, f->context);
      menus::DrawThemeMenuBackground(cell, menus::kThemeMenuTypePullDown);
    }
  }
  DrawArrows(menu, record, menuRect, f->context);
  // Paces the scrolling while the mouse rests on a band.
  clk::Delay(kScrollPauseTicks);
}

void Find(MenuRef menu, MenuTypeHandle record, const Rect& menuRect, Point mouse, menus::MenuFindData* f) {
  int16_t remembered = int16_t(f->previousItem);
  menus::MenuTrackingData& t = f->trackingData;
  // Cleared first, so a mouse outside the cells reports no item.
  t.itemUnderMouse = t.itemSelected = 0;
  t.itemRect = Rect{0, 0, 0, 0};
  Grid g = GridOf(record);
  int16_t count = ItemCount(menu);
  int16_t from = g.scrolling ? int16_t(g.first * g.columns) : 0;
  // The last visible row may be short: last row 4 with 3 columns and 14 items gives min(15, 14) -
  // 1 = 13.
  int16_t to = g.scrolling ? int16_t(std::min<int>((g.last + 1) * g.columns, count) - 1) : int16_t(count - 1);
  for (int16_t i = from; i <= to; ++i) {
    Rect cell = TemplateCellRect(record, menuRect, i);
    if (!gfx::PtInRect(mouse, cell)) continue;
    t.itemUnderMouse = MenuItemIndex(i + 1);
    t.itemRect = cell;
    // A disabled cell is reported as under the mouse but not as selected.
    if (menus::IsMenuItemEnabled(menu, MenuItemIndex(i + 1))) t.itemSelected = MenuItemIndex(i + 1);
    return;
  }
  // Reached only when no visible cell was hit. Cells begin below the top band, so resting on that
  // band always gets here.
  if (g.scrolling) AutoScroll(menu, record, menuRect, mouse, f, remembered);
}

void Hilite(MenuRef menu, MenuTypeHandle record, menus::MenuHiliteData* h) {
  menus::MenuTrackingData t;
  if (!menus::GetMenuTrackingData(menu, &t)) return;
  // The previous item is redrawn plain first, then the new one hilited; item 0 means there is
  // none. The place comes from the rectangle that the draw or find message stored.
  for (int pass = 0; pass < 2; ++pass) {
    MenuItemIndex item = pass == 0 ? h->previousItem : h->newItem;
    if (item)
      DrawCell(menu, record, gShownMenuRect, int16_t(item - 1), pass == 1, true, t.virtualMenuTop,
               t.virtualMenuBottom, h->context);
  }
}

}  // namespace

// With 3 columns and first visible row 1, index 7 is row 2, column 1: it lies 22 + 107 pixels
// below the menu's top and 78 from its left. Rows scrolled off above get a rectangle higher than
// the visible ones, so callers limit the index themselves.
Rect TemplateCellRect(MenuTypeHandle record, const Rect& menuRect, int16_t index) {
  Grid g = GridOf(record);
  int row = index / g.columns, column = index % g.columns;
  int top = menuRect.top;
  if (g.scrolling) {
    top += kTemplateArrowBand;
    row -= g.first;
  }
  top += row * kTemplateCellHeight;
  int left = menuRect.left + column * kTemplateCellWidth;
  return Rect{int16_t(top), int16_t(left), int16_t(top + kTemplateCellHeight), int16_t(left + kTemplateCellWidth)};
}

MenuTypeHandle MakePlottingMenu(MenuRef menu, int16_t rows, int16_t columns, int16_t itemCount,
                                TemplateProc templateProc) {
  // Cleared memory starts the record unscrolled at row 0. On failure the menu gets neither items
  // nor this definition.
  MenuTypeHandle record(mem::NewClearHandle(sizeof(MenuType)));
  if (!record) return record;
  MenuType* r = *record;
  r->menu = menu;
  r->rowCount = rows;
  r->columnCount = columns < 1 ? int16_t(1) : columns;
  r->draw = procs::RefOf(templateProc);  // this menu's own template procedure
  // The items carry no text; they exist so that the menu can count, enable and select the cells.
  for (int16_t i = 0; i < itemCount; ++i) menus::AppendMenuItem(menu, "");
  // The record must be registered before the menu is sized, because TMenuMDEF finds it through the
  // menu and skips sizing without it.
  Insert_MyMenu(record);
  menus::SetMenuDefinition(menu, TMenuMDEF);
  menus::CalcMenuSize(menu);
  return record;
}

// The record is reached through the menu's ID, so the menu must be one that GetMenuHandle can
// find. If the menu, its record, its procedure or the template is missing, nothing is drawn.
void DrawOneTemplate(int16_t menuID, const Rect& rect, int16_t index, bool fullWidth) {
  MenuRef menu = menus::GetMenuHandle(menuID);
  MenuTypeHandle record = menu ? Find_MyMenu(menu) : MenuTypeHandle(nullptr);
  TemplateProc proc = record ? ProcOf(record) : nullptr;
  if (!proc) return;
  TemplateDesc desc;
  std::memset(&desc, 0, sizeof desc);
  if (!proc(menuID, index, &desc)) return;
  DrawTheTemplate(desc, rect, fullWidth);
}

// whichItem changes its meaning with the message: it points to drawing, finding or hiliting data,
// or to a plain item number. The cases leave by break rather than return, so the port is restored
// at the end.
void TMenuMDEF(int16_t message, MenuRef menu, Rect* menuRect, Point hitPt, int16_t* whichItem) {
  gfx::Port saved = gfx::GetPort();
  MenuTypeHandle record = Find_MyMenu(menu);
  SetMenuColor(1);
  switch (message) {
    case menus::kMenuDrawMsg:
      if (record) {
        gShownMenuRect = *menuRect;
        DrawRows(menu, record, *menuRect, reinterpret_cast<menus::MenuDrawData*>(whichItem));
      }
      break;
    case menus::kMenuSizeMsg:
      if (record) Size(menu, record, hitPt);
      break;
    case menus::kMenuPopUpMsg:
      PlaceGraphicsPopUp(menu, menuRect, hitPt, whichItem);
      break;
    case menus::kMenuCalcItemMsg:
      // menuRect comes in as the menu's rectangle and goes out as the cell's; item numbers start
      // at 1.
      if (record && whichItem) *menuRect = TemplateCellRect(record, *menuRect, int16_t(*whichItem - 1));
      break;
    case menus::kMenuThemeSavvyMsg:
      *whichItem = menus::kThemeSavvyMenuResponse;
      break;
    case menus::kMenuInitMsg:
      if (whichItem) *whichItem = 0;
      break;
    case menus::kMenuDisposeMsg:
      if (record) {
        // The record belongs to the menu and ends with it; it is unregistered before its memory
        // goes, so no lookup finds a freed handle.
        Remove_MyMenu(record);
        mem::DisposeHandle(record);
      }
      break;
    case menus::kMenuFindItemMsg:
      if (record) {
        gShownMenuRect = *menuRect;
        Find(menu, record, *menuRect, hitPt, reinterpret_cast<menus::MenuFindData*>(whichItem));
      }
      break;
    case menus::kMenuHiliteItemMsg:
      if (record) Hilite(menu, record, reinterpret_cast<menus::MenuHiliteData*>(whichItem));
      break;
    default:
      break;
  }
  StandardGraphics(0);
  gfx::SetPort(saved);
}
