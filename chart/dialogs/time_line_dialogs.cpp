// The time-line options and event-tick dialogs (see time_line_dialogs.h).
#include "chart/dialogs/time_line_dialogs.h"

#include <cmath>
#include <cstring>
#include <string>

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_option_controls.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/tick_length_diagram.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_change.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/special/time_line_records.h"
#include "document/notebook_services.h"
#include "drawkit/small_icons.h"
#include "formula/strdata.h"
#include "foundation/messages.h"
#include "foundation/uitools.h"
#include "platform/controls/controls.h"
#include "platform/graphics/quickdraw.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_drawing.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/text_items.h"
#include "ui/menus/custom_menus.h"

// Runs the two time-line dialogs, each as a DoDialog call with its own Init, Save and Dispose
// callbacks. Init fills the items from the TimeLineOptions record and, in the options dialog, from
// theGeneral; Save reads the record afresh, changes the parts its items cover and writes it back.
// Show uses the same Save callback and marks a status variable that decides whether a later cancel
// counts as a change. In the event-tick dialog the counters also drive a diagram, which is redrawn
// from their current values rather than from the stored lengths.
int16_t gl_eventPopupNumber = 0, gl_farCounterNumber = 0, gl_midCounterNumber = 0, gl_nearCounterNumber = 0,
        gl_diagramNumber = 0;

namespace {

constexpr int16_t kStoreFailed = 8;
constexpr int32_t kPoint = 256;
constexpr int16_t kSideEntryWidth = 40, kSideEntryHeight = 22, kSICNSize = 16;

WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;

void Install(DialogItemListH items, int16_t item, ItemClickProc proc) {
  if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(proc);
}

// Returns 0 on success, the reverse of ReadAxis in the ticks and grids dialog; a negative result
// from GetFormat is not treated as an error.
int16_t ReadOptions(TimeLineOptions* o) {
  int16_t err = GetFormat(kTimeLineOptionsItem, 0, 0, o, sizeof *o);
  return err > 0 ? err : 0;
}

void WriteOptions(const TimeLineOptions& o) {
  if (SetFormat(kTimeLineOptionsItem, 0, 0, &o, sizeof o) > 0) ShowError(kStoreFailed, 0);
}

void RedrawItem(DialogItemListH items, int16_t item) {
  if (DialogItem* it = ItemOf(items, item); it && (*items)->window) win::InvalWindowRect((*items)->window, it->rect);
}

// --- the options dialog ------------------------------------------------------------------

int16_t TimeLineShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  return ChartDialogShow(items, SaveTimeLineOptionsDialog, gl_currentChartWindow, &gl_shownStatus);
}

// The automatic-placement box follows the choice kept for the direction the
// date axis now has.
int16_t SwitchDirectionClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  TimeLineOptions o{};
  if (ReadOptions(&o)) return 1;
  // The click has to be handled before the box is read, so that kept belongs to the new direction.
  // If just the vertical bit is stored, ticking Vertical sets the automatic box and unticking it
  // clears the box again. The stored flags wait for the save.
  GenericButtonClick(items, item, click);
  const uint32_t kept = ItemIsOn(items, item) ? kTLAutoWhenVertical : kTLAutoWhenHorizontal;
  SetItemValue(items, kTLAutoPlace, (o.flags & kept) ? 1 : 0);
  return 1;
}

// Shows the state now in force, kTLAutoPlacement, not the choice kept for either direction.
int16_t TextAutoMoveCheckboxInit(DialogItemListH items, int16_t item) {
  TimeLineOptions o{};
  if (ReadOptions(&o)) return 0;
  SetItemValue(items, item, (o.flags & kTLAutoPlacement) ? 1 : 0);
  return 1;
}

// --- the event-tick dialog ---------------------------------------------------------------------

int16_t EventTickShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  return ChartDialogShow(items, SaveEventTickDialog, stc_currentChartWindow, &stc_shownStatus);
}

int16_t EventTickCounterClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (CounterClick(items, item, click)) RedrawItem(items, gl_diagramNumber);
  return 1;
}

int16_t GeneralEnable(MenuRef menu, int16_t item) { return GeneralEnableItem(menu, item); }

void InstallWhichSidePopup(MenuRef menu) {
  MakeScrollableMenu(menu, DrawWhichSidePopup, GetWhichSidePopupSize, GeneralEnable);
}

// Entry 1 is the inside position and 2 the other one, matching the test in SaveEventTickDialog.
// Returns 0 if the menu cannot be made, and InitEventTickDialog then fails too.
int16_t WhichSideMenuInit(DialogItemListH items, int16_t item, int16_t entry) {
  MenuRef menu = menus::NewMenu(kWhichSideMenu, "");
  if (!menu) return 0;
  // Two entries drawn from pictures; their texts stay empty.
  menus::AppendMenuItem(menu, " ");
  menus::AppendMenuItem(menu, " ");
  InstallWhichSidePopup(menu);
  menus::InsertMenu(menu, menus::kInsertHierarchicalMenu);
  AttachPopupMenu(items, item, menu);
  SetItemValue(items, item, entry);
  return 1;
}

void InitEventTickCounter(DialogItemListH items, int32_t length, int16_t item) {
  // Integer division leaves whole points: a stored 700 shows as 2, and saving that writes 512.
  double value = length / kPoint, maximum = kTickLengthMaximum, minimum = 0, increment = 1;
  SetCatPlacementCounter(items, &value, &maximum, &minimum, &increment, item);
  SetCounterInc(items, item, &increment, procs::RefOf(IncrementEventTickLengthCounter));
}

// The side pop-up: the menu box with its arrow, the chosen picture in it.
void DrawSidePopupItem(DialogItemListH items, int16_t item, const Rect* update) {
  DialogItem* it = ItemOf(items, item);
  if (!it || (it->flags & kItemHidden) || (update && !Intersect(it->rect, *update))) return;
  const uint8_t none[1] = {0};
  DrawPopupWithArrow(GetPopupRect(it), none, it->flags);
  DrawGraphicsPopup(items, item, update);
}

// Clicks and key-ups are both hooked, so the diagram follows the counters whether a length is
// stepped or typed.
void InitEventTickProcs(DialogItemListH items) {
  Install(items, kETShow, EventTickShowButtonClick);
  if (DialogItem* it = ItemOf(items, kETSide)) it->drawProc = procs::RefOf(DrawSidePopupItem);
  for (int16_t item : {kETNear, kETMid, kETFar}) {
    Install(items, item, EventTickCounterClick);
    if (DialogItem* it = ItemOf(items, item)) it->keyUpProc = procs::RefOf(EventTickLengthTextAdjust);
  }
  if (DialogItem* it = ItemOf(items, kETDiagram)) it->drawProc = procs::RefOf(DrawEventTickLengthDiagram);
}

// The counter's whole points as a length: v x 256, truncated.
int32_t SaveTickLength(DialogItemListH items, int16_t item) {
  double v = 0;
  GetCounterValue(items, item, &v);
  return int32_t(std::trunc(v * kPoint));
}

int32_t CounterPoints(DialogItemListH items, int16_t item) {
  double v = 0;
  GetCounterValue(items, item, &v);
  return int32_t(v);
}

}  // namespace

// --- the options dialog ------------------------------------------------------------------

int16_t TimeLineOptionsDialog(int16_t level, WindowRef chartWindow) {
  // The callbacks read these globals, so they are set before DoDialog. Clearing the shown status
  // matters as well: result 2 counts as a change if the status is nonzero, and a value left from
  // an earlier run would report one.
  gl_currentLevel = level;
  gl_currentChartWindow = chartWindow;
  gl_shownStatus = 0;
  gl_thingsHaveChanged = 0;
  int16_t r = DoDialog(InitTimeLineOptionsDialog, SaveTimeLineOptionsDialog, DisposeTimeLineOptionsDialog,
                       kTimeLineOptionsDialog, level != 1 ? 1 : 0, chartWindow, kTimeLineOptionsTitle);
  if (r == 1 || (r == 2 && gl_shownStatus)) gl_thingsHaveChanged = 1;
  return gl_transferDestination == 1 ? gl_thingsHaveChanged : gl_transferDestination;
}

int16_t InitTimeLineOptionsDialog(DialogItemListH items) {
  Install(items, kTLShow, TimeLineShowButtonClick);
  GenericCheckboxInit(items, kTLDataOnly, theGeneral.flags, kGFDataOnly);
  if (!TextAutoMoveCheckboxInit(items, kTLAutoPlace)) return 0;
  GenericCheckboxInit(items, kTLVertical, theGeneral.flags, kGeneralAxesSwitched);
  Install(items, kTLVertical, SwitchDirectionClick);
  if (gl_currentLevel == 1) SetItemFlagEX(items, kTLShow, kItemHidden, 1);
  return 1;
}

// Flags change just when the box differs from the stored kTLAutoPlacement, and then the choice is
// remembered for one direction. That direction comes from the checkbox, because theGeneral has not
// been switched yet when the save gets here. With placement on and both direction bits set,
// unticking the box while Vertical is ticked clears kTLAutoPlacement and the vertical bit; the
// horizontal bit stays, so unticking Vertical later turns the box on again.
void TextAutoMoveCheckboxSave(DialogItemListH items, int16_t item) {
  TimeLineOptions o{};
  if (ReadOptions(&o)) return;
  const bool on = ItemIsOn(items, item);
  const uint32_t kept = ItemIsOn(items, kTLVertical) ? kTLAutoWhenVertical : kTLAutoWhenHorizontal;
  if (!on && (o.flags & kTLAutoPlacement)) o.flags &= ~(kTLAutoPlacement | kept);
  else if (on && !(o.flags & kTLAutoPlacement)) o.flags |= kTLAutoPlacement | kept;
  WriteOptions(o);
}

int16_t SaveTimeLineAxesSwitch(DialogItemListH items, int16_t item, int16_t overlay) {
  const bool on = ItemIsOn(items, item), set = (theGeneral.flags & kGeneralAxesSwitched) != 0;
  if (on != set) {
    // SwitchAxes runs with the flag already flipped. If it fails, the second XOR puts the flag
    // back, the checkbox returns to the earlier direction and the function leaves before the
    // general record is written.
    theGeneral.flags ^= kGeneralAxesSwitched;
    if (SwitchAxes() != 0) {
      ShowError(kStoreFailed, 0);
      theGeneral.flags ^= kGeneralAxesSwitched;
      SetItemValue(items, item, set ? 1 : 0);
      return 0;
    }
  }
  // The record is stored even if the direction is unchanged. A nonzero overlay selects format item
  // 117 in place of 1; the options dialog passes 0.
  if (SetFormat(overlay ? 117 : 1, 0, 0, &theGeneral, sizeof theGeneral) > 0) ShowError(kStoreFailed, 0);
  return 1;
}

int16_t SaveTimeLineOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  if (item != 1 && item != kTLShow) return RestoreOnCancel(snapshot, gl_shownStatus);
  gl_transferItem = 1;
  TextAutoMoveCheckboxSave(items, kTLAutoPlace);
  SaveShowOptionsToo(items, kTLDataOnly, 0);
  if (!SaveTimeLineAxesSwitch(items, kTLVertical, 0)) return 0;
  ForgetShowWhenUntouched(items, &gl_shownStatus);
  return 1;
}

// This dialog makes no menu of its own, so nothing is left to release.
void DisposeTimeLineOptionsDialog(DialogItemListH) {}

// --- the event-tick dialog ---------------------------------------------------------------------

int16_t EventTickDialog(int16_t level, WindowRef chartWindow) {
  gl_currentLevel = level;
  stc_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  gl_thingsHaveChanged = 0;  // a change another dialog made is not this one's
  int16_t r = DoDialog(InitEventTickDialog, SaveEventTickDialog, DisposeEventTickDialog, kEventTickDialogId,
                       level != 1 ? 1 : 0, chartWindow, kEventTickTitle);
  if (r == 1 || (r == 2 && stc_shownStatus)) gl_thingsHaveChanged = 1;
  return gl_transferDestination == 1 ? gl_thingsHaveChanged : gl_transferDestination;
}

int16_t InitEventTickDialog(DialogItemListH items) {
  // The counter handlers find the diagram to redraw through these globals. gl_diagramNumber is
  // shared with the ticks and grids dialog, so each Init sets it anew.
  gl_eventPopupNumber = kETSide;
  gl_farCounterNumber = kETFar;
  gl_midCounterNumber = kETMid;
  gl_nearCounterNumber = kETNear;
  gl_diagramNumber = kETDiagram;
  stc_shownStatus = 0;
  TimeLineOptions o{};
  if (ReadOptions(&o)) return 0;
  if (!WhichSideMenuInit(items, kETSide, IsTickInside(o) ? 1 : 2)) return 0;
  InitEventTickProcs(items);
  InitEventTickCounter(items, o.nearLength, kETNear);
  InitEventTickCounter(items, o.midLength, kETMid);
  InitEventTickCounter(items, o.farLength, kETFar);
  // Without automatic placement the side cannot be chosen, while the three lengths stay open to
  // change.
  if (!(o.flags & kTLAutoPlacement)) {
    SetItemFlagEX(items, kETSide, kItemDisabled, 2);
    EnableDisableCheckBox(items, kETSide, false);
  }
  if (gl_currentLevel == 1) SetItemFlagEX(items, kETShow, kItemHidden, 1);
  return 1;
}

int16_t SaveEventTickDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  if (item != 1 && item != kETShow) return RestoreOnCancel(snapshot, stc_shownStatus);
  gl_transferItem = 1;
  TimeLineOptions o{};
  if (ReadOptions(&o)) return 0;
  if (ItemValueOf(items, kETSide) == 1) o.flags |= kTLInside;
  else o.flags &= ~kTLInside;
  // The side flag has changed in the local copy alone, so a counter that fails the check leaves
  // the stored options as they were.
  if (!CheckAllCounters(items)) return 0;
  o.nearLength = SaveTickLength(items, kETNear);
  o.midLength = SaveTickLength(items, kETMid);
  o.farLength = SaveTickLength(items, kETFar);
  WriteOptions(o);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

void DisposeEventTickDialog(DialogItemListH) {
  if (MenuRef menu = menus::GetMenuHandle(kWhichSideMenu)) {
    if (MenuTypeHandle record = Find_MyMenu(menu)) Remove_MyMenu(record);
    menus::DeleteMenu(kWhichSideMenu);
    menus::DisposeMenu(menu);
  }
}

// One limit for typing and for the arrows: 0 to 50 points.
void IncrementEventTickLengthCounter(DialogItemListH items, int16_t item, int16_t direction) {
  double old = 0;
  GetCounterValue(items, item, &old);
  // Each call moves one point, and a direction that is not positive counts as down. At 50 a step
  // up gives 51, is cut back to 50, equals old and so causes no redraw.
  double v = old + (direction > 0 ? 1 : -1);
  if (v > kTickLengthMaximum) v = kTickLengthMaximum;
  if (v < 0) v = 0;
  SetCounterValue(items, item, &v);
  if (v != old) RedrawItem(items, gl_diagramNumber);
}

void EventTickLengthTextAdjust(DialogItemListH items, int16_t item) {
  if (TakeTypedLength(items, item, kTickLengthMaximum)) RedrawItem(items, gl_diagramNumber);
}

// Draws the tick as a bent line rising from the bottom edge: near goes straight up at one third of
// the width, mid slants across to two thirds, and far goes straight up from there. For an item
// with left 0, right 90 and bottom 60, lengths of 10, 20 and 5 give the points (30,60), (30,50),
// (60,30) and (60,25).
void DrawEventTickLengthDiagram(DialogItemListH items, int16_t item, const Rect* update) {
  DialogItem* it = ItemOf(items, item);
  if (!it) return;
  const Rect r = it->rect;
  if (update && !Intersect(r, *update)) return;
  gfx::PenState pen;
  gfx::GetPenState(&pen);
  gfx::PenNormal();
  Rect well = r;
  gfx::InsetRect(&well, -10, -10);
  gfx::EraseRect(well);
  const bool active = !it->control || ctl::IsControlActive(it->control);
  gfx::RGBForeColor(active ? RGBColor{0x8000, 0x8000, 0x8000} : RGBColor{0xC000, 0xC000, 0xC000});
  gfx::FrameRect(well);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  gfx::MoveTo(r.left, r.bottom);
  gfx::LineTo(r.right, r.bottom);
  const int nearLen = CounterPoints(items, kETNear), midLen = CounterPoints(items, kETMid),
            farLen = CounterPoints(items, kETFar);
  const int x1 = int(r.left + (r.right - r.left) / 3.0), x2 = int(r.left + 2.0 * (r.right - r.left) / 3.0);
  gfx::PenSize(2, 2);
  gfx::MoveTo(x1, r.bottom);
  gfx::LineTo(x1, r.bottom - nearLen);
  gfx::LineTo(x2, r.bottom - nearLen - midLen);
  gfx::LineTo(x2, r.bottom - nearLen - midLen - farLen);
  gfx::SetPenState(pen);
}

void DrawWhichSidePopup(MenuRef, const Rect* rect, int16_t entry, intptr_t) {
  if (!rect) return;
  const int16_t icons = (theGeneral.flags & kGeneralAxesSwitched) ? kSideIconsVertical : kSideIconsHorizontal;
  // Centres the icon, vertical coordinate first: in a 40 by 22 entry at the origin it starts 3
  // down and 12 across.
  const Point where{int16_t((rect->top + rect->bottom - kSICNSize) / 2),
                    int16_t((rect->left + rect->right - kSICNSize) / 2)};
  DrawIndSICNForMDEFs(icons, where, entry);
}

// The count has to match the two entries that WhichSideMenuInit appends.
void GetWhichSidePopupSize(MenuRef, int16_t* count, int16_t* width, int16_t* height) {
  *count = 2;
  *width = kSideEntryWidth;
  *height = kSideEntryHeight;
}
