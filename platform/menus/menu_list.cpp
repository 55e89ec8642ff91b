// The menu list (the installed bar's menus and the hierarchical menus), menu
// bar handles, and the search for items by command.
#include <algorithm>
#include <cstring>

#include "platform/menus/menu_internal.h"

namespace menus {
namespace {

std::vector<MenuRef> gBar;
std::vector<MenuRef> gHierarchical;
MenuRef gHelp = 0;

// Keeps the Help menu, once made, last in the bar.
void KeepHelpLast() {
  if (!IsValidMenu(gHelp)) return;
  gBar.erase(std::remove(gBar.begin(), gBar.end(), gHelp), gBar.end());
  gBar.push_back(gHelp);
}

// A bar handle: this magic, the bar count, the hierarchical count, then the
// references of both in turn.
constexpr uint32_t kBarMagic = 0x4D424152;  // 'MBAR'
struct BarHeader {
  uint32_t magic;
  uint16_t barCount;
  uint16_t hierCount;
};
static_assert(sizeof(BarHeader) == 8, "bar header is 8 bytes");

Handle MakeBar(const std::vector<MenuRef>& bar, const std::vector<MenuRef>& hier) {
  int32_t size = int32_t(sizeof(BarHeader) + 4 * (bar.size() + hier.size()));
  Handle h = mem::NewHandle(size);
  if (!h) return h;
  BarHeader header{kBarMagic, uint16_t(bar.size()), uint16_t(hier.size())};
  std::memcpy(*h, &header, sizeof header);
  char* p = *h + sizeof header;
  if (!bar.empty()) std::memcpy(p, bar.data(), 4 * bar.size());
  if (!hier.empty()) std::memcpy(p + 4 * bar.size(), hier.data(), 4 * hier.size());
  return h;
}

bool ReadBar(Handle h, std::vector<MenuRef>* bar, std::vector<MenuRef>* hier) {
  if (!mem::IsHandle(h)) return false;
  int32_t size = mem::GetSize(h);
  if (size < int32_t(sizeof(BarHeader))) return false;
  BarHeader header;
  std::memcpy(&header, *h, sizeof header);
  if (header.magic != kBarMagic ||
      size != int32_t(sizeof header + 4 * (header.barCount + header.hierCount)))
    return false;
  std::vector<MenuRef> refs(header.barCount + header.hierCount);
  if (!refs.empty()) std::memcpy(refs.data(), *h + sizeof header, 4 * refs.size());
  bar->clear();
  hier->clear();
  for (size_t i = 0; i < refs.size(); ++i) {
    if (!IsValidMenu(refs[i])) continue;
    std::vector<MenuRef>* to = i < header.barCount ? bar : hier;
    if (std::find(to->begin(), to->end(), refs[i]) == to->end()) to->push_back(refs[i]);
  }
  return true;
}

bool Contains(const std::vector<MenuRef>& v, MenuRef m) {
  return std::find(v.begin(), v.end(), m) != v.end();
}

// Visits the items of menu and its submenus depth first (each menu once);
// visit answers true to stop.
template <class Visit>
bool Walk(MenuRef menu, std::vector<MenuRef>* seen, Visit visit) {
  MenuRec* m = Rec(menu);
  if (!m || Contains(*seen, menu)) return false;
  seen->push_back(menu);
  for (size_t i = 0; i < m->items.size(); ++i) {
    if (visit(menu, MenuItemIndex(i + 1))) return true;
    MenuRef sub = m->items[i].submenu;
    if (sub && Walk(sub, seen, visit)) return true;
  }
  return false;
}

template <class Visit>
void WalkScope(MenuRef menu, Visit visit) {
  std::vector<MenuRef> seen;
  if (menu) {
    Walk(menu, &seen, visit);
    return;
  }
  std::vector<MenuRef> roots = gBar;
  roots.insert(roots.end(), gHierarchical.begin(), gHierarchical.end());
  for (MenuRef m : roots)
    if (Walk(m, &seen, visit)) return;
}

}  // namespace

void ForgetMenu(MenuRef menu) {
  gBar.erase(std::remove(gBar.begin(), gBar.end(), menu), gBar.end());
  gHierarchical.erase(std::remove(gHierarchical.begin(), gHierarchical.end(), menu),
                      gHierarchical.end());
  // Items of other menus that hang it as their submenu lose it. Walking the
  // list finds those in use; the table check in GetMenuItemHierarchicalMenu
  // covers the rest.
  WalkScope(0, [menu](MenuRef m, MenuItemIndex i) {
    ItemRec* it = Item(m, i);
    if (it->submenu == menu) it->submenu = 0;
    return false;
  });
}

void ResetMenuList() {
  gHelp = 0;
  gBar.clear();
  gHierarchical.clear();
}

void InsertMenu(MenuRef menu, MenuID beforeID) {
  if (!IsValidMenu(menu) || IsMenuInList(menu)) return;
  if (beforeID == kInsertHierarchicalMenu) {
    gHierarchical.push_back(menu);
    return;
  }
  auto at = gBar.end();
  if (beforeID != 0) {
    at = std::find_if(gBar.begin(), gBar.end(),
                      [beforeID](MenuRef m) { return GetMenuID(m) == beforeID; });
  }
  gBar.insert(at, menu);
  KeepHelpLast();
}

void DeleteMenu(MenuID id) {
  MenuRef m = GetMenuHandle(id);
  if (!m) return;
  gBar.erase(std::remove(gBar.begin(), gBar.end(), m), gBar.end());
  gHierarchical.erase(std::remove(gHierarchical.begin(), gHierarchical.end(), m),
                      gHierarchical.end());
}

MenuRef GetMenuHandle(MenuID id) {
  for (MenuRef m : gBar)
    if (GetMenuID(m) == id) return m;
  for (MenuRef m : gHierarchical)
    if (GetMenuID(m) == id) return m;
  return 0;
}

bool IsMenuInList(MenuRef menu) { return Contains(gBar, menu) || Contains(gHierarchical, menu); }

void ClearMenuBar() {
  gBar.clear();
  KeepHelpLast();
}

MenuRef GetHelpMenu(MenuItemIndex* firstCustomItem) {
  if (!IsValidMenu(gHelp)) {
    gHelp = NewMenu(kHelpMenuID, "Help");
    KeepHelpLast();
  }
  if (firstCustomItem) *firstCustomItem = MenuItemIndex(CountMenuItems(gHelp) + 1);
  return gHelp;
}

uint16_t CountMenuBarMenus() { return uint16_t(gBar.size()); }

MenuRef GetMenuBarMenu(uint16_t index) {
  return index >= 1 && index <= gBar.size() ? gBar[index - 1] : 0;
}

Handle GetMenuBar() { return MakeBar(gBar, gHierarchical); }

bool SetMenuBar(Handle bar) {
  std::vector<MenuRef> b, h;
  if (!ReadBar(bar, &b, &h)) return false;
  gBar = b;
  gHierarchical = h;
  KeepHelpLast();
  return true;
}

Handle NewMenuBar(const MenuRef* menus, uint16_t count) {
  std::vector<MenuRef> b(menus, menus + count);
  return MakeBar(b, {});
}

uint16_t CountBarMenus(Handle bar) {
  std::vector<MenuRef> b, h;
  return ReadBar(bar, &b, &h) ? uint16_t(b.size()) : 0;
}

MenuRef GetBarMenu(Handle bar, uint16_t index) {
  std::vector<MenuRef> b, h;
  if (!ReadBar(bar, &b, &h) || index < 1 || index > b.size()) return 0;
  return b[index - 1];
}

bool GetIndMenuItemWithCommandID(MenuRef menu, MenuCommand command, uint16_t index,
                                 MenuRef* outMenu, MenuItemIndex* outItem) {
  if (command == 0 || index == 0) return false;
  uint16_t seen = 0;
  bool found = false;
  WalkScope(menu, [&](MenuRef m, MenuItemIndex i) {
    if (Item(m, i)->command != command || ++seen != index) return false;
    if (outMenu) *outMenu = m;
    if (outItem) *outItem = i;
    found = true;
    return true;
  });
  return found;
}

void EnableMenuCommand(MenuRef menu, MenuCommand command) {
  if (command == 0) return;
  WalkScope(menu, [command](MenuRef m, MenuItemIndex i) {
    if (Item(m, i)->command == command) Item(m, i)->enabled = true;
    return false;
  });
}

void DisableMenuCommand(MenuRef menu, MenuCommand command) {
  if (command == 0) return;
  WalkScope(menu, [command](MenuRef m, MenuItemIndex i) {
    if (Item(m, i)->command == command) Item(m, i)->enabled = false;
    return false;
  });
}

bool IsMenuCommandEnabled(MenuRef menu, MenuCommand command) {
  MenuRef m;
  MenuItemIndex i;
  return GetIndMenuItemWithCommandID(menu, command, 1, &m, &i) && IsMenuItemEnabled(m, i);
}

void SetMenuCommandMark(MenuRef menu, MenuCommand command, uint8_t mark) {
  MenuRef m;
  MenuItemIndex i;
  if (GetIndMenuItemWithCommandID(menu, command, 1, &m, &i)) SetItemMark(m, i, mark);
}

uint8_t GetMenuCommandMark(MenuRef menu, MenuCommand command) {
  MenuRef m;
  MenuItemIndex i;
  return GetIndMenuItemWithCommandID(menu, command, 1, &m, &i) ? GetItemMark(m, i) : uint8_t(kNoMark);
}

}  // namespace menus
