// The 3-D column options (see column_3d_options_dialog.h).
#include "chart/dialogs/column_3d_options_dialog.h"

#include <algorithm>
#include <cmath>

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_option_controls.h"
#include "chart/dialogs/line_options_dialogs.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/options_3d_shared.h"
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

// Runs the 3-D column options: depth and width counters, a bar diagram with four draggable
// handles, the column shape, the shared 3-D items and the clip checkbox. Drawing the diagram also
// records the handle positions, drag limits and pixel sizes that clicks and drags rely on, so it
// has to be drawn before a drag can work. Dragging changes a counter, a counter change redraws the
// diagram, and the redraw renews the recorded geometry. Init creates the handle regions and loads
// the items, Save writes them back, and Dispose frees the regions.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
// Hit areas of the handles, owned here: Init creates them, each drawing reshapes them, and
// FreeRegions releases them.
RgnHandle stc_leftDragger, stc_rightDragger, stc_topDragger, stc_bottomDragger;
// The handle squares as last drawn; UpdateWidthCounters measures a drag from them.
Rect stc_formerLeftDragger{}, stc_formerRightDragger{}, stc_formerTopDragger{}, stc_formerBottomDragger{};
Rect stc_categoryLimitLeft{}, stc_categoryLimitRight{}, stc_seriesLimitTop{}, stc_seriesLimitBottom{};
// The base sizes are the pixels that stand for 100 percent, and the previous box sizes are the bar
// as last drawn.
int16_t stc_theBaseHeight = 0, stc_theBaseWidth = 0, stc_thePreviousBoxHeight = 0, stc_thePreviousBoxWidth = 0;
int16_t stc_currentSide = 0;
DialogItemListH stc_theDialogSpec;

constexpr int16_t kStoreFailed = 8;
// The order matters: BarWidthDiagramClick treats kTop and above as vertical drags.
enum : int16_t { kRight = 1, kLeft = 2, kTop = 3, kBottom = 4 };

void Put(DialogItemListH items, int16_t item, double v) {
  v = std::clamp(v, 1.0, 100.0);
  SetCounterValue(items, item, &v);
}

void DrawBarWidthDiagram(DialogItemListH items, int16_t item, const Rect* update) {
  const DialogItem* it = ItemOf(items, item);
  if (!it) return;
  const Rect r = it->rect;
  if (update && !Intersect(r, *update)) return;
  gfx::PenNormal();
  gfx::EraseRect(Rect{int16_t(r.top - 7), int16_t(r.left - 20), int16_t(r.bottom + 7), int16_t(r.right + 20)});
  // The guide lines lie 7 pixels inside the item, and the space between them stands for 100
  // percent.
  const int top = r.top + 7, bottom = r.bottom - 7, left = r.left + 7, right = r.right - 7;
  gfx::MoveTo(r.left, top), gfx::LineTo(r.right, top);
  gfx::MoveTo(r.left, bottom), gfx::LineTo(r.right, bottom);
  gfx::MoveTo(left, r.top), gfx::LineTo(left, r.bottom);
  gfx::MoveTo(right, r.top), gfx::LineTo(right, r.bottom);
  const int hmid = (left + right) / 2, vmid = (top + bottom) / 2;
  // Each handle may move from the diagram's centre to 20 pixels beyond its guide line, so opposite
  // handles keep to their own halves.
  stc_categoryLimitLeft = Rect{r.top, int16_t(left - 20), r.bottom, int16_t(hmid)};
  stc_categoryLimitRight = Rect{r.top, int16_t(hmid), r.bottom, int16_t(right + 20)};
  stc_seriesLimitTop = Rect{int16_t(top - 20), r.left, int16_t(vmid), r.right};
  stc_seriesLimitBottom = Rect{int16_t(vmid), r.left, int16_t(bottom + 20), r.right};
  stc_theBaseHeight = int16_t(bottom - top);
  stc_theBaseWidth = int16_t(right - left);
  // Percent to pixels, rounded towards zero: a base height of 80 with depth 50 gives 40.
  const int height = int(std::trunc(stc_theBaseHeight * CounterHeld(items, kC3Depth) / 100));
  const int width = int(std::trunc(stc_theBaseWidth * CounterHeld(items, kC3Width) / 100));
  stc_thePreviousBoxHeight = int16_t(height);
  stc_thePreviousBoxWidth = int16_t(width);
  // The bar is centred between the guide lines: with top 10, bottom 90 and height 40 it runs from
  // 30 to 70. UpdateWidthCounters depends on this centring.
  Rect column{int16_t((top + bottom - height) / 2), int16_t((left + right - width) / 2), 0, 0};
  column.bottom = int16_t(column.top + height);
  column.right = int16_t(column.left + width);
  FillLightGrey(column);
  const int colH = (column.left + column.right) / 2, colV = (column.top + column.bottom) / 2;
  stc_formerTopDragger = HandleSquare(colH, column.top);
  stc_formerBottomDragger = HandleSquare(colH, column.bottom);
  stc_formerLeftDragger = HandleSquare(column.left, colV);
  stc_formerRightDragger = HandleSquare(column.right, colV);
  // The hit regions follow the squares just computed, so the next click is tested against what is
  // on screen.
  gfx::RectRgn(stc_topDragger, stc_formerTopDragger);
  gfx::RectRgn(stc_bottomDragger, stc_formerBottomDragger);
  gfx::RectRgn(stc_leftDragger, stc_formerLeftDragger);
  gfx::RectRgn(stc_rightDragger, stc_formerRightDragger);
  for (const Rect* s : {&stc_formerTopDragger, &stc_formerBottomDragger, &stc_formerLeftDragger,
                        &stc_formerRightDragger})
    gfx::PaintRect(*s);
}

void Redraw(DialogItemListH items) { DrawItemNow(items, kC3Diagram); }

// The drag callback gets only the items and the dragged square, so the side comes from the
// variable set by the click.
void DragOnFly(DialogItemListH items, const Rect& dragged) { UpdateWidthCounters(items, stc_currentSide, dragged); }

int16_t BarWidthDiagramClick(DialogItemListH items, int16_t item, WindowClickParams*) {
  if (ItemIsOff(items, item)) return 0;
  stc_theDialogSpec = items;
  const Point p = DialogMouse(items);
  // When the bar is small and the handles overlap, the first match wins, in the order left, right,
  // top, bottom.
  stc_currentSide = gfx::PtInRgn(p, stc_leftDragger)    ? kLeft
                    : gfx::PtInRgn(p, stc_rightDragger)  ? kRight
                    : gfx::PtInRgn(p, stc_topDragger)    ? kTop
                    : gfx::PtInRgn(p, stc_bottomDragger) ? kBottom
                                                         : 0;
  // A click beside the handles counts as handled but changes nothing.
  if (!stc_currentSide) return 1;
  const Rect limit = stc_currentSide == kLeft    ? stc_categoryLimitLeft
                     : stc_currentSide == kRight ? stc_categoryLimitRight
                     : stc_currentSide == kTop   ? stc_seriesLimitTop
                                                 : stc_seriesLimitBottom;
  DragDiagramHandle(items, p, ColumnHandle(stc_currentSide), limit, stc_currentSide >= kTop, DragOnFly);
  return 1;
}

void IncrementBarWidth(DialogItemListH items, int16_t item, int16_t direction) {
  // Put holds the result to 1 to 100, so a step up from 100 stays at 100.
  Put(items, item, CounterHeld(items, item) + direction);
  Redraw(items);
}

int16_t Width3DCounterClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (CounterClick(items, item, click)) Redraw(items);
  return 1;
}

// The typed text stays as typed (showing the value again after every key
// would leave only the last digit); the value is held to 1 to 100.
void BarWidthTextAdjust(DialogItemListH items, int16_t item) {
  double v = 0;
  // Text that does not give a number leaves both the counter and the diagram as they were.
  if (!TypedNumber(items, item, &v)) return;
  HoldCounter(items, item, std::clamp(v, 1.0, 100.0));
  Redraw(items);
}

int16_t ColumnShapeRadioButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  ChooseInGroup(items, item, click, kC3Box, kC3Cylinder);
  return 1;
}

int16_t Column3DShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // OptionShow is given the dialog's own Save, so Save has to accept item 3 as well as item 1.
  return OptionShow(items, SaveColumn3DOptionsDialog, stc_currentChartWindow, &stc_shownStatus, 0);
}

void WidthCounterInit(DialogItemListH items, int16_t item, double fraction) {
  // Fractions become whole percents: 0.456 shows as 46. WidthCounterSave divides by 100 on the way
  // back.
  double value = std::round(fraction * 100), maximum = 100, minimum = 1, increment = 1;
  SetCatPlacementCounter(items, &value, &maximum, &minimum, &increment, item);
  // Steps go through IncrementBarWidth, so the diagram is redrawn with each one.
  SetCounterInc(items, item, &increment, procs::RefOf(IncrementBarWidth));
}

void InitColumn3DOptionsProcs(DialogItemListH items) {
  InstallClick(items, 3, Column3DShowButtonClick);
  InstallDraw(items, kC3Diagram, DrawBarWidthDiagram);
  InstallClick(items, kC3Diagram, BarWidthDiagramClick);
  for (int16_t i : {kC3Depth, kC3Width}) {
    InstallClick(items, i, Width3DCounterClick);
    InstallKeyUp(items, i, BarWidthTextAdjust);
  }
  for (int16_t i = kC3Box; i <= kC3Cylinder; i++) InstallClick(items, i, ColumnShapeRadioButtonClick);
}

void FreeRegions() {
  for (RgnHandle* r : {&stc_leftDragger, &stc_rightDragger, &stc_topDragger, &stc_bottomDragger}) {
    // Null regions are skipped and freed ones reset to null, so this can run before the first Init
    // and more than once.
    if (*r) gfx::DisposeRgn(*r);
    *r = RgnHandle();
  }
}

}  // namespace

Rect ColumnHandle(int16_t side) {
  switch (side) {
    case kRight: return stc_formerRightDragger;
    case kLeft: return stc_formerLeftDragger;
    case kTop: return stc_formerTopDragger;
    default: return stc_formerBottomDragger;
  }
}

void UpdateWidthCounters(DialogItemListH items, int16_t side, const Rect& dragged) {
  const Rect former = ColumnHandle(side);
  // The sign is chosen so that d is positive when a handle moves outwards, whichever side it is
  // on.
  const int d = side == kRight ? dragged.left - former.left
                : side == kLeft ? former.left - dragged.left
                : side == kTop  ? former.top - dragged.top
                                : dragged.top - former.top;
  if (d == 0) return;
  if (side == kLeft || side == kRight) {
    // A base of zero, as before the first drawing, would divide by zero; a negative one comes from
    // an item too small for its guide lines.
    if (stc_theBaseWidth <= 0) return;
    // The bar is centred, so moving one edge by d changes the size by twice d. With base 80, bar
    // 40 and d 4, the width becomes 48 / 80, or 60 percent.
    Put(items, kC3Width, double(stc_thePreviousBoxWidth + 2 * d) / stc_theBaseWidth * 100);
  } else {
    if (stc_theBaseHeight <= 0) return;
    Put(items, kC3Depth, double(stc_thePreviousBoxHeight + 2 * d) / stc_theBaseHeight * 100);
  }
  // The redraw also moves the recorded square and bar size, so the next call during the same drag
  // measures only the new movement.
  Redraw(items);
}

int16_t Column3DOptionsDialog(int16_t level, WindowRef chartWindow, int16_t) {
  static const OptionDialogProcs kProcs{InitColumn3DOptionsDialog, SaveColumn3DOptionsDialog,
                                        DisposeColumn3DOptionsDialog, kColumn3DOptionsDialog};
  return EnterOptionDialog(kProcs, level, chartWindow, 0, 27, &stc_currentChartWindow, &stc_shownStatus);
}

int16_t InitColumn3DOptionsDialog(DialogItemListH items) {
  InitColumn3DOptionsProcs(items);
  stc_currentSide = 0;
  // Regions left from an earlier run are released before the variables are overwritten, which
  // would otherwise lose them.
  FreeRegions();
  for (RgnHandle* r : {&stc_leftDragger, &stc_rightDragger, &stc_topDragger, &stc_bottomDragger}) {
    *r = gfx::NewRgn();
    // If a region cannot be made, those already created stay in the variables until the next
    // FreeRegions.
    if (!*r) return 0;
  }
  tOptions3dColumn column{};
  if (GetFormat(kColumnOptionsItem, 0, 0, &column, sizeof column) > 0) return 0;
  // The depth counter holds widthY and the width counter widthX, and Save must use the same
  // pairing.
  WidthCounterInit(items, kC3Depth, column.widthY.get());
  WidthCounterInit(items, kC3Width, column.widthX.get());
  // The stored shape is used as an offset from the first shape button, so the button order has to
  // follow the shape values.
  for (int16_t i = kC3Box; i <= kC3Cylinder; i++) SetItemValue(items, i, column.shape == i - kC3Box ? 1 : 0);
  if (!Init3dShared(items, kC3Outer)) return 0;
  GenericCheckboxInit(items, kC3Clip, theGeneral.flags, kGeneralClip);
  return 1;
}

int16_t SaveColumn3DOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  gl_transferItem = 1;
  // Any item other than 1 and 3 cancels, using the snapshot and the shown status.
  if (item != 1 && item != 3) return OptionCancel(snapshot, stc_shownStatus);
  // The counters are checked before anything is written, so a bad value leaves the stored chart
  // alone.
  if (!CheckAllCounters(items)) return 0;
  int16_t written = 0;
  if (!Save3dShared(items, kC3Outer, &written)) return 0;
  // A half-written chart must not close the dialog.
  if (written > 0) {
    ShowError(kStoreFailed, 0);
    return 0;
  }
  tOptions3dColumn column{};
  // The record is read again and only the two widths and the shape are replaced, so its other
  // fields keep their stored values.
  if (GetFormat(kColumnOptionsItem, 0, 0, &column, sizeof column) > 0) return 0;
  double width = 0;
  WidthCounterSave(items, kC3Depth, &width);
  column.widthY.set(width);
  WidthCounterSave(items, kC3Width, &width);
  column.widthX.set(width);
  // Cylinder is the fallback when none of the other three buttons is on.
  column.shape = ItemIsOn(items, kC3Box)        ? kColumnBox
                 : ItemIsOn(items, kC3Pyramid)  ? kColumnPyramid
                 : ItemIsOn(items, kC3Monument) ? kColumnMonument
                                                : kColumnCylinder;
  if (SetFormat(kColumnOptionsItem, 0, 0, &column, sizeof column) > 0) {
    ShowError(kStoreFailed, 0);
    return 0;
  }
  // Init reads the clip setting from theGeneral, so the checkbox is saved before WriteGeneral.
  // This comes after the column record has been stored, so a failure there returns first.
  SaveClipDataCheckbox(items, kC3Clip);
  WriteGeneral(0);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

void DisposeColumn3DOptionsDialog(DialogItemListH items) {
  FreeRegions();
  // The diagram item may have no control, so its reference is cleared only when there is one.
  if (DialogItem* it = ItemOf(items, kC3Diagram); it && it->control) ctl::SetControlReference(it->control, 0);
  Dispose3dShared(items);
}
