// Axis lines, axis offsets and axis dragging.
#include "chart/axes/axis_lines.h"

#include <cstring>
#include <utility>

#include "chart/axes/axis_breaks.h"
#include "chart/axes/axis_records.h"
#include "chart/axes/grids_ticks.h"
#include "chart/axes/part_elements.h"
#include "chart/engine/axis_crossing.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "drawkit/tracking.h"
#include "foundation/chart_kinds.h"

namespace {

// The vector is zeroed first, so a chart without the depth flag gets a shift of 0, 0. A negative
// GetFormat result is turned into 0; only positive codes count as errors, which lets the callers
// test for nonzero.
int16_t ReadDepth(Depth* depth) {
  *depth = Depth{};
  if (!(theGeneral.flags & kGeneralDepth)) return 0;
  int16_t err = GetFormat(kDepthItem, 0, 0, depth, sizeof *depth);
  return err > 0 ? err : 0;
}

// One axis line from the axis (or segment) copy and the partner copy.
int16_t MakeAxisLine(int16_t axis, const Axis& a, const Axis& partner, double c, bool depthShift,
                     const Depth& depth, int32_t* hShift, int32_t* vShift) {
  int16_t n;
  if (int16_t err = NewPartElement(kKindLine, &n)) return err;
  LargePoint first{}, second{};
  // Axes 1 and 2 run vertically: their own scale gives v for both ends, and the partner's scale
  // turns the crossing value c into the h both ends share. The other axes swap the two roles.
  if (axis == 1 || axis == 2) {
    UserToLarge(a.minimum.get(), &first.v, &a);
    UserToLarge(a.maximum.get(), &second.v, &a);
    UserToLarge(c, &first.h, &partner);
    second.h = first.h;
  } else {
    UserToLarge(a.minimum.get(), &first.h, &a);
    UserToLarge(a.maximum.get(), &second.h, &a);
    UserToLarge(c, &first.v, &partner);
    second.v = first.v;
  }
  if (depthShift) {
    LargePoint d{0, 0};
    LRectDepth(&d, &a, axis, &partner, &depth);
    first.v += d.v, first.h += d.h, second.v += d.v, second.h += d.h;
  }
  // The shifts stay 0 for an axis without an offset and are still reported, because BuildOneAxis
  // hands them on to the break marks.
  int32_t h = 0, v = 0;
  if (a.axisOffset) GetAxisOffset(&a, &partner, c, &h, &v);
  first.v += v, second.v += v, first.h += h, second.h += h;
  if (hShift) *hShift = h;
  if (vShift) *vShift = v;
  ElementRec* e = ElementAt(theEHH, n);
  SetLineEnds(e, first, second);
  std::memcpy(&e->attr.graphic, a.line, sizeof a.line);
  SetChartInfo(n, kAxisItem, axis, 0);
  return 0;
}

}  // namespace

bool ItIsAStackedTypeChart(ChartKind kind) { return KindHas(kind, kStackedFamily); }

// The switched flag trades the pairs 1, 2 and 3, 4 between this test and ItIsAnEWAxis. Axes 5 and
// 6 fail both tests.
bool ItIsANSAxis(int16_t axis) {
  bool switched = (theGeneral.flags & kGeneralAxesSwitched) != 0;
  return switched ? axis == 3 || axis == 4 : axis == 1 || axis == 2;
}

bool ItIsAnEWAxis(int16_t axis) {
  bool switched = (theGeneral.flags & kGeneralAxesSwitched) != 0;
  return switched ? axis == 1 || axis == 2 : axis == 3 || axis == 4;
}

// Compares c with the middle of the partner's scale, and turns the comparison round when the scale
// descends. With c = 20, a scale from 0 to 100 gives true (50 >= 20) and one from 100 to 0 gives
// false. A crossing exactly in the middle gives true either way.
bool IsInAlphaHalf(const Axis*, const Axis* partner, int16_t, double c) {
  double mid = (partner->minimum.get() + partner->maximum.get()) / 2;
  bool ascending = partner->maximum.get() > partner->minimum.get();
  return ascending ? mid >= c : mid <= c;
}

// A positive offset moves the line outwards. With an offset of 100, axis 1 in the lower half gets
// h -100 and axis 3 gets v +100; in the upper half, or with kAxisOmega set, the signs are
// reversed.
void GetAxisOffset(const Axis* a, const Axis* partner, double c, int32_t* hShift, int32_t* vShift) {
  *hShift = *vShift = 0;
  int16_t id = a->axisId;
  bool near = !(a->options & kAxisOmega) && IsInAlphaHalf(a, partner, id, c);
  int32_t offset = a->axisOffset;
  if (id == 1 || id == 2)
    *hShift = near ? -offset : offset;
  else if (id == 3 || id == 4)
    *vShift = near ? offset : -offset;
}

void AddAxisOffset(const Axis* a, const Axis* partner, double c, ElementRec* e, int32_t* hShift,
                   int32_t* vShift) {
  // Only the defining rectangle moves; the element's bounds are left as they were.
  GetAxisOffset(a, partner, c, hShift, vShift);
  OffsetLRect(&e->defining, *hShift, *vShift);
}

int16_t BuildAxes() {
  for (int16_t axis = 1; axis <= 4; axis++) {
    Axis a{};
    int16_t err = GetFormat(kAxisItem, axis, 0, &a, sizeof a);
    if (err > 0) return err;
    if (err == -1 || a.present == 0) continue;
    // GetAxisOffset takes the direction from the id in this copy, and an id outside 1 to 4 gives
    // no shift.
    a.axisId = axis;
    Axis partner{};
    if ((err = GetNextAxis(axis, 0, &partner))) return err;
    Depth depth{};
    if ((err = ReadDepth(&depth))) return err;
    double c = GetIntersectValue(axis, 0);
    // An axis with a user crossing stays at that value instead of moving with the depth.
    // BuildOneAxis makes an exception for stacked kinds and shifts it there too.
    bool shift = (theGeneral.flags & kGeneralDepth) && !(a.options & kAxisUserCrossing);
    if ((err = MakeAxisLine(axis, a, partner, c, shift, depth, nullptr, nullptr))) return err;
  }
  return 0;
}

int16_t BuildOneAxis(int16_t axis, int32_t param) {
  if (axis == 5 || axis == 6) return 0;
  Axis a{};
  int16_t err = GetFormat(kAxisItem, axis, 0, &a, sizeof a);
  if (err == -1 || (err == 0 && a.present == 0)) return 0;
  if (err) return err;
  a.axisId = axis;
  Axis partner{};
  int16_t partnerId = 0;
  if ((err = GetNextAxisAndID(axis, 0, &partner, &partnerId))) return err;
  Depth depth{};
  if ((err = ReadDepth(&depth))) return err;
  bool shift = (theGeneral.flags & kGeneralDepth) &&
               (!(a.options & kAxisUserCrossing) || ItIsAStackedTypeChart(theChartType));
  int32_t h = 0, v = 0;
  Axis segment = a;
  // Runs once, for segment 0, when the axis is unbroken; a negative count is treated like 0.
  for (int16_t i = 0; i <= (a.broken > 0 ? a.broken : 0); i++) {
    if ((err = GetBrokenAxisRecord(&segment, i)) > 0) return err;
    double c = GetIntersectValue(axis, 0);
    Axis partnerSegment = partner;
    for (int16_t j = 0; j <= (partner.broken > 0 ? partner.broken : 0); j++) {
      if ((err = GetBrokenAxisRecord(&partnerSegment, j)) > 0) return err;
      // A segment may descend, so its ends are ordered before the test. With partner segments 0 to
      // 40 and 60 to 100, a crossing at 10 makes a line against the first only, and one at 50
      // makes none.
      double lo = partnerSegment.minimum.get(), hi = partnerSegment.maximum.get();
      if (lo > hi) std::swap(lo, hi);
      if (c < lo || c > hi) continue;
      if ((err = MakeAxisLine(axis, segment, partnerSegment, c, shift, depth, &h, &v))) return err;
    }
  }
  // h and v hold the shift of the last line made, or 0 if none was, so the marks move together
  // with the line.
  if (a.broken > 0) return BuildOneAxisBreak(axis, param, &h, &v);
  return 0;
}

int16_t DragAxis(WindowRef window, int16_t, Handle table, int16_t element, LargePoint mouse, int16_t, int16_t) {
  if (KindHas(theChartType, kFixedAxes)) return 0;
  ElementRec* e = ElementAt(table, element);
  if (!e) return 0;
  LargePoint E{e->defining.top, e->defining.left};
  int16_t axis = e->seriesId;
  TrackerRec t;
  NewTrackerObject(&t);
  t.feedback.kind = kKindLine;
  t.feedback.classProc = PartClass(kKindLine);
  t.feedback.defining = t.feedback.bounds = e->defining;
  t.starting = *e;
  t.rect = e->defining;
  t.move = 1;
  // Tracking is held to the direction across the line, the only one in which an offset can move
  // it.
  t.initialMode = axis == 3 || axis == 4 ? kTrackVertical : kTrackHorizontal;
  t.previousPoint = t.currentPoint = t.startPoint = mouse;
  int16_t result = TrackMouse(window, &t);
  if (!result) return 0;
  LargePoint M{t.rect.top, t.rect.left};
  const LargeRect f = theChart.plotFrame;
  int32_t midV = (f.top + f.bottom) / 2, midH = (f.left + f.right) / 2;
  Axis a{};
  int16_t err = GetFormat(kAxisItem, axis, 0, &a, sizeof a);
  if (err > 0) return err;
  // Moving away from the middle of the plot frame raises the offset on either side. With midV
  // 5000, a drag from 1000 to 800 adds 200, and so does one from 9000 to 9200.
  if (axis == 3 || axis == 4)
    a.axisOffset = E.v <= midV ? a.axisOffset - (M.v - E.v) : a.axisOffset + (M.v - E.v);
  else
    a.axisOffset = E.h <= midH ? a.axisOffset - (M.h - E.h) : a.axisOffset + (M.h - E.h);
  // Only the stored offset changes here, not the element; MakeAxisLine applies the new value when
  // the line is next built.
  err = SetFormat(kAxisItem, axis, 0, &a, sizeof a);
  if (err > 0) return err;
  return result;
}
