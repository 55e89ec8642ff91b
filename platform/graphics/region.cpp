// Regions as Cairo (pixman) regions in a reference table. See region.h.
#include "platform/graphics/region.h"

#include <cairo.h>

#include <algorithm>
#include <vector>

#include "platform/graphics/pointer_ref_table.h"

namespace gfx {

namespace {

PointerRefTable<cairo_region_t>& Table() {
  static auto* table = new PointerRefTable<cairo_region_t>(0x21);
  return *table;
}

cairo_region_t* Get(RgnHandle rgn) { return Table().Get(rgn.ref); }

void MakeEmpty(cairo_region_t* r) {
  cairo_rectangle_int_t none = {0, 0, 0, 0};
  cairo_region_intersect_rectangle(r, &none);
}

void CopyInto(cairo_region_t* dst, const cairo_region_t* src) {
  if (dst == src) return;
  MakeEmpty(dst);
  cairo_region_union(dst, src);
}

int Clamp16(int x) { return std::max(-32768, std::min(32767, x)); }

}  // namespace

RgnHandle NewRgn() {
  cairo_region_t* r = cairo_region_create();
  uint32_t ref = Table().Add(r);
  if (!ref) cairo_region_destroy(r);
  return RgnHandle(ref);
}

void DisposeRgn(RgnHandle rgn) {
  if (cairo_region_t* r = Table().Remove(rgn.ref)) cairo_region_destroy(r);
}

bool IsRgn(RgnHandle rgn) { return Get(rgn) != nullptr; }
size_t LiveRegionCount() { return Table().Live(); }
cairo_region_t* RegionCairo(RgnHandle rgn) { return Get(rgn); }

void SetEmptyRgn(RgnHandle rgn) {
  if (cairo_region_t* r = Get(rgn)) MakeEmpty(r);
}

void SetRectRgn(RgnHandle rgn, int left, int top, int right, int bottom) {
  cairo_region_t* r = Get(rgn);
  if (!r) return;
  MakeEmpty(r);
  if (right <= left || bottom <= top) return;  // an empty rectangle: empty region
  cairo_rectangle_int_t box = {left, top, right - left, bottom - top};
  cairo_region_union_rectangle(r, &box);
}

void RectRgn(RgnHandle rgn, const Rect& rc) { SetRectRgn(rgn, rc.left, rc.top, rc.right, rc.bottom); }

void CopyRgn(RgnHandle src, RgnHandle dst) {
  cairo_region_t* d = Get(dst);
  if (!d) return;
  if (cairo_region_t* s = Get(src)) CopyInto(d, s);
  else MakeEmpty(d);
}

// The binary operations read both sources before writing dst, so dst may be
// either of them. A stale source counts as the empty region.
namespace {
enum Op { kUnion, kSect, kDiff, kXor };

void Combine(RgnHandle a, RgnHandle b, RgnHandle dst, Op op) {
  cairo_region_t* d = Get(dst);
  if (!d) return;
  cairo_region_t* ra = Get(a);
  cairo_region_t* rb = Get(b);
  cairo_region_t* result = ra ? cairo_region_copy(ra) : cairo_region_create();
  cairo_region_t* other = rb ? rb : nullptr;
  cairo_region_t* empty = nullptr;
  if (!other) other = empty = cairo_region_create();
  switch (op) {
    case kUnion: cairo_region_union(result, other); break;
    case kSect: cairo_region_intersect(result, other); break;
    case kDiff: cairo_region_subtract(result, other); break;
    case kXor: cairo_region_xor(result, other); break;
  }
  CopyInto(d, result);
  cairo_region_destroy(result);
  if (empty) cairo_region_destroy(empty);
}
}  // namespace

void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst) { Combine(a, b, dst, kUnion); }
void SectRgn(RgnHandle a, RgnHandle b, RgnHandle dst) { Combine(a, b, dst, kSect); }
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst) { Combine(a, b, dst, kDiff); }
void XorRgn(RgnHandle a, RgnHandle b, RgnHandle dst) { Combine(a, b, dst, kXor); }

void OffsetRgn(RgnHandle rgn, int dh, int dv) {
  if (cairo_region_t* r = Get(rgn)) cairo_region_translate(r, dh, dv);
}

namespace {
// Every rectangle grown by gx on the left and right and gy on top and bottom:
// the union of the grown rectangles is the region dilated by that box.
void Dilate(cairo_region_t* r, int gx, int gy) {
  cairo_region_t* grown = cairo_region_create();
  int n = cairo_region_num_rectangles(r);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t box;
    cairo_region_get_rectangle(r, i, &box);
    box.x -= gx;
    box.y -= gy;
    box.width += 2 * gx;
    box.height += 2 * gy;
    cairo_region_union_rectangle(grown, &box);
  }
  CopyInto(r, grown);
  cairo_region_destroy(grown);
}

// Shrinking is growing the outside: complement within a frame wider than the
// growth, dilate, complement again.
void Erode(cairo_region_t* r, int ex, int ey) {
  if (cairo_region_is_empty(r)) return;
  cairo_rectangle_int_t frame;
  cairo_region_get_extents(r, &frame);
  frame.x -= 2 * ex + 1;
  frame.y -= 2 * ey + 1;
  frame.width += 4 * ex + 2;
  frame.height += 4 * ey + 2;
  cairo_region_t* outside = cairo_region_create_rectangle(&frame);
  cairo_region_subtract(outside, r);
  Dilate(outside, ex, ey);
  cairo_region_t* result = cairo_region_create_rectangle(&frame);
  cairo_region_subtract(result, outside);
  CopyInto(r, result);
  cairo_region_destroy(outside);
  cairo_region_destroy(result);
}
}  // namespace

void InsetRgn(RgnHandle rgn, int dh, int dv) {
  cairo_region_t* r = Get(rgn);
  if (!r) return;
  if (dh < 0 || dv < 0) Dilate(r, std::max(-dh, 0), std::max(-dv, 0));
  if (dh > 0 || dv > 0) Erode(r, std::max(dh, 0), std::max(dv, 0));
}

bool EmptyRgn(RgnHandle rgn) {
  cairo_region_t* r = Get(rgn);
  return !r || cairo_region_is_empty(r);
}

bool EqualRgn(RgnHandle a, RgnHandle b) {
  cairo_region_t* ra = Get(a);
  cairo_region_t* rb = Get(b);
  bool ea = !ra || cairo_region_is_empty(ra);
  bool eb = !rb || cairo_region_is_empty(rb);
  if (ea || eb) return ea == eb;
  return cairo_region_equal(ra, rb);
}

bool PtInRgn(Point pt, RgnHandle rgn) {
  cairo_region_t* r = Get(rgn);
  return r && cairo_region_contains_point(r, pt.h, pt.v);
}

bool RectInRgn(const Rect& rc, RgnHandle rgn) {
  cairo_region_t* r = Get(rgn);
  if (!r || rc.right <= rc.left || rc.bottom <= rc.top) return false;
  cairo_rectangle_int_t box = {rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
  return cairo_region_contains_rectangle(r, &box) != CAIRO_REGION_OVERLAP_OUT;
}

Rect GetRegionBounds(RgnHandle rgn) {
  cairo_region_t* r = Get(rgn);
  if (!r || cairo_region_is_empty(r)) return Rect{0, 0, 0, 0};
  cairo_rectangle_int_t e;
  cairo_region_get_extents(r, &e);
  return Rect{int16_t(Clamp16(e.y)), int16_t(Clamp16(e.x)), int16_t(Clamp16(e.y + e.height)),
              int16_t(Clamp16(e.x + e.width))};
}

int64_t RegionArea(RgnHandle rgn) {
  cairo_region_t* r = Get(rgn);
  if (!r) return 0;
  int64_t area = 0;
  int n = cairo_region_num_rectangles(r);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t box;
    cairo_region_get_rectangle(r, i, &box);
    area += int64_t(box.width) * box.height;
  }
  return area;
}

int GetRegionRects(RgnHandle rgn, Rect* out, int max) {
  cairo_region_t* r = Get(rgn);
  if (!r) return 0;
  int n = cairo_region_num_rectangles(r);
  for (int i = 0; i < n && i < max; ++i) {
    cairo_rectangle_int_t b;
    cairo_region_get_rectangle(r, i, &b);
    out[i] = Rect{int16_t(Clamp16(b.y)), int16_t(Clamp16(b.x)), int16_t(Clamp16(b.y + b.height)),
                  int16_t(Clamp16(b.x + b.width))};
  }
  return n;
}

int16_t BitMapToRegion(RgnHandle rgn, const BitMap& bits) {
  cairo_region_t* r = Get(rgn);
  if (!r) return -50;
  MakeEmpty(r);
  const Rect& b = bits.bounds;
  int width = b.right - b.left, height = b.bottom - b.top;
  if (width <= 0 || height <= 0) return 0;
  if (!bits.baseAddr || bits.rowBytes < (width + 7) / 8) return -50;
  // Runs of set bits in each row become one-pixel-high rectangles; pixman
  // merges equal neighbouring rows into bands.
  std::vector<cairo_rectangle_int_t> runs;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = bits.baseAddr + size_t(y) * size_t(bits.rowBytes);
    int x = 0;
    while (x < width) {
      while (x < width && !(row[x >> 3] & (0x80 >> (x & 7)))) ++x;
      int start = x;
      while (x < width && (row[x >> 3] & (0x80 >> (x & 7)))) ++x;
      if (x > start) runs.push_back({b.left + start, b.top + y, x - start, 1});
    }
  }
  if (!runs.empty()) {
    cairo_region_t* made = cairo_region_create_rectangles(runs.data(), int(runs.size()));
    cairo_region_union(r, made);
    cairo_region_destroy(made);
  }
  return 0;
}

}  // namespace gfx
