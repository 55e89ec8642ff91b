// The Edit menu's commands and the quit path (see edit_commands.h).
#include "app/edit_commands.h"

#include <string>

#include "app/file_commands.h"
#include "app/option_button_recheck.h"
#include "prefs/prefs_file.h"
#include "ui/windows/doc_list.h"
#include "docfiles/file_dialogs.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "sheet/cell_entry.h"
#include "foundation/dispatch.h"
#include "foundation/memreserve.h"
#include "foundation/unitext.h"
#include "platform/scrap/scrap.h"
#include "platform/windows/windows.h"
#include "ui/windows/clip_window.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_services.h"

namespace {

constexpr int16_t kShowClipboardText = 3, kHideClipboardText = 4;

// The item of the menu carrying the command, 0 when none.
MenuItemIndex ItemOf(MenuRef menu, MenuCommand command) {
  // Menu items count from 1, which leaves 0 free to mean not found. Only this menu's own items are
  // searched.
  if (!menu) return 0;
  for (MenuItemIndex i = 1; i <= menus::CountMenuItems(menu); ++i)
    if (menus::GetMenuItemCommandID(menu, i) == command) return i;
  return 0;
}

// The window's title form of the notebook's name.
std::string DocumentName(Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return std::string();
  // The title is a Pascal string: its first byte is the length and the characters follow.
  return std::string(reinterpret_cast<const char*>(nb->title + 1), nb->title[0]);
}

}  // namespace

int16_t GenericMenuDo(MenuCommand command) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window) return 0;
  // The record lives on the stack for the length of the message, so a handler must not keep its
  // address.
  MenuCommandRecord record{window, command};
  return int16_t(SendWindowMessage(window, kMsgMenuCommand, reinterpret_cast<intptr_t>(&record)));
}

int16_t GenericMenuCheck(MenuCommandRecord* record) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window || !record) return 0;
  // The window is always overwritten with the current one, which is why EditItemCheck can leave it
  // 0.
  record->window = window;
  return int16_t(SendWindowMessage(window, kMsgMenuCheck, reinterpret_cast<intptr_t>(record)));
}

int16_t UndoItemCheck(MenuRef, MenuCommand) {
  WindowRef window = GetCurrentDocumentWindow();
  return window && SetUndoMessage(window) ? 1 : 0;
}

int16_t UndoItemDo(MenuCommand) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window) return 0;
  DoUndo(window);
  RecheckOptionButtons();
  return 1;
}

int16_t EditItemCheck(MenuRef, MenuCommand command) {
  MenuCommandRecord record{0, command};
  return GenericMenuCheck(&record) ? 1 : 0;
}

int16_t DuplicateCheck(MenuRef menu, MenuCommand command) {
  WindowRef window = GetCurrentDocumentWindow();
  // Refused before the window is asked: text windows do not duplicate, and any MemOK result other
  // than 0 disables the item.
  if (!window || IsTextWindow(window) || MemOK() != 0) return 0;
  return EditItemCheck(menu, command);
}

int16_t DuplicateDo(MenuCommand command) { return GenericMenuDo(command); }

int16_t ClipboardItemCheck(MenuRef menu, MenuCommand command) {
  if (MenuItemIndex item = ItemOf(menu, command)) {
    unsigned char text[256];
    // ClipWindow is null until the window is first made, which counts as hidden and gives the item
    // its show text.
    bool shown = ClipWindow && win::IsWindowVisible(ClipWindow);
    QPGetIndString(text, kEditMenuTexts, shown ? kHideClipboardText : kShowClipboardText);
    // An empty string leaves the item's present text in place instead of blanking it.
    if (text[0]) menus::SetMenuItemText(menu, item, std::string(reinterpret_cast<const char*>(text + 1), text[0]));
  }
  return 1;
}

int16_t ClipboardItemDo(MenuCommand) {
  if (!ClipWindow && !MakeClipWindow()) return 0;
  if (win::IsWindowVisible(ClipWindow)) {
    win::HideWindow(ClipWindow);
  } else {
    win::ShowWindow(ClipWindow);
    win::SelectWindow(ClipWindow);
    RefreshClipWindow();
  }
  return 1;
}

// Works on the current document only, so a caller with several must switch to each first. A result
// of 0 means stop: the user cancelled, or chose to save and the save did not succeed. Without a
// window or without changes it returns 1 and asks nothing.
int16_t RequestSaving(bool quitting) {
  if (!GetCurrentDocumentWindow() || !CheckIfDirty()) return 1;
  std::string name = DocumentName(GetCurrentNoteBook());
  switch (NSAskSave(name.c_str(), quitting)) {
    case 0: return 0;
    case 1: return SaveCommandDo(FourCC("save")) ? 1 : 0;
    default: return 1;
  }
}

// Asks every open document in turn about saving and returns 1 only if none objects. Documents
// saved before a cancel stay saved.
int16_t QuitItemDo(MenuCommand) {
  scrap::FulfilPromises();
  ClipToScrap(true);
  // Remembers the current document, since the loop switches through the others. Both ways out call
  // PopDoc, so a cancelled quit leaves the user in the document they started from.
  PushDoc();
  // The walk starts from -1 and ends at the first negative index.
  for (int16_t index = NextDocIndex(-1); index >= 0; index = NextDocIndex(index)) {
    SwitchToDoc(index);
    if (RequestSaving(true) == 0) {
      PopDoc();
      return 0;
    }
  }
  PopDoc();
  // Reached only when the quit goes ahead; a cancelled quit does not write the preferences here.
  if (currentPrefs) SavePrefsFile();
  return 1;
}

int16_t CutItemCheck(MenuRef menu, MenuCommand command) { return EditItemCheck(menu, command); }
int16_t CopyItemCheck(MenuRef menu, MenuCommand command) { return EditItemCheck(menu, command); }
// A paste takes the newest clipboard: what another program wrote since the
// program's own last cut or copy replaces the private clip first.
int16_t PasteItemCheck(MenuRef menu, MenuCommand command) {
  ScrapToClip();
  return EditItemCheck(menu, command);
}
int16_t PasteDelimitedItemCheck(MenuRef menu, MenuCommand command) {
  ScrapToClip();
  return EditItemCheck(menu, command);
}
int16_t ClearItemCheck(MenuRef menu, MenuCommand command) { return EditItemCheck(menu, command); }
int16_t SelectAllItemCheck(MenuRef menu, MenuCommand command) { return EditItemCheck(menu, command); }
int16_t CutItemDo(MenuCommand command) { return GenericMenuDo(command); }
int16_t CopyItemDo(MenuCommand command) { return GenericMenuDo(command); }
int16_t PasteItemDo(MenuCommand command) {
  // Taken over again although the check did so, because another program may have written to the
  // clipboard since then.
  ScrapToClip();
  return GenericMenuDo(command);
}
int16_t PasteDelimitedItemDo(MenuCommand command) {
  // As in PasteItemDo, the scrap must be taken over before the window gets the command, or it
  // would paste the older private clip.
  ScrapToClip();
  return GenericMenuDo(command);
}
int16_t ClearItemDo(MenuCommand command) { return GenericMenuDo(command); }
int16_t SelectAllItemDo(MenuCommand command) { return GenericMenuDo(command); }
