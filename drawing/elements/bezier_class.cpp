// The Bezier element. See bezier_class.h.
#include "drawing/elements/bezier_class.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "drawkit/bezier.h"
#include "drawkit/colors.h"
#include "drawkit/element_bounds.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/element_drawing.h"
#include "drawing/elements/poly_class.h"
#include "drawkit/handles.h"
#include "drawkit/large_coords.h"
#include "drawkit/patterns.h"
#include "drawkit/pens.h"
#include "drawkit/rubber_bands.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/table_edit.h"
#include "drawkit/table_update.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "foundation/uitools.h"
#include "platform/events/input.h"
#include "platform/memory/owned_handle.h"
#include "platform/windows/windows.h"

// Draws, creates and edits smooth curves stored as a handle of points relative to the element's
// origin, three per anchor: incoming control, anchor, outgoing control. Anchors therefore sit at
// indexes 1, 4, 7 and so on, and a segment runs from one anchor to the next over four points.
// BezierClass serves the finished element, while TrackBezierClass and EditBezierClass serve only
// the feedback records used while a new or an existing point is dragged. Both drags work on a
// small copy of the points that is written back afterwards. Hit, the index of the selected anchor,
// is shared by highlighting and editing, and gCurrentBezier links the clicks that build one curve.
int16_t Hit = 0;

namespace {

// It is -1 when no curve has been started. CreateBezierElement also reports success through it,
// since its own result is 0 in every case.
int16_t gCurrentBezier = -1;   // the curve being drawn click by click
constexpr uint16_t kOptionDown = 0x800, kShiftDown = 0x200;
constexpr int16_t kCloseDistance = 8;   // pixels

// A point takes 8 bytes, two 32-bit coordinates. An invalid handle counts as empty, so callers
// that test the count need no separate check.
int32_t CountOf(Handle h) { return IsValidHdl(h) ? mem::GetSize(h) / 8 : 0; }
LargePoint PointAt(Handle h, int32_t k) {
  LargePoint p;
  std::memcpy(&p, *h + size_t(k) * 8, 8);
  return p;
}
void SetPointAt(Handle h, int32_t k, LargePoint p) {
  if (Ptr base = *h) std::memcpy(base + size_t(k) * 8, &p, 8);
}

// The number of straight steps per segment: printing and picture making get twice as many as the
// screen.
int16_t StepsNow() { return (IAmPrinting || MakingPicture) ? 80 : 40; }

// closePath joins the last point to the first by a straight line; wrap adds a curved segment from
// the last anchor back to the first. They are independent.
struct CurvePath {
  gfx::CGContextRef context;
  WindowRef window;
  const ElementRec* element;
  const Rect* portRect;
  bool closePath, wrap;
};
void BuildCurve(void* data) {
  const CurvePath* p = static_cast<const CurvePath*>(data);
  const ElementRec* e = p->element;
  MakeBezierPath(p->context, p->window, e->data, e->origin.v, e->origin.h, p->portRect, p->closePath, p->wrap);
}

int16_t CGDrawProc(WindowRef window, intptr_t parameter) {
  ElementRec* e = reinterpret_cast<ElementRec*>(parameter);
  const GraphicElement& g = e->attr.graphic;
  bool plain = IsPlain(e), closed = (e->flags & kElemClosed) != 0;
  if (g.shadow.kind == kShadowOffset) ShadowCall(window, parameter, CGDrawProc, 1);
  ElementQuartz q;
  if (!BeginElementQuartz(window, e, &q)) return 1;
  gfx::CGContextRef ctx = q.context;
  // An open curve is filled as if a straight line joined its ends, but its outline stays open. A
  // closed curve gets the curved last segment in both paths.
  CurvePath fill = {ctx, window, e, &q.portRect, true, closed};
  CurvePath outline = {ctx, window, e, &q.portRect, false, closed};
  gfx::CGContextSaveGState(ctx);
  SetElementAlpha(window, e, ctx);
  bool layer = BeginSoftShadow(window, e, ctx);
  uint8_t bits = GetFillBits(&g, plain);
  if (bits & kFillHilite) SetHiliteFill(ctx);
  else if (bits & kFillPattern) SetFillPat(&g, ctx);
  if (bits & (kFillHilite | kFillPattern)) {
    gfx::CGContextSaveGState(ctx);
    BuildCurve(&fill);
    // From pattern 4 up the area is first filled solid in the fore colour, then the pattern is
    // laid over it in the back colour. The path is built twice because filling consumes it.
    if (g.fillPattern >= 4 && !plain) {
      SetBackColor(g.fillForeColor, 1, 1, ctx);
      gfx::CGContextFillPath(ctx);
      BuildCurve(&fill);
      SetCGPattern(ctx, g.fillBackColor, g.fillPattern, 0);
    }
    gfx::CGContextFillPath(ctx);
    gfx::CGContextRestoreGState(ctx);
  }
  FillBlendOrPicture(window, e, ctx, bits, BuildCurve, &fill);
  StrokeElementOutline(window, e, ctx, BuildCurve, &outline, gfx::kCGPathStroke);
  if (layer) gfx::CGContextEndTransparencyLayer(ctx);
  gfx::CGContextRestoreGState(ctx);
  EndElementQuartz(&q);
  // The step count is shared state, so it is put back to the screen value here and once more after
  // the inner shadow, which is handed this same procedure.
  SetCurrentBezierWeight(40);
  if (g.shadow.kind == kShadowInnerLine) LFillCall(window, parameter, CGDrawProc, 1);
  SetCurrentBezierWeight(40);
  return 1;
}

// Shows or erases the two control handles beside the anchor at index, and the line joining them.
// An index without a neighbour on both sides is ignored, which also covers an empty handle.
void HiliteCPts(WindowRef window, Handle points, int16_t index, int32_t originV, int32_t originH, bool erase) {
  int32_t n = CountOf(points);
  if (index < 1 || index + 1 >= n) return;
  LargePoint in = PointAt(points, index - 1), out = PointAt(points, index + 1);
  in.v += originV, in.h += originH, out.v += originV, out.h += originH;
  HilitePoint(in.v, in.h, kHandleCircle, erase);
  HilitePoint(out.v, out.h, kHandleCircle, erase);
  if (CheckingHiliting) return;   // the hit test of the highlight: the handles alone
  // The joining line is not undrawn. The area around both controls, widened by 8 pixels on each
  // side, is invalidated so that it gets repainted.
  if (erase) {
    LargeRect r;
    LPtoLRect(&r, in, out);
    Rect pixels;
    LargeRectToRect(window, &r, &pixels);
    win::InvalWindowRect(window, Rect{int16_t(pixels.top - 8), int16_t(pixels.left - 8), int16_t(pixels.bottom + 8),
                                      int16_t(pixels.right + 8)});
    return;
  }
  if (gfx::CGContextRef ctx = WindowQuartzContext(window)) {
    Rect port = win::GetWindowPortBounds(window);
    CGPoint a = LargeToCGLocal(window, in, &port), b = LargeToCGLocal(window, out, &port);
    gfx::CGContextSaveGState(ctx);
    gfx::CGContextSetRGBStrokeColor(ctx, 0, 0, 0, 1);
    gfx::CGContextSetLineWidth(ctx, 1);
    gfx::CGContextBeginPath(ctx);
    gfx::CGContextMoveToPoint(ctx, a.x, a.y);
    gfx::CGContextAddLineToPoint(ctx, b.x, b.y);
    gfx::CGContextStrokePath(ctx);
    gfx::CGContextRestoreGState(ctx);
  }
}

int16_t HiliteProc(WindowRef window, ElementMessageBlock* b) {
  const ElementRec* e = b->element;
  const ElementTableHeader* h = TableHeader(b->table);
  bool erase = b->erase != 0;
  // The order matters: in a chart part table the points get round handles whatever the flags say;
  // elsewhere only reshape mode shows the points, and otherwise the defining rectangle gets the
  // handles.
  if (h && h->chartPartTable == 1) {
    HilitePoly(e->data, e->origin.v, e->origin.h, kHandleCircle, true, false, erase);
  } else if (e->flags & kElemReshape) {
    HilitePoly(e->data, e->origin.v, e->origin.h, kHandleSquare, true, false, erase);
    if (e->flags & kElemAnchorSelected) HiliteCPts(window, e->data, Hit, e->origin.v, e->origin.h, erase);
  } else {
    HiliteRect(&e->defining, kHandleSquare, erase);
  }
  return 1;
}

// Drags one point of the seven around anchor `index` (which: -1 incoming
// control, 0 the anchor, 1 outgoing control); 1 when the mouse moved.
int16_t AnimateIt(WindowRef window, Handle points, int32_t originV, int32_t originH, int16_t index, int16_t which,
                  LargePoint click) {
  int32_t n = CountOf(points);
  if (n == 0) return 0;
  const mem::OwnedHandle ownedCopy(mem::NewHandle(7 * 8));
  const Handle copy = ownedCopy.Get();
  if (!copy) return 0;
  // Adding n before the second remainder handles negative indexes, which C++ would leave negative.
  // With 9 points and anchor 1, the first index is -2 and becomes 7, the last anchor, so the
  // neighbours are found across the ends.
  auto wrapped = [n](int32_t i) { return ((i % n) + n) % n; };
  for (int32_t i = 0; i < 7; ++i) SetPointAt(copy, i, PointAt(points, wrapped(index - 3 + i)));
  TrackerRec t;
  NewTrackerObject(&t);
  t.noGrid = 1;
  t.previousPoint = t.currentPoint = click;
  t.feedback.classProc = procs::RefOf(EditBezierClass);
  t.feedback.origin = LargePoint{originV, originH};
  t.feedback.data = copy;
  // The anchor always lands at index 3 of the copy, so this word is the index of the dragged point
  // there: 2, 3 or 4. ESizeProc switches on it.
  t.creationWord = uint16_t(3 + which);
  int16_t moved = TrackMouse(window, &t);
  // The curve itself is written only after a real move; a click without one leaves every point
  // untouched.
  if (moved)
    for (int32_t i = 0; i < 7; ++i) SetPointAt(points, wrapped(index - 3 + i), PointAt(copy, i));
  return moved;
}

// Removes the anchor's three points when the curve keeps at least two anchors.
void TossBezierPoint(ElementRec* e, int16_t index) {
  int32_t n = CountOf(e->data);
  // The count goes in threes, so this lets 9 points shrink to 6 but refuses at 6. With 9 points
  // and index 4, the bytes from 48 on move down to 24 and the handle shrinks from 72 to 48 bytes.
  if (n >= 8 && index >= 1 && index + 1 < n) {
    int32_t from = (index + 2) * 8, to = (index - 1) * 8, size = n * 8;
    std::memmove(*e->data + to, *e->data + from, size_t(size - from));
    mem::SetSize(e->data, size - 24);
  }
  if (Hit > 0) --Hit;
}

// The answer is the which value AnimateIt expects: -1 incoming, 1 outgoing, 0 for neither. The
// incoming control wins where the two handles overlap.
int16_t CheckCPts(WindowRef window, Handle points, int16_t index, int32_t originV, int32_t originH, LargePoint click) {
  int32_t n = CountOf(points);
  if (index < 1 || index + 1 >= n) return 0;
  LargePoint in = PointAt(points, index - 1), out = PointAt(points, index + 1);
  if (CheckHandle(window, click, LargePoint{in.v + originV, in.h + originH})) return -1;
  if (CheckHandle(window, click, LargePoint{out.v + originV, out.h + originH})) return 1;
  return 0;
}

int16_t EditProc(WindowRef window, const EditMessageRecord* r) {
  Handle table = WindowElementTable(window);
  ElementRec* e = ElementAt(table, r->elementNumber);
  if (!e) return 1;
  uint16_t keys = GetModKeys();
  // CheckPolyHandle counts from 1 with 0 for a miss, so after the subtraction a miss is negative
  // and a hit is a point index.
  int16_t hit = int16_t(CheckPolyHandle(window, e->data, e->origin.v, e->origin.h, r->click.v, r->click.h, true) - 1);
  bool changed = false;
  bool tryControls = hit < 0;
  if (hit >= 0) {
    if (keys & kOptionDown) {
      TossBezierPoint(e, hit);
      changed = true;
    } else {
      bool same = (e->flags & kElemAnchorSelected) && hit == Hit;
      if ((e->flags & kElemAnchorSelected) && !same) HiliteCPts(window, e->data, Hit, e->origin.v, e->origin.h, true);
      // Shift on the anchor already selected skips the anchor drag and tries its controls. This
      // gives access to a control lying right under its anchor, as the first anchor's incoming
      // control does after creation.
      if (same && (keys & kShiftDown)) {
        tryControls = true;
      } else {
        if (!same) {
          e->flags |= kElemAnchorSelected;
          Hit = hit;
        }
        // The old handles are erased before the drag while Hit and the points still describe where
        // they are. If nothing moves, they are drawn again and the bounds are left alone.
        HiliteCPts(window, e->data, Hit, e->origin.v, e->origin.h, true);
        if (!AnimateIt(window, e->data, e->origin.v, e->origin.h, Hit, 0, r->click)) {
          HiliteCPts(window, e->data, Hit, e->origin.v, e->origin.h, false);
          return 1;
        }
        changed = true;
      }
    }
  }
  // Reached with nothing changed after a miss or a shift click. The controls can only be hit while
  // an anchor is selected, as they are shown only then.
  if (!changed && tryControls) {
    if (!(e->flags & kElemAnchorSelected)) return 1;
    int16_t which = CheckCPts(window, e->data, Hit, e->origin.v, e->origin.h, r->click);
    if (which == 0) return 1;
    HiliteCPts(window, e->data, Hit, e->origin.v, e->origin.h, true);
    if (!AnimateIt(window, e->data, e->origin.v, e->origin.h, Hit, which, r->click)) {
      HiliteCPts(window, e->data, Hit, e->origin.v, e->origin.h, false);
      return 1;
    }
  }
  e = ElementAt(table, r->elementNumber);
  // The old bounds must be invalidated before SetBezierBounds overwrites them, and the new ones
  // after, so that both the former and the present place are repainted.
  InvalXRect(window, &e->bounds);
  SetBezierBounds(window, table, r->elementNumber);
  InvalXRect(window, &e->bounds);
  return 1;
}

int16_t ResizeProc(WindowRef window, TrackerMessageRecord* r) {
  ElementRec* e = ElementAt(r->table, r->elementNumber);
  if (!e) return 0;
  LargeRect to = r->tracker->rect;
  // A drag past the opposite side gives a rectangle with its edges swapped, so it is put in order
  // before the points are mapped.
  NormalLRect(&to);
  // A copy, because the old bounds are still needed for invalidating after the record has been
  // recalculated.
  LargeRect from = e->bounds;
  MapElementPoints(e, &from, &to);
  InvalXRect(window, &from);
  BezierBounds(window, e);
  InvalXRect(window, &e->bounds);
  return 1;
}

// --- feedback classes ------------------------------------------------------------

void StrokeCopySegment(gfx::CGContextRef ctx, WindowRef window, const ElementRec* e, const Rect* port, int32_t first) {
  double pts[8];
  for (int k = 0; k < 4; ++k) {
    LargePoint p = PointAt(e->data, first + k);
    double xy[2];
    LargeToDoubleLocal(window, LargePoint{p.v + e->origin.v, p.h + e->origin.h}, xy);
    pts[2 * k] = xy[0];
    pts[2 * k + 1] = xy[1];
  }
  gfx::CGContextBeginPath(ctx);
  BuildCGBezier(ctx, *port, pts);
  gfx::CGContextStrokePath(ctx);
}

void EDrawProc(WindowRef window, const ElementRec* e) {
  gfx::CGContextRef ctx = WindowQuartzContext(window);
  int32_t n = CountOf(e->data);
  if (n == 0) {
    ev::SysBeep(1);
    return;
  }
  if (!ctx) return;
  Rect port = win::GetWindowPortBounds(window);
  gfx::CGContextSaveGState(ctx);
  gfx::CGContextSetRGBStrokeColor(ctx, 0, 0, 0, 1);
  gfx::CGContextSetLineWidth(ctx, 1);
  // The seven copied points hold the neighbouring anchors at 0 and 6 and the edited one at 3, so
  // both segments that meet in it are drawn: 0 to 3 and 3 to 6.
  if (n >= 7) {
    StrokeCopySegment(ctx, window, e, &port, 0);
    StrokeCopySegment(ctx, window, e, &port, 3);
  } else if (n >= 5) {
    StrokeCopySegment(ctx, window, e, &port, 1);
  }
  gfx::CGContextRestoreGState(ctx);
  HiliteCPts(window, e->data, 3, e->origin.v, e->origin.h, false);
}

// Applies one mouse step to the seven-point copy. Moving the anchor carries both controls along,
// so its tangent is kept. Moving one control turns the opposite one to stay in line through the
// anchor at its own distance, which keeps the curve smooth there.
void ESizeProc(TrackerRec* t) {
  ElementRec& f = t->feedback;
  if (CountOf(f.data) < 7) return;
  int32_t dv = t->currentPoint.v - t->previousPoint.v, dh = t->currentPoint.h - t->previousPoint.h;
  auto move = [&](int32_t i) {
    LargePoint p = PointAt(f.data, i);
    SetPointAt(f.data, i, LargePoint{p.v + dv, p.h + dh});
  };
  LargePoint anchor = PointAt(f.data, 3);
  switch (t->creationWord) {
    case 3: move(2), move(3), move(4); break;
    case 2: {
      move(2);
      LargePoint b = PointAt(f.data, 2), c = PointAt(f.data, 4);
      CoLinear(&anchor, &b, &c);
      SetPointAt(f.data, 4, c);
      break;
    }
    case 4: {
      move(4);
      LargePoint b = PointAt(f.data, 4), c = PointAt(f.data, 2);
      CoLinear(&anchor, &b, &c);
      SetPointAt(f.data, 2, c);
      break;
    }
    default: break;
  }
}

// Shows the segment being added while the button is down. Six points are two anchors, so
// MakeBezierPath yields the single segment from point 1 to point 4; the straight line joins the
// new anchor's controls, 3 and 5.
void TDrawProc(WindowRef window, const ElementRec* e) {
  gfx::CGContextRef ctx = WindowQuartzContext(window);
  if (!ctx || CountOf(e->data) < 6) return;
  Rect port = win::GetWindowPortBounds(window);
  gfx::CGContextSaveGState(ctx);
  gfx::CGContextSetRGBStrokeColor(ctx, 0, 0, 0, 1);
  gfx::CGContextSetLineWidth(ctx, 1);
  MakeBezierPath(ctx, window, e->data, e->origin.v, e->origin.h, &port, false, false);
  gfx::CGContextStrokePath(ctx);
  CGPoint a = LargeToCGLocal(window, PointAt(e->data, 3), &port), b = LargeToCGLocal(window, PointAt(e->data, 5), &port);
  gfx::CGContextBeginPath(ctx);
  gfx::CGContextMoveToPoint(ctx, a.x, a.y);
  gfx::CGContextAddLineToPoint(ctx, b.x, b.y);
  gfx::CGContextStrokePath(ctx);
  gfx::CGContextRestoreGState(ctx);
}

// The mouse pulls the outgoing control, point 5, and the incoming one, point 3, is set to its
// mirror image about the anchor, point 4. A new anchor thus starts out symmetrical.
void TSizeProc(TrackerRec* t) {
  ElementRec& f = t->feedback;
  if (CountOf(f.data) < 6) return;
  LargePoint out = PointAt(f.data, 5), anchor = PointAt(f.data, 4), in;
  out.v += t->currentPoint.v - t->previousPoint.v;
  out.h += t->currentPoint.h - t->previousPoint.h;
  ReflectPoint(&anchor, &out, &in);
  SetPointAt(f.data, 5, out);
  SetPointAt(f.data, 3, in);
}

// Works directly on the caller's six points, which hold the result when it returns. The tracker
// only borrows the handle, so its reference is cleared before the record goes out of scope.
int16_t TrackBezier(WindowRef window, LargePoint click, Handle six) {
  TrackerRec t;
  NewTrackerObject(&t);
  t.handle = kCreateBottomRight;
  t.creating = 1;
  t.noGrid = 1;
  t.previousPoint = PointAt(six, 5);
  t.currentPoint = click;
  t.feedback.classProc = procs::RefOf(TrackBezierClass);
  t.feedback.data = six;
  int16_t moved = TrackMouse(window, &t);
  t.feedback.data = Handle();
  return moved;
}

}  // namespace

// Replaces the context's current path with the curve as a chain of straight steps; the caller must
// fill or stroke it. The points are relative to the given origin. The step count is set for this
// output and put back to 40 at the end.
void MakeBezierPath(gfx::CGContextRef ctx, WindowRef window, Handle points, int32_t originV, int32_t originH,
                    const Rect* portRect, bool closePath, bool wrap) {
  SetCurrentBezierWeight(StepsNow());
  gfx::CGContextBeginPath(ctx);
  int32_t n = CountOf(points);
  // Two anchors make one segment, so 9 points give 2 and wrapping adds a third. Fewer than 6
  // points give none, even when wrapping, and the path stays empty; this also keeps the remainder
  // by n below from running with n at zero.
  int32_t segments = n / 3 - 1;
  if (segments > 0 && wrap) ++segments;
  // Fetched only after the step count has been set, since the weights and the size of the output
  // buffer both follow from it.
  const BezierWeights* w = GetCurrentWeights();
  std::vector<double> out(size_t(2 * (w->count + 1)));
  double height = portRect->bottom - portRect->top;
  bool first = true;
  for (int32_t s = 0; s < segments; ++s) {
    double xy[8];
    for (int k = 0; k < 4; ++k) {
      // Segment s takes an anchor, its outgoing control, the next incoming control and the next
      // anchor. With 9 points, segments 0 and 1 use 1 to 4 and 4 to 7, and the wrapping one uses
      // 7, 8, 0, 1.
      LargePoint p = PointAt(points, (3 * s + 1 + k) % n);
      double d[2];
      LargeToDoubleLocal(window, LargePoint{p.v + originV, p.h + originH}, d);
      xy[2 * k] = d[0];
      xy[2 * k + 1] = d[1];
    }
    CGComputeCGSegments(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], xy[6], xy[7], out.data(), w);
    for (int i = 0; i <= w->count; ++i) {
      CGFloat x = CGFloat(out[size_t(2 * i)]), y = CGFloat(height - out[size_t(2 * i + 1)]);
      // Only the very first point is a move. Another move at a segment start would split the curve
      // into separate pieces and spoil both fill and closing.
      if (first) gfx::CGContextMoveToPoint(ctx, x, y);
      else gfx::CGContextAddLineToPoint(ctx, x, y);
      first = false;
    }
  }
  if (closePath && segments > 0) gfx::CGContextClosePath(ctx);
  SetCurrentBezierWeight(40);
}

// Puts c on the far side of a from b, keeping its distance from a. For a (0,0), b (3,4) and c
// (0,-10) the distances are 5 and 10, the ratio is 2 and c becomes (-6,-8). It is left alone when
// b shares a coordinate with a, which includes b equal to a, where the ratio would divide by zero.
void CoLinear(const LargePoint* a, const LargePoint* b, LargePoint* c) {
  if (a->v == b->v || a->h == b->h) return;
  double cv = double(a->v) - c->v, ch = double(a->h) - c->h;
  double bv = double(a->v) - b->v, bh = double(a->h) - b->h;
  double r = std::sqrt((cv * cv + ch * ch) / (bv * bv + bh * bh));
  c->v = a->v - int32_t(double(b->v - a->v) * r);
  c->h = a->h - int32_t(double(b->h - a->h) * r);
}

// Twice the centre minus the point: centre (10,10) and point (13,6) give (7,14).
void ReflectPoint(const LargePoint* centre, const LargePoint* point, LargePoint* out) {
  out->v = 2 * centre->v - point->v;
  out->h = 2 * centre->h - point->h;
}

int16_t CreateBezierElement(WindowRef window, int32_t anchorV, int32_t anchorH, int32_t controlV, int32_t controlH) {
  Handle table = WindowElementTable(window);
  gCurrentBezier = -1;
  // Allocated before the element is made, so that running out of memory leaves no element without
  // points. If making the element fails, the owner frees the handle.
  mem::OwnedHandle owned(mem::NewHandle(24));
  const Handle points = owned.Get();
  if (!points) return 0;
  int16_t n = MakeNewElement(window, &table, kKindBezier, procs::RefOf(BezierClass));
  if (n < 0) return 0;
  SetPointAt(points, 0, LargePoint{anchorV, anchorH});
  // The first anchor's incoming control starts on the anchor itself. NewBezierPoint relies on this
  // when it compares a click with point 0 to close the curve.
  SetPointAt(points, 1, LargePoint{anchorV, anchorH});
  SetPointAt(points, 2, LargePoint{controlV, controlH});
  ElementRec* e = ElementAt(table, n);
  e->flags |= kElemSelected;
  // With a zero origin the points just stored are absolute positions as they stand.
  e->origin = LargeZero;
  // From here on the element holds the handle; releasing it keeps the local owner from freeing it
  // on return.
  e->data = owned.Release();
  SetBezierBounds(window, table, n);
  gCurrentBezier = n;
  return 0;
}

int16_t CreateBezier(WindowRef window, Point click) {
  LargePoint anchor;
  LocalToLarge(window, click, &anchor);
  Point local;
  // The click is converted back from large units, so the handle is drawn where the stored anchor
  // really lies.
  LargeToLocal(window, anchor, &local);
  DrawHandle(local, kHandleCreate);
  LargePoint control = anchor;
  DragLine(window, anchor, &control, anchor, 0);
  CreateBezierElement(window, anchor.v, anchor.h, control.v, control.h);
  if (gCurrentBezier < 0) return 0;   // no element: no Bezier mode either
  return SetPolyMode(2);
}

int16_t NewBezierPoint(WindowRef window, Point click, bool) {
  if (PolyMode != 2 || gCurrentBezier < 0) return 0;
  Handle table = WindowElementTable(window);
  ElementRec* e = ElementAt(table, gCurrentBezier);
  if (!e || CountOf(e->data) < 3) return 0;
  LargePoint p;
  LocalToLarge(window, click, &p);
  LargePoint first = PointAt(e->data, 0);
  first.v += e->origin.v, first.h += e->origin.h;
  // The distance is converted from pixels to large units and tested on each axis separately, so
  // the target is a square reaching 8 pixels to each side of the first point.
  int32_t near = QDtoLCS(window, kCloseDistance);
  if (std::abs(p.v - first.v) <= near && std::abs(p.h - first.h) <= near) {
    e->flags |= kElemClosed;
    SetBezierBounds(window, table, gCurrentBezier);
    InvalXRect(window, &ElementAt(table, gCurrentBezier)->bounds);
    SetPolyMode(0);
    return 1;
  }
  // Taken before the curve grows: if either allocation fails, the curve keeps its old points.
  const mem::OwnedHandle owned(mem::NewHandle(48));
  const Handle six = owned.Get();
  if (!six) return 0;   // the click is ignored
  int32_t size = mem::GetSize(e->data);
  if (mem::SetSize(e->data, size + 24) != 0) return 0;
  LargePoint rel = {p.v - e->origin.v, p.h - e->origin.h};
  int32_t n = size / 8 + 3;
  // All three points of the new anchor start at the click, so a click without a drag leaves both
  // controls on the anchor, a corner without handles pulled out.
  for (int k = 0; k < 3; ++k) SetPointAt(e->data, n - 3 + k, rel);
  SetBezierBounds(window, table, gCurrentBezier);
  // The last two anchors are copied out for tracking. When a curve grows from 48 to 72 bytes, n is
  // 9, the new points are 6 to 8 and the copy takes 3 to 8.
  for (int k = 0; k < 6; ++k) SetPointAt(six, k, PointAt(e->data, n - 6 + k));
  TrackBezier(window, p, six);
  e = ElementAt(table, gCurrentBezier);
  InvalXRect(window, &e->bounds);
  // Written back whether or not the mouse moved, since the copy holds valid points in both cases.
  for (int k = 0; k < 6; ++k) SetPointAt(e->data, n - 6 + k, PointAt(six, k));
  SetBezierBounds(window, table, gCurrentBezier);
  InvalXRect(window, &e->bounds);
  return 1;
}

int32_t BezierClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgElementDraw: return CGDrawProc(window, parameter);
    case kMsgEdit: return EditProc(window, reinterpret_cast<const EditMessageRecord*>(parameter));
    case kMsgHilite: return HiliteProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgSize:
    case kMsgGroupResize:
    case kMsgRotate: return PolyClass(message, object, parameter);
    case kMsgSizeSetup: {
      auto* r = reinterpret_cast<TrackerMessageRecord*>(parameter);
      ElementClass(message, object, parameter);
      // The feedback is sized by the bounds, which are also the rectangle ResizeProc maps the
      // points from.
      r->tracker->feedback.defining = r->tracker->feedback.bounds;
      return 1;
    }
    case kMsgResize: return ResizeProc(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgAlignToGrid: return 1;
    case kMsgTrackQuery: return 0;
    default: return ElementClass(message, object, parameter);
  }
}

// The class of the feedback record that TrackBezier sets up. A draw message brings that record, a
// size message the whole tracker.
int32_t TrackBezierClass(int32_t message, intptr_t object, intptr_t parameter) {
  switch (message) {
    case kMsgElementDraw: TDrawProc(WindowRef(object), reinterpret_cast<const ElementRec*>(parameter)); return 1;
    case kMsgSize: TSizeProc(reinterpret_cast<TrackerRec*>(parameter)); return 1;
    case kMsgTrackQuery: return 0;
    default: return ElementClass(message, object, parameter);
  }
}

// The same arrangement for AnimateIt, with seven points around the edited anchor in place of the
// last six of the curve.
int32_t EditBezierClass(int32_t message, intptr_t object, intptr_t parameter) {
  switch (message) {
    case kMsgElementDraw: EDrawProc(WindowRef(object), reinterpret_cast<const ElementRec*>(parameter)); return 1;
    case kMsgSize: ESizeProc(reinterpret_cast<TrackerRec*>(parameter)); return 1;
    case kMsgTrackQuery: return 0;
    default: return ElementClass(message, object, parameter);
  }
}
