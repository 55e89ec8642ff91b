// The Open Recent submenu (see recent_items.h).
#include "app/recent_items.h"

#include <stdlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/file_commands.h"
#include "docfiles/file_object.h"
#include "sheet/data_window.h"
#include "foundation/messages.h"
#include "platform/cf/prefs.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"

// Keeps the list of recent files in the preferences and mirrors it in a submenu whose recent items
// carry their own file paths. Adding or clearing changes the stored list first, then Rebuild
// refills the menu from it. Opening takes the path from the chosen item's property, not from its
// title or the stored list. InitRecentItemsMenu has to run first: while gRecentItemsMenu is 0, the
// list can still change, but Rebuild does nothing and OpenRecentFile answers 0.
MenuRef gRecentItemsMenu = 0;

namespace {

constexpr OSType kRecentCreator = FourCC("RecM");
constexpr OSType kMaxItemsTag = FourCC("MaxI");
constexpr OSType kFileTag = FourCC("File");
constexpr MenuCommand kOpenRecentCommand = FourCC("OPNR");
// Slots are counted as the menu's length less this number, so a submenu with another fixed item
// needs it changed too.
constexpr uint16_t kFixedItems = 2;  // the separator and Clear Menu

// The file a path names with its links resolved; empty when it names none.
std::string Resolve(const std::string& path) {
  // Relative paths are refused because realpath would resolve them against the working directory.
  if (path.empty() || path[0] != '/') return std::string();
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return std::string();
  // Given a null buffer, realpath allocates its result, which has to be freed once copied.
  std::string out(real);
  free(real);
  return out;
}

bool IsFile(const std::string& path) {
  files::CatalogInfo info{};
  return !path.empty() && files::GetCatalogInfo(path, &info) == kNoErr && !info.isFolder;
}

// The entries of the stored list; false when the key holds something else.
bool StoredEntries(const char* key, std::vector<prefs::Value>* out) {
  prefs::Value list;
  // An absent key is no error: the answer is true and *out stays as it was, empty in both callers.
  if (!prefs::Get(key, &list)) return true;
  if (list.type != prefs::Type::kArray) return false;
  *out = list.items;
  return true;
}

// The name and file of a well-formed entry.
bool ReadEntry(const prefs::Value& entry, std::string* name, std::string* path) {
  if (entry.type != prefs::Type::kDictionary) return false;
  const prefs::Value* n = entry.Find("Name");
  const prefs::Value* a = entry.Find("Alias");
  if (!n || !a || n->type != prefs::Type::kString || a->type != prefs::Type::kData) return false;
  *name = n->bytes;
  *path = a->bytes;
  return true;
}

void Rebuild() {
  if (gRecentItemsMenu) RecentItems_PopulateMenu(gRecentItemsMenu, kRecentDocsKey, 0);
}

}  // namespace

// The maximum is stored on item 0, the menu itself, so each menu has its own. With 12 items and a
// maximum of 8, item 10 goes, then item 9, leaving 8 slots and the 2 fixed items.
OSStatus RecentItems_SetMaxItems(MenuRef menu, uint16_t maximum) {
  if (!menus::IsValidMenu(menu)) return kRecentParamErr;
  menus::SetMenuItemProperty(menu, 0, kRecentCreator, kMaxItemsTag, sizeof maximum, &maximum);
  // Recent slots beyond the maximum go; the fixed items stay.
  while (menus::CountMenuItems(menu) > maximum + kFixedItems && menus::CountMenuItems(menu) > kFixedItems)
    menus::DeleteMenuItem(menu, MenuItemIndex(menus::CountMenuItems(menu) - kFixedItems));
  return kNoErr;
}

OSStatus RecentItems_GetMaxItems(MenuRef menu, uint16_t* maximum) {
  if (!menus::IsValidMenu(menu) || !maximum) return kRecentParamErr;
  uint16_t value = 0;
  if (!menus::GetMenuItemProperty(menu, 0, kRecentCreator, kMaxItemsTag, sizeof value, nullptr, &value))
    value = kRecentItemsShown;
  *maximum = value;
  return kNoErr;
}

OSStatus RecentItems_Update(const char* key, const std::string& path, bool synchronize) {
  if (!key || !*key || path.empty()) return kRecentParamErr;
  // Entries are compared by resolved path, so a link and its target count as one file.
  std::string file = Resolve(path);
  if (file.empty() || !IsFile(file)) return files::kFileNotFoundErr;
  std::vector<prefs::Value> entries;
  StoredEntries(key, &entries);  // a value of another kind is replaced
  prefs::Value list = prefs::Value::Array();
  prefs::Value entry = prefs::Value::Dictionary();
  entry.Set("Name", prefs::Value::String(PathLeaf(file)));
  entry.Set("Alias", prefs::Value::Data(file));
  // Refused before prefs::Set, so the stored list stays as it was.
  if (!prefs::IsStorable(entry)) return kRecentPrefsErr;
  list.Append(entry);
  // The same file further down goes; a namesake in another folder stays.
  for (const prefs::Value& old : entries) {
    std::string name, oldPath;
    // The new entry is in the list already, so at most 31 old ones follow: a full list loses its
    // last entry to a new file, but none when the file was already there. Entries ReadEntry cannot
    // read are carried along.
    if (list.items.size() >= kRecentItemsStored) break;
    if (ReadEntry(old, &name, &oldPath) && oldPath == file) continue;
    list.Append(old);
  }
  if (!prefs::Set(key, list)) return kRecentPrefsErr;
  if (synchronize && !prefs::Synchronize()) return kRecentPrefsErr;
  return kNoErr;
}

OSStatus RecentItems_Clear(const char* key) {
  if (!key || !*key) return kRecentParamErr;
  prefs::Remove(key);
  return prefs::Synchronize() ? kNoErr : kRecentPrefsErr;
}

// Rewrites the slots in place, inserts when they run out and deletes the spare ones, so the fixed
// items stay at the end. With 5 items (3 slots) and 4 usable files, three slots are rewritten and
// the fourth file goes in after item 3; with 1 usable file, item 2 is deleted twice.
OSStatus RecentItems_PopulateMenu(MenuRef menu, const char* key, MenuCommand command) {
  if (!menus::IsValidMenu(menu) || !key || !*key) return kRecentParamErr;
  uint16_t count = menus::CountMenuItems(menu);
  // Without the test a menu of 1 item would give 1 - 2, which is 65535 as uint16_t.
  uint16_t slots = count > kFixedItems ? uint16_t(count - kFixedItems) : 0;
  uint16_t maximum = kRecentItemsShown;
  RecentItems_GetMaxItems(menu, &maximum);
  std::vector<prefs::Value> entries;
  if (!StoredEntries(key, &entries)) {
    prefs::Remove(key);
    prefs::Synchronize();
    entries.clear();
  }
  OSStatus result = kNoErr;
  uint16_t filled = 0;
  for (const prefs::Value& entry : entries) {
    // Counts items filled, not entries read, so a later file takes the place of a missing one.
    if (filled >= maximum) break;
    std::string name, path;
    if (!ReadEntry(entry, &name, &path)) continue;
    if (!IsFile(path)) continue;  // gone: hidden, but kept in the list
    MenuItemIndex item = MenuItemIndex(filled + 1);
    if (filled < slots) {
      menus::SetMenuItemText(menu, item, name);
      menus::SetMenuItemCommandID(menu, item, command);
    } else {
      menus::InsertMenuItem(menu, MenuItemIndex(filled), name, command);
    }
    if (menus::SetMenuItemProperty(menu, item, kRecentCreator, kFileTag, uint32_t(path.size()), path.data())) {
      menus::EnableMenuItem(menu, item);
    } else {
      // An item without its path cannot be opened, so it is disabled but keeps its place; the
      // remaining entries are still tried.
      menus::DisableMenuItem(menu, item);
      if (result == kNoErr) result = kRecentParamErr;
    }
    ++filled;
  }
  // Slots past the last one filled go.
  while (menus::CountMenuItems(menu) > filled + kFixedItems) menus::DeleteMenuItem(menu, MenuItemIndex(filled + 1));
  return result;
}

OSStatus RecentItems_GetMenuItemFile(MenuRef menu, MenuItemIndex item, std::string* path) {
  if (!menus::IsValidMenu(menu) || !path) return kRecentParamErr;
  uint32_t size = 0;
  // Asks for the size alone; it stays 0 when the item carries no path.
  menus::GetMenuItemProperty(menu, item, kRecentCreator, kFileTag, 0, &size, nullptr);
  if (size == 0) return kRecentParamErr;
  std::string bytes(size, '\0');
  if (!menus::GetMenuItemProperty(menu, item, kRecentCreator, kFileTag, size, &size, &bytes[0]))
    return kRecentParamErr;
  *path = bytes;
  return kNoErr;
}

void InitRecentItemsMenu() {
  MenuRef holder = 0;
  MenuItemIndex item = 0;
  gRecentItemsMenu = 0;
  if (!menus::GetIndMenuItemWithCommandID(0, kOpenRecentCommand, 1, &holder, &item)) return;
  gRecentItemsMenu = menus::GetMenuItemHierarchicalMenu(holder, item);
  if (!gRecentItemsMenu) return;
  // Has to come before Rebuild, which reads the maximum back from the menu.
  RecentItems_SetMaxItems(gRecentItemsMenu, kRecentItemsShown);
  Rebuild();
}

OSStatus AddRecentItem(const std::string& path) {
  OSStatus err = RecentItems_Update(kRecentDocsKey, path, true);
  Rebuild();
  return err;
}

int16_t ClearRecentItems(MenuCommand) {
  RecentItems_Clear(kRecentDocsKey);
  Rebuild();
  return 1;
}

int16_t OpenRecentFile(int16_t item) {
  std::string path;
  if (!gRecentItemsMenu || RecentItems_GetMenuItemFile(gRecentItemsMenu, MenuItemIndex(item), &path) != kNoErr)
    return 0;
  FileRec file{};
  GetFilingProc(&file);
  file.formatFlags = 0;
  file.version = 70;
  files::FinderInfo info{};
  files::Spec spec{};
  // Checked again here, as the file may have gone since the menu was filled.
  if (!IsFile(path) || files::SpecFromPath(path, &spec) != kNoErr || files::GetInfo(path, &info) != kNoErr) {
    uint8_t name[256];
    std::string leaf = PathLeaf(path);
    // A leaf of 300 bytes is cut to 255, which with the length byte just fills the buffer.
    name[0] = uint8_t(leaf.size() > 255 ? 255 : leaf.size());
    std::memcpy(name + 1, leaf.data(), name[0]);
    OK3Alert(kRecentFileGoneMessage, name, nullptr, nullptr);
    Rebuild();
    return 0;
  }
  file.spec = spec;
  SetLongName(&file, PathLeaf(path));
  SetUnicodeName(&file, PathLeaf(path));
  return OpenItemDoEnd(&file);
}
