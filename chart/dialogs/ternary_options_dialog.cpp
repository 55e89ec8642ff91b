// The ternary options dialog (see ternary_options_dialog.h).
#include "chart/dialogs/ternary_options_dialog.h"

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_option_controls.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/icon_popups.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/ternary_chart.h"
#include "foundation/messages.h"
#include "platform/controls/controls.h"
#include "platform/memory/owned_handle.h"
#include "platform/memory/procs.h"
#include "ui/dialogs/item_drawing.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/menus/custom_menus.h"

namespace {

// Filled through their addresses by EnterOptionDialog. Show passes the window on and updates the
// status; Save hands the status to OptionCancel.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;

// Added to the pop-up's item flags only while its box is drawn; it is not stored in the item.
constexpr uint16_t kWholeWidth = 0x100;
constexpr int16_t kStoreFailed = 8, kCornerOrders = 6, kEntryWidth = 64, kEntryHeight = 40, kIconSide = 32;

int16_t ShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  OptionShow(items, SaveTernaryOptionsDialog, stc_currentChartWindow, &stc_shownStatus, 0);
  // Makes the dialog's window the current port again after the Show, so that later drawing goes to
  // the dialog. The result is 1 whatever OptionShow answered.
  if ((*items)->window) gfx::SetPort(win::GetWindowPort((*items)->window));
  return 1;
}

// Makes two items act as a pair of radio buttons. Both are cleared before the clicked one is set,
// so item must be first or second, and clicking the one already on leaves it on. A click that
// GenericButtonClick does not accept changes neither.
int16_t Choose(DialogItemListH items, int16_t item, WindowClickParams* click, int16_t first, int16_t second) {
  if (!GenericButtonClick(items, item, click)) return 0;
  SetItemValue(items, first, 0);
  SetItemValue(items, second, 0);
  SetItemValue(items, item, 1);
  return 1;
}
int16_t AxisDirectionClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  return Choose(items, item, click, kTOClockwise, kTOCounterClockwise);
}
int16_t ClickCornerTitles(DialogItemListH items, int16_t item, WindowClickParams* click) {
  return Choose(items, item, click, kTOCornerTitles, kTOSideTitles);
}

void CornerMenuSize(MenuRef, int16_t* count, int16_t* width, int16_t* height) {
  *count = kCornerOrders;
  *width = kEntryWidth;
  *height = kEntryHeight;
}

// The corner orders do not depend on the chart's state, so no entry is ruled out here.
int16_t EnableEveryEntry(MenuRef menu, int16_t item) { return GeneralEnableItem(menu, item); }

// The corner pop-up: its box and arrow with the chosen picture in it.
void DrawCornerPopup(DialogItemListH items, int16_t item, const Rect* update) {
  DialogItem* it = ItemOf(items, item);
  // A hidden item is left out here, before either the box or the picture is drawn.
  if (!it || (it->flags & kItemHidden)) return;
  const uint8_t none[1] = {0};
  // The whole width: the box holds a picture, not a text.
  DrawPopupWithArrow(GetPopupRect(it), none, uint16_t(it->flags | kWholeWidth));
  // Comes second because the picture lies inside the box just drawn.
  DrawGraphicsPopup(items, item, update);
}

}  // namespace

// Draws one entry for the menu, centring the 32-pixel icon in whatever rectangle it gets: in a 64
// by 40 entry the icon starts 16 from the left and 4 from the top. Entries count from 1, so the
// first picture is kTernaryCornerIcons + 1.
void DrawTernaryCornerEntry(MenuRef, const Rect* rect, int16_t entry, intptr_t) {
  const int16_t height = int16_t(rect->bottom - rect->top), width = int16_t(rect->right - rect->left);
  const Point topLeft{int16_t(rect->top + (height - kIconSide) / 2), int16_t(rect->left + (width - kIconSide) / 2)};
  Rect covered;
  DrawICN(int16_t(kTernaryCornerIcons + entry), topLeft, &covered);
}

int16_t TernaryChartOptionsDialog(int16_t level, WindowRef chartWindow) {
  static const OptionDialogProcs kProcs{InitTernaryOptionsDialog, SaveTernaryOptionsDialog,
                                        DisposeTernaryOptionsDialog, kTernaryOptionsDialog};
  const ChartKind kind = CurrentOptionKind(chartWindow, 0);
  return EnterOptionDialog(kProcs, level, chartWindow, 0, kind != kNoChartKind ? 76 : 0, &stc_currentChartWindow, &stc_shownStatus);
}

int16_t InitTernaryOptionsDialog(DialogItemListH items) {
  InstallClick(items, 3, ShowButtonClick);
  InstallClick(items, kTODataOnly, GenericShowDataOnlyClick);
  InstallClick(items, kTOFrame, ShowFrameClick);
  InstallClick(items, kTOClockwise, AxisDirectionClick);
  InstallClick(items, kTOCounterClockwise, AxisDirectionClick);
  InstallClick(items, kTOCornerTitles, ClickCornerTitles);
  InstallClick(items, kTOSideTitles, ClickCornerTitles);
  InstallDraw(items, kTOCorners, DrawCornerPopup);
  if (gl_currentLevel == 1) SetItemFlagsTo(items, 3, kItemHidden);
  TernaryOptions t{};
  // Read before the menu is touched, so a failure here leaves no new menu behind.
  if (GetFormat(kTernaryOptionsItem, 0, 0, &t, sizeof t) > 0) return 0;
  // A menu still listed under this number is removed first; otherwise a later lookup by number
  // could find the old one instead of the new.
  if (MenuRef old = menus::GetMenuHandle(kTernaryCornerMenu)) {
    menus::DeleteMenu(kTernaryCornerMenu);
    menus::DisposeMenu(old);
  }
  // Until it is released below, the menu belongs to owned, and the early returns dispose of it.
  mem::Owned<MenuRef> owned(menus::NewMenu(kTernaryCornerMenu, ""), &menus::DisposeMenu);
  const MenuRef menu = owned.Get();
  if (!menu) return 0;
  // The entries carry no text of their own, as DrawTernaryCornerEntry paints them. Their number
  // must match the count CornerMenuSize reports.
  for (int16_t i = 0; i < kCornerOrders; ++i) menus::AppendMenuItem(menu, " ");
  if (!MakeScrollableMenu(menu, DrawTernaryCornerEntry, CornerMenuSize, EnableEveryEntry)) return 0;
  // Release gives up ownership but the menu itself lives on, so menu may still be used below. From
  // here DisposeTernaryOptionsDialog finds it by its number.
  menus::InsertMenu(owned.Release(), menus::kInsertHierarchicalMenu);  // it goes with the dialog
  if (DialogItem* it = ItemOf(items, kTOCorners); it && it->control) {
    ctl::SetControlMenu(it->control, menu);
    // Set before the item's value, so that all six entries are within the control's range when the
    // stored one is chosen.
    ctl::SetControlMaximum(it->control, kCornerOrders);
  }
  // A stored order outside 1 to 6, such as 0 or 7, is shown as 1, and OK then stores 1.
  SetItemValue(items, kTOCorners, int16_t(t.assignment >= 1 && t.assignment <= kCornerOrders ? t.assignment : 1));
  InitShowOptions(items, kTODataOnly, kTOFrame);
  GenericCheckboxInit(items, kTODropLines, t.flags, kTernaryDropLines);
  GenericCheckboxInit(items, kTOLabelsAlongTicks, t.flags, kTernaryLabelsAlongTicks);
  GenericCheckboxInit(items, kTOTitlesTurned, t.flags, kTernaryTitlesAlongSides);
  // The direction comes from the chart's general flags, not from the ternary options, and Save
  // puts it back there.
  const bool counter = (theGeneral.flags & kGFSwitched) != 0;
  SetItemValue(items, kTOClockwise, counter ? 0 : 1);
  SetItemValue(items, kTOCounterClockwise, counter ? 1 : 0);
  const bool corners = (t.flags & kTernaryCornerTitles) != 0;
  SetItemValue(items, kTOCornerTitles, corners ? 1 : 0);
  SetItemValue(items, kTOSideTitles, corners ? 0 : 1);
  // The check means the opposite of its flag: it is on when kTernaryFlatTicks is clear. Save
  // inverts it again.
  ReverseGenericCheckboxInit(items, kTOTicksAcross, t.flags, kTernaryFlatTicks);
  return 1;
}

int16_t SaveTernaryOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  if (item != 1 && item != 3) return OptionCancel(snapshot, stc_shownStatus);
  gl_transferItem = 1;
  TernaryOptions t{};
  // Starts from the stored record so that fields and flags without an item here keep their values.
  if (GetFormat(kTernaryOptionsItem, 0, 0, &t, sizeof t) > 0) return 0;
  t.assignment = int16_t(ItemValueOf(items, kTOCorners));
  SetFlagBits(&t.flags, kTernaryDropLines, ItemIsOn(items, kTODropLines));
  SetFlagBits(&t.flags, kTernaryLabelsAlongTicks, ItemIsOn(items, kTOLabelsAlongTicks));
  SetFlagBits(&t.flags, kTernaryCornerTitles, ItemIsOn(items, kTOCornerTitles));
  SetFlagBits(&t.flags, kTernaryTitlesAlongSides, ItemIsOn(items, kTOTitlesTurned));
  SetFlagBits(&t.flags, kTernaryFlatTicks, !ItemIsOn(items, kTOTicksAcross));
  // A failed write is reported, but the direction and the show options below are still saved and
  // the dialog still closes as saved.
  if (SetFormat(kTernaryOptionsItem, 0, 0, &t, sizeof t) > 0) ShowError(kStoreFailed, 0);
  // The sides' direction is the flag alone: the axes are not swapped.
  SetFlagBits(&theGeneral.flags, kGFSwitched, ItemIsOn(items, kTOCounterClockwise));
  SaveShowOptions(items, kTODataOnly, kTOFrame, 0);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

void DisposeTernaryOptionsDialog(DialogItemListH) {
  // The menu is found by its number, as no handle is kept. There is none when Init failed before
  // inserting it, and then nothing is to be done.
  MenuRef menu = menus::GetMenuHandle(kTernaryCornerMenu);
  if (!menu) return;
  // Taken out of the menu list before it is disposed of, so the list does not keep a handle to a
  // freed menu.
  menus::DeleteMenu(kTernaryCornerMenu);
  menus::DisposeMenu(menu);
}
