// Filled surface bands (see surface_bands.h).
#include "chart/kinds/contour/surface_bands.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/engine/colour_ramps.h"
#include "chart/kinds/3d/builders.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/contour/contour_bands.h"
#include "chart/kinds/contour/net_edges.h"
#include "chart/kinds/contour/net_points.h"
#include "chart/kinds/contour/surface_mesh.h"
#include "drawkit/poly_builder.h"
#include "foundation/liststore.h"

namespace {

constexpr int16_t kBandPart = 68;
constexpr int32_t kPush = 128;  // half a point

tNetPoint& NetPoint(tContourStuff* c, uint32_t i) { return NetPoints(c)[i]; }

// The integer square root of a non-negative 64-bit value.
int64_t Isqrt(int64_t n) {
  if (n <= 0) return 0;
  // The double root can miss the exact floor for large n, so the two loops settle r by whole
  // steps: 99 gives 9, 100 gives 10.
  int64_t r = int64_t(std::sqrt(double(n)));
  while (r * r > n) r--;
  while ((r + 1) * (r + 1) <= n) r++;
  return r;
}

}  // namespace

// The line setup marks the context as kXYZSurfaceLine, so the fill kind has to be written after
// it. It is written even when the setup fails, and the error still goes back to the caller.
int16_t XYZSurfaceFill__XYZInit(tContourStuff* c) {
  const int16_t err = XYZSurfaceLine__XYZInit(c);
  c->kind = kXYZSurfaceFill;
  return err;
}

// With kSurfaceMesh set the hidden-line build takes over entirely, levels and triangles included.
// Otherwise SurfaceLevels must come first, since the band cutting compares the tick indexes it
// sets, and the triangles must exist before any band is cut.
int16_t XYZSurfaceFill__Build(tContourStuff* c) {
  if (c->options.bits & kSurfaceMesh) return XYZSurfaceLine__Build(c);
  if (int16_t err = SurfaceLevels(c)) return err;
  c->triangles = nullptr;
  if (int16_t err = XYZSurfaceLine__GetTriangles(c)) return err;
  return BuildTriangles(c);
}

// Writes levelCount band numbers, so order needs that much room. k is the first level above the
// eye, or levelCount when there is none; bands below k go upwards, then the rest come down from
// the top. Levels 0, 10, 20, 30 with the eye at 15 give k = 2 and the order 0, 1, 3, 2.
void XYZSurfaceFill__BandOrder(const tContourStuff* c, double eyeZ, int16_t* order, int16_t* count) {
  const int16_t n = int16_t(c->levelCount - 1);
  int16_t k = int16_t(n + 1);
  for (int16_t i = 0; i <= n; i++)
    if (LevelValue(c, i) > eyeZ) {
      k = i;
      break;
    }
  *count = 0;
  for (int16_t L = 0; L < k; L++) order[(*count)++] = L;
  for (int16_t L = n; L >= k; L--) order[(*count)++] = L;
}

int16_t XYZSurfaceFill__BuildTriangles(tContourStuff* c) {
  if (c->levelCount == 0) return 0;
  int16_t count = 0;
  std::vector<int16_t> order(c->levelCount + 1);
  XYZSurfaceFill__BandOrder(c, userEye.z, order.data(), &count);
  // Set once per build and handed by address to SetupRampFormat for each band, so it belongs
  // before the loop.
  c->rampFirst = 1;
  for (int16_t i = 0; i < count; i++)
    if (int16_t err = XYZSurfaceFill__BuildATriangleLevel(c, order[size_t(i)])) return err;
  return 0;
}

int16_t AddSubPolyPoint(const LargePoint* point, LargeRect* bounds, SubPolygon* sub) {
  // A top of INT32_MIN means no point so far: the first point replaces the bounds, or the
  // placeholder would stay in them as a corner.
  if (bounds->top == INT32_MIN)
    *bounds = LargeRect{point->v, point->h, point->v, point->h};
  else
    AddToLCSBound(bounds, point);
  sub->p[sub->count++] = *point;
  return 0;
}

// A corner whose tick is L lies in the band and is kept. A side leaving the band is cut at level L
// if its outer corner is below, at U = L + 1 if above. For L = 1 and ticks 0, 2, 1 the walk gives
// A-C and A-B cut at level 1, A-B and B-C cut at level 2, then C: five points in order round the
// piece.
void XYZSurfaceFill__TrianglePiece(tContourStuff* c, int32_t t, int16_t L, SubPolygon* piece) {
  piece->count = 0;
  const SurfaceTriangle tri = Triangles(c)[t];
  const tNetPoint *A = &NetPoint(c, uint32_t(tri.p[0])), *B = &NetPoint(c, uint32_t(tri.p[1])),
                  *C = &NetPoint(c, uint32_t(tri.p[2]));
  const int16_t a = A->tick, b = B->tick, d = C->tick;
  // Corners on both sides of the band still leave a strip in it, even with none inside, so only
  // all above or all below is a miss.
  if ((a > L && b > L && d > L) || (a < L && b < L && d < L)) return;
  auto cross = [&](int16_t level, const tNetPoint* x, const tNetPoint* y) {
    // The cut point arrives in c->curPoint, which each cut overwrites, so it is copied out at
    // once.
    XYZContourFill__InterpolateAPoint(c, level, x, y);
    piece->p[piece->count++] = c->curPoint;
  };
  auto corner = [&](const tNetPoint* x) { piece->p[piece->count++] = x->lp; };
  const int16_t U = int16_t(L + 1);
  // 1. edge C-A near A.
  if (a < L && L <= d) cross(L, A, C);
  else if (a > L && L >= d) cross(U, A, C);
  // 2. A.
  if (a == L) corner(A);
  else if (a < L && L <= b) cross(L, A, B);
  else if (a > L && L >= b) cross(U, A, B);
  // 3. B.
  if (b == L) corner(B);
  else if (b < L && L <= a) cross(L, A, B);
  else if (b > L && L >= a) cross(U, A, B);
  // 4. edge B-C near B.
  if (b < L && L <= d) cross(L, B, C);
  else if (b > L && L >= d) cross(U, B, C);
  // 5. C.
  if (d == L) corner(C);
  else if (d < L && L <= b) cross(L, B, C);
  else if (d > L && L >= b) cross(U, B, C);
  // 6. edge C-A near C.
  if (d < L && L <= a) cross(L, C, A);
  else if (d > L && L >= a) cross(U, C, A);
}

void XYZSurfaceFill__EnlargePiece(SubPolygon* piece) {
  const int32_t n = piece->count;
  if (n == 0) return;
  const LargePoint first = piece->p[0];
  int64_t sv = 0, sh = 0;
  // The centre is the mean of the corners, fixed before any point moves; summing 64-bit offsets
  // from the first point keeps the sums small.
  for (int32_t k = 0; k < n; k++) sv += int64_t(piece->p[k].v) - first.v, sh += int64_t(piece->p[k].h) - first.h;
  const int64_t cv = first.v + sv / n, ch = first.h + sh / n;
  for (int32_t k = 0; k < n; k++) {
    LargePoint& p = piece->p[k];
    const int64_t dv = p.v - cv, dh = p.h - ch;
    // A point on the centre has no direction to move in and would divide by zero.
    if (dv == 0 && dh == 0) continue;
    const int64_t d = Isqrt(dv * dv + dh * dh);
    if (d == 0) continue;
    // An offset of (300, 400) has length 500, so the point moves by 38400 / 500 = 76 and 51200 /
    // 500 = 102, both truncated.
    p.v = TruncLarge(double(p.v) + double(dv * kPush / d));
    p.h = TruncLarge(double(p.h) + double(dh * kPush / d));
  }
}

int16_t XYZSurfaceFill__BuildATriangleLevel(tContourStuff* c, int16_t L) {
  GraphicElement g{};
  if (int16_t err = ReadContourGraphic(kBandPart, 1, &g)) return err;
  const int16_t series = int16_t(L + 2);
  SetupRampFormat(kBandPart, reinterpret_cast<uint8_t*>(&g), &c->ramp, series,
                  reinterpret_cast<int16_t*>(&c->rampFirst), 1);
  const PartSpec part{int16_t(-kBandPart), series, 0};
  const int32_t item = StartMultiPoly();
  if (item < 0) return kChartNoMemory;
  LargeRect bounds{INT32_MIN, 0, 0, 0};
  for (int32_t t = 0; t < c->triangleCount; t++) {
    SubPolygon piece{};
    XYZSurfaceFill__TrianglePiece(c, t, L, &piece);
    if (piece.count == 0) continue;
    XYZSurfaceFill__EnlargePiece(&piece);
    SubPolygon sub{};
    // The bounds are gathered from the enlarged points, so they cover the outward push too.
    for (int k = 0; k < piece.count; k++) AddSubPolyPoint(&piece.p[k], &bounds, &sub);
    // The poly list's form: the count, then the points unpadded.
    uint8_t bytes[2 + sizeof sub.p];
    std::memcpy(bytes, &sub.count, 2);
    std::memcpy(bytes + 2, sub.p, 8 * size_t(sub.count));
    if (AddOnePoly(bytes, item)) return kChartNoMemory;
  }
  // No triangle reached this band: it gets no element, and the build goes on with the next one.
  if (bounds.top == INT32_MIN) return 0;
  const int32_t n = BuildMultiPolyElement(&g, &part, item, 1);
  if (n < 0) return kChartNoMemory;
  ElementRec* e = ElementAt(theEHH, int16_t(n));
  e->bounds = e->defining = bounds;
  return 0;
}
