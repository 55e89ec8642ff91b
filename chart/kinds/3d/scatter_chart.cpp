// The three-dimensional scatter and scatter-line kinds (see
// scatter_chart.h).
#include "chart/kinds/3d/scatter_chart.h"

#include <algorithm>
#include <cstring>

#include "chart/axes/label_drawing.h"
#include "chart/axes/label_records.h"
#include "chart/axes/part_elements.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/series_kinds.h"
#include "drawing/elements/symbol_class.h"
#include "drawkit/poly_builder.h"
#include "foundation/sorting.h"

namespace {

// Draws scatter points as projected symbols with optional drop lines, or joins them by lines
// clipped to the axis box. For symbols, GetScatterSortAxis picks a sort axis, GetScatterOrder
// gathers the points inside the volume and sorts them by distance along it, and
// BuildScatterSymbols builds them in that order. BuildScatterLines instead keeps category order
// and carries the last point and its volume code from step to step. Both read values through
// SeriesReaders, whose Open must succeed before Read is called.
constexpr int16_t kXData = 4864, kYData = 4096, kZData = 5632;
// Long enough for the last word read from a record, the two bytes at offset 36.
constexpr int16_t kSymbolFormatSize = 38;

// The records being sorted and the sort's callbacks.
std::vector<ScatterOrderRec>* hOrder = nullptr;

int32_t OrderComp(int32_t i, int32_t j) {
  const ScatterOrderRec &a = (*hOrder)[size_t(i)], &b = (*hOrder)[size_t(j)];
  // Puts the points farthest from the eye first. Keys below the eye go in ascending order;
  // otherwise the larger key leads, which also places points beyond the eye ahead of those below
  // it. With the eye at 5, keys 1, 3, 7 and 9 come out as 9, 7, 1, 3.
  if ((a.flags & kEyeAbove) && (b.flags & kEyeAbove)) return a.key > b.key ? 1 : -1;
  return b.key > a.key ? 1 : -1;
}

void OrderSwap(int32_t i, int32_t j) { std::swap((*hOrder)[size_t(i)], (*hOrder)[size_t(j)]); }

int16_t Word(const uint8_t* rec, int at) {
  int16_t v;
  // Copied bytewise because rec is a plain byte array with no alignment promised for a 16-bit
  // read.
  std::memcpy(&v, rec + at, 2);
  return v;
}

// The three readers of a series; 0 or the first one's error.
struct SeriesReaders {
  DataAccessRec x{}, y{}, z{};
  int16_t Open(int16_t s) {
    if (int16_t err = InitGetValue(&x, kXData, s, &AxisX)) return err;
    if (int16_t err = InitGetValue(&y, kYData, s, &AxisY)) return err;
    return InitGetValue(&z, kZData, s, &AxisZ);
  }
  // The point of category c; false when a value is missing.
  bool Read(int16_t c, Point3d* p) {
    tCell a{}, b{}, d{};
    // p is written only when x, y and z are all present, so after a false result the caller still
    // has its former point.
    if (GetValue(&x, c, &a) != 0 || GetValue(&y, c, &b) != 0 || GetValue(&z, c, &d) != 0) return false;
    if (!(a.flags & kCellValue) || !(b.flags & kCellValue) || !(d.flags & kCellValue)) return false;
    *p = MakePoint3d(a.number.value, b.number.value, d.number.value);
    return true;
  }
};

int16_t VolumeCode(const Point3d* p) { return Clip3dData() ? Point3dVolumeFlags(p) : 0; }

// An axis's range, low end first whatever its direction.
void AxisRange(const Axis& axis, double* lo, double* hi) {
  const double a = axis.minimum.get(), b = axis.maximum.get();
  *lo = std::min(a, b);
  *hi = std::max(a, b);
}

}  // namespace

int16_t BuildScatterData() { return BuildScatterSymbols(); }

int16_t GetScatterSortAxis() {
  uint8_t rec[kSymbolFormatSize] = {};
  if (GetFormat(kScatterSymbol, 1, 0, rec, sizeof rec) > 0) return 1;
  const int16_t a = Word(rec, 32), b = Word(rec, 34), d = Word(rec, 36);
  // True when either direction word of the record is one of the two codes. The result is read by
  // GetScatterOrder, where 1 sorts by y, 3 by x and 5 by z. With words 5 and 7 and no drop bits
  // the answer is 1; with 5 and 6 it is 5; without 5, 8 or drop bit 0x1 it is 3.
  auto is = [&](int16_t u, int16_t v) { return a == u || a == v || b == u || b == v; };
  if (is(5, 8) || (d & 0x1)) {
    if (!is(6, 9) && !(d & 0x2)) return 1;
    if (!is(7, 10) && !(d & 0x4)) return 5;
    if (!(d & 0x2)) return 1;
    if (d & 0x1) return 5;
  }
  return 3;
}

bool GetScatterOrder(std::vector<ScatterOrderRec>* order, int16_t axis) {
  order->clear();
  try {
    // Room for every category of every series is taken here, so the push_back calls below never
    // have to grow the vector and running out of memory shows up only at this point.
    order->reserve(size_t(std::max<int>(0, theNumCategories)) * size_t(std::max<int>(0, theNumSeries)));
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (int16_t s = 1; s <= theNumSeries; s++) {
    SeriesReaders readers;
    if (readers.Open(s)) continue;
    for (int16_t c = 1; c <= theNumCategories; c++) {
      ScatterOrderRec r{};
      if (!readers.Read(c, &r.point)) continue;
      // With clipping on, a point outside the axis volume is dropped whole, together with its drop
      // line; with clipping off the code is 0 for every point.
      if (VolumeCode(&r.point)) continue;
      const double eye = axis == 1 ? userEye.y : axis == 3 ? userEye.x : userEye.z;
      r.key = axis == 1 ? r.point.y : axis == 3 ? r.point.x : r.point.z;
      r.flags = eye > r.key ? kEyeAbove : 0;
      r.category = c;
      r.series = s;
      order->push_back(r);
    }
  }
  hOrder = order;
  DoLongShellSort(int32_t(order->size()), OrderComp, OrderSwap);
  hOrder = nullptr;
  return true;
}

int16_t BuildScatterSymbols() {
  std::vector<ScatterOrderRec> order;
  if (!GetScatterOrder(&order, GetScatterSortAxis())) return kChartNoMemory;
  for (const ScatterOrderRec& r : order) {
    uint8_t rec[kSymbolFormatSize] = {};
    const int16_t err = GetFormat(kScatterSymbol, r.series, r.category, rec, sizeof rec);
    if (err > 0) return err;
    const PartSpec part{kScatterSymbol, r.series, r.category};
    // The drop line is built before its own symbol, so it comes earlier among the elements.
    if (int16_t e = Build3dDropLine(rec, &part, &r.point)) return e;
    if (int16_t e = Build3dSymbol(rec, &r.point, &part)) return e;
  }
  return 0;
}

int16_t Build3dDropLine(const uint8_t* rec, const PartSpec* part, const Point3d* p) {
  const int16_t d = int16_t(Word(rec, 36) & 0x7);
  if (!d) return 0;
  GraphicElement graphic;
  if (int16_t err = Read3dGraphic(kDropLine, part->series, part->category, &graphic)) return err;
  const PartSpec spec{kDropLine, part->series, part->category};
  Point3d foot = *p;
  // Just one line is drawn even when several bits are set: 0x4 wins over 0x1, and 0x2 is used only
  // when it stands alone. A value of 5 therefore drops the point along z.
  if (d & 0x4) foot.z = AxisZ.minimum.get();
  else if (d & 0x1) foot.y = AxisY.minimum.get();
  else foot.x = AxisX.minimum.get();
  return Build3dLine(p, &foot, &spec, &graphic) < 0 ? kChartNoMemory : 0;
}

int16_t Build3dSymbol(const uint8_t* rec, const Point3d* p, const PartSpec* part) {
  if (Word(rec, 8) == -1) return 0;
  int16_t n = -1;
  if (NewPartElement(kKindSymbolLabel, &n)) return kChartNoMemory;
  ElementRec* e = ElementAt(theEHH, n);
  std::memcpy(&e->attr, rec, 30);
  SetChartInfo(n, part->partId, part->series, part->category);
  e = ElementAt(theEHH, n);
  // The copy from the record has just overwritten the attributes, so the owner table can only be
  // set after it.
  e->attr.text.ownerTable = theEHH;
  e->flags |= 0x420;
  const TextElement info = e->attr.text;
  int32_t w = 0, t = 0;
  CalcTextSize(SymbolCharacterText(uint8_t(rec[8])).c_str(), info, &w, &t);
  e = ElementAt(theEHH, n);
  e->data2 = uint32_t(info.size) * 256;
  LargePoint offset{};
  // Without an offset of its own the symbol is centred on the point. For w 200 and t 100 the
  // offset is h 100, v 50, which makes oh -100 and ov -50, half the size back in both directions.
  if (GetSymbolOffset(n, &offset) != 0) offset = LargePoint{t / 2, w / 2};
  const int16_t widthCode = int16_t(-Word(rec, 32)), heightCode = int16_t(-Word(rec, 34));
  double oh = -double(offset.h), ov = double(offset.v) - t, wd = w, td = t;
  // Lengths are scaled separately for each direction before they are added to the point, since the
  // width and height of the symbol may run along different axes.
  ScaleFromLCS(&oh, widthCode);
  ScaleFromLCS(&wd, widthCode);
  ScaleFromLCS(&ov, heightCode);
  ScaleFromLCS(&td, heightCode);
  Point3d P1 = *p;
  Offset3dPoint(&P1, nullptr, widthCode, oh);
  Offset3dPoint(&P1, nullptr, heightCode, ov);
  Point3d P2 = P1, P3 = P1;
  Offset3dPoint(&P2, nullptr, widthCode, wd);
  Offset3dPoint(&P3, nullptr, heightCode, td);
  Point3d P4 = P3;
  Offset3dPoint(&P4, nullptr, widthCode, wd);
  LargePoint L[4];
  const Point3d* P[4] = {&P1, &P2, &P3, &P4};
  for (int k = 0; k < 4; k++) User3dToLarge(P[k], &L[k]);
  e = ElementAt(theEHH, n);
  // Starts as an empty box at the first corner and grows over all four, because after projection
  // any of them may be the outermost.
  e->bounds = LargeRect{L[0].v, L[0].h, L[0].v, L[0].h};
  for (const LargePoint& l : L) AddToLCSBound(&e->bounds, &l);
  e->defining = LargeRect{std::min(L[2].v, L[3].v), std::min(L[2].h, L[3].h), std::max(L[2].v, L[3].v),
                          std::max(L[2].h, L[3].h)};
  e->origin = L[0];
  e->flags |= 0x40 | 0x10000000;
  return 0;
}

int16_t ClipToVolume(int16_t, const Point3d* a, const Point3d* b, Point3d* result) {
  // Entering and leaving parameters against all six faces: where the
  // segment would enter after it has left, it misses the volume.
  double tEnter = 0, tLeave = 1;
  const double from[3] = {a->x, a->y, a->z}, to[3] = {b->x, b->y, b->z};
  const Axis* axes[3] = {&AxisX, &AxisY, &AxisZ};
  for (int k = 0; k < 3; k++) {
    double lo, hi;
    AxisRange(*axes[k], &lo, &hi);
    const double d = to[k] - from[k];
    if (d == 0) {
      if (from[k] < lo || from[k] > hi) return 0;
      continue;
    }
    // Each axis narrows the span of t that lies inside. Going from x -5 to 15 in a range of 0 to
    // 10 gives 0.25 and 0.75, so the result is the point at x 0. As tEnter starts at 0, a start
    // already inside is returned unchanged; calling with the ends swapped finds the other
    // crossing.
    double t0 = (lo - from[k]) / d, t1 = (hi - from[k]) / d;
    if (t0 > t1) std::swap(t0, t1);
    tEnter = std::max(tEnter, t0);
    tLeave = std::min(tLeave, t1);
  }
  if (tEnter > tLeave) return 0;
  *result = MakePoint3d(a->x + tEnter * (b->x - a->x), a->y + tEnter * (b->y - a->y), a->z + tEnter * (b->z - a->z));
  return 1;
}

int16_t BuildScatterLines() {
  for (int16_t s = 1; s <= theNumSeries; s++) {
    const int16_t index = GetSeriesIndex(s);
    GraphicElement graphic;
    if (int16_t err = Read3dGraphic(kScatterLine, index, 0, &graphic)) return err;
    const PartSpec part{kScatterLine, index, 0};
    SeriesReaders readers;
    if (int16_t err = readers.Open(index)) return err;
    Point3d previous{}, point{};
    int16_t previousCode = -1;
    int32_t poly = -1;
    int points = 0;
    auto add = [&](const Point3d& p) -> int16_t {
      points++;
      return Add3dPolyListItem(&p);
    };
    auto open = [&]() -> int16_t {
      points = 0;
      poly = OpenPolyListItem();
      return poly < 0 ? int16_t(kChartNoMemory) : int16_t(0);
    };
    // Ends the run: a run of its first point alone gets it twice.
    auto close = [&](const Point3d& first) -> int16_t {
      // Does nothing when no run is open. poly is reset before the result is checked, so the error
      // path below does not close a run that has already been handed over.
      if (poly < 0) return 0;
      if (points == 0) {
        if (add(first) || add(first)) return -1;
      }
      const int32_t made = BuildPolyLineElement(&graphic, &part, poly);
      poly = -1;
      return made < 0 ? int16_t(kChartNoMemory) : int16_t(0);
    };
    for (int16_t c = 1; c <= theNumCategories; c++) {
      // The code is 0 inside the volume, -1 for a missing value, and otherwise the flags of the
      // faces the point lies beyond.
      const int16_t code = readers.Read(GetCategoryIndex(c), &point) ? VolumeCode(&point) : int16_t(-1);
      // A common bit means there is nothing to draw: both points lie beyond the same face, both
      // are missing, or one is missing and the other outside. No run is open in any of these
      // cases.
      if (code & previousCode) {
        previous = point;
        previousCode = code;
        continue;
      }
      int16_t err = 0;
      if (code == -1) {
        err = close(previous);
      } else if (previousCode == -1) {
        // The first point of a run is not added yet. It waits in previous until the next point
        // shows how the run goes on, or until close writes it twice.
        if (code == 0) err = open();
      } else if (code && previousCode) {
        Point3d p, q;
        // Both ends are outside but beyond different faces, so the line may still cross the
        // volume. It is cut from either end and drawn on its own, without a run.
        if (ClipToVolume(previousCode, &previous, &point, &p) && ClipToVolume(code, &point, &previous, &q)) {
          LargePoint lp, lq;
          User3dToLarge(&p, &lp);
          User3dToLarge(&q, &lq);
          if (BuildALine(&lp, &lq, &part, &graphic) < 0) err = kChartNoMemory;
        }
      } else if (code) {
        Point3d end;
        ClipToVolume(code, &point, &previous, &end);
        // Leaving the volume: the run gets its last inside point and the crossing, and ends there.
        if (!(err = add(previous))) err = add(end);
        if (!err) err = close(previous);
      } else if (previousCode) {
        Point3d start;
        ClipToVolume(previousCode, &previous, &point, &start);
        // Coming in from outside: a new run starts at the crossing rather than at the point
        // itself.
        if (!(err = open()) && !(err = add(start))) err = add(point);
      } else {
        if (!(err = add(previous))) err = add(point);
      }
      if (err) {
        if (poly >= 0) ClosePolyListItem();
        return err;
      }
      previous = point;
      previousCode = code;
    }
    // A run is still open here only if the last point was inside the volume.
    if (previousCode == 0)
      if (int16_t err = close(previous)) return err;
  }
  return 0;
}
