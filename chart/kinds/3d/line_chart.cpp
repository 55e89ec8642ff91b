// The three-dimensional line kind (see line_chart.h).
#include "chart/kinds/3d/line_chart.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/series_bands.h"
#include "chart/kinds/3d/series_kinds.h"
#include "chart/kinds/3d/tick_looper.h"
#include "foundation/liststore.h"

namespace {

// Draws each series either as one flat polygon or as a solid strip, depending on the depth that
// LineDepth reads. On the strip path Build3dDepthLine works out the strip's two Y edges once and
// passes them to the segment builder for each pair of neighbouring categories, then adds the end
// caps and the side wall. Faces are emitted in painting order and many are first tested against
// userEye, so the order of the calls decides what covers what. The builders return 0 or the first
// error met, which ends the build.
constexpr int16_t kValueData = 4096;

// The line depth of item 90 (not-a-number counts as a depth); 0 or a
// format error.
int16_t LineDepth(double* depth) {
  tOptions3dLine o{};
  const int16_t err = GetFormat(kLineOptionsItem, 0, 0, &o, sizeof o);
  // A negative code is not treated as an error here; the depth is then taken from the record as it
  // stands.
  if (err > 0) return err;
  *depth = o.depth.get();
  return 0;
}

// The value of category c of a series' reader; false when it is missing or
// cannot be read.
bool ReadValue(DataAccessRec* reader, int16_t c, double* v) {
  tCell cell{};
  if (GetValue(reader, GetCategoryIndex(c), &cell) != 0 || !(cell.flags & kCellValue)) return false;
  *v = cell.number.value;
  return true;
}

double ClampZ(double v) {
  if (!Clip3dData()) return v;
  return std::min(std::max(v, AxisZ.minimum.get()), AxisZ.maximum.get());
}

// A cap in the plane X = x from the base up to v, with its grid lines.
int16_t Cap(int16_t part, int16_t series, int16_t category, double x, double y0, double y1, double v, bool grids) {
  const double z0 = Options3d.base.z;
  const Point3d a = MakePoint3d(x, y1, z0), b = MakePoint3d(x, y0, z0), c = MakePoint3d(x, y0, v),
                d = MakePoint3d(x, y1, v);
  if (int16_t err = Build3dFace(part, series, category, &a, &b, &c, &d)) return err;
  // Build3dLineGrids takes its Z range from its first two points and its Y range from the first
  // and last, hence the order a, d, c, b.
  if (!grids) return 0;
  // The rings run across the cap from y1 to y0 between the base and v.
  return Build3dLineGrids(&a, &d, &c, &b, false);
}

}  // namespace

int16_t Build3dLines() {
  double depth = 0;
  if (int16_t err = LineDepth(&depth)) return err;
  if (depth != 0) return Build3dDepthLines();
  const double x0 = SeriesCategoryX(1), z0 = Options3d.base.z;
  for (int16_t s : SeriesPaintOrder()) {
    GraphicElement graphic;
    if (int16_t err = Read3dGraphic(kSlabHighSide, s, 0, &graphic)) return err;
    // Series s fills the slab from s - 1 to s on the Y axis, so s - 0.5 puts the flat profile in
    // its middle.
    const Point3d at = MakePoint3d(x0, s - 0.5, z0);
    const PartSpec part{kSlabHighSide, s, 0};
    if (int16_t err = Build3dSeriesDataPoly(s, &at, &graphic, &part, 1)) return err;
  }
  return 0;
}

int16_t Build3dDepthLines() {
  for (int16_t s : SeriesPaintOrder())
    if (int16_t err = Build3dDepthLine(s)) return err;
  return 0;
}

int16_t Build3dDepthLine(int16_t s) {
  double d = 0;
  if (int16_t err = LineDepth(&d)) return err;
  // The strip is centred in the slab and d wide: for s = 2 and d = 0.5 it runs from 1.25 to 1.75.
  const double y0 = s - 1 + (1 - d) / 2, y1 = s - (1 - d) / 2;
  for (int16_t c : SegmentPaintOrder())
    if (int16_t err = Build3dDepthLineSegment(s, c, y0, y1)) return err;
  const int16_t index = GetSeriesIndex(s);
  DataAccessRec reader{};
  if (int16_t err = InitGetValue(&reader, kValueData, index, &AxisZ)) return err;
  const double x0 = SeriesCategoryX(1), x1 = x0 + theNumCategories - 1, z0 = Options3d.base.z;
  double v = 0;
  // An end cap is drawn when the eye lies beyond that end of the series. If the end value is
  // missing there is no cap here; the segment builder closes the strip where its values begin or
  // stop.
  if (x0 > userEye.x && ReadValue(&reader, 1, &v))
    if (int16_t err = Cap(kLowXEnd, index, 0, x0, y0, y1, ClampZ(v), true)) return err;
  if (userEye.x > x1 && ReadValue(&reader, theNumCategories, &v))
    if (int16_t err = Cap(kHighXEnd, index, 0, x1, y0, y1, ClampZ(v), true)) return err;
  struct Wall {
    bool seen;
    int16_t part;
    double y;
  };
  // The walls come after the segments and caps. An eye level with the strip, between y0 and y1,
  // sees neither wall.
  for (const Wall& w : {Wall{y0 > userEye.y, kSlabLowSide, y0}, Wall{userEye.y >= y1, kSlabHighSide, y1}}) {
    if (!w.seen) continue;
    GraphicElement graphic;
    if (int16_t err = Read3dGraphic(w.part, index, 0, &graphic)) return err;
    const Point3d at = MakePoint3d(x0, w.y, z0);
    const PartSpec part{w.part, index, 0};
    if (int16_t err = Build3dSeriesDataPoly(s, &at, &graphic, &part, 1)) return err;
  }
  return 0;
}

// Builds the piece between categories c and c + 1: a top or underside along the values, the
// visible stretch of the base, and a flat cap where clipping cuts the top. When one of the two
// values is missing, the piece shrinks to a cap at the value that exists, drawn if the eye is on
// the open side.
int16_t Build3dDepthLineSegment(int16_t s, int16_t c, double y0, double y1) {
  const int16_t index = GetSeriesIndex(s), category = SegmentCategoryIndex(c);
  DataAccessRec reader{};
  if (int16_t err = InitGetValue(&reader, kValueData, index, &AxisZ)) return err;
  double vL = 0, vR = 0;
  const bool okL = ReadValue(&reader, c, &vL), okR = ReadValue(&reader, int16_t(c + 1), &vR);
  const double xL = SeriesCategoryX(c), xR = xL + 1;
  const Point3d& eye = userEye;
  if (!okL && !okR) return 0;
  if (!okL) {
    if (eye.x < xR) return Cap(kLowXEnd, index, category, xR, y0, y1, ClampZ(vR), false);
    return 0;
  }
  if (!okR) {
    if (xL < eye.x) return Cap(kHighXEnd, index, category, xL, y0, y1, ClampZ(vL), true);
    return 0;
  }
  const double z0 = Options3d.base.z, zMin = AxisZ.minimum.get(), zMax = AxisZ.maximum.get();
  const bool clip = Clip3dData();
  const bool lAbove = vL >= z0, rAbove = vR >= z0;
  bool lOver = clip && vL > zMax, rOver = clip && vR > zMax, lUnder = clip && vL < zMin, rUnder = clip && vR < zMin;
  const bool allOver = lOver && rOver, allUnder = lUnder && rUnder;
  // With both ends beyond the same limit the sloped face lies wholly outside the range, so no
  // corner is moved. The sloped face is dropped below, and a segment over the top gets one level
  // face at zMax instead.
  if (allOver) lOver = rOver = false;
  if (allUnder) lUnder = rUnder = false;
  Point3d A = MakePoint3d(xR, y0, vR), B = MakePoint3d(xL, y0, vL), C = MakePoint3d(xR, y1, vR),
          D = MakePoint3d(xL, y1, vL);
  // Taken from the unclipped corners. Clipping slides them along the same plane, so the sign stays
  // right for the clipped face.
  const int16_t o = WhichSideOfPlane(&D, &B, &A, 0);
  // The part of the base face that shows: from bx0 to bx1, or none.
  const double xc = xL + (z0 - vL) / (vR - vL);
  int16_t basePart = 0;
  double bx0 = xL, bx1 = xR;
  // From below the base the eye sees the underside of the parts standing above it; from above, the
  // top of the parts hanging below it. An eye exactly at base height sees no base face.
  if (z0 > eye.z) {
    basePart = kUnderside;
    if (lAbove && !rAbove) bx1 = xc;
    else if (rAbove && !lAbove) bx0 = xc;
    else if (!lAbove && !rAbove) basePart = 0;
  } else if (eye.z > z0) {
    basePart = kTopFace;
    if (rAbove && !lAbove) bx1 = xc;
    else if (lAbove && !rAbove) bx0 = xc;
    else if (lAbove && rAbove) basePart = 0;
  }
  int16_t topPart = 0;
  // The sign of o picks the side of the sloped face; the second test asks for at least one value
  // on the matching side of the base.
  if (o < 0 && (lAbove || rAbove)) topPart = kTopFace;
  else if (o > 0 && !(lAbove && rAbove)) topPart = kUnderside;
  // Crossings with the range limits, used just for a segment with one end outside the limit, so vL
  // and vR differ there. With xL = 1, vL = 12, vR = 8 and zMax = 10, xMax is 1 + 2 / 4 = 1.5.
  const double xMax = xL + (zMax - vL) / (vR - vL), xMin = xL + (zMin - vL) / (vR - vL);
  auto move = [](Point3d* p, Point3d* q, double x, double z) {
    p->x = q->x = x;
    p->z = q->z = z;
  };
  if (lOver) move(&B, &D, xMax, zMax);
  if (rOver) move(&A, &C, xMax, zMax);
  if (lUnder) move(&B, &D, xMin, zMin);
  if (rUnder) move(&A, &C, xMin, zMin);
  if (allOver || allUnder) topPart = 0;
  if (topPart) {
    if (int16_t err = Build3dFace(topPart, index, category, &A, &B, &D, &C)) return err;
    if (int16_t err = Build3dLineGrids(&A, &B, &D, &C, true)) return err;
  }
  if (basePart) {
    const Point3d p = MakePoint3d(bx0, y0, z0), q = MakePoint3d(bx1, y0, z0), r = MakePoint3d(bx1, y1, z0),
                  t = MakePoint3d(bx0, y1, z0);
    if (int16_t err = Build3dFace(basePart, index, category, &p, &q, &r, &t)) return err;
  }
  if (allOver) {
    const Point3d p = MakePoint3d(xR, y0, zMax), q = MakePoint3d(xL, y0, zMax), r = MakePoint3d(xL, y1, zMax),
                  t = MakePoint3d(xR, y1, zMax);
    return Build3dFace(kTopFace, index, category, &p, &q, &r, &t);
  }
  // B and D already stand at the crossing with zMax, so this level face fills the gap from xL to
  // the cut; the right end below does the same with A and C.
  if (lOver) {
    const Point3d p = MakePoint3d(xL, y0, zMax), q = MakePoint3d(xL, y1, zMax);
    return Build3dFace(kTopFace, index, category, &p, &q, &D, &B);
  }
  if (rOver) {
    const Point3d p = MakePoint3d(xR, y0, zMax), q = MakePoint3d(xR, y1, zMax);
    return Build3dFace(kTopFace, index, category, &p, &q, &C, &A);
  }
  return 0;
}

int16_t Build3dLineGrids(const Point3d* p0, const Point3d* p1, const Point3d*, const Point3d* p3, bool sloped) {
  const double z0 = p0->z, z1 = p1->z;  // values: the points lie in packed records
  const double lo = std::min(z0, z1), hi = std::max(z0, z1);
  uint32_t majorFlags = 0, minorFlags = 0;
  int16_t err = FaceGridFlags(&majorFlags, &minorFlags);
  if (err > 0) return err;
  if (!((majorFlags | minorFlags) & kFaceGridsOn)) return 0;
  int32_t count = 0;
  const TickListEntry* entries = TickItemEntries(5, &count);
  if (!entries) return ListError ? ListError : int16_t(kListNoItem);
  // A level face (or an upright edge) is not sloped: its rings keep the
  // corners' X, where the slope would divide by nothing.
  const double run = p0->x - p1->x, rise = p0->z - p1->z;
  if (run == 0 || rise == 0) sloped = false;
  for (int32_t n = 0; n < count; n++) {
    // The entry is looked up again and copied on each pass, so no pointer into the list is kept
    // across the calls that build elements.
    const TickListEntry entry = TickItemEntries(5, &count)[n];
    const double t = entry.value.get();
    if (t < lo) continue;
    // Stopping here relies on the entries being in ascending order of value.
    if (t > hi) break;
    const bool isMajor = IsMajorTick(entry);
    if (!((isMajor ? majorFlags : minorFlags) & kFaceGridsOn)) continue;
    const int16_t part = isMajor ? kFaceMajorGrid : kFaceMinorGrid;
    GraphicElement graphic;
    if ((err = Read3dGraphic(part, 5, int16_t(n + 1), &graphic))) return err;
    Point3d a = MakePoint3d(p0->x, p0->y, t), b = MakePoint3d(p3->x, p3->y, t);
    if (sloped) {
      // The line through P1 and P0 solved for X at height t: with P0 at x = 3, z = 8 and P1 at x =
      // 2, z = 4, m is 4 and the intercept -4, so t = 6 gives x = 2.5.
      const double m = rise / run, intercept = p1->z - m * p1->x;
      a.x = b.x = (t - intercept) / m;
    }
    const PartSpec spec{part, 5, int16_t(n + 1)};
    if (Build3dLine(&a, &b, &spec, &graphic) < 0) return kChartNoMemory;
  }
  return 0;
}
