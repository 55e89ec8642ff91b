// The three-dimensional chart element (see chart_3d_element.h).
#include "chart/objects/chart_3d_element.h"

#include <cstring>

#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/objects/chart_class.h"
#include "chart/objects/chart_elements.h"
#include "chart/objects/chart_general.h"
#include "chart/objects/chart_moves.h"
#include "drawkit/element_loop.h"
#include "drawing/elements/element_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/rubber_bands.h"
#include "drawkit/table_edit.h"
#include "drawkit/table_update.h"
#include "drawing/window/draw_undo.h"
#include "foundation/uitools.h"
#include "platform/events/input.h"
#include "ui/windows/window_state.h"

namespace {

// Slot order shared by the ends array, the bits of found and the axis lengths: slot 0 is axis 3,
// slot 1 axis 1, slot 2 axis 5. LengthOf must know each number here, because New3DResize uses its
// answer without a null test.
constexpr int16_t kAxisOfSlot[3] = {3, 1, 5};
constexpr int32_t kHandleSize = 7;

// The answer points into the caller's record, so a change has to be written back with Set3dOpt to
// reach the chart. An axis number other than 3, 1 or 5 gives null.
int32_t* LengthOf(ThreeDOptions* o, int16_t axis) {
  switch (axis) {
    case 3: return &o->axis3Length;
    case 1: return &o->axis1Length;
    case 5: return &o->axis5Length;
    default: return nullptr;
  }
}

// A chart whose general record cannot be read counts as not three-dimensional.
bool ThreeD(int16_t chartId) {
  General g{};
  return ReadGeneral(chartId, &g) && (g.flags & kGeneralThreeD);
}

ElementRec* Element(TrackerMessageRecord* r) { return ElementAt(r->table, r->elementNumber); }

// Resize3DAxis takes an answer of zero as a failed rebuild and puts the undo back.
int32_t Rebuild(WindowRef window, const ElementRec* e) {
  return SendElementMessage(e, kMsgShowChart, window, intptr_t(e->seriesId));
}

int32_t Hilite(WindowRef window, ElementMessageBlock* b) {
  ElementRec* e = b->element;
  AxisEnds ends[3];
  uint8_t found = 0;
  // The count alone does not say which slots are filled, so the bit is tested before an end is
  // used. Handles go on the movable ends, the ones Resize3DAxis accepts a press on.
  if (FindAxisEnds(window, e->data, ends, &found) > 0)
    for (int slot = 0; slot < 3; slot++)
      if (found & (1 << slot)) HilitePoint(ends[slot].movable.v, ends[slot].movable.h, kHandleSize, b->erase != 0);
  HiliteRect(&e->bounds, 1, b->erase != 0);
  return 1;
}

// ChartClass goes first and may refuse with 0. Shift then makes a resize proportional, but not a
// move.
int32_t SizeSetup(WindowRef window, TrackerMessageRecord* r) {
  if (!ChartClass(kMsgSizeSetup, intptr_t(window), intptr_t(r))) return 0;
  if (!r->tracker->move && (GetModKeys() & ev::kShiftKey)) r->tracker->proportional = 1;
  return 1;
}

int32_t Resize(WindowRef window, TrackerMessageRecord* r) {
  ElementRec* e = Element(r);
  if (!e) return 1;
  LargeRect old = e->bounds;
  // A proportional drag keeps its constrained rectangle in the feedback, not in the tracker's
  // rect. Either may come out inverted when the drag crosses the opposite side, hence the
  // normalizing.
  LargeRect now = r->tracker->proportional ? r->tracker->feedback.defining : r->tracker->rect;
  NormalLRect(&now);
  // The options must be scaled before the rebuild, which lays the box out from them.
  New3DResize(window, e, &old, &now);
  Rebuild(window, e);
  // The element is looked up again because the rebuild may have changed the table; the old pointer
  // is not reused.
  if ((e = Element(r))) UpdateLBounds(window, e);
  return 1;
}

// In a group the mapping runs from the tracker's previous rectangle to its present one, not from
// the element's own bounds, so the box scales with the group around it.
int32_t GroupResize(WindowRef window, TrackerMessageRecord* r) {
  ElementRec* e = Element(r);
  if (!e) return 1;
  New3DResize(window, e, &r->tracker->previousRect, &r->tracker->rect);
  Rebuild(window, e);
  return 1;
}

int32_t Offset(WindowRef window, TrackerMessageRecord* r) {
  ElementRec* e = Element(r);
  if (!e) return 1;
  int32_t dv = 0, dh = 0;
  OffsetChartParts(window, r, &dv, &dh);
  e = Element(r);
  LargeRect old = e->bounds;
  OffsetLRect(&e->defining, dh, dv);
  // The old bounds were copied before the defining rectangle moved, since Move3D needs both
  // positions to carry the reference point along.
  if (!DontOffsetPlotframe) Move3D(e->seriesId, &old, &e->defining, 0);
  UpdateLBounds(window, e);
  return 1;
}

}  // namespace

int16_t Get3dOpt(int16_t chartId, ThreeDOptions* out) {
  if (!ThreeD(chartId)) return 1;
  // GetFormat takes no chart id; it reads from the chart that SetFormatGlobals made current.
  SetFormatGlobals(chartId);
  return GetFormat(55, 0, 0, out, sizeof *out);
}

int16_t Set3dOpt(int16_t chartId, const ThreeDOptions* options) {
  if (!ThreeD(chartId)) return 1;
  SetFormatGlobals(chartId);
  return SetFormat(55, 0, 0, options, sizeof *options);
}

// Walks the part list and stops after three axis parts. The count includes axis parts whose series
// has no slot, so found is what tells which ends were written. With parts of series 3 and 5 the
// answer is 2, found is 1 + 4 = 5, and slot 1 is left untouched.
int16_t FindAxisEnds(WindowRef, Handle parts, AxisEnds ends[3], uint8_t* found) {
  if (found) *found = 0;
  const ElementTableHeader* t = TableHeader(parts);
  if (!t) return 0;
  int16_t count = 0;
  for (int16_t n = t->first; n >= 0 && count < 3; n = ElementAt(parts, n)->next) {
    const ElementRec* p = ElementAt(parts, n);
    if (p->partId != kAxisPart) continue;
    count++;
    for (int slot = 0; slot < 3; slot++) {
      if (p->seriesId != kAxisOfSlot[slot]) continue;
      ends[slot].movable = LargePoint{p->defining.bottom, p->defining.right};
      ends[slot].fixed = LargePoint{p->defining.top, p->defining.left};
      if (found) *found |= uint8_t(1 << slot);
    }
  }
  return count;
}

// Scales the stored length by the ratio of the two drawn lengths, because stored and drawn lengths
// need not be equal. A stored 300 whose line is dragged from 100 to 150 becomes 450; fractions are
// cut off. An old length of 0 has no ratio and changes nothing.
void SetAxisLength(int16_t chartId, int16_t axis, int32_t oldLength, int32_t newLength) {
  if (oldLength == 0) return;
  ThreeDOptions o{};
  // Only a positive answer means no record; -1 is a defaulted record and can be used.
  if (Get3dOpt(chartId, &o) > 0) return;
  int32_t* length = LengthOf(&o, axis);
  if (!length) return;
  *length = int32_t(double(*length) * (double(newLength) / double(oldLength)));
  Set3dOpt(chartId, &o);
}

int16_t New3DResize(WindowRef window, ElementRec* e, const LargeRect* oldRect, const LargeRect* newRect) {
  const int16_t chartId = e->seriesId;
  if (SetFormatGlobals(chartId)) return 1;
  ThreeDOptions o{};
  if (Get3dOpt(chartId, &o) > 0) return 1;
  AxisEnds ends[3];
  uint8_t found = 0;
  if (FindAxisEnds(window, e->data, ends, &found) > 0) {
    for (int slot = 0; slot < 3; slot++) {
      if (!(found & (1 << slot))) continue;
      // A copy is mapped, since the unmapped ends are still needed for the old distance below. An
      // axis lying level from 0 to 100 in a box widened from 200 to 300 maps to a length of 150,
      // so a stored 80 becomes 120.
      AxisEnds mapped = ends[slot];
      MapLPoint(&mapped.movable, oldRect, newRect);
      MapLPoint(&mapped.fixed, oldRect, newRect);
      int32_t* length = LengthOf(&o, kAxisOfSlot[slot]);
      *length = int32_t(double(*length) * double(LCSDistance(&mapped.fixed, &mapped.movable)) /
                        double(LCSDistance(&ends[slot].fixed, &ends[slot].movable)));
    }
    MapLPoint(&o.reference, oldRect, newRect);
  }
  Set3dOpt(chartId, &o);
  return 1;
}

// A move changes the reference point and leaves the axis lengths alone. The last parameter is
// ignored.
int16_t Move3D(int16_t chartId, const LargeRect* oldRect, const LargeRect* newRect, int16_t) {
  ThreeDOptions o{};
  int16_t err = Get3dOpt(chartId, &o);
  if (err > 0) return err;
  MapLPoint(&o.reference, oldRect, newRect);
  return Set3dOpt(chartId, &o);
}

int16_t Resize3DAxis(WindowRef window, int16_t element, int32_t v, int32_t h) {
  Handle table = WindowElementTable(window);
  const ElementRec* e = ElementAt(table, element);
  if (!e) return 1;
  const int16_t chartId = e->seriesId;
  AxisEnds ends[3];
  uint8_t found = 0;
  FindAxisEnds(window, e->data, ends, &found);
  const LargePoint click{v, h};
  int slot = -1;
  // Where handles overlap, the first match wins: axis 5, then axis 3, then axis 1.
  for (int candidate : {2, 0, 1})
    if ((found & (1 << candidate)) && CheckHandle(window, click, ends[candidate].movable)) {
      slot = candidate;
      break;
    }
  if (slot < 0) return 1;
  const LargePoint fixed = ends[slot].fixed;
  LargePoint moving = ends[slot].movable;
  const int32_t oldLength = LCSDistance(&fixed, &ends[slot].movable);
  // A press that did not drag still answers 0, so the caller does not start an ordinary resize.
  if (!DragLine(window, fixed, &moving, click, 0)) return 0;
  // The undo is recorded only now that the chart changes, so a press that
  // did not move keeps the window's previous undo.
  SaveDrawUndo(window, kUndoChart);
  SetAxisLength(chartId, kAxisOfSlot[slot], oldLength, LCSDistance(&fixed, &moving));
  e = ElementAt(table, element);
  // When the chart cannot be rebuilt with the new length, the undo recorded just above is played
  // back at once, which returns the chart to its state before the drag.
  if (!e || !Rebuild(window, e)) {
    if (WStateData* s = WindowStatePtr(window); s && s->undoRecord) DoDrawUndo(s->undoRecord);
    CommitUndo(window);
  }
  return 0;
}

int32_t Chart3DClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgHilite: return Hilite(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgOffset: return Offset(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgSizeSetup: return SizeSetup(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgResize: return Resize(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgGroupResize: return GroupResize(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    // Answered here so that ChartClass does not get the message.
    case kMsgAlignToGrid: return 0;
    default: return ChartClass(message, object, parameter);
  }
}
