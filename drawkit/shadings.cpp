// Quartz blends and the axial and radial shadings. See shadings.h.
#include "drawkit/shadings.h"

#include <algorithm>

#include "drawkit/color_management.h"
#include "drawkit/color_mode.h"
#include "drawkit/colors.h"
#include "drawkit/large_coords.h"
#include "foundation/handles.h"
#include "platform/graphics/color_space.h"

namespace {

// Sets up a blend in Quartz coordinates and paints the smooth kinds as shadings. CGGradClip clips
// to the current path and passes its bounding box to CGGradDraw, which turns the element's blend
// bytes into a BlendRec, has CGInitBlend work out the geometry and calls DrawBlend.
// DrawQuartzBlend reads the geometry from that record, so CGInitBlend has to run first. The
// colours come from CalcShading, working on a ShadingInfo block that belongs to the Quartz
// function object.
void Components(const AColor& c, bool cmyk, float opacity, float out[8]) {
  std::fill(out, out + 8, 0.0f);
  // Colour parts run to 10000, so 2500 becomes 0.25. Opacity follows directly after the last
  // colour part, at index 4 for CMYK and 3 for RGB.
  if (cmyk) {
    out[0] = c.cyan / 10000.0f, out[1] = c.magenta / 10000.0f, out[2] = c.yellow / 10000.0f;
    out[3] = c.black / 10000.0f, out[4] = opacity;
  } else {
    out[0] = c.red / 10000.0f, out[1] = c.green / 10000.0f, out[2] = c.blue / 10000.0f, out[3] = opacity;
  }
}

}  // namespace

// Moves and scales r as from is carried onto to. With from (0,0) sized 100 by 50 and to (10,20)
// sized 200 by 100, a rectangle at (25,10) sized 50 by 20 lands at (60,40) sized 100 by 40. An
// empty from leaves r alone, as the scale would divide by zero.
void CGMapCGRect(CGRect* r, const CGRect& from, const CGRect& to) {
  if (from.size.width == 0 || from.size.height == 0) return;
  const float sx = to.size.width / from.size.width, sy = to.size.height / from.size.height;
  r->origin.x = (r->origin.x - from.origin.x) * sx + to.origin.x;
  r->origin.y = (r->origin.y - from.origin.y) * sy + to.origin.y;
  r->size.width *= sx;
  r->size.height *= sy;
}

// Shrinks the blend rectangle towards the centre, each side by its own distance. With width 100,
// cgLeft 30, cgRight 70 and 10 steps, step 5 starts 15 further right and is 50 wide; step 10 has
// no width and sits on the centre. A step count below 1 is taken as 1.
void CalcCGRect(const BlendRec* b, int16_t step, CGRect* out) {
  const float n = float(b->loopSteps > 0 ? b->loopSteps : 1), i = float(step);
  const CGRect& r = b->cgBlendRect;
  out->origin.x = r.origin.x + b->cgLeft * i / n;
  out->origin.y = r.origin.y + b->cgDown * i / n;
  out->size.width = r.size.width - (b->cgLeft + b->cgRight) * i / n;
  out->size.height = r.size.height - (b->cgUp + b->cgDown) * i / n;
}

void CGInitBlend(BlendRec* b, CGRect rect) {
  b->kind &= 0x7F;
  b->cgBlendRect = rect;
  const float x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
  // vPercent counts from the top while y runs up, hence the reversal: 25 percent of a height of
  // 200 puts the centre 150 above the bottom.
  const float cx = x + w * b->hPercent / 100.0f, cy = y + h * (1.0f - b->vPercent / 100.0f);
  CGRect& r = b->cgBlendRect;
  switch (b->kind) {
    case 1: case 12: case 13: case 14:
      SetupLine(b, Point{0, 0}, w, h);
      break;
    case 2:
      r = gfx::CGRectMake(cx - 3 * w, cy - 3 * h, 6 * w, 6 * h);
      CalcArcAngles(b);
      b->cgElementRect = rect;
      break;
    case 4: case 15: {
      // The margins lose their fractions. For kind 15 the grown rectangle also sets the radius in
      // DrawQuartzBlend.
      const float mv = float(int((h / 2) * float(SquareRtOf2m1))), mh = float(int((w / 2) * float(SquareRtOf2m1)));
      r = gfx::CGRectMake(x - mh, y - mv, w + 2 * mh, h + 2 * mv);
      break;
    }
    case 5: r = gfx::CGRectMake(x - w / 2, y - h / 2, 2 * w, 2 * h); break;
    case 6:
      r = gfx::CGRectMake(x - w, y - h, 3 * w, 3 * h);
      b->cgElementRect = rect;
      break;
    default: break;
  }
  // These distances are measured in the enlarged rectangle, so they must follow the switch. For
  // kind 5, 100 wide at x 0 with hPercent 25, the rectangle runs from -50 to 150 and the centre is
  // 25, giving left 75 and right 125. Left plus right equals the width, which CalcCGRect relies on
  // to close on the centre.
  b->cgUp = r.origin.y + r.size.height - cy;
  b->cgDown = cy - r.origin.y;
  b->cgLeft = cx - r.origin.x;
  b->cgRight = r.origin.x + r.size.width - cx;
  InitBlendColors(b);
  b->poly = nullptr;
  int points = (b->kind == kBlendLinear || b->kind == kBlendMirroredLinear) && b->context ? 5
               : b->kind == kBlendDiamond                                                 ? 5
               : b->kind == kBlendStar                                                    ? 9
                                                                                          : 0;
  // Eight bytes for each point follow the head. Kinds without a polygon get null, and whoever
  // called CGInitBlend disposes of the handle, as CGGradDraw does.
  b->cgPoly = points ? NewZeroHandle(int32_t(sizeof(CGPolyHead)) + 8 * points) : nullptr;
}

void FillShadingInfo(int16_t kind, const AColor& start, const AColor& end, float opacity, ShadingInfo* info) {
  // The drawing mode picks the layout and the colour space gives the count; the two must agree, or
  // the last component read would not be the opacity.
  const bool cmyk = DrawingInCMYK();
  info->mirrored = kind == kBlendMirroredAxial ? 1 : 0;
  info->count = int16_t(gfx::CGColorSpaceGetNumberOfComponents(GetQPInternalColorSpace()) + 1);
  Components(start, cmyk, opacity, info->start);
  Components(end, cmyk, opacity, info->end);
}

void CalcShading(void* info, const CGFloat* in, CGFloat* out) {
  const ShadingInfo* s = static_cast<const ShadingInfo*>(info);
  float t = in[0];
  // The mirrored kind runs to the end colour at the middle and back: 0.25 becomes 0.5, and 0.75
  // becomes 1.5 and then 0.5.
  if (s->mirrored) {
    t *= 2;
    if (t > 1) t = 2 - t;
  }
  for (int i = 0; i < s->count && i < 8; ++i) out[i] = s->start[i] + t * (s->end[i] - s->start[i]);
}

void ReleaseMe(void* info) {
  if (info) mem::DisposeBlock(static_cast<Ptr>(info));
}

gfx::CGFunctionRef GetShadingFunction(int16_t kind, const AColor& start, const AColor& end, float opacity) {
  ShadingInfo* info = reinterpret_cast<ShadingInfo*>(mem::NewClearBlock(int32_t(sizeof(ShadingInfo))));
  if (!info) return nullptr;
  FillShadingInfo(kind, start, end, opacity, info);
  gfx::CGFunctionRef f = gfx::CGFunctionCreate(info, info->count, CalcShading, ReleaseMe);
  // Once made, the function owns the block and frees it through ReleaseMe; without a function it
  // has to be freed here.
  if (!f) ReleaseMe(info);
  return f;
}

gfx::CGShadingRef GetAxialShading(gfx::CGColorSpaceRef, gfx::CGFunctionRef function, CGPoint start, CGPoint end) {
  // The two false arguments keep the colours from extending beyond either end.
  return gfx::CGShadingCreateAxial(start, end, function, false, false);
}

gfx::CGShadingRef GetRadialShading(gfx::CGColorSpaceRef, gfx::CGFunctionRef function, CGPoint startCentre,
                                   float startRadius, CGPoint endCentre, float endRadius) {
  return gfx::CGShadingCreateRadial(startCentre, startRadius, endCentre, endRadius, function, false, false);
}

void DrawQuartzBlend(BlendRec* b) {
  if (b->kind < 13 || b->kind > 15) return;
  gfx::CGContextRef ctx = b->context;
  const CGRect& r = b->cgBlendRect;
  const float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
  // The radial branch divides by both sides.
  if (b->kind == kBlendRadial && (w <= 0 || h <= 0)) return;   // no ellipse to shade
  gfx::CGFunctionRef f = GetShadingFunction(b->kind, b->startColor, b->endColor, b->opacity);
  if (!f) return;
  gfx::CGContextSaveGState(ctx);
  gfx::CGShadingRef shading = nullptr;
  if (b->kind == kBlendAxial || b->kind == kBlendMirroredAxial) {
    CGPoint from, to;
    const bool empty = w <= 0 || h <= 0;
    // The order matters: 50 and 50 runs left to right, because the vertical test comes first.
    // Otherwise hPercent 50 runs top to bottom, equal percentages run from top left to bottom
    // right, and the rest from bottom left to top right.
    if (b->vPercent == 50) {
      from = {x, y + h / 2}, to = {x + w, y + h / 2};
    } else if (b->hPercent == 50) {
      from = {x + w / 2, y + h}, to = {x + w / 2, y};
    } else if (b->hPercent == b->vPercent) {
      from = {x, y + h}, to = {x + w, y};
      if (empty) from = b->cgLine1, to = b->cgLine2;
    } else {
      from = {x, y}, to = {x + w, y + h};
      if (empty) from = b->cgLine1, to = b->cgLine2;
    }
    shading = GetAxialShading(GetQPInternalColorSpace(), f, from, to);
  } else {
    // A circle is stretched into the ellipse by scaling the longer axis, so the centre's offset on
    // that axis is divided by the same factor. At 200 by 100 with cgLeft 150 and cgRight 50, x is
    // scaled by 2, the radius is 50 and the offset 50 becomes 25.
    gfx::CGContextTranslateCTM(ctx, x + w / 2, y + h / 2);
    float fx = (b->cgLeft - b->cgRight) / 2, fy = (b->cgDown - b->cgUp) / 2, radius;
    if (w > h) {
      gfx::CGContextScaleCTM(ctx, w / h, 1.0f);
      fx /= w / h;
      radius = h / 2;
    } else {
      gfx::CGContextScaleCTM(ctx, 1.0f, h / w);
      fy /= h / w;
      radius = w / 2;
    }
    // The start colour lies on the outer rim and the end colour at the blend's centre, where the
    // radius is 0.
    shading = GetRadialShading(GetQPInternalColorSpace(), f, CGPoint{0, 0}, radius, CGPoint{fx, fy}, 0);
  }
  if (shading) {
    gfx::CGContextDrawShading(ctx, shading);
    gfx::CGShadingRelease(shading);
  }
  gfx::CGFunctionRelease(f);
  gfx::CGContextRestoreGState(ctx);
}

int16_t CGGradDraw(gfx::CGContextRef context, const GraphicElement* graphic, CGRect rect) {
  BlendRec b{};
  b.context = context;
  b.swapped = 0;
  b.lowDepth = PixelDepth <= 4;
  uint8_t blend = graphic->blend, centre = graphic->blendCentre, steps = graphic->blendSteps;
  // Without the high bit the fill uses the older numbering, which is translated in local copies;
  // the element keeps its bytes.
  if (!(blend & 0x80)) MapOldSpecialFills(&blend, &centre, &steps);
  b.kind = blend & 0x7F;
  b.startIndex = graphic->fillForeColor, b.endIndex = graphic->fillBackColor;
  GetAColor(b.startIndex, &b.startColor);
  GetAColor(b.endIndex, &b.endColor);
  b.opacity = (100 - int(graphic->transparency)) / 100.0f;
  b.steps = b.loopSteps = BlendSteps(steps, rect.size.width, rect.size.height);
  // One byte packs both centre codes: 0x52 gives 2 across and 5 down.
  b.hPercent = BlendCentrePercent(centre & 0xF);
  b.vPercent = BlendCentrePercent(centre >> 4);
  CGInitBlend(&b, rect);
  DrawBlend(&b, 1);
  if (b.cgPoly) mem::DisposeHandle(b.cgPoly);
  return 1;
}

void CGGradClip(gfx::CGContextRef context, const GraphicElement* graphic) {
  // The box must be read before clipping, because CGContextClip uses up the current path.
  CGRect box = gfx::CGContextGetPathBoundingBox(context);
  gfx::CGContextSaveGState(context);
  gfx::CGContextClip(context);
  CGGradDraw(context, graphic, box);
  gfx::CGContextRestoreGState(context);
}
