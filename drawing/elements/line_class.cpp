// The line element. See line_class.h.
#include "drawing/elements/line_class.h"

#include <cstdlib>

#include "drawkit/element_bounds.h"
#include "drawkit/element_loop.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/element_drawing.h"
#include "drawkit/large_coords.h"
#include "drawkit/patterns.h"
#include "drawkit/pens.h"
#include "drawkit/rotation.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/table_update.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"

namespace {

// The defining rectangle holds the two ends, not an ordered box: top and left are the first end,
// bottom and right the second. A line drawn upwards has bottom less than top, and putting the
// corners in order would change its direction or slope.
LargePoint FirstEnd(const ElementRec* e) { return LargePoint{e->defining.top, e->defining.left}; }
LargePoint SecondEnd(const ElementRec* e) { return LargePoint{e->defining.bottom, e->defining.right}; }
void SetEnds(ElementRec* e, LargePoint a, LargePoint b) { SetLRect(&e->defining, a.v, a.h, b.v, b.h); }

}  // namespace

void BuildLine(void* data) {
  LinePath* p = static_cast<LinePath*>(data);
  gfx::CGContextBeginPath(p->context);
  // Quartz counts y from the bottom, the window from the top: at a port height of 600, y 100
  // becomes 500. The path is only built here; StrokeElementOutline calls this function to get it.
  gfx::CGContextMoveToPoint(p->context, CGFloat(p->x1), CGFloat(p->height - p->y1));
  gfx::CGContextAddLineToPoint(p->context, CGFloat(p->x2), CGFloat(p->height - p->y2));
}

namespace {

int16_t CGDrawProc(WindowRef window, intptr_t parameter) {
  ElementRec* e = reinterpret_cast<ElementRec*>(parameter);
  const GraphicElement& g = e->attr.graphic;
  // The offset shadow is drawn before the line so that the line lies over it; CGDrawProc itself is
  // passed as the drawing procedure.
  if (g.shadow.kind == kShadowOffset) LShadowCall(window, parameter, CGDrawProc, 1);
  ElementQuartz q;
  if (!BeginElementQuartz(window, e, &q)) return 1;
  gfx::CGContextRef ctx = q.context;
  double a[2], b[2];
  LargeToDoubleLocal(window, FirstEnd(e), a);
  LargeToDoubleLocal(window, SecondEnd(e), b);
  LinePath path = {ctx, a[0], a[1], b[0], b[1], double(q.portRect.bottom - q.portRect.top)};
  gfx::CGContextSaveGState(ctx);
  SetElementAlpha(window, e, ctx);
  bool layer = BeginSoftShadow(window, e, ctx);
  StrokeElementOutline(window, e, ctx, BuildLine, &path, gfx::kCGPathFillStroke);
  // The transparency layer has to end before the graphics state is restored, as it was begun
  // inside that state.
  if (layer) gfx::CGContextEndTransparencyLayer(ctx);
  gfx::CGContextRestoreGState(ctx);
  EndElementQuartz(&q);
  if (g.shadow.kind == kShadowInnerLine) LFillCall(window, parameter, CGDrawProc, 1);
  return 1;
}

int16_t CreateProc(WindowRef window, intptr_t parameter) {
  int16_t made = int16_t(ElementClass(kMsgElementCreate, intptr_t(window), parameter));
  // The base class answers the new element's number plus one, so 1 means element 0, and 0 or less
  // means that nothing was made.
  if (made > 0) SetLineBounds(WindowElementTable(window), int16_t(made - 1));
  return made;
}

int16_t SizeProc(WindowRef window, TrackerRec* t) {
  ElementRec& f = t->feedback;
  // The feedback is changed at every call, so only the step since the previous point is added, not
  // the whole distance from the click.
  int32_t dv = t->currentPoint.v - t->previousPoint.v, dh = t->currentPoint.h - t->previousPoint.h;
  LargePoint a = FirstEnd(&f), b = SecondEnd(&f);
  if (t->creating) {
    // While a line is being created its first end stays put and the second jumps to the pointer.
    b = t->currentPoint;
  } else if (t->move) {
    a.v += dv, a.h += dh, b.v += dv, b.h += dh;
  } else if (t->handle == kCreateTopLeft) {
    a.v += dv, a.h += dh;
  } else if (t->handle == kCreateBottomRight) {
    b.v += dv, b.h += dh;
  }
  SetEnds(&f, a, b);
  UpdateLBounds(window, &f);
  return 1;
}

int16_t ResizeProc(WindowRef window, TrackerMessageRecord* r) {
  ElementRec* e = ElementAt(r->table, r->elementNumber);
  if (!e) return 0;
  LargeRect old = e->bounds;
  // The ends come straight from the feedback that SizeProc kept, so the line lands where it was
  // last shown. The old bounds are saved first, to redraw the place it leaves.
  e->defining = r->tracker->feedback.defining;
  AdjustLineBound(e);
  InvalXRect(window, &e->bounds);
  InvalXRect(window, &old);
  return 1;
}

int16_t GroupResizeProc(TrackerMessageRecord* r) {
  ElementRec* e = ElementAt(r->table, r->elementNumber);
  if (!e) return 0;
  LargePoint a = FirstEnd(e), b = SecondEnd(e);
  // Both ends go through the same mapping from the group's old frame to its new one, so the line
  // keeps its place among the other members. Nothing is invalidated here; the group's ResizeProc
  // does it.
  MapLPoint(&a, &r->tracker->previousRect, &r->tracker->rect);
  MapLPoint(&b, &r->tracker->previousRect, &r->tracker->rect);
  SetEnds(e, a, b);
  AdjustLineBound(e);
  return 1;
}

int16_t RotateProc(WindowRef window, ElementMessageBlock* block) {
  ElementRec* e = block->element;
  if (!e) return 0;
  int16_t code = block->messageWord;
  LargePoint a = FirstEnd(e), b = SecondEnd(e);
  if (code >= kRotateRight && code <= kFlipHorizontal) {
    // For right-angle turns and flips the new ends hold the whole result, and the element's
    // rotation field stays as it is.
    LargeRect target;
    MakeRotateRect(&block->rotationFrame, &target, code);
    MapRotate(&a, &block->rotationFrame, &target, code);
    MapRotate(&b, &block->rotationFrame, &target, code);
  } else if (code >= kRotateFree) {
    // Free rotation turns the ends by the change of angle, as a polygon's points.
    int32_t current = e->rotation == 0 ? int32_t(kRotateFree) : int32_t(e->rotation);
    if (code == current) return 1;
    // Only the difference is applied, as the ends already carry the earlier turn. From rotation 0,
    // code kRotateFree + 30 turns by 30 degrees; a following kRotateFree + 45 turns by 15 more.
    double turn = (code - current) % 360;
    // The centre is taken before either end changes, so both turn about the same point.
    LargePoint centre = CalcCenterOfRotation(e);
    Rect port = gfx::GetPortBounds(gfx::GetPort());
    a = RotateLPoint(a.v, a.h, window, turn, centre, &port);
    b = RotateLPoint(b.v, b.h, window, turn, centre, &port);
    e->rotation = uint16_t(code);
  } else {
    return 1;
  }
  // Invalidated once with the old bounds and again after AdjustLineBound with the new, so the line
  // is erased from its former place.
  InvalXRect(window, &e->bounds);
  SetEnds(e, a, b);
  AdjustLineBound(e);
  InvalXRect(window, &e->bounds);
  return 1;
}

int16_t HiliteProc(ElementMessageBlock* block) {
  const ElementRec* e = block->element;
  // A connector of this part shows no handles, yet the message counts as handled.
  if (e->partId == kPartOrgConnector) return 1;
  LargePoint ends[2] = {FirstEnd(e), SecondEnd(e)};
  HiliteLine(ends, kHandleSquare, block->erase != 0);
  return 1;
}

}  // namespace

void SetWhichEndOfLine(TrackerMessageRecord* r) {
  const ElementRec* e = ElementAt(r->table, r->elementNumber);
  TrackerRec* t = r->tracker;
  // With no element the handle stays 0, which matches neither end in SizeProc.
  t->handle = 0;
  if (!e) return;
  int32_t a1 = std::abs(r->click.h - e->defining.left), a2 = std::abs(r->click.h - e->defining.right);
  int32_t b1 = std::abs(r->click.v - e->defining.top), b2 = std::abs(r->click.v - e->defining.bottom);
  // The first end is chosen only if it is at least as near both across and down; otherwise it is
  // the second. For a line from (0, 0) to (100, 100), a click at v 10, h 20 takes the first end,
  // and one at v 10, h 90 the second. On a level line the vertical distances tie, so the
  // horizontal ones decide.
  t->handle = (a1 <= a2 && b1 <= b2) ? kCreateTopLeft : kCreateBottomRight;
}

int32_t LineClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgElementDraw: return CGDrawProc(window, parameter);
    case kMsgElementCreate: return CreateProc(window, parameter);
    case kMsgHilite: return HiliteProc(reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgSize: return SizeProc(window, reinterpret_cast<TrackerRec*>(parameter));
    case kMsgSetup: {
      TrackerRec* t = reinterpret_cast<TrackerRec*>(parameter);
      // A new line's feedback takes its ends from previousRect, used as two points like any line's
      // defining rectangle.
      t->feedback.defining = t->previousRect;
      t->feedback.kind = kKindLine;
      return 1;
    }
    case kMsgSizeSetup: {
      auto* r = reinterpret_cast<TrackerMessageRecord*>(parameter);
      int32_t ok = ElementClass(message, object, parameter);
      // The end is picked after the base class's set-up has succeeded, so this choice of handle is
      // the one SizeProc finds.
      if (ok) SetWhichEndOfLine(r);
      return ok;
    }
    case kMsgResize: return ResizeProc(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgGroupResize: return GroupResizeProc(reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgRotate: return RotateProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    default: return ElementClass(message, object, parameter);
  }
}
