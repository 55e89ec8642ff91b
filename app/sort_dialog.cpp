// The Sort dialog: the key pop-ups get a first item for no key and then
// the selection's column labels; after OK the keys (pop-up value - 2, so no
// key is negative) and directions go to the row sort of the cell grid.
#include "app/sort_dialog.h"

#include <vector>

#include "sheet/sheet_drawing.h"
#include "sheet/sheet_geometry.h"
#include "document/notebook_services.h"
#include "foundation/sorting.h"
#include "foundation/unitext.h"
#include "platform/controls/controls.h"
#include "platform/graphics/quickdraw.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/popup_items.h"

namespace {

constexpr int16_t kSortTexts = 2003;  // item 1: the key pop-ups' "no key"
constexpr int16_t kNoKeyText = 1;
constexpr uint8_t kTextOrNumber = 0xC0;

void (*gHook)(WindowRef) = nullptr;

// The layout's control of the item, which the pop-up draws.
ControlRef ItemControl(DialogItemListH list, int16_t item) { return ItemControlByID(list, item); }

// Gives each key pop-up a menu of its own: no key, then the columns.
std::vector<MenuRef> FillKeyMenus(DialogItemListH list, const CellRect* selection) {
  std::vector<MenuRef> made;
  unsigned char none[256];
  QPGetIndString(none, kSortTexts, kNoKeyText);
  for (int16_t k = 0; k < 3; k++) {
    ControlRef c = ItemControl(list, int16_t(kSortFirstKeyItem + k));
    if (!c) continue;
    MenuRef menu = menus::NewMenu(0, "");
    if (!menu) continue;
    made.push_back(menu);
    menus::AppendMenuItem(menu, " ");
    menus::SetMenuItemText(menu, 1, std::string(reinterpret_cast<const char*>(none + 1), none[0]));
    BuildColNameMenu(menu, selection);
    ctl::SetControlMenu(c, menu);
    ctl::SetControlMaximum(c, int32_t(menus::CountMenuItems(menu)));
    ctl::SetControlValue(c, 1);
  }
  return made;
}

int16_t ValueOf(DialogItemListH list, int16_t item, int16_t otherwise) {
  ControlRef c = ItemControl(list, item);
  return c ? int16_t(ctl::GetControlValue(c)) : otherwise;
}

}  // namespace

// A seam for tests: answers the prepared dialog in place of the user.
void SetSortDialogHook(void (*hook)(WindowRef dialog)) { gHook = hook; }

int16_t BuildColNameMenu(MenuRef menu, const CellRect* selection) {
  int16_t added = 0;
  for (int16_t column = selection->left; column <= selection->right; column++) {
    char label[256] = {};
    GetColumnLabel(column, label);
    menus::AppendMenuItem(menu, " ");
    menus::SetMenuItemText(menu, menus::CountMenuItems(menu), label);
    added++;
  }
  return added;
}

int16_t SortCells(Handle cells, const CellRect* selection) {
  gfx::Port saved = gfx::GetPort();
  WindowRef dialog = 0;
  if (!GetADialog(kSortDialog, &dialog)) {
    gfx::SetPort(saved);
    return kSortNoDialog;
  }
  DialogItemListH list = DialogItemsOf(dialog);
  std::vector<MenuRef> menus = FillKeyMenus(list, selection);
  ShowADialog(dialog);
  if (gHook) gHook(dialog);
  RunDialog(dialog);
  int16_t key[3], direction[3];
  for (int16_t k = 0; k < 3; k++) {
    key[k] = int16_t(ValueOf(list, int16_t(kSortFirstKeyItem + k), 1) - 2);
    direction[k] = ValueOf(list, int16_t(kSortFirstDirectionItem + k), 1);
  }
  const int16_t hit = (*list)->resultItem;
  for (int16_t k = 0; k < 3; k++)
    if (ControlRef c = ItemControl(list, int16_t(kSortFirstKeyItem + k))) ctl::SetControlMenu(c, 0);
  CloseADialog(dialog);
  for (MenuRef m : menus) menus::DisposeMenu(m);
  gfx::SetPort(saved);
  if (hit != 1) return kSortCancelled;

  CellRect rows = *selection;
  if (rows.top == 0) rows.top = 1;  // the label row never moves
  if (rows.bottom < 2) return kSortDone;
  if (CellLastInRect(cells, kTextOrNumber, &rows) != 0) return kSortDone;
  // Only the selected columns move: the keys are offsets from the
  // selection's left column, and the cells beside the selection stay.
  SortData(cells, &rows, key[0], key[1], key[2], direction[0], direction[1], direction[2]);
  if (WindowRef window = GetCurrentDocumentWindow()) {
    gfx::SetPort(win::GetWindowPort(window));
    InvalSelection(window);
  }
  return kSortDone;
}
