// The depth dialog (see depth_dialog.h).
#include "chart/dialogs/depth_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/bar_placement_dialog.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "foundation/messages.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

namespace {

// Lets the user set a chart's depth by typing, by counter arrows, by a check box or by dragging a
// face in a diagram. The two counters hold the current amounts; the diagram is drawn from them,
// and a drag writes back to them. DepthFaces turns amounts into rectangles for both drawing and
// dragging, so the two agree on where the face is. InitDepthDialog fills the counters from the
// stored record, SaveDepthDialog writes the record and the chart's depth flag, and
// DisposeDepthDialog releases the region used for hit testing.
WindowRef stc_currentChartWindow = 0;
// Handed by address to OptionShow and to the dialog entry, and read by SaveDepthDialog when it
// cancels.
int16_t stc_shownStatus = 0;
// The depth face as last drawn. InitDepthDialog creates it, DrawDepthDiagram refills it on each
// drawing and DragDepth tests the press against it.
RgnHandle stc_depthFaceRgn;
DialogItemListH stc_theDialogSpec;
// The amounts last put in the counters during a drag, so that a mouse at rest causes no redrawing.
double stc_previousHorizontalDepth = 0, stc_previousVerticalDepth = 0;

constexpr int16_t kStoreFailed = 8;
// Amounts run from -250 to 250, the arrows move them by 2, and ticking the check box sets both to
// 5.
constexpr double kDeepest = 250, kStep = 2, kTurnedOn = 5;
constexpr int kDrawnAtMost = 25;
constexpr int32_t kGridStep = 2, kAreaDepthStep = 28;
constexpr uint32_t kLineFilledFlag = 0x1;

double Value(DialogItemListH items, int16_t item) {
  double v = 0;
  GetCounterValue(items, item, &v);
  return v;
}

// Holds the amount to the range on the way in, so callers can add or drag freely: 249 plus a step
// of 2 is stored as 250.
void Put(DialogItemListH items, int16_t item, double v) {
  v = std::clamp(v, -kDeepest, kDeepest);
  SetCounterValue(items, item, &v);
}

void Redraw(DialogItemListH items) { DrawItemNow(items, kDDDiagram); }

// Changes the check box and the group but not the amounts, which callers set themselves.
void SetDepthOn(DialogItemListH items, bool on) {
  SetItemValue(items, kDDDepthOn, on ? 1 : 0);
  ActivateGroup(items, kDDGroup, on);
}

// Depth is unavailable for overlapping bars and for filled lines.
int16_t DepthAvailable(int16_t* available) {
  *available = 1;
  if (theChartType == kBarKind || theChartType == kColumnKind) {
    PlacementRec placement{};
    if (GetFormat(kFIPlacement, 0, 0, &placement, sizeof placement) > 0) return 0;
    // A negative gap between series means that the bars overlap.
    if (placement.seriesGap < 0) *available = 0;
  } else if (theChartType == kLineKind || theChartType == kStepKind ||
             ItIsAQCChart(theChartType)) {
    // Either the main or the overlay lines being filled is enough to rule depth out.
    for (int16_t id : {kFILineOptions, kFIOverlayLineOptions}) {
      uint32_t line = 0;
      if (GetFormat(id, 0, 0, &line, sizeof line) > 0) return 0;
      if (line & kLineFilledFlag) *available = 0;
    }
  }
  return 1;
}

Rect DiagramRect(DialogItemListH items) {
  DialogItem* it = ItemOf(items, kDDDiagram);
  // A missing item gives an empty rectangle, so callers need no null check.
  return it ? it->rect : Rect{};
}

void DrawDepthDiagram(DialogItemListH items, int16_t item, const Rect*) {
  DialogItem* it = ItemOf(items, item);
  if (!it || (it->flags & kItemHidden)) return;
  const Rect r = it->rect;
  gfx::EraseRect(r);
  gfx::RGBForeColor(RGBColor{0x8000, 0x8000, 0x8000});
  gfx::FrameRect(r);
  Rect inner{int16_t(r.top + 10), int16_t(r.left + 10), int16_t(r.bottom - 10), int16_t(r.right - 10)};
  gfx::RGBForeColor(RGBColor{62192, 62192, 62192});
  gfx::PaintRect(inner);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  Rect base{}, face{};
  DepthFaces(r, Value(items, kDDHorizontal), Value(items, kDDVertical), &base, &face);
  // The faces stay inside the well: the depth face moves at most 25 pixels
  // from the middle third.
  const int16_t corners[4][2] = {{base.left, base.top}, {base.right, base.top}, {base.left, base.bottom},
                                 {base.right, base.bottom}};
  const int dh = face.left - base.left, dv = face.top - base.top;
  // Joins each corner of the base to the same corner of the depth face. The offset is the same for
  // all four because both rectangles have the same size.
  for (const auto& c : corners) gfx::MoveTo(c[0], c[1]), gfx::LineTo(c[0] + dh, c[1] + dv);
  gfx::PaintRect(face);
  // The base is cleared and framed after the face and the joining lines, which makes it look as if
  // it stands in front of them.
  gfx::EraseRect(base);
  gfx::FrameRect(base);
  // Takes in the whole face, including the part hidden behind the base, so a press there starts a
  // drag as well.
  gfx::RectRgn(stc_depthFaceRgn, face);
}

Point LocalMouse(DialogItemListH items) {
  Point g{};
  ev::GetGlobalMouse(&g);
  return win::GlobalToLocal((*items)->window, g);
}

void AfterAmounts(DialogItemListH items) {
  // Depth counts as on while at least one amount is not zero.
  const bool none = Value(items, kDDVertical) == 0 && Value(items, kDDHorizontal) == 0;
  SetDepthOn(items, !none);
}

int16_t DragDepth(DialogItemListH items, int16_t item, WindowClickParams*) {
  if (ItemHidden(items, item)) return 0;
  const Point start = LocalMouse(items);
  // A press elsewhere in the diagram counts as handled but changes nothing.
  if (!gfx::PtInRgn(start, stc_depthFaceRgn)) return 1;
  stc_theDialogSpec = items;
  const Rect r = DiagramRect(items);
  const Rect area{int16_t(r.top + 10), int16_t(r.left + 10), int16_t(r.bottom - 10), int16_t(r.right - 10)};
  Rect base{}, face{};
  // Kept so that a release well outside the diagram can bring the old amounts back.
  const double keptH = Value(items, kDDHorizontal), keptV = Value(items, kDDVertical);
  DepthFaces(r, keptH, keptV, &base, &face);
  const int w = face.right - face.left, h = face.bottom - face.top;
  stc_previousHorizontalDepth = keptH, stc_previousVerticalDepth = keptV;
  Point mouse = start;
  while (ev::StillDown()) {
    mouse = LocalMouse(items);
    // The face moves by the distance from the press, not to the mouse itself, so it does not jump
    // under the pointer. The limits keep its whole width inside the well.
    int left = std::clamp(face.left + mouse.h - start.h, int(area.left), int(area.right) - w);
    int top = std::clamp(face.top + mouse.v - start.v, int(area.top), int(area.bottom) - h);
    // The reverse of DepthFaces: with the base at left 40 and the face dragged to 35, the
    // horizontal amount is 5. Left and up are positive.
    double dh = std::clamp(double(base.left - left), -kDeepest, kDeepest);
    double dv = std::clamp(double(base.top - top), -kDeepest, kDeepest);
    if (dh == stc_previousHorizontalDepth && dv == stc_previousVerticalDepth) continue;
    stc_previousHorizontalDepth = dh, stc_previousVerticalDepth = dv;
    Put(items, kDDHorizontal, dh);
    Put(items, kDDVertical, dv);
    Redraw(items);
  }
  mouse = LocalMouse(items);
  // Allows 3 pixels of slack around the well. For an area from 10 to 100, a release at 102 keeps
  // the new amounts and one at 103 restores the old ones.
  const Rect tracking{int16_t(area.top - 3), int16_t(area.left - 3), int16_t(area.bottom + 3), int16_t(area.right + 3)};
  if (mouse.h < tracking.left || mouse.h >= tracking.right || mouse.v < tracking.top || mouse.v >= tracking.bottom) {
    Put(items, kDDHorizontal, keptH);
    Put(items, kDDVertical, keptV);
  }
  Redraw(items);
  // Comes after a possible restore, so the check box follows the amounts that were kept in the
  // end.
  AfterAmounts(items);
  return 1;
}

int16_t DepthCheckClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // Read after the generic click, which is what changes the box. Both amounts are then replaced,
  // so switching depth off and on again gives 5 and 5, not the earlier values.
  const bool on = ItemIsOn(items, item);
  Put(items, kDDVertical, on ? kTurnedOn : 0);
  Put(items, kDDHorizontal, on ? kTurnedOn : 0);
  ActivateGroup(items, kDDGroup, on);
  Redraw(items);
  return 1;
}

int16_t ShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // Showing applies the dialog through SaveDepthDialog, which is why that function accepts the
  // Show item as well as OK.
  return OptionShow(items, SaveDepthDialog, stc_currentChartWindow, &stc_shownStatus, 0);
}

void SetDepthCounter(DialogItemListH items, int16_t item, double value) {
  double maximum = kDeepest, minimum = -kDeepest, increment = kStep;
  SetCatPlacementCounter(items, &value, &maximum, &minimum, &increment, item);
  // Replaces the counter's step procedure, so that the arrows redraw the diagram as well as change
  // the number.
  SetCounterInc(items, item, &increment, procs::RefOf(IncrementDepthAmount));
}

}  // namespace

// The base is the middle third of the well, and the depth face is the same rectangle shifted left
// and up by the amounts. For an item from 0 to 110 across, the well is 10 to 100 and the base 40
// to 70; a horizontal amount of 5 puts the face at 35 to 65.
void DepthFaces(const Rect& item, double horizontal, double vertical, Rect* base, Rect* face) {
  const int l = item.left + 10, r = item.right - 10, t = item.top + 10, b = item.bottom - 10;
  const int left = (2 * l + r) / 3, width = (r - l) / 3, top = (2 * t + b) / 3, height = (b - t) / 3;
  *base = Rect{int16_t(top), int16_t(left), int16_t(top + height), int16_t(left + width)};
  // Fractions are dropped and the drawn shift stops at 25 pixels, so 60 looks the same as 25. Only
  // the picture is limited; the counter keeps its value.
  const int dh = int(std::clamp(std::trunc(horizontal), double(-kDrawnAtMost), double(kDrawnAtMost)));
  const int dv = int(std::clamp(std::trunc(vertical), double(-kDrawnAtMost), double(kDrawnAtMost)));
  *face = Rect{int16_t(base->top - dv), int16_t(base->left - dh), int16_t(base->bottom - dv),
               int16_t(base->right - dh)};
}

void IncrementDepthAmount(DialogItemListH items, int16_t item, int16_t direction) {
  // The result is held to the range by Put, so stepping up at 250 stays at 250.
  Put(items, item, Value(items, item) + kStep * direction);
  Redraw(items);
}

void DepthAmountTextAdjust(DialogItemListH items, int16_t item) {
  double v = 0;
  // Text that is not yet a number leaves the diagram as it is while the user goes on typing.
  if (TypedNumber(items, item, &v)) {
    // A number in range stays as typed; one outside is held to the range.
    if (v < -kDeepest || v > kDeepest) Put(items, item, v);
    Redraw(items);
  }
  const bool none = Value(items, kDDVertical) == 0 && Value(items, kDDHorizontal) == 0;
  // The two are equal exactly when the box disagrees with the amounts: no depth but ticked, or
  // some depth but not ticked. The controls are touched only then, not on each key.
  if (none == ItemIsOn(items, kDDDepthOn)) SetDepthOn(items, !none);
}

int16_t DepthDialog(int16_t level, WindowRef chartWindow) {
  stc_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  static const OptionDialogProcs kProcs{InitDepthDialog, SaveDepthDialog, DisposeDepthDialog, kDepthDialog};
  return OptionDialogEntry(kProcs, level, chartWindow, 0, 17, &stc_shownStatus);
}

int16_t InitDepthDialog(DialogItemListH items) {
  InstallClick(items, kDDShow, ShowButtonClick);
  InstallClick(items, kDDDepthOn, DepthCheckClick);
  InstallKeyUp(items, kDDVertical, DepthAmountTextAdjust);
  InstallKeyUp(items, kDDHorizontal, DepthAmountTextAdjust);
  InstallDraw(items, kDDDiagram, DrawDepthDiagram);
  InstallClick(items, kDDDiagram, DragDepth);
  int16_t available = 1;
  if (!DepthAvailable(&available)) return 0;
  if (!available) {
    ActivateGroup(items, kDDGroup, false);
    SetItemFlagsTo(items, kDDNote, kItemHidden | kItemDisabled);
  }
  DepthRec record{};
  if (GetFormat(kFIDepth, 0, 0, &record, sizeof record) > 0) return 0;
  // The check box comes from the chart's general flags, not from the depth record, which may hold
  // amounts while depth is off. The counters then start at 0.
  const bool on = GenericCheckboxInit(items, kDDDepthOn, theGeneral.flags, kGFDepth) != 0;
  // The record keeps amounts in 1/256 units and the counters show whole ones, cut towards zero:
  // 1408 is 5.5 and shows as 5, and -1408 shows as -5.
  SetDepthCounter(items, kDDVertical, on ? std::trunc(record.vertical / 256.0) : 0);
  SetDepthCounter(items, kDDHorizontal, on ? std::trunc(record.horizontal / 256.0) : 0);
  // Has to exist before the first drawing, which stores the face in it.
  stc_depthFaceRgn = gfx::NewRgn();
  ActivateGroup(items, kDDGroup, on);
  if (gl_currentLevel == 1) SetItemFlagsTo(items, kDDShow, kItemHidden);
  return 1;
}

int16_t SaveDepthDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  // Items other than OK and Show cancel, with the snapshot and the shown status passed on to
  // OptionCancel.
  if (item != 1 && item != kDDShow) return OptionCancel(snapshot, stc_shownStatus);
  gl_transferItem = 1;
  // The counters are checked before anything is read or written, so a bad entry leaves the chart
  // unchanged.
  if (!CheckAllCounters(items)) return 0;
  DepthRec record{};
  const int16_t read = GetFormat(kFIDepth, 0, 0, &record, sizeof record);
  if (read > 0) return 0;
  const bool on = ItemIsOn(items, kDDDepthOn);
  const bool none = Value(items, kDDVertical) == 0 && Value(items, kDDHorizontal) == 0;
  // A negative result is not treated as an error. With depth off or both amounts zero there is
  // nothing to keep, so no record is written.
  if (read < 0 && (!on || none)) return 1;
  // Back to 1/256 units: an amount of 5 is stored as 1280.
  record.vertical = int32_t(std::trunc(Value(items, kDDVertical) * 256));
  record.horizontal = int32_t(std::trunc(Value(items, kDDHorizontal) * 256));
  if (SetFormat(kFIDepth, 0, 0, &record, sizeof record) > 0) {
    ShowError(kStoreFailed, 0);
    return 1;
  }
  // The flag changes only after the record has been stored, and WriteGeneral must follow to save
  // it. The check box alone decides it here.
  if (on) theGeneral.flags |= kGFDepth;
  else theGeneral.flags &= ~uint32_t(kGFDepth);
  WriteGeneral(0);
  if (on) SetScriptItemBehindData(Handle(), StoredChartKind(theChartType), 0, kGridStep);
  if (theChartType == kAreaKind) SaveScriptItem(theGeneral.flags, kGFDepth, StoredChartKind(theChartType), 0, Handle(), kAreaDepthStep);
  return 1;
}

void DisposeDepthDialog(DialogItemListH items) {
  gfx::DisposeRgn(stc_depthFaceRgn);
  // Cleared so that the static does not go on naming a disposed region until the next
  // InitDepthDialog.
  stc_depthFaceRgn = RgnHandle();
  if (DialogItem* it = ItemOf(items, kDDDiagram); it && it->control) ctl::SetControlReference(it->control, 0);
}
