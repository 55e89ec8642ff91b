// Pop-up items (see popup_items.h).
#include "ui/dialogs/popup_items.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "drawkit/colors.h"
#include "foundation/entry_call.h"
#include "foundation/handles.h"
#include "drawkit/patterns.h"
#include "foundation/uitools.h"
#include "foundation/unitext.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/menus/menu_tracking.h"
#include "platform/resources/resources.h"
#include "platform/text/port_text.h"
#include "ui/dialogs/item_drawing.h"
#include "ui/dialogs/item_state.h"

// High 16 bits of the last menu choice, the menu's ID. GenericPopupClick sets it only after a
// choice was made, so a dismissed menu leaves the earlier number here.
int16_t PopupHValue = 0;

namespace {

GraphicPopupHooks gHooks{};

constexpr int16_t kNoValuePattern = 1;
constexpr int16_t kNoValueList = 4000, kNoValueIndex = 11;
constexpr int16_t kSmallFontSize = 10;

// The menus the kit made for string-list pop-ups and their controls, by
// list; disposed of with it (a panel's controls outlive its list).
struct MadeMenu {
  ControlRef control;
  MenuRef menu;
};
// Keyed by the list handle's reference number, so an entry has to be erased when its list goes: a
// later list given the same number would inherit the menus.
std::map<uint32_t, std::vector<MadeMenu>>& MenusOfLists() {
  static std::map<uint32_t, std::vector<MadeMenu>> menus;
  return menus;
}

bool Usable(const DialogItem* it) { return !(it->flags & (kItemHidden | kItemDisabled)); }

// Edges that only touch do not count as overlap: with a.right and b->left both 100, the test 100 <
// 100 fails. A null b means no update limit, so everything meets it.
bool Meets(const Rect& a, const Rect* b) {
  return !b || (a.left < b->right && b->left < a.right && a.top < b->bottom && b->top < a.bottom);
}

// Looks for the menu by ID first, then takes the reference kept in the item if it answers with a
// non-zero menu ID, and asks the hook last. GenericPopupClick still checks the result for null.
MenuRef MenuOfItem(const DialogItem* it) {
  if (MenuRef m = menus::GetMenuHandle(it->shortValue)) return m;
  if (it->secondRef && menus::GetMenuID(MenuRef(it->secondRef))) return MenuRef(it->secondRef);
  return CallEntry(gHooks, &GraphicPopupHooks::graphicsMenu, it->shortValue);
}

// The colour pop-up's sample inside the menu box.
void DrawColourSample(const DialogItem* it) {
  // The four data bytes are, in order, two colour arguments for SetPatAndColor, the pattern, and
  // the pen thickness. A thickness of 0 means a filled swatch instead of a line.
  int16_t pattern = it->dataBytes[2], pen = it->dataBytes[3];
  Rect inner{int16_t(it->rect.top + 3), int16_t(it->rect.left + 5), int16_t(it->rect.bottom - 3),
             int16_t(it->rect.right - 23)};
  if (pattern == kNoValuePattern) {
    DrawN(inner);
    return;
  }
  SetPatAndColor(pattern, it->dataBytes[0], it->dataBytes[1], nullptr);
  if (pen > 0) {
    gfx::EraseRect(inner);
    gfx::PenSize(pen, pen);
    // The QuickDraw pen hangs below and to the right of its point, so its size is taken off before
    // halving. With inner from 10 to 26 and a pen of 4, v is 10 + 12 / 2 = 16: the line covers 16
    // to 19, with 6 rows free on either side.
    int v = inner.top + (inner.bottom - inner.top - pen) / 2;
    gfx::MoveTo(inner.left + 2, v);
    gfx::LineTo(inner.right - pen - 2, v);
  } else {
    gfx::PaintRect(inner);
  }
  StandardGraphics(nullptr);
  gfx::PenNormal();
  // A white swatch stays visible on a white dialog.
  if (pen <= 0) {
    gfx::RGBForeColor(RGBColor{0x8000, 0x8000, 0x8000});
    gfx::FrameRect(inner);
    gfx::RGBForeColor(RGBColor{0, 0, 0});
  }
}


}  // namespace

// Walks the length-prefixed strings and counts those that lie wholly inside the resource, whatever
// the stored count claims. With count 3, size 10 and lengths 3 and 5, the first ends at 6, the
// second would end at 12, and the result is 1.
int16_t StringCount(int16_t listId) {
  Handle h = res::Get(FourCC("STR#"), listId);
  if (!h) return 0;
  int32_t size = mem::GetSize(h);
  const unsigned char* b = reinterpret_cast<const unsigned char*>(*h);
  int16_t count = 0;
  if (size >= 2) std::memcpy(&count, b, 2);
  int16_t n = 0;
  for (int32_t at = 2; n < count && at < size && at + 1 + b[at] <= size; at += 1 + b[at]) ++n;
  return n;
}

// Keeps a copy, so the caller's structure need not outlive the call; null clears every hook.
void SetGraphicPopupHooks(const GraphicPopupHooks* hooks) { gHooks = hooks ? *hooks : GraphicPopupHooks{}; }
const GraphicPopupHooks& GraphicPopupHooksNow() { return gHooks; }

Rect GetPopupRect(const DialogItem* it) {
  int16_t title = it->titleWidth;
  // A title without a stored width is measured, plus a gap of 8: with the item's left at 20 and
  // text 50 wide, the box starts at 78. No title and no width leaves the box at the item's left
  // edge.
  if (title == 0 && it->text[0]) title = int16_t(UTF8StringWidth(it->text) + 8);
  return Rect{int16_t(it->rect.top + 1), int16_t(it->rect.left + title), int16_t(it->rect.bottom - 1),
              int16_t(it->rect.right - 1)};
}

int16_t GenericPopupClick(DialogItemListH list, int16_t item, WindowClickParams*) {
  DialogItem* it = ItemOf(list, item);
  if (!it || !Usable(it)) return 0;
  // Other item types count as handled without a menu being opened here; the caller then reads the
  // item's value.
  if (it->type != kItemGraphicPopup && it->type != kItemColourPopup) return 1;
  int16_t value = int16_t(it->value);
  CallEntry(gHooks, &GraphicPopupHooks::prepare, 0, value, value);
  // The hook may run code that moves the item list, so the item pointer is fetched again.
  it = ItemOf(list, item);
  Rect box = GetPopupRect(it);
  Point corner = win::LocalToGlobal((*list)->window, Point{box.top, box.left});
  MenuRef menu = MenuOfItem(it);
  if (!menu) return 0;
  int32_t choice = menus::PopUpMenuSelect(menu, int16_t(corner.v + 1), int16_t(corner.h + 1), uint16_t(value));
  // Zero means the menu was dismissed. The list is checked again because it may have gone while
  // the menu was being tracked.
  if (!choice || !IsValidHdl(list)) return 0;
  // The low 16 bits hold the chosen row: 0x00800003 gives value 3 here and 128 in PopupHValue.
  SetItemValue(list, item, int16_t(choice & 0xFFFF));
  if ((it = ItemOf(list, item))) win::InvalWindowRect((*list)->window, it->rect);
  PopupHValue = int16_t(uint32_t(choice) >> 16);
  return 1;
}

int16_t SPopupClick(DialogItemListH, int16_t, WindowClickParams*) { return 1; }

void DrawPopupItem(DialogItemListH list, int16_t item, const Rect* update) {
  DialogItem* it = ItemOf(list, item);
  if (!it || (it->flags & kItemHidden) || !Meets(it->rect, update)) return;
  if (it->type == kItemPopup) {
    if (it->control) ctl::DrawOneControl(it->control);
    return;
  }
  if (it->type != kItemColourPopup) return;
  // Menu rows count from 1, so an unset value becomes the first row, and this is stored in the
  // item.
  if (it->value == 0) it->value = 1;
  {
    const gfx::OwnedRgn clip = gfx::NewOwnedRgn();
    gfx::GetClip(clip.Get());
    // The sample is drawn with the caller's clip saved, and the dimming below comes after it so
    // that it covers the finished sample.
    DrawColourSample(ItemOf(list, item));
    gfx::SetClip(clip.Get());
  }
  if ((it = ItemOf(list, item)) && (it->flags & kItemDisabled)) DrawIfDisabled(it->rect);
}

void GPopupItemDrawProc(ControlRef control, int16_t) {
  DialogItemListH list(Handle(uint32_t(ctl::GetControlReference(control))));
  int16_t item = int16_t(ctl::GetControlID(control).id);
  DialogItem* it = ItemOf(list, item);
  if (!it) return;
  // The control's active state is copied to the item before drawing, since DrawPopupItem dims by
  // the item's flag and not by the control.
  if (ctl::IsControlActive(control)) it->flags &= uint8_t(~kItemDisabled);
  else it->flags |= kItemDisabled;
  const Rect bounds = ctl::GetControlBounds(control);
  Rect painted = bounds;
  if (GetControlMetaBounds(control, &painted)) gfx::EraseRect(painted);
  // The pop-up button: its frame and arrow, the kit's sample inside. An
  // item with a draw procedure of its own draws its whole button itself.
  if (it->drawProc == procs::RefOf(DrawPopupItem)) {
    const uint8_t none[1] = {0};
    DrawPopupWithArrow(bounds, none, 0x100);
  }
  auto draw = reinterpret_cast<ItemDrawProc>(procs::Lookup(it->drawProc));
  Rect update = bounds;
  if (draw) draw(list, item, &update);
}

// On false, out is left untouched, so a caller can preset a fallback.
bool GetControlMetaBounds(ControlRef control, Rect* out) {
  if (!out || !ctl::IsValidControl(control)) return false;
  // Our pop-up buttons paint inside their bounds: no inset to take off, so
  // the area is the bounds moved by one pixel down and right.
  const Rect b = ctl::GetControlBounds(control);
  *out = Rect{int16_t(b.top + 1), int16_t(b.left + 1), int16_t(b.bottom + 1), int16_t(b.right + 1)};
  return true;
}

void InvertPopupTitle(const DialogItem* it) {
  if (!it) return;
  const Rect box = GetPopupRect(it);
  if (box.left <= it->rect.left) return;  // no title
  txt::QDFontInfo info{};
  txt::GetFontInfo(&info);
  const int16_t line = int16_t(info.ascent + info.descent + info.leading);
  // Centres one line of text in the item: between 10 and 30 with a line height of 16, the strip
  // runs from 12 to 28.
  const int16_t top = int16_t((it->rect.top + it->rect.bottom - line) / 2);
  ColorInvertRect(Rect{top, it->rect.left, int16_t(top + line), box.left});
}

void DrawN(const Rect& r) {
  gfx::EraseRect(r);
  std::string mark = res::GetIndexedString(kNoValueList, kNoValueIndex);
  if (mark.empty()) return;
  gfx::TextSize(kSmallFontSize);
  // MoveTo sets the text baseline, so the point lies 4 below the middle to bring the mark itself
  // near the centre.
  gfx::MoveTo((r.left + r.right) / 2 - 4, (r.top + r.bottom) / 2 + 4);
  txt::DrawText(mark.c_str(), 0, 1);
  gfx::TextSize(0);
}

void FillStringPopup(DialogItemListH list, int16_t item, ControlRef control) {
  DialogItem* it = ItemOf(list, item);
  if (!it) return;
  MenuRef menu = ctl::GetControlMenu(control);
  if (!menu) {
    menu = menus::NewMenu(0, "");
    if (!menu) return;
    ctl::SetControlMenu(control, menu);
    // Only menus made here are recorded for disposal; a menu the control already had is refilled
    // but stays with its owner.
    MenusOfLists()[Handle(list).ref].push_back(MadeMenu{control, menu});
  }
  while (menus::CountMenuItems(menu) > 0) menus::DeleteMenuItem(menu, menus::CountMenuItems(menu));
  int16_t strings = it->shortValue;
  int16_t n = StringCount(strings);
  if (n == 0) return;
  ctl::SetControlMaximum(control, n);
  // The Menu Manager reads characters such as ( and / in appended text as commands, while
  // SetMenuItemText takes them literally. Blank rows are therefore added first and named
  // afterwards.
  for (int16_t i = 1; i <= n; ++i) menus::AppendMenuItem(menu, " ");
  for (int16_t i = 1; i <= n; ++i) {
    unsigned char text[256];
    QPGetIndString(text, strings, i);
    menus::SetMenuItemText(menu, uint16_t(i), std::string(reinterpret_cast<const char*>(text + 1), text[0]));
  }
}

void DisposePopupMenus(DialogItemListH list) {
  auto found = MenusOfLists().find(Handle(list).ref);
  if (found == MenusOfLists().end()) return;
  for (const MadeMenu& made : found->second) {
    // A control that outlives the list must not keep a disposed menu, so it is detached first,
    // unless it has been given another menu since.
    if (ctl::IsValidControl(made.control) && ctl::GetControlMenu(made.control) == made.menu)
      ctl::SetControlMenu(made.control, 0);
    menus::DisposeMenu(made.menu);
  }
  MenusOfLists().erase(found);
}
