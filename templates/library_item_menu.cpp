#include "templates/library_item_menu.h"

#include <algorithm>
#include <cstring>

#include "drawing/tools/name_dialog.h"
#include "foundation/messages.h"
#include "foundation/strings.h"
#include "foundation/unitext.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/menus/menu_tracking.h"
#include "platform/menus/menus.h"
#include "templates/library_record.h"
#include "templates/resource_library.h"
#include "templates/library_window.h"
#include "templates/v7_library.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/text_items.h"
#include "ui/windows/window_state.h"

namespace {

// The window laid out again and drawn whole after its items changed.
void Refresh(WindowRef window) {
  SendWindowMessage(window, kMsgSizeStructure, 0);
  win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
}

std::string MenuText(int16_t item) {
  uint8_t text[256];
  QPGetIndString(text, kLibraryTexts, item);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

}  // namespace

bool LibMenuItemOn(WindowRef window, int16_t item) {
  const LibraryRec* h = LibHeader(LibraryOfWindow(window));
  if (!h) return false;
  if (item >= kLibMenuFirstItem) return item - kLibMenuFirstItem < h->itemCount;
  return !h->isReadOnly && (item == kLibMenuRename || item == kLibMenuDelete) &&
         LibDesc(LibraryOfWindow(window), h->selectedItem);
}

int16_t RenameLibItem(WindowRef window, int16_t index, const std::string& name) {
  Handle library = LibraryOfWindow(window);
  const TemplateDesc* d = LibDesc(library, index);
  if (!d || name.empty()) return 0;
  TemplateDesc renamed = *d;
  SetDescName(renamed, name);
  if (!RenameLibraryItem(library, renamed)) {
    ev::SysBeep(1);
    return 0;
  }
  Refresh(window);
  return 1;
}

int16_t DeleteLibItem(WindowRef window, int16_t index) {
  Handle library = LibraryOfWindow(window);
  if (!LibDesc(library, index)) return -1;
  if (!DeleteLibraryItem(library, index)) {
    ev::SysBeep(1);
    return -1;
  }
  LibraryRec* h = LibHeader(library);
  if (h->selectedItem >= h->itemCount) h->selectedItem = -1;
  Refresh(window);
  return h->itemCount;
}

namespace {

// Delete asks first (Option held skips the question); the item above the
// deleted one is then selected and scrolled to, or the first when the top
// one went. The library file is rewritten at once: there is no undo, which
// is why the question is asked.
void DeleteSelectedItem(WindowRef window, int16_t index) {
  const std::string name = DescName(*LibDesc(LibraryOfWindow(window), index));
  if (!(ev::GetCurrentKeyModifiers() & ev::kOptionKey) && !YesNoAlert(kDeleteLibItemMessage, name.c_str()))
    return;
  const int16_t left = DeleteLibItem(window, index);
  if (left < 0) return;
  if (left == 0) {
    SelectLibItem(window, -1);
    if (const WStateData* s = WindowStatePtr(window)) win::InvalWindowRect(window, s->activeRect);
    return;
  }
  ShowLibItem(window, int16_t(std::min<int>(index > 0 ? index - 1 : 0, left - 1)));
}

}  // namespace

void DoLibMenuChoice(WindowRef window, int16_t item) {
  if (!LibMenuItemOn(window, item)) return;
  if (item >= kLibMenuFirstItem) {
    ShowLibItem(window, int16_t(item - kLibMenuFirstItem));
    return;
  }
  Handle library = LibraryOfWindow(window);
  const int16_t index = LibHeader(library)->selectedItem;
  if (item == kLibMenuDelete) {
    DeleteSelectedItem(window, index);
    return;
  }
  const std::string old = DescName(*LibDesc(library, index));
  unsigned char name[128];
  name[0] = uint8_t(old.size() < 127 ? old.size() : 127);
  old.copy(reinterpret_cast<char*>(name + 1), name[0]);
  if (NameLibDialog(window, kNameDialog, name, sizeof name))
    RenameLibItem(window, index, std::string(reinterpret_cast<const char*>(name + 1), name[0]));
}

namespace {

// A name an item of the library already bears, the renamed item's own among
// them, is told and refused.
bool NameIsFree(const unsigned char* name, void* data) {
  const std::string entered(reinterpret_cast<const char*>(name + 1), name[0]);
  if (FindLibItemNamed(*static_cast<Handle*>(data), entered) < 0) return true;
  uint8_t text[256];
  const uint8_t empty[1] = {0};
  CopyCtoP(entered.c_str(), text, sizeof text);
  OK3Alert(kDuplicateLibItemNameMessage, text, empty, empty);
  return false;
}

}  // namespace

int16_t NameLibDialog(WindowRef window, int16_t dialogId, unsigned char* name, int16_t size) {
  Handle library = LibraryOfWindow(window);
  if (!library) return 0;
  return NameDialog(dialogId, name, size, NameIsFree, &library) ? 1 : 0;
}

void TrackLibMenu(WindowRef window) {
  Handle library = LibraryOfWindow(window);
  const LibraryRec* h = LibHeader(library);
  if (!h) return;
  MenuRef menu = menus::NewMenu(kLibraryMenuID, MenuText(3));
  for (int16_t item : {kLibMenuRename, kLibMenuDelete}) menus::AppendMenuItem(menu, MenuText(item));
  menus::AppendSeparator(menu);
  // One item a library item, to jump to it.
  for (int16_t i = 0; i < h->itemCount; i++) menus::AppendMenuItem(menu, DescName(*LibDesc(library, i)));
  for (int16_t item = 1; item <= menus::CountMenuItems(menu); item++)
    if (!LibMenuItemOn(window, item)) menus::DisableMenuItem(menu, MenuItemIndex(item));
  // The menu drops below its title, its commands first, so that they are
  // always in reach however long the list of items is.
  const Rect r = GetTinyMenuRect(window);
  const Point at = win::LocalToGlobal(window, Point{r.bottom, r.left});
  const int32_t choice = menus::PopUpMenuSelect(menu, at.v, at.h, 0);
  menus::DisposeMenu(menu);
  if (menus::ChoiceItem(choice)) DoLibMenuChoice(window, int16_t(menus::ChoiceItem(choice)));
}
