// Label drawing with Quartz. See label_drawing.h.
#include "chart/axes/label_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "chart/axes/label_layout.h"
#include "chart/axes/label_records.h"
#include "chart/engine/chart_state.h"
#include "drawkit/cg_poly_block.h"
#include "drawkit/colors.h"
#include "drawing/elements/element_drawing.h"
#include "drawkit/large_coords.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/table_update.h"
#include "platform/graphics/gworld.h"
#include "platform/graphics/port.h"
#include "platform/memory/owned_handle.h"
#include "platform/text/port_text.h"

namespace {

int16_t gAllBits = 0;

bool IsRotated(const ElementRec* e) { return (e->flags & kElemLabelRotated) != 0; }

// The scale of the label's frame: the zoom, or the pictograph mapping's
// ratio of heights while the window draws mapped.
double LabelScale(WindowRef window, bool* mapped) {
  const LargeWindowView* v = GetWindowView(window);
  *mapped = v && v->pictoMode;
  double s = v && v->zoomDenominator ? double(v->zoomNumerator) / v->zoomDenominator : 1.0;
  // The mapping replaces the zoom instead of multiplying it: a source 200 high drawn 100 high
  // gives 0.5. If either height is 0 the zoom stays in force.
  if (*mapped) {
    int32_t from = v->pictoSource.bottom - v->pictoSource.top;
    int32_t to = v->pictoDestination.bottom - v->pictoDestination.top;
    if (from != 0 && to != 0) s = double(to) / from;
  }
  return s;
}

// A pictograph draws its labels opaque; a page's reduced copy keeps them as
// the page shows them.
bool OpaqueLabels(WindowRef window) { return DrawsPictograph(GetWindowView(window)); }

// Alpha of the label; a transparency above 100 is reset to 0 in the element.
void SetLabelAlpha(ElementRec* e, WindowRef window, gfx::CGContextRef ctx) {
  if (e->attr.text.transparency > 100) e->attr.text.transparency = 0;
  // A transparency of 25 gives alpha 0.75; a pictograph leaves the context's alpha alone.
  if (!OpaqueLabels(window)) gfx::CGContextSetAlpha(ctx, CGFloat((100.0 - e->attr.text.transparency) / 100.0));
}

// Works without a label record, since the corners need only the element's own points; grow stays
// 0, so they are not widened.
bool RotatedCorners(const ElementRec* e, LargePoint corners[4]) {
  LabelRotateState r;
  SetupRotate(e, &r, Handle());
  GetRotatedPoly(&r);
  std::copy(r.poly, r.poly + 4, corners);
  return true;
}

}  // namespace

int16_t GetAllBits() { return gAllBits; }
void SetAllBits(int16_t value) { gAllBits = value; }

void InstallLabelDrawing() { SetRotatedLabelCornersProc(RotatedCorners); }

// Clears the whole state first, so without a large enough record the width and height stay 0,
// which makes GetRotatedTransform fail but does not matter to GetRotatedPoly. The element's
// defining rectangle is read as two free points, p1 and p2, and its origin as the third.
int16_t SetupRotate(const ElementRec* e, LabelRotateState* r, Handle record) {
  *r = LabelRotateState{};
  r->bounds = e->bounds;
  r->p1 = LargePoint{e->defining.top, e->defining.left};
  r->p2 = LargePoint{e->defining.bottom, e->defining.right};
  r->p3 = e->origin;
  r->flag2 = e->flags & 0x2;
  r->element = e;
  if (record && mem::GetSize(record) >= int32_t(sizeof(LabelRecord))) {
    LabelRecord h;
    std::memcpy(&h, *record, sizeof h);
    r->width = h.width;
    r->height = h.height;
  }
  return 1;
}

// Derives the text matrix in 1/256 units from the edges p1 to p2 (along the text) and p1 to p3
// (down the label). An upright label 12800 wide has w = 50, so a = 12800 / 50 = 256, or 1.0. The
// signs of b and c are turned because v grows downwards while Quartz's y grows upwards. On failure
// the matrix is left all zero.
bool GetRotatedTransform(LabelRotateState* r) {
  r->a = r->b = r->c = r->d = 0;
  int32_t w = r->width / 256, h = r->height / 256;
  // A label smaller than a point has no direction to draw its text in.
  if (w == 0 || h == 0) return false;
  LargePoint o{r->bounds.top, r->bounds.left};
  double p1h = r->p1.h - o.h, p1v = r->p1.v - o.v;
  double p2h = r->p2.h - o.h, p2v = r->p2.v - o.v;
  double p3h = r->p3.h - o.h, p3v = r->p3.v - o.v;
  r->a = int32_t((p2h - p1h) / w);
  r->b = -int32_t((p2v - p1v) / w);
  r->c = -int32_t((p3h - p1h) / h);
  r->d = int32_t((p3v - p1v) / h);
  return true;
}

// Corners run p3, p1, p2 and then the point completing the parallelogram: p1 at (0, 0), p2 at h
// 100 and p3 at v 20 put the fourth at h 100, v 20. CGDrawLabel relies on the first being p3, the
// start of the text's lower edge.
int16_t GetRotatedPoly(LabelRotateState* r) {
  r->poly[0] = r->p3;
  r->poly[1] = r->p1;
  r->poly[2] = r->p2;
  r->poly[3] = LargePoint{r->p2.v + r->p3.v - r->p1.v, r->p2.h + r->p3.h - r->p1.h};
  if (r->grow <= 0) return 0;
  // Here the outline is the bounding rectangle, widened by 2 points at both ends of the text's
  // direction. That direction is read from a and b, so they must be set beforehand; at a slant, or
  // with both zero, the rectangle stays as it is.
  if (r->flag2) {
    LargeRect b = r->bounds;
    if (r->a == 0 && r->b != 0) {
      b.top -= 512;
      b.bottom += 512;
    } else if (r->a != 0 && r->b == 0) {
      b.left -= 512;
      b.right += 512;
    }
    r->poly[0] = LargePoint{b.top, b.left};
    r->poly[1] = LargePoint{b.top, b.right};
    r->poly[2] = LargePoint{b.bottom, b.right};
    r->poly[3] = LargePoint{b.bottom, b.left};
    return 0;
  }
  LargeRect grown = r->bounds;
  InsetLRect(&grown, -512, -512);
  // Stretching the corners from the old bounds to bounds 2 points larger on each side keeps a
  // slanted outline slanted.
  for (LargePoint& p : r->poly) MapLPoint(&p, &r->bounds, &grown);
  return 0;
}

std::vector<Point> GetBoundPoly(WindowRef window, const ElementRec* e) {
  std::vector<Point> out;
  LargePoint p[4];
  if (IsRotated(e)) {
    RotatedCorners(e, p);
  } else {
    const LargeRect& b = e->bounds;
    p[0] = LargePoint{b.top, b.right};
    p[1] = LargePoint{b.bottom, b.right};
    p[2] = LargePoint{b.bottom, b.left};
    p[3] = LargePoint{b.top, b.left};
  }
  // Five points come out, the last repeating the first (4 % 4 = 0), so the outline is closed.
  for (int i = 0; i <= 4; ++i) {
    Point q;
    LargeToLocal(window, p[i % 4], &q);
    out.push_back(q);
  }
  return out;
}

// The caller owns the returned handle, which is null when memory runs out. The transform is six
// values in the order a, b, c, d, tx, ty; it matters only with a positive grow, where
// GetRotatedPoly reads a and b.
Handle GetBoundLPoly(WindowRef, const ElementRec* e, const int32_t* transform, int16_t grow) {
  Handle h = mem::NewClearHandle(5 * int32_t(sizeof(LargePoint)));
  if (!h) return h;
  LargePoint p[5];
  if (IsRotated(e)) {
    LabelRotateState r;
    SetupRotate(e, &r, Handle());
    r.grow = grow;
    if (transform) {
      r.a = transform[0];
      r.b = transform[1];
      r.c = transform[2];
      r.d = transform[3];
      r.tx = transform[4];
      r.ty = transform[5];
    }
    GetRotatedPoly(&r);
    std::copy(r.poly, r.poly + 4, p);
  } else {
    // An unrotated label is widened by 2 points left and right whatever grow says.
    LargeRect b = e->bounds;
    b.left -= 512;
    b.right += 512;
    p[0] = LargePoint{b.top, b.right};
    p[1] = LargePoint{b.bottom, b.right};
    p[2] = LargePoint{b.bottom, b.left};
    p[3] = LargePoint{b.top, b.left};
  }
  p[4] = p[0];
  std::memcpy(*h, p, sizeof p);
  return h;
}

// Paints the box beneath the text, or a solid black shape for a plain element. Each GetBoundCGPoly
// is matched by a TossCGPoly, and the saved graphics state keeps the box's alpha and colours away
// from the text drawn afterwards.
void DrawLabelBox(WindowRef window, ElementRec* e) {
  const TextElement& t = e->attr.text;
  if (IsPlain(e)) {
    ElementQuartz q;
    if (!BeginElementQuartz(window, e, &q)) return;
    gfx::CGContextSaveGState(q.context);
    gfx::CGContextSetRGBFillColor(q.context, 0, 0, 0, 1);
    CGPaintCGPoly(q.context, GetBoundCGPoly(window, e));
    gfx::CGContextRestoreGState(q.context);
    TossCGPoly();
    EndElementQuartz(&q);
    return;
  }
  uint8_t p = t.boxPattern, f = t.boxForeColor, k = t.boxBackColor;
  // Pattern 1 means no box, so nothing is opened that would need ending.
  if (p == 1) return;
  ElementQuartz q;
  if (!BeginElementQuartz(window, e, &q)) return;
  gfx::CGContextRef ctx = q.context;
  Handle poly = GetBoundCGPoly(window, e);
  gfx::CGContextSaveGState(ctx);
  SetLabelAlpha(e, window, ctx);
  // A true pattern takes two coats: a solid one in the fore colour, then the pattern in the back
  // colour over it. Pattern 2 is solid back colour, and 0 and 3 are solid fore colour.
  if (p > 3) {
    SetBackColor(f, 1, 1, ctx);
    CGPaintCGPoly(ctx, poly);
    SetCGPattern(ctx, k, p, 0);
    CGPaintCGPoly(ctx, poly);
  } else if (p == 2) {
    SetForeColor(k, 1, 1, ctx);
    SetBackColor(k, 1, 1, ctx);
    CGPaintCGPoly(ctx, poly);
  } else {
    SetForeColor(f, 1, 1, ctx);
    // Only this solid case swaps colour 1 for ReplaceBlackColor, and only when that is not
    // negative.
    SetBackColor(ReplaceBlackColor >= 0 && f == 1 ? ReplaceBlackColor : f, 1, 1, ctx);
    CGPaintCGPoly(ctx, poly);
  }
  TossCGPoly();
  gfx::CGContextRestoreGState(ctx);
  EndElementQuartz(&q);
}

// Returns 1 for a plain element, which has only its box drawn, and 0 otherwise, even when the
// drawing could not begin.
int16_t CGDrawLabel(WindowRef window, ElementRec* e) {
  bool mapped = false;
  double s = LabelScale(window, &mapped);
  // This global is overwritten for each label, before anything of it is drawn.
  newBaselineCalc = e->flags & kElemNewBaseline;
  DrawLabelBox(window, e);
  // A hit test needs only the label's black shape: its text, drawn in the
  // label's colour over it, would hide the hit under a glyph.
  if (IsPlain(e)) return 1;
  ElementQuartz q;
  if (!BeginElementQuartz(window, e, &q)) return 0;
  gfx::CGContextRef ctx = q.context;
  const TextElement& t = e->attr.text;
  // The owner frees the record on every way out; the bare handle beside it is only borrowed.
  const mem::OwnedHandle ownedRecord(GetLabelRecord(e));
  const Handle record = ownedRecord.Get();
  LabelDrawState state;
  state.fontFamily = t.font;
  bool drawText = false;
  if (record && mem::GetSize(record) >= int32_t(sizeof(LabelRecord))) {
    SetupLabel(&state, reinterpret_cast<const LabelRecord*>(*record), mem::GetSize(record));
    // An empty text draws nothing; the box is already painted.
    drawText = !state.text.empty();
  }
  // Keeps the low three bits and the top bit, so 0x8A becomes 0x82.
  state.alignment = int16_t(t.alignment & 0x87);
  state.textSize = int8_t(t.size);
  LabelRotateState r;
  SetupRotate(e, &r, record);
  LargePoint anchor;
  if (IsRotated(e)) {
    if (!GetRotatedTransform(&r)) drawText = false;
    GetRotatedPoly(&r);
    anchor = r.poly[0];
  } else {
    // 256 stands for 1.0, making this the identity matrix. The anchor is the lower left corner,
    // matching the rotated case.
    r.a = r.d = 256;
    anchor = LargePoint{e->defining.bottom, e->defining.left};
  }
  // A matrix with a zero determinant flattens the text to a line or a point. A quarter turn
  // passes: 0 * 0 - 256 * -256 = 65536.
  if (double(r.a) * r.d - double(r.b) * r.c == 0) drawText = false;
  if (drawText) {
    CGPoint at = LargeToCGLocal(window, anchor, &q.portRect);
    gfx::CGContextSaveGState(ctx);
    gfx::CGContextSaveGState(ctx);
    gfx::CGContextConcatCTM(ctx, CGAffineTransform{CGFloat(r.a / 256.0), CGFloat(r.b / 256.0), CGFloat(r.c / 256.0),
                                                   CGFloat(r.d / 256.0), at.x, at.y});
    // Scaling after the matrix is concatenated applies it in the label's own axes, so the text is
    // sized first and then turned and moved to the anchor.
    gfx::CGContextScaleCTM(ctx, CGFloat(s), CGFloat(s));
    Rect px;
    LargeRectToRect(window, &e->bounds, &px);
    // The anchor is the origin and the box lies above it: 120 by 40 pixels gives top -40, left 0,
    // bottom 0, right 120.
    Rect box{int16_t(-(px.bottom - px.top)), 0, 0, int16_t(px.right - px.left)};
    // The text colour is the stroke and fill colour, and the styles carry it.
    SetForeColor(t.color, 1, 1, ctx);
    SetBackColor(t.color, 1, 1, ctx);
    float rgb[5] = {0, 0, 0, 1, 1};
    uint8_t spot = 0;
    char name[256] = "";
    GetColorData(t.color, false, rgb, &spot, name);
    state.hasColor = true;
    state.color = txt::RGBColor16{uint16_t(rgb[0] * 65535 + 0.5f), uint16_t(rgb[1] * 65535 + 0.5f),
                                  uint16_t(rgb[2] * 65535 + 0.5f)};
    SetLabelAlpha(e, window, ctx);
    bool shadow = t.shadow.kind == kShadowSoft;
    if (shadow) {
      double z = IAmPrinting ? 1.0 : s;
      // The vertical offset changes sign because Quartz's y grows upwards.
      CGSize offset = {CGFloat(SoftShadowOffset(t.shadow.offsetH, z)),
                       CGFloat(SoftShadowOffset(t.shadow.offsetV, z) * -1.0)};
      gfx::CGContextSetShadow(ctx, offset, 20.0f);
    }
    // The text goes round the context's alpha and shadow, so a layer
    // composites it with them.
    bool layer = shadow || (!OpaqueLabels(window) && t.transparency > 0);
    if (layer) gfx::CGContextBeginTransparencyLayer(ctx);
    // The size is passed as 16.16 fixed point, so 12 becomes 786432.
    CGContextRenderLabel(ctx, state, Fixed(state.textSize) << 16, t.style, box);
    if (layer) gfx::CGContextEndTransparencyLayer(ctx);
    gfx::CGContextRestoreGState(ctx);
    gfx::CGContextRestoreGState(ctx);
  }
  EndElementQuartz(&q);
  return 0;
}

// Finds the centre of a symbol's ink by drawing the character into a 1-bit offscreen world and
// scanning its pixels. Returns 1 without an element or without ink, and 2000 when the world cannot
// be made; in these cases the output is untouched.
int16_t GetSymbolOffset(int16_t n, LargePoint* out) {
  const ElementRec* e = ElementAt(theEHH, n);
  if (!e) return 1;
  TextElement info = e->attr.text;
  char text[2] = {char(info.labelTextId & 0xFF), 0};
  int32_t width = 0, height = 0;
  int16_t descent = CalcTextSize(SymbolCharacterText(uint8_t(text[0])).c_str(), info, &width, &height);
  width /= 256;
  height /= 256;
  gfx::Port world;
  if (gfx::NewGWorld(&world, 1, Rect{0, 0, int16_t(height + 1), int16_t(width + 1)}) != 0) return 2000;
  const mem::Owned<gfx::Port> ownedWorld(world, &gfx::DisposePort);
  gfx::Port saved = gfx::GetPort();
  // Font, size and face belong to the current port, so the world must be current before they are
  // set; the old port is put back before the world is disposed of on return.
  gfx::SetPort(world);
  gfx::TextFont(info.font);
  gfx::TextSize(int8_t(info.size));
  gfx::TextFace(info.style);
  // The pen sits on the baseline, which leaves the descent visible below it.
  gfx::MoveTo(0, height - descent);
  txt::DrawChar(text[0]);
  // The ink's extent; columns count from 1, and the last column is left out.
  int top = -1, bottom = -1, left = -1, right = -1;
  for (int v = 0; v <= height; ++v)
    for (int h = 0; h <= width; ++h) {
      if (!gfx::GetPixel(h, v)) continue;
      int x = h + 1;
      if (top < 0) top = v;
      bottom = v;
      if (left < 0 || x < left) left = x;
      if (x < width + 1 && x > right) right = x;
    }
  gfx::SetPort(saved);
  if (top < 0 || left < 0 || right < 0) return 1;

  // Adds half a point because rows count from 0: ink in rows 2 to 9 gives 11 * 128 + 128 = 1536,
  // or 6 points, midway between edges 2 and 10. Columns count from 1, so half a point comes off
  // instead: 3 to 8 gives 1280, or 5 points.
  out->v = (bottom + top) * 256 / 2 + 128;
  out->h = (right + left) * 256 / 2 - 128;
  return 0;
}
