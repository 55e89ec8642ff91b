// Chart > Axis Settings… (see axis_settings_dialog.h).
#include "app/axis_settings_dialog.h"

#include "app/axis_menus.h"
#include "app/chart_menu.h"
#include "app/menu_bars.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/chart_state.h"
#include "chart/objects/chart_undo.h"
#include "document/notebook_services.h"
#include "drawing/tools/text_choices.h"
#include "drawing/window/draw_undo.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "foundation/resstrings.h"
#include "foundation/screenutils.h"
#include "platform/controls/controls.h"
#include "platform/graphics/port.h"
#include "platform/memory/owned_handle.h"
#include "platform/memory/procs.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"

namespace {

// Runs a modal dialog whose three pop-ups repeat the chart menu's submenus and start the chart
// dialogs from inside it. MultiMenuDo rebuilds the submenus, saves the chart for undo, remembers
// that saved format in BackupFormat, fills the pop-ups and runs the dialog. Meanwhile PopupClick
// chains the chart dialogs and ShowClick redraws the chart. OK keeps the changes; any other result
// swaps the saved format back in.
constexpr int16_t kNoUndoMessage = 7;
constexpr int16_t kTitleList = 1136, kTitleString = 10;

// Set when a chart dialog ends with 1 and cleared by a successful Show, so it marks changes that
// the drawn chart does not have yet.
int16_t DirtyFlag = 0;
// Borrowed from the window's undo record for the length of MultiMenuDo, not a copy of its own.
Handle BackupFormat;

// Gives null unless the window has a valid undo block large enough for the record. The result
// points into that block, so MultiMenuDo asks for it again after the dialog rather than reuse the
// first pointer.
UndoRecord* UndoOf(WindowRef window) {
  WStateData* state = window ? WindowStatePtr(window) : nullptr;
  Handle h = state ? Handle(state->undoRecord) : Handle();
  return IsValidHdl(h) && mem::GetSize(h) >= int32_t(sizeof(UndoRecord)) ? reinterpret_cast<UndoRecord*>(*h)
                                                                          : nullptr;
}

MenuRef SubmenuOf(int16_t item) {
  return item == kAxisSettingsAxes ? gAxisSubMenu : item == kAxisSettingsGrids ? gGridSubMenu : gLabelsSubMenu;
}

// The axes, grids and labels items 4, 5 and 6 get menus 193, 194 and 195.
int16_t PopupMenuId(int16_t item) { return int16_t(193 + item - kAxisSettingsAxes); }
const char* PopupMenuName(int16_t item) {
  return item == kAxisSettingsAxes ? "Axis Settings Axes" : item == kAxisSettingsGrids ? "Axis Settings Grids"
                                                                                       : "Axis Settings Labels";
}

int16_t Translate(int16_t item, int16_t entry) {
  switch (item) {
    case kAxisSettingsAxes: return HandleAxisSubMenu(entry);
    case kAxisSettingsGrids: return HandleGridSubMenu(entry);
    default: return HandleLabelSubMenu(entry);
  }
}

int16_t PopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericPopupClick(items, item, click);
  DialogItem* it = ItemOf(items, item);
  int16_t value = it && it->control ? int16_t(ctl::GetControlValue(it->control)) : 0;
  // Item 1 of each pop-up is its title: the submenu's entries follow it.
  if (value > 1) {
    // While this is set, RunChartDialogLoop returns the code without running it. Otherwise it
    // would save an undo of its own over the one that holds BackupFormat.
    DontRecalCharts = 1;
    // The title takes position 1, so pop-up value 3 is submenu entry 2.
    int16_t code = Translate(item, int16_t(value - 1));
    DontRecalCharts = 0;
    SetItemValue(items, item, 1);
    // A code of 2 or more names the next dialog, 1 reports a change, and anything lower ends the
    // chain without one.
    while (code >= 2) {
      code = ChartMenuDispatch(code);
      if (code == 1) DirtyFlag = 1;
      if (ChartStuff) GetChartStuff(ChartStuff, ChartID);
    }
  }
  if (ChartStuff) GetChartStuff(ChartStuff, ChartID);
  return 1;
}

int16_t ShowClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // The flag stays set when the redraw reports failure, so closing with OK tries again.
  if (UShowTheChart(GetCurrentDocumentWindow(), ChartID, 1)) DirtyFlag = 0;
  return 1;
}

// The pop-up's menu: its own first item, then the submenu's entries.
bool FillPopup(DialogItemListH items, int16_t item) {
  MenuRef from = SubmenuOf(item);
  DialogItem* it = ItemOf(items, item);
  if (!from || !it || !it->control) return false;
  MenuRef menu = menus::GetMenuHandle(PopupMenuId(item));
  if (!menu) return false;
  ctl::SetControlMenu(it->control, menu);
  while (menus::CountMenuItems(menu) > 1) menus::DeleteMenuItem(menu, menus::CountMenuItems(menu));
  for (uint16_t i = 1; i <= menus::CountMenuItems(from); ++i) {
    std::string text = menus::GetMenuItemText(from, i);
    // Separators are copied as items too, which keeps pop-up position i + 1 equal to submenu entry
    // i.
    if (text.empty() || text == "-") menus::AppendSeparator(menu);
    else menus::AppendMenuItem(menu, text);
    if (!menus::IsMenuItemEnabled(from, i)) menus::DisableMenuItem(menu, menus::CountMenuItems(menu));
  }
  // The control's range must cover the appended entries for their values to be reachable.
  ctl::SetControlMaximum(it->control, menus::CountMenuItems(menu));
  it->clickProc = procs::RefOf(PopupClick);
  SetItemValue(items, item, 1);
  return true;
}

}  // namespace

bool FormatChanged() {
  const mem::OwnedHandle now(SaveChartsFormat(ChartID), &DeleteHandle);
  return now && CompareForChange(BackupFormat, now.Get()) != 0;
}

int16_t MultiMenuDo(MenuCommand) {
  if (!ChartID) ChartMenuCheck();
  WindowRef window = GetCurrentDocumentWindow();
  if (!ChartID || !window) return 0;
  const bool polar = SelectedChartKind() == kPolarKind;
  // The submenus as the chart menu shows them for this chart.
  BuildAxisOptionsMenus(gAxisSubMenu, gGridSubMenu, gLabelsSubMenu);
  gfx::Port saved = gfx::GetPort();
  DirtyFlag = 0;
  // Must come before any chart dialog, since the format saved here is what cancelling restores.
  SaveDrawUndo(window, kUndoChart);
  UndoRecord* undo = UndoOf(window);
  BackupFormat = undo ? Handle(undo->data) : Handle();
  // Without a saved format the changes could not be undone, so the dialog is not opened.
  if (!IsValidHdl(BackupFormat)) {
    OKAlert(kNoUndoMessage);
    gfx::SetPort(saved);
    return 0;
  }
  // Starts as "not OK", so a dialog that cannot be made or filled takes the restoring path below.
  int16_t result = 2;
  WindowRef dialog = 0;
  // The pop-ups' menus are there before the dialog that shows them is made.
  for (int16_t item : {kAxisSettingsAxes, kAxisSettingsGrids, kAxisSettingsLabels})
    InstallDialogMenu(PopupMenuId(item), PopupMenuName(item));
  if (GetADialog(kAxisSettingsDialog, &dialog)) {
    DialogItemListH items = DialogItemsOf(dialog);
    QPIntlSetWTitle(dialog, GetPString(kTitleList, kTitleString));
    // The loop calls FillPopup before it looks at the flag, so one failure does not stop the
    // remaining pop-ups from being filled.
    bool filled = true;
    for (int16_t item : {kAxisSettingsAxes, kAxisSettingsGrids, kAxisSettingsLabels})
      filled = FillPopup(items, item) && filled;
    if (DialogItem* it = ItemOf(items, kAxisSettingsShow)) it->clickProc = procs::RefOf(ShowClick);
    // Matches SpecialLabelCheck, which refuses the labels menu for polar charts.
    if (polar) EnableAnItem(items, kAxisSettingsLabels, false);
    if (filled) {
      ShowADialog(dialog);
      RunDialog(dialog);
      items = DialogItemsOf(dialog);
      result = (*items)->resultItem;
    }
    CloseADialog(dialog);
  }
  for (int16_t item : {kAxisSettingsAxes, kAxisSettingsGrids, kAxisSettingsLabels}) RemoveDialogMenu(PopupMenuId(item));
  if (result != 1) {
    // Asked before the swap, while the chart still has its edited format to compare.
    bool changed = DirtyFlag || FormatChanged();
    Handle old;
    SwapChartsFormats(ChartID, &old, BackupFormat, changed);
    // The saved format has been handed over to the chart, so the undo record lets go of it before
    // the undo is committed.
    if ((undo = UndoOf(window))) undo->data = 0;
    DeleteHandle(old);
    CommitUndo(window);
    if (changed) UShowTheChart(window, ChartID, 1);
  } else if (DirtyFlag && FormatChanged()) {
    // After OK the chart is redrawn if there are unshown changes and the format really differs;
    // changes already drawn by Show need nothing more.
    UShowTheChart(window, ChartID, 1);
  }
  // Dropped without being deleted, because it was borrowed.
  BackupFormat = Handle();
  gfx::SetPort(saved);
  return result == 1 ? 1 : 0;
}
