// Gradient blends drawn as stepped shapes. See blends.h.
#include "drawkit/blends.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "drawkit/colors.h"
#include "drawkit/color_management.h"
#include "drawkit/color_mode.h"
#include "drawkit/large_coords.h"
#include "drawkit/shadings.h"
#include "foundation/handles.h"
#include "platform/graphics/color_space.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/memory/owned_handle.h"

// The square root of 2, less 1. InitBlend grows the half sides of an oval blend by this share, so
// that the ellipse passes through the corners of the rectangle it has to cover.
const double SquareRtOf2m1 = 0.41421356237309503;

namespace {

bool Linear(int kind) { return kind == kBlendLinear || kind == kBlendMirroredLinear; }

// The blend arithmetic runs over seven words from red on, so the colour components must stay
// adjacent 16-bit fields of AColor.
int16_t* Words(AColor* c) { return &c->red; }
const int16_t* Words(const AColor* c) { return &c->red; }

// The QuickDraw rectangle r mapped from the frame `from` onto `to`.
void MapRectQD(Rect* r, const Rect& from, const Rect& to) {
  int fw = from.right - from.left, fh = from.bottom - from.top;
  // A frame without width or height has no scale; the rectangle is left as it is instead of
  // dividing by zero.
  if (fw == 0 || fh == 0) return;
  int tw = to.right - to.left, th = to.bottom - to.top;
  auto mh = [&](int h) { return int16_t((h - from.left) * tw / fw + to.left); };
  auto mv = [&](int v) { return int16_t((v - from.top) * th / fh + to.top); };
  *r = Rect{mv(r->top), mh(r->left), mv(r->bottom), mh(r->right)};
}

// Writes points into the record's QuickDraw polygon and paints it.
void PaintQDPoly(BlendRec* b, const Point* pts, int count) {
  // A polygon needs 10 bytes of head (size and bounds) and 4 a point, so 30 for a diamond. With a
  // missing or too small handle nothing is drawn.
  if (!b->poly || mem::GetSize(b->poly) < 10 + 4 * count) return;
  gfx::Polygon* p = reinterpret_cast<gfx::Polygon*>(*b->poly);
  p->polySize = int16_t(10 + 4 * count);
  p->polyBBox = b->stepRect;
  std::memcpy(p->polyPoints, pts, sizeof(Point) * size_t(count));
  gfx::PaintPoly(gfx::PolyHandle(b->poly));
}

// Writes points into the record's Quartz polygon, then fills and frames it.
void PaintCGPoly(BlendRec* b, const CGPoint* pts, int count, const CGRect& bounds) {
  if (!b->cgPoly || mem::GetSize(b->cgPoly) < int32_t(sizeof(CGPolyHead) + 8 * count)) return;
  CGPolyHead head{count, bounds};
  std::memcpy(*b->cgPoly, &head, sizeof head);
  std::memcpy(*b->cgPoly + sizeof head, pts, sizeof(CGPoint) * size_t(count));
  gfx::CGContextRef ctx = b->context;
  gfx::CGContextBeginPath(ctx);
  gfx::CGContextMoveToPoint(ctx, pts[0].x, pts[0].y);
  for (int i = 1; i < count; ++i) gfx::CGContextAddLineToPoint(ctx, pts[i].x, pts[i].y);
  gfx::CGContextClosePath(ctx);
  // Fill and stroke have the same colour, set by SetStepColor; the stroke covers the thin seam
  // that smoothed edges would leave between neighbouring bands.
  gfx::CGContextDrawPath(ctx, gfx::kCGPathFillStroke);
}

// Sets the step colour: Quartz fill and stroke in the internal space, or the
// QuickDraw foreground colour.
void SetStepColor(BlendRec* b, const AColor& c) {
  b->current1 = b->current2 = c;
  gfx::PenPat(gfx::kBlackPat);
  if (b->context) {
    gfx::CGColorSpaceRef space = GetQPInternalColorSpace();
    gfx::CGContextSetFillColorSpace(b->context, space);
    gfx::CGContextSetStrokeColorSpace(b->context, space);
    // Components run from 0 to 10000 and Quartz wants 0 to 1, so 2500 becomes 0.25. The count has
    // to suit the colour space: four inks and alpha, or three colours and alpha with the fifth
    // value left over.
    CGFloat v[5];
    if (DrawingInCMYK()) {
      v[0] = c.cyan / 10000.0f, v[1] = c.magenta / 10000.0f, v[2] = c.yellow / 10000.0f;
      v[3] = c.black / 10000.0f, v[4] = 1.0f;
    } else {
      v[0] = c.red / 10000.0f, v[1] = c.green / 10000.0f, v[2] = c.blue / 10000.0f, v[3] = 1.0f, v[4] = 1.0f;
    }
    gfx::CGContextSetFillColor(b->context, v);
    gfx::CGContextSetStrokeColor(b->context, v);
  } else {
    RGBColor rgb;
    AColorToRGBColor(c, &rgb);
    gfx::RGBForeColor(rgb);
  }
}

// All wedges of a Quartz arc blend in one pass, each from its angle in the
// direction of the sweep.
void DrawCGArcs(BlendRec* b) {
  const CGRect& e = b->cgElementRect;
  float w = e.size.width, h = e.size.height;
  // The radius is the diagonal, so the wedges reach the corners from a centre anywhere in the
  // rectangle.
  float r = std::sqrt(w * w + h * h);
  // vPercent counts down from the top while Quartz counts up, hence the subtraction from the upper
  // edge.
  float cx = e.origin.x + w * b->hPercent / 100.0f, cy = e.origin.y + h - h * b->vPercent / 100.0f;
  gfx::CGContextRef ctx = b->context;
  gfx::CGContextSaveGState(ctx);
  gfx::CGContextTranslateCTM(ctx, cx, cy);
  gfx::CGContextRotateCTM(ctx, float(b->startAngle * M_PI / 180.0));
  // Angle of one wedge: a sweep of -360 in 36 steps gives -10 degrees, and the negative sign
  // selects the clockwise direction in CGContextAddArc.
  float a = float(b->sweep * M_PI / 180.0 / b->steps);
  for (int16_t j = 0; j < b->steps; ++j) {
    AColor c;
    CalcAColor(b, &c, j);
    SetStepColor(b, c);
    gfx::CGContextBeginPath(ctx);
    gfx::CGContextMoveToPoint(ctx, 0, 0);
    gfx::CGContextAddArc(ctx, 0, 0, r, 0, a, a < 0 ? 1 : 0);
    gfx::CGContextClosePath(ctx);
    gfx::CGContextDrawPath(ctx, gfx::kCGPathFillStroke);
    // The coordinate system is turned by one wedge instead of adding up angles, so the next path
    // again starts at 0. Restoring the state afterwards undoes the turns and the shift.
    gfx::CGContextRotateCTM(ctx, a);
  }
  gfx::CGContextRestoreGState(ctx);
}

void DrawCGOval(BlendRec* b) {
  const CGRect& s = b->cgStepRect;
  float w = s.size.width, h = s.size.height;
  if (w <= 0 || h <= 0) return;
  gfx::CGContextRef ctx = b->context;
  gfx::CGContextSaveGState(ctx);
  gfx::CGContextBeginPath(ctx);
  gfx::CGContextTranslateCTM(ctx, s.origin.x + w / 2, s.origin.y + h / 2);
  // A circle on the shorter side is stretched to the longer one: at 200 by 100 the radius is 50
  // and the x scale 2, which gives a half width of 100. The early return above keeps the division
  // from meeting a zero side.
  if (w > h) {
    gfx::CGContextScaleCTM(ctx, w / h, 1.0f);
    gfx::CGContextAddArc(ctx, 0, 0, h / 2, 0, float(2 * M_PI), 0);
  } else {
    gfx::CGContextScaleCTM(ctx, 1.0f, h / w);
    gfx::CGContextAddArc(ctx, 0, 0, w / 2, 0, float(2 * M_PI), 0);
  }
  gfx::CGContextClosePath(ctx);
  // The path is already placed in the context and is not part of the saved state, so it outlives
  // the restore and is filled afterwards.
  gfx::CGContextRestoreGState(ctx);
  gfx::CGContextFillPath(ctx);
}

}  // namespace

// On screen more bands than pixels are of no use: 64 steps in 20 by 30 become 31. Printing keeps
// the number asked for. The minimum of 4 also keeps the divisions by steps - 1 and the turn of a
// mirrored blend sound.
int16_t BlendSteps(int steps, float width, float height) {
  if (!IAmPrinting) {
    float most = std::max(width + 1, height + 1);
    if (float(steps) > most) steps = int(most);
  }
  return int16_t(steps < 4 ? 4 : steps);
}

// Nibble 0 stands for 0 percent, 7 for 50 and 14 for 100.
int16_t BlendCentrePercent(int nibble) { return int16_t((nibble & 0xF) * 50 / 7); }

// Old fill codes become a kind, a centre byte (vertical in the high nibble, horizontal in the low)
// and 64 steps. 0x7E puts the centre at the middle of the right side, 0xE7 at the middle of the
// bottom and 0x77 in the middle. Other codes pass unchanged.
void MapOldSpecialFills(uint8_t* blend, uint8_t* centre, uint8_t* steps) {
  switch (*blend) {
    case 1: case 4: *blend = 1, *centre = 0x7E, *steps = 64; break;
    case 2: case 5: *blend = 1, *centre = 0xE7, *steps = 64; break;
    case 3: case 6: *blend = 4, *centre = 0x77, *steps = 64; break;
    default: break;
  }
}

void AColorToRGBColor(const AColor& c, RGBColor* out) {
  // Scales 0 to 10000 up to 0 to 65535, dropping the fraction: 5000 gives 32767.
  auto w = [](int16_t v) { return uint16_t(double(v) / 10000.0 * 65535.0); };
  *out = RGBColor{w(c.red), w(c.green), w(c.blue)};
}

// Has to run before InitBlendColors, which derives the increments from the exchanged colours and
// reads the swapped mark.
void SwapColors(BlendRec* b) {
  std::swap(b->startColor, b->endColor);
  b->swapped = 1;
}

void InitBlendColors(BlendRec* b) {
  // The first and last steps carry the end colours, so there is one interval fewer than steps: 0
  // to 10000 in 5 steps goes up by 2500.
  int m = b->steps - 1;
  if (m < 1) m = 1;
  const int16_t* s = Words(&b->startColor);
  const int16_t* e = Words(&b->endColor);
  for (int i = 0; i < 7; ++i) b->increment[i] = float(e[i] - s[i]) / float(m);
  // After a swap the start is worked back from the end with the same truncated product that
  // CalcAColor adds, so the last step lands exactly on the end colour and the rounding falls on
  // the start.
  if (b->swapped) {
    int16_t* start = Words(&b->startColor);
    for (int i = 0; i < 7; ++i) start[i] = int16_t(e[i] - int32_t(float(m) * b->increment[i]));
  }
}

void SetupLine(BlendRec* b, Point size, float width, float height) {
  int16_t n = b->steps;
  // A mirrored blend runs through the colours and back, sharing the middle one: 5 steps make 9
  // bands.
  if (b->kind == kBlendMirroredLinear) n = int16_t(2 * n - 1);
  b->loopSteps = n;
  const int h = b->hPercent, v = b->vPercent;
  bool swap;
  // The Quartz branch works in floats from width and height, the other in 16.16 from size;
  // InitBlend passes zeros for the floats, which its branch does not read.
  if (b->context) {
    const CGRect& r = b->cgBlendRect;
    float x = r.origin.x, y = r.origin.y, top = y + height;
    b->cgXStep = b->cgYStep = 0;
    // Bands are laid from left to right in either case; a centre at the left exchanges the colours
    // instead of reversing the direction.
    if (v == 50) {
      b->cgLine1 = {x, top}, b->cgLine2 = {x, y};
      b->cgXStep = width / n;
      swap = h == 0;
    } else if (h == 50) {
      b->cgLine1 = {x, top}, b->cgLine2 = {x + width, top};
      b->cgYStep = -height / n;
      swap = b->kind == kBlendMirroredLinear ? v == 100 : v == 0;
    } else if (h == v) {
      // Both ends start in the upper left corner and part, one down the side and one along the
      // top. They travel twice the height and width because only then does the line between them
      // pass through the opposite corner.
      b->cgLine1 = b->cgLine2 = {x, top};
      b->cgYStep = -2 * height / n, b->cgXStep = 2 * width / n;
      swap = h == 0;
    } else {
      b->cgLine1 = b->cgLine2 = {x, y};
      b->cgYStep = 2 * height / n, b->cgXStep = 2 * width / n;
      swap = v == 100;
    }
  } else {
    const Rect& r = b->blendRect;
    const int w = size.h, ht = size.v;
    b->xStep = b->yStep = 0;
    // Positions are kept in 16.16 so that fractions add up: 100 pixels in 64 steps move 1.5625 at
    // a time.
    auto fx = [](int p) { return Fixed(p) << 16; };
    if (v == 50) {
      b->lineH1 = b->lineH2 = fx(r.left), b->lineV1 = fx(r.top), b->lineV2 = fx(r.bottom);
      b->xStep = FixRatio(int16_t(w), n);
      swap = h == 0;
    } else if (h == 50) {
      b->lineH1 = fx(r.left), b->lineH2 = fx(r.right), b->lineV1 = b->lineV2 = fx(r.top);
      b->yStep = FixRatio(int16_t(ht), n);
      swap = v == 0;
    } else if (h == v) {
      b->lineH1 = b->lineH2 = fx(r.left), b->lineV1 = b->lineV2 = fx(r.top);
      b->yStep = FixRatio(int16_t(2 * ht), n), b->xStep = FixRatio(int16_t(2 * w), n);
      swap = h == 0;
    } else {
      // Rising diagonals: the step in y is negative, the first end starts
      // one step up and the second one step right.
      b->yStep = -FixRatio(int16_t(2 * ht), n), b->xStep = FixRatio(int16_t(2 * w), n);
      b->lineH1 = fx(r.left), b->lineV1 = fx(r.bottom) + b->yStep;
      b->lineH2 = fx(r.left) + b->xStep, b->lineV2 = fx(r.bottom);
      swap = v == 100;
    }
  }
  // Only the direction is settled here; the increments still have to be computed from the swapped
  // colours.
  if (swap) SwapColors(b);
}

int16_t CalcArcAngles(BlendRec* b) {
  const int h = b->hPercent, v = b->vPercent;
  // QuickDraw angles run clockwise from 12 o'clock, Quartz anticlockwise from 3.
  struct Angles { int16_t qdStart, qdSweep, cgStart, cgSweep; };
  Angles a;
  // The sweep covers just the side of the centre where the rectangle lies: 90 degrees from a
  // corner, 180 from the middle of a side, 360 from inside. Corners are tested first, since they
  // would also match the tests for one side.
  if (h == 0 && v == 0) a = {90, 90, 0, -90};
  else if (h == 100 && v == 0) a = {180, 90, 270, -90};
  else if (h == 100 && v == 100) a = {270, 90, 180, -90};
  else if (h == 0 && v == 100) a = {0, 90, 90, -90};
  else if (h == 0) a = {0, 180, 90, -180};
  else if (h == 100) a = {180, 180, 270, -180};
  else if (v == 0) a = {90, 180, 0, -180};
  else if (v == 100) a = {270, 180, 180, -180};
  else a = {0, 360, 90, -360};
  b->startAngle = b->context ? a.cgStart : a.qdStart;
  b->sweep = b->context ? a.cgSweep : a.qdSweep;
  b->arcAngle = b->startAngle;
  b->arcStart = Fixed(b->startAngle) << 16;
  // Fractions of a degree are kept: 90 degrees in 64 steps are 1.40625 each. DrawArc rounds only
  // the end angle.
  b->arcPerStep = FixRatio(b->sweep, b->steps);
  return 1;
}

// Sets up the geometry first and the colours last, because SetupLine may swap them. It needs the
// kind, steps, centre percentages and end colours already in the record. Kinds that shrink start
// from a rectangle grown until their outermost shape covers the whole of rect.
void InitBlend(BlendRec* b, const Rect& rect) {
  b->kind &= 0x7F;
  b->blendRect = rect;
  int w = rect.right - rect.left, h = rect.bottom - rect.top;
  const int cx = rect.left + w * b->hPercent / 100, cy = rect.top + h * b->vPercent / 100;
  Rect& r = b->blendRect;
  switch (b->kind) {
    case 1: case 12:
      // Point takes the vertical value first, hence h before w.
      SetupLine(b, Point{int16_t(h), int16_t(w)}, 0.0f, 0.0f);
      break;
    case 2:
      // With half axes of three times the sides, the oval covers the rectangle wherever the centre
      // lies inside it.
      w *= 3, h *= 3;
      r = Rect{int16_t(cy - h), int16_t(cx - w), int16_t(cy + h), int16_t(cx + w)};
      CalcArcAngles(b);
      b->elementRect = rect;
      break;
    case 4: {
      // A height of 100 grows by 20 at the top and bottom, so a half axis of 50 becomes 70.
      int dv = int(double(h / 2) * SquareRtOf2m1), dh = int(double(w / 2) * SquareRtOf2m1);
      r.top = int16_t(r.top - dv), r.bottom = int16_t(r.bottom + dv);
      r.left = int16_t(r.left - dh), r.right = int16_t(r.right + dh);
      break;
    }
    case 5: {
      // A diamond needs twice the size for its edges to run through the corners: 0 to 100 becomes
      // -50 to 150.
      int mh = (rect.left + rect.right) / 2, mv = (rect.top + rect.bottom) / 2;
      r = Rect{int16_t(mv - 2 * (mv - rect.top)), int16_t(mh - 2 * (mh - rect.left)),
               int16_t(mv + 2 * (rect.bottom - mv)), int16_t(mh + 2 * (rect.right - mh))};
      break;
    }
    case 6:
      r = Rect{int16_t(rect.top - h), int16_t(rect.left - w), int16_t(rect.bottom + h), int16_t(rect.right + w)};
      // The original rectangle is kept because DrawStar takes the notches between the points of
      // the star from its corners.
      b->elementRect = rect;
      break;
    default:
      break;
  }
  // Distances from the centre to the sides of the grown rectangle, not of rect; CalcRect shrinks
  // each side by its own distance, so an off-centre blend closes in on the right spot.
  b->up = cy - r.top, b->down = r.bottom - cy, b->left = cx - r.left, b->right = r.right - cx;
  InitBlendColors(b);
  b->poly = nullptr;
  // Room for the closed outlines of 5 and 9 points. GradDraw disposes of the handle after drawing.
  if (b->kind == kBlendDiamond || b->kind == kBlendStar)
    b->poly = NewZeroHandle(10 + 4 * (b->kind == kBlendDiamond ? 5 : 9));
  b->cgPoly = nullptr;
}

// Step 0 gives the full blend rectangle, and step n would close it on the centre. With a distance
// of 50 and 10 steps, step 9 has moved the side by 45. Shapes are painted from the outside in, the
// smaller over the larger.
void CalcRect(const BlendRec* b, int16_t step, Rect* out) {
  const int32_t n = b->loopSteps > 0 ? b->loopSteps : 1;
  const Rect& r = b->blendRect;
  out->top = int16_t(r.top + b->up * step / n);
  out->left = int16_t(r.left + b->left * step / n);
  out->bottom = int16_t(r.bottom - b->down * step / n);
  out->right = int16_t(r.right - b->right * step / n);
}

void CalcAColor(const BlendRec* b, AColor* out, int16_t step) {
  const int16_t* s = Words(&b->startColor);
  int16_t* o = Words(out);
  // Computed from the start colour for each step, so rounding does not build up along the blend.
  for (int i = 0; i < 7; ++i) o[i] = int16_t(s[i] + int32_t(b->increment[i] * float(step)));
  out->marker = 0;
}

// The pattern mixes end colour over start colour. First and last steps take patterns 2 and 3,
// those between 33 upwards: with 5 bands, step 2 gives 33 + 16 = 49. Testing step 0 first also
// spares a single band the division by zero.
void CalcAPatternFill(BlendRec* b, int16_t step) {
  b->current1 = b->endColor;     // foreground
  b->current2 = b->startColor;   // background
  const int c = b->loopSteps;
  if (step == 0) b->shadePattern = 2;
  else if (step == c - 1) b->shadePattern = 3;
  else b->shadePattern = int16_t(33 + int(float(step) / float(c - 1) * 32.0f));
}

// Straight bands move both ends by the step; diagonal bands (both steps set)
// move the first end along y and the second along x.
void DrawLine(BlendRec* b, int16_t) {
  // The line position lives in the record and moves on after drawing, so the bands must be drawn
  // once each and in order; the step argument plays no part.
  if (b->context) {
    const bool diagonal = b->cgXStep != 0 && b->cgYStep != 0;
    CGPoint next1{b->cgLine1.x + (diagonal ? 0 : b->cgXStep), b->cgLine1.y + b->cgYStep};
    CGPoint next2{b->cgLine2.x + b->cgXStep, b->cgLine2.y + (diagonal ? 0 : b->cgYStep)};
    CGPoint pts[5] = {b->cgLine1, b->cgLine2, next2, next1, b->cgLine1};
    PaintCGPoly(b, pts, 5, b->cgStepRect);
    b->cgLine1 = next1, b->cgLine2 = next2;
    return;
  }
  // One line fills a band because DrawBlend has made the pen as wide as the step.
  gfx::MoveTo(FixRound(b->lineH1), FixRound(b->lineV1));
  gfx::LineTo(FixRound(b->lineH2), FixRound(b->lineV2));
  const bool diagonal = b->xStep != 0 && b->yStep != 0;
  b->lineH1 += diagonal ? 0 : b->xStep, b->lineV1 += b->yStep;
  b->lineH2 += b->xStep, b->lineV2 += diagonal ? 0 : b->yStep;
}

void DrawDiamond(BlendRec* b, int16_t) {
  if (b->context) {
    const CGRect& s = b->cgStepRect;
    float x = s.origin.x, y = s.origin.y, w = s.size.width, h = s.size.height;
    CGPoint pts[5] = {{x + w / 2, y + h}, {x + w, y + h / 2}, {x + w / 2, y}, {x, y + h / 2}, {x + w / 2, y + h}};
    PaintCGPoly(b, pts, 5, s);
    return;
  }
  const Rect& r = b->stepRect;
  int16_t mh = int16_t((r.left + r.right) / 2), mv = int16_t((r.top + r.bottom) / 2);
  // The tips lie at the middles of the sides, and the first is repeated to close the outline.
  Point pts[5] = {{r.top, mh}, {mv, r.right}, {r.bottom, mh}, {mv, r.left}, {r.top, mh}};
  PaintQDPoly(b, pts, 5);
}

void DrawStar(BlendRec* b, int16_t) {
  if (b->context) {
    const CGRect& s = b->cgStepRect;
    CGRect in = b->cgElementRect;
    // The inner rectangle is mapped just as the blend rectangle went to this step, so the notches
    // shrink in proportion with the tips.
    CGMapCGRect(&in, b->cgBlendRect, s);
    float x = s.origin.x, y = s.origin.y, w = s.size.width, h = s.size.height;
    float il = in.origin.x, ib = in.origin.y, ir = il + in.size.width, it = ib + in.size.height;
    CGPoint pts[9] = {{x + w / 2, y + h}, {ir, it}, {x + w, y + h / 2}, {ir, ib}, {x + w / 2, y},
                      {il, ib},           {x, y + h / 2}, {il, it}, {x + w / 2, y + h}};
    PaintCGPoly(b, pts, 9, s);
    return;
  }
  const Rect& r = b->stepRect;
  Rect in = b->elementRect;
  MapRectQD(&in, b->blendRect, r);
  int16_t mh = int16_t((r.left + r.right) / 2), mv = int16_t((r.top + r.bottom) / 2);
  Point pts[9] = {{r.top, mh},         {in.top, in.right}, {mv, r.right}, {in.bottom, in.right}, {r.bottom, mh},
                  {in.bottom, in.left}, {mv, r.left},      {in.top, in.left}, {r.top, mh}};
  PaintQDPoly(b, pts, 9);
}

void DrawArc(BlendRec* b, int16_t step) {
  // The end is rounded from the exact angle and arcAngle remembers how far the wedges have come,
  // so there are no gaps and no drift: from 0 at 1.40625 a step, the first three wedges are 1, 2
  // and 1 degrees wide. Steps too small to reach a new degree draw nothing.
  int16_t end = FixRound(b->arcStart + FixMul(Fixed(step + 1) << 16, b->arcPerStep));
  int16_t arc = int16_t(end - b->arcAngle);
  if (arc >= 1) {
    int16_t from = b->arcAngle, drawn = arc;
    const Rect& r = b->blendRect;
    if (r.right - r.left > 1000 || r.bottom - r.top > 1000) {
      // Very large ovals lose the wedges that start right at 3 and 9 o'clock.
      if (std::abs(from - 90) <= 3) from = 87, drawn = int16_t(end - 87);
      else if (std::abs(from - 270) <= 3) from = 267, drawn = int16_t(end - 267);
    }
    gfx::PaintArc(r, from, drawn);
  }
  // Advances by arc rather than drawn, so the widening does not disturb the wedges that follow.
  b->arcAngle = int16_t(b->arcAngle + arc);
}

void DrawBlend(BlendRec* b, int32_t zoom) {
  if (Linear(b->kind)) {
    int num = int(uint32_t(zoom) >> 16), den = zoom & 0xFFFF;
    // zoom holds a numerator and a denominator in its two halves; z is the whole part of the ratio
    // plus 1, so 3/2 gives 2, and a zero denominator counts as 1/1. Added to the step, it makes
    // neighbouring lines overlap.
    int z = (den ? (num * 256) / den : 256) / 256 + 1;
    gfx::PenSize(z + std::abs(FixRound(b->xStep)), z + std::abs(FixRound(b->yStep)));
  }
  // Quartz shadings are handed over whole; the code below steps through the colours band by band.
  if (b->context && b->kind >= 13 && b->kind <= 15) {
    DrawQuartzBlend(b);
    return;
  }
  if (b->kind == kBlendAxial) b->kind = kBlendLinear;
  else if (b->kind == kBlendMirroredAxial) b->kind = kBlendMirroredLinear;
  else if (b->kind == kBlendRadial) b->kind = kBlendOval;
  // k picks the colour and i the band. They part only in a mirrored blend, where k turns back
  // while i goes on.
  int16_t k = 0, dir = 1, i = 0;
  while (k >= 0) {
    // The shape drawn below is read from the record, so the step rectangles and the colour must be
    // set before the switch.
    CalcRect(b, i, &b->stepRect);
    if (b->context) CalcCGRect(b, i, &b->cgStepRect);
    AColor c;
    CalcAColor(b, &c, k);
    SetStepColor(b, c);
    bool stop = false;
    switch (b->kind) {
      case 1: case 12: DrawLine(b, i); break;
      case 2:
        // DrawCGArcs runs through all the steps itself, so the loop ends after this one call.
        if (b->context) DrawCGArcs(b), stop = true;
        else DrawArc(b, i);
        break;
      case 3:
        if (b->context) {
          gfx::CGContextBeginPath(b->context);
          gfx::CGContextAddRect(b->context, b->cgStepRect);
          gfx::CGContextFillPath(b->context);
        } else {
          gfx::PaintRect(b->stepRect);
        }
        break;
      case 4:
        if (b->context) DrawCGOval(b);
        else gfx::PaintOval(b->stepRect);
        break;
      case 5: DrawDiamond(b, i); break;
      case 6: DrawStar(b, i); break;
      default: break;
    }
    if (stop) break;
    k = int16_t(k + dir), ++i;
    if (k >= b->steps) {
      // Turning at steps - 2 avoids painting the middle colour twice: 4 steps run 0 1 2 3 2 1 0,
      // and the loop ends when k falls below 0.
      if (b->kind == kBlendMirroredLinear) k = int16_t(b->steps - 2), dir = -1;
      else break;
    }
  }
  gfx::PenNormal();
}

// Draws in the current port and puts its pen and clip back. Returns 0 when the clip cannot be
// saved or nothing of the region is visible, otherwise 1.
int16_t GradDraw(RgnHandle region, const Rect& rect, const GraphicElement* graphic, bool noClip, int32_t,
                 int32_t zoom) {
  BlendRec b{};
  b.context = nullptr;
  b.swapped = 0;
  b.lowDepth = PixelDepth <= 4;
  gfx::PenState pen;
  gfx::GetPenState(&pen);
  // Owns the saved clip region, so the early returns release it as well.
  mem::Owned<RgnHandle> owned(&gfx::DisposeRgn);
  RgnHandle savedClip = nullptr;
  if (!noClip && region) {
    owned = mem::Owned<RgnHandle>(gfx::NewRgn(), &gfx::DisposeRgn);
    savedClip = owned.Get();
    if (!savedClip) return 0;
    gfx::GetClip(savedClip);
    // The caller's region itself is cut down to the visible part; it does not keep its old shape.
    gfx::SectRgn(region, savedClip, region);
    if (gfx::EmptyRgn(region)) {
      gfx::SetClip(savedClip);
      return 0;
    }
    gfx::SetClip(region);
  }
  uint8_t blend = graphic->blend, centre = graphic->blendCentre, steps = graphic->blendSteps;
  // Bit 0x80 marks a blend whose centre and steps are to be used as stored; without it the value
  // is taken as an old fill code.
  if (!(blend & 0x80)) MapOldSpecialFills(&blend, &centre, &steps);
  b.kind = blend & 0x7F;
  // Without a context the shadings are stepped as the kinds they stand for,
  // set up and drawn (thick pen included) exactly as those kinds.
  if (b.kind == kBlendAxial) b.kind = kBlendLinear;
  else if (b.kind == kBlendMirroredAxial) b.kind = kBlendMirroredLinear;
  else if (b.kind == kBlendRadial) b.kind = kBlendOval;
  b.startIndex = graphic->fillForeColor, b.endIndex = graphic->fillBackColor;
  GetAColor(b.startIndex, &b.startColor);
  GetAColor(b.endIndex, &b.endColor);
  // loopSteps starts out equal to steps, as CalcRect needs it for the shrinking kinds; SetupLine
  // raises it for mirrored bands.
  b.steps = b.loopSteps = BlendSteps(steps, float(rect.right - rect.left), float(rect.bottom - rect.top));
  // The low nibble of the centre is horizontal and the high one vertical: 0x7E gives 100 and 50
  // percent.
  b.hPercent = BlendCentrePercent(centre & 0xF);
  b.vPercent = BlendCentrePercent(centre >> 4);
  InitBlend(&b, rect);
  DrawBlend(&b, zoom);
  if (b.poly) mem::DisposeHandle(b.poly);
  if (savedClip) gfx::SetClip(savedClip);
  // DrawBlend leaves the pen in its normal state, so the caller's pen has to be put back after it.
  gfx::SetPenState(pen);
  return 1;
}

int16_t GradClip(RgnHandle region, const Rect& rect, const GraphicElement* graphic, bool noClip, int32_t zoom,
                 void*) {
  int16_t drawn = GradDraw(region, rect, graphic, noClip, 0, zoom);
  // The region is used up here whether or not anything was drawn, so the caller must not touch it
  // again; GradDraw called directly leaves it to the caller.
  if (region) gfx::DisposeRgn(region);
  return drawn;
}
