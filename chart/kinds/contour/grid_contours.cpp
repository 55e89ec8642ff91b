// Contour polygons of a data grid (see grid_contours.h).
#include "chart/kinds/contour/grid_contours.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/builders.h"
#include "chart/kinds/3d/scene.h"
#include "drawkit/poly_builder.h"
#include "foundation/liststore.h"
#include "foundation/maths.h"

namespace {

constexpr int16_t kValueData = 4096;
constexpr int16_t kBandPart = 68;
constexpr int16_t kFirstCapacity = 20;

// The corners of triangle t by the cell's diagonal.
const int kCorners[2][2][3] = {{{1, 0, 3}, {2, 3, 0}}, {{0, 1, 2}, {3, 2, 1}}};

// A triangle corner in grid units, held as doubles so that points along a side can be interpolated
// between two of them.
struct Corner {
  double column, row, value;
};

// The scale for one triangle. step is the distance between neighbouring boundaries; the data
// bounds matter only for the outer ends of the first and last range.
struct Ranges {
  double minimum, maximum, step, dataMinimum, dataMaximum;
};

double Value(const GridContourRec* r, int k) { return r->corners[k].number.value; }
bool Usable(const GridContourRec* r, int k) { return isOKNumber(&r->corners[k]) != 0; }

// The corner number holds its place: 2 and 3 lie in the next column, odd ones in the next row, so
// corner 3 is (column + 1, row + 1).
Corner CornerOf(const GridContourRec* r, int k) {
  return Corner{double(r->column + (k >= 2 ? 1 : 0)), double(r->row + (k & 1)), Value(r, k)};
}

uint16_t* Counts(GridContourRec* r) { return reinterpret_cast<uint16_t*>(*r->pointCounts); }
// The lists lie end to end and ranges count from 1: with a capacity of 20, range 3 starts at point
// 40. The pointer goes stale when GrowLists runs, so it is fetched anew for each use.
LargePoint* List(GridContourRec* r, int16_t range) {
  return reinterpret_cast<LargePoint*>(*r->pointLists) + int32_t(range - 1) * r->listCapacity;
}

// Doubles the room of every range list, keeping what they hold.
int16_t GrowLists(GridContourRec* r) {
  // The start of each list depends on the capacity, so the points must move as well: from 20 to
  // 40, range 2 goes from point 20 to point 40. The copy keeps them from being overwritten
  // meanwhile.
  const int32_t old = r->listCapacity, wider = old * 2;
  std::vector<LargePoint> kept(size_t(r->rangeCount) * size_t(old));
  std::memcpy(kept.data(), *r->pointLists, kept.size() * sizeof(LargePoint));
  // The block is unlocked for the resize only, and locked again even if that fails; the old
  // capacity then still holds.
  mem::Unlock(r->pointLists);
  const bool grown = mem::SetSize(r->pointLists, int32_t(r->rangeCount) * wider * 8) == kNoErr;
  mem::Lock(r->pointLists);
  if (!grown) return kGridContourNoMemory;
  LargePoint* lists = reinterpret_cast<LargePoint*>(*r->pointLists);
  for (int32_t k = 0; k < r->rangeCount; k++)
    std::memcpy(lists + k * wider, kept.data() + k * old, size_t(old) * sizeof(LargePoint));
  r->listCapacity = int16_t(wider);
  return 0;
}

// A range outside 1 to rangeCount is ignored and counts as success. The point is passed by value
// because growing the lists may move the place it was read from, as when FindPolys closes a piece.
int16_t AddTo(GridContourRec* r, int16_t range, LargePoint p) {
  if (range < 1 || range > r->rangeCount) return 0;
  if (Counts(r)[range - 1] >= r->listCapacity)
    if (int16_t err = GrowLists(r)) return err;
  List(r, range)[Counts(r)[range - 1]++] = p;
  return 0;
}

LargePoint ConvertToLCS(const GridContourRec* r, double column, double row, double value) {
  LargePoint lp{};
  // The three-dimensional scene takes positions counted from 0, hence the minus one. In a flat
  // chart the two axes place the point and the value plays no part.
  if (theGeneral.flags & kGeneral3d) {
    const Point3d p = MakePoint3d(column - 1, row - 1, value);
    User3dToLarge(&p, &lp);
  } else {
    UserToLarge(column, &lp.h, &r->firstAxis);
    UserToLarge(row, &lp.v, &r->secondAxis);
  }
  return lp;
}

// The boundary between range m and range m + 1.
double Boundary(const GridContourRec* r, const Ranges& g, int16_t m) {
  // A boundary is the upper end of the range below it: with minimum 0 and step 10, boundary 1 is
  // at 0, boundary 2 at 10 and boundary 3 at 20.
  double low, high;
  IndexToRange(m, g.minimum, g.maximum, g.step, g.dataMinimum, g.dataMaximum, r->rangeCount, &low, &high);
  return high;
}

int16_t FindPolys(GridContourRec* r, const Ranges& g, const Corner* c) {
  // Resetting the counts empties every list, so the pieces of one triangle have to be made into
  // elements before the next triangle is cut.
  std::memset(*r->pointCounts, 0, size_t(r->rangeCount) * 2);
  int16_t range[3];
  // A corner on a boundary goes to the upper range only if the next corner is higher, so it counts
  // with the range that the side enters.
  for (int k = 0; k < 3; k++)
    range[k] = FindRangeIndex(g.minimum, g.maximum, c[k].value, g.step, c[(k + 1) % 3].value > c[k].value,
                              r->rangeCount);
  r->lowestRange = *std::min_element(range, range + 3);
  r->highestRange = *std::max_element(range, range + 3);
  if (r->lowestRange == r->highestRange) {
    // k runs on to 3 to repeat the first corner, which closes the piece.
    for (int k = 0; k <= 3; k++)
      if (int16_t err = AddTo(r, range[0], ConvertToLCS(r, c[k % 3].column, c[k % 3].row, c[k % 3].value)))
        return err;
    return 0;
  }
  for (int k = 0; k < 3; k++) {
    const Corner& a = c[k];
    const Corner& b = c[(k + 1) % 3];
    const LargePoint at = ConvertToLCS(r, a.column, a.row, a.value);
    if (int16_t err = AddTo(r, std::clamp(range[k], r->lowestRange, r->highestRange), at)) return err;
    // A corner on a boundary is a vertex of the range on its other side too.
    for (int16_t m = r->lowestRange; m < r->highestRange; m++) {
      if (!IsClose(Boundary(r, g, m), a.value)) continue;
      // The corner is already in its own range, so only the range across boundary m is added. A
      // boundary that does not touch the corner's range gives 0.
      const int16_t other = range[k] == m ? int16_t(m + 1) : range[k] == m + 1 ? m : 0;
      if (!other) continue;
      if (int16_t err = AddTo(r, other, at)) return err;
    }
    // Every boundary strictly between the side's two values, in walking order.
    const bool up = b.value > a.value;
    for (int16_t i = 0; i < r->highestRange - r->lowestRange; i++) {
      // Boundaries are taken upwards on a rising side and downwards on a falling one, which keeps
      // each list in order along the triangle. From 5 to 25 with minimum 0 and step 10, s is 0.25
      // and then 0.75; the first point joins ranges 2 and 3, the second 3 and 4.
      const int16_t m = up ? int16_t(r->lowestRange + i) : int16_t(r->highestRange - 1 - i);
      const double z = Boundary(r, g, m);
      // Strict at both ends, since a boundary equal to a corner's value was handled with the
      // corner.
      if (!(z > std::min(a.value, b.value) && z < std::max(a.value, b.value))) continue;
      // Differences of finite heights may pass the largest double: taken wide.
      const double s = double((static_cast<long double>(z) - a.value) / (static_cast<long double>(b.value) - a.value));
      const LargePoint p = ConvertToLCS(r, a.column + s * (b.column - a.column), a.row + s * (b.row - a.row), z);
      if (int16_t err = AddTo(r, m, p)) return err;
      if (int16_t err = AddTo(r, int16_t(m + 1), p)) return err;
    }
  }
  for (int16_t m = r->lowestRange; m <= r->highestRange; m++)
    if (Counts(r)[m - 1] > 0)
      if (int16_t err = AddTo(r, m, List(r, m)[0])) return err;
  return 0;
}

bool CheckPolygonValidity(const LargePoint* p, int32_t n) {
  int32_t distinct = 0;
  // Counts the points that differ from the one before, the closing point included. A closed
  // triangle A, B, C, A gives 4 and passes; a piece shrunk to A, B, A gives 3 and is dropped.
  for (int32_t k = 0; k < n; k++)
    if (k == 0 || p[k].v != p[k - 1].v || p[k].h != p[k - 1].h) distinct++;
  return distinct >= 4;
}

int16_t AddContourPolys(GridContourRec* r) {
  for (int16_t m = r->lowestRange; m <= r->highestRange; m++) {
    const int32_t n = Counts(r)[m - 1];
    std::vector<LargePoint> points(List(r, m), List(r, m) + n);
    if (!CheckPolygonValidity(points.data(), n)) continue;
    uint8_t rec[64] = {};
    const int16_t err = GetFormat(-kBandPart, m, 0, rec, 30);
    if (err > 0) return err;
    GraphicElement g{};
    std::memcpy(&g, rec, sizeof g);
    const int32_t item = OpenPolyListItem();
    if (item < 0) return kGridContourNoMemory;
    for (int32_t k = 0; k < n; k++)
      if (k == 0 || points[k].v != points[k - 1].v || points[k].h != points[k - 1].h)
        if (AddPolyListItem(points[k])) {
          ClosePolyListItem();
          return kGridContourNoMemory;
        }
    if (ClosePolyListItem() <= 0) continue;
    const PartSpec part{int16_t(-kBandPart), m, 0};
    if (BuildPolyElement(&g, &part, item, 1) < 0) return kGridContourNoMemory;
  }
  return 0;
}

}  // namespace

int16_t FindRangeIndex(double minimum, double maximum, double value, double step, int16_t upper,
                       int16_t rangeCount) {
  // A value close to an end of the scale is treated as lying on it, so that upper still decides
  // its range.
  if (value < minimum && !IsClose(value, minimum)) return 1;
  if (value > maximum && !IsClose(value, maximum)) return rangeCount;
  int16_t steps = 0;
  const double ceiling = CloseCeiling(value - minimum, step, &steps);
  // With minimum 0 and step 10, a value of 5 lands in range 2; 10 lands in range 2 as well, or in
  // 3 when upper is set.
  int32_t index = 1 + steps;
  if (upper && IsClose(ceiling, value - minimum)) index++;
  return int16_t(std::clamp<int32_t>(index, 1, rangeCount));
}

void IndexToRange(int16_t index, double minimum, double maximum, double step, double dataMinimum,
                  double dataMaximum, int16_t rangeCount, double* low, double* high) {
  // Inner ranges are cut at the maximum when the step does not divide the scale: from 0 to 25 by
  // 10, range 4 is 20 to 25. The end ranges reach out to the data and have no width when the data
  // stays inside the scale.
  if (index <= 1) {
    *low = std::min(dataMinimum, minimum);
    *high = minimum;
  } else if (index >= rangeCount) {
    *low = maximum;
    *high = std::max(dataMaximum, maximum);
  } else {
    *low = std::min(minimum + (index - 2) * step, maximum);
    *high = std::min(minimum + (index - 1) * step, maximum);
  }
}

uint16_t GridCellDiagonal(const GridContourRec* r) {
  const bool a = Usable(r, 0) && Usable(r, 3), b = Usable(r, 1) && Usable(r, 2);
  // With four numbers the diagonal joins the pair with the smaller sum, and a tie gives 1: corner
  // values 1, 5, 6, 2 compare 11 with 3, so corners 0 and 3 are joined.
  if (a && b) return Value(r, 1) + Value(r, 2) >= Value(r, 0) + Value(r, 3) ? 1 : 2;
  // With one corner missing, the diagonal takes the pair that is complete, so that one of the two
  // triangles still has three numbers.
  return a ? 1 : 2;
}

int16_t InitContourHandles(GridContourRec* r) {
  r->rangeCount = int16_t(r->levelCount + 2);
  r->listCapacity = kFirstCapacity;
  r->pointCounts = mem::NewClearHandle(int32_t(r->rangeCount) * 2);
  r->pointLists = r->pointCounts ? mem::NewClearHandle(int32_t(r->rangeCount) * kFirstCapacity * 8) : nullptr;
  // ClearContour releases whichever handle was made and leaves both null, which FindContourPolys
  // tests for.
  if (!r->pointCounts || !r->pointLists) {
    ClearContour(r);
    return kGridContourNoMemory;
  }
  mem::Lock(r->pointCounts);
  mem::Lock(r->pointLists);
  return 0;
}

void ClearContour(GridContourRec* r) {
  for (Handle* h : {&r->pointCounts, &r->pointLists})
    if (*h) {
      mem::Unlock(*h);
      mem::DisposeHandle(*h);
      *h = nullptr;
    }
}

int16_t FindGridTrianglePieces(GridContourRec* r, uint16_t t, double dataMinimum, double dataMaximum) {
  const double divisions = r->zAxis.minorDivisions > 0 ? r->zAxis.minorDivisions : 1;
  const Ranges g{r->zAxis.minimum.get(), r->zAxis.maximum.get(), r->zAxis.majorStep.get() / divisions, dataMinimum,
                 dataMaximum};
  // A diagonal of 1 or 2 is kept, so a caller that moves the record to another cell has to reset
  // it; FindContourPolys works it out for each cell.
  if (r->diagonal != 1 && r->diagonal != 2) r->diagonal = GridCellDiagonal(r);
  r->triangle = t;
  const int* k = kCorners[r->diagonal - 1][t];
  if (!Usable(r, k[0]) || !Usable(r, k[1]) || !Usable(r, k[2])) return 1;
  const Corner c[3] = {CornerOf(r, k[0]), CornerOf(r, k[1]), CornerOf(r, k[2])};
  if ((theGeneral.flags & kGeneral3d) && !(r->flags & kGridAlsoFacingAway)) {
    const Point3d a = MakePoint3d(c[0].column, c[0].row, c[0].value),
                  b = MakePoint3d(c[1].column, c[1].row, c[1].value),
                  d = MakePoint3d(c[2].column, c[2].row, c[2].value);
    if (WhichSideOfPlane(&a, &b, &d, 0) > 0) return 1;
  }
  return FindPolys(r, g, c);
}

int16_t FindContourPolys(GridContourRec* r) {
  int usable = 0;
  for (int k = 0; k < 4; k++) usable += Usable(r, k) ? 1 : 0;
  // Tested before the handles: a cell without a triangle is a success with no elements.
  if (usable < 3) return 0;
  if (!r->pointCounts || !r->pointLists) return kGridContourNoMemory;
  DataTypeRec data{};
  if (int16_t err = GetListItem(theDataTypeList, 0, kValueData, &data, sizeof data)) return err;
  r->diagonal = GridCellDiagonal(r);
  for (uint16_t t = 0; t < 2; t++) {
    const int16_t err = FindGridTrianglePieces(r, t, data.slot[0].get(), data.slot[1].get());
    // 1 means this triangle was skipped; the other one may still have pieces.
    if (err == 1) continue;
    if (err) return err;
    if (int16_t err = AddContourPolys(r)) return err;
  }
  return 0;
}
