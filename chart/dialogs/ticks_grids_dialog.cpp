// The ticks and grids dialog (see ticks_grids_dialog.h).
#include "chart/dialogs/ticks_grids_dialog.h"

#include "chart/axes/axis_records.h"
#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_option_controls.h"
#include "chart/dialogs/cube_diagrams.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/tick_length_diagram.h"
#include "chart/dialogs/title_index.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/kind_predicates.h"
#include "foundation/messages.h"
#include "foundation/uitools.h"
#include "platform/controls/controls.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_drawing.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/menus/custom_menus.h"

namespace {

// Edits the grid, tick, length and interval records of one chart axis. ValueTicksGridsDialog puts
// the axis and level in globals and gives DoDialog the Init, Save and Dispose callbacks. Init
// reads the format records into the items, the installed item procs keep the items in step with
// each other, and Save reads the records again, merges the items in and stores them. Show goes
// through the same Save callback, so stc_shownStatus is kept to tell whether a cancelled dialog
// still changed the chart.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;

constexpr int16_t kStoreFailed = 8;
constexpr uint32_t kAutoInterval = 0x800000, kGridOn = 0x8, kGridSecond = 0x20;
constexpr uint32_t kTickAbove = 0x2, kTickBelow = 0x1, kTickBase = 0x4;
constexpr int16_t kIntervalGroup = 121;

void Install(DialogItemListH items, int16_t item, ItemClickProc proc) {
  if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(proc);
}
void Disable(DialogItemListH items, std::initializer_list<int16_t> list) {
  for (int16_t i : list) SetItemFlagEX(items, i, kItemDisabled, 2);
}
bool CategoryOrSeries(int16_t type) { return type == 2 || type == 3; }
bool ValueType(int16_t type) { return type == 1 || type == 4 || type == 5; }

// Returns 1 on success and 0 on failure. GetFormat signals an error with a positive result, so
// zero and negative results both count as read.
int16_t ReadAxis(Axis* a) { return GetFormat(kFIAxis, gl_currentOrientation, 0, a, kAxisRecordBytes) > 0 ? 0 : 1; }

// ChartDialogShow gets the Save callback, so Show stores the items as OK does. The axis record is
// then read again to refill the interval counter from what is now stored.
int16_t TicksGridsShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  ChartDialogShow(items, SaveValueTicksGridsDialog, stc_currentChartWindow, &stc_shownStatus);
  Stop_Watch(0);
  Axis a{};
  if (!ReadAxis(&a)) return 0;
  InitNTicksCounter(items, kTGEvery, &a);
  return 1;
}

// Typing or clicking into the interval takes the automatic choice off.
int16_t NTicksClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (CounterClick(items, item, click)) SetItemValue(items, kTGAutoInterval, 0);
  return 1;
}
void NTicksType(DialogItemListH items, int16_t) { SetItemValue(items, kTGAutoInterval, 0); }

// Keeps the rule set up in InitValueTicksGridsDialog: the interval group is active while the
// automatic box reads 0.
int16_t AutoClick(DialogItemListH items, int16_t item, WindowClickParams*) {
  ActivateGroup(items, kIntervalGroup, ItemValueOf(items, item) == 0);
  return 1;
}

}  // namespace

// Entry 1 gives 0x6, 2 gives 0x5, 3 gives 0x7 and anything else 0x4. The base bit is in each
// result, so "no ticks" is stored as 0x4, not as zero.
uint32_t TickPlacementFlags(int16_t entry) {
  switch (entry) {
    case 1: return kTickBase | kTickAbove;
    case 2: return kTickBase | kTickBelow;
    case 3: return kTickBase | kTickAbove | kTickBelow;
    default: return kTickBase;
  }
}

// Looks at the above and below bits alone: 0x7 reads as 3, and both 0x4 and 0 read as 4. The
// combined test has to come first, or a word with both bits would come back as entry 1.
int16_t TickPlacementEntry(uint32_t flags) {
  const bool above = flags & kTickAbove, below = flags & kTickBelow;
  if (above && below) return 3;
  if (above) return 1;
  if (below) return 2;
  return 4;
}

// The globals must be set before DoDialog, because the callbacks take the axis, the level and the
// chart window from them. FindTitleIndex also makes the selected chart current through
// SetFormatGlobals, and yields 0 if that fails.
int16_t ValueTicksGridsDialog(int16_t axis, int16_t level, WindowRef chartWindow) {
  gl_currentOrientation = axis;
  gl_currentLevel = level;
  gl_thingsHaveChanged = 0;
  stc_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  const int16_t title = FindTitleIndex(axis, chartWindow, kTitleTicksGrids);
  const int16_t r = DoDialog(InitValueTicksGridsDialog, SaveValueTicksGridsDialog, DisposeValueTickGridsDialog,
                             kTicksGridsDialog, level != 1 ? 1 : 0, chartWindow, title);
  if (r == 1 || (r == 2 && stc_shownStatus == 1)) gl_thingsHaveChanged = 1;
  if (gl_transferDestination != 1) return gl_transferDestination;
  return gl_thingsHaveChanged ? 1 : 0;
}

// The item number arrives negated: the caller passes -kMajorGridItem, which is 3, and the negation
// here turns it back into format item -3. A zero second means there is no second checkbox.
int16_t InitValueGridSettings(DialogItemListH items, int16_t gridItem, int16_t checkbox, int16_t second) {
  GridTick g{};
  if (GetFormat(int16_t(-gridItem), gl_currentOrientation, 0, &g, sizeof g) > 0) return 0;
  GenericCheckboxInit(items, checkbox, g.placement, kGridOn);
  if (second) GenericCheckboxInit(items, second, g.placement, kGridSecond);
  return 1;
}

// Reads the stored record first so that fields without a checkbox keep their values. A failed
// store shows an error but still returns 1; 0 is kept for an unreadable record.
int16_t SaveValueGridSettings(DialogItemListH items, int16_t gridItem, int16_t checkbox, int16_t second) {
  GridTick g{};
  if (GetFormat(int16_t(-gridItem), gl_currentOrientation, 0, &g, sizeof g) > 0) return 0;
  GenericCheckboxSave(items, checkbox, &g.placement, kGridOn);
  if (second) GenericCheckboxSave(items, second, &g.placement, kGridSecond);
  if (SetFormat(int16_t(-gridItem), gl_currentOrientation, 0, &g, sizeof g) > 0) ShowError(kStoreFailed, 0);
  return 1;
}

// Tick records are addressed by GetTickSelector(), whereas the grid records use
// gl_currentOrientation directly.
int16_t InitValueTicksValues(DialogItemListH items, int16_t tickItem, int16_t popup) {
  GridTick g{};
  if (GetFormat(int16_t(-tickItem), GetTickSelector(), 0, &g, sizeof g) > 0) return 0;
  SetItemValue(items, popup, TickPlacementEntry(g.placement));
  return 1;
}

int16_t SaveValueTicksValues(DialogItemListH items, int16_t tickItem, int16_t popup) {
  GridTick g{};
  if (GetFormat(int16_t(-tickItem), GetTickSelector(), 0, &g, sizeof g) > 0) return 0;
  // Replaces the whole placement word rather than single bits, so other bits in a tick record's
  // word are dropped.
  g.placement = TickPlacementFlags(int16_t(ItemValueOf(items, popup)));
  if (SetFormat(int16_t(-tickItem), GetTickSelector(), 0, &g, sizeof g) > 0) ShowError(kStoreFailed, 0);
  return 1;
}

// A menu already registered under this id, which kWhichSideMenu in the event-tick dialog also
// uses, is taken out first. Its custom-menu record is looked up through the menu, so that has to
// happen before DisposeMenu.
int16_t ValueTickPlacementMenuInit(DialogItemListH items) {
  if (MenuRef old = menus::GetMenuHandle(kTickPlacementMenu)) {
    if (MenuTypeHandle record = Find_MyMenu(old)) Remove_MyMenu(record);
    menus::DeleteMenu(kTickPlacementMenu);
    menus::DisposeMenu(old);
  }
  MenuRef menu = menus::NewMenu(kTickPlacementMenu, "");
  if (!menu) return 0;
  // Four entries drawn from icons; their texts stay empty.
  for (int i = 0; i < 4; i++) menus::AppendMenuItem(menu, " ");
  InstallTicksMenu(menu);
  menus::InsertMenu(menu, menus::kInsertHierarchicalMenu);
  for (int16_t item : {kTGMajorPlacement, kTGMinorPlacement}) AttachPopupMenu(items, item, menu);
  return 1;
}

void InitTicksGridsProcs(DialogItemListH items, int16_t axisType) {
  Install(items, kTGShow, TicksGridsShowButtonClick);
  for (int16_t item : {kTGMajorPlacement, kTGMinorPlacement}) {
    Install(items, item, TicksPopupClick);
    // On a category or series axis the minor pop-up is disabled by Init and gets no picture
    // drawing here.
    if (item == kTGMinorPlacement && !ValueType(axisType)) continue;
    if (DialogItem* it = ItemOf(items, item)) it->drawProc = procs::RefOf(DrawPicturePopup);
  }
  for (int16_t item : {kTGMajorLength, kTGMinorLength}) {
    Install(items, item, TickLengthCounterClick);
    if (DialogItem* it = ItemOf(items, item)) it->keyUpProc = procs::RefOf(TickLengthTextAdjust);
  }
  if (DialogItem* it = ItemOf(items, kTGDiagram)) it->drawProc = procs::RefOf(DrawTickLengthDiagram);
  Install(items, kTGEvery, NTicksClick);
  if (DialogItem* it = ItemOf(items, kTGEvery)) it->keyUpProc = procs::RefOf(NTicksType);
  Install(items, kTGAutoInterval, AutoClick);
}

// Returns 0 as soon as the menu or a needed record is missing. The axis type has to be found
// before InitTicksGridsProcs, which depends on it.
int16_t InitValueTicksGridsDialog(DialogItemListH items) {
  stc_shownStatus = 0;
  gl_majorPopupNumber = kTGMajorPlacement;
  gl_minorPopupNumber = kTGMinorPlacement;
  gl_majorCounterNumber = kTGMajorLength;
  gl_minorCounterNumber = kTGMinorLength;
  // InitEventTickDialog writes this same global, so it has to be set again on each opening.
  gl_diagramNumber = kTGDiagram;
  if (!ValueTickPlacementMenuInit(items)) return 0;
  Axis a{};
  if (!ReadAxis(&a)) return 0;
  gl_axisType = FindAxisType(a.options);
  InitTicksGridsProcs(items, gl_axisType);
  if (CategoryOrSeries(gl_axisType)) {
    Disable(items, {kTGMinorGrid, kTGMinorLength, kTGMinorPlacement});
    InitNTicksCounter(items, kTGEvery, &a);
    InitNthTickCounter(items, kTGFrom, &a);
    SetItemValue(items, kTGAutoInterval, (a.options & kAutoInterval) ? 1 : 0);
    ActivateGroup(items, kIntervalGroup, !(a.options & kAutoInterval));
  } else {
    Disable(items, {kTGInterval});
  }
  TickLength lengths{};
  if (GetFormat(kTickLengthItem, gl_currentOrientation, 0, &lengths, sizeof lengths) > 0) return 0;
  if (!InitValueGridSettings(items, -kMajorGridItem, kTGMajorGrid, 0)) return 0;
  if (!InitValueTicksValues(items, -kMajorTicksItem, kTGMajorPlacement)) return 0;
  InitTickLengthCounter(items, lengths.major, kTGMajorLength, procs::RefOf(IncrementTickLengthCounter));
  if (ValueType(gl_axisType)) {
    if (!InitValueGridSettings(items, -kMinorGridItem, kTGMinorGrid, 0)) return 0;
    if (!InitValueTicksValues(items, -kMinorTicksItem, kTGMinorPlacement)) return 0;
    InitTickLengthCounter(items, lengths.minor, kTGMinorLength, procs::RefOf(IncrementTickLengthCounter));
  }
  if (gl_currentLevel == 1) SetItemFlagEX(items, kTGShow, kItemHidden, 2);
  const ChartKind kind = theChartType;
  const int16_t o = gl_currentOrientation;
  // Some kinds lose the grid items on every axis, others just on axis 5. The polar case is tested
  // after these and disables the lengths and the diagram unless the axis type is 5.
  const bool noGrids = kind == kTimeLineKind || kind == kSpiderKind || kind == kRTVectorKind ||
                       (o == 5 && (kind == kBubbleKind || kind == kXYVectorKind || ItIsASegmentationChart(kind)));
  if (noGrids) Disable(items, {kTGGrids, kTGMajorGrid, kTGMinorGrid});
  else if (kind == kPolarKind && gl_axisType != 5)
    Disable(items, {kTGLengths, kTGMajorLength, kTGMinorLength, kTGDiagram});
  return 1;
}

int16_t SaveValueTicksGridsDialog(DialogItemListH items, int16_t hitItem, Handle snapshot) {
  gl_transferItem = 1;
  if (hitItem != 1 && hitItem != kTGShow) return RestoreOnCancel(snapshot, stc_shownStatus);
  Axis a{};
  if (!ReadAxis(&a)) return 0;
  gl_axisType = FindAxisType(a.options);
  TickLength lengths{};
  if (GetFormat(kTickLengthItem, gl_currentOrientation, 0, &lengths, sizeof lengths) > 0) return 0;
  if (!SaveValueGridSettings(items, -kMajorGridItem, kTGMajorGrid, 0)) return 0;
  if (!SaveValueTicksValues(items, -kMajorTicksItem, kTGMajorPlacement)) return 0;
  // The range check is left out for a counter that is off, so its contents cannot stop the save.
  if (!ItemIsOff(items, kTGMajorLength) && !CheckCounter(items, kTGMajorLength)) return 0;
  SaveTickLength(items, kTGMajorLength, &lengths.major);
  if (CategoryOrSeries(gl_axisType)) {
    if (!CheckCounter(items, kTGEvery) || !CheckCounter(items, kTGFrom)) return 0;
    SaveNTicksCounter(items, kTGEvery, &a);
    SaveNthTickCounter(items, kTGFrom, &a);
    GenericCheckboxSave(items, kTGAutoInterval, &a.options, kAutoInterval);
    if (SetFormat(kFIAxis, gl_currentOrientation, 0, &a, kAxisRecordBytes) > 0) {
      ShowError(kStoreFailed, 0);
      return 1;
    }
  } else {
    if (!SaveValueGridSettings(items, -kMinorGridItem, kTGMinorGrid, 0)) return 0;
    if (!SaveValueTicksValues(items, -kMinorTicksItem, kTGMinorPlacement)) return 0;
    if (!ItemIsOff(items, kTGMinorLength) && !CheckCounter(items, kTGMinorLength)) return 0;
    SaveTickLength(items, kTGMinorLength, &lengths.minor);
  }
  // Both lengths share one record, so it is stored once, at the end. On category and series axes
  // the minor length goes back as it was read.
  if (SetFormat(kTickLengthItem, gl_currentOrientation, 0, &lengths, sizeof lengths) > 0) ShowError(kStoreFailed, 0);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

void DisposeValueTickGridsDialog(DialogItemListH) {
  MenuRef menu = menus::GetMenuHandle(kTickPlacementMenu);
  if (!menu) return;
  if (MenuTypeHandle record = Find_MyMenu(menu)) Remove_MyMenu(record);
  menus::DeleteMenu(kTickPlacementMenu);
  menus::DisposeMenu(menu);
}
