// The library symbol pop-up (see symbol_menu.h).
#include "app/symbol_menu.h"

#include <cstring>

#include "document/notebook_services.h"
#include "drawing/fonttable/font_table.h"
#include "drawkit/element_table.h"
#include "platform/memory/owned_handle.h"
#include "templates/item_conversion.h"
#include "templates/library_record.h"
#include "templates/library_window.h"
#include "templates/stored_table.h"
#include "ui/dialogs/item_state.h"
#include "ui/windows/window_storage.h"

// Gathers the symbol sets of the open libraries into two growing blocks, shows them as a two-level
// pop-up and copies the picked descriptor to SymbolResult. CollectAllSymbols fills the fillers and
// counters, ConstructLibSymMenu builds the menus on top of them, and ReturnSymbolInfo reads them
// back whenever a cell is drawn or a choice is looked up. The fillers must therefore outlive the
// menus, and DestroyLibSymMenu releases both. A library is known by its place in the window walk,
// so that walk must give the same order while collecting and while building. GetDataFromTemplate
// uses none of this state and works from a descriptor alone.
tFillHandleControl SymFiller{};
tFillHandleControl LibFiller{};
int16_t LibCounter = 0;
int16_t SymCounter = 0;
TemplateDesc SymbolResult{};

namespace {

constexpr int32_t kDescriptorSize = int32_t(sizeof(TemplateDesc));
constexpr int32_t kSymBlocking = 512, kLibBlocking = 32;

#pragma pack(push, 2)
// Locates one library's run of descriptors inside SymFiller. Libraries with 3 and 5 sets give {0,
// 3} and {3, 5}.
struct LibEntry {
  int16_t first;
  int16_t count;
};
#pragma pack(pop)

// Flags 4 pass, while 6 fails because the excluding bit is set as well.
bool IsSymbolSet(const TemplateDesc& d) {
  return (d.sourceFlags() & kSymbolSetBit) && !(d.sourceFlags() & kNotSymbolBit);
}

// The library windows of the pop-up, in the window table's order.
template <class F>
void ForEachLibrary(F visit) {
  for (int16_t slot = 0; slot < WindowsAllocated; ++slot) {
    WindowRef w = WindowInSlot(slot);
    if (!w || !IsLibraryWindow(w) || w == StandardLibWindow) continue;
    // A visitor that returns false ends the walk early.
    if (!visit(w)) return;
  }
}

// Library numbers start at 1, so library 2 is read at byte 4. On false, *out keeps what the caller
// put there.
bool LibEntryOf(int16_t library, LibEntry* out) {
  Handle h = GetFillHandleHandle(&LibFiller);
  if (!h || library < 1 || library > LibCounter) return false;
  std::memcpy(out, *h + (library - 1) * int32_t(sizeof(LibEntry)), sizeof *out);
  return true;
}

void FreeFillers() {
  DestroyFillHandle(&SymFiller);
  DestroyFillHandle(&LibFiller);
  LibCounter = SymCounter = 0;
}

}  // namespace

// Up to 15 sets use at most 3 columns, more use 4, and the row count rounds up: 7 sets give 3
// columns and (7 - 1) / 3 + 1 = 3 rows, 16 give 4 by 4. Zero sets give 0 columns, which
// MakePlottingMenu raises to 1.
void SymbolGrid(int16_t n, int16_t* rows, int16_t* columns) {
  if (n <= 3) {
    *rows = 1;
    *columns = n;
  } else if (n == 4) {
    *rows = *columns = 2;
  } else {
    *columns = n <= 15 ? 3 : 4;
    *rows = int16_t((n - 1) / *columns + 1);
  }
}

// The symbol sets of a library record, read through its header's item
// count and its descriptors as they lie after the header.
int16_t GrabSymsFromLib(Handle library) {
  const LibraryRec* header = LibHeader(library);
  // A library without a readable header counts as one without symbols; 0 is kept for a failed
  // append, which ends the whole collection.
  if (!header) return 1;
  const int16_t count = header->itemCount;
  for (int16_t i = 0; i < count; ++i) {
    const TemplateDesc* found = LibDesc(library, i);
    if (!found) break;
    TemplateDesc d = *found;
    if (!IsSymbolSet(d)) continue;
    // The byte is changed in the local copy, so the library's own record stays as it is.
    // CollectLibSymbols has already raised LibCounter for this library.
    d.bytes[1] = uint8_t(LibCounter);  // the menu class byte: the library's number
    ++SymCounter;
    if (FillHandle(&SymFiller, &d, kDescriptorSize) != 0) return 0;
  }
  return 1;
}

int16_t CollectLibSymbols() {
  bool ok = true;
  ForEachLibrary([&](WindowRef w) {
    ++LibCounter;
    // The start is noted before the library's sets are added, and the count is the difference
    // afterwards. A library without symbol sets still gets an entry with count 0, which keeps
    // entry numbers in step with the windows.
    LibEntry entry{SymCounter, 0};
    if (!GrabSymsFromLib(LibraryOfWindow(w))) return ok = false;
    entry.count = int16_t(SymCounter - entry.first);
    if (FillHandle(&LibFiller, &entry, sizeof entry) != 0) return ok = false;
    return true;
  });
  return ok && SymCounter > 0 ? 1 : 0;
}

// All or nothing: on failure, or when no symbol set is found, the fillers are released and both
// counters are 0.
int16_t CollectAllSymbols() {
  LibCounter = SymCounter = 0;
  if (!InitFillHandle(&SymFiller, kSymBlocking)) return 0;
  if (!InitFillHandle(&LibFiller, kLibBlocking)) {
    DestroyFillHandle(&SymFiller);
    return 0;
  }
  if (!CollectLibSymbols()) {
    FreeFillers();
    return 0;
  }
  EndFillHandle(&SymFiller);
  EndFillHandle(&LibFiller);
  return 1;
}

// The template procedure of the submenus. Menu 202 means library 2; if its entry starts at 3,
// index 1 is descriptor 4, at byte 4 * 302 = 1208. An index outside the library's run or a read
// past the block returns 0 and leaves *out alone.
int16_t ReturnSymbolInfo(int16_t menuID, int16_t index, TemplateDesc* out) {
  LibEntry entry;
  Handle h = GetFillHandleHandle(&SymFiller);
  if (!h || !LibEntryOf(int16_t(menuID - kSymbolRootMenu), &entry)) return 0;
  int32_t at = (entry.first + index) * kDescriptorSize;
  if (index < 0 || index >= entry.count || at + kDescriptorSize > mem::GetSize(h)) return 0;
  std::memcpy(out, *h + at, sizeof *out);
  return 1;
}

int16_t MakeASymMenu(int16_t menuID) {
  // The zero entry stands when the lookup fails, giving a menu without cells.
  LibEntry entry{0, 0};
  LibEntryOf(int16_t(menuID - kSymbolRootMenu), &entry);
  MenuRef menu = menus::NewMenu(menuID, "");
  if (!menu) return 0;
  int16_t rows = 0, columns = 0;
  SymbolGrid(entry.count, &rows, &columns);
  MakePlottingMenu(menu, rows, columns, entry.count, ReturnSymbolInfo);
  // The submenu has to be inserted before ConstructLibSymMenu can fetch it by its ID.
  menus::InsertMenu(menu, menus::kInsertHierarchicalMenu);
  return 1;
}

MenuRef ConstructLibSymMenu() {
  CollectAllSymbols();
  // The result of the collection shows in SymCounter, which a failure leaves at 0.
  if (SymCounter == 0) return 0;
  MenuRef root = menus::NewMenu(kSymbolRootMenu, "");
  // The fillers are still full on this return, so the caller must call DestroyLibSymMenu even with
  // a null root.
  if (!root) return 0;
  int16_t n = 0;
  ForEachLibrary([&](WindowRef w) {
    ++n;
    MenuItemIndex item = menus::AppendMenuItem(root, win::GetWindowTitle(w));
    int16_t id = int16_t(kSymbolRootMenu + n);
    MakeASymMenu(id);
    menus::SetMenuItemHierarchicalMenu(root, item, menus::GetMenuHandle(id));
    return true;
  });
  menus::InsertMenu(root, menus::kInsertHierarchicalMenu);
  return root;
}

void DestroyLibSymMenu(MenuRef root) {
  for (int16_t n = 1; n <= LibCounter; ++n) {
    MenuRef sub = menus::GetMenuHandle(int16_t(kSymbolRootMenu + n));
    if (!sub) continue;
    menus::DeleteMenu(int16_t(kSymbolRootMenu + n));
    menus::DisposeMenu(sub);
  }
  if (root) {
    menus::DeleteMenu(kSymbolRootMenu);
    menus::DisposeMenu(root);
  }
  // This comes last because it zeroes LibCounter, which bounds the submenu loop above.
  FreeFillers();
}

int16_t ClickLibSymMenu(DialogItemListH list, int16_t item, WindowClickParams* click) {
  MenuRef root = ConstructLibSymMenu();
  DialogItem* it = ItemOf(list, item);
  if (!root || !it) {
    DestroyLibSymMenu(root);
    return 0;
  }
  int16_t kept = it->shortValue;
  // The item lends its shortValue to the pop-up as the root menu's ID and gets the old value back
  // after the click.
  it->shortValue = kSymbolRootMenu;
  // Cleared so that a submenu ID left by an earlier pop-up cannot pass for a choice; a value above
  // 200 names a submenu.
  PopupHValue = 0;
  int16_t answer = 0;
  if (GenericPopupClick(list, item, click) && PopupHValue > kSymbolRootMenu) {
    it = ItemOf(list, item);
    TemplateDesc chosen;
    // The item's value counts cells from 1, the descriptor index from 0. SymbolResult changes only
    // when the lookup succeeds.
    if (it && ReturnSymbolInfo(PopupHValue, int16_t(it->value - 1), &chosen)) {
      SymbolResult = chosen;
      answer = 1;
    }
  }
  DestroyLibSymMenu(root);
  if ((it = ItemOf(list, item))) it->shortValue = kept;
  return answer;
}

namespace {

// Whether an element of the table, or of a table inside one, is text.
bool HoldsText(Handle table) {
  const ElementTableHeader* h = TableHeader(table);
  if (!h) return false;
  // The elements form a chain through next, ended by a negative index.
  for (int16_t n = h->first; n >= 0; n = ElementAt(table, n)->next) {
    const ElementRec* e = ElementAt(table, n);
    if ((e->flags & kElemText) || ((e->flags & kElemDataIsTable) && HoldsText(e->data))) return true;
  }
  return false;
}

}  // namespace

Handle GetDataFromTemplate(const TemplateDesc& d, WindowRef window, int16_t windowID) {
  if (!(d.sourceFlags() & kSymbolSetBit)) return nullptr;
  const bool foreign = d.itemIndex() != kThisPlatform;
  Handle fonts = GetLibHandle(FourCC("LFNT"), int16_t(d.itemNumber()), int16_t(d.libraryFile()), d.itemIndex());
  if (fonts) fonts = MakeANativeFontHandle(fonts, d.libraryReference(), foreign);
  if (fonts) ResolveItemFonts(fonts);
  // Ownership is taken after the conversions, so it covers the final handle and the early returns
  // below release it.
  const mem::OwnedHandle ownedFonts(fonts);
  Handle objects = GetLibHandle(FourCC("OBJT"), int16_t(d.itemNumber()), int16_t(d.libraryFile()), d.itemIndex());
  if (objects) objects = MakeANativeObjectHandle(objects, d.libraryReference(), foreign, false);
  if (!objects) return nullptr;
  const mem::OwnedHandle ownedObjects(objects);
  mem::Owned<Handle> table(MakeTableFromHandle(objects, window, windowID), &DisposeElemTable);
  // A drawing of shapes only is stored without a font list (an empty one is
  // not kept): it has no fonts to match and is stored as it is. A drawing
  // with text still needs its list.
  if (!table || (!fonts && HoldsText(table.Get()))) return nullptr;
  if (fonts) MatchItemFonts(GetCurrentDocumentWindow(), table.Get(), fonts);
  return StoreTable(table.Get());  // the table is freed once stored
}
