// The shared draw of ovals and rounded rectangles. See closed_shape.h.
#include "drawing/elements/closed_shape.h"

#include "drawkit/colors.h"
#include "drawing/elements/element_drawing.h"
#include "drawkit/patterns.h"
#include "drawkit/pens.h"
#include "drawkit/rotation.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/table_update.h"

namespace {

// Draws a closed shape whose outline comes from a callback, from shadows through fill to outline.
// ShapePath carries what the callback needs through the untyped data pointer of BuildShape, and
// the fill and stroke helpers call BuildShape whenever they need the path afresh. DrawClosedShape
// keeps turn, alpha and soft shadow inside one saved graphics state, with the copies made through
// self before and after it.
struct ShapePath {
  gfx::CGContextRef context;
  WindowRef window;
  const ElementRec* element;
  const Rect* portRect;
  ShapePathAdder add;
};
void BuildShape(void* data) {
  ShapePath* p = static_cast<ShapePath*>(data);
  gfx::CGContextBeginPath(p->context);
  p->add(p->context, p->window, p->element, p->portRect);
}

}  // namespace

// The order matters. Doubling and then moving by 10 gives tx = 0 * 1 + 0 * 0 + 10 = 10; moving
// first and then doubling gives tx = 10 * 2 = 20.
CGAffineTransform ConcatTransforms(const CGAffineTransform& m, const CGAffineTransform& n) {
  return CGAffineTransform{m.a * n.a + m.b * n.c,         m.a * n.b + m.b * n.d,
                           m.c * n.a + m.d * n.c,         m.c * n.b + m.d * n.d,
                           m.tx * n.a + m.ty * n.c + n.tx, m.tx * n.b + m.ty * n.d + n.ty};
}

void FillInBothColours(gfx::CGContextRef ctx, const GraphicElement& g, PathBuilder build, void* data) {
  gfx::CGContextSaveGState(ctx);
  build(data);
  if (g.fillPattern >= 4) {
    SetBackColor(g.fillForeColor, 1, 1, ctx);
    gfx::CGContextFillPath(ctx);
    // Filling uses up the context's current path, so the pattern needs it built again.
    build(data);
    SetCGPattern(ctx, g.fillBackColor, g.fillPattern, 0);
  }
  gfx::CGContextFillPath(ctx);
  gfx::CGContextRestoreGState(ctx);
}

int16_t DrawClosedShape(WindowRef window, intptr_t parameter, ShapeDrawProc self, ShapePathAdder add,
                        bool penFirst) {
  ElementRec* e = reinterpret_cast<ElementRec*>(parameter);
  const GraphicElement& g = e->attr.graphic;
  bool plain = IsPlain(e);
  // Called before the element's own drawing, so that the element covers its shadow copies where
  // they overlap.
  if (g.shadow.kind == kShadowOffset) ShadowCall(window, parameter, self, 1);
  ElementQuartz q;
  if (!BeginElementQuartz(window, e, &q)) return 1;
  gfx::CGContextRef ctx = q.context;
  ShapePath path = {ctx, window, e, &q.portRect, add};
  gfx::CGContextSaveGState(ctx);
  RotateContextAboutCenterPoint(window, ctx, &q.portRect, WRotationToRealRotation(e->rotation),
                                CalcCenterOfRotation(e));
  SetElementAlpha(window, e, ctx);
  bool layer = BeginSoftShadow(window, e, ctx);
  if (penFirst) SetPen(window, e, plain, ctx);
  uint8_t bits = GetFillBits(&g, plain);
  // Highlight wins over the pattern when both bits are set.
  if (bits & kFillHilite) SetHiliteFill(ctx);
  else if (bits & kFillPattern) SetFillPat(&g, ctx);
  if (bits & (kFillHilite | kFillPattern)) FillInBothColours(ctx, g, BuildShape, &path);
  FillBlendOrPicture(window, e, ctx, bits, BuildShape, &path);
  StrokeElementOutline(window, e, ctx, BuildShape, &path, gfx::kCGPathStroke);
  // The layer was begun inside the saved state and has to end before that state is restored.
  if (layer) gfx::CGContextEndTransparencyLayer(ctx);
  gfx::CGContextRestoreGState(ctx);
  EndElementQuartz(&q);
  if (g.shadow.kind == kShadowInnerLine) LFillCall(window, parameter, self, 1);
  return 1;
}
