// Slice and label drags. See slice_drags.h.
#include "chart/kinds/round/slice_drags.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "chart/axes/value_label_placement.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/pie_slices.h"
#include "drawing/elements/arc_class.h"
#include "drawkit/arc_curves.h"

namespace {

constexpr double kDirectionScale = 8192000;

// The drag under way, for the tracker's step hook.
SliceDragState* gSliceDrag = nullptr;

// Accepts the slice part under either sign, and also matches the slice itself when it is in the
// table.
bool SameSlice(const ElementRec* a, const ElementRec* b) {
  return (b->partId == kSlicePart || b->partId == -kSlicePart) && a->seriesId == b->seriesId &&
         a->category == b->category;
}

}  // namespace

// Widens the slice's arc over neighbouring pieces of the same series and category, so that its
// middle is that of the whole slice. A slice from 0 to 5760 with a piece from 5760 to 11520
// becomes 0 to 11520.
void CorrectForSplit(Handle table, ElementRec* slice) {
  const ElementTableHeader* t = TableHeader(table);
  for (int16_t n = t ? t->first : -1; n >= 0; n = ElementAt(table, n)->next) {
    ElementRec* other = ElementAt(table, n);
    // Equal starts are skipped, which also keeps the slice from being joined to itself.
    if (!SameSlice(slice, other) || ArcStart(other) == ArcStart(slice)) continue;
    const int32_t sweep = ArcEnd(other) - ArcStart(other);
    if (ArcStart(slice) != ArcEnd(other)) {
      if (ArcEnd(slice) == ArcStart(other)) ArcEnd(slice) += sweep;
    } else {
      ArcStart(slice) -= sweep;
      if (ArcEnd(slice) == ArcStart(other)) ArcEnd(slice) += sweep;
    }
  }
}

int16_t InitSliceDrag(Handle table, ElementRec* slice, SliceDragState* s, const LargePoint* mouse) {
  // In a multi-pie the frame belongs to the slice's category. It is put into the global plot frame
  // because UpdateSliceFormat maps from there once the drag ends.
  if (theChartType == kMultiPieKind) {
    LargeRect frame{};
    if (GetFormat(-kMultiPieFrameItem, slice->category, 0, &frame, sizeof frame) <= 0) theChart.plotFrame = frame;
  }
  const LargeRect& f = theChart.plotFrame;
  s->pieCentre = LargePoint{(f.top + f.bottom) / 2, (f.left + f.right) / 2};
  s->startMouse = *mouse;
  s->constrainedMouse = *mouse;
  s->startSliceCentre = slice->origin;
  // Must come before the middle angle is taken, or a split slice would move along the middle of
  // one piece only. It changes the caller's record, which in DragPieSlice is the tracker's copy.
  CorrectForSplit(table, slice);
  const int32_t m = (ArcStart(slice) + ArcEnd(slice)) / 2;
  // The mouse position at which the slice's origin reaches the pie centre. With the centre at 500,
  // the origin at 520 and the mouse at 600, the limit is 580, and 520 + 580 - 600 gives 500 again.
  const int32_t dh = s->pieCentre.h - s->startSliceCentre.h + s->startMouse.h;
  const int32_t dv = s->pieCentre.v - s->startSliceCentre.v + s->startMouse.v;
  // The middle angle decides which coordinate leads the drag. A middle of 20000 falls in the first
  // range, so h leads and the pie centre limits it from the left.
  if (IsCWBetween(11520, m, 34560)) {
    s->quarter = kSliceRight | kSliceFreeH;
    s->rightLimitH = dh;
  } else if (IsCWBetween(34560, m, 57600)) {
    s->quarter = kSliceBottom;
    s->bottomLimitV = dv;
  } else if (IsCWBetween(57600, m, 80640)) {
    s->quarter = kSliceLeft | kSliceFreeH;
    s->leftLimitH = dh;
  } else {
    s->quarter = kSliceTop;
    s->topLimitV = dv;
  }
  // Enlarges the arc so that whole-number rounding of its end point hardly affects the slope.
  // Radii of 1000 and 800 give a factor of 8192 and become 8192000 and 6553600. The 1 in the
  // maximum prevents division by zero.
  const double f2 = kDirectionScale / std::max({ArcRadiusH(slice), ArcRadiusV(slice), 1});
  ElementRec unit = *slice;
  // With the origin at zero, the point at angle m is itself the direction of the middle radius.
  unit.origin = LargePoint{0, 0};
  ArcRadiusH(&unit) = int32_t(ArcRadiusH(slice) * f2);
  ArcRadiusV(&unit) = int32_t(ArcRadiusV(slice) * f2);
  const LargePoint p = ArcEndlcs(&unit, m);
  // The line passes through the starting mouse point and gives the other coordinate from the
  // leading one. Choosing the leading one by quarter avoids a near-infinite slope for slices
  // pointing nearly straight up or down.
  if (s->quarter & kSliceFreeH) {
    s->slope = p.h != 0 ? double(p.v) / p.h : 0;
    s->intercept = s->startMouse.v - s->slope * s->startMouse.h;
  } else {
    s->slope = p.v != 0 ? double(p.h) / p.v : 0;
    s->intercept = s->startMouse.h - s->slope * s->startMouse.v;
  }
  return 1;
}

void RestrictSliceDrag(ElementRec* slice, SliceDragState* s, const LargePoint* mouse) {
  LargePoint c;
  if (s->quarter & kSliceFreeH) {
    // Only the leading coordinate is clamped; the other follows from the line. With a right limit
    // of 580, a mouse at 550 is taken as 580 and the slice stops at the centre.
    c.h = (s->quarter & kSliceRight) ? std::max(s->rightLimitH, mouse->h) : std::min(s->leftLimitH, mouse->h);
    c.v = int32_t(s->slope * c.h + s->intercept + 0.5);
  } else {
    c.v = (s->quarter & kSliceBottom) ? std::max(s->bottomLimitV, mouse->v) : std::min(s->topLimitV, mouse->v);
    c.h = int32_t(s->slope * c.v + s->intercept + 0.5);
  }
  s->constrainedMouse = c;
  // Computed from the positions at the start of the drag, so rounding does not build up from step
  // to step.
  slice->origin = LargePoint{s->startSliceCentre.v + c.v - s->startMouse.v,
                             s->startSliceCentre.h + c.h - s->startMouse.h};
}

int16_t UpdateSliceFormat(ElementRec* slice, SliceDragState* s, uint16_t exception) {
  LargeRect square;
  GetInnerSquare(&square);
  LargePoint p = slice->origin, centre = s->pieCentre;
  // Slice origin and pie centre are both mapped to the inner square before measuring, so the
  // distance does not depend on the frame's proportions. Differences of 30 and 40 there give 50.
  MapLPoint(&p, &theChart.plotFrame, &square);
  MapLPoint(&centre, &theChart.plotFrame, &square);
  const double d = std::hypot(double(p.h - centre.h), double(p.v - centre.v));
  uint8_t format[kSliceFormatSize] = {};
  // The stored format is read first so that writing it back changes nothing but the explode
  // distance.
  if (int16_t err = GetFormat(-kSlicePart, slice->seriesId, 0, format, sizeof format); err > 0) return err;
  const int32_t distance = int32_t(d);
  std::memcpy(format + kSliceExplodeAt, &distance, 4);
  // A plain pie has no exception for a single slice, so the distance goes to the series format.
  if (theChartType == kPieKind) exception = 0;
  if (exception) {
    int32_t offset[2];
    std::memcpy(offset, format + 32, sizeof offset);
    SetXOffset(slice, offset, 1);
    return 0;
  }
  if (int16_t err = SetFormat(-kSlicePart, slice->seriesId, 0, format, sizeof format); err > 0) return err;
  int16_t err = ZeroSeriesXOffsets(theFormatList, kSlicePart, slice->seriesId);
  return err > 0 ? err : 0;
}

int16_t UpdatePieLabelFormat(const ElementRec* label, int32_t dv, int32_t dh, uint16_t exception) {
  if (exception) {
    // The vertical offset comes first. The move itself is handed over here, whereas the shared
    // format below gets it added to its stored offsets.
    const int32_t offset[2] = {dv, dh};
    SetXOffset(label, offset, 1);
    return 0;
  }
  ShowValues f{};
  if (int16_t err = GetFormat(label->partId, label->seriesId, label->category, &f, sizeof f); err > 0) return err;
  f.hOffset += dh;
  f.vOffset += dv;
  int16_t err = SetFormat(label->partId, label->seriesId, label->category, &f, sizeof f);
  return err > 0 ? err : 0;
}

void PieConstrainer(TrackerRec* t) {
  if (!gSliceDrag) return;
  RestrictSliceDrag(&t->feedback, gSliceDrag, &t->currentPoint);
  const int32_t dv = t->feedback.origin.v - t->starting.origin.v, dh = t->feedback.origin.h - t->starting.origin.h;
  // Restarts from the original bounds at each step, since the offset is the whole move so far and
  // not the latest part.
  t->feedback.bounds = t->starting.bounds;
  OffsetLRect(&t->feedback.bounds, dh, dv);
  t->rect = t->feedback.bounds;
}

int16_t DragPieSlice(WindowRef window, Handle table, int16_t element, int32_t v, int32_t h, uint16_t exception) {
  const ElementRec* e = ElementAt(table, element);
  if (!e) return 0;
  TrackerRec t;
  NewTrackerObject(&t);
  t.move = 1;
  t.noGrid = 1;
  // The drag works on copies, so widening the arc and moving the origin leave the table's element
  // as it was.
  t.feedback = *e;
  t.starting = *e;
  t.previousPoint = t.currentPoint = t.startPoint = LargePoint{v, h};
  t.rect = t.previousRect = e->bounds;
  SliceDragState state{};
  if (!InitSliceDrag(table, &t.feedback, &state, &t.startPoint)) return 0;
  t.afterResize = PieConstrainer;
  // The state lives on this stack frame, so the global may point to it only while the mouse is
  // tracked.
  gSliceDrag = &state;
  const int16_t moved = TrackMouse(window, &t);
  gSliceDrag = nullptr;
  if (!moved) return 0;
  PieConstrainer(&t);
  // The answer is 1 only when the format was stored; a missing element, no movement and a failed
  // store all give 0.
  return UpdateSliceFormat(&t.feedback, &state, exception) == 0 ? 1 : 0;
}
