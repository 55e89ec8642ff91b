// The three-dimensional column chart (see column_chart.h).
#include "chart/kinds/3d/column_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "chart/axes/axis_records.h"
#include "chart/engine/chart_copy.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/build_frame.h"
#include "chart/kinds/3d/cylinders.h"
#include "chart/kinds/3d/default_parts.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/tick_looper.h"
#include "drawkit/poly_builder.h"
#include "foundation/liststore.h"
#include "foundation/memreserve.h"

// Builds the elements of a chart with one solid for each data value, and answers requests for the
// default records behind it. Control runs from series to category to a single column, whose eight
// projected corners are worked out once and handed to the builder for the chosen shape. Corners 0
// to 3 lie at the base and 4 to 7 at the value end, and the builders rely on that numbering. The
// eye, the value axis and the general flags are shared global state that must be set before a
// column is built. A nonzero result stops the build and passes up to the caller.
const int16_t kBuild3DColumnChartListIDs[] = {-14,  -15,  -10,  -11,  -12,  -13,  -183, -177, -173, -174,
                                              -176, -175, -178, -179, -180, -181, -182, 0};

namespace {

constexpr int16_t kValueData = 4096;
constexpr uint32_t kColumnGridOn = 0x8;

// Faces of a column.
enum : uint16_t {
  kRisingBase = 0x1,    // the base seen from below by a rising column
  kHangingBase = 0x2,   // the base seen from above by a hanging column
  kRisingTop = 0x4,
  kHangingTop = 0x8,
  kXHigh = 0x10,
  kXLow = 0x20,
  kYLow = 0x40,
  kYHigh = 0x80,
};

const int16_t kColumnItems[] = {89, 14, 15, 10, 11, 12, 13, 183, 177, 173, 174, 176, 175, 178, 179, 180, 181, 182, 0};

// Polygons are made from lp alone, so a corner whose p has changed must come through here again
// before it is drawn.
void Project(ColumnCorner* c) { User3dToLarge(&c->p, &c->lp); }

void Lift(ColumnCorner corners[8], double height) {
  for (int k = 4; k < 8; k++) {
    corners[k].p.z = height;
    Project(&corners[k]);
  }
}

// The graphic of a column part (the head of its 32-byte record); 0 or a
// format error.
int16_t ReadGraphic(int16_t part, int16_t series, int16_t category, GraphicElement* graphic) {
  uint8_t rec[32] = {};
  int16_t err = GetFormat(part, series, category, rec, sizeof rec);
  // Only a positive result counts as an error; after a zero or negative one the record is used as
  // it stands.
  if (err > 0) return err;
  std::memcpy(graphic, rec, sizeof *graphic);
  return 0;
}

// Reads the face's format and makes it of the corners given; 0, a format
// error or 2000.
int16_t Face(const ColumnCorner corners[8], int16_t part, int16_t series, int16_t category, int i0, int i1, int i2,
             int i3) {
  GraphicElement graphic;
  if (int16_t err = ReadGraphic(part, series, category, &graphic)) return err;
  const PartSpec spec{part, series, category};
  return BuildBarPoly(corners, &graphic, &spec, i0, i1, i2, i3) < 0 ? kChartNoMemory : 0;
}

// A face of 3 or 4 points (apex first for a triangle); 0, a format error or 2000.
int16_t PolyFace(int16_t part, int16_t series, int16_t category, const LargePoint* a, const LargePoint* b,
                 const LargePoint* c, const LargePoint* d) {
  GraphicElement graphic;
  if (int16_t err = ReadGraphic(part, series, category, &graphic)) return err;
  const PartSpec spec{part, series, category};
  return Build4Poly(&graphic, &spec, a, b, c, d) < 0 ? kChartNoMemory : 0;
}

}  // namespace

void DefaultColumnOptions(tOptions3dColumn* o) {
  *o = tOptions3dColumn{};
  o->widthX.set(0.5);
  o->widthY.set(0.5);
  o->shape = kColumnBox;
  o->capHeight = 4608;
}

int16_t Build3DColumnChart() {
  if (MemOK()) return kChartNoMemory;
  if (int16_t err = Build3dCommonBack()) return err;
  // The stages follow the painting order: back parts, columns, front parts. When May3dCopyParts
  // agrees, the column elements are copied by list instead of being rebuilt from the data.
  const int16_t err = May3dCopyParts(kColumnItems) ? CopyList(kBuild3DColumnChartListIDs) : Build3dBoxes();
  if (err) return err;
  if (int16_t front = Build3dCommonFront()) return front;
  return MemOK() ? kChartNoMemory : 0;
}

int16_t Format3DColumnChart() { return Default3dInitParts(); }

int16_t Build3dBoxes() {
  const double eye = userEye.y;
  int16_t s = 1;
  for (; s <= theNumSeries && s <= eye; s++)
    if (int16_t err = Build3dSeries(s)) return err;
  for (int16_t d = theNumSeries; d >= 1 && d > eye; d--)
    if (int16_t err = Build3dSeries(d)) return err;
  return 0;
}

// Works along X as Build3dBoxes does along Y, except that a category equal to the eye's position
// falls to the second loop.
int16_t Build3dSeries(int16_t s) {
  const double eye = userEye.x;
  for (int16_t c = 1; c < eye && c <= theNumCategories; c++)
    if (int16_t err = BuildOneColumn(s, c)) return err;
  for (int16_t c = theNumCategories; c >= 1 && c >= eye; c--)
    if (int16_t err = BuildOneColumn(s, c)) return err;
  return 0;
}

int16_t BuildOneColumn(int16_t s, int16_t c) {
  const int16_t series = GetSeriesIndex(s), category = GetCategoryIndex(c);
  DataAccessRec reader{};
  // A series or cell that cannot be read, or a value that is not finite, leaves a gap and reports
  // success, so the other columns are still built.
  if (InitGetValue(&reader, kValueData, series, &AxisZ)) return 0;
  tCell cell{};
  if (GetValue(&reader, category, &cell)) return 0;
  const double t = cell.number.value;
  if (!std::isfinite(t)) return 0;
  tOptions3dColumn o{};
  if (int16_t err = GetFormat(kColumnOptionsItem, 0, 0, &o, sizeof o); err > 0) return err;
  const double wX = o.widthX.get(), wY = o.widthY.get(), b = Options3d.base.z;
  // The unused part of the step is split evenly between the two sides. Category 3 with a width of
  // 0.5 runs from 2.25 to 2.75.
  const double xhi = c - (1 - wX) / 2, xlo = c - 1 + (1 - wX) / 2;
  const double ylo = s - 1 + (1 - wY) / 2, yhi = s - (1 - wY) / 2;
  ColumnCorner k[8];
  // In a corner's index, bit 0 selects low X, bit 1 high Y and bit 2 the value end. Corner 6 is
  // therefore xhi, yhi at the value.
  const double xs[4] = {xhi, xlo, xhi, xlo}, ys[4] = {ylo, ylo, yhi, yhi};
  for (int i = 0; i < 8; i++) {
    k[i].p = MakePoint3d(xs[i % 4], ys[i % 4], i < 4 ? b : t);
    Project(&k[i]);
  }
  switch (o.shape) {
    case kColumnBox: return Build3dBox(k, series, category);
    case kColumnPyramid: return Build3dPyramid(k, series, category, 0);
    case kColumnMonument: return Build3dMonument(k, series, category, o.capHeight);
    case kColumnCylinder: return Build3dCylinder(k, series, category);
    // Shapes 4 and above draw nothing.
    default: return 0;
  }
}

// Clipping moves only the value end, and does so in the caller's corners: on an axis from 0 to 10,
// a value of 14 leaves them at 10. The direction is judged after that, so it describes the box as
// drawn.
int16_t Build3dBox(ColumnCorner k[8], int16_t series, int16_t category) {
  const double b = k[0].p.z;
  double t = k[4].p.z;
  if (theGeneral.flags & kGeneralClip) {
    const double clamped = std::min(std::max(t, AxisZ.minimum.get()), AxisZ.maximum.get());
    if (clamped != t) Lift(k, t = clamped);
  }
  const bool neg = t < b;
  const Point3d& e = userEye;
  const double xhi = k[0].p.x, xlo = k[1].p.x, ylo = k[0].p.y, yhi = k[2].p.y;
  uint16_t faces = 0;
  // The comparisons are strict, so a face seen edge-on is left out, and an eye between two
  // opposite sides selects neither of them.
  if (!neg && b > e.z) faces |= kRisingBase;
  if (neg && e.z > b) faces |= kHangingBase;
  if (!neg && e.z > t) faces |= kRisingTop;
  if (neg && t > e.z) faces |= kHangingTop;
  if (ylo > e.y) faces |= kYLow;
  if (e.y > yhi) faces |= kYHigh;
  if (e.x > xhi) faces |= kXHigh;
  if (xlo > e.x) faces |= kXLow;
  struct F {
    uint16_t face;
    int16_t part;
    int i0, i1, i2, i3;
  };
  // The four indices walk round the edge of a face: 0, 1, 3, 2 outlines the base, while 0, 1, 2, 3
  // would cross itself.
  static const F kOrder[] = {
      {kHangingBase, kColumnHangingEnd, 0, 1, 3, 2}, {kRisingBase, kColumnRisingEnd, 0, 1, 3, 2},
      {kYLow, kColumnYLowFace, 0, 1, 5, 4},          {kYHigh, kColumnYHighFace, 2, 3, 7, 6},
      {kXHigh, kColumnXHighFace, 0, 2, 6, 4},        {kXLow, kColumnXLowFace, 1, 3, 7, 5},
      {kHangingTop, kColumnHangingEnd, 4, 5, 7, 6},  {kRisingTop, kColumnRisingEnd, 4, 5, 7, 6},
  };
  for (const F& f : kOrder)
    if (faces & f.face)
      if (int16_t err = Face(k, f.part, series, category, f.i0, f.i1, f.i2, f.i3)) return err;
  return BuildBoxGrids(k, faces, 0, t);
}

// Builds a pyramid on the base corners, or a stump where clipping cuts it. Corners 4 to 7 matter
// on entry only for the height of corner 4. A nonzero cap selects the cap part ids for the sides.
int16_t Build3dPyramid(ColumnCorner k[8], int16_t series, int16_t category, int16_t cap) {
  const double b = k[0].p.z, t = k[4].p.z;
  const double zMin = AxisZ.minimum.get(), zMax = AxisZ.maximum.get();
  bool clamped = false;
  double clamp = t;
  if (theGeneral.flags & kGeneralClip) {
    if (t < zMin) {
      if (b < zMin) return 0;
      clamp = zMin, clamped = true;
    } else if (t > zMax) {
      if (b > zMax) return 0;
      clamp = zMax, clamped = true;
    }
  }
  if (clamped) {
    for (int i = 4; i < 8; i++) k[i].p = MakePoint3d(k[i - 4].p.x, k[i - 4].p.y, clamp);
    // The section narrows with its distance from the base. With the base at 0, the apex at 10 and
    // the cut at 4, the ratio is 0.4 and 60 percent of the width remains.
    ShrinkPoints((clamp - b) / (t - b), &k[5], &k[4], &k[7], &k[6]);
  }
  ColumnCorner apex;
  apex.p = MakePoint3d((k[0].p.x + k[1].p.x) / 2, (k[0].p.y + k[2].p.y) / 2, t);
  Project(&apex);
  const bool neg = t < b;
  const Point3d& e = userEye;
  uint16_t faces = 0;
  // The base corners are taken in one direction round, 1, 0, 2, 3 and back to 1, so the same
  // result has the same meaning for all four sides.
  if (WhichSideOfPlane(&apex.p, &k[1].p, &k[0].p, 0) == -1) faces |= kYLow;
  if (WhichSideOfPlane(&apex.p, &k[0].p, &k[2].p, 0) == -1) faces |= kXHigh;
  if (WhichSideOfPlane(&apex.p, &k[2].p, &k[3].p, 0) == -1) faces |= kYHigh;
  if (WhichSideOfPlane(&apex.p, &k[3].p, &k[1].p, 0) == -1) faces |= kXLow;
  if (neg) {
    // An apex below the base turns the side planes over, so exactly the four side bits are
    // flipped: 0x50 becomes 0xA0.
    faces ^= 0xF0;
    if (e.z > b) faces |= kHangingBase;
  } else if (b > e.z) {
    // In this function kHangingTop marks the base of a rising pyramid seen from below, and
    // kRisingTop marks the cut section in either direction.
    faces |= kHangingTop;
  }
  if (clamped && ((!neg && e.z > clamp) || (neg && clamp > e.z))) faces |= kRisingTop;
  const LargePoint* a = &apex.lp;
  const LargePoint* P[8];
  for (int i = 0; i < 8; i++) P[i] = &k[i].lp;
  struct Side {
    uint16_t face;
    int16_t part, capPart;
    const LargePoint *t0, *t1, *q0, *q1, *q2, *q3;  // the triangle's base, the cut quadrilateral
  };
  const Side kSides[] = {
      {kYLow, kColumnYLowFace, kCapYLowFace, P[0], P[1], P[0], P[1], P[5], P[4]},
      {kYHigh, kColumnYHighFace, kCapYHighFace, P[2], P[3], P[2], P[3], P[7], P[6]},
      {kXHigh, kColumnXHighFace, kCapXHighFace, P[0], P[2], P[0], P[2], P[6], P[4]},
      {kXLow, kColumnXLowFace, kCapXLowFace, P[3], P[1], P[1], P[3], P[7], P[5]},
  };
  if (faces & kHangingBase)
    if (int16_t err = PolyFace(kColumnHangingEnd, series, category, P[1], P[0], P[2], P[3])) return err;
  for (const Side& side : kSides) {
    if (!(faces & side.face)) continue;
    const int16_t part = cap ? side.capPart : side.part;
    const int16_t err = clamped ? PolyFace(part, series, category, side.q0, side.q1, side.q2, side.q3)
                                : PolyFace(part, series, category, a, side.t0, side.t1, nullptr);
    if (err) return err;
  }
  if (faces & kHangingTop)
    if (int16_t err = PolyFace(kColumnHangingEnd, series, category, P[1], P[0], P[2], P[3])) return err;
  if (faces & kRisingTop)
    if (int16_t err = PolyFace(kColumnRisingEnd, series, category, P[5], P[4], P[6], P[7])) return err;
  // The grids get the true apex height even after a cut, because the width of a ring follows the
  // slope of the whole pyramid.
  return BuildBoxGrids(k, faces, 1, t);
}

// Splits the column where the cap begins. From a base of 0, a value of 10 with a cap of 3 gives a
// shaft from 0 to 7 and a pyramid from 7 to 10. Both are built from copies, so k stays unchanged.
int16_t Build3dMonument(ColumnCorner k[8], int16_t series, int16_t category, int32_t capHeight) {
  double cap = capHeight;
  ScaleFromLCS(&cap, kHigherZ);
  const double b = k[0].p.z, t = k[4].p.z;
  const bool neg = t < b;
  const double base = neg ? t + cap : t - cap;
  if ((!neg && base <= b) || (neg && base >= b)) {
    ColumnCorner whole[8];
    std::copy(k, k + 8, whole);
    // A column no taller than its cap has no shaft, only the tip of the cap. With b at 0, t at 2
    // and a cap of 5, the ratio is -3 / -5 = 0.6, which leaves 40 percent of the width and keeps
    // the cap's slope.
    ShrinkPoints((base - b) / (base - t), &whole[1], &whole[0], &whole[3], &whole[2]);
    return Build3dPyramid(whole, series, category, 1);
  }
  ColumnCorner top[8], shaft[8];
  std::copy(k, k + 8, top);
  std::copy(k, k + 8, shaft);
  for (int i = 0; i < 4; i++) {
    top[i].p.z = base;
    Project(&top[i]);
    shaft[i + 4] = top[i];
  }
  const Point3d& e = userEye;
  // The solid that the other can cover goes first. From above its lower edge, a rising cap hides
  // part of the shaft's top; from below, the shaft hides part of the cap's underside.
  const bool shaftFirst = (!neg && e.z > base) || (neg && base > e.z);
  if (shaftFirst) {
    if (int16_t err = Build3dBox(shaft, series, category)) return err;
    return Build3dPyramid(top, series, category, 1);
  }
  if (int16_t err = Build3dPyramid(top, series, category, 1)) return err;
  return Build3dBox(shaft, series, category);
}

int32_t BuildBarPoly(const ColumnCorner k[8], const GraphicElement* graphic, const PartSpec* part, int i0, int i1,
                     int i2, int i3) {
  return Build4Poly(graphic, part, &k[i0].lp, &k[i1].lp, &k[i2].lp, &k[i3].lp);
}

// Pulls the corners of a rectangle towards its middle by the fraction r and reprojects them,
// leaving z alone. The argument order matters: a and b are low and high X at low Y, c and d the
// same at high Y. With r at 0.4, a width of 1 becomes 0.6.
int16_t ShrinkPoints(double r, ColumnCorner* a, ColumnCorner* b, ColumnCorner* c, ColumnCorner* d) {
  // The limit keeps the rectangle from collapsing to a point. A ratio of 1 arises, for example, in
  // a monument whose value equals its base.
  if (r > 0.99999) r = 0.99999;
  const double dx = (b->p.x - a->p.x) / 2 * r, dy = (d->p.y - b->p.y) / 2 * r;
  b->p.x -= dx, b->p.y += dy;
  a->p.x += dx, a->p.y += dy;
  d->p.x -= dx, d->p.y -= dy;
  c->p.x += dx, c->p.y -= dy;
  for (ColumnCorner* p : {a, b, c, d}) Project(p);
  return 0;
}

int16_t BuildBoxGrids(const ColumnCorner k[8], uint16_t faces, int16_t shrink, double top) {
  const double base = k[0].p.z;
  const double lo = std::min(base, top), hi = std::max(base, top);
  uint8_t major[36] = {}, minor[36] = {};
  GetFormat(kColumnMajorGrid, 5, 0, major, sizeof major);
  GetFormat(kColumnMinorGrid, 5, 0, minor, sizeof minor);
  uint32_t majorFlags, minorFlags;
  // The flags start at byte 30, which is not a multiple of four, so they are copied out instead of
  // being read through a cast pointer.
  std::memcpy(&majorFlags, major + 30, 4);
  std::memcpy(&minorFlags, minor + 30, 4);
  if (!(majorFlags & kColumnGridOn) && !(minorFlags & kColumnGridOn)) return 0;
  int32_t count = 0;
  if (!TickItemEntries(5, &count)) return 0;
  struct Pair {
    uint16_t face;
    int from, to;
  };
  static const Pair kPairs[] = {{kYLow, 1, 0}, {kXHigh, 0, 2}, {kYHigh, 2, 3}, {kXLow, 3, 1}};
  for (int32_t n = 0; n < count; n++) {
    // The entry is fetched and copied afresh on each pass, so no pointer into the tick list is
    // held across the calls that build elements.
    const TickListEntry entry = TickItemEntries(5, &count)[n];
    const double value = entry.value.get();
    if (value < lo) continue;
    // Stopping here relies on tick values that rise through the list.
    if (value > hi) break;
    const bool isMajor = IsMajorTick(entry);
    if (!((isMajor ? majorFlags : minorFlags) & kColumnGridOn)) continue;
    const int16_t part = isMajor ? kColumnMajorGrid : kColumnMinorGrid;
    uint8_t rec[36] = {};
    if (int16_t err = GetFormat(part, 5, int16_t(n + 1), rec, sizeof rec); err > 0) return err;
    ColumnCorner ring[4];
    std::copy(k, k + 4, ring);
    for (ColumnCorner& c : ring) c.p.z = value;
    if (shrink) {
      // With the base at 0 and the top at 10, a tick at 4 gives 0.4. When base, top and tick
      // coincide this is 0 / 0, and the NaN test skips the line.
      const double r = (value - base) / (top - base);
      if (std::isnan(r)) continue;
      ShrinkPoints(r, &ring[1], &ring[0], &ring[3], &ring[2]);
    } else {
      for (ColumnCorner& c : ring) Project(&c);
    }
    const int32_t poly = OpenPolyListItem();
    if (poly < 0) return kChartNoMemory;
    for (const Pair& p : kPairs) {
      if (!(faces & p.face)) continue;
      if (AddPolyListItem(ring[p.from].lp) || AddPolyListItem(ring[p.to].lp)) {
        ClosePolyListItem();
        return kChartNoMemory;
      }
    }
    GraphicElement graphic;
    std::memcpy(&graphic, rec, sizeof graphic);
    const PartSpec spec{part, 5, int16_t(n + 1)};
    if (BuildPolyLineElement(&graphic, &spec, poly) < 0) return kChartNoMemory;
  }
  return 0;
}

// The buffer is cleared first because Default3DParts, which takes the ids not handled here, builds
// over the bytes it finds there. The sign of the id is dropped, so -173 and 173 get the same
// answer.
int16_t Default3DColumnParts(FormatRequest* r) {
  std::memset(r->buffer, 0, r->size);
  const int16_t id = int16_t(std::abs(int(r->id)));
  auto answer = [r](const void* record, size_t size) {
    std::memcpy(r->buffer, record, std::min<size_t>(size, r->size));
    return int16_t(0);
  };
  switch (id) {
    case 1: {
      General g{};
      g.kind = 5;
      // These flags include kGeneralClip, so by default columns are held to the value axis's
      // range.
      g.flags = 0x102004;
      return answer(&g, sizeof g);
    }
    case 2: {
      Axis a{};
      a.present = 1;
      a.labelStep = 1;
      // For an axis record the series field carries the axis number: 5 spans values, 3 spans the
      // series, and other numbers span the categories.
      const int16_t axis = r->series;
      a.minimum.set(0);
      if (axis == 5) {
        a.options = 0x43C04;
        a.maximum.set(10);
        a.majorStep.set(2);
        a.minorDivisions = 4;
      } else {
        a.options = axis == 3 ? 0x840000 : 0x840008;
        a.maximum.set(axis == 3 ? theNumSeries : theNumCategories);
        a.majorStep.set(1);
        a.minorDivisions = 2;
      }
      GetDefaultGraphic(a.line, 0);
      if (theGeneral.flags & kGeneralSpecialColors) a.line[3] = 112;
      return answer(&a, sizeof a);
    }
    case 10: case 11: case 12: case 13: case 14: {
      uint8_t g[30] = {};
      GetDefaultGraphic(g, r->series);
      g[3] = 1;
      return answer(g, sizeof g);
    }
    case 15: {
      uint8_t g[30] = {};
      GetDefaultGraphic(g, 0);
      g[0] = 64;
      g[3] = 1;
      g[2] = 1;
      return answer(g, sizeof g);
    }
    case kColumnOptionsItem: {
      tOptions3dColumn o;
      DefaultColumnOptions(&o);
      return answer(&o, sizeof o);
    }
    case 173: case 174: case 175: case 176: {
      // A cap side takes the format of the column side below it. The table is needed because the X
      // faces swap order between the id ranges: 175 leads to -13 and 176 to -12.
      static const int16_t kFace[4] = {kColumnYLowFace, kColumnYHighFace, kColumnXLowFace, kColumnXHighFace};
      uint8_t rec[32] = {};
      const int16_t err = GetFormat(kFace[id - 173], r->series, r->category, rec, sizeof rec);
      answer(rec, sizeof rec);
      return err > 0 ? err : 0;
    }
    default:
      return Default3DParts(r);
  }
}
