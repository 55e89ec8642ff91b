// Element and polygon builders of the three-dimensional kinds (see
// builders.h).
#include "chart/kinds/3d/builders.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstring>

#include "chart/axes/part_elements.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/scene.h"
#include "drawkit/poly_builder.h"

namespace {

// A new element of the kind at the end of theEHH; its index or -1.
int32_t NewElementOf(int16_t kind) {
  // NewPartElement answers nonzero on failure, and the index is then not used.
  int16_t n = -1;
  return NewPartElement(kind, &n) ? -1 : n;
}

// Writes the part identity and, if there is one, the graphic; a null graphic leaves the element's
// own attributes in place.
void Stamp(int32_t n, const GraphicElement* graphic, const PartSpec* part) {
  ElementRec* e = ElementAt(theEHH, int16_t(n));
  if (graphic) e->attr.graphic = *graphic;
  SetChartInfo(n, part->partId, part->series, part->category);
}

// The element holds no points, only an offset into a shared point list. The handle comes from the
// table being built, or from the current list when the table has none yet.
void UsePolyList(int32_t n, int32_t polyOffset) {
  ElementRec* e = ElementAt(theEHH, int16_t(n));
  e->data2 = uint32_t(polyOffset);
  const ElementTableHeader* t = TableHeader(theEHH);
  e->second = t && t->polyList ? t->polyList : CurrentPolyList();
  e->flags |= k3dPolyInList;
}

// Opens a point list, appends the points present and makes a closed polygon.
template <class Append>
int32_t ClosedPolygon(const GraphicElement* graphic, const PartSpec* part, int count, Append append) {
  const int32_t item = OpenPolyListItem();
  if (item < 0) return -1;
  int16_t failed = 0;
  // A failed append does not end the loop, and the list item is closed before the failure is
  // reported, so no item stays open for the next polygon.
  for (int k = 0; k < count; k++) failed = int16_t(failed + append(k));
  if (ClosePolyListItem() <= 0 || failed) return -1;
  return BuildPolyElement(graphic, part, item, 1);
}

// Reduces a direction code to its axis: 3 for X, 1 for Y, 5 for Z. The page directions -4 to -1
// give 0, which the scalings take as nothing to scale.
int AxisOfCode(int16_t code) {
  switch (code) {
    case -10: case -7: case 5: return 5;
    case -9: case -6: case 1: return 1;
    case -8: case -5: case 3: return 3;
    default: return 0;
  }
}

double FactorOfCode(int16_t code) {
  switch (AxisOfCode(code)) {
    case 3: return AxisFactors[2];
    case 1: return AxisFactors[5];
    case 5: return AxisFactors[8];
    default: return 0;
  }
}

}  // namespace

// The point list at polyOffset must already be closed, as ClosedPolygon does. The bounds come last
// because they are worked out from the points that UsePolyList attaches.
int32_t BuildPolyElement(const GraphicElement* graphic, const PartSpec* part, int32_t polyOffset, int16_t closed) {
  const int32_t n = NewElementOf(kKindChartPolygon);
  if (n < 0) return -1;
  UsePolyList(n, polyOffset);
  ElementRec* e = ElementAt(theEHH, int16_t(n));
  if (closed) e->flags |= k3dPolyClosed;
  Stamp(n, graphic, part);
  ElementAt(theEHH, int16_t(n))->flags |= k3dDataPoint;
  CSetPolyBounds(&theEHH, int16_t(n));
  return n;
}

// Closes the open point list itself, unlike BuildPolyElement, so the caller must leave it open.
int32_t BuildPolyLineElement(const GraphicElement* graphic, const PartSpec* part, int32_t polyOffset) {
  if (ClosePolyListItem() <= 0) return 0;
  const int32_t n = NewElementOf(kKindChartPolyLine);
  if (n < 0) return -1;
  UsePolyList(n, polyOffset);
  Stamp(n, graphic, part);
  CSetPolyBounds(&theEHH, int16_t(n));
  return n;
}

// Sets neither bounds nor the data-point flag, in contrast to BuildPolyElement.
int32_t BuildMultiPolyElement(const GraphicElement* graphic, const PartSpec* part, int32_t polyOffset,
                              int16_t closed) {
  const int32_t n = NewElementOf(kKindChartMultiPoly);
  if (n < 0) return -1;
  UsePolyList(n, polyOffset);
  if (closed) ElementAt(theEHH, int16_t(n))->flags |= k3dPolyClosed;
  Stamp(n, graphic, part);
  return n;
}

// Answers an error code instead of an index, and writes the identity fields directly rather than
// through Stamp.
int16_t CreateBezierElement(const GraphicElement* graphic, const PartSpec* part, int32_t polyOffset) {
  const int32_t n = NewElementOf(kKindChartBezier);
  if (n < 0) return kChartCannotStore;
  UsePolyList(n, polyOffset);
  ElementRec* e = ElementAt(theEHH, int16_t(n));
  e->flags |= k3dDataPoint;
  if (graphic) e->attr.graphic = *graphic;
  e->partId = part->partId;
  e->seriesId = part->series;
  e->category = part->category;
  CSetPolyBounds(&theEHH, int16_t(n));
  return 0;
}

int32_t BuildRectElement(const GraphicElement* graphic, const PartSpec* part, const LargeRect* r) {
  const int32_t n = NewElementOf(kKindRect);
  if (n < 0) return -1;
  SetRectPart(ElementAt(theEHH, int16_t(n)), *r);
  Stamp(n, graphic, part);
  return n;
}

int32_t BuildALine(const LargePoint* a, const LargePoint* b, const PartSpec* part, const GraphicElement* graphic) {
  const int32_t n = NewElementOf(kKindLine);
  if (n < 0) return -1;
  SetLineEnds(ElementAt(theEHH, int16_t(n)), *a, *b);
  Stamp(n, graphic, part);
  return n;
}

int32_t Build3dLine(const Point3d* a, const Point3d* b, const PartSpec* part, const GraphicElement* graphic) {
  LargePoint la, lb;
  User3dToLarge(a, &la);
  User3dToLarge(b, &lb);
  return BuildALine(&la, &lb, part, graphic);
}

int32_t Build4Poly(const GraphicElement* graphic, const PartSpec* part, const LargePoint* a, const LargePoint* b,
                   const LargePoint* c, const LargePoint* d) {
  const LargePoint* points[4] = {a, b, c, d};
  // The first null pointer ends the points: with c null, d is ignored and two points are used.
  const int count = !c ? 2 : !d ? 3 : 4;
  return ClosedPolygon(graphic, part, count, [&](int k) { return AddPolyListItem(*points[k]); });
}

int32_t Build3d4Poly(const GraphicElement* graphic, const PartSpec* part, const Point3d* a, const Point3d* b,
                     const Point3d* c, const Point3d* d) {
  const Point3d* points[4] = {a, b, c, d};
  return ClosedPolygon(graphic, part, 4, [&](int k) { return Add3dPolyListItem(points[k]); });
}

int16_t Add3dPolyListItem(const Point3d* p) {
  LargePoint lp;
  User3dToLarge(p, &lp);
  return AddPolyListItem(lp);
}

// Each pair is vertical before horizontal. If the second append fails, the first point is already
// in the list.
int16_t AddTwoPolyListItems(int32_t v1, int32_t h1, int32_t v2, int32_t h2) {
  if (int16_t err = AddPolyListItem(LargePoint{v1, h1})) return err;
  return AddPolyListItem(LargePoint{v2, h2});
}

// out may be the same point as a or b, because the sums are formed before the result is stored.
// The same holds for Subtract3d.
Point3d* Add3d(Point3d* out, const Point3d* a, const Point3d* b) {
  *out = MakePoint3d(a->x + b->x, a->y + b->y, a->z + b->z);
  return out;
}

Point3d* Subtract3d(Point3d* out, const Point3d* a, const Point3d* b) {
  *out = MakePoint3d(a->x - b->x, a->y - b->y, a->z - b->z);
  return out;
}

// A coordinate moved along its axis, in the wider type; a place beyond the
// largest double (a label beyond the end of an axis that reaches it) stays
// at the largest double of its sign, at the axis's end.
double Moved(double at, double amount) {
  // Moving 1.7e308 by 1e308 ends at the largest double. Where long double is no wider than double
  // the sum becomes infinite, and the limits below still bring it back. A sum that is not a number
  // leaves the coordinate unmoved.
  const long double d = static_cast<long double>(at) + amount;
  constexpr long double most = std::numeric_limits<double>::max();
  return std::isnan(d) ? at : double(std::min(most, std::max(-most, d)));
}

// The space codes change only p and the page codes only lp, so the other pointer is not touched.
// Neither is derived from the other here: after a move in space the caller has to project p again.
// Code -9 with amount 2 takes y from 5 to 3. On the page h grows to the right and v downwards. An
// unknown code moves nothing and still answers 1.
int16_t Offset3dPoint(Point3d* p, LargePoint* lp, int16_t code, double amount) {
  switch (code) {
    case -10: p->z = Moved(p->z, -amount); break;
    case -9: p->y = Moved(p->y, -amount); break;
    case -8: p->x = Moved(p->x, -amount); break;
    case -7: case 5: p->z = Moved(p->z, amount); break;
    case -6: case 1: p->y = Moved(p->y, amount); break;
    case -5: case 3: p->x = Moved(p->x, amount); break;
    case -4: lp->h = TruncLarge(lp->h + amount); break;
    case -3: lp->h = TruncLarge(lp->h - amount); break;
    case -2: lp->v = TruncLarge(lp->v + amount); break;
    case -1: lp->v = TruncLarge(lp->v - amount); break;
    default: break;
  }
  return 1;
}

double Midway(double a, double b) { return double((static_cast<long double>(a) + b) / 2); }

// Multiplies a length along an axis by that axis's factor: 3 with factor 20 becomes 60, and
// ScaleFromLCS turns 60 back into 3. A code without an axis leaves the value alone.
int16_t ScaleToLCS(double* value, int16_t code) {
  if (!AxisOfCode(code)) return 1;
  // Often a field of a 2-packed record: read and written by its bytes.
  double v;
  std::memcpy(&v, static_cast<void*>(value), sizeof v);
  v *= FactorOfCode(code);
  std::memcpy(static_cast<void*>(value), &v, sizeof v);
  return 1;
}

int16_t ScaleFromLCS(double* value, int16_t code) {
  // An empty axis has no factor; the length stays as it was.
  if (AxisOfCode(code) && FactorOfCode(code) != 0) *value /= FactorOfCode(code);
  return 1;
}

// Only ever grows the rectangle, so it must start from a real point; one that starts as zeros
// would keep the origin inside.
int16_t AddToLCSBound(LargeRect* r, const LargePoint* lp) {
  r->top = std::min(r->top, lp->v);
  r->bottom = std::max(r->bottom, lp->v);
  r->left = std::min(r->left, lp->h);
  r->right = std::max(r->right, lp->h);
  return 0;
}

// Any number other than 5 or 3 gives the Y axis. The pointer is to the shared record, so a write
// through it changes the axis for all users.
Axis* GetAxisRecordPtr(int16_t axis) { return axis == 5 ? &AxisZ : axis == 3 ? &AxisX : &AxisY; }

// Indices start at 1. With 5 categories on a reversed axis, 2 becomes 4, and a second call gives 2
// again. GetSeriesIndex does the same with the Y axis.
int16_t GetCategoryIndex(int16_t c) {
  return (AxisX.options & kAxisReversed) ? int16_t(theNumCategories - c + 1) : c;
}

int16_t GetSeriesIndex(int16_t s) { return (AxisY.options & kAxisReversed) ? int16_t(theNumSeries - s + 1) : s; }

// Points on a face count as inside, and 0 means within the box. Bits add up: below the X minimum
// and above the Z maximum gives 1 + 32 = 33.
int16_t Point3dVolumeFlags(const Point3d* p) {
  int16_t flags = 0;
  struct Test {
    double value;
    const Axis* axis;
    int16_t low, high;
  };
  for (const Test& t : {Test{p->x, &AxisX, 1, 2}, Test{p->y, &AxisY, 4, 8}, Test{p->z, &AxisZ, 16, 32}}) {
    const double mn = t.axis->minimum.get(), mx = t.axis->maximum.get();
    // On a reversed axis the minimum field holds the larger number: with minimum 10 and maximum 0,
    // a value of 12 lies beyond the minimum end.
    if (t.axis->options & kAxisReversed) {
      if (t.value > mn) flags |= t.low;
      if (t.value < mx) flags |= t.high;
    } else {
      if (t.value < mn) flags |= t.low;
      if (t.value > mx) flags |= t.high;
    }
  }
  return flags;
}

// Pairs each direction with its opposite, so applying it twice returns the original code for 1 to
// 10. Other codes give 0.
int16_t SwitchDirection(int16_t d) {
  switch (d) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 4;
    case 4: return 3;
    case 5: return 8;
    case 8: return 5;
    case 6: return 9;
    case 9: return 6;
    case 7: return 10;
    case 10: return 7;
    default: return 0;
  }
}

// Takes the straight line that has value b at c and a at c + 1, and answers where it reaches d.
// With a = 5, b = 3, c = 2, d = 7 the slope is 2 and the result 4. a and b must differ, as their
// difference is the divisor.
double CalcIntercept(double a, double b, double c, double d) { return (d - (b - (a - b) * c)) / (a - b); }

// Compares the two halves of a cross product. With v growing downwards, a point below a line drawn
// from left to right is on its right. A point exactly on the line also answers 1. The coordinates
// are widened before subtracting, so the differences cannot overflow 32 bits.
int16_t IsToTheRight(const LargePoint* p1, const LargePoint* p2, const LargePoint* q) {
  const int64_t left = (int64_t(p2->h) - p1->h) * (int64_t(q->v) - p1->v);
  const int64_t right = (int64_t(p2->v) - p1->v) * (int64_t(q->h) - p1->h);
  return left >= right ? 1 : 0;
}

int16_t LineSegmentIntersect(const LargePoint* p1, const LargePoint* p2, const LargePoint* q1, const LargePoint* q2) {
  const int64_t d = (int64_t(p1->h) - p2->h) * (int64_t(q2->v) - q1->v) - (int64_t(p1->v) - p2->v) * (int64_t(q2->h) - q1->h);
  // Parallel segments answer 0, including those that lie on the same line and overlap.
  if (d == 0) return 0;
  const int64_t tn = (int64_t(p1->h) - q1->h) * (int64_t(q2->v) - q1->v) - (int64_t(p1->v) - q1->v) * (int64_t(q2->h) - q1->h);
  const int64_t un = (int64_t(p1->h) - p2->h) * (int64_t(p1->v) - q1->v) - (int64_t(p1->v) - p2->v) * (int64_t(p1->h) - q1->h);
  // t and u are the places of the crossing along the first and second segment, 0 at the start and
  // 1 at the end. Both must lie within that range, ends included, so segments that just touch do
  // intersect.
  const double t = double(tn) / double(d), u = double(un) / double(d);
  return t >= 0 && t <= 1 && u >= 0 && u <= 1 ? 1 : 0;
}

int16_t IntersectPoly(const LargePoint* a, int32_t na, const LargePoint* b, int32_t nb) {
  if (na <= 0 || nb <= 0) return 0;
  // Every edge of a is tried against every edge of b; the modulo joins the last point back to the
  // first.
  for (int32_t i = 0; i < na; i++)
    for (int32_t j = 0; j < nb; j++)
      if (LineSegmentIntersect(&a[i], &a[(i + 1) % na], &b[j], &b[(j + 1) % nb])) return 1;
  // Holds for a convex polygon whose points run clockwise on the page, so that its interior lies
  // to the right of each edge.
  auto inside = [](const LargePoint* q, const LargePoint* poly, int32_t n) {
    for (int32_t k = 0; k < n; k++)
      if (!IsToTheRight(&poly[k], &poly[(k + 1) % n], q)) return false;
    return true;
  };
  // Reached when no edges cross, where one polygon may still contain the other. One point of each
  // is then enough to test, in both directions.
  return inside(&a[0], b, nb) || inside(&b[0], a, na) ? 1 : 0;
}
