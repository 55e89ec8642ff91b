// The three-dimensional ribbon kind (see ribbon_chart.h).
//
// The corners of a segment between categories c (left, XL) and c + 1
// (right, XR), h the half thickness:
//   0 (XR, y0, vR - h)   1 (XL, y0, vL - h)   2 (XR, y1, vR - h)   3 (XL, y1, vL - h)
//   4 (XR, y0, vR + h)   5 (XL, y0, vL + h)   6 (XR, y1, vR + h)   7 (XL, y1, vL + h)
#include "chart/kinds/3d/ribbon_chart.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/series_kinds.h"
#include "chart/kinds/3d/tick_looper.h"
#include "drawkit/poly_builder.h"
#include "foundation/liststore.h"

namespace {

// Turns series values into slanted boxes, one for each pair of neighbouring categories, and builds
// polygons for their faces. Build3dRibbons walks series and segments in paint order,
// BuildOneSegment reads the two values, and Build3dDepthRibbon makes eight corners and a face mask
// from which the face and grid functions work. They share the corner numbering: even indexes are
// right, odd are left, and 4 to 7 lie above 0 to 3. A corner holds a chart point p and its
// projection lp, so a moved p has to go through Project before lp is used.
constexpr int16_t kValueData = 4096;

void Project(ColumnCorner* c) { User3dToLarge(&c->p, &c->lp); }

// Compares the top corners at XL and XR. Equal heights count as rising, and in that branch
// RibbonZCut and Build3dRibbonGrids do not call EdgeX for a flat segment, where it would divide by
// zero.
bool FallsRight(const ColumnCorner k[8]) { return k[5].p.z > k[4].p.z; }

// X where the edge from corner l (at XL) to corner r (at XR) reaches z.
double EdgeX(const ColumnCorner& l, const ColumnCorner& r, double z) {
  // No factor for the width is needed because XR - XL is 1. From z 10 at x 1 to z 30 at x 2, the
  // level 15 gives 1 + 5 / 20 = 1.25. The two corners must differ in z.
  return l.p.x + (z - l.p.z) / (r.p.z - l.p.z);
}

// The outline cut to the value axis's range: corners inside stay, and each
// crossing of Zmin or Zmax along an edge is put in walking order.
std::vector<Point3d> ClipToZRange(const std::vector<Point3d>& outline) {
  const double zMin = AxisZ.minimum.get(), zMax = AxisZ.maximum.get();
  std::vector<Point3d> points = outline;
  for (int side = 0; side < 2; side++) {
    // The first pass cuts at the upper limit and the second cuts its result at the lower one. A
    // point exactly on a limit counts as inside.
    auto inside = [&](const Point3d& p) { return side == 0 ? p.z <= zMax : p.z >= zMin; };
    const double level = side == 0 ? zMax : zMin;
    std::vector<Point3d> kept;
    for (size_t i = 0; i < points.size(); i++) {
      const Point3d& a = points[i];
      const Point3d& b = points[(i + 1) % points.size()];
      if (inside(a)) kept.push_back(a);
      if (inside(a) != inside(b)) {
        // One end is inside and the other is not, so the divisor cannot be zero. With level 10 and
        // an edge from z 8 to z 12, t is 0.5. The new point takes level itself as its z, which
        // keeps the cut edge exactly on the limit.
        const double t = (level - a.z) / (b.z - a.z);
        kept.push_back(MakePoint3d(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), level));
      }
    }
    points.swap(kept);
  }
  return points;
}

// A closed polygon element of the points; 0, or 2000.
int16_t PolygonOf(const std::vector<Point3d>& points, const GraphicElement* graphic, const PartSpec* part) {
  // Fewer than three points enclose no area; that counts as nothing to draw, not as an error.
  if (points.size() < 3) return 0;
  const int32_t item = OpenPolyListItem();
  if (item < 0) return kChartNoMemory;
  bool failed = false;
  // After the first failed add the remaining points are skipped, but the list item is still closed
  // below before the error is returned.
  for (const Point3d& p : points) failed = failed || Add3dPolyListItem(&p) != 0;
  if (ClosePolyListItem() <= 0 || failed) return kChartNoMemory;
  return BuildPolyElement(graphic, part, item, 1) < 0 ? kChartNoMemory : 0;
}

int16_t Section(const PartSpec* part, const ColumnCorner out[8]) {
  GraphicElement graphic;
  if (int16_t err = Read3dGraphic(part->partId, part->series, part->category, &graphic)) return err;
  // The order 0, 2, 3, 1 walks round the rectangle; taken as 0, 1, 2, 3 the outline would cross
  // itself.
  return Build4Poly(&graphic, part, &out[0].lp, &out[2].lp, &out[3].lp, &out[1].lp) < 0 ? kChartNoMemory : 0;
}

int16_t Build3dRibbonSeries(int16_t s) {
  for (int16_t c : SegmentPaintOrder())
    if (int16_t err = BuildOneSegment(s, c)) return err;
  return 0;
}

}  // namespace

int16_t Build3dRibbons() {
  for (int16_t s : SeriesPaintOrder())
    if (int16_t err = Build3dRibbonSeries(s)) return err;
  return 0;
}

int16_t BuildOneSegment(int16_t s, int16_t c) {
  DataAccessRec reader{};
  // A series whose values cannot be opened is passed over without an error, so the other series
  // are still drawn.
  if (InitGetValue(&reader, kValueData, GetSeriesIndex(s), &AxisZ)) return 0;
  tCell left{}, right{};
  const bool okL = GetValue(&reader, GetCategoryIndex(c), &left) == 0 && (left.flags & kCellValue);
  const bool okR = GetValue(&reader, GetCategoryIndex(int16_t(c + 1)), &right) == 0 && (right.flags & kCellValue);
  if (!okL && !okR) return 0;
  tOptions3dRibbon o{};
  if (int16_t err = GetFormat(kRibbonOptionsItem, 0, 0, &o, sizeof o); err > 0) return err;
  return Build3dDepthRibbon(okL, left.number.value, okR, right.number.value, s, c);
}

int16_t Build3dDepthRibbon(bool okL, double vL, bool okR, double vR, int16_t s, int16_t c) {
  tOptions3dRibbon o{};
  if (int16_t err = GetFormat(kRibbonOptionsItem, 0, 0, &o, sizeof o); err > 0) return err;
  const double w = o.depth.get();
  // The band is centred in the unit of depth that belongs to the series: s = 2 with a depth of 0.5
  // runs from y 1.25 to 1.75.
  const double y0 = s - 1 + (1 - w) / 2, y1 = s - (1 - w) / 2;
  const double xL = SeriesCategoryX(c), xR = xL + 1;
  double h = o.thickness / 2.0;
  ScaleFromLCS(&h, kHigherZ);
  // A missing value's corners stand on the other value: only the end face
  // of the valid side is drawn from them.
  if (!okL) vL = vR;
  if (!okR) vR = vL;
  ColumnCorner k[8];
  for (int i = 0; i < 8; i++) {
    const bool right = i % 2 == 0;
    k[i].p = MakePoint3d(right ? xR : xL, (i / 2) % 2 ? y1 : y0, (right ? vR : vL) + (i < 4 ? -h : h));
    Project(&k[i]);
  }
  const Point3d& e = userEye;
  uint16_t faces = 0;
  if (o.thickness == 0) {
    // With no thickness a segment is its top alone; a missing value leaves
    // nothing to draw it from.
    if (!okL || !okR) return 0;
    faces = kRibbonTop;
  } else if (!okL) {
    faces = kRibbonEndR;
  } else if (!okR) {
    faces = kRibbonEndL;
  } else {
    // A side or end shows only when the eye lies beyond it; an eye between y0 and y1 sees neither
    // side.
    if (y0 > e.y) faces |= kRibbonSideY0;
    if (e.y > y1) faces |= kRibbonSideY1;
    if (e.x > xR) faces |= kRibbonEndR;
    if (xL > e.x) faces |= kRibbonEndL;
    if (PerspectiveOn) {
      // Compares where lines of the segment's slope cross x = 0, one through the eye and one along
      // each face. With vL 2, vR 4, h 0.5 and xL 1, the top gives 2.5 - 2 = 0.5; an eye at x 3, z
      // 8 gives 8 - 6 = 2, so the top is seen. An eye between the two faces' planes gets neither.
      const double m = vR - vL, eyeLine = e.z - m * e.x;
      if (eyeLine > (vL + h) - m * xL) faces |= kRibbonTop;
      if ((vL - h) - m * xL > eyeLine) faces |= kRibbonUnder;
    } else {
      // The plane runs through three top corners. The underside is parallel to it, so one sign
      // decides both faces, and 0 draws neither.
      const int16_t side = WhichSideOfPlane(&k[7].p, &k[6].p, &k[4].p, 0);
      if (side > 0) faces |= kRibbonTop;
      if (side < 0) faces |= kRibbonUnder;
    }
  }
  const int16_t index = GetSeriesIndex(s), category = SegmentCategoryIndex(c);
  auto spec = [&](int16_t part) { return PartSpec{part, index, category}; };
  if (faces & kRibbonEndR) {
    const PartSpec p = spec(kHighXEnd);
    if (int16_t err = Build3dRibbonEndPoly(&p, &k[0], &k[2], &k[4], &k[6])) return err;
  }
  if (faces & kRibbonEndL) {
    const PartSpec p = spec(kLowXEnd);
    if (int16_t err = Build3dRibbonEndPoly(&p, &k[1], &k[3], &k[5], &k[7])) return err;
  }
  if (faces & kRibbonSideY0) {
    const PartSpec p = spec(kSlabLowSide);
    if (int16_t err = Build3dRibbonSidePoly(&p, &k[0], &k[1], &k[4], &k[5])) return err;
  }
  if (faces & kRibbonSideY1) {
    const PartSpec p = spec(kSlabHighSide);
    if (int16_t err = Build3dRibbonSidePoly(&p, &k[2], &k[3], &k[6], &k[7])) return err;
  }
  if (faces & kRibbonTop) {
    const PartSpec p = spec(kTopFace);
    if (int16_t err = Build3dRibbonPoly(&p, k)) return err;
  }
  if (faces & kRibbonUnder) {
    const PartSpec p = spec(kUnderside);
    if (int16_t err = Build3dRibbonPoly(&p, k)) return err;
  }
  // The cut face needs a box with an inside, so a ribbon without thickness or with a missing value
  // has none. It is built after the outer faces.
  if (o.thickness != 0 && okL && okR) {
    const PartSpec p = spec(kTopFace);
    if (int16_t err = Build3dRibbonClipPoly(&p, k)) return err;
  }
  return Build3dRibbonGrids(k, faces);
}

int16_t Build3dRibbonEndPoly(const PartSpec* part, const ColumnCorner* a, const ColumnCorner* b,
                             const ColumnCorner* c, const ColumnCorner* d) {
  GraphicElement graphic;
  if (int16_t err = Read3dGraphic(part->partId, part->series, part->category, &graphic)) return err;
  Point3d A = a->p, B = b->p, C = c->p, D = d->p;
  // a and b are the bottom corners, c and d the top ones. An end is an upright rectangle, so
  // limiting its two heights is enough: in a range of 0 to 10, an end from 8 to 12 is drawn from 8
  // to 10.
  if (Clip3dData()) {
    const double zMin = AxisZ.minimum.get(), zMax = AxisZ.maximum.get();
    if (C.z < zMin || A.z > zMax) return 0;
    const double low = A.z, high = C.z;  // values: the points are packed records
    A.z = B.z = std::max(low, zMin);
    C.z = D.z = std::min(high, zMax);
  }
  return Build3d4Poly(&graphic, part, &C, &A, &B, &D) < 0 ? kChartNoMemory : 0;
}

int16_t Build3dRibbonSidePoly(const PartSpec* part, const ColumnCorner* a, const ColumnCorner* b,
                              const ColumnCorner* c, const ColumnCorner* d) {
  GraphicElement graphic;
  if (int16_t err = Read3dGraphic(part->partId, part->series, part->category, &graphic)) return err;
  if (!Clip3dData()) return Build3d4Poly(&graphic, part, &a->p, &b->p, &d->p, &c->p) < 0 ? kChartNoMemory : 0;
  const double zMin = AxisZ.minimum.get(), zMax = AxisZ.maximum.get();
  const double az = a->p.z, bz = b->p.z, cz = c->p.z, dz = d->p.z;  // values of packed records
  // a and b are the bottom corners and c and d the top ones, so these two are the extremes of the
  // whole side. A side that only partly leaves the range goes on to the clipping.
  const double lowest = std::min(az, bz), highest = std::max(cz, dz);
  if (lowest > zMax || highest < zMin) return 0;
  // The outline walked from the top right down, along the bottom, up the
  // left and back along the top.
  return PolygonOf(ClipToZRange({c->p, a->p, b->p, d->p}), &graphic, part);
}

int16_t Build3dRibbonPoly(const PartSpec* part, const ColumnCorner k[8]) {
  GraphicElement graphic;
  if (int16_t err = Read3dGraphic(part->partId, part->series, part->category, &graphic)) return err;
  const bool top = part->partId == kTopFace;
  // Both faces are walked right y0, right y1, left y1, left y0. That makes i0 a right corner and
  // i3 a left one, which the heights zR and zL below depend on.
  const int i0 = top ? 4 : 0, i1 = top ? 6 : 2, i2 = top ? 7 : 3, i3 = top ? 5 : 1;
  if (!Clip3dData())
    return Build4Poly(&graphic, part, &k[i0].lp, &k[i1].lp, &k[i2].lp, &k[i3].lp) < 0 ? kChartNoMemory : 0;
  const double zMin = AxisZ.minimum.get(), zMax = AxisZ.maximum.get();
  const double zR = k[i0].p.z, zL = k[i3].p.z;
  // A top face wholly above the range is replaced by the section at zMax. With zMax 10 and a top
  // at 12 and 14, an underside starting at 8 still leaves a section to draw; one at 11 and 13 does
  // not, and nothing is built.
  if ((zR > zMax && zL > zMax) || (zR < zMin && zL < zMin)) {
    ColumnCorner out[8];
    if (!RibbonZCut(k, out, zMax)) return 0;
    return Build4Poly(&graphic, part, &out[0].lp, &out[2].lp, &out[3].lp, &out[1].lp) < 0 ? kChartNoMemory : 0;
  }
  return PolygonOf(ClipToZRange({k[i0].p, k[i1].p, k[i2].p, k[i3].p}), &graphic, part);
}

int16_t Build3dRibbonClipPoly(const PartSpec* part, const ColumnCorner k[8]) {
  if (!Clip3dData()) return 0;
  const double zMin = AxisZ.minimum.get(), zMax = AxisZ.maximum.get();
  ColumnCorner out[8];
  // The cut at zMax can be seen only from above it and the cut at zMin only from below it. With
  // the eye's height within the range, no cut face is built.
  if (userEye.z > zMax) {
    if (!RibbonZCut(k, out, zMax)) return 0;
    return Section(part, out);
  }
  if (zMin > userEye.z) {
    if (!RibbonZCut(k, out, zMin)) return 0;
    const PartSpec under{kUnderside, part->series, part->category};
    return Section(&under, out);
  }
  return 0;
}

uint16_t RibbonZCut(const ColumnCorner k[8], ColumnCorner out[8], double z) {
  std::copy(k, k + 8, out);
  const bool falls = FallsRight(k);
  // The plane has to lie between the lowest bottom corner and the highest top corner, which change
  // sides with the slope. Past this test both branches set bits, so a result of 0 means a miss.
  if (falls ? (k[0].p.z > z || z > k[5].p.z) : (k[1].p.z > z || z > k[4].p.z)) return 0;
  for (int i = 0; i < 4; i++) out[i].p.z = z;
  uint16_t bits = 0;
  auto moveX = [&](int i, int j, double x) { out[i].p.x = out[j].p.x = x; };
  // Take xL 0, xR 1, vL 10, vR 4 and h 1, so the top falls from 11 to 5 and the bottom from 9 to
  // 3. At z 8 the right edge moves to x 0.5 on the top and the left edge to 1/6 on the underside,
  // giving bits 0x3. Where the plane reaches an end face instead, that edge stays at xR or xL.
  if (falls) {
    if (z > k[4].p.z) moveX(0, 2, EdgeX(k[5], k[4], z)), bits |= 0x1;
    else bits |= 0x4;
    if (z <= k[1].p.z) moveX(1, 3, EdgeX(k[1], k[0], z)), bits |= 0x2;
    else bits |= 0x8;
  } else {
    if (z < k[0].p.z) moveX(0, 2, EdgeX(k[1], k[0], z)), bits |= 0x2;
    else bits |= 0x4;
    if (z > k[5].p.z) moveX(1, 3, EdgeX(k[5], k[4], z)), bits |= 0x1;
    else bits |= 0x8;
  }
  // Only the four section corners are projected again; out[4..7] stay copies of the segment's own
  // top corners.
  for (int i = 0; i < 4; i++) Project(&out[i]);
  return bits;
}

int16_t Build3dRibbonGrids(const ColumnCorner k[8], uint16_t visible) {
  const bool falls = FallsRight(k);
  const double lo = falls ? k[0].p.z : k[1].p.z, hi = falls ? k[5].p.z : k[4].p.z;
  uint32_t majorFlags = 0, minorFlags = 0;
  int16_t err = FaceGridFlags(&majorFlags, &minorFlags);
  if (err > 0) return err;
  if (!((majorFlags | minorFlags) & kFaceGridsOn)) return 0;
  int32_t count = 0;
  if (!TickItemEntries(5, &count)) return ListError ? ListError : int16_t(kListNoItem);
  for (int32_t n = 0; n < count; n++) {
    // The entry is copied and the list looked up anew for each tick, so no pointer into it is held
    // while elements are being built.
    const TickListEntry entry = TickItemEntries(5, &count)[n];
    const double t = entry.value.get();
    if (t < lo) continue;
    // Stopping here relies on the ticks being in ascending order.
    if (t > hi) break;
    const bool isMajor = IsMajorTick(entry);
    if (!((isMajor ? majorFlags : minorFlags) & kFaceGridsOn)) continue;
    const int16_t part = isMajor ? kFaceMajorGrid : kFaceMinorGrid;
    ColumnCorner ring[4];
    std::copy(k, k + 4, ring);
    for (ColumnCorner& r : ring) r.p.z = t;
    uint16_t faces = visible;
    auto moveX = [&](int i, int j, double x) { ring[i].p.x = ring[j].p.x = x; };
    // Finds the face on which the ring's right and left lines lie and takes the other candidate
    // out of the mask. In a segment falling from 11 to 5 on top and 9 to 3 below, t = 8 puts the
    // right line on the top and the left one on the underside, so both end bits are cleared.
    if (falls) {
      if (t > k[4].p.z) moveX(0, 2, EdgeX(k[5], k[4], t)), faces &= ~kRibbonEndR;
      else faces &= ~kRibbonTop;
      if (t > k[1].p.z) faces &= ~kRibbonUnder;
      else moveX(1, 3, EdgeX(k[1], k[0], t)), faces &= ~kRibbonEndL;
    } else {
      if (t >= k[0].p.z) faces &= ~kRibbonUnder;
      else moveX(0, 2, EdgeX(k[1], k[0], t)), faces &= ~kRibbonEndR;
      if (t > k[5].p.z) moveX(1, 3, EdgeX(k[5], k[4], t)), faces &= ~kRibbonEndL;
      else faces &= ~kRibbonTop;
    }
    for (ColumnCorner& r : ring) Project(&r);
    const uint16_t rightFaces = uint16_t(kRibbonEndR | (falls ? kRibbonTop : kRibbonUnder));
    const uint16_t leftFaces = uint16_t(kRibbonEndL | (falls ? kRibbonUnder : kRibbonTop));
    struct Pair {
      bool drawn;
      int from, to;
    };
    // The pairs follow the ring 1, 0, 2, 3, 1, so neighbouring visible lines join end to end. An
    // invisible face simply contributes no points.
    const Pair pairs[] = {{(faces & kRibbonSideY0) != 0, 1, 0},
                          {(faces & rightFaces) != 0, 0, 2},
                          {(faces & kRibbonSideY1) != 0, 2, 3},
                          {(faces & leftFaces) != 0, 3, 1}};
    const int32_t poly = OpenPolyListItem();
    if (poly < 0) return kChartNoMemory;
    for (const Pair& p : pairs) {
      if (!p.drawn) continue;
      if (AddPolyListItem(ring[p.from].lp) || AddPolyListItem(ring[p.to].lp)) {
        ClosePolyListItem();
        return kChartNoMemory;
      }
    }
    GraphicElement graphic;
    // The list item is open at this point, so a failed format read has to close it before
    // returning.
    if ((err = Read3dGraphic(part, 5, int16_t(n + 1), &graphic))) {
      ClosePolyListItem();
      return err;
    }
    const PartSpec spec{part, 5, int16_t(n + 1)};
    if (BuildPolyLineElement(&graphic, &spec, poly) < 0) return kChartNoMemory;
  }
  return 0;
}
