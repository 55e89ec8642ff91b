// The arrow line. See arrow_class.h.
#include "drawing/elements/arrow_class.h"

#include <cmath>

#include "drawkit/element_bounds.h"
#include "drawkit/element_messages.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/element_drawing.h"
#include "drawing/elements/line_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/patterns.h"
#include "drawkit/pens.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/table_update.h"
#include "foundation/dispatch.h"

namespace {

// Draws a line whose ends may carry a triangular head, and answers the few messages where that
// differs from the plain line. LineArrowClass handles drawing, creation and the two set-up
// messages and leaves the rest to LineClass. Head size and head flags start in the tracker's
// feedback record at set-up, CreateProc copies them into the new element, and CGDrawProc reads
// them there. The heads are drawn before the shaft, because each one answers the base point at
// which the shaft has to stop.
constexpr uint32_t kHeadBits = kElemArrowAtSecond | kElemArrowAtFirst;
constexpr int16_t kToolHalfWidth = 4, kToolLength = 8;

// The rectangle is read as two ordered ends, not as a box. Normalising it would change the line:
// ends (10,0) and (0,10) would become (0,0) and (10,10), which slopes the other way.
LargePoint FirstEnd(const ElementRec* e) { return LargePoint{e->defining.top, e->defining.left}; }
LargePoint SecondEnd(const ElementRec* e) { return LargePoint{e->defining.bottom, e->defining.right}; }

struct HeadPath {
  gfx::CGContextRef context;
  CGPoint p[4];
};
// Quartz discards the current path once it is filled or stroked, so this must run again before
// each further pass over the same triangle.
void BuildHead(void* data) {
  HeadPath* h = static_cast<HeadPath*>(data);
  gfx::CGContextBeginPath(h->context);
  gfx::CGContextMoveToPoint(h->context, h->p[0].x, h->p[0].y);
  for (int k = 1; k < 4; ++k) gfx::CGContextAddLineToPoint(h->context, h->p[k].x, h->p[k].y);
  gfx::CGContextClosePath(h->context);
}

// Draws the head from tail to tip and answers its base.
LargePoint DrawArrowHead(WindowRef window, gfx::CGContextRef ctx, const ElementRec* e, const Rect* port,
                         LargePoint tail, LargePoint tip) {
  const GraphicElement& g = e->attr.graphic;
  bool plain = IsPlain(e);
  ArrowPoints a = {};
  a.tail = tail, a.tip = tip;
  SetArrowSize(&a, e);
  MakeArrowPoints(&a);
  HeadPath head = {ctx, {}};
  double height = port->bottom - port->top;
  const LargePoint polygon[4] = {a.wing1, a.wing2, a.tipAgain, a.wing1Again};
  for (int k = 0; k < 4; ++k) {
    double d[2];
    LargeToDoubleLocal(window, polygon[k], d);
    // Quartz counts y upwards from the bottom of the port, while the local coordinates count down
    // from the top, hence the subtraction from the height.
    head.p[k] = CGPoint{CGFloat(float(d[0])), CGFloat(float(height - d[1]))};
  }
  gfx::CGContextSaveGState(ctx);
  uint8_t bits = GetFillBits(&g, plain);
  if (bits & (kFillHilite | kFillPattern)) {
    if (bits & kFillHilite) SetHiliteFill(ctx);
    else SetFillPat(&g, ctx);
    gfx::CGContextSaveGState(ctx);
    BuildHead(&head);
    // Patterns from 4 up take two passes: the triangle is filled with the colour set above, then
    // rebuilt and filled again with the pattern in the back colour. The inner save and restore
    // keeps the pattern from reaching the frame.
    if (g.fillPattern >= 4) {
      gfx::CGContextFillPath(ctx);
      BuildHead(&head);
      SetCGPattern(ctx, g.fillBackColor, g.fillPattern, 0);
    }
    gfx::CGContextFillPath(ctx);
    gfx::CGContextRestoreGState(ctx);
  }
  if (SetLinePat(e, plain, ctx)) {
    gfx::CGContextSaveGState(ctx);
    BuildHead(&head);
    if (g.linePattern >= 4) {
      gfx::CGContextStrokePath(ctx);
      BuildHead(&head);
      SetCGPattern(ctx, g.lineBackColor, g.linePattern, 2);
    }
    gfx::CGContextStrokePath(ctx);
    gfx::CGContextRestoreGState(ctx);
  }
  gfx::CGContextRestoreGState(ctx);
  return a.base;
}

int16_t CGDrawProc(WindowRef window, intptr_t parameter) {
  ElementRec* e = reinterpret_cast<ElementRec*>(parameter);
  LargePoint first = FirstEnd(e), second = SecondEnd(e);
  // Equal ends must leave here, because MakeArrowPoints divides by the distance between them.
  if (first.v == second.v && first.h == second.h) return 1;
  if (!(e->flags & kHeadBits)) return int16_t(LineClass(kMsgElementDraw, intptr_t(window), parameter));
  const GraphicElement& g = e->attr.graphic;
  if (g.shadow.kind == kShadowOffset) LShadowCall(window, parameter, CGDrawProc, 1);
  ElementQuartz q;
  if (!BeginElementQuartz(window, e, &q)) return 1;
  gfx::CGContextRef ctx = q.context;
  gfx::CGContextSaveGState(ctx);
  SetElementAlpha(window, e, ctx);
  bool layer = BeginSoftShadow(window, e, ctx);
  SetPen(window, e, IsPlain(e), ctx);
  // Without heads the shaft would run from end to end; each head replaces its own end by its base.
  // With 2048-unit heads at both ends of a 25600-unit line, the shaft covers 2048 to 23552.
  LargePoint a = second, b = first;
  if (e->flags & kElemArrowAtSecond) a = DrawArrowHead(window, ctx, e, &q.portRect, first, second);
  if (e->flags & kElemArrowAtFirst) b = DrawArrowHead(window, ctx, e, &q.portRect, second, first);
  double from[2], to[2];
  LargeToDoubleLocal(window, a, from);
  LargeToDoubleLocal(window, b, to);
  LinePath shaft = {ctx, from[0], from[1], to[0], to[1], double(q.portRect.bottom - q.portRect.top)};
  StrokeElementOutline(window, e, ctx, BuildLine, &shaft, gfx::kCGPathFillStroke);
  if (layer) gfx::CGContextEndTransparencyLayer(ctx);
  gfx::CGContextRestoreGState(ctx);
  EndElementQuartz(&q);
  if (g.shadow.kind == kShadowInnerLine) LFillCall(window, parameter, CGDrawProc, 1);
  return 1;
}

int16_t CreateProc(WindowRef window, TrackerRec* t) {
  // The answer is the element number plus one, so zero or less means nothing was made and is
  // passed on unchanged.
  int16_t made = int16_t(ElementClass(kMsgElementCreate, intptr_t(window), intptr_t(t)));
  if (made <= 0) return made;
  ElementRec* e = ElementAt(WindowElementTable(window), int16_t(made - 1));
  if (!e) return made;
  e->attr.graphic.cornerCompanion = t->feedback.attr.graphic.cornerCompanion;
  e->attr.graphic.cornerSize = t->feedback.attr.graphic.cornerSize;
  // The flags are added with OR, so those ElementClass has already set survive.
  e->flags |= t->feedback.flags;
  AdjustLineBound(e);
  return made;
}

}  // namespace

void SetArrowSize(ArrowPoints* a, const ElementRec* e) {
  a->length = int32_t(e->attr.graphic.cornerSize) * 256;
  a->halfWidth = int32_t(e->attr.graphic.cornerCompanion) * 256;
}

// Steps back from the tip along the line by the length, then sideways by the half width. Tail and
// tip must differ. For tail (v 0, h 0), tip (0, 25600), length 2048 and half width 1024, the base
// is (0, 23552) and the wings are (-1024, 23552) and (1024, 23552).
void MakeArrowPoints(ArrowPoints* a) {
  double dh = double(a->tip.h) - a->tail.h, dv = double(a->tip.v) - a->tail.v;
  double d = std::sqrt(dh * dh + dv * dv);
  double l = a->length, w = a->halfWidth;
  a->base = LargePoint{a->tip.v - int32_t(l / d * dv), a->tip.h - int32_t(l / d * dh)};
  double nv = -dh / d, nh = dv / d;
  a->wing1 = LargePoint{a->base.v + int32_t(w * nv), a->base.h + int32_t(w * nh)};
  a->wing2 = LargePoint{a->base.v - int32_t(w * nv), a->base.h - int32_t(w * nh)};
  a->tipAgain = a->tip;
  a->wing1Again = a->wing1;
}

int32_t LineArrowClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgElementDraw: return CGDrawProc(window, parameter);
    case kMsgElementCreate: return CreateProc(window, reinterpret_cast<TrackerRec*>(parameter));
    case kMsgSetup: {
      TrackerRec* t = reinterpret_cast<TrackerRec*>(parameter);
      t->feedback.defining = t->previousRect;
      t->feedback.kind = kKindArrowLine;
      t->feedback.attr.graphic.cornerCompanion = kToolHalfWidth;
      t->feedback.attr.graphic.cornerSize = kToolLength;
      t->feedback.flags = kElemArrowAtSecond;
      return 1;
    }
    case kMsgSizeSetup: {
      LineClass(message, object, parameter);
      auto* r = reinterpret_cast<TrackerMessageRecord*>(parameter);
      const ElementRec* e = ElementAt(r->table, r->elementNumber);
      // This runs after LineClass and replaces the feedback flags outright, so only the element's
      // head bits remain in them.
      if (e) r->tracker->feedback.flags = e->flags & kHeadBits;
      return 1;
    }
    default: return LineClass(message, object, parameter);
  }
}
