// Pie slices and their explode. See pie_slices.h.
#include "chart/kinds/round/pie_slices.h"

#include <cmath>
#include <cstring>

#include "chart/axes/part_elements.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "drawing/elements/arc_class.h"
#include "drawkit/arc_curves.h"

namespace {

// Builds one arc element per series and category, and later moves finished arcs out from the
// centre. BuildPieSlices sets up each series' ring and total, then lets CalcArcValues and
// MakeSlice handle its categories; sweepSoFar carries the angle already used, so their order
// matters. MoveAllTopFaces works on arcs already in the element table, finding them by part id and
// rewriting their origin and bounds.
constexpr int16_t kCategoryAccess = 4096;

// The added half rounds angles that are not negative to the nearest unit: pi / 2 becomes 90 * 256
// = 23040.
int32_t LargeAngle(double radians) { return int32_t(radians * kDegreesPerRadian * 256 + 0.5); }

int16_t InitSlices(PieBuildState* s, DataAccessRec* reader) {
  // A series that cannot be opened stops the slice build, unlike in InitPieLabelSeries, which
  // passes over it.
  if (int16_t err = InitGetCategory(reader, kCategoryAccess, s->currentSeries)) return err;
  s->sweepSoFar = 0;
  const LargeRect& f = theChart.plotFrame;
  s->unitXRadius = double(f.right - f.left) / (2.0 * s->ringCount);
  s->unitYRadius = double(f.bottom - f.top) / (2.0 * s->ringCount);
  // Rings count outwards from 1 whichever way the series run. For series 1 to 3, series 3 is ring
  // 3 with a step of 1, and also with a step of -1, where lastSeries is 1.
  const int16_t ring = int16_t(s->seriesStep > 0 ? s->currentSeries - s->firstSeries + 1
                                                  : s->currentSeries - s->lastSeries + 1);
  s->xRadius = int32_t(s->unitXRadius * ring);
  s->yRadius = int32_t(s->unitYRadius * ring);
  s->centre = LargePoint{(f.top + f.bottom) / 2, (f.left + f.right) / 2};
  s->centreH = s->centre.h;
  s->centreV = s->centre.v;
  return WideSumSeries(kCategoryAccess, s->currentSeries, &s->seriesSum);
}

int16_t MakeSlice(PieBuildState* s, int16_t category, double value) {
  uint8_t format[kSliceFormatSize] = {};
  const int16_t second = theChartType == kStackedPieKind || theChartType == kMultiPieKind
                             ? s->currentSeries
                             : int16_t(0);
  if (int16_t err = GetFormat(-kSlicePart, category, s->currentSeries, format, sizeof format); err > 0)
    return err;
  int16_t n;
  if (NewPartElement(kKindArc, &n)) return kChartCannotStore;
  ElementRec* e = ElementAt(theEHH, n);
  std::memcpy(&e->attr.graphic, format, sizeof e->attr.graphic);
  e->origin = s->centre;
  ArcRadiusH(e) = s->xRadius;
  ArcRadiusV(e) = s->yRadius;
  ArcStart(e) = s->startAngle;
  ArcEnd(e) = s->endAngle;
  // A zero value still gets its element, only hidden. Below, a slice that fills the whole turn
  // loses its radius lines, as both would fall on the same spot.
  if (value == 0) e->flags |= kElemArcHidden;
  if ((s->options.flags & kPieHideBorders) || std::abs(s->endAngle - s->startAngle) == kFullTurn)
    e->flags |= kElemNoStartRadius | kElemNoEndRadius;
  SetArcBounds(theEHH, n);
  SetChartInfo(n, -kSlicePart, category, second);
  ElementAt(theEHH, n)->flags |= kElemSheetData;
  return 0;
}

}  // namespace

int16_t InitBuildSlice(PieBuildState* s) {
  int16_t err = GetFormat(kPieOptionsItem, 0, 0, &s->options, sizeof s->options);
  return err > 0 ? err : 0;
}

bool NeedMoreSeries(const PieBuildState* s) {
  if (s->seriesStep < 0) return s->currentSeries >= s->lastSeries;
  // A step of 0 ends the loop at once; otherwise NextSeries would never move on.
  if (s->seriesStep > 0) return s->currentSeries <= s->lastSeries;
  return false;
}

int16_t CalcArcValues(PieBuildState* s) {
  const double value = s->categoryValue.number.value;
  s->sliceSweep = s->seriesSum != 0 ? 2 * M_PI * double(value / s->seriesSum) : 0;
  const double reference = s->options.referenceAngle.get() / kDegreesPerRadian;
  s->startAngle = LargeAngle(s->sweepSoFar + reference);
  // Computed from the unrounded sweep, not from the rounded start, so the next slice starts
  // exactly where this one ends. Values 1 and 3 with reference 0 give 0 to 23040 and 23040 to
  // 92160.
  s->endAngle = LargeAngle(s->sliceSweep + s->sweepSoFar + reference);
  s->sweepSoFar += s->sliceSweep;
  return 0;
}

void NextSeries(PieBuildState* s) { s->currentSeries = int16_t(s->currentSeries + s->seriesStep); }

int16_t BuildPieSlices(PieBuildState* s) {
  if (int16_t err = InitBuildSlice(s)) return err;
  for (s->currentSeries = s->firstSeries; NeedMoreSeries(s); NextSeries(s)) {
    DataAccessRec reader{};
    if (int16_t err = InitSlices(s, &reader)) return err;
    for (int16_t c = 1; c <= theNumCategories; c++) {
      if (int16_t err = Stop()) return err;
      if (int16_t err = GetCategory(&reader, c, &s->categoryValue)) return err;
      // A cell without a number makes no arc and uses up no angle.
      if (!isOKNumber(&s->categoryValue)) continue;
      // Copied out and back: the cell's number lies unaligned in its packed record.
      const double value = std::fabs(s->categoryValue.number.value);
      s->categoryValue.number.value = value;
      CalcArcValues(s);
      if (int16_t err = MakeSlice(s, c, value)) return err;
    }
  }
  return 0;
}

void GetInnerSquare(LargeRect* out) {
  const LargeRect& f = theChart.plotFrame;
  const int32_t half = std::min((f.right - f.left) / 2, (f.bottom - f.top) / 2);
  const int32_t h = (f.left + f.right) / 2, v = (f.top + f.bottom) / 2;
  *out = LargeRect{v - half, h - half, v + half, h + half};
}

int16_t GetSliceExplode(int16_t key1, int16_t key2, int32_t* explode) {
  uint8_t format[kSliceFormatSize] = {};
  int16_t err = GetFormat(-kSlicePart, key1, key2, format, sizeof format);
  if (err > 0) return err;
  std::memcpy(explode, format + kSliceExplodeAt, 4);
  return 0;
}

namespace {

int16_t WalkFrom(Handle table, int16_t n, ElementRec* copy, uint16_t* number, int16_t part) {
  for (; n >= 0; n = ElementAt(table, n)->next) {
    const ElementRec* e = ElementAt(table, n);
    if (!e) break;
    if (e->partId == part || e->partId == -part) {
      std::memcpy(copy, e, sizeof *copy);
      *number = uint16_t(n);
      return 0;
    }
  }
  return 1;
}

}  // namespace

int16_t GetFirstElement(Handle table, ElementRec* copy, uint16_t* number, int16_t part) {
  const ElementTableHeader* t = TableHeader(table);
  return t ? WalkFrom(table, t->first, copy, number, part) : 1;
}

// The copy is both cursor and result: the walk resumes from its next link, so callers must leave
// that link intact.
int16_t GetNextElement(Handle table, ElementRec* copy, uint16_t* number, int16_t part) {
  return WalkFrom(table, copy->next, copy, number, part);
}

void CalcInnerPoint(const ElementRec* slice, const LargeRect* square, LargePoint* out, const int32_t* explode) {
  ElementRec e = *slice;
  const int32_t sum = ArcStart(&e) + ArcEnd(&e);
  const double m = sum / (2 * kDegreesPerRadian * 256);
  const int32_t sh = (square->left + square->right) / 2, sv = (square->top + square->bottom) / 2;
  out->h = int32_t(sh + *explode * std::sin(m));
  out->v = int32_t(sv - *explode * std::cos(m));
}

void SetTopFaceCenter(ElementRec* copy, const LargePoint* centre, int16_t number) {
  // The shift is the distance from the old origin, so the bounds must move before the origin is
  // overwritten.
  OffsetLRect(&copy->bounds, centre->h - copy->origin.h, centre->v - copy->origin.v);
  copy->origin = *centre;
  if (ElementRec* e = ElementAt(theEHH, number)) std::memcpy(e, copy, sizeof *e);
}

// The slices must exist already. Each new centre is worked out from the square's centre, not from
// the arc's present origin, so repeated calls do not add up. Mapping from square to plot frame
// stretches the explode along with the frame.
int16_t MoveAllTopFaces() {
  LargeRect square;
  GetInnerSquare(&square);
  ElementRec copy;
  uint16_t n;
  for (int16_t end = GetFirstElement(theEHH, &copy, &n, kSlicePart); !end;
       end = GetNextElement(theEHH, &copy, &n, kSlicePart)) {
    int32_t explode = 0;
    if (int16_t err = GetSliceExplode(copy.seriesId, copy.category, &explode)) return err;
    LargePoint p;
    CalcInnerPoint(&copy, &square, &p, &explode);
    MapLPoint(&p, &square, &theChart.plotFrame);
    SetTopFaceCenter(&copy, &p, int16_t(n));
  }
  return 0;
}

// Angle 23040 is a quarter turn, so it gives the point one horizontal radius to the right of the
// origin.
LargePoint ArcEndlcs(const ElementRec* arc, int32_t angle) {
  ElementRec e = *arc;
  const double a = angle / kLargePerRadian;
  return LargePoint{int32_t(e.origin.v - ArcRadiusV(&e) * std::cos(a)), int32_t(e.origin.h + ArcRadiusH(&e) * std::sin(a))};
}
