// The 3-D line and ribbon options (see line_ribbon_3d_dialogs.h).
#include "chart/dialogs/line_ribbon_3d_dialogs.h"

#include <algorithm>
#include <cmath>

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_option_controls.h"
#include "chart/dialogs/line_options_dialogs.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/options_3d_shared.h"
#include "chart/kinds/3d/series_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/column_chart.h"
#include "foundation/messages.h"
#include "foundation/uitools.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/memory/procs.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"

namespace {

// Both dialogs run through InitCommon and SaveCommon, with a flag choosing the ribbon or line
// items and record. Line width is a counter from 0 to 100 paired with a diagram: a centred bar
// with a handle at its top and bottom edge. Arrows, typing and dragging change the counter, and
// the diagram is redrawn from it. Each draw leaves the handle squares, regions and drag limits in
// file statics, so the diagram must have been drawn before a click on it can work. Init creates
// the two regions and Dispose frees them.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
// The line width diagram, per run.
RgnHandle stc_topHandle, stc_bottomHandle;
// Handle squares as last drawn, and the area each may be dragged in; every draw replaces them.
Rect stc_formerTop{}, stc_formerBottom{}, stc_limitTop{}, stc_limitBottom{};
int16_t stc_baseHeight = 0, stc_barHeight = 0, stc_side = 0;

constexpr int16_t kStoreFailed = 8;
// The handle being dragged; stc_side is 0 when the click met neither.
enum : int16_t { kTop = 3, kBottom = 4 };

bool Ribbon(DialogItemListH items) { return (*items)->dialogNumber == kRibbon3DOptionsDialog; }

// Arrow steps and drags can overshoot, so the range is held here: 100 plus a step of 1 stays 100.
void PutWidth(DialogItemListH items, double v) {
  v = std::clamp(v, 0.0, 100.0);
  SetCounterValue(items, kLRWidth, &v);
}

void DrawLineWidthDiagram(DialogItemListH items, int16_t item, const Rect* update) {
  const DialogItem* it = ItemOf(items, item);
  if (!it) return;
  const Rect r = it->rect;
  // Without an update rectangle the diagram is always drawn.
  if (update && !Intersect(r, *update)) return;
  gfx::PenNormal();
  // Clears 7 beyond the top and bottom and 15 beyond the sides, so parts of the old picture that
  // lay outside the item go too.
  gfx::EraseRect(Rect{int16_t(r.top - 7), int16_t(r.left - 15), int16_t(r.bottom + 7), int16_t(r.right + 15)});
  const int top = r.top + 7, bottom = r.bottom - 7;
  gfx::MoveTo(r.left, top), gfx::LineTo(r.right, top);
  gfx::MoveTo(r.left, bottom), gfx::LineTo(r.right, bottom);
  gfx::MoveTo(r.left + 7, r.top), gfx::LineTo(r.left + 7, r.bottom);
  gfx::MoveTo(r.right - 7, r.top), gfx::LineTo(r.right - 7, r.bottom);
  // Distance between the two horizontal guide lines, which stands for a width of 100.
  // UpdateLineWidthCounter divides by it.
  stc_baseHeight = int16_t(bottom - top);
  // Typed text out of range shows at the range's end until OK checks it.
  const double v = std::clamp(CounterHeld(items, kLRWidth), 0.0, 100.0);
  // With an item from 0 to 114, the guides lie at 7 and 107 and the base is 100. A width of 50
  // gives a bar 50 high, from 32 to 82.
  stc_barHeight = int16_t(std::trunc(stc_baseHeight * v / 100));
  const int barTop = (top + bottom - stc_barHeight) / 2;
  FillLightGrey(Rect{int16_t(barTop), r.left, int16_t(barTop + stc_barHeight), r.right});
  const int middle = (r.left + r.right) / 2, vmid = (top + bottom) / 2;
  stc_formerTop = HandleSquare(middle, barTop);
  stc_formerBottom = HandleSquare(middle, barTop + stc_barHeight);
  // The regions must already exist; InitCommon makes them and fails if it cannot. They are reset
  // here so that clicks are tested against the handles now on screen.
  gfx::RectRgn(stc_topHandle, stc_formerTop);
  gfx::RectRgn(stc_bottomHandle, stc_formerBottom);
  gfx::PaintRect(stc_formerTop);
  gfx::PaintRect(stc_formerBottom);
  // Each handle keeps to its own half, so the bar cannot turn inside out. The 10 beyond the guides
  // lets a drag overshoot, which PutWidth then holds to 100.
  stc_limitTop = Rect{int16_t(top - 10), stc_formerTop.left, int16_t(vmid), stc_formerTop.right};
  stc_limitBottom = Rect{int16_t(vmid), stc_formerTop.left, int16_t(bottom + 10), stc_formerTop.right};
}

void Redraw(DialogItemListH items) { DrawItemNow(items, kLRDiagram); }

// The drag callback gets no side, so it takes the one LineWidthDiagramClick left in stc_side.
void Moved(DialogItemListH items, const Rect& dragged) { UpdateLineWidthCounter(items, stc_side, dragged); }

int16_t LineWidthDiagramClick(DialogItemListH items, int16_t item, WindowClickParams*) {
  if (ItemIsOff(items, item)) return 0;
  const Point p = DialogMouse(items);
  // The top handle is tested first. At width 0 both squares lie on the same spot, and the click
  // then takes the top one.
  stc_side = gfx::PtInRgn(p, stc_topHandle) ? kTop : gfx::PtInRgn(p, stc_bottomHandle) ? kBottom : 0;
  if (stc_side) DragDiagramHandle(items, p, LineWidthHandle(stc_side), stc_side == kTop ? stc_limitTop : stc_limitBottom,
                                  true, Moved);
  return 1;
}

void IncrementLineWidth(DialogItemListH items, int16_t, int16_t direction) {
  PutWidth(items, CounterHeld(items, kLRWidth) + direction);
  Redraw(items);
}

// The diagram is redrawn after the counter has handled the click, so it shows the new value.
int16_t WidthCounterClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  CounterClick(items, item, click);
  Redraw(items);
  return 1;
}

// Typed text is kept in the field; the diagram shows it held to the range.
void LineWidthTextAdjust(DialogItemListH items, int16_t item) {
  double v = 0;
  // Text that does not read as a number leaves the held value and the diagram as they were.
  if (!TypedNumber(items, item, &v)) return;
  HoldCounter(items, item, std::clamp(v, 0.0, 100.0));
  Redraw(items);
}

int16_t ShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // Both dialogs install this handler, so the Save function is chosen by dialog number. These
  // dialogs have no overlay form, hence the 0.
  return OptionShow(items, Ribbon(items) ? SaveRibbon3DOptionsDialog : SaveLine3DOptionsDialog,
                    stc_currentChartWindow, &stc_shownStatus, 0);
}

// Each handle is emptied after disposal, so calling this twice, or after an Init that stopped
// early, does no harm.
void FreeRegions() {
  for (RgnHandle* r : {&stc_topHandle, &stc_bottomHandle}) {
    if (*r) gfx::DisposeRgn(*r);
    *r = RgnHandle();
  }
}

int16_t InitCommon(DialogItemListH items, bool ribbon) {
  InstallClick(items, 3, ShowButtonClick);
  InstallDraw(items, kLRDiagram, DrawLineWidthDiagram);
  InstallClick(items, kLRDiagram, LineWidthDiagramClick);
  InstallClick(items, kLRWidth, WidthCounterClick);
  InstallKeyUp(items, kLRWidth, LineWidthTextAdjust);
  if (!Init3dShared(items, ribbon ? kRibbonOuter : kLineOuter)) return 0;
  double width = 0;
  if (ribbon) {
    tOptions3dRibbon o{};
    if (GetFormat(kRibbonOptionsItem, 0, 0, &o, sizeof o) > 0) return 0;
    width = o.depth.get();
    // Thickness is kept in 256ths of the counter's unit: a stored 5120 shows as 20. The counter
    // runs from 0 to 250.
    double depth = double(o.thickness / 256), maximum = 250, minimum = 0, increment = 1;
    SetCatPlacementCounter(items, &depth, &maximum, &minimum, &increment, kRibbonDepth);
  } else {
    tOptions3dLine o{};
    if (GetFormat(kLineOptionsItem, 0, 0, &o, sizeof o) > 0) return 0;
    width = o.depth.get();
  }
  // The record keeps width as a fraction and the counter shows whole percent, so 0.254 appears as
  // 25.
  double value = std::round(width * 100), maximum = 100, minimum = 0, increment = 1;
  SetCatPlacementCounter(items, &value, &maximum, &minimum, &increment, kLRWidth);
  // Steps go through IncrementLineWidth, so the arrows also redraw the diagram.
  SetCounterInc(items, kLRWidth, &increment, procs::RefOf(IncrementLineWidth));
  // Releases regions left by an earlier run before the statics are overwritten.
  FreeRegions();
  stc_topHandle = gfx::NewRgn();
  stc_bottomHandle = gfx::NewRgn();
  // If just one region was made, it stays in its static until the next FreeRegions.
  if (!stc_topHandle || !stc_bottomHandle) return 0;
  // Save writes this box through SaveClipDataCheckbox, which uses kGFClip; both names must stand
  // for the same bit.
  GenericCheckboxInit(items, ribbon ? kRibbonClip : kLineClip, theGeneral.flags, kGeneralClip);
  return 1;
}

int16_t SaveCommon(DialogItemListH items, int16_t item, Handle snapshot, bool ribbon) {
  gl_transferItem = 1;
  if (item != 1 && item != 3) return OptionCancel(snapshot, stc_shownStatus);
  // Typed text may still be out of range here, since typing limits just the held value. The check
  // comes before the records are written.
  if (!CheckAllCounters(items)) return 0;
  int16_t written = 0;
  if (!Save3dShared(items, ribbon ? kRibbonOuter : kLineOuter, &written)) return 0;
  // A positive count reports a store error, but the save goes on with the remaining settings.
  if (written > 0) ShowError(kStoreFailed, 0);
  double width = 0;
  WidthCounterSave(items, kLRWidth, &width);
  if (ribbon) {
    tOptions3dRibbon o{};
    // Read again so that fields this dialog does not show keep their values when the record is
    // stored.
    if (GetFormat(kRibbonOptionsItem, 0, 0, &o, sizeof o) > 0) return 0;
    o.depth.set(width);
    double depth = 0;
    GetCounterValue(items, kRibbonDepth, &depth);
    // The reverse of Init's division: a counter of 20 is stored as 5120.
    o.thickness = int32_t(std::trunc(depth * 256));
    if (SetFormat(kRibbonOptionsItem, 0, 0, &o, sizeof o) > 0) ShowError(kStoreFailed, 0);
  } else {
    tOptions3dLine o{};
    if (GetFormat(kLineOptionsItem, 0, 0, &o, sizeof o) > 0) return 0;
    o.depth.set(width);
    if (SetFormat(kLineOptionsItem, 0, 0, &o, sizeof o) > 0) ShowError(kStoreFailed, 0);
  }
  SaveClipDataCheckbox(items, ribbon ? kRibbonClip : kLineClip);
  // The clip flag was changed in theGeneral alone, so this write must follow it.
  WriteGeneral(0);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

}  // namespace

// Any side other than kTop yields the bottom handle; the click handler calls this for a handle
// that was hit.
Rect LineWidthHandle(int16_t side) { return side == kTop ? stc_formerTop : stc_formerBottom; }

void UpdateLineWidthCounter(DialogItemListH items, int16_t side, const Rect& dragged) {
  // Positive when the handle moves away from the middle, whichever side it is on.
  const int d = side == kTop ? stc_formerTop.top - dragged.top : dragged.top - stc_formerBottom.top;
  // Also guards the division below when the item is too short to leave any height between the
  // guides.
  if (d == 0 || stc_baseHeight <= 0) return;
  // The bar stays centred, so moving one edge by d changes its height by twice that. With a base
  // of 100 and a bar of 50, pulling the top up by 5 gives 60.
  PutWidth(items, double(stc_barHeight + 2 * d) / stc_baseHeight * 100);
  // The redraw moves the stored squares, so the next drag step is measured from the new position.
  Redraw(items);
}

// The overlay argument is ignored and 0 is passed on; 28 is the title index.
int16_t Line3DOptionsDialog(int16_t level, WindowRef chartWindow, int16_t) {
  static const OptionDialogProcs kProcs{InitLine3DOptionsDialog, SaveLine3DOptionsDialog,
                                        DisposeLineRibbon3DOptionsDialog, kLine3DOptionsDialog};
  return EnterOptionDialog(kProcs, level, chartWindow, 0, 28, &stc_currentChartWindow, &stc_shownStatus);
}

int16_t Ribbon3DOptionsDialog(int16_t level, WindowRef chartWindow, int16_t) {
  static const OptionDialogProcs kProcs{InitRibbon3DOptionsDialog, SaveRibbon3DOptionsDialog,
                                        DisposeLineRibbon3DOptionsDialog, kRibbon3DOptionsDialog};
  return EnterOptionDialog(kProcs, level, chartWindow, 0, 29, &stc_currentChartWindow, &stc_shownStatus);
}

int16_t InitLine3DOptionsDialog(DialogItemListH items) { return InitCommon(items, false); }
int16_t InitRibbon3DOptionsDialog(DialogItemListH items) { return InitCommon(items, true); }
int16_t SaveLine3DOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  return SaveCommon(items, item, snapshot, false);
}
int16_t SaveRibbon3DOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  return SaveCommon(items, item, snapshot, true);
}

// Also fits a run whose Init failed part way: empty regions, a missing diagram item and an item
// without a control are each tested for.
void DisposeLineRibbon3DOptionsDialog(DialogItemListH items) {
  FreeRegions();
  if (DialogItem* it = ItemOf(items, kLRDiagram); it && it->control) ctl::SetControlReference(it->control, 0);
  Dispose3dShared(items);
}
