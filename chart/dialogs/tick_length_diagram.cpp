// The tick length controls and their diagram (see tick_length_diagram.h).
#include "chart/dialogs/tick_length_diagram.h"

#include <cmath>
#include <cstring>

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/engine/options_3d.h"
#include "chart/kinds/3d/scene.h"
#include "formula/strdata.h"
#include "foundation/handles.h"
#include "foundation/uitools.h"
#include "platform/graphics/quickdraw.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/text_items.h"

// Draws a short sample of an axis with its ticks from the dialog's current control values, and
// handles the clicks, steps and typing that change them. The handlers first store the new value in
// its item and then invalidate the diagram's rectangle; DrawTickLengthDiagram reads the items
// again when it draws, so nothing about the picture is kept between calls. The dialog has to fill
// in the item numbers and the axis type before the diagram is drawn. Lengths are whole points in
// the counters and 1/256 point in the caller's records.
int16_t gl_majorPopupNumber = 0, gl_minorPopupNumber = 0, gl_majorCounterNumber = 0, gl_minorCounterNumber = 0;
int16_t gl_axisType = 0;

namespace {

constexpr int32_t kPoint = 256;
constexpr int16_t kEdgeInset = 5;

void RedrawDiagram(DialogItemListH items) {
  if (DialogItem* it = ItemOf(items, gl_diagramNumber); it && (*items)->window)
    win::InvalWindowRect((*items)->window, it->rect);
}

int16_t Points(DialogItemListH items, int16_t item) {
  // The fraction is dropped, so a counter at 7.9 draws a tick 7 long.
  double v = 0;
  GetCounterValue(items, item, &v);
  return int16_t(v);
}

// The 3-D dialogs give the style from three boxes: the two on the axis
// line's sides and the one across it.
int16_t StyleFromBoxes(DialogItemListH items, int16_t first, int16_t second, int16_t across) {
  const bool side = ItemValueOf(items, first) || ItemValueOf(items, second);
  // With flat ticks the across box is not consulted, so only styles 2 and 4 can result. Otherwise
  // second and across both on give 3, and across alone gives 1.
  if (Options3d.flags & k3dFlatTicks) return side ? 2 : 4;
  const bool over = ItemValueOf(items, across) != 0;
  if (side) return over ? 3 : 2;
  return over ? 1 : 4;
}

void Tick(int16_t x, int16_t mid, int16_t length, int16_t style) {
  int16_t y1, y2;
  switch (style) {
    // Vertical coordinates grow downwards, so mid - length lies above the axis line.
    case 1: y1 = mid, y2 = int16_t(mid - length); break;
    case 2: y1 = mid, y2 = int16_t(mid + length); break;
    case 3: y1 = int16_t(mid + length), y2 = int16_t(mid - length); break;
    default: return;
  }
  gfx::MoveTo(x, y1);
  gfx::LineTo(x, y2);
}

}  // namespace

void DrawMajorTicks(TickDiagramState* s) {
  // The positions are stored before the style is tested, because DrawMinorTicks works from them
  // even when the major style is 4. Left 0 and right 110 give 5, 55 and 105.
  s->x2 = int16_t(s->right - kEdgeInset);
  s->x1 = int16_t(s->left + kEdgeInset);
  s->xm = int16_t((s->x1 + s->x2) / 2);
  if (s->majorStyle == 4) return;
  for (int16_t x : {s->x1, s->xm, s->x2}) Tick(x, s->mid, s->majorLength, s->majorStyle);
}

void DrawMinorTicks(TickDiagramState* s) {
  if (s->minorStyle == 4) return;
  const int16_t q1 = int16_t((s->x1 + s->xm) / 2), q2 = int16_t((s->xm + s->x2) / 2);
  // In 3-D only the two quarter points get a minor tick (30 and 80 for major ticks at 5, 55 and
  // 105). Otherwise minor ticks are also drawn on the major positions.
  if (gl_is3D) {
    for (int16_t x : {q1, q2}) Tick(x, s->mid, s->minorLength, s->minorStyle);
    return;
  }
  for (int16_t x : {s->x1, q1, s->xm, q2, s->x2}) Tick(x, s->mid, s->minorLength, s->minorStyle);
}

void DrawTickLengthDiagram(DialogItemListH items, int16_t item, const Rect* update) {
  const DialogItem* it = ItemOf(items, item);
  // A null update rectangle means the diagram is drawn without an overlap test.
  if (!it || (it->flags & (kItemHidden | kItemDisabled)) || (update && !Intersect(it->rect, *update))) return;
  const Rect r = it->rect;
  gfx::PenState pen;
  gfx::GetPenState(&pen);
  gfx::PenNormal();
  gfx::EraseRect(r);
  TickDiagramState s{};
  s.mid = int16_t((r.top + r.bottom) / 2);
  s.left = r.left;
  s.right = r.right;
  gfx::MoveTo(r.left, s.mid);
  gfx::LineTo(r.right, s.mid);
  s.majorStyle = gl_is3D ? StyleFromBoxes(items, 5, 8, 11) : int16_t(ItemValueOf(items, gl_majorPopupNumber));
  s.majorLength = Points(items, gl_majorCounterNumber);
  // This call must come before DrawMinorTicks, since it computes x1, xm and x2.
  DrawMajorTicks(&s);
  if (gl_axisType == 1 || gl_axisType == 4 || gl_axisType == 5) {
    s.minorStyle = gl_is3D ? StyleFromBoxes(items, 6, 9, 12) : int16_t(ItemValueOf(items, gl_minorPopupNumber));
    s.minorLength = Points(items, gl_minorCounterNumber);
    DrawMinorTicks(&s);
  }
  gfx::SetPenState(pen);
}

void InitTickLengthCounter(DialogItemListH items, int32_t length, int16_t item, ProcRef stepProc) {
  // The division is done in integers before the conversion to double: a length of 640 shows as 2.
  double value = length / kPoint, maximum = kMaxTickLength, minimum = 0, increment = 1;
  SetCatPlacementCounter(items, &value, &maximum, &minimum, &increment, item);
  SetCounterInc(items, item, &increment, stepProc);
}

int16_t SaveTickLength(DialogItemListH items, int16_t item, int32_t* length) {
  double v = 0;
  GetCounterValue(items, item, &v);
  *length = int32_t(std::trunc(v * kPoint));
  return 1;
}

void IncrementTickLengthCounter(DialogItemListH items, int16_t item, int16_t direction) {
  double old = 0;
  GetCounterValue(items, item, &old);
  // A direction of zero or less steps down. At 25 a step up gives 26, is cut back to 25 and equals
  // the old value, so no redraw follows.
  double v = old + (direction > 0 ? 1 : -1);
  if (v > kMaxTickLength) v = kMaxTickLength;
  if (v < 0) v = 0;
  SetCounterValue(items, item, &v);
  if (v != old) RedrawDiagram(items);
}

bool TakeTypedLength(DialogItemListH items, int16_t item, double maximum) {
  SaveTextItem(items, item);
  DialogItem* it = ItemOf(items, item);
  if (!it) return false;
  char buffer[256] = {};
  // The item's text starts with its length byte. At most 255 characters are copied into the zeroed
  // buffer, so a terminating zero always remains.
  std::memcpy(buffer, it->text + 1, it->text[0]);
  // StrData's result goes back into the same buffer; a return under 256 is taken as "no number"
  // and leaves the counter's value alone.
  if (StrData(buffer, sizeof buffer) < 256) return false;
  StrDataRec scanned;
  std::memcpy(&scanned, buffer, sizeof scanned);
  double v = scanned.value;
  // Written as a negated test so that a value that is not a number also becomes 0.
  if (!(v >= 0)) v = 0;
  if (v > maximum) v = maximum;
  // The value only: rewriting the field would select it and the next key
  // typed would replace the digits before it.
  it = ItemOf(items, item);
  // The type, the handle and the record's size are all checked before the cast below writes
  // through the handle.
  Handle record(it ? it->dataHandle : 0);
  if (!it || it->type != kItemCounter || !IsValidHdl(record) || mem::GetSize(record) < int32_t(sizeof(CounterRecord)))
    return false;
  reinterpret_cast<CounterRecord*>(*record)->value = v;
  return true;
}

void TickLengthTextAdjust(DialogItemListH items, int16_t item) {
  if (TakeTypedLength(items, item, kMaxTickLength)) RedrawDiagram(items);
}

int16_t TicksPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (GenericPopupClick(items, item, click)) RedrawDiagram(items);
  return 1;
}

int16_t TickLengthCounterClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (CounterClick(items, item, click)) RedrawDiagram(items);
  return 1;
}

int16_t GetTickSelector() { return gl_currentOrientation; }
