// The Import and Export format pop-ups (see type_popups.h).
#include "docfiles/type_popups.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/program/gestalt.h"
#include "platform/resources/resources.h"

// Builds the item arrays behind the format pop-ups and answers what a chosen item stands for: a
// service, a file type or a name ending. SetImportMenu or SetExportMenu reads the type lists,
// replaces the one shared array and sets SelectedMenuItem. AddExtension and CheckExtension later
// read that state, so they speak of whichever pop-up was set up last. The masks stored by
// SetImportTypes and SetExportTypes are separate from the mask a setup call receives; callers keep
// the two in step.
uint32_t ImBits = 0;
uint32_t ExBits = 0;
// One packed array of NavMenuItemSpec, null when there is no pop-up; the item count is worked out
// from the block's size.
Handle NavMenuHandle;
int16_t SelectedMenuItem = -1;
// Slot 0 is for graphics without movies, 1 for text, 2 for graphics with movies.
int16_t ImportSelections[3] = {-1, -1, 0};
int16_t ExportSelections[3] = {-1, -1, 0};
// The wanted extension without its dot. A first byte of 0 accepts every file and 0xFF refuses
// every file.
char ImportExtension[8] = {};

namespace {

constexpr OSType kAnyCreator = FourCC("????");
constexpr int16_t kPopupStrings = 7001;  // 1 the clipboard item, 2 the all-files item

// The text import items in pop-up order: bit, format code, file type, service.
struct TextItem {
  uint32_t bit;
  OSType code;
  OSType type;
  int32_t service;
};
// Row order is pop-up order, and 0x400 stands between 0x10 and 0x20, so an item's position cannot
// be worked out from its bit.
const TextItem kTextItems[] = {
    {0x1, FourCC("tab "), FourCC("TEXT"), 1},   {0x2, FourCC("coma"), FourCC("TEXT"), 2},
    {0x4, FourCC("lwks"), FourCC("LWKS"), 3},   {0x8, FourCC("slyk"), FourCC("TEXT"), 4},
    {0x10, FourCC("excl"), FourCC("XLS8"), 5},  {0x400, FourCC("excx"), FourCC("XLSX"), 11},
    {0x20, FourCC("spac"), FourCC("TEXT"), 6},  {0x40, FourCC("cstx"), FourCC("TEXT"), 7},
    {0x80, FourCC("mspc"), FourCC("TEXT"), 8},
};
// Bits 0 to 10 belong to the text pop-up; a bit above them brings up the graphics one.
constexpr uint32_t kTextBits = 0x7FF;
constexpr uint32_t kMovieBit = 0x2000;

void SetName(NavMenuItemSpec* item, const uint8_t* pname) {
  std::memcpy(item->menuItemName, pname, size_t(pname[0]) + 1);
}

void SetName(NavMenuItemSpec* item, const std::string& text) {
  const size_t n = text.size() > 255 ? 255 : text.size();
  item->menuItemName[0] = uint8_t(n);
  std::memcpy(item->menuItemName + 1, text.data(), n);
}

// Replaces the pop-up's items; none when there is nothing to show or no memory.
void StoreItems(const std::vector<NavMenuItemSpec>& items) {
  // The old items go first, so an empty list or a failed allocation leaves a null handle and a
  // count of 0, never stale items.
  DisposeNavMenu();
  if (items.empty()) return;
  NavMenuHandle = mem::NewHandle(int32_t(items.size() * sizeof(NavMenuItemSpec)));
  if (NavMenuHandle) std::memcpy(*NavMenuHandle, items.data(), items.size() * sizeof(NavMenuItemSpec));
}

NavMenuItemSpec Item(OSType creator, OSType type) {
  NavMenuItemSpec item{};
  item.menuCreator = creator;
  item.menuType = type;
  return item;
}

bool QuickTimePresent() {
  int32_t version = 0;
  return program::Gestalt(program::kGestaltQuickTimeVersion, &version) == 0 && version != 0;
}

// Whether an export entry is offered under the mask.
bool Shown(const QPTypeElem& e, uint32_t bits) {
  switch (e.service) {
    case 1:
      switch (e.fileType) {
        case FourCC("PICT"): return bits & 0x1;
        case FourCC("JPEG"): return bits & 0x2;
        case FourCC("BMP "): return bits & 0x4;
        case FourCC("8BPS"): return bits & 0x8;
        case FourCC("qtif"): return bits & 0x10;
        // PNG and TIFF, which the platform writes, by two bits of the drawings' mask.
        case FourCC("PNGf"): return bits & 0x200;
        case FourCC("TIFF"): return bits & 0x400;
        case FourCC(".SGI"): case FourCC("GIFf"): case FourCC("jp2 "): case FourCC("MooV"):
        case FourCC("PNTG"): case FourCC("TPIC"):
          return false;
        default: return true;
      }
    case 6: return bits & 0x20;
    case 8: return bits & 0x80;
    case 14: return bits & 0x2000;
    default: return true;
  }
}

std::string Lower(std::string s) {
  // tolower is undefined for negative values, which a plain char above 127 can be; hence the cast.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The first entry of the type wins. Without a match out is left untouched, so callers set its
// length byte to 0 beforehand. The extension is stored whole and without a dot.
void ExtensionOf(const QPTypeList* list, OSType type, unsigned char* out) {
  for (int32_t i = 0; list && i < list->count; i++) {
    if (list->entries[i].fileType != type) continue;
    const int n = ExtensionLength(list->entries[i]);
    out[0] = uint8_t(n);
    std::memcpy(out + 1, list->entries[i].extension, size_t(n));
    return;
  }
}

}  // namespace

void SetImportTypes(uint32_t bits) { ImBits = bits; }
void SetExportTypes(uint32_t bits) { ExBits = bits; }

void DisposeNavMenu() {
  if (NavMenuHandle) mem::DisposeHandle(NavMenuHandle);
  NavMenuHandle = Handle();
}

int16_t NavMenuItemCount() {
  return NavMenuHandle ? int16_t(mem::GetSize(NavMenuHandle) / int32_t(sizeof(NavMenuItemSpec))) : 0;
}

// Numbers start at 1. The pointer leads into the shared array and is dead once a setup call or
// DisposeNavMenu replaces it.
const NavMenuItemSpec* NavMenuItem(int16_t number) {
  if (number < 1 || number > NavMenuItemCount()) return nullptr;
  return reinterpret_cast<const NavMenuItemSpec*>(*NavMenuHandle) + (number - 1);
}

void FindTypesString(unsigned char* name, const QPTypeList* list, int32_t service) {
  name[0] = 0;
  for (int32_t i = 0; list && i < list->count; i++)
    if (list->entries[i].service == service) {
      std::memcpy(name, list->entries[i].name, size_t(list->entries[i].name[0]) + 1);
      return;
    }
}

void SetupTextTypesPopup(uint32_t bits) {
  int set = 0;
  // Each round clears the lowest set bit: 0x13 becomes 0x12, 0x10, then 0, giving 3. A single
  // format needs no remembered choice, so item 1 is selected.
  for (uint32_t b = bits & kTextBits; b; b &= b - 1) set++;
  if (set == 0) return;
  const OwnedQPTypeList owned = GetOwnedQPTypeList(kTextImportTypes);
  const QPTypeList* list = owned.Get();
  SelectedMenuItem = set > 1 ? ImportSelections[1] : 1;
  std::vector<NavMenuItemSpec> items;
  for (const TextItem& t : kTextItems) {
    if (!(bits & t.bit)) continue;
    // Several formats share the file type 'TEXT', so the format code goes in the creator field;
    // CheckExtension recognises the 'coma' item by it.
    NavMenuItemSpec item = Item(t.code, t.type);
    FindTypesString(item.menuItemName, list, t.service);
    items.push_back(item);
  }
  StoreItems(items);
}

void SetupGraphicsTypesPopup(uint32_t bits) {
  if ((bits & ~kTextBits) == 0) return;
  const OwnedQPTypeList owned = GetOwnedQPTypeList(kGraphicsImportTypes);
  const QPTypeList* list = owned.Get();
  SelectedMenuItem = (bits & kMovieBit) ? ImportSelections[2] : ImportSelections[0];
  std::vector<NavMenuItemSpec> items;
  // GetQPFileService depends on this order. With 5 graphics entries and the movie bit, items 1 to
  // 5 are graphics, 6 is movies, 7 the separator and 8 all files.
  for (int32_t i = 0; list && i < list->count; i++) {
    const QPTypeElem& e = list->entries[i];
    NavMenuItemSpec item = Item(kAnyCreator, e.service == 13 ? FourCC("EPSF") : e.fileType);
    SetName(&item, e.name);
    items.push_back(item);
  }
  if (bits & kMovieBit) {
    const OwnedQPTypeList movies = GetOwnedQPTypeList(kMovieTypes);
    if (movies && movies.Get()->count > 0) {
      NavMenuItemSpec item = Item(kAnyCreator, movies.Get()->entries[0].fileType);
      SetName(&item, movies.Get()->entries[0].name);
      items.push_back(item);
    }
  }
  NavMenuItemSpec separator = Item(0, 0);
  SetName(&separator, std::string("--"));
  items.push_back(separator);
  NavMenuItemSpec all = Item(kAnyCreator, FourCC("All "));
  SetName(&all, res::GetIndexedString(kPopupStrings, 2));
  items.push_back(all);
  StoreItems(items);
}

// When the mask has bits of both kinds, the graphics call comes last and its items and selection
// replace the text ones.
void SetImportMenu(uint32_t bits) {
  SetupTextTypesPopup(bits);
  SetupGraphicsTypesPopup(bits);
}

void SetExportMenu(uint32_t bits) {
  const bool text = (bits & 0x80) != 0;
  SelectedMenuItem = text ? ExportSelections[1] : ExportSelections[0];
  // A zero mask keeps the items already there; only the selection is set again.
  if (bits != 0) {
    const OwnedQPTypeList owned = GetOwnedQPTypeList(text ? kTextExportTypes : kExportTypes);
    const QPTypeList* list = owned.Get();
    std::vector<NavMenuItemSpec> items;
    for (int32_t i = 0; list && i < list->count; i++) {
      const QPTypeElem& e = list->entries[i];
      if (!Shown(e, bits)) continue;
      NavMenuItemSpec item = Item(kAnyCreator, e.service == 6 ? FourCC("EPSF") : e.fileType);
      SetName(&item, e.name);
      items.push_back(item);
    }
    if (bits & 0x1000) {
      NavMenuItemSpec clip = Item(kAnyCreator, FourCC("Scrp"));
      SetName(&clip, res::GetIndexedString(kPopupStrings, 1));
      items.push_back(clip);
    }
    StoreItems(items);
  }
  // A remembered choice may be the starting -1 or lie beyond a shorter list; both fall back to
  // item 1.
  if (SelectedMenuItem < 1 || SelectedMenuItem > NavMenuItemCount()) SelectedMenuItem = 1;
}

int16_t FindMenuItemNumber(const NavMenuItemSpec* item) {
  if (!item) return 1;
  const uint8_t* want = item->menuItemName;
  for (int16_t k = 1; k <= NavMenuItemCount(); k++) {
    const uint8_t* name = NavMenuItem(k)->menuItemName;
    if (name[0] != want[0]) continue;
    // Equal length and the same first three characters are enough: "Text A" would match "Text B".
    // The first such item wins, and 1 also answers for no match.
    const int n = want[0] < 3 ? want[0] : 3;
    if (std::memcmp(name + 1, want + 1, size_t(n)) == 0) return k;
  }
  return 1;
}

void DoAllTypes(FileRec* record) {
  constexpr int16_t kRoom = int16_t(sizeof record->typeList / sizeof record->typeList[0]);
  int16_t n = 0;
  {
    const OwnedQPTypeList owned = GetOwnedQPTypeList(kGraphicsImportTypes);
    const QPTypeList* list = owned.Get();
    for (int32_t i = 0; list && i < list->count && n < kRoom; i++) record->typeList[n++] = list->entries[i].fileType;
  }
  if (QuickTimePresent() && n < kRoom) {
    // The movie list names several endings of one file type: the type goes in once.
    const OwnedQPTypeList owned = GetOwnedQPTypeList(kMovieTypes);
    const QPTypeList* list = owned.Get();
    for (int32_t i = 0; list && i < list->count && n < kRoom; i++) {
      const OSType type = list->entries[i].fileType;
      bool listed = false;
      // The search covers the graphics types added above too, so a movie type already among them
      // is not repeated.
      for (int16_t k = 0; k < n && !listed; k++) listed = record->typeList[k] == type;
      if (!listed) record->typeList[n++] = type;
    }
  }
  record->typeCount = n;
}

bool CheckExtension(const FileRec* record, const files::Spec* file) {
  if (uint8_t(ImportExtension[0]) == 0xFF) return false;
  if (ImportExtension[0] == 0) return true;
  const std::string path = file ? files::SpecPath(*file) : std::string();
  if (path.empty()) {
    // No location for the file: only its name's last four characters can
    // tell, compared as they are with the first three of the extension.
    const std::string name = file ? std::string(reinterpret_cast<const char*>(file->name + 1), file->name[0]) : "";
    return name.size() >= 4 && name[name.size() - 4] == '.' &&
           std::strncmp(name.c_str() + name.size() - 3, ImportExtension, 3) == 0;
  }
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is taken as the
  // leaf.
  const std::string leaf = path.substr(path.rfind('/') + 1);
  const size_t dot = leaf.rfind('.');
  const std::string extension = dot == std::string::npos ? std::string() : leaf.substr(dot + 1);
  // The extension may fill all eight bytes with no terminator, so its length is bounded by the
  // array.
  const std::string wanted(ImportExtension, strnlen(ImportExtension, sizeof ImportExtension));
  if (!extension.empty() && Lower(extension) == Lower(wanted)) return true;
  const NavMenuItemSpec* selected = NavMenuItem(SelectedMenuItem);
  // A 'TEXT' file ending in "csv" also passes while the 'coma' item is selected, whatever
  // extension is wanted.
  return record && record->fileType == FourCC("TEXT") && selected && selected->menuCreator == FourCC("coma") &&
         Lower(extension) == "csv";
}

int32_t GetQPFileService(int16_t item, uint32_t bits, OSType* outType) {
  int32_t service;
  // The mask alone tells import from export, and import wins if both masks are equal. This branch
  // leaves outType unset.
  if (bits == ImBits) {
    const OwnedQPTypeList list = GetOwnedQPTypeList(kGraphicsImportTypes);
    const int32_t count = list ? list.Get()->count : 0;
    if (item >= 1 && item <= count) {
      service = list.Get()->entries[item - 1].service;
    } else if (item == count + 1) {
      const OwnedQPTypeList movies = GetOwnedQPTypeList(kMovieTypes);
      service = movies && movies.Get()->count > 0 ? movies.Get()->entries[0].service : 12;
    } else {
      service = 12;
    }
    return service;
  }
  const bool text = (bits & 0x80) != 0;
  // Stored before the range check; SetExportMenu brings an unusable number back to 1.
  ExportSelections[text ? 1 : 0] = item;
  const OwnedQPTypeList owned = GetOwnedQPTypeList(text ? kTextExportTypes : kExportTypes);
  const QPTypeList* list = owned.Get();
  if (list && item >= 1 && item <= list->count) {
    service = list->entries[item - 1].service;
    if (outType) *outType = list->entries[item - 1].fileType;
  } else {
    service = 13;
  }
  return service;
}

void GetFileNameExtFromMenuItemNumber(int16_t item, unsigned char* extension) {
  // With no pop-up the buffer is left as it came, so AddExtension's preset ".jpg" stands.
  if (!NavMenuHandle) return;
  extension[0] = 1;
  extension[1] = '.';
  const NavMenuItemSpec* chosen = NavMenuItem(item);
  if (!chosen) return;
  const OwnedQPTypeList owned = GetOwnedQPTypeList((ExBits & 0x80) ? kTextExportTypes : kExportTypes);
  const QPTypeList* list = owned.Get();
  for (int32_t i = 0; list && i < list->count; i++) {
    const QPTypeElem& e = list->entries[i];
    // Entries that Shown leaves out shift the item numbers, so the entry is found by name. The
    // length byte is compared too, which rules out mere prefixes.
    if (std::memcmp(e.name, chosen->menuItemName, size_t(e.name[0]) + 1) != 0) continue;
    // At most three characters are kept: "tiff" gives ".tif" with length 4.
    const int n = ExtensionLength(e) < 3 ? ExtensionLength(e) : 3;
    extension[0] = uint8_t(1 + n);
    std::memcpy(extension + 2, e.extension, size_t(n));
    break;
  }
}

bool AddExtension(unsigned char* name) {
  const int16_t item = SelectedMenuItem < 1 ? 1 : SelectedMenuItem;
  unsigned char extension[16] = {4, '.', 'j', 'p', 'g'};
  GetFileNameExtFromMenuItemNumber(item, extension);
  // The dot and up to three characters; an item whose entry was not found
  // (a lone dot) keeps ".jpg", and a shorter extension is not padded.
  if (extension[0] < 2) std::memcpy(extension, "\x04.jpg", 5);
  const int n = extension[0] > 4 ? 4 : extension[0];
  // Tested before anything is written, so a refused name is unchanged: 251 + 4 = 255 fits, 252 + 4
  // does not. The buffer needs room for 256 bytes.
  if (name[0] + n > 255) return false;
  std::memcpy(name + 1 + name[0], extension + 1, size_t(n));
  name[0] = uint8_t(name[0] + n);
  return true;
}

void GetExportFileNameExtensionFromFileType(OSType type, unsigned char* extension) {
  extension[0] = 0;
  for (int16_t kind : {kExportTypes, kTextExportTypes}) {
    // The temporary list lives until the call ends, so the pointer from Get stays valid
    // throughout. The export list is searched before the text one, and a type in neither leaves
    // length 0.
    ExtensionOf(GetOwnedQPTypeList(kind).Get(), type, extension);
    if (extension[0]) return;
  }
}

void GetDocumentFileNameExtensionFromFileType(OSType type, unsigned char* extension) {
  // A type missing from the document list gives an empty extension.
  extension[0] = 0;
  ExtensionOf(GetOwnedQPTypeList(kDocumentTypes).Get(), type, extension);
}
