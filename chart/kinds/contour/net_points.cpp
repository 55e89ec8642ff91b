// Net points (see net_points.h).
#include "chart/kinds/contour/net_points.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/display_scaling.h"
#include "chart/kinds/3d/builders.h"
#include "chart/kinds/3d/scene.h"
#include "foundation/maths.h"
#include "foundation/memreserve.h"

namespace {

constexpr int16_t kXData = 4096, kYData = 4864, kZData = 5632;
constexpr uint32_t kGeneralInRangeOnly = 0x100000;

// Replaces the context's points by the records given.
int16_t StorePoints(tContourStuff* c, const std::vector<tNetPoint>& points) {
  // The new block is allocated before the old one is disposed, so when memory runs out the context
  // still holds its former points and count. After a successful call, a pointer taken earlier from
  // NetPoints refers to the disposed block and must be fetched again.
  Handle h = mem::NewHandle(int32_t(points.size() * sizeof(tNetPoint)));
  if (!h) return kChartNoMemory;
  if (!points.empty()) std::memcpy(*h, points.data(), points.size() * sizeof(tNetPoint));
  if (c->points) mem::DisposeHandle(c->points);
  c->points = h;
  c->pointCount = int32_t(points.size());
  return 0;
}

// The tick field starts as a count: GetPoints passes 1, the number of data rows the point stands
// for, and the filter uses it as a weight. Table points pass -2, the value that means no level has
// been assigned yet.
tNetPoint NewPoint(double x, double y, double z, uint16_t flags, int16_t count) {
  tNetPoint p{};
  p.p = MakePoint3d(x, y, z);
  p.flags = flags;
  p.yOrder = -1;
  p.tick = count;
  return p;
}

// A number that is not finite is still written to value before false is returned, so a caller must
// not use value after a failure.
bool ReadNumber(DataAccessRec* reader, int16_t category, double* value) {
  tCell cell{};
  if (GetValue(reader, category, &cell) != 0) return false;
  *value = cell.number.value;
  return std::isfinite(*value);
}

// Ties fall to the other coordinate, so points with the same x and y end up next to each other in
// either order, where the filter can merge them.
bool LessX(const tNetPoint& a, const tNetPoint& b) { return a.p.x < b.p.x || (a.p.x == b.p.x && a.p.y < b.p.y); }
bool LessY(const tNetPoint& a, const tNetPoint& b) { return a.p.y < b.p.y || (a.p.y == b.p.y && a.p.x < b.p.x); }

// Sorts the context's points in place by the order given.
void SortPoints(tContourStuff* c, bool (*less)(const tNetPoint&, const tNetPoint&)) {
  tNetPoint* p = NetPoints(c);
  std::stable_sort(p, p + c->pointCount, less);
}

}  // namespace

bool InTolerance(double a, double b, double tolerance) {
  // The comparison is strict, so a tolerance of zero matches nothing, not even two equal values.
  return std::fabs(static_cast<long double>(b) - a) < tolerance;
}

bool PointsInOneLine(const tNetPoint* p, int32_t count) {
  // Against the line from the first point to the one farthest from it, in
  // the wider type, so that differences and products of values near the
  // largest double stay finite; exactly on it means no triangle.
  if (count < 3) return true;
  const long double x0 = p[0].p.x, y0 = p[0].p.y;
  int32_t far = 0;
  long double farthest = 0;
  for (int32_t i = 1; i < count; i++) {
    const long double dx = p[i].p.x - x0, dy = p[i].p.y - y0, d = dx * dx + dy * dy;
    if (d > farthest) farthest = d, far = i;
  }
  // No point lies away from the first, so all of them coincide and there is no direction to test
  // against.
  if (far == 0) return true;
  const long double ux = p[far].p.x - x0, uy = p[far].p.y - y0;
  for (int32_t i = 1; i < count; i++)
    if (ux * (p[i].p.y - y0) != uy * (p[i].p.x - x0)) return false;
  return true;
}

int16_t XYZPoints__ITablePoints(tContourStuff* c) { return XYZPoints__GetTablePoints(c); }

int16_t XYZPoints__GetTablePoints(tContourStuff* c) {
  const int16_t C = theNumCategories, S = theNumSeries;
  if (MemCheck(int32_t(C) * S * int32_t(sizeof(tNetPoint)))) return kChartNoMemory;
  double r = AxisZ.minimum.get() / 10;
  // This floor stands in for heights that a log axis cannot show. With a minimum of 1, a height of
  // -5 becomes 0.1. The quotient is not positive when the minimum itself is not, or when it is so
  // small that the division rounds to zero; then the minimum is used as it is.
  if (r <= 0) r = AxisZ.minimum.get();
  const bool threeD = (theGeneral.flags & kGeneral3d) != 0;
  const int16_t dataType =
      (theChartType == kIntensityScatterKind || theChartType == kPairedIntensityScatterKind) ? kZData : kXData;
  std::vector<tNetPoint> points;
  points.reserve(size_t(C) * S);
  for (int16_t i = 1; i <= S; i++) {
    double x = 0, y = 0;
    int16_t series = i;
    // In 3D, x counts categories and y counts series, both from 0; otherwise x is the series and y
    // the category, both from 1. A reversed axis changes which data is read, not the coordinates:
    // with three series, the first row at y = 0 reads series 3.
    if (threeD) {
      y = i - 1;
      if (AxisY.options & kAxisReversed) series = int16_t(S - i + 1);
    } else {
      x = i;
    }
    DataAccessRec reader{};
    if (int16_t err = InitGetValue(&reader, dataType, series, &AxisZ)) return err;
    for (int16_t j = 1; j <= C; j++) {
      int16_t category = j;
      if (threeD) {
        x = j - 1;
        if (AxisX.options & kAxisReversed) category = int16_t(C - j + 1);
      } else {
        y = j;
      }
      double z = 0;
      uint16_t flags = 0;
      // A missing cell still gets a point, so cell (s, k), counted from 0, stays at index s * C +
      // k, the layout the interpolation relies on. Interpolation clears kPointMissing but leaves
      // kPointWasMissing.
      if (!ReadNumber(&reader, category, &z)) {
        z = 0;
        flags = kPointMissing | kPointWasMissing;
      }
      if ((AxisZ.options & kAxisLog) && z <= 0) z = r;
      points.push_back(NewPoint(x, y, z, flags, -2));
    }
    // Despite its name, a nonzero result from MemOK is handled as a failure. The context's points
    // are untouched so far, since they are replaced only at the end.
    if (MemOK()) return kChartNoMemory;
  }
  return StorePoints(c, points);
}

int16_t XYZPoints__InterpolateTablePoints(tContourStuff* c) {
  // A missing cell takes the linear interpolation between the nearest
  // valid cells on either side along its row and its column (the mean of
  // both where both exist), or a single adjacent valid neighbour's height;
  // passes repeat while they fill something.
  const int32_t C = theNumCategories, S = theNumSeries;
  // The indexing below needs exactly one point per cell; with any other count the points are left
  // as they are.
  if (C * S != c->pointCount) return 0;
  tNetPoint* p = NetPoints(c);
  auto valid = [&](int32_t s, int32_t k) { return !(p[s * C + k].flags & kPointMissing); };
  // Walks both ways from the cell by (ds, dk) to the nearest valid cells, n0 and n1 steps off.
  // With 10 one step before and 40 two steps after, the height is 10 + 30 * 1 / 3 = 20.
  auto along = [&](int32_t s, int32_t k, int32_t ds, int32_t dk, double* z) {
    int32_t s0 = s - ds, k0 = k - dk, s1 = s + ds, k1 = k + dk, n0 = 1, n1 = 1;
    while (s0 >= 0 && k0 >= 0 && s0 < S && k0 < C && !valid(s0, k0)) s0 -= ds, k0 -= dk, n0++;
    while (s1 >= 0 && k1 >= 0 && s1 < S && k1 < C && !valid(s1, k1)) s1 += ds, k1 += dk, n1++;
    const bool lo = s0 >= 0 && k0 >= 0 && s0 < S && k0 < C, hi = s1 >= 0 && k1 >= 0 && s1 < S && k1 < C;
    if (lo && hi) {
      const double a = p[s0 * C + k0].p.z, b = p[s1 * C + k1].p.z;
      *z = a + (b - a) * n0 / double(n0 + n1);
      return true;
    }
    if (lo && n0 == 1) return *z = p[s0 * C + k0].p.z, true;
    if (hi && n1 == 1) return *z = p[s1 * C + k1].p.z, true;
    return false;
  };
  // A filled cell counts as valid at once, so later cells of the same pass build on it: in a
  // single row 5, missing, missing, both gaps become 5 in one pass. Each repeat needs at least one
  // cell filled, so the loop ends; a table with no valid cell stops after one pass with its marks
  // intact.
  for (bool filled = true; filled;) {
    filled = false;
    for (int32_t s = 0; s < S; s++)
      for (int32_t k = 0; k < C; k++) {
        if (valid(s, k)) continue;
        double row = 0, column = 0;
        const bool r = along(s, k, 0, 1, &row), col = along(s, k, 1, 0, &column);
        if (!r && !col) continue;
        p[s * C + k].p.z = r && col ? (row + column) / 2 : r ? row : column;
        p[s * C + k].flags &= uint16_t(~kPointMissing);
        filled = true;
      }
  }
  return 0;
}

int16_t XYZPoints__IXYZPoints(tContourStuff* c) {
  if (int16_t err = XYZPoints__GetPoints(c)) return err;
  const int32_t rows = c->pointCount;
  if (int16_t err = XYZPoints__GetXYOrders(c)) return err;
  // Three rows or more that merge into fewer points, or whose points all
  // stand on one line, hold no triangle to spread a surface over: that,
  // not a want of rows, is what stops the chart.
  if (c->pointCount < 3) return rows >= 3 ? kContourPointsInLine : kContourTooFewPoints;
  // yOrder and tick are 16-bit signed fields.
  if (c->pointCount > 32767) return kContourTooManyPoints;
  if (PointsInOneLine(NetPoints(c), c->pointCount)) return kContourPointsInLine;
  return 0;
}

int16_t XYZPoints__GetPoints(tContourStuff* c) {
  const int16_t C = theNumCategories, S = theNumSeries;
  if (MemCheck(int32_t(C) * S * int32_t(sizeof(tNetPoint)))) return kChartNoMemory;
  const bool exchanged = theChartType == kXYZSurfaceLineKind || theChartType == kXYZSurfaceFillKind;
  const bool inRangeOnly = (theGeneral.flags & kGeneralInRangeOnly) != 0;
  std::vector<tNetPoint> points;
  points.reserve(size_t(C));
  for (int16_t i = 1; i <= S; i++) {
    DataAccessRec rx{}, ry{}, rz{};
    // One series that cannot be opened discards the points of all series, yet the result is
    // success with an empty list; IXYZPoints then reports too few points.
    if (InitGetValue(&rx, exchanged ? kYData : kXData, i, &AxisX) ||
        InitGetValue(&ry, exchanged ? kXData : kYData, i, &AxisY) || InitGetValue(&rz, kZData, i, &AxisZ)) {
      c->pointCount = 0;
      return StorePoints(c, {});
    }
    for (int16_t j = 1; j <= C; j++) {
      double x, y, z;
      if (!ReadNumber(&rx, j, &x) || !ReadNumber(&ry, j, &y) || !ReadNumber(&rz, j, &z)) continue;
      tNetPoint p = NewPoint(x, y, z, 0, 1);
      if (inRangeOnly && (Point3dVolumeFlags(&p.p) & 0xF)) continue;
      points.push_back(p);
    }
    if (MemOK()) return kChartNoMemory;
  }
  return StorePoints(c, points);
}

int16_t XYZPoints__GetXYOrders(tContourStuff* c) {
  SortPoints(c, LessY);
  tNetPoint* p = NetPoints(c);
  // Numbered before merging, so the surviving points keep their relative order but the numbers may
  // have gaps.
  for (int32_t i = 0; i < c->pointCount; i++) p[i].yOrder = int16_t(i);
  if (int16_t err = XYZPoints__FilterXYZPoints(c)) return err;
  // Points close together can be separated by others in y order, so the filter runs again in x
  // order. The counts kept in tick carry over, so the second averages stay weighted by rows. The
  // points are left sorted by x, leftmost first.
  SortPoints(c, LessX);
  if (int16_t err = XYZPoints__FilterXYZPoints(c)) return err;
  // The filter has replaced the block, so the pointer is fetched anew before the counts are wiped.
  p = NetPoints(c);
  for (int32_t i = 0; i < c->pointCount; i++) p[i].tick = -2;
  return 0;
}

int16_t XYZPoints__FilterXYZPoints(tContourStuff* c) {
  // The spans in the wider type: an axis from -1.7e308 to 1.7e308 spans
  // more than a double holds, and an infinite tolerance merged every point.
  const double tx = double(std::fabs(static_cast<long double>(AxisX.maximum.get()) - AxisX.minimum.get()) * 1e-8L);
  const double ty = double(std::fabs(static_cast<long double>(AxisY.maximum.get()) - AxisY.minimum.get()) * 1e-8L);
  tNetPoint* p = NetPoints(c);
  const int32_t n = c->pointCount;
  // Each point is compared only with its successor, so the points must be sorted, and a chain of
  // close neighbours merges whole even if its ends lie further apart than the tolerance. The last
  // point is never marked, so every run has a survivor.
  for (int32_t i = 0; i + 1 < n; i++)
    if (InTolerance(p[i].p.x, p[i + 1].p.x, tx) && InTolerance(p[i].p.y, p[i + 1].p.y, ty))
      p[i].flags |= kPointMerged;
  std::vector<tNetPoint> kept;
  kept.reserve(size_t(n));
  int32_t count = 0;
  long double sum = 0;
  for (int32_t i = 0; i < n; i++) {
    tNetPoint q = p[i];
    if (q.flags & kPointMerged) {
      count += q.tick;
      sum += q.p.z * q.tick;
      continue;
    }
    // The survivor keeps its own x, y and yOrder and takes the weighted mean height. Heights 2 and
    // 4 with count 1 each, followed by 9 with count 2, give (6 + 18) / 4 = 6 and a count of 4.
    if (count > 0) {
      q.p.z = double((sum + static_cast<long double>(q.p.z) * q.tick) / (count + q.tick));
      q.tick = int16_t(q.tick + count);
      count = 0;
      sum = 0;
    }
    kept.push_back(q);
  }
  return StorePoints(c, kept);
}

int16_t XYZPoints__SetPointTickIndexes(tContourStuff* c) {
  const int16_t n = int16_t(c->levelCount - 1);
  const double min = AxisZ.minimum.get(), range = AxisZ.maximum.get() - min;
  std::vector<double> T(c->levelCount);
  for (int16_t k = 0; k < int16_t(c->levelCount); k++) T[size_t(k)] = LevelValue(c, k);
  const int32_t count = c->pointCount;
  for (int32_t i = 0; i < count; i++) {
    Point3d where = NetPoints(c)[i].p;
    LargePoint lp{};
    XYZToLCS(c, &where, &lp);
    tNetPoint* q = &NetPoints(c)[i];
    q->lp = lp;
    // This drops the missing marks too, so work that depends on them has to come first.
    q->flags = 0;
    const double z = q->p.z;
    // No levels: every point lies below them all.
    if (n < 0) {
      q->tick = -1;
      continue;
    }
    // A zero range starts the search at the lowest level.
    int32_t k = 0;
    if (range != 0 && std::isfinite(range)) {
      // The guess is only a starting place, and the loops below correct it when levels are
      // unevenly spaced. For levels 0, 10 to 100 on an axis from 0 to 100, a height of 37 gives
      // 3.7 and starts at 3. Clamping before the conversion keeps the index within 0 to n.
      const double guess = n * (z - min) / range;
      k = guess <= 0 ? 0 : guess >= n ? n : int32_t(guess);
    }
    bool below = false;
    while (T[size_t(k)] > z && !IsClose(z, T[size_t(k)])) {
      if (k == 0) {
        below = true;
        break;
      }
      k--;
    }
    // Climbs while the next level is reached, so tick ends as the highest level at or below the
    // height. A height close to a level counts as reaching it, even from just beneath, and is then
    // marked kPointOnLevel.
    if (!below)
      while (k < n && (z > T[size_t(k) + 1] || IsClose(z, T[size_t(k) + 1]))) k++;
    if (below) {
      q->tick = -1;
      continue;
    }
    q->tick = int16_t(k);
    if (IsClose(z, T[size_t(k)])) q->flags |= kPointOnLevel;
  }
  return 0;
}

void XYZPoints__ClearPointUsedFlags(tContourStuff* c) {
  tNetPoint* p = NetPoints(c);
  for (int32_t i = 0; i < c->pointCount; i++) p[i].flags &= uint16_t(~kPointUsed);
}

int32_t XYZPoints__XYZToLCS(tContourStuff*, const Point3d* point, LargePoint* out) {
  UserToLarge(point->x, &out->h, &AxisX);
  return UserToLarge(point->y, &out->v, &AxisY);
}
