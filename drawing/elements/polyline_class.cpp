// The poly-line element. See polyline_class.h.
#include "drawing/elements/polyline_class.h"

#include <cstring>

#include "drawkit/colors.h"
#include "drawkit/element_bounds.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/element_drawing.h"
#include "drawing/elements/poly_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/patterns.h"
#include "drawkit/pens.h"
#include "drawkit/rotation.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/table_update.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/entry_fallback.h"
#include "foundation/handles.h"

namespace {

struct Segment {
  LargePoint start, end;
};
static_assert(sizeof(Segment) == 16, "segments are 16 bytes");

int32_t CountOf(Handle h) { return IsValidHdl(h) ? mem::GetSize(h) / 16 : 0; }

struct LinesPath {
  gfx::CGContextRef context;
  WindowRef window;
  const ElementRec* element;
  double height;
  CGPoint At(LargePoint p) const {
    double xy[2];
    LargeToDoubleLocal(window, LargePoint{p.v + element->origin.v, p.h + element->origin.h}, xy);
    return CGPoint{CGFloat(xy[0]), CGFloat(height - xy[1])};
  }
  Segment SegmentAt(int32_t k) const {
    Segment s;
    std::memcpy(&s, *element->data + size_t(k) * 16, 16);
    return s;
  }
};

// One path of all segments: joined segments make one subpath.
void MakePath(void* data) {
  const LinesPath* p = static_cast<const LinesPath*>(data);
  int32_t n = CountOf(p->element->data);
  gfx::CGContextBeginPath(p->context);
  CGPoint previous = {0, 0};
  for (int32_t k = 0; k < n; ++k) {
    Segment s = p->SegmentAt(k);
    CGPoint a = p->At(s.start), b = p->At(s.end);
    if (k == 0 || a.x != previous.x || a.y != previous.y) gfx::CGContextMoveToPoint(p->context, a.x, a.y);
    gfx::CGContextAddLineToPoint(p->context, b.x, b.y);
    previous = b;
  }
}

// Each segment stroked by itself, with round caps. In one opaque colour the
// ink of the capped strokes is their union, and with the round joins the
// drawing sets that is the ink of one stroke of the joined path, which
// paints it at once: a page of thousands of segments then carries one
// stroke, not thousands. Where paint shows through (transparency) or comes
// in two layers (patterns), the overlaps of separate strokes differ from
// the union, and each segment keeps its stroke.
void DrawPath(const LinesPath* p, bool opaque) {
  int32_t n = CountOf(p->element->data);
  if (n == 0) return;
  gfx::CGContextSetLineCap(p->context, gfx::kCGLineCapRound);
  gfx::CGContextSetMiterLimit(p->context, 1.5);
  if (opaque) {
    gfx::CGContextSetLineJoin(p->context, gfx::kCGLineJoinRound);
    MakePath(const_cast<LinesPath*>(p));
    gfx::CGContextDrawPath(p->context, gfx::kCGPathStroke);
    return;
  }
  for (int32_t k = 0; k < n; ++k) {
    Segment s = p->SegmentAt(k);
    CGPoint a = p->At(s.start), b = p->At(s.end);
    gfx::CGContextBeginPath(p->context);
    gfx::CGContextMoveToPoint(p->context, a.x, a.y);
    gfx::CGContextAddLineToPoint(p->context, b.x, b.y);
    gfx::CGContextDrawPath(p->context, gfx::kCGPathStroke);
  }
}

int16_t CGDrawProc(WindowRef window, intptr_t parameter) {
  ElementRec* e = reinterpret_cast<ElementRec*>(parameter);
  const GraphicElement& g = e->attr.graphic;
  bool plain = IsPlain(e);
  if (g.shadow.kind == kShadowOffset) LShadowCall(window, parameter, CGDrawProc, 1);
  ElementQuartz q;
  if (!BeginElementQuartz(window, e, &q)) return 1;
  gfx::CGContextRef ctx = q.context;
  gfx::CGContextSaveGState(ctx);
  if (IsValidHdl(e->data)) {
    gfx::CGContextSetLineJoin(ctx, gfx::kCGLineJoinRound);
    gfx::CGContextSetMiterLimit(ctx, 1.5);
    if (SetLinePat(e, plain, ctx)) {
      gfx::CGContextSaveGState(ctx);
      SetElementAlpha(window, e, ctx);
      bool layer = BeginSoftShadow(window, e, ctx);
      SetPen(window, e, plain, ctx);
      bool separate = !CallEntryOr(ElementServices(), true, &ElementDrawServices::joinPolyLines);
      if (!plain && g.dash != 0 && !SetElementDash(window, e, ctx)) separate = false;
      LinesPath path = {ctx, window, e, double(q.portRect.bottom - q.portRect.top)};
      const bool opaque = plain || (g.transparency == 0 && g.linePattern < 4);
      if (!separate) MakePath(&path);
      if (g.linePattern >= 4 && !plain) {
        SetForeColor(g.lineForeColor, 1, 1, ctx);
        if (separate) {
          DrawPath(&path, opaque);
        } else {
          gfx::CGContextDrawPath(ctx, gfx::kCGPathStroke);
          MakePath(&path);
        }
        SetCGPattern(ctx, g.lineBackColor, g.linePattern, 2);
      }
      if (separate) DrawPath(&path, opaque);
      else gfx::CGContextDrawPath(ctx, gfx::kCGPathStroke);
      if (layer) gfx::CGContextEndTransparencyLayer(ctx);
      gfx::CGContextRestoreGState(ctx);
    }
  }
  gfx::CGContextRestoreGState(ctx);
  EndElementQuartz(&q);
  if (g.shadow.kind == kShadowInnerLine) LFillCall(window, parameter, CGDrawProc, 1);
  return 1;
}

int16_t HiliteProc(ElementMessageBlock* b) {
  const ElementRec* e = b->element;
  const ElementTableHeader* h = TableHeader(b->table);
  if (h && h->chartPartTable == 1) HilitePolyLine(e->data, e->origin.v, e->origin.h, kHandleCircle, b->erase != 0);
  else HiliteRect(&e->defining, kHandleSquare, b->erase != 0);
  return 1;
}

}  // namespace

int32_t PolyLineClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgElementDraw: return CGDrawProc(window, parameter);
    case kMsgHilite: return HiliteProc(reinterpret_cast<ElementMessageBlock*>(parameter));
    // Resizes, turns and flips map the segment points as the polygon maps its points.
    case kMsgResize:
    case kMsgGroupResize:
    case kMsgRotate: return PolyClass(message, object, parameter);
    default: return ElementClass(message, object, parameter);
  }
}
