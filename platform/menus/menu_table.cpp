// The menu table: menu records reached by 32-bit references, their items and
// their properties.
//
// Menus are reached by references of the shared table, tagged 'm'; a
// disposed menu's reference stays invalid.
#include <cctype>
#include <cstring>

#include "platform/memory/ref_table.h"
#include "platform/menus/menu_internal.h"

namespace menus {
namespace {

mem::RefTable<std::unique_ptr<MenuRec>>& Table() {
  static mem::RefTable<std::unique_ptr<MenuRec>> table('m');
  return table;
}

std::vector<Property>* PropertiesOf(MenuRef menu, MenuItemIndex item) {
  if (item == 0) {
    MenuRec* m = Rec(menu);
    return m ? &m->properties : nullptr;
  }
  ItemRec* it = Item(menu, item);
  return it ? &it->properties : nullptr;
}

}  // namespace

MenuRec* Rec(MenuRef menu) {
  std::unique_ptr<MenuRec>* m = Table().Get(menu);
  return m ? m->get() : nullptr;
}

ItemRec* Item(MenuRef menu, MenuItemIndex item) {
  MenuRec* m = Rec(menu);
  if (!m || item == 0 || item > m->items.size()) return nullptr;
  return &m->items[item - 1];
}

MenuRef NewMenu(MenuID id, const std::string& titleUtf8) {
  auto m = std::make_unique<MenuRec>();
  m->id = id;
  m->title = titleUtf8;
  return Table().Add(std::move(m));
}

void DisposeMenu(MenuRef menu) {
  MenuRec* m = Rec(menu);
  if (!m) return;
  if (m->definition) {
    int16_t unused = 0;
    Rect none{0, 0, 0, 0};
    m->definition(kMenuDisposeMsg, menu, &none, Point{0, 0}, &unused);
  }
  ForgetMenu(menu);
  Table().Remove(menu);
}

bool IsValidMenu(MenuRef menu) { return Rec(menu) != nullptr; }

MenuID GetMenuID(MenuRef menu) {
  MenuRec* m = Rec(menu);
  return m ? m->id : 0;
}

void SetMenuID(MenuRef menu, MenuID id) {
  if (MenuRec* m = Rec(menu)) m->id = id;
}

std::string GetMenuTitle(MenuRef menu) {
  MenuRec* m = Rec(menu);
  return m ? m->title : std::string();
}

uint16_t CountMenuItems(MenuRef menu) {
  MenuRec* m = Rec(menu);
  return m ? uint16_t(m->items.size()) : 0;
}

MenuItemIndex InsertMenuItem(MenuRef menu, MenuItemIndex afterItem, const std::string& textUtf8,
                             MenuCommand command) {
  MenuRec* m = Rec(menu);
  if (!m || m->items.size() >= 0xFFFF) return 0;
  size_t at = afterItem > m->items.size() ? m->items.size() : afterItem;
  ItemRec item;
  item.text = textUtf8;
  item.command = command;
  m->items.insert(m->items.begin() + at, item);
  m->sizeValid = false;
  return MenuItemIndex(at + 1);
}

MenuItemIndex AppendMenuItem(MenuRef menu, const std::string& textUtf8, MenuCommand command) {
  return InsertMenuItem(menu, 0xFFFF, textUtf8, command);
}

MenuItemIndex AppendSeparator(MenuRef menu) {
  MenuItemIndex i = AppendMenuItem(menu, std::string());
  SetSeparator(menu, i, true);
  return i;
}

void DeleteMenuItem(MenuRef menu, MenuItemIndex item) {
  MenuRec* m = Rec(menu);
  if (!m || item == 0 || item > m->items.size()) return;
  m->items.erase(m->items.begin() + (item - 1));
  m->sizeValid = false;
}

void SetMenuItemCount(MenuRef menu, uint16_t count) {
  MenuRec* m = Rec(menu);
  if (!m || m->items.size() == count) return;
  m->items.resize(count);
  m->sizeValid = false;
}

std::string GetMenuItemText(MenuRef menu, MenuItemIndex item) {
  ItemRec* it = Item(menu, item);
  return it ? it->text : std::string();
}

void SetMenuItemText(MenuRef menu, MenuItemIndex item, const std::string& textUtf8) {
  if (ItemRec* it = Item(menu, item)) {
    it->text = textUtf8;
    Rec(menu)->sizeValid = false;
  }
}

MenuCommand GetMenuItemCommandID(MenuRef menu, MenuItemIndex item) {
  ItemRec* it = Item(menu, item);
  return it ? it->command : 0;
}

void SetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand command) {
  if (ItemRec* it = Item(menu, item)) it->command = command;
}

bool IsSeparator(MenuRef menu, MenuItemIndex item) {
  ItemRec* it = Item(menu, item);
  return it && it->separator;
}

void SetSeparator(MenuRef menu, MenuItemIndex item, bool separator) {
  if (ItemRec* it = Item(menu, item)) {
    it->separator = separator;
    Rec(menu)->sizeValid = false;
  }
}

void EnableMenuItem(MenuRef menu, MenuItemIndex item) {
  if (item == 0) {
    if (MenuRec* m = Rec(menu)) m->enabled = true;
  } else if (ItemRec* it = Item(menu, item)) {
    it->enabled = true;
  }
}

void DisableMenuItem(MenuRef menu, MenuItemIndex item) {
  if (item == 0) {
    if (MenuRec* m = Rec(menu)) m->enabled = false;
  } else if (ItemRec* it = Item(menu, item)) {
    it->enabled = false;
  }
}

bool IsMenuItemEnabled(MenuRef menu, MenuItemIndex item) {
  if (item == 0) {
    MenuRec* m = Rec(menu);
    return m && m->enabled;
  }
  ItemRec* it = Item(menu, item);
  return it && it->enabled;
}

bool IsMenuItemSelectable(MenuRef menu, MenuItemIndex item) {
  ItemRec* it = Item(menu, item);
  return it && it->enabled && !it->separator && Rec(menu)->enabled;
}

uint8_t GetItemMark(MenuRef menu, MenuItemIndex item) {
  ItemRec* it = Item(menu, item);
  return it ? it->mark : uint8_t(kNoMark);
}

void SetItemMark(MenuRef menu, MenuItemIndex item, uint8_t mark) {
  if (ItemRec* it = Item(menu, item)) it->mark = mark;
}

void CheckMenuItem(MenuRef menu, MenuItemIndex item, bool checked) {
  SetItemMark(menu, item, checked ? kCheckMark : kNoMark);
}

char GetItemCommandKey(MenuRef menu, MenuItemIndex item) {
  ItemRec* it = Item(menu, item);
  return it ? it->key : 0;
}

void SetItemCommandKey(MenuRef menu, MenuItemIndex item, char key) {
  if (ItemRec* it = Item(menu, item)) {
    it->key = key;
    Rec(menu)->sizeValid = false;
  }
}

uint8_t GetMenuItemModifiers(MenuRef menu, MenuItemIndex item) {
  ItemRec* it = Item(menu, item);
  return it ? it->modifiers : uint8_t(kMenuNoModifiers);
}

void SetMenuItemModifiers(MenuRef menu, MenuItemIndex item, uint8_t modifiers) {
  if (ItemRec* it = Item(menu, item)) it->modifiers = modifiers;
}

MenuRef GetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item) {
  ItemRec* it = Item(menu, item);
  return it && Rec(it->submenu) ? it->submenu : 0;
}

void SetMenuItemHierarchicalMenu(MenuRef menu, MenuItemIndex item, MenuRef submenu) {
  if (ItemRec* it = Item(menu, item)) it->submenu = Rec(submenu) ? submenu : 0;
}

bool SetMenuItemProperty(MenuRef menu, MenuItemIndex item, OSType creator, OSType tag,
                         uint32_t size, const void* data) {
  std::vector<Property>* props = PropertiesOf(menu, item);
  if (!props || (size && !data)) return false;
  std::string bytes(static_cast<const char*>(data), size);
  for (Property& p : *props) {
    if (p.creator == creator && p.tag == tag) {
      p.bytes = bytes;
      return true;
    }
  }
  props->push_back(Property{creator, tag, bytes});
  return true;
}

bool GetMenuItemProperty(MenuRef menu, MenuItemIndex item, OSType creator, OSType tag,
                         uint32_t bufferSize, uint32_t* outSize, void* buffer) {
  std::vector<Property>* props = PropertiesOf(menu, item);
  if (!props) return false;
  for (const Property& p : *props) {
    if (p.creator != creator || p.tag != tag) continue;
    if (outSize) *outSize = uint32_t(p.bytes.size());
    if (p.bytes.size() > bufferSize || (!buffer && !p.bytes.empty())) return false;
    if (!p.bytes.empty()) std::memcpy(buffer, p.bytes.data(), p.bytes.size());
    return true;
  }
  return false;
}

void ResetMenus() {
  ResetMenuList();
  std::vector<MenuRef> all;
  Table().ForEach([&](MenuRef menu, std::unique_ptr<MenuRec>&) { all.push_back(menu); });
  for (MenuRef menu : all) DisposeMenu(menu);
}

}  // namespace menus
