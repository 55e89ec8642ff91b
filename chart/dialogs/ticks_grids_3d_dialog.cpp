// The three-dimensional ticks and grids dialog (see ticks_grids_3d_dialog.h).
#include "chart/dialogs/ticks_grids_3d_dialog.h"

#include <cmath>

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
#include "chart/engine/format_list.h"
#include "chart/engine/options_3d.h"
#include "chart/kinds/3d/edge_records.h"
#include "chart/kinds/3d/tick_label_lines.h"
#include "chart/kinds/3d/wall_grids.h"
#include "chart/objects/click_history.h"
#include "foundation/messages.h"
#include "foundation/uitools.h"
#include "platform/controls/controls.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_drawing.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"

namespace {

// Edits the tick marks, wall grid lines and tick interval of one axis of a 3-D chart, working
// directly on the chart's format list. TicksGridsDialog3D sets the shared globals and passes the
// init, save and dispose procedures to DoDialog; init fills the items from the stored records and
// installs the click procedures. Clicks on tick flags and directions read, change and write the
// tick records at once. Save reads those records again before it adds the lengths, so the clicked
// edits survive, and any hit other than OK or Show goes to RestoreOnCancel with the snapshot.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
// Which of the two direction pop-ups is in use; init picks it from k3dFlatLabels, and the code
// that shows a direction sets this item only.
int16_t stc_tickDirectionItem = kT3Direction;
// The copy read by init. FlatTicks tests it, so init must have run before any direction is shown
// or saved.
tOptions3d stc_options{};

constexpr int16_t kStoreFailed = 8;
// kAutoInterval is a bit of the axis record's options, kGridTickOn a bit of a GridTick's
// placement.
constexpr uint32_t kAutoInterval = 0x800000, kGridTickOn = 0x8;
constexpr double kMax3DTickLength = 50;

// The wall number counts from 1, so its mask is faceMask[wall - 1].
struct WallBits {
  int16_t wall;
  uint16_t bits;
};
// The four walls and the bits on them that one grid box switches together: first for the first
// box, second for the second.
struct WallTable {
  WallBits first[4], second[4];
};

// For axis 5 the first box stands for bit 0x8 on wall 3, 0x1 on wall 2, 0x4 on wall 4 and 0x2 on
// wall 1. An axis other than 5 or 3 gets the table of axis 1.
const WallTable& WallsOf(int16_t axis) {
  static const WallTable k5{{{3, 0x8}, {2, 0x1}, {4, 0x4}, {1, 0x2}}, {{3, 0x3}, {2, 0xC}, {4, 0x3}, {1, 0xC}}};
  static const WallTable k3{{{3, 0x8}, {6, 0x10}, {4, 0x4}, {5, 0x20}}, {{3, 0x30}, {6, 0xC}, {4, 0x30}, {5, 0xC}}};
  static const WallTable k1{{{2, 0x1}, {6, 0x10}, {1, 0x2}, {5, 0x20}}, {{2, 0x30}, {6, 0x3}, {1, 0x30}, {5, 0x3}}};
  return axis == 5 ? k5 : axis == 3 ? k3 : k1;
}

bool FlatTicks() { return (stc_options.flags & k3dFlatTicks) != 0; }
bool ValueAxis() { return gl_axisType == 1; }

void Install(DialogItemListH items, int16_t item, ItemClickProc proc) {
  if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(proc);
}
void Flags(DialogItemListH items, int16_t item, uint8_t flags) { SetItemFlagEX(items, item, flags, 1); }

int16_t ReadTick(int16_t item, int16_t entry, t3dTick* t) {
  return GetFormat(item, TickLinesOf(gl_currentOrientation).lines[entry - 1], 0, t, sizeof *t) > 0 ? 0 : 1;
}
// Stores the whole record, so the caller should start from one that ReadTick filled, or the other
// flags and the length are lost.
int16_t WriteTick(int16_t item, int16_t entry, const t3dTick& t) {
  return SetFormat(item, TickLinesOf(gl_currentOrientation).lines[entry - 1], 0, &t, sizeof t) > 0 ? 0 : 1;
}

// The entries (1 to 4) the live edits act on.
int16_t LinesInForce(int16_t out[4], DialogItemListH items) {
  if (ItemValueOf(items, kT3AllLines)) {
    for (int16_t i = 0; i < 4; i++) out[i] = int16_t(i + 1);
    return 4;
  }
  out[0] = int16_t(ItemValueOf(items, kT3LinePopup));
  // A pop-up value outside 1 to 4 falls back to the first line, which keeps ReadTick's and
  // WriteTick's index in range.
  if (out[0] < 1 || out[0] > 4) out[0] = 1;
  return 1;
}

void SetMixed(DialogItemListH items, int16_t item) {
  SetItemValue(items, item, 0);
  if (DialogItem* it = ItemOf(items, item)) {
    // The mixed value is put straight into the item, past SetItemValue, so the rectangle is
    // invalidated here to get the box redrawn.
    it->value = kMixedValue;
    if ((*items)->window) win::InvalWindowRect((*items)->window, it->rect);
  }
}

// A checkbox from one flag of four records: on, off or mixed.
void ShowFlagOfAll(DialogItemListH items, int16_t item, const t3dTick records[4], uint32_t flag) {
  int on = 0;
  for (int i = 0; i < 4; i++) on += (records[i].flags & flag) ? 1 : 0;
  if (on == 4) SetItemValue(items, item, 1);
  else if (on == 0) SetItemValue(items, item, 0);
  else SetMixed(items, item);
}

// The bits that hold the direction. Flat ticks keep it in a different pair of flags, so
// comparisons have to use this mask and not a fixed one.
uint32_t DirectionBits() { return FlatTicks() ? kFlatLabelsVertical | kFlatLabelsHorizontal : kLabelsDirectionA | kLabelsDirectionB; }

int16_t DirectionEntry(uint32_t flags) {
  const uint32_t first = FlatTicks() ? kFlatLabelsVertical : kLabelsDirectionA;
  const uint32_t second = FlatTicks() ? kFlatLabelsHorizontal : kLabelsDirectionB;
  // Both flags give entry 3 and the first alone gives 1. The second alone and neither flag both
  // give 2.
  if ((flags & first) && (flags & second)) return 3;
  if (flags & first) return 1;
  return 2;
}

void SaveDirection(t3dTick* t, int16_t entry) {
  const uint32_t first = FlatTicks() ? kFlatLabelsVertical : kLabelsDirectionA;
  const uint32_t second = FlatTicks() ? kFlatLabelsHorizontal : kLabelsDirectionB;
  // Both bits are cleared first so that an earlier direction cannot combine with the new one. An
  // entry outside 1 to 3 leaves them clear.
  t->flags &= ~(first | second);
  if (entry == 3) t->flags |= first | second;
  else if (entry == 2) t->flags |= second;
  else if (entry == 1) t->flags |= first;
}

// The direction shown for one line: its major record's when its ticks are
// on, else its minor record's when those are on, else the major's.
void Init3DTickDirection(DialogItemListH items, const t3dTick& major, const t3dTick& minor, bool haveMinor) {
  const t3dTick& from = (major.flags & kTicksOn) ? major
                        : (haveMinor && (minor.flags & kTicksOn)) ? minor
                                                                       : major;
  SetItemValue(items, stc_tickDirectionItem, DirectionEntry(from.flags));
}

void Init3dTickCheckboxes(DialogItemListH items, const t3dTick& t, int16_t flag10, int16_t flag20, int16_t shown) {
  SetItemValue(items, flag20, (t.flags & kTicksAcross) ? 1 : 0);
  SetItemValue(items, flag10, (t.flags & kTicksInside) ? 1 : 0);
  SetItemValue(items, shown, (t.flags & kTicksOn) ? 1 : 0);
}

void InitLengthCounter(DialogItemListH items, int16_t item, int32_t length) {
  // Integer division again drops the part below a whole point: 1000 shows as 3. The limit here is
  // 50 points, not kMaxTickLength.
  double value = length / 256, maximum = kMax3DTickLength, minimum = 0, increment = 1;
  SetCatPlacementCounter(items, &value, &maximum, &minimum, &increment, item);
}

// The four lines agree with the first in flags 0x1 and 0x10: bits 1, 2, 4.
int16_t IdenticalMask(const t3dTick records[4]) {
  // A result of 7 means all four agree. If only the third record differs, bits 1 and 4 are set and
  // the result is 5. Across flags, directions and lengths are not compared.
  int16_t mask = 0;
  const uint32_t kCompared = kTicksOn | kTicksInside;
  for (int i = 1; i < 4; i++)
    if ((records[i].flags & kCompared) == (records[0].flags & kCompared)) mask |= int16_t(1 << (i - 1));
  return mask;
}

// Sets the item values only; no record is read or written and the tick boxes are not refreshed.
void SelectMode(DialogItemListH items, bool oneLine, int16_t entry) {
  SetItemValue(items, kT3OneLine, oneLine ? 1 : 0);
  SetItemValue(items, kT3AllLines, oneLine ? 0 : 1);
  SetItemValue(items, kT3LinePopup, entry);
}

void InitGridBoxes(DialogItemListH items, const t3dGrid& g, int16_t first, int16_t second) {
  const WallTable& w = WallsOf(gl_currentOrientation);
  // The first wall of each list stands for all four, as SaveGridBoxes sets and clears them
  // together.
  const uint16_t shown = g.faceMask[w.first[0].wall - 1];
  SetItemValue(items, first, (shown & w.first[0].bits) ? 1 : 0);
  const uint16_t secondShown = g.faceMask[w.second[0].wall - 1];
  // One bit of the second box's pair is tested: 0x1 out of 0x3 for axis 5, 0x10 out of 0x30 for
  // the others.
  const uint16_t b = gl_currentOrientation == 5 ? 0x1 : 0x10;
  SetItemValue(items, second, (secondShown & b) ? 1 : 0);
}

void SaveGridBoxes(DialogItemListH items, t3dGrid* g, int16_t first, int16_t second) {
  const WallTable& w = WallsOf(gl_currentOrientation);
  const bool on1 = ItemValueOf(items, first) != 0, on2 = ItemValueOf(items, second) != 0;
  // Only the listed bits change, so bits that belong to other axes stay. For axis 5, wall 3
  // holding 0x30 becomes 0x3B with both boxes on, and 0x33 with only the second on.
  for (const WallBits& b : w.first) {
    uint16_t& word = g->faceMask[b.wall - 1];
    word = on1 ? uint16_t(word | b.bits) : uint16_t(word & ~b.bits);
  }
  for (const WallBits& b : w.second) {
    uint16_t& word = g->faceMask[b.wall - 1];
    word = on2 ? uint16_t(word | b.bits) : uint16_t(word & ~b.bits);
  }
}

int16_t SaveGridTickFlag(DialogItemListH items, int16_t item, int16_t record) {
  GridTick g{};
  // A failed read returns 0 and stops the save. A failed store shows the error but still returns
  // 1.
  if (GetFormat(record, gl_currentOrientation, 0, &g, sizeof g) > 0) return 0;
  GenericCheckboxSave(items, item, &g.placement, kGridTickOn);
  if (SetFormat(record, gl_currentOrientation, 0, &g, sizeof g) > 0) ShowError(kStoreFailed, 0);
  return 1;
}

// Every tick record of the four lines takes the counter's length.
int16_t Save3DTickLength(DialogItemListH items, int16_t item, t3dTick records[4]) {
  // The counter is checked before its value is read. Only the records in memory change here; the
  // caller writes them.
  CheckCounter(items, item);
  double v = 0;
  GetCounterValue(items, item, &v);
  const int32_t length = int32_t(std::trunc(v * 256));
  for (int i = 0; i < 4; i++) records[i].length = length;
  return 1;
}

// --- live edits ---------------------------------------------------------------------------

int16_t SaveClickedCheckboxItem(DialogItemListH items, int16_t item, WindowClickParams*) {
  // The item's value is read as the new state, so it must have been toggled before this procedure
  // runs. The automatic interval box only switches its group on or off here; its flag is stored by
  // the save procedure.
  if (item == kT3AutoInterval) {
    ActivateGroup(items, int16_t(kT3AutoInterval + 100), ItemValueOf(items, item) == 0);
    return 1;
  }
  const bool major = item <= kT3MajorShown;
  // The three boxes of a set have consecutive numbers, so the offset picks the flag: item 18 is 18
  // - 17 = 1, the across flag of the minor ticks.
  const int16_t k = int16_t(major ? item - kT3MajorFlag10 : item - kT3MinorFlag10);
  const uint32_t flag = k == 0 ? kTicksInside : k == 1 ? kTicksAcross : kTicksOn;
  const TickLines3d lines = TickLinesOf(gl_currentOrientation);
  const int16_t record = major ? lines.majorItem : lines.minorItem;
  int16_t inForce[4];
  const int16_t n = LinesInForce(inForce, items);
  const bool on = ItemValueOf(items, item) != 0;
  // Each line's record is read, changed in one flag and written back, so its other flags and its
  // length stay. A failure ends the loop with the earlier lines already written.
  for (int16_t i = 0; i < n; i++) {
    t3dTick t{};
    if (!ReadTick(record, inForce[i], &t)) return 1;
    t.flags = on ? (t.flags | flag) : (t.flags & ~flag);
    if (!WriteTick(record, inForce[i], t)) return 1;
  }
  return 1;
}

int16_t SaveClickedPopupItem(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (ItemIsOff(items, item)) return 1;
  SPopupClick(items, item, click);
  // Read after SPopupClick, which lets the user choose. The direction is written even if the same
  // entry was picked again.
  const int16_t entry = int16_t(ItemValueOf(items, item));
  const TickLines3d lines = TickLinesOf(gl_currentOrientation);
  int16_t inForce[4];
  const int16_t n = LinesInForce(inForce, items);
  for (int16_t record : {lines.majorItem, lines.minorItem}) {
    // Minor records take the direction only on a value axis, the one type whose minor ticks this
    // dialog edits.
    if (record == lines.minorItem && !ValueAxis()) break;
    for (int16_t i = 0; i < n; i++) {
      t3dTick t{};
      if (!ReadTick(record, inForce[i], &t)) return 1;
      SaveDirection(&t, entry);
      if (!WriteTick(record, inForce[i], t)) return 1;
    }
  }
  return 1;
}

int16_t TickLineSelectionClick(DialogItemListH items, int16_t item, WindowClickParams*) {
  // Both buttons are cleared before the clicked one is set, so exactly one stays on. The boxes are
  // then refilled from the stored records, which already hold the earlier clicks.
  SetItemValue(items, kT3AllLines, 0);
  SetItemValue(items, kT3OneLine, 0);
  SetItemValue(items, item, 1);
  if (item == kT3OneLine) Update3dTicksGridsDialogForOne(items);
  else Update3dTicksGridsDialogForAll(items);
  return 1;
}

int16_t TickLinePopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericPopupClick(items, item, click);
  // Picking a line implies the one-line mode, so the buttons are switched before the boxes are
  // refilled for that line.
  SetItemValue(items, kT3AllLines, 0);
  SetItemValue(items, kT3OneLine, 1);
  Update3dTicksGridsDialogForOne(items);
  return 1;
}

int16_t Show3DTicksGridsButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // Show applies the dialog through the same save procedure as OK. The status is kept because the
  // dialog may still be cancelled afterwards.
  ChartDialogShow(items, SaveTicksGridsDialog3D, stc_currentChartWindow, &stc_shownStatus);
  Stop_Watch(0);
  return 1;
}

void InitTicksGrids3DProcs(DialogItemListH items) {
  Install(items, kT3Show, Show3DTicksGridsButtonClick);
  Install(items, kT3AllLines, TickLineSelectionClick);
  Install(items, kT3OneLine, TickLineSelectionClick);
  Install(items, kT3LinePopup, TickLinePopupClick);
  if (DialogItem* it = ItemOf(items, kT3LinePopup)) it->drawProc = procs::RefOf(DrawTickLinePopup);
  // Relies on the six tick boxes being numbered without a gap, 14 to 19.
  for (int16_t i = kT3MajorFlag10; i <= kT3MinorShown; i++) Install(items, i, SaveClickedCheckboxItem);
  Install(items, kT3AutoInterval, SaveClickedCheckboxItem);
  Install(items, kT3Direction, SaveClickedPopupItem);
  Install(items, kT3FlatDirection, SaveClickedPopupItem);
  // Both direction pop-ups share this one menu, which DisposeTicksGridsDialog3D removes.
  MenuRef directions = InstallChartDialogMenu(kTickDirectionMenu);
  AttachPopupMenu(items, kT3Direction, directions);
  AttachPopupMenu(items, kT3FlatDirection, directions);
}

}  // namespace

TickLines3d TickLinesOf(int16_t axis) {
  if (axis == 5) return TickLines3d{{3, 4, 1, 2}, -267, -268};
  if (axis == 3) return TickLines3d{{10, 9, 12, 11}, -263, -264};
  return TickLines3d{{6, 5, 8, 7}, -265, -266};
}

int16_t TicksGridsDialog3D(int16_t axis, int16_t level, WindowRef chartWindow) {
  // These globals must be set before DoDialog, since the init procedure reads the axis and the
  // level from them.
  gl_currentOrientation = axis;
  gl_currentLevel = level;
  gl_currentAxis = 1;
  gl_thingsHaveChanged = 0;
  stc_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  const int16_t title = FindTitleIndex(axis, chartWindow, kTitleTicksGrids);
  const int16_t r = DoDialog(InitTicksGridsDialog3D, SaveTicksGridsDialog3D, DisposeTicksGridsDialog3D,
                             kTicksGrids3DDialog, level != 1 ? 1 : 0, chartWindow, title);
  // Result 2 still counts as a change if the shown status is 1. The transfer destination, when it
  // is not 1, takes precedence over this result.
  if (r == 1 || (r == 2 && stc_shownStatus == 1)) gl_thingsHaveChanged = 1;
  if (gl_transferDestination != 1) return gl_transferDestination;
  return gl_thingsHaveChanged ? 1 : 0;
}

int16_t InitTicksGridsDialog3D(DialogItemListH items) {
  stc_shownStatus = 0;
  if (GetFormat(kOptions3dItem, 0, 0, &stc_options, sizeof stc_options) > 0) return 0;
  Axis a{};
  if (GetFormat(kFIAxis, gl_currentOrientation, 0, &a, kAxisRecordBytes) > 0) return 0;
  // The axis type decides what follows: type 1 gets the minor tick and minor grid items, the other
  // types get the interval items.
  gl_axisType = FindAxisType(a.options);
  InitTicksGrids3DProcs(items);
  if (stc_options.flags & k3dFlatLabels) {
    stc_tickDirectionItem = kT3FlatDirection;
    Flags(items, kT3Direction, kItemDisabled);
    Flags(items, kT3FlatDirection, 0);
  } else {
    stc_tickDirectionItem = kT3Direction;
    Flags(items, kT3Direction, 0);
    Flags(items, kT3FlatDirection, kItemDisabled);
  }
  if (!InitTickLineSelectionDrawing(items, kT3LinePopup) || !TicklineMenuInit(items, kT3LinePopup)) return 0;
  const TickLines3d lines = TickLinesOf(gl_currentOrientation);
  t3dGrid majorGrid{};
  if (GetFormat(kMajorWallGridPart, gl_currentOrientation, 0, &majorGrid, sizeof majorGrid) > 0) return 0;
  t3dTick majors[4]{};
  for (int16_t e = 1; e <= 4; e++)
    if (!ReadTick(lines.majorItem, e, &majors[e - 1])) return 0;
  // The starting entry: the lowest visible edge, or the edge double clicked.
  int16_t start = 1;
  const bool byClick = ClickedOnChartInfo.part != 0;
  if (!byClick) {
    const uint32_t visible = GetVisibleTickLines();
    for (int16_t e = 4; e >= 1; e--)
      if (visible & (1u << lines.lines[e - 1])) start = e;
  } else if (ClickedOnChartInfo.part <= -263 && ClickedOnChartInfo.part >= -268) {
    // For a click on a tick item the series field is compared with the line numbers: series 4 on
    // axis 5 gives entry 2.
    for (int16_t e = 1; e <= 4; e++)
      if (lines.lines[e - 1] == ClickedOnChartInfo.series) start = e;
  } else {
    // A click on another part is cleared, so it does not count as opening the dialog on a chosen
    // edge.
    ClickedOnChartInfo.part = 0;
  }
  const bool opened = ClickedOnChartInfo.part != 0;
  // Only the first line's length is shown; saving gives the counter's value to all four lines.
  InitLengthCounter(items, kT3MajorLength, majors[0].length);
  const int16_t majorMask = IdenticalMask(majors);
  InitGridBoxes(items, majorGrid, kT3MajorGrid1, kT3MajorGrid2);
  t3dTick minors[4]{};
  if (gl_axisType != 1) {
    // The false argument keeps the minor record, still all zero here, out of the choice.
    Init3DTickDirection(items, majors[start - 1], minors[0], false);
    Flags(items, kT3MinorGrid1, kItemDisabled);
    Flags(items, kT3MinorGrid2, kItemDisabled);
    for (int16_t g : {132, 113, 123}) ActivateGroup(items, g, false);
    InitNTicksCounter(items, kT3Every, &a);
    InitNthTickCounter(items, kT3From, &a);
    SetItemValue(items, kT3AutoInterval, (a.options & kAutoInterval) ? 1 : 0);
    // The interval counters can be used only while the automatic interval is off.
    ActivateGroup(items, int16_t(kT3AutoInterval + 100), !(a.options & kAutoInterval));
    // All-lines mode is chosen only when no edge was clicked and the four lines agree; otherwise
    // the dialog opens on one line.
    SelectMode(items, opened || majorMask != 7, start);
    // Types 2 and 3 do not show the grid-and-tick flag, and the save procedure skips it for them
    // as well.
    if (gl_axisType != 2 && gl_axisType != 3) {
      GridTick g{};
      if (GetFormat(-181, gl_currentOrientation, 0, &g, sizeof g) > 0) return 0;
      GenericCheckboxInit(items, kT3MajorGridTick, g.placement, kGridTickOn);
    } else {
      ActivateGroup(items, 130, false);
    }
  } else {
    ActivateGroup(items, 133, false);
    t3dGrid minorGrid{};
    if (GetFormat(kMinorWallGridPart, gl_currentOrientation, 0, &minorGrid, sizeof minorGrid) > 0) return 0;
    for (int16_t e = 1; e <= 4; e++)
      if (!ReadTick(lines.minorItem, e, &minors[e - 1])) return 0;
    InitGridBoxes(items, minorGrid, kT3MinorGrid1, kT3MinorGrid2);
    InitLengthCounter(items, kT3MinorLength, minors[0].length);
    const int16_t minorMask = IdenticalMask(minors);
    GridTick g{};
    if (GetFormat(-181, gl_currentOrientation, 0, &g, sizeof g) > 0) return 0;
    GenericCheckboxInit(items, kT3MajorGridTick, g.placement, kGridTickOn);
    if (GetFormat(-182, gl_currentOrientation, 0, &g, sizeof g) > 0) return 0;
    GenericCheckboxInit(items, kT3MinorGridTick, g.placement, kGridTickOn);
    // Here a difference among the minor lines alone is enough to open in one-line mode.
    SelectMode(items, opened || majorMask != 7 || minorMask != 7, start);
    Init3dTickCheckboxes(items, minors[start - 1], kT3MinorFlag10, kT3MinorFlag20, kT3MinorShown);
    Init3DTickDirection(items, majors[start - 1], minors[start - 1], true);
  }
  Init3dTickCheckboxes(items, majors[start - 1], kT3MajorFlag10, kT3MajorFlag20, kT3MajorShown);
  // The Show button is hidden at level 1.
  if (gl_currentLevel == 1) SetItemFlagEX(items, kT3Show, kItemHidden, 2);
  return 1;
}

int16_t Update3dTicksGridsDialogForOne(DialogItemListH items) {
  const int16_t k = int16_t(ItemValueOf(items, kT3LinePopup));
  if (k < 1 || k > 4) return 0;
  const TickLines3d lines = TickLinesOf(gl_currentOrientation);
  t3dTick major{}, minor{};
  if (!ReadTick(lines.majorItem, k, &major)) return 0;
  Init3dTickCheckboxes(items, major, kT3MajorFlag10, kT3MajorFlag20, kT3MajorShown);
  // The minor record is read for every axis type, so a failed read returns 0 even where its flags
  // would not be shown.
  if (!ReadTick(lines.minorItem, k, &minor)) return 0;
  if (ValueAxis()) Init3dTickCheckboxes(items, minor, kT3MinorFlag10, kT3MinorFlag20, kT3MinorShown);
  Init3DTickDirection(items, major, minor, ValueAxis());
  return 1;
}

int16_t Update3dTicksGridsDialogForAll(DialogItemListH items) {
  const TickLines3d lines = TickLinesOf(gl_currentOrientation);
  t3dTick majors[4]{}, minors[4]{};
  for (int16_t e = 1; e <= 4; e++)
    if (!ReadTick(lines.majorItem, e, &majors[e - 1])) return 0;
  ShowFlagOfAll(items, kT3MajorFlag20, majors, kTicksAcross);
  ShowFlagOfAll(items, kT3MajorFlag10, majors, kTicksInside);
  ShowFlagOfAll(items, kT3MajorShown, majors, kTicksOn);
  const uint32_t bits = DirectionBits();
  // Compares only the direction bits of the four records, so differing tick flags or lengths do
  // not matter.
  auto agree = [&](const t3dTick r[4]) {
    for (int i = 1; i < 4; i++)
      if ((r[i].flags & bits) != (r[0].flags & bits)) return false;
    return true;
  };
  const bool majorsAgree = agree(majors);
  bool minorsAgree = false;
  if (ValueAxis()) {
    for (int16_t e = 1; e <= 4; e++)
      if (!ReadTick(lines.minorItem, e, &minors[e - 1])) return 0;
    ShowFlagOfAll(items, kT3MinorFlag20, minors, kTicksAcross);
    ShowFlagOfAll(items, kT3MinorFlag10, minors, kTicksInside);
    ShowFlagOfAll(items, kT3MinorShown, minors, kTicksOn);
    minorsAgree = agree(minors);
  }
  // Entry 4 stands for differing directions. minorsAgree stays false unless this is a value axis,
  // so on other axes the major lines alone decide.
  if (!majorsAgree && !minorsAgree) {
    SetItemValue(items, stc_tickDirectionItem, 4);
    return 1;
  }
  const t3dTick& second = ValueAxis() ? minors[1] : majors[1];
  const t3dTick& from = (majors[0].flags & kTicksOn) ? majors[0] : (second.flags & kTicksOn) ? second : majors[0];
  SetItemValue(items, stc_tickDirectionItem, DirectionEntry(from.flags));
  return 1;
}

int16_t SaveTicksGridsDialog3D(DialogItemListH items, int16_t hitItem, Handle snapshot) {
  gl_transferItem = 1;
  if (hitItem != 1 && hitItem != kT3Show) return RestoreOnCancel(snapshot, stc_shownStatus);
  // Read afresh because the whole axis record is written back further down, and only the interval
  // fields are meant to change.
  Axis a{};
  if (GetFormat(kFIAxis, gl_currentOrientation, 0, &a, kAxisRecordBytes) > 0) return 0;
  gl_axisType = FindAxisType(a.options);
  const TickLines3d lines = TickLinesOf(gl_currentOrientation);
  t3dGrid grid{};
  if (GetFormat(kMajorWallGridPart, gl_currentOrientation, 0, &grid, sizeof grid) > 0) return 0;
  t3dTick ticks[4]{};
  // Reading the records again picks up the flags and directions already written by clicks; only
  // the length is then replaced.
  for (int16_t e = 1; e <= 4; e++)
    if (!ReadTick(lines.majorItem, e, &ticks[e - 1])) return 0;
  Save3DTickLength(items, kT3MajorLength, ticks);
  SaveGridBoxes(items, &grid, kT3MajorGrid1, kT3MajorGrid2);
  bool written = SetFormat(kMajorWallGridPart, gl_currentOrientation, 0, &grid, sizeof grid) <= 0;
  // The loop stops at the first failed write, and lines stored before it stay stored. The error is
  // shown and 1 is returned, whereas failed reads return 0.
  for (int16_t e = 1; written && e <= 4; e++) written = WriteTick(lines.majorItem, e, ticks[e - 1]) != 0;
  if (!written) {
    ShowError(kStoreFailed, 0);
    return 1;
  }
  // A category axis's grid-and-tick flag was never shown, so it is kept.
  if (gl_axisType == 1 || gl_axisType == 4 || gl_axisType == 5)
    if (!SaveGridTickFlag(items, kT3MajorGridTick, -181)) return 0;
  if (gl_axisType == 1) {
    // The grid and tick buffers are reused, so both must be reloaded with the minor records before
    // the boxes and the length are applied.
    if (GetFormat(kMinorWallGridPart, gl_currentOrientation, 0, &grid, sizeof grid) > 0) return 0;
    for (int16_t e = 1; e <= 4; e++)
      if (!ReadTick(lines.minorItem, e, &ticks[e - 1])) return 0;
    SaveGridBoxes(items, &grid, kT3MinorGrid1, kT3MinorGrid2);
    Save3DTickLength(items, kT3MinorLength, ticks);
    written = SetFormat(kMinorWallGridPart, gl_currentOrientation, 0, &grid, sizeof grid) <= 0;
    for (int16_t e = 1; written && e <= 4; e++) written = WriteTick(lines.minorItem, e, ticks[e - 1]) != 0;
    if (!written) {
      ShowError(kStoreFailed, 0);
      return 1;
    }
    if (!SaveGridTickFlag(items, kT3MinorGridTick, -182)) return 0;
  } else {
    // Both counters must pass before either value goes into the axis record. If one fails, 0 is
    // returned with the major ticks and grids already stored.
    if (!CheckCounter(items, kT3Every) || !CheckCounter(items, kT3From)) return 0;
    SaveNTicksCounter(items, kT3Every, &a);
    SaveNthTickCounter(items, kT3From, &a);
    // The two counters and this flag share one axis record and are stored by the single write
    // below.
    GenericCheckboxSave(items, kT3AutoInterval, &a.options, kAutoInterval);
    if (SetFormat(kFIAxis, gl_currentOrientation, 0, &a, kAxisRecordBytes) > 0) {
      ShowError(kStoreFailed, 0);
      return 1;
    }
  }
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

void DisposeTicksGridsDialog3D(DialogItemListH) {
  // Takes away both menus set up for the dialog: the tick-line menu and the direction menu its two
  // pop-ups share.
  RemoveTicklineMenu();
  RemoveChartDialogMenu(kTickDirectionMenu);
}
