// Tracking the mouse through shown menus, the menu bar's titles, pop-up
// menus with their submenus, and matching command keys.
//
// Tracking keeps a stack of shown menus (ShownMenus): the bar's menu or the
// pop-up at the bottom, each open submenu above its parent. Every mouse
// position goes to the innermost shown menu that holds it (or the innermost
// one, for auto-scrolling definitions); the definition's find message says
// which item is under the mouse and which is selected, and the hilite
// message redraws the change.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/menus/menu_events.h"
#include "platform/menus/menu_internal.h"
#include "platform/menus/menu_tracking.h"

#include <cstdlib>
#include "platform/text/text_box.h"

namespace menus {
namespace {

MouseSource gMouse = nullptr;
NextInputSource gNextInput = nullptr;
MenuHooks gHooks = EventMenuHooks();
MenuRef gLastChoiceMenu = 0;
MenuItemIndex gLastChoiceItem = 0;

constexpr int kTitleGap = 10;
constexpr int kTitlePad = 20;

// Calls one of the menu hooks; a missing hook does nothing.
template <class Proc, class... Args>
void CallHook(Proc MenuHooks::*entry, Args... args) {
  if (const Proc hook = gHooks.*entry) hook(args...);
}

void Opening(MenuRef menu, bool first) {
  CallHook(&MenuHooks::opening, menu, first);
  if (!gHooks.updateStatus) return;  // the items' commands need not be read
  for (MenuItemIndex i = 1; i <= CountMenuItems(menu); ++i) {
    MenuCommand c = GetMenuItemCommandID(menu, i);
    if (c) CallHook(&MenuHooks::updateStatus, menu, i, c);
  }
}

// Shows a menu at rect with item 1 starting at virtualTop, drawn once.
void Show(MenuRef menu, const Rect& rect, int32_t virtualTop) {
  ShownMenu s;
  s.menu = menu;
  s.rect = rect;
  int w = std::max(1, rect.right - rect.left), h = std::max(1, rect.bottom - rect.top);
  s.port = gfx::NewPort(w, h);
  if (s.port) gfx::SetPortOrigin(s.port, rect.left, rect.top);
  s.data.menu = menu;
  s.data.virtualMenuTop = virtualTop;
  s.data.virtualMenuBottom = virtualTop + GetMenuHeight(menu);
  ShownMenus().push_back(s);

  gfx::Port saved = gfx::GetPort();
  if (s.port) gfx::SetPort(s.port);
  MenuDrawData d{s.data, s.port};
  Rect r = rect;
  SendDefMessage(menu, kMenuDrawMsg, &r, Point{0, 0}, reinterpret_cast<int16_t*>(&d));
  if (ShownMenu* now = FindShown(menu)) now->data = d.trackingData;
  gfx::SetPort(saved);
}

void HideFrom(size_t depth) {
  auto& shown = ShownMenus();
  while (shown.size() > depth) {
    if (shown.back().port) gfx::DisposePort(shown.back().port);
    shown.pop_back();
  }
}

void Hilite(ShownMenu& s, MenuItemIndex previous, MenuItemIndex now) {
  gfx::Port saved = gfx::GetPort();
  if (s.port) gfx::SetPort(s.port);
  MenuHiliteData d{previous, now, s.port};
  Rect r = s.rect;
  SendDefMessage(s.menu, kMenuHiliteItemMsg, &r, Point{0, 0}, reinterpret_cast<int16_t*>(&d));
  gfx::SetPort(saved);
}

// Sends the find message for the mouse to shown menu depth; hilites, opens
// or closes submenus as the selection changes.
void Find(size_t depth, Point where) {
  auto& shown = ShownMenus();
  ShownMenu* s = &shown[depth];
  MenuItemIndex previous = s->data.itemSelected, under = s->data.itemUnderMouse;
  gfx::Port saved = gfx::GetPort();
  if (s->port) gfx::SetPort(s->port);
  MenuFindData f{s->data, s->port, previous};
  Rect r = s->rect;
  SendDefMessage(s->menu, kMenuFindItemMsg, &r, where, reinterpret_cast<int16_t*>(&f));
  gfx::SetPort(saved);
  s = &ShownMenus()[depth];
  s->data = f.trackingData;
  s->data.menu = s->menu;
  if (s->data.itemUnderMouse != under) CallHook(&MenuHooks::targeted, s->menu, s->data.itemUnderMouse);
  if (s->data.itemSelected == previous) return;
  Hilite(*s, previous, s->data.itemSelected);
  HideFrom(depth + 1);
  MenuRef sub = GetMenuItemHierarchicalMenu(s->menu, s->data.itemSelected);
  if (!sub || FindShown(sub)) return;
  Opening(sub, true);
  if (IsMenuSizeInvalid(sub)) CalcMenuSize(sub);
  Rect item = ShownMenus()[depth].data.itemRect;
  Rect parent = ShownMenus()[depth].rect;
  // Right of the parent; left of it where it would pass the screen's right
  // edge, and held on the screen where neither side has room.
  Rect screen = GetMenuVisibleBounds();
  int w = GetMenuWidth(sub), h = GetMenuHeight(sub);
  int left = parent.right - 2, top = item.top;
  if (left + w > screen.right) left = parent.left - w + 2;
  left = std::max<int>(std::min<int>(left, screen.right - w), screen.left);
  top = std::max<int>(std::min<int>(top, screen.bottom - h), screen.top + GetMBarHeight());
  Show(sub, Rect{int16_t(top), int16_t(left), int16_t(top + h), int16_t(left + w)}, top);
}

// The innermost shown menu holding the point; the innermost of all when none does.
size_t Target(Point where) {
  auto& shown = ShownMenus();
  for (size_t i = shown.size(); i-- > 0;)
    if (gfx::PtInRect(where, shown[i].rect)) return i;
  return shown.size() - 1;
}

// How far the mouse may move between press and release for a click.
constexpr int kClickSlop = 2;

// Follows the mouse until the button goes up; answers where it went up
// (and, when asked, whether it ever went further than a click's slop from
// where it was at the start).
Point FollowDrag(size_t base, bool (*switchTitle)(Point where), bool* moved = nullptr) {
  Point where{0, 0};
  bool down = gMouse && gMouse(&where);
  const Point first = where;
  if (moved) *moved = false;
  for (;;) {
    if (switchTitle && switchTitle(where)) {
      // the bar opened another menu
    } else if (ShownMenus().size() > base) {
      Find(Target(where), where);
    }
    if (moved && (std::abs(where.h - first.h) > kClickSlop || std::abs(where.v - first.v) > kClickSlop))
      *moved = true;
    if (!down) break;
    down = gMouse(&where);
  }
  return where;
}

int32_t ChoiceOf(MenuRef menu, MenuItemIndex item) { return (int32_t(uint16_t(GetMenuID(menu))) << 16) | item; }

// The enabled item of the shown menus (from base on) under where, as a choice.
int32_t ChoiceAt(size_t base, Point where) {
  auto& shown = ShownMenus();
  if (shown.size() <= base) return 0;
  size_t i = Target(where);
  ShownMenu& s = shown[i];
  MenuItemIndex item = s.data.itemSelected;
  if (!gfx::PtInRect(where, s.rect) || !item || item > CountMenuItems(s.menu) || !IsMenuItemEnabled(s.menu, 0) ||
      GetMenuItemHierarchicalMenu(s.menu, item))
    return 0;
  gLastChoiceMenu = s.menu;
  gLastChoiceItem = item;
  return (int32_t(uint16_t(GetMenuID(s.menu))) << 16) | item;
}

bool InShownMenu(Point where) {
  for (const ShownMenu& s : ShownMenus())
    if (gfx::PtInRect(where, s.rect)) return true;
  return false;
}

// --- the menu bar -------------------------------------------------------------------
uint16_t gBarOpen = 0;  // the title whose menu is shown while tracking the bar

uint16_t TitleAt(Point where) {
  for (uint16_t i = 1; i <= CountMenuBarMenus(); ++i)
    if (gfx::PtInRect(where, GetMenuTitleRect(i))) return i;
  return 0;
}

void OpenTitle(uint16_t index) {
  HideFrom(0);
  gBarOpen = index;
  MenuRef menu = GetMenuBarMenu(index);
  if (!menu) return;
  Opening(menu, true);
  if (IsMenuSizeInvalid(menu)) CalcMenuSize(menu);
  // Below its title, moved left where it would pass the screen's right edge.
  Rect title = GetMenuTitleRect(index);
  Rect screen = GetMenuVisibleBounds();
  int top = title.bottom, width = GetMenuWidth(menu);
  int left = std::max<int>(std::min<int>(title.left, screen.right - width), screen.left);
  Rect r{int16_t(top), int16_t(left), int16_t(top + GetMenuHeight(menu)), int16_t(left + width)};
  Show(menu, r, top);
}

bool SwitchTitle(Point where) {
  uint16_t t = TitleAt(where);
  if (!t || t == gBarOpen) return false;
  OpenTitle(t);
  return true;
}

constexpr char kEscape = 27;

// --- the keyboard in open menus ---------------------------------------------------
// While a click keeps the menus open, the arrow keys move through them: up
// and down to the next item that can be chosen, right into an item's
// submenu (in the bar, on to the next menu where there is none), left out
// of a submenu (in the bar, back to the menu before); Return or Enter
// chooses. The keys act in one shown menu, the key level; the mouse moving
// over a menu makes that one the key level.
constexpr char kReturnKey = 13, kEnterKey = 3, kLeftKey = 28, kRightKey = 29, kUpKey = 30, kDownKey = 31;
size_t gKeyLevel = 0;
// Where the pointer was last seen while the menus wait: a move reported
// without the pointer moving (a menu shown under it) leaves the selection
// the keys made.
Point gPointer{0, 0};

bool PointerMoved(Point where) {
  const bool moved = where.h != gPointer.h || where.v != gPointer.v;
  gPointer = where;
  return moved;
}

// The middle of an item of a shown menu, as its definition places it; false
// when the definition gives the item no place on the screen.
bool ItemMiddle(const ShownMenu& s, MenuItemIndex item, Point* at) {
  Rect r = s.rect;
  int16_t which = int16_t(item);
  SendDefMessage(s.menu, kMenuCalcItemMsg, &r, Point{0, 0}, &which);
  if (r.bottom <= r.top || r.right <= r.left) return false;
  at->v = int16_t((r.top + r.bottom) / 2);
  at->h = int16_t((r.left + r.right) / 2);
  return gfx::PtInRect(*at, s.rect);
}

// Selects the next item that can be chosen from the key level's selection
// in the direction step (1 down, -1 up; from an empty selection, the first
// or the last); the selection stays at the menu's ends.
void StepKeySelection(int step) {
  auto& shown = ShownMenus();
  if (shown.empty()) return;
  gKeyLevel = std::min(gKeyLevel, shown.size() - 1);
  const ShownMenu& s = shown[gKeyLevel];
  const int count = CountMenuItems(s.menu);
  int at = s.data.itemSelected;
  for (int tried = 0; tried < count; ++tried) {
    at = at ? at + step : (step > 0 ? 1 : count);
    if (at < 1 || at > count) return;
    Point middle{0, 0};
    if (IsMenuItemSelectable(s.menu, MenuItemIndex(at)) && ItemMiddle(s, MenuItemIndex(at), &middle)) {
      Find(gKeyLevel, middle);
      return;
    }
  }
}

// Right: into the submenu the key level's selection opened, at its first
// item; false when the selection has none.
bool EnterSubmenu() {
  auto& shown = ShownMenus();
  if (gKeyLevel + 1 >= shown.size()) return false;
  ++gKeyLevel;
  if (!shown[gKeyLevel].data.itemSelected) StepKeySelection(1);
  return true;
}

// Left: out of the submenu at the key level, above base; false at base.
bool LeaveSubmenu(size_t base) {
  if (gKeyLevel <= base || gKeyLevel >= ShownMenus().size()) return false;
  HideFrom(gKeyLevel);
  --gKeyLevel;
  return true;
}

// Return or Enter: the key level's selection as a choice; an item with a
// submenu opens it instead (0).
int32_t KeyChoice() {
  auto& shown = ShownMenus();
  if (gKeyLevel >= shown.size()) return 0;
  const ShownMenu& s = shown[gKeyLevel];
  const MenuItemIndex item = s.data.itemSelected;
  if (!item || item > CountMenuItems(s.menu) || !IsMenuItemEnabled(s.menu, 0) || !IsMenuItemSelectable(s.menu, item))
    return 0;
  if (GetMenuItemHierarchicalMenu(s.menu, item)) {
    EnterSubmenu();
    return 0;
  }
  gLastChoiceMenu = s.menu;
  gLastChoiceItem = item;
  return ChoiceOf(s.menu, item);
}

// A key in the open menus from base on; in the bar, left and right past a
// menu's ends go to the next title. Answers the choice made, if any.
int32_t MenuKeyPressed(size_t base, char key, bool inBar) {
  switch (key) {
    case kUpKey: StepKeySelection(-1); return 0;
    case kDownKey: StepKeySelection(1); return 0;
    case kReturnKey: case kEnterKey: return KeyChoice();
    case kRightKey:
      if (!EnterSubmenu() && inBar && CountMenuBarMenus()) {
        OpenTitle(uint16_t(gBarOpen % CountMenuBarMenus() + 1));
        gKeyLevel = 0;
      }
      return 0;
    case kLeftKey:
      if (!LeaveSubmenu(base) && inBar && CountMenuBarMenus()) {
        OpenTitle(uint16_t(gBarOpen > 1 ? gBarOpen - 1 : CountMenuBarMenus()));
        gKeyLevel = 0;
      }
      return 0;
    default: return 0;
  }
}

// A click left the bar's menu open: follows the mouse with the button up
// until the next press. True when that press goes on tracking (in a shown
// menu, or on another title, which opens its menu); false when the menus
// are to close: a press on the open title or outside every menu, Escape,
// a choice made with the keys (in *keyChoice), or no more input.
bool WaitForPress(int32_t* keyChoice) {
  for (;;) {
    Point where{0, 0};
    char key = 0;
    switch (gNextInput(&where, &key)) {
      case kNextInputMove:
        if (!PointerMoved(where)) break;
        if (!SwitchTitle(where) && !ShownMenus().empty()) Find(gKeyLevel = Target(where), where);
        break;
      case kNextInputKey:
        if (key == kEscape) return false;
        if ((*keyChoice = MenuKeyPressed(0, key, true)) != 0) return false;
        break;
      case kNextInputPress:
        if (uint16_t t = TitleAt(where)) {
          if (t == gBarOpen) return false;
          OpenTitle(t);
          return true;
        }
        if (!InShownMenu(where)) return false;
        Find(Target(where), where);
        return true;
      default:
        return false;
    }
  }
}

bool ModifiersMatch(uint8_t itemModifiers, uint32_t eventModifiers) {
  bool cmd = eventModifiers & 0x100, shift = eventModifiers & 0x200, option = eventModifiers & 0x800,
       control = eventModifiers & 0x1000;
  return cmd == !(itemModifiers & kMenuNoCommandModifier) &&
         shift == bool(itemModifiers & kMenuShiftModifier) &&
         option == bool(itemModifiers & kMenuOptionModifier) &&
         control == bool(itemModifiers & kMenuControlModifier);
}

bool KeyIn(MenuRef menu, char key, uint32_t modifiers, std::vector<MenuRef>* seen, MenuRef* outMenu,
           MenuItemIndex* outItem) {
  if (!IsValidMenu(menu) || std::find(seen->begin(), seen->end(), menu) != seen->end()) return false;
  seen->push_back(menu);
  for (MenuItemIndex i = 1; i <= CountMenuItems(menu); ++i) {
    char k = GetItemCommandKey(menu, i);
    if (k && std::toupper(static_cast<unsigned char>(k)) == std::toupper(static_cast<unsigned char>(key)) &&
        ModifiersMatch(GetMenuItemModifiers(menu, i), modifiers)) {
      *outMenu = menu;
      *outItem = i;
      return true;
    }
    MenuRef sub = GetMenuItemHierarchicalMenu(menu, i);
    if (sub && KeyIn(sub, key, modifiers, seen, outMenu, outItem)) return true;
  }
  return false;
}

// The bar menu and the item whose command key matches, searched from the bar.
bool KeyItem(char key, uint32_t modifiers, uint16_t* barIndex, MenuRef* outMenu, MenuItemIndex* outItem) {
  if (!key) return false;
  std::vector<MenuRef> seen;
  for (uint16_t b = 1; b <= CountMenuBarMenus(); ++b) {
    if (!KeyIn(GetMenuBarMenu(b), key, modifiers, &seen, outMenu, outItem)) continue;
    *barIndex = b;
    return true;
  }
  return false;
}

}  // namespace

void SetMouseSource(MouseSource source) { gMouse = source; }
void SetNextInputSource(NextInputSource source) { gNextInput = source; }
// A seam for tests: the program keeps the menu events' hooks.
void SetMenuHooks(const MenuHooks& hooks) { gHooks = hooks; }
const MenuHooks& MenuHooksNow() { return gHooks; }

int32_t PopUpMenuSelect(MenuRef menu, int16_t top, int16_t left, MenuItemIndex popUpItem) {
  if (!IsValidMenu(menu)) return 0;
  size_t base = ShownMenus().size();
  Opening(menu, true);
  if (IsMenuSizeInvalid(menu)) CalcMenuSize(menu);
  Rect r = GetMenuVisibleBounds();
  int16_t which = int16_t(popUpItem);
  SendDefMessage(menu, kMenuPopUpMsg, &r, Point{left, top}, &which);
  Show(menu, r, which);
  bool moved = false;
  Point up = FollowDrag(base, nullptr, &moved);
  int32_t choice = ChoiceAt(base, up);
  // Released without having moved (a click): the menu stays open, as on the
  // desktop. The next press on an item chooses it at release, as Return
  // does for the item the arrow keys selected; a press outside the menus,
  // Escape or no more input closes it.
  bool clicked = gNextInput && !moved;
  gKeyLevel = base;
  gPointer = up;
  while (clicked) {
    Point where{0, 0};
    char key = 0;
    NextInput next = gNextInput(&where, &key);
    if (next == kNextInputMove) {
      if (PointerMoved(where) && ShownMenus().size() > base) Find(gKeyLevel = Target(where), where);
      continue;
    }
    if (next == kNextInputKey && key != kEscape) {
      if ((choice = MenuKeyPressed(base, key, false)) != 0) break;
      continue;
    }
    choice = 0;
    if (next != kNextInputPress || !InShownMenu(where)) break;
    Find(Target(where), where);
    up = FollowDrag(base, nullptr);
    choice = ChoiceAt(base, up);
    // A release on a separator or a disabled item leaves the menu open.
    if (choice || !InShownMenu(up)) break;
  }
  HideFrom(base);
  return choice;
}

Rect GetMenuTitleRect(uint16_t index) {
  txt::TextSpec spec;
  spec.size = 12;
  int left = kTitleGap;
  for (uint16_t i = 1; i <= CountMenuBarMenus(); ++i) {
    std::string t = GetMenuTitle(GetMenuBarMenu(i));
    int w = int(txt::TextBoxWidth(t.data(), t.size(), spec) + 0.999) + kTitlePad;
    if (i == index)
      return Rect{GetMenuScreenBounds().top, int16_t(left),
                  int16_t(GetMenuScreenBounds().top + GetMBarHeight()), int16_t(left + w)};
    left += w;
  }
  return Rect{0, 0, 0, 0};
}

int32_t MenuSelect(Point start) {
  uint16_t t = TitleAt(start);
  if (!t) return 0;
  OpenTitle(t);
  gKeyLevel = 0;
  int32_t choice = 0;
  bool clicked = false;  // a click left the menus open before this drag
  for (;;) {
    Point up = FollowDrag(0, SwitchTitle);
    choice = ChoiceAt(0, up);
    // Released on a title (a click), or, once open by a click, on no
    // enabled item of a shown menu: the menus stay open for the next press.
    bool stays = !choice && gNextInput && (TitleAt(up) || (clicked && InShownMenu(up)));
    if (!stays) break;
    gPointer = up;
    int32_t keyChoice = 0;
    const bool goesOn = WaitForPress(&keyChoice);
    if (keyChoice) choice = keyChoice;
    if (!goesOn) break;
    clicked = true;
  }
  HideFrom(0);
  gBarOpen = 0;
  return choice;
}

int32_t MenuKey(char key, uint32_t modifiers) {
  uint16_t b = 0;
  MenuRef menu = 0;
  MenuItemIndex item = 0;
  if (!KeyItem(key, modifiers, &b, &menu, &item)) return 0;
  MenuCommand c = GetMenuItemCommandID(menu, item);
  if (c) CallHook(&MenuHooks::updateStatus, menu, item, c);
  // Every menu on the way from the bar must be enabled too; the bar menu
  // and the item's own menu are the ones a user sees.
  if (!IsMenuItemSelectable(menu, item) || !IsMenuItemEnabled(GetMenuBarMenu(b), 0)) return 0;
  gLastChoiceMenu = menu;
  gLastChoiceItem = item;
  return ChoiceOf(menu, item);
}

int32_t FindMenuKeyItem(char key, uint32_t modifiers) {
  uint16_t b = 0;
  MenuRef menu = 0;
  MenuItemIndex item = 0;
  return KeyItem(key, modifiers, &b, &menu, &item) ? ChoiceOf(menu, item) : 0;
}

bool GetShownMenu(uint16_t index, MenuRef* menu, Rect* bounds, gfx::Port* port) {
  const auto& shown = ShownMenus();
  if (index >= shown.size()) return false;
  if (menu) *menu = shown[index].menu;
  if (bounds) *bounds = shown[index].rect;
  if (port) *port = shown[index].port;
  return true;
}

bool MenuOfChoice(int32_t choice, MenuRef* outMenu, MenuItemIndex* outItem) {
  if (!choice) return false;
  MenuRef m = 0;
  if (IsValidMenu(gLastChoiceMenu) && GetMenuID(gLastChoiceMenu) == ChoiceMenuID(choice) &&
      gLastChoiceItem == ChoiceItem(choice))
    m = gLastChoiceMenu;
  else
    m = GetMenuHandle(ChoiceMenuID(choice));
  if (!m || ChoiceItem(choice) == 0 || ChoiceItem(choice) > CountMenuItems(m)) return false;
  if (outMenu) *outMenu = m;
  if (outItem) *outItem = ChoiceItem(choice);
  return true;
}

}  // namespace menus
