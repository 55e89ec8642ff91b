// Element bounds. See element_bounds.h.
#include "drawkit/element_bounds.h"

#include <algorithm>
#include <cstring>

#include "drawkit/bezier.h"
#include "drawkit/large_coords.h"
#include "drawkit/poly_builder.h"
#include "foundation/handles.h"

namespace {

// The points of a point handle, and their count (size / 8 as a 16-bit count).
int32_t PointCount(Handle h) {
  if (!h || !IsValidHdl(h)) return 0;
  int32_t n = int16_t(mem::GetSize(h) / 8);
  return n > 0 ? n : 0;
}

LargePoint PointAt(Handle h, int32_t k) {
  LargePoint p;
  std::memcpy(&p, *h + size_t(k) * 8, 8);
  return p;
}

// Seeds the box one unit up and left of p, then grows it by p.
void Seed(LargeRect* box, LargePoint p) { SetLRect(box, p.v - 1, p.h - 1, p.v, p.h); }
// Expects a box that Seed has already set; an unseeded one would pull its old corners into the
// result.
void Grow(LargeRect* box, LargePoint p) {
  if (p.v < box->top) box->top = p.v;
  if (p.v > box->bottom) box->bottom = p.v;
  if (p.h < box->left) box->left = p.h;
  if (p.h > box->right) box->right = p.h;
}

// Takes a box in stored coordinates and adds the origin, so both rectangles end up absolute.
void StoreBoth(ElementRec* e, LargeRect box) {
  OffsetLRect(&box, e->origin.h, e->origin.v);
  NormalLRect(&box);
  e->defining = box;
  e->bounds = box;
}

}  // namespace

void CleanBound(LargeRect* r) { NormalLRect(r); }

// Only the copy is normalised. The defining rectangle keeps its corners as they are, because they
// are the line's two end points and give its direction.
void AdjustLineBound(ElementRec* e) {
  LargeRect b = e->defining;
  NormalLRect(&b);
  if (e->kind == kKindArrowLine) {
    int32_t pen = e->attr.graphic.penWidth;
    InsetLRect(&b, -pen, -pen);
    // Both ends get room for the larger head, whichever end it is on: values of 3 and 5 grow the
    // box by 5 * 256 = 1280 on each side. Negative insets enlarge.
    int32_t head = std::max<int32_t>(e->attr.graphic.cornerCompanion, e->attr.graphic.cornerSize) * 256;
    InsetLRect(&b, -head, -head);
    NormalLRect(&b);
  }
  e->bounds = b;
}

void BoundPoly(ElementRec* e) {
  int32_t n = PointCount(e->data);
  // Without points, both rectangles keep their former values.
  if (n == 0) return;
  LargeRect box;
  Seed(&box, PointAt(e->data, 0));
  for (int32_t k = 0; k < n; ++k) Grow(&box, PointAt(e->data, k));
  StoreBoth(e, box);
}

void BoundMultiPoly(ElementRec* e) {
  if (!e->data || !IsValidHdl(e->data)) return;
  int32_t size = mem::GetSize(e->data);
  if (size < 8) return;
  uint32_t count;
  std::memcpy(&count, *e->data + 4, 4);
  // After 8 header bytes each polygon has a 2-byte point count and 8 bytes per point. A first
  // polygon of 3 points takes 2 + 24 bytes, so the second starts at 34.
  int32_t polygons = uint16_t(count), at = 8;
  bool seeded = false;
  LargeRect box = LargeEmptyRect;
  for (int32_t i = 0; i < polygons && at + 2 <= size; ++i) {
    int16_t points;
    std::memcpy(&points, *e->data + at, 2);
    if (points < 0 || at + 2 + int32_t(points) * 8 > size) break;   // a count beyond the data
    for (int32_t k = 0; k < points; ++k) {
      LargePoint p;
      std::memcpy(&p, *e->data + at + 2 + k * 8, 8);
      if (!seeded) Seed(&box, p), seeded = true;
      Grow(&box, p);
    }
    at += 2 + int32_t(points) * 8;
  }
  // Polygons read before a bad count still shape the box. With no point at all the element is left
  // alone.
  if (seeded) StoreBoth(e, box);
}

void BezierBounds(WindowRef window, ElementRec* e) {
  // Sets both rectangles from all points, control points included. Only defining is replaced
  // below, so bounds keeps the larger box, and both keep it when there is no segment or no
  // polygon.
  BoundPoly(e);
  int32_t n = PointCount(e->data);
  int32_t segments = n / 3 - 1;
  if (segments < 1) return;
  OpenAPoly();
  for (int32_t s = 0; s < segments; ++s) {
    Point q[4];
    for (int k = 0; k < 4; ++k) {
      LargePoint p = PointAt(e->data, 3 * s + 1 + k);
      p.v += e->origin.v;
      p.h += e->origin.h;
      LargeToLocal(window, p, &q[k]);
    }
    BuildBezier(q);
  }
  gfx::PolyHandle poly = CloseAPoly();
  if (poly) {
    // The box is copied out before TossPoly gives the polygon up. It is in window pixels, so the
    // converted rectangle is only as fine as a pixel at the current zoom.
    Rect r = (*poly)->polyBBox;
    LargePoint a, b;
    LocalToLarge(window, Point{r.top, r.left}, &a);
    LocalToLarge(window, Point{r.bottom, r.right}, &b);
    LargeRect d;
    LPtoLRect(&d, a, b);
    e->defining = d;
  }
  TossPoly();
}

void SetRectBounds(Handle table, int16_t n) {
  // When ElementAt finds no record, nothing is changed; the other setters below follow the same
  // rule.
  if (ElementRec* e = ElementAt(table, n)) {
    e->bounds = e->defining;
    CleanBound(&e->bounds);
  }
}

void SetLineBounds(Handle table, int16_t n) {
  if (ElementRec* e = ElementAt(table, n)) AdjustLineBound(e);
}

void SetPolyBounds(Handle table, int16_t n) {
  if (ElementRec* e = ElementAt(table, n)) BoundPoly(e);
}

void SetBezierBounds(WindowRef window, Handle table, int16_t n) {
  if (ElementRec* e = ElementAt(table, n)) BezierBounds(window, e);
}
