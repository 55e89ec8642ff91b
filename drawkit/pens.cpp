// Pen widths, pen geometry and polygons through Quartz. See pens.h.
#include "drawkit/pens.h"

#include "platform/graphics/port.h"

namespace {

// The QuickDraw width of a pen, at least 1 pixel; hilite adds 8 points.
int16_t PenPixels(WindowRef window, int32_t width, bool hilite) {
  if (hilite) width += 2048;
  const LargeWindowView* w = GetWindowView(window);
  // The hilite extra is already in the width, so it is scaled along with the pen; SetPen instead
  // adds its 8 pixels after scaling.
  if (w && w->pictoMode) width = PictoScalePen(window, width);
  int16_t p = LCStoQD(window, width);
  return p < 1 ? 1 : p;
}

void AddPolygonPath(gfx::CGContextRef context, gfx::PolyHandle polygon) {
  int n = gfx::PolyPointCount(polygon);
  if (n <= 0) return;
  const gfx::Polygon* p = *polygon;
  gfx::CGContextBeginPath(context);
  gfx::CGContextMoveToPoint(context, p->polyPoints[0].h, p->polyPoints[0].v);
  for (int i = 1; i < n; ++i) gfx::CGContextAddLineToPoint(context, p->polyPoints[i].h, p->polyPoints[i].v);
  // Closing adds the edge back to the first point, so a framed polygon has no gap there.
  gfx::CGContextClosePath(context);
}

}  // namespace

int32_t PictoScalePen(WindowRef window, int32_t width) {
  const LargeWindowView* w = GetWindowView(window);
  if (!w) return width;
  const LargeRect& first = w->pictoDestination;
  const LargeRect& second = w->pictoSource;
  int32_t w1 = first.right - first.left, h1 = first.bottom - first.top;
  int32_t w2 = second.right - second.left, h2 = second.bottom - second.top;
  // An empty rectangle gives no scale, and an empty source would divide by zero, so the width is
  // kept.
  if (w1 == 0 || h1 == 0 || w2 == 0 || h2 == 0) return width;
  int32_t a = w1 * width / w2, b = h1 * width / h2;
  // The smaller of the two scales wins: a 100 by 100 source drawn 200 wide and 300 high turns
  // width 256 into 512, not 768.
  return a < b ? a : b;
}

void SetPen(WindowRef window, const ElementRec* element, bool hilite, gfx::CGContextRef context) {
  int32_t w = element->attr.graphic.penWidth;
  const LargeWindowView* view = GetWindowView(window);
  if (context) {
    double zoom = view && view->zoomDenominator ? double(view->zoomNumerator) / view->zoomDenominator : 1.0;
    // Fractional widths are kept and no one-pixel minimum applies: penWidth 512 at zoom 2/1 gives
    // 4.0, or 8.0 hilited.
    gfx::CGContextSetLineWidth(context, CGFloat((w / 256.0) * zoom + (hilite ? 4.0 : 0.0)));
    return;
  }
  int32_t pixels;
  if (!window) {
    pixels = w >> 8;
  } else {
    if (view && view->pictoMode) w = PictoScalePen(window, w);
    pixels = LCStoQD(window, w);
  }
  // Width 0 stays 0, so an element without a pen draws no line unless it is hilited.
  if (w > 0 && pixels < 1) pixels = 1;
  gfx::PenSize(pixels, pixels);
  if (hilite) gfx::PenSize(pixels + 8, pixels + 8);
}

void RectAndPen(WindowRef window, Rect* r, int32_t width, bool hilite) {
  int16_t p = PenPixels(window, width, hilite), h = int16_t(p / 2);
  if (h == 0) {
    r->right++, r->bottom++;
    return;
  }
  r->left = int16_t(r->left - h), r->top = int16_t(r->top - h);
  // An odd pen needs one pixel more on the far side: for p = 5, edges 10 and 50 become 8 and 53,
  // and the frame drawn inside them is centred on the old edges.
  r->right = int16_t(r->right + h + p % 2), r->bottom = int16_t(r->bottom + h + p % 2);
}

void LineAndPen(WindowRef window, Rect* line, int32_t width, bool hilite) {
  int16_t h = int16_t(PenPixels(window, width, hilite) / 2);
  // The rectangle holds the two end points of a line, so both move up and left by half the pen
  // instead of spreading apart.
  line->top = int16_t(line->top - h), line->left = int16_t(line->left - h);
  line->bottom = int16_t(line->bottom - h), line->right = int16_t(line->right - h);
}

void PointAndPen(WindowRef window, Point* pt, int32_t width, bool hilite) {
  int16_t h = int16_t(PenPixels(window, width, hilite) / 2);
  pt->v = int16_t(pt->v - h), pt->h = int16_t(pt->h - h);
}

void CGPaintPoly(gfx::CGContextRef context, gfx::PolyHandle polygon) {
  AddPolygonPath(context, polygon);
  // Fills by the nonzero winding rule and consumes the path, so each paint or frame call builds
  // its own.
  gfx::CGContextFillPath(context);
}

void CGFramePoly(gfx::CGContextRef context, gfx::PolyHandle polygon) {
  AddPolygonPath(context, polygon);
  gfx::CGContextStrokePath(context);
}
