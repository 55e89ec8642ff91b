// Segments of broken axes and their break marks.
#include "chart/axes/axis_breaks.h"

#include <cmath>
#include <cstdlib>

#include "chart/axes/axis_lines.h"
#include "chart/axes/grids_ticks.h"
#include "chart/axes/part_elements.h"
#include "chart/engine/axis_crossing.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "drawkit/poly_builder.h"

namespace {

// A segment's extent keeps its sign and is never zero: a gap wider than
// the room of the segment leaves it one unit.
int32_t AtLeastOne(double extent, int sign) {
  // The cast drops the fraction before the test, so 0.9 becomes 0 and is then raised to 1, or to
  // -1 for a negative sign.
  int32_t e = int32_t(extent);
  if (sign > 0 && e < 1) return 1;
  if (sign < 0 && e > -1) return -1;
  return e;
}

// Bounding box of the points of a break's marks. It must start zeroed: the first point sets all
// four sides, so the origin is not drawn into the box.
struct MarkRect {
  LargeRect r;
  bool started;
  void Grow(LargePoint p) {
    if (!started) {
      r = LargeRect{p.v, p.h, p.v, p.h};
      started = true;
      return;
    }
    if (p.v < r.top) r.top = p.v;
    if (p.v > r.bottom) r.bottom = p.v;
    if (p.h < r.left) r.left = p.h;
    if (p.h > r.right) r.right = p.h;
  }
};

int16_t AddPoint(LargePoint p, MarkRect* rect) {
  rect->Grow(p);
  return AddPolyListItem(p);
}

// Adds one straight stroke centred on P and reaching L to each side. Style 1 lies across the axis;
// style 2 is a diagonal, where L = 1800 gives offsets of 1272 both ways.
int16_t AddSimpleBreakElement(int16_t axis, int16_t style, int32_t L, LargePoint P, MarkRect* rect) {
  LargePoint a = P, b = P;
  if (style == 1) {
    if (axis == 1 || axis == 2) {
      a.h -= L;
      b.h += L;
    } else {
      a.v += L;
      b.v -= L;
    }
  } else if (style == 2) {
    int32_t d = int32_t(L * 0.707106781);
    a = LargePoint{P.v + d, P.h - d};
    b = LargePoint{P.v - d, P.h + d};
  }
  if (AddPoint(a, rect)) return -1;
  return AddPoint(b, rect);
}

// The offsets add up from point to point. With L = 1800, u is 900 and on axes 1 and 2 the points
// lie at h +1800, +900, -900, -1800 and v 0, -900, +900, 0 from P, so the squiggle is centred on P
// and spans 2L.
int16_t AddSquiggleBreakElement(int16_t axis, int32_t L, LargePoint P, MarkRect* rect) {
  static const int hsign[4] = {-2, 1, 2, 1}, vsign[4] = {0, -1, 2, -1};
  int32_t u = L / 2;
  LargePoint p[4];
  LargePoint at = P;
  for (int k = 0; k < 4; k++) {
    if (axis == 1 || axis == 2) {
      at.h -= hsign[k] * u;
      at.v += vsign[k] * u;
    } else {
      at.h += vsign[k] * u;
      at.v -= hsign[k] * u;
    }
    p[k] = at;
    rect->Grow(at);
  }
  // Points go in as pairs, one pair per stroke as in the simple marks, so the two inner points are
  // added twice: six entries for three strokes.
  for (int k = 0; k < 3; k++)
    if (AddPolyListItem(p[k]) || AddPolyListItem(p[k + 1])) return -1;
  return 0;
}

int16_t MakeBreakElements(int16_t axis, const Axis& record, const Axis& partner, const AxisBreak& brk,
                          int32_t hShift, int32_t vShift, const Depth& depth, MarkRect* rect) {
  int32_t L = BreakMarkHalfLength(brk);
  Axis copy = record;
  // The bound is inclusive: one break gives two marks, at the maximum of segment 0 and at the
  // minimum of segment 1.
  for (int16_t s = 0; s <= record.broken; s++) {
    // Reloads copy and sets its scaling to segment s, which the UserToLarge calls below depend on.
    // Only a positive result counts as an error.
    if (int16_t err = GetBrokenAxisRecord(&copy, s); err > 0) return err;
    double at = s == 0 ? copy.maximum.get() : copy.minimum.get();
    double cross = axis == 1 || axis == 3 ? partner.crossing.get() : partner.crossing2.get();
    LargePoint P{};
    if (axis == 1 || axis == 2) {
      UserToLarge(at, &P.v, &copy);
      UserToLarge(cross, &P.h, &partner);
    } else {
      UserToLarge(at, &P.h, &copy);
      UserToLarge(cross, &P.v, &partner);
    }
    P.h += hShift + depth.h;
    P.v += vShift + depth.v;
    rect->Grow(P);
    int16_t err = brk.markStyle == 3 ? AddSquiggleBreakElement(axis, L, P, rect)
                                     : AddSimpleBreakElement(axis, brk.markStyle, L, P, rect);
    if (err) return err;
  }
  return 0;
}

}  // namespace

// Lengths up to 512 fall back to 1800; 514 gives 257.
int32_t BreakMarkHalfLength(const AxisBreak& brk) { return brk.markLength > 512 ? brk.markLength / 2 : 1800; }

// Answers where segment 0 ends or the later one starts. On an axis from 0 to 100, a break from 40
// to 60 gives 40 and 60, and one covering the whole axis gives 49 and 51. A descending axis swaps
// the break's ends, since it meets the higher one first.
double GetAxisBreak(int16_t segment, int16_t ascending, const Axis* a, const AxisBreak* brk) {
  double mn = a->minimum.get(), mx = a->maximum.get();
  double s = ascending ? brk->start.get() : brk->end.get();
  double e = ascending ? brk->end.get() : brk->start.get();
  if (a->options & kAxisLog) {
    if (s > 0) s = std::log10(s);
    if (e > 0) e = std::log10(e);
  }
  // A break that does not lie within the axis gets substitute ends 1% of
  // the span either side of the middle, so both segments keep an extent.
  double middle = (mn + mx) / 2, span = mx - mn;
  if (segment == 0) {
    bool outside = ascending ? mn >= s : mn <= s;
    return outside ? middle - 0.01 * span : s;
  }
  bool outside = ascending ? e >= mx : e <= mx;
  return outside ? middle + 0.01 * span : e;
}

// The extents come in as those of the whole frame, the vertical one negative, and leave as the
// segment's. With W = 1000, position 0.6 and gap 40, segment 0 gets 580 from the left and the
// later one 380 up to the right edge, leaving 40 between them.
void CalcAxisBreakRange(int16_t segment, Axis* a, const AxisBreak* brk, int32_t* hExtent, int32_t* vExtent,
                        int32_t* hOrigin, int32_t* vOrigin) {
  const LargeRect frame = theChart.plotFrame;
  double W = *hExtent, N = *vExtent;
  // Taken before either end of the axis is overwritten below.
  bool ascending = a->maximum.get() - a->minimum.get() > 0;
  double f = brk->position.get();
  if (!ascending) f = 1 - f;
  int32_t half = brk->gap / 2;
  if (segment == 0) {
    a->maximum.set(GetAxisBreak(0, ascending, a, brk));
    *hExtent = AtLeastOne(W * f - half, 1);
    *vExtent = AtLeastOne(N * f + half, -1);
    *hOrigin = frame.left;
    *vOrigin = frame.bottom;
    return;
  }
  // These comparisons must come before the break's steps are copied into the axis, or they would
  // find no difference.
  if (a->options & kAxisDateTime) {
    if (brk->majorStep.get() != a->majorStep.get()) a->options &= ~kAxisAutoMajor;
    if (brk->minorDivisions != a->minorDivisions) a->options &= ~kAxisAutoMinor;
  }
  if (!(a->options & kAxisLog)) {
    if (!(brk->options & 0x1) && ascending && brk->majorStep.get() != 0) a->majorStep.set(brk->majorStep.get());
    if (!(brk->options & 0x2)) a->minorDivisions = brk->minorDivisions;
  }
  a->minimum.set(GetAxisBreak(1, ascending, a, brk));
  *hExtent = AtLeastOne(W * (1 - f) - half, 1);
  *vExtent = AtLeastOne(N * (1 - f) + half, -1);
  *hOrigin = frame.right - *hExtent;
  *vOrigin = frame.top - *vExtent;
}

// Turns a into the record of one segment. Changes the caller made to a are lost when it is read
// again. Zero is also answered, with a left whole, when the axis has no break.
int16_t GetBrokenAxisRecord(Axis* a, int16_t segment) {
  int16_t id = a->axisId;
  if (id == 0 || a->broken <= 0) return 0;
  AxisBreak brk{};
  if (GetFormat(kAxisBreakItem, id, 0, &brk, sizeof brk) != 0) return 0;
  // Starting from the stored record lets a caller pass the same one for segment after segment;
  // otherwise the second would be cut from the already shortened range.
  int16_t err = GetFormat(kAxisItem, id, 0, a, sizeof *a);
  if (err > 0) return err;
  // The read replaced the whole record, so the id is put back.
  a->axisId = id;
  if (a->broken <= 0) return 0;
  const LargeRect frame = theChart.plotFrame;
  int32_t h = frame.right - frame.left, v = frame.top - frame.bottom, ho = 0, vo = 0;
  CalcAxisBreakRange(segment, a, &brk, &h, &v, &ho, &vo);
  SetDisplayScalingOnAnAxis(a, id, h, v, ho, vo);
  bool reversed = (a->options & kAxisReversed) != 0;
  a->crossing.set(reversed ? a->maximum.get() : a->minimum.get());
  a->crossing2.set(reversed ? a->minimum.get() : a->maximum.get());
  return 0;
}

bool ExcludeValueFromBreak(double value, const Axis* c) {
  double mn = c->minimum.get(), mx = c->maximum.get();
  bool out = mx > mn ? (value < mn || value > mx) : (value < mx || value > mn);
  // A later segment leaves out its own minimum: in one from 60 to 100, 60 is excluded and 60.1 is
  // kept.
  if ((c->options & kAxisLaterSegment) && value == mn) out = true;
  return out;
}

// Answers the earlier state of the clip bit alone, not all flags, so a caller restoring it must
// change only that bit. The bit is not cleared here when neither axis is broken.
uint32_t SaveAndSetClipFlag(const Axis* a, const Axis* b) {
  uint32_t was = theGeneral.flags & kGeneralClipAtBreaks;
  if (a->broken > 0 || b->broken > 0) theGeneral.flags |= kGeneralClipAtBreaks;
  return was;
}

void SetUpBrokenClipRect(LargeRect* rect, const Axis* v, const Axis* h) {
  if (v->broken <= 0 && h->broken <= 0) {
    *rect = theChart.plotFrame;
    return;
  }
  // Uses the range and scaling the two records hold now, so a broken axis must already be set to
  // the segment being drawn.
  UserToLarge(v->maximum.get(), &rect->top, v);
  UserToLarge(v->minimum.get(), &rect->bottom, v);
  UserToLarge(h->minimum.get(), &rect->left, h);
  UserToLarge(h->maximum.get(), &rect->right, h);
}

// Changes only the record passed in, not the stored one.
void ClearInvalidAxisBreak(Axis* a) {
  if (a->broken <= 0) return;
  AxisBreak brk{};
  if (GetFormat(kAxisBreakItem, a->axisId, 0, &brk, sizeof brk) > 0) return;
  double s = brk.start.get(), e = brk.end.get();
  if (a->options & kAxisLog) {
    if (s < 0 || e < 0) {
      a->broken = 0;
      return;
    }
    s = chLog10(s);
    e = chLog10(e);
  }
  double mn = a->minimum.get(), mx = a->maximum.get();
  // A reversed axis has its minimum above its maximum: with 100 and 0, a break from 40 to 60
  // passes as 40 >= 0 and 60 <= 100.
  bool keep = (a->options & kAxisReversed) ? (s >= mx && e <= mn) : (s >= mn && e <= mx);
  if (!keep) a->broken = 0;
}

// Builds one element holding the marks of both segments. An axis without a break, mark style or
// present record answers 0 and adds nothing.
int16_t BuildOneAxisBreak(int16_t axis, int32_t, const int32_t* hShift, const int32_t* vShift) {
  if (axis == 5 || axis == 6) return 0;
  AxisBreak brk{};
  if (GetFormat(kAxisBreakItem, axis, 0, &brk, sizeof brk) != 0 || brk.markStyle == 0) return 0;
  Axis record{};
  if (GetFormat(kAxisItem, axis, 0, &record, sizeof record) != 0 || record.present == 0) return 0;
  // GetBrokenAxisRecord finds the axis by this id and does nothing when it is 0.
  record.axisId = axis;
  Axis partner{};
  if (int16_t err = GetNextAxis(axis, 0, &partner)) return err;
  Depth depth{};
  if (theGeneral.flags & kGeneralDepth) {
    if (int16_t err = GetFormat(kDepthItem, 0, 0, &depth, sizeof depth); err > 0) return err;
    if ((ItIsANSAxis(axis) && depth.h < 0) || (ItIsAnEWAxis(axis) && depth.v < 0)) depth = Depth{};
  }
  int16_t n;
  if (int16_t err = NewPartElement(kKindChartPolyLine, &n)) return err;
  int32_t offset = OpenPolyListItem();
  MarkRect rect{};
  int16_t err = offset < 0 ? int16_t(-1)
                           : MakeBreakElements(axis, record, partner, brk, hShift ? *hShift : 0,
                                               vShift ? *vShift : 0, depth, &rect);
  // Closed before err is looked at, so a failure does not leave the list open; the element made
  // above is then dropped.
  ClosePolyListItem();
  if (err) {
    DropPartElement(n);
    return err;
  }
  FinishPolyPart(n, offset, brk.marks, kAxisBreakItem, axis);
  ElementRec* e = ElementAt(theEHH, n);
  // The element's defining rectangle is the box around the marks, including their shift and depth.
  e->defining = rect.r;
  return 0;
}
