// Shared parts of the element draws. See element_drawing.h.
#include "drawing/elements/element_drawing.h"

#include <algorithm>

#include "drawkit/colors.h"
#include "drawkit/dashes.h"
#include "drawkit/large_coords.h"
#include "drawkit/patterns.h"
#include "drawkit/pens.h"
#include "drawkit/shadings.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/table_update.h"
#include "drawkit/update_area.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "platform/windows/windows.h"

namespace {
// Gives element classes a Quartz context and the common steps of drawing into it. A draw calls
// BeginElementQuartz, sets alpha and shadow, fills and strokes, and finishes with
// EndElementQuartz. Since painting a path uses it up, the fill and stroke helpers take a builder
// that can lay the path again. Entries in this record may be null and are tested before they are
// called.
ElementDrawServices gServices = {};
}

// The record is copied, so the caller's own need not outlive the call; null leaves every entry
// empty.
void SetElementDrawServices(const ElementDrawServices* services) {
  gServices = services ? *services : ElementDrawServices{};
}
const ElementDrawServices& ElementServices() { return gServices; }

bool BeginElementQuartz(WindowRef window, const ElementRec* e, ElementQuartz* q) {
  *q = ElementQuartz{nullptr, nullptr, Rect{0, 0, 0, 0}, false};
  // Plain drawing passes over the window's context even while the window updates, since it has to
  // land in the current port.
  if (!IsPlain(e)) {
    if (gfx::CGContextRef ctx = WindowQuartzContext(window)) {
      q->context = ctx;
      q->port = win::GetWindowPort(window);
      q->portRect = win::GetWindowPortBounds(window);
      return true;
    }
  }
  q->port = gfx::GetPort();
  // While a job keeps contexts (printing a page), the port's one is lent again.
  if (!gfx::IsPort(q->port) || gfx::QDBorrowCGContext(q->port, &q->context) != 0) return false;
  // Set only once the context has been borrowed, so EndElementQuartz gives back exactly what was
  // begun here and does nothing for the window's context.
  q->own = true;
  q->portRect = gfx::GetPortBounds(q->port);
  // The context's origin is the surface's; local coordinates start at the port's origin.
  gfx::CGContextTranslateCTM(q->context, -q->portRect.left, q->portRect.top);
  return true;
}

void EndElementQuartz(ElementQuartz* q) {
  if (!q->own) return;
  gfx::QDReturnCGContext(q->port, &q->context);
  q->own = false;
}

double ElementZoom(WindowRef window) {
  if (IAmPrinting) return 1.0;
  const LargeWindowView* v = GetWindowView(window);
  // A missing view or a zero denominator counts as full size, which also avoids the division by
  // zero.
  if (!v || v->zoomDenominator == 0) return 1.0;
  return double(v->zoomNumerator) / v->zoomDenominator;
}

void SetElementAlpha(WindowRef window, const ElementRec* e, gfx::CGContextRef ctx) {
  const LargeWindowView* v = GetWindowView(window);
  if (IsPlain(e) || DrawsPictograph(v)) return;
  gfx::CGContextSetAlpha(ctx, CGFloat((100.0 - e->attr.graphic.transparency) / 100.0));
}

// Keeps a small shadow visible when zoomed out: 1 point at half size would be 0.5 and becomes 1,
// while an offset of 0 stays 0.
double SoftShadowOffset(int8_t points, double scale) {
  double d = points * scale;
  if (d > 0 && d < 1) return 1;
  if (d < 0 && d > -1) return -1;
  return d;
}

// The layer makes the element cast one shadow as a whole instead of one for each path. On true the
// caller must end the layer.
bool BeginSoftShadow(WindowRef window, const ElementRec* e, gfx::CGContextRef ctx) {
  const ShadowRec& s = e->attr.graphic.shadow;
  if (s.kind != kShadowSoft) return false;
  double scale = ElementZoom(window);
  // The vertical offset changes sign because Quartz counts y upward.
  CGSize offset = {CGFloat(SoftShadowOffset(s.offsetH, scale)), CGFloat(SoftShadowOffset(s.offsetV, scale) * -1.0)};
  // Blur settings below 100 (older files) draw sharp rather than negative.
  gfx::CGContextSetShadow(ctx, offset, CGFloat(std::max(0, int(s.pattern) - 100) * 10));
  gfx::CGContextBeginTransparencyLayer(ctx);
  return true;
}

bool SetElementDash(WindowRef window, const ElementRec* e, gfx::CGContextRef ctx) {
  uint8_t dash = e->attr.graphic.dash;
  if (IsPlain(e) || dash == 0) return false;
  float lengths[7] = {};
  uint8_t count = 0;
  GetCGDashData(window, dash, lengths, &count);
  bool round = (dash & kDashRoundEnds) != 0;
  gfx::CGContextSetLineCap(ctx, round ? gfx::kCGLineCapRound : gfx::kCGLineCapButt);
  CGFloat l[7];
  for (int i = 0; i < count && i < 7; ++i) l[i] = CGFloat(lengths[i]);
  gfx::CGContextSetLineDash(ctx, 0, l, count);
  return round;
}

// The path must already be on the context at the call. With a pattern the first pass consumes it,
// so it is built again for the second.
void StrokeWithPattern(gfx::CGContextRef ctx, const ElementRec* e, PathBuilder build, void* data,
                       gfx::CGPathDrawingMode mode) {
  const GraphicElement& g = e->attr.graphic;
  if (g.linePattern > 3 && !IsPlain(e)) {
    SetForeColor(g.lineForeColor, 1, 1, ctx);
    gfx::CGContextDrawPath(ctx, mode);
    build(data);
    SetCGPattern(ctx, g.lineBackColor, g.linePattern, 2);
  }
  gfx::CGContextDrawPath(ctx, mode);
}

void FillBlendOrPicture(WindowRef window, ElementRec* e, gfx::CGContextRef ctx, uint8_t bits, PathBuilder build,
                        void* data) {
  if (!(bits & (kFillBlend | kFillPicture))) return;
  gfx::CGContextSaveGState(ctx);
  build(data);
  // The pictograph wins when both bits are set, but without an installed entry for it the gradient
  // is drawn if its bit is set.
  if ((bits & kFillPicture) && HasEntry(gServices, &ElementDrawServices::drawPicto)) {
    gfx::CGContextClip(ctx);
    gServices.drawPicto(window, e, nullptr);
  } else if (bits & kFillBlend) {
    // The blend takes its box from the path and clips to it itself.
    CGGradClip(ctx, &e->attr.graphic);
  }
  // Removes the clip, which would otherwise cut off the outline drawn afterwards.
  gfx::CGContextRestoreGState(ctx);
}

void StrokeElementOutline(WindowRef window, const ElementRec* e, gfx::CGContextRef ctx, PathBuilder build, void* data,
                          gfx::CGPathDrawingMode mode) {
  // An element without a line ends here, before the graphics state is saved.
  if (!SetLinePat(e, IsPlain(e), ctx)) return;
  gfx::CGContextSaveGState(ctx);
  SetPen(window, e, IsPlain(e), ctx);
  build(data);
  SetElementDash(window, e, ctx);
  StrokeWithPattern(ctx, e, build, data, mode);
  gfx::CGContextRestoreGState(ctx);
}
