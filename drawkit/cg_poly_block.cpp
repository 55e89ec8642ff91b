// The CG polygon block. See cg_poly_block.h.
#include "drawkit/cg_poly_block.h"

#include <cstring>

#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "platform/graphics/port.h"
#include "platform/windows/windows.h"

namespace {

// Polygons are built in one process-wide buffer and drawn from the handle it yields. Opening
// writes a 20-byte head, each added point appends 8 bytes, and closing fills in the final count.
// The buffer, the running count and the bound are shared, so two polygons cannot be built at once.
// Painting and framing read the count back from the handle and trace the points as one closed
// path.
constexpr uint32_t kLabelTurned = 0x40;
constexpr int32_t kHeaderSize = 20;

tFillHandleControl gBlock = {};
uint32_t gCount = 0;
float gBound[4] = {0, 0, 0, 0};
RotatedLabelCornersProc gCorners = nullptr;

// Leaves the count at 0, and the context's path untouched, when the handle is null, shorter than
// the head or overstates its points; the callers then draw nothing.
void PathOf(gfx::CGContextRef ctx, Handle polygon, uint32_t* count) {
  *count = 0;
  if (!polygon || mem::GetSize(polygon) < kHeaderSize) return;
  uint32_t n;
  std::memcpy(&n, *polygon, 4);
  // The product is taken in 64 bits so that a huge count cannot wrap past the test. A 60-byte
  // handle has room for (60 - 20) / 8 = 5 points.
  if (int64_t(n) * 8 > mem::GetSize(polygon) - kHeaderSize) return;   // more points than the handle holds
  *count = n;
  if (n == 0) return;
  gfx::CGContextBeginPath(ctx);
  for (uint32_t k = 0; k < n; ++k) {
    float xy[2];
    std::memcpy(xy, *polygon + kHeaderSize + 8 * k, 8);
    if (k == 0) gfx::CGContextMoveToPoint(ctx, xy[0], xy[1]);
    else gfx::CGContextAddLineToPoint(ctx, xy[0], xy[1]);
  }
  gfx::CGContextClosePath(ctx);
}

}  // namespace

tFillHandleControl* GetCGPolyBlock() {
  if (!gBlock.handle && !InitFillHandle(&gBlock, kCGPolyBlockSize)) return nullptr;
  return &gBlock;
}

int16_t OpenACGPoly() {
  tFillHandleControl* block = GetCGPolyBlock();
  if (!block) return 0;
  gBound[0] = 0, gBound[1] = 0, gBound[2] = 100000.0f, gBound[3] = 100000.0f;
  gCount = 0;
  // The zero count only holds the place of the first four bytes; with the 16 bytes of the bound it
  // makes up the 20-byte head.
  if (FillHandle(block, &gCount, 4) != 0 || FillHandle(block, gBound, 16) != 0) return 0;
  return 1;
}

int16_t CGPolyCGPoint(float x, float y) {
  if (!gBlock.handle) return 0;
  const float xy[2] = {x, y};
  if (FillHandle(&gBlock, xy, 8) != 0) return 0;
  // Counted only once the bytes are in, so the count written on closing matches the points stored.
  ++gCount;
  return 1;
}

Handle CloseACGPoly() {
  if (!gBlock.handle) return Handle();
  Handle h = EndFillHandle(&gBlock);
  if (h && mem::GetSize(h) >= kHeaderSize) {
    std::memcpy(*h, &gCount, 4);
    std::memcpy(*h + 4, gBound, 16);
  }
  return h;
}

int16_t TossCGPoly() {
  if (!gBlock.handle) return 0;
  return EmptyFillHandle(&gBlock) == 0 ? 0 : kFillNoMemory;
}

Handle GetBoundCGPoly(WindowRef window, const ElementRec* e) {
  if (!OpenACGPoly()) return Handle();
  Rect port = WindowQuartzContext(window) ? win::GetWindowPortBounds(window) : gfx::GetPortBounds(gfx::GetPort());
  LargePoint corners[4];
  if ((e->flags & kLabelTurned) && gCorners && gCorners(e, corners)) {
    // Five passes over four corners: k % 4 is 0 again at k = 4, which repeats the first corner.
    for (int k = 0; k <= 4; ++k) {
      CGPoint p = LargeToCGLocal(window, corners[k % 4], &port);
      CGPolyCGPoint(p.x, p.y);
    }
  } else {
    CGRect r = LargeRectToCGRect(window, &e->bounds, &port);
    float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    const float points[5][2] = {{x + w, y + h}, {x + w, y}, {x, y}, {x, y + h}, {x + w, y + h}};
    for (const auto& p : points) CGPolyCGPoint(p[0], p[1]);
  }
  return CloseACGPoly();
}

void CGPaintCGPoly(gfx::CGContextRef ctx, Handle polygon) {
  uint32_t n;
  PathOf(ctx, polygon, &n);
  if (n) gfx::CGContextFillPath(ctx);
}

void CGFrameCGPoly(gfx::CGContextRef ctx, Handle polygon) {
  uint32_t n;
  PathOf(ctx, polygon, &n);
  if (n) gfx::CGContextStrokePath(ctx);
}

void SetRotatedLabelCornersProc(RotatedLabelCornersProc proc) { gCorners = proc; }
bool RotatedLabelCornersProcInstalled() { return gCorners != nullptr; }
