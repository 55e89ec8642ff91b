// The pen and dash dialogs and the dash menu (see pen_dash_dialogs.h).
#include "drawing/tools/pen_dash_dialogs.h"

#include <algorithm>
#include <cstring>

#include "drawkit/dashes.h"
#include "platform/controls/controls.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/menus/menu_tracking.h"
#include "platform/menus/menus.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/menus/custom_menus.h"

namespace {

// Runs the pen width and dash dialogs and draws the line style menu. SetDashes spreads a dash code
// over the dialog's items and installs their procs; clicks change item values and invalidate the
// example, and GetDashes gathers the values into a code again, both for the example and on OK. The
// menu, the pop-up box and the example all draw through DrawDashItem. DashDialog installs the menu
// before the dialog opens and removes it afterwards.
enum : int16_t { kOK = 1, kCancel = 2, kPenCounter = 4 };
enum : int16_t { kDashPopup = 3, kRoundEnds = 4, kNormal = 5, kDouble = 6, kHalf = 7, kExample = 10 };
// A dash code holds the style in its low four bits and the options above them: 0x52 is style 2
// with double and round ends.
constexpr int16_t kStyleBits = 0x0F, kDoubleBit = 0x10, kHalfBit = 0x20, kRoundBit = 0x40;
// Sixteen items are the plain line and styles 1 to 15, as many as the four style bits can hold.
constexpr int16_t kMaxDashItems = 16, kDashMenuWidth = 107, kDashItemHeight = 18;

int32_t Value(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  if (!it) return 0;
  // User items keep their value in the item record even if a control is attached; other items with
  // a control are asked through it. A missing item reads as 0.
  return it->control && it->type != kItemUser ? ctl::GetControlValue(it->control) : it->value;
}

void InvalExample(DialogItemListH items) {
  DialogItem* it = ItemOf(items, kExample);
  if (!it) return;
  WindowRef w = (*items)->window;
  win::InvalWindowRect(w, it->rect);
  // The pop-up's sample follows the style too.
  if (DialogItem* pop = ItemOf(items, kDashPopup)) win::InvalWindowRect(w, pop->rect);
}

// Each entry on a white ground of its own, so that nothing behind the open
// menu shows through it.
void DashMenuDraw(MenuRef, const Rect* r, int16_t item, intptr_t) {
  if (!r) return;
  gfx::RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  gfx::EraseRect(*r);
  // Items count from 1 and styles from 0, so item 1 is the plain line. Samples in the menu are one
  // point wide, 256.
  DrawDashItem(*r, int16_t(item - 1), 256);
}
void DashMenuCalc(MenuRef, int16_t* count, int16_t* width, int16_t* itemHeight) {
  *count = DashMenuItemCount();
  *width = kDashMenuWidth;
  *itemHeight = kDashItemHeight;
}
int16_t DashMenuEnable(MenuRef, int16_t) { return 1; }

// The pop-up box of item 3: a framed box with its arrow and the chosen
// style drawn in it.
void DrawThePopup(DialogItemListH items, int16_t item, const Rect*) {
  DialogItem* it = ItemOf(items, item);
  if (!it) return;
  Rect box = it->rect;
  gfx::PenNormal();
  gfx::RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  gfx::EraseRect(box);
  gfx::FrameRect(box);
  gfx::RGBForeColor(RGBColor{0x8000, 0x8000, 0x8000});
  gfx::MoveTo(box.left + 1, box.bottom);
  gfx::LineTo(box.right, box.bottom);
  gfx::LineTo(box.right, box.top + 1);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  // The arrow, clear of the sample.
  int ax = box.right - 14, ay = (box.top + box.bottom) / 2 - 2;
  // Five rows, each a pixel shorter at both ends, make a triangle pointing down: 9 pixels wide at
  // the top and 1 at the bottom.
  for (int i = 0; i < 5; ++i) {
    gfx::MoveTo(ax + i, ay + i);
    gfx::LineTo(ax + 8 - i, ay + i);
  }
  Rect sample{int16_t(box.top + 2), int16_t(box.left + 1), int16_t(box.bottom - 2), int16_t(box.right - 22)};
  DrawDashItem(sample, int16_t(Value(items, item) - 1), 256);
}

int16_t PopProc(DialogItemListH items, int16_t item, WindowClickParams*) {
  DialogItem* it = ItemOf(items, item);
  MenuRef menu = menus::GetMenuHandle(kDashMenuId);
  if (!it || !menu) return 0;
  // Over the box, as the kit pops a pop-up: one pixel in from its corner.
  const Rect box = GetPopupRect(it);
  Point at = win::LocalToGlobal((*items)->window, Point{int16_t(box.top + 1), int16_t(box.left + 1)});
  int16_t before = int16_t(it->value);
  // The menu opens with the current item over the box. An unset value of 0 is raised to 1, the
  // first item.
  int32_t choice = menus::PopUpMenuSelect(menu, at.v, at.h, MenuItemIndex(std::max<int16_t>(before, 1)));
  int16_t chosen = int16_t(menus::ChoiceItem(choice));
  if (chosen > 0 && chosen != before) {
    SetItemValue(items, item, chosen);
    InvalExample(items);
  }
  return 1;
}

int16_t ChekProc(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // The generic click comes first because it changes the check box; the example is then redrawn
  // from the new value.
  int16_t taken = GenericButtonClick(items, item, click);
  InvalExample(items);
  return taken;
}

int16_t RadioProc(DialogItemListH items, int16_t item, WindowClickParams*) {
  // Relies on the three radio items having consecutive numbers; setting them all in one pass
  // leaves just the clicked one on.
  for (int16_t r = kNormal; r <= kHalf; ++r) SetItemValue(items, r, r == item ? 1 : 0);
  InvalExample(items);
  return 1;
}

void DrawTheExample(DialogItemListH items, int16_t item, const Rect*) {
  DialogItem* it = ItemOf(items, item);
  if (!it) return;
  Rect r = it->rect;
  // SetDashes stores the pen width in this item's value. The dash comes from the current items, so
  // the example shows what OK would return.
  int16_t penWidth = int16_t(it->value);
  int16_t dash = 0;
  GetDashes(items, &dash);
  gfx::RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  gfx::EraseRect(r);
  gfx::RGBForeColor(RGBColor{0xC000, 0xC000, 0xC000});
  gfx::PenNormal();
  gfx::FrameRect(r);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  DrawDashItem(r, dash, penWidth);
}

}  // namespace

int16_t DashMenuItemCount() {
  int16_t styles = 0;
  // The style count is the first two bytes of the dash data. With no data only the plain line is
  // offered; 6 styles give 7 items, and 20 are cut to 16.
  if (dashData && mem::GetSize(dashData) >= 2) std::memcpy(&styles, *dashData, 2);
  return int16_t(std::min<int>(std::max<int>(styles, 0) + 1, kMaxDashItems));
}

void DrawDashItem(const Rect& r, int16_t style, int16_t penWidth) {
  int w = penWidth / 256;
  if (w < 1) w = 1;
  // Centres the line on the box: a pen 5 wide starts 2 above the middle.
  int half = w > 1 ? w / 2 : w;
  int y = (r.top + r.bottom) / 2 - half;
  int left = r.left + 10, right = r.right - 11;
  gfx::PenSize(w, w);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  // Only the style bits decide. With style 0 the line is solid whatever option bits are set.
  if ((style & kStyleBits) == 0) {
    gfx::MoveTo(left, y);
    gfx::LineTo(right, y);
  } else {
    // Nothing is drawn while the polygon is open; the line is only recorded, and DrawDash then
    // draws it dashed.
    gfx::PolyHandle poly = gfx::OpenPoly();
    gfx::MoveTo(left, y);
    gfx::LineTo(right, y);
    gfx::ClosePoly();
    if (poly) {
      DrawDash(8, poly, style, int16_t(w), 3);
      gfx::KillPoly(poly);
    }
  }
  gfx::PenNormal();
}

// --- the pen dialog --------------------------------------------------------------------

void SetPenCounter(DialogItemListH items, int16_t width) {
  CounterRecord params{};
  params.format = 0;
  // The counter works in points: 384 shows as 1.5.
  params.value = width / 256.0;
  params.increment = 0.25;
  params.maximum = 8;
  params.minimum = 0;
  InitCounter(items, kPenCounter, &params);
}

bool PenDialog(int16_t* width) {
  if (!width) return false;
  gfx::Port saved = gfx::GetPort();
  if (*width < 0) *width = 256;
  WindowRef dialog = 0;
  if (!GetADialog(kPenDialog, &dialog)) {
    gfx::SetPort(saved);
    return false;
  }
  DialogItemListH items = DialogItemsOf(dialog);
  if (DialogItem* ok = ItemOf(items, kOK)) ok->clickProc = procs::RefOf(OKProc);
  SetPenCounter(items, *width);
  ShowADialog(dialog);
  RunDialog(dialog);
  bool ok = (*items)->resultItem == kOK;
  if (ok) {
    double points = 0;
    // Back to 1/256 of a point: 1.25 gives 320, and the counter's maximum of 8 gives 2048. Read
    // before the dialog closes, while its items still exist.
    GetCounterValue(items, kPenCounter, &points);
    *width = int16_t(points * 256.0);
  }
  CloseADialog(dialog);
  gfx::SetPort(saved);
  return ok;
}

// --- the dash dialog ----------------------------------------------------------------------

MenuRef InstallDashMenu() {
  MenuRef menu = menus::GetMenuHandle(kDashMenuId);
  if (!menu) {
    menu = menus::NewMenu(kDashMenuId, "Line Style");
    menus::InsertMenu(menu, menus::kInsertHierarchicalMenu);
  }
  MakeScrollableMenu(menu, DashMenuDraw, DashMenuCalc, DashMenuEnable);
  return menu;
}

void SetDashes(DialogItemListH items, int16_t dash, int16_t penWidth) {
  SetItemValue(items, kDashPopup, int16_t((dash & kStyleBits) + 1));
  SetItemValue(items, kRoundEnds, (dash & kRoundBit) ? 1 : 0);
  SetItemValue(items, kNormal, (dash & 0x30) == 0);
  SetItemValue(items, kDouble, (dash & 0x30) == kDoubleBit);
  SetItemValue(items, kHalf, (dash & 0x30) == kHalfBit);
  if (DialogItem* it = ItemOf(items, kDashPopup)) {
    it->clickProc = procs::RefOf(PopProc);
    it->drawProc = procs::RefOf(DrawThePopup);
  }
  if (DialogItem* it = ItemOf(items, kRoundEnds)) it->clickProc = procs::RefOf(ChekProc);
  for (int16_t r = kNormal; r <= kHalf; ++r)
    if (DialogItem* it = ItemOf(items, r)) it->clickProc = procs::RefOf(RadioProc);
  if (DialogItem* it = ItemOf(items, kExample)) {
    it->drawProc = procs::RefOf(DrawTheExample);
    it->value = penWidth;
  }
}

void GetDashes(DialogItemListH items, int16_t* dash) {
  int32_t style = Value(items, kDashPopup);
  // Item 1 or no value means the plain line, and the option bits are dropped with it: round ends
  // on a plain line still returns 0.
  if (style <= 1) {
    *dash = 0;
    return;
  }
  int16_t d = int16_t(style - 1);
  if (Value(items, kRoundEnds)) d |= kRoundBit;
  if (Value(items, kDouble)) d |= kDoubleBit;
  if (Value(items, kHalf)) d |= kHalfBit;
  *dash = d;
}

bool DashDialog(int16_t* dash, int16_t penWidth) {
  if (!dash) return false;
  InstallDashMenu();
  // A thinner pen is raised to one point for the example only; the caller's width is not changed.
  if (penWidth < 256) penWidth = 256;
  gfx::Port saved = gfx::GetPort();
  bool ok = false;
  WindowRef dialog = 0;
  if (GetADialog(kDashDialog, &dialog)) {
    DialogItemListH items = DialogItemsOf(dialog);
    SetDashes(items, *dash, penWidth);
    ShowADialog(dialog);
    RunDialog(dialog);
    ok = (*items)->resultItem == kOK;
    if (ok) GetDashes(items, dash);
    // Both fields are emptied before CloseADialog runs, so closing finds no control in these two
    // items.
    ItemOf(items, kExample)->control = 0;
    ItemOf(items, kDashPopup)->control = 0;
    CloseADialog(dialog);
  }
  if (MenuRef menu = menus::GetMenuHandle(kDashMenuId)) {
    // Taken out of the menu list before it is disposed of, so the list never holds a dead menu.
    // This also runs when the dialog could not be opened.
    menus::DeleteMenu(kDashMenuId);
    menus::DisposeMenu(menu);
  }
  gfx::SetPort(saved);
  return ok;
}

bool LineStyleDialog(uint8_t* dash, int16_t* penWidth) {
  if (!dash || !penWidth) return false;
  // DashDialog works on 16 bits. GetDashes sets no bit above 0x7F, so the result fits the byte
  // again.
  int16_t value = *dash;
  if (!DashDialog(&value, *penWidth)) return false;
  *dash = uint8_t(value);
  return true;
}
