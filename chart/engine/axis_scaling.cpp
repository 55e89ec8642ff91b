// Value, category and series axes scaled from the data.
#include "chart/engine/axis_scaling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "foundation/liststore.h"
#include "foundation/maths.h"

namespace {

// Works out the minimum, maximum, major step and minor divisions of a chart's axes. DoAxisScaling
// walks the axis records in the format list, and ScaleOneAxis sends each to the value, series or
// category scaler and stores it again. For a value axis DoScale gathers the data's extent in a
// ScaleParam, then repeats the automatic steps with an ever finer major step until IsLastScale
// refuses one and restores the last accepted axis from p.saved. The results hang on the globals
// theGeneral and theChartType, so these must be current before scaling starts.
constexpr double MajorAngles[11] = {360, 180, 120, 90, 60, 45, 30, 15, 10, 5, 1};
// Paired with MajorAngles by index: a step of 30 at index 6 has 3 minor divisions of 10 each.
constexpr int16_t MinorAngles[11] = {4, 4, 4, 3, 6, 9, 3, 3, 5, 1, 1};
// Stands for no data yet. Extents start at +kBig and -kBig, so the first value replaces both, and
// a minimum still above the maximum means that nothing was found.
constexpr double kBig = 1e300;
constexpr uint32_t kCounted = 0x10;
constexpr uint32_t kDateAxis = 0x10000;
constexpr uint32_t kOnTicks = 0x20000;
constexpr uint32_t kThinLabels = 0x800000;
constexpr uint32_t kUnswapped = 0x10000000;
constexpr uint32_t kRepeats = 0x20000000;
constexpr uint32_t kRepeatedOptions = 0x0DC94001;

// While this is null, date axes are scaled as plain numbers.
ScaleTimeProc gScaleTime;

bool ThreeD() { return (theGeneral.flags & kGeneral3d) != 0; }
bool Angle(const Axis* a) { return (a->options & kAxisAngle) != 0; }
bool Segmentation(ChartKind kind) {
  return KindHas(kind, kSegmentationFamily);
}

// Multiples of a step near x, counted in doubles so that an axis far from
// zero (a million with a step of a tenth) keeps its place; a quotient within
// the closeness of a whole number counts as that number.
double CloseFloorOf(double x, double s) {
  // Written as a negated test so that a NaN step is caught along with zero, negative and tiny
  // ones.
  if (!(s >= 1e-300)) return 0;
  // For x = 0.3 and s = 0.1 the quotient comes out just below 3 and its floor is 2; the remainder
  // is close to 1, so the count becomes 3.
  double q = x / s, n = std::floor(q);
  if (IsClose(q - n, 1)) n += 1;
  return n * s;
}
double CloseCeilingOf(double x, double s) {
  if (!(s >= 1e-300)) return 0;
  double q = x / s, n = std::floor(q);
  // With a step of 5, 7 goes up to 10 while 10 stays at 10.
  if (!IsClose(n * s, x)) n += 1;
  return n * s;
}
// Negative values are mirrored, so down still means towards minus infinity: -7 with a step of 5
// becomes -10 here and -5 in RoundUp.
double RoundDown(double x, double s) { return x >= 0 ? CloseFloorOf(x, s) : -CloseCeilingOf(-x, s); }
double RoundUp(double x, double s) { return x >= 0 ? CloseCeilingOf(x, s) : -CloseFloorOf(-x, s); }
double Ceil(double x, double s) { return CloseCeilingOf(x, s); }

// How many steps an axis of this span holds, as a double (a span may hold
// more steps than a short counts). The span of two finite ends may pass the
// largest double (-1.7e308 to 1.7e308), so it is taken as a long double.
double StepsIn(long double span, double s) {
  if (!(s >= 1e-300)) return 0;
  // A span of 23 with a step of 5 gives 4 whole steps; 20 is not close to 23, so 5 steps are
  // returned.
  long double n = std::floor(span / s);
  // Halves compare the same and stay within the doubles.
  return double(IsClose(double(n * s / 2), double(span / 2)) ? n : n + 1);
}

// An end of an axis as a double: a multiple of the step beyond the largest
// double stands at the largest double, so that data near it keep an axis.
double Bounded(long double v) {
  constexpr long double most = std::numeric_limits<double>::max();
  return double(v > most ? most : v < -most ? -most : v);
}

// The passes of the automatic scale: each one divides the step by two or
// more, and a scale is settled within a few passes of the first; a span
// that never settles ends here instead of halving the step for ever.
constexpr int kMostScalePasses = 64;
// A reversed axis is stored with its larger value as the minimum, so code reading a scaled axis
// cannot assume that minimum is below maximum.
void Swap(Axis* a) {
  double lo = a->minimum.get();
  a->minimum.set(a->maximum.get());
  a->maximum.set(lo);
}

// Axes 1 and 2 run vertically, or axes 3 and 4 when the axes are switched. Axis 5 is neither way
// vertical.
bool NorthSouth(int16_t axis) {
  bool vertical = axis == 1 || axis == 2;
  return (theGeneral.flags & kGeneralAxesSwitched) ? !vertical && (axis == 3 || axis == 4) : vertical;
}

void Merge(ScaleParam* p, const Extent& e) {
  Extent into{p->dataMin, p->dataMax, p->smallestPositive};
  MergeMinMax(&into, e);
  p->dataMin = into.minimum;
  p->dataMax = into.maximum;
  p->smallestPositive = into.smallestPositive;
}

// Merges the base extents of fixed data types; optional types add nothing
// when they cannot be read.
int16_t MergeTypes(ScaleParam* p, std::initializer_list<int16_t> types, int16_t optional = 0) {
  for (int16_t t : types) {
    Extent e;
    int16_t err = GetDataItem(t, &e, p->index, 1);
    // The default of 0 matches none of the data types passed, so without an optional type any read
    // error ends the merge.
    if (err && t == optional) continue;
    if (err) return err;
    Merge(p, e);
  }
  return 0;
}

}  // namespace

void SetScaleTimeProc(ScaleTimeProc proc) { gScaleTime = proc; }
bool ScaleTimeProcInstalled() { return gScaleTime != nullptr; }

int16_t DoAxisScaling(int16_t rebuild) {
  const ChartKind kind = theChartType;
  if (kind == kReservedKind15 || kind == kTable2Kind || kind == kBulletKind || kind == kOrgKind) return 0;
  // Additional axes and the shared ternary records have to be in place before the walk below,
  // which scales whatever the list then holds.
  if (kind != kSpiderKind) PrepareAddAxes();
  if (kind == kTernaryKind || kind == kTernary2Kind) GetTriAxisFormats();
  if (!GetItemOffset(theFormatList, 0, -2)) return 0;
  // The lowest short makes the first search return the first axis; after that id carries the
  // position from one turn to the next.
  int16_t id = -32768;
  for (;;) {
    if (int16_t stop = Stop()) return stop;
    // Looked up afresh on each turn, since scaling an axis writes formats into this same list.
    int32_t container = GetItemOffset(theFormatList, 0, -2);
    if (!container) return 0;
    // Running out of items is the normal end and reports 0; any other list error is passed on.
    if (!GetNextOffset(theFormatList, container, &id)) return ListError == kListNoItem ? 0 : ListError;
    Axis a{};
    if (int16_t err = GetFormat(-2, id, 0, &a, sizeof a)) return err;
    if (a.present == 0) continue;
    // Spider axes are numbered by category, so an id beyond the category count ends the walk.
    if (kind == kSpiderKind && id > theNumCategories) return 0;
    if (int16_t err = ScaleOneAxis(&a, id, rebuild)) return err;
  }
}

// Gives sides 3 and 5 of a ternary chart the record of axis 1, so that all three are scaled alike.
// Negative read results are let through; only positive ones are errors.
int16_t GetTriAxisFormats() {
  Axis third{}, fifth{}, first{};
  int16_t err = GetFormat(-2, 3, 0, &third, sizeof third);
  if (err <= 0) err = GetFormat(-2, 5, 0, &fifth, sizeof fifth);
  if (err <= 0) err = GetFormat(-2, 1, 0, &first, sizeof first);
  if (err > 0) return err;
  for (Axis* side : {&third, &fifth}) {
    Axis shared = first;
    // Each side keeps its own line style; everything else comes from axis 1.
    std::memcpy(shared.line, side->line, sizeof shared.line);
    err = SetFormat(-2, side == &third ? 3 : 5, 0, &shared, sizeof shared);
    if (err > 0) return err;
  }
  return 0;
}

int16_t ScaleOneAxis(Axis* a, int16_t id, int16_t rebuild) {
  // The value option is tested first and category is what remains when neither option is set.
  int16_t err = (a->options & kAxisValue)    ? ScaleValueAxis(a, id, rebuild)
                : (a->options & kAxisSeries) ? ScaleSeriesAxis(a)
                                             : ScaleCategoryAxis(a);
  if (err) return err;
  // Thinning uses the plot frame's width or height, so it is limited to flat charts, and to label
  // axes that ask for it.
  if (!(a->options & kAxisValue) && (a->options & kThinLabels) && !ThreeD())
    SetGridThinning(a, id, (a->options & kAxisSeries) ? GetNumSeries() : theNumCategories);
  err = SetFormat(-2, id, 0, a, sizeof *a);
  // A result of -1 from storing the axis is not treated as a failure.
  return err == -1 ? 0 : err;
}

int16_t ScaleValueAxis(Axis* a, int16_t id, int16_t rebuild) { return DoScale(a, id, rebuild, GetMaxMin); }

namespace {
void CountedAxis(Axis* a, int16_t n, double crossing) {
  // With 5 items a counted axis runs from 1 to 5, an ordinary one from 0 to 5 with one interval
  // per item, and one with items on the ticks from 0 to 4.
  if (a->options & kCounted) {
    a->minimum.set(1);
    a->maximum.set(n);
    a->crossing.set(crossing);
  } else {
    a->minimum.set(0);
    // A single item keeps the full interval, since n - 1 would leave an axis of no length.
    a->maximum.set((a->options & kOnTicks) && n >= 2 ? n - 1 : n);
  }
}
}  // namespace

int16_t ScaleSeriesAxis(Axis* a) {
  CountedAxis(a, theNumSeries, 1);
  if ((a->options & kAxisReversed) && !ThreeD()) Swap(a);
  a->majorStep.set(1);
  return 0;
}

int16_t ScaleCategoryAxis(Axis* a) {
  int16_t n = theNumCategories;
  // The bins of a histogram or Pareto chart decide the length here, unless the axis is counted.
  if (!(a->options & kCounted) && (theChartType == kHistogramKind || theChartType == kParetoKind)) {
    a->minimum.set(0);
    uint32_t ogive = 0;
    GetFormat(310, 0, 0, &ogive, sizeof ogive);
    uint8_t bins[36] = {};
    GetFormat(309, 0, 0, bins, sizeof bins);
    // Either ogive bit 0x2 or the absence of both bits in byte 34 ends the axis one short of the
    // category count: with 8 categories it runs from 0 to 7, otherwise from 0 to 8.
    bool less = (ogive & 0x2) || !(bins[34] & (0x10 | 0x4));
    a->maximum.set(less ? n - 1 : n);
  } else {
    CountedAxis(a, n, n);
  }
  if ((a->options & kAxisReversed) && !ThreeD()) Swap(a);
  a->majorStep.set(1);
  return 0;
}

void SetGridThinning(Axis* a, int16_t id, int16_t labels) {
  const LargeRect& f = theChart.plotFrame;
  // Axes 3 and 4 run across and the others up; switching the axes turns this round, which the
  // inequality expresses.
  bool across = (id == 3 || id == 4) != ((theGeneral.flags & kGeneralAxesSwitched) != 0);
  int32_t length = across ? f.right - f.left : f.bottom - f.top;
  // An axis of no length shows every label rather than dividing by zero.
  if (length <= 0) {
    a->thinning = 0;
    return;
  }
  // Twenty labels on a length of 30720 give a quotient of 4 and a thinning of 3. A quotient of 1
  // or less gives 0.
  int32_t q = int32_t(int64_t(labels) * 6144 / length);
  a->thinning = int16_t(q - 1 > 0 ? q - 1 : 0);
}

// Lets additional axis 2 or 4 repeat the scale of axis 1 or 3 when that one asks for it. Returning
// 1 tells DoScale that the axis is finished; 0 means it needs a scale of its own, also when the
// base axis cannot be read.
int16_t SlaveAdditionalAxis(Axis* a, int16_t id) {
  if (theGeneral.flags & (kGeneral3d | kGeneralStackedMayBeNegative)) return 0;
  if (id != 2 && id != 4) return 0;
  if (IsThereAnOverlay()) return 0;
  if (theChartType == kTernaryKind || theChartType == kSpiderKind || theChartType == kTernary2Kind) return 0;
  Axis base{};
  if (GetFormat(-2, int16_t(id - 1), 0, &base, sizeof base) > 0) return 0;
  if (!(base.options & kRepeats)) return 0;
  // The base axis's options are added to those the axis already has; none are cleared.
  a->options |= base.options & kRepeatedOptions;
  // These are the ends stored in the format list at this moment, so the base axis must have been
  // scaled before its repeat.
  a->maximum = base.maximum;
  a->minimum = base.minimum;
  a->majorStep = base.majorStep;
  a->minorDivisions = base.minorDivisions;
  a->majorUnit = base.majorUnit;
  a->minorUnit = base.minorUnit;
  a->valueFormat = base.valueFormat;
  a->unreversedMin = base.unreversedMin;
  a->unreversedMax = base.unreversedMax;
  a->axisId = id;
  int16_t labels = (a->options & kAxisValue) ? -44 : (a->options & kAxisSeries) ? -69 : -43;
  uint8_t rec[40];
  // Label formats are copied only when the additional axis has none, so settings made for it
  // survive.
  if (GetFormat(labels, id, 0, rec, sizeof rec) == -1 && GetFormat(labels, int16_t(id - 1), 0, rec, sizeof rec) <= 0)
    SetFormat(labels, id, 0, rec, sizeof rec);
  for (int16_t item : {-4, -3, -6, -5}) {
    uint8_t own[36], from[36];
    if (GetFormat(item, id, 0, own, sizeof own) != -1) continue;
    if (GetFormat(item, int16_t(id - 1), 0, from, sizeof from) != 0) continue;
    int16_t shown;
    std::memcpy(&shown, from + 34, 2);
    // The short at offset 34 of the base record must be nonzero, or the additional axis stays
    // without this item.
    if (shown) SetFormat(item, id, 0, from, sizeof from);
  }
  return 1;
}

int16_t InitScaleParam(Axis* a, int16_t index, ScaleParam* p, ExtentProc extent) {
  *p = ScaleParam{};
  p->axis = a;
  p->index = index;
  p->stepDigit = 1;
  // Saved before any pass touches the axis; this is what is put back if no scale is ever accepted.
  p->saved = *a;
  GetFormat(kOverlayInfoItem, 0, 0, &p->overlay, sizeof p->overlay);
  GetFormat(kOverlayGeneralItem, 0, 0, &p->overlayGeneral, sizeof p->overlayGeneral);
  bool manual = !(a->options & (kAxisAutoMin | kAxisAutoMax));
  // Two fixed ends that coincide leave no span to scale, so the axis is refused before the data
  // are read.
  if (manual && IsClose(a->minimum.get(), a->maximum.get())) return kChartNotScalable;
  if (int16_t err = extent(p)) return err;
  // Sums of huge values may overflow; such an extent has no scale, and a
  // stack that passed the largest double is named by the refusal.
  if (std::isnan(p->dataMin) || std::isnan(p->dataMax) || std::isinf(p->dataMin) || std::isinf(p->dataMax))
    return theStackOverflow.series ? kChartStackTooLarge : kChartNotScalable;
  // Still reversed means no data were found; an empty chart gets the range 0 to 1.
  if (p->dataMin > p->dataMax) {
    p->dataMin = 0;
    p->dataMax = 1;
  }
  if (a->options & kAxisLog) {
    // A fixed end that is NaN cannot bound a log axis, so that end is made automatic.
    if (!(a->options & kAxisAutoMin) && std::isnan(a->minimum.get())) a->options |= kAxisAutoMin;
    if (!(a->options & kAxisAutoMax) && std::isnan(a->maximum.get())) a->options |= kAxisAutoMax;
  }
  if (theChartType == kPolarKind) {
    // A polar axis runs from zero out to the largest magnitude: data from -8 to 5 give 0 to 8.
    p->dataMax = std::fmax(std::fabs(p->dataMax), std::fabs(p->dataMin));
    p->dataMin = 0;
  }
  CalcEffMinMax(p);
  if (!std::isfinite(p->effMax) || !std::isfinite(p->effMin)) return kChartNotScalable;
  return 0;
}

// Sets or clears the date option from a single cell: the first category, or on a spider chart the
// category of this axis. When that cell cannot be read the option stays as it was.
void AdjustForTimeFormat(Axis* a, int16_t index) {
  DataAccessRec r{};
  bool spider = theChartType == kSpiderKind;
  int16_t type = spider ? int16_t(0x1000) : GetAxisDataType(index);
  if (InitGetCategory(&r, type, GetFirstSeries()) != 0) return;
  tCell cell;
  if (GetCategory(&r, spider ? index : 1, &cell) != 0) return;
  bool date = (cell.flags & kCellDate) || ((cell.flags & kCellFormat) && (uint16_t(cell.number.formatCode) & 0x8000));
  if (date)
    a->options |= kDateAxis;
  else
    a->options &= ~kDateAxis;
}

int16_t DoScale(Axis* a, int16_t index, int16_t rebuild, ExtentProc extent) {
  bool reversed = (a->options & kAxisReversed) && !ThreeD();
  // Comes first because a repeated axis takes its ends from the base axis and needs no data.
  if (SlaveAdditionalAxis(a, index)) return 0;
  ScaleParam p;
  if (int16_t err = InitScaleParam(a, index, &p, extent)) return err;
  // A rebuild keeps the date option stored with the axis instead of asking the data again.
  if (rebuild == 0) AdjustForTimeFormat(a, index);
  if ((a->options & kDateAxis) && gScaleTime) {
    p.result = gScaleTime(p.dataMin, p.dataMax, a);
    // A single date would give an axis of no length, so it is widened by one.
    if (a->minimum.get() == a->maximum.get()) a->maximum.set(a->maximum.get() + 1.0);
  } else {
    if (reversed) {
      // A reversed axis was stored swapped by an earlier scaling. Its fixed ends are put back in
      // rising order first; otherwise the swap at the end would undo the reversal on every second
      // run.
      if (!(a->options & kAxisAutoMin)) a->minimum = a->unreversedMin;
      if (!(a->options & kAxisAutoMax)) a->maximum = a->unreversedMax;
    }
    // Data from 3 to 37 with zero included start with a step of 100, then try 50, 20, 10 and 5.
    // The step of 5 gives 0 to 40 in 8 steps and is kept; the step of 2 needs 19 steps, which is
    // over the limit of 10, so the axis goes back to the step of 5.
    int passes = 0;
    do {
      if (++passes > kMostScalePasses) {
        *a = p.saved;
        if (!p.haveScale) p.result = kChartNotScalable;
        break;
      }
      int16_t err = 0;
      // The order matters: the minimum is rounded to this pass's step, and the maximum is counted
      // in steps from that minimum.
      if (a->options & kAxisAutoMajor) err = DoMajorAuto(&p);
      if (!err && (a->options & kAxisAutoMin)) err = DoAlphaAuto(&p);
      if (!err && (a->options & kAxisAutoMax)) err = DoOmegaAuto(&p);
      if (!err && (a->options & kAxisAutoMinor)) err = DoMinor(&p);
      if (err) return err;
    } while (!IsLastScale(&p));
  }
  if (p.result) return p.result;
  // The ends of a log axis are logarithms by now, so a step of 1 is one decade.
  if (a->options & kAxisLog) a->majorStep.set(1.0);
  // Recorded before the swap, so that an end the user later fixes can be restored in rising order.
  if (a->options & kAxisAutoMin) a->unreversedMin = a->minimum;
  if (a->options & kAxisAutoMax) a->unreversedMax = a->maximum;
  if (reversed && !(a->options & kUnswapped)) Swap(a);
  return 0;
}

// Works out the range the axis has to cover: the data, any fixed ends, and zero unless the axis
// lets it go. A NaN fails both comparisons in take and so changes neither end.
void CalcEffMinMax(ScaleParam* p) {
  const Axis* a = p->axis;
  double lo = 1.7e308, hi = -1.7e308;
  auto take = [&](double v) {
    if (v < lo) lo = v;
    if (v > hi) hi = v;
  };
  take(p->dataMin);
  take(p->dataMax);
  if (!(a->options & kAxisAutoMin)) take(a->minimum.get());
  if (!(a->options & kAxisAutoMax)) take(a->maximum.get());
  if (!(a->options & kAxisZeroNotForced)) take(0);
  // A single value is stretched to zero: 5 gives 0 to 5 and -5 gives -5 to 0, while 0 itself gives
  // 0 to 1.
  if (lo == hi) {
    if (lo == 0)
      hi = 1;
    else if (lo < 0)
      hi = 0;
    else
      lo = 0;
  }
  // A span too small for a step to be written (denormal values) is shown
  // as one unit from its lower end.
  if (Span(lo, hi) < 1e-290) hi = lo + 1;
  p->effMin = lo;
  p->effMax = hi;
}

int16_t DoMajorAuto(ScaleParam* p) {
  Axis* a = p->axis;
  if (Angle(a)) {
    // Angles start at index 6, a step of 30, and move one entry finer after each accepted scale. A
    // full turn then has 12 steps, which IsLastScale allows; the next entry, 15, needs 24 and is
    // refused.
    p->angleIndex = p->haveScale ? int16_t(p->angleIndex + 1) : 6;
    if (p->angleIndex < 11) a->majorStep.set(MajorAngles[p->angleIndex]);
    return 0;
  }
  // firstStepTaken is separate from haveScale because the first step may be turned down for ends
  // that are not finite; the next pass must then refine that step and not begin again.
  if (!p->haveScale && !p->firstStepTaken) {
    p->firstStepTaken = 1;
    // The first step is the power of ten at or above the span, kept finite
    // for spans beyond the largest power of ten.
    double c = std::fmin(Ceil(double(std::log10(Span(p->effMin, p->effMax))), 1.0), 308);
    // A span of 37 has a logarithm of about 1.57, rounded up to 2, so the first step is 100.
    a->majorStep.set(std::pow(10.0, c));
    return 0;
  }
  double s = a->majorStep.get();
  // stepDigit holds the leading digit of the step, which runs 1, 5, 2 and back to 1: 100, 50, 20,
  // 10. Dividing 5 by 2.5 keeps the steps round.
  switch (p->stepDigit) {
    case 1: s /= 2; p->stepDigit = 5; break;
    case 5: s /= 2.5; p->stepDigit = 2; break;
    default: s /= 2; p->stepDigit = 1; break;
  }
  a->majorStep.set(s);
  return 0;
}

int16_t DoAlphaAuto(ScaleParam* p) {
  Axis* a = p->axis;
  double s = a->majorStep.get();
  if (Angle(a)) {
    a->minimum.set(0);
  } else if (!(a->options & kAxisAutoMax) && a->maximum.get() == p->effMin) {
    // The fixed maximum lies at the bottom of the range, so the axis runs the other way and its
    // minimum goes above the data: a maximum of 0 with data up to 37 and a step of 10 gives a
    // minimum of 40.
    a->minimum.set(RoundUp(p->effMax, s));
  } else {
    a->minimum.set(Bounded(RoundDown(p->effMin, s)));
  }
  return 0;
}

int16_t DoOmegaAuto(ScaleParam* p) {
  Axis* a = p->axis;
  // The maximum lies a whole number of steps from the minimum, so the ticks meet both ends even
  // when the minimum is not round: from 3 to cover 37 with a step of 10 it is 43. A minimum fixed
  // at the top of the range counts downwards instead: from 40 down to 0 takes 4 steps and gives a
  // maximum of 0.
  double s = a->majorStep.get(), lo = a->minimum.get();
  if (Angle(a))
    a->maximum.set(lo + Ceil(360, s));
  else if (!(a->options & kAxisAutoMin) && lo == p->effMax)
    a->maximum.set(Bounded(lo - StepsIn(Span(p->effMin, lo), s) * static_cast<long double>(s)));
  else if (lo == -std::numeric_limits<double>::max())
    // A minimum held at the largest double is no multiple of the step: the
    // maximum is the data's own multiple, so that the ticks stay round.
    a->maximum.set(Bounded(RoundUp(p->effMax, s)));
  else
    a->maximum.set(Bounded(lo + StepsIn(Span(lo, p->effMax), s) * static_cast<long double>(s)));
  return 0;
}

int16_t DoMinor(ScaleParam* p) {
  Axis* a = p->axis;
  if (Angle(a)) {
    if (p->angleIndex < 11) a->minorDivisions = MinorAngles[p->angleIndex];
  } else if (a->options & kAxisLog) {
    a->minorDivisions = 9;
  } else {
    // A step with the digit 2 is cut in four, so 20 has minor steps of 5; steps with 1 or 5 are
    // cut in five, so 10 has minor steps of 2. With a fixed major step the digit stays at 1,
    // giving five.
    a->minorDivisions = p->stepDigit == 2 ? 4 : 5;
  }
  return 0;
}

// Judges the scale of the pass just made. It returns 0 to have a finer step tried and 1 to stop,
// with the axis holding the last accepted scale or p->result set when there was none.
int16_t IsLastScale(ScaleParam* p) {
  Axis* a = p->axis;
  double lo = a->minimum.get(), hi = a->maximum.get(), step = a->majorStep.get();
  double steps = StepsIn(std::fabs(Span(lo, hi)), step);
  double ticks = steps * a->minorDivisions;
  // Limited before the conversion, since the product may be far more than a short holds.
  a->minorTickCount = int16_t(ticks < 32767 ? ticks : 32767);
  // With a fixed major step there is nothing to refine, so the first pass is also the last.
  if (!(a->options & kAxisAutoMajor)) return 1;
  // A scale whose ends, span or step are not finite numbers is no scale.
  bool finite = std::isfinite(lo) && std::isfinite(hi) && std::isfinite(step) && step > 0;
  double k = finite ? steps : 1e300;
  bool tooMany;
  if (!finite) {
    tooMany = true;
  } else if (Angle(a)) {
    // Twelve is a full turn in steps of 30.
    tooMany = k > 12;
  } else if (a->options & kAxisFiveIntervals) {
    tooMany = k > 5;
  } else if (p->index == 5) {
    const ChartKind kind = theChartType;
    // Axis 5 of these kinds is allowed 2 steps where other kinds get 10.
    tooMany =
        k > (kind == kBubbleKind || kind == kXYVectorKind || kind == kRTVectorKind || Segmentation(kind) ? 2 : 10);
  } else {
    tooMany = k > 10;
  }
  // Ends beyond the largest double may come within it at a finer step.
  if (!finite && !p->haveScale) {
    *a = p->saved;
    // The ends go back to their saved values but the step is kept, so that the next pass divides
    // it instead of repeating the same one.
    a->majorStep.set(step);
    return 0;
  }
  // The largest step there is (1e308) is not refused for its count: finite
  // data spanning more than its few intervals has no coarser scale at all.
  const bool coarsest = !p->haveScale && !Angle(a) && !(a->options & kAxisLog) && step >= 1e308;
  // A log axis also refuses steps below one decade, and an angle axis stops when its table runs
  // out.
  bool accepted = (!tooMany || coarsest) && !(Angle(a) && p->angleIndex >= 11) &&
                  !((a->options & kAxisLog) && a->majorStep.get() < 1.0);
  if (accepted) {
    // Accepted, yet not final: a finer step may fit too, so this one is remembered and the loop
    // goes on.
    p->saved = *a;
    p->haveScale = 1;
    return 0;
  }
  *a = p->saved;
  // Refused before anything was accepted, so there is no earlier scale to fall back on.
  if (!p->haveScale) p->result = kChartNotScalable;
  return 1;
}

// Tells which data an axis must cover, as bits: 0x1 the base chart, 0x2 its stacks, 0x4 the
// overlay, 0x8 the overlay's stacks. Axes 1 and 3 cover the overlay too unless it has its own axis
// 2 or 4. A stacked base with a plain overlay on axis 1 gives 0x2 and 0x4 together.
uint16_t WhichMax(int16_t index, const OverlayInfo& ov, const General& og) {
  bool baseStacked = theGeneral.flags & kGeneralStacked, overStacked = og.flags & kGeneralStacked;
  uint16_t base = baseStacked ? 0x2 : 0x1, over = overStacked ? 0x8 : 0x4;
  if (index == 5 && Segmentation(theChartType)) return 0x1;
  if (!IsThereAnOverlay()) return base;
  if (index == 1) return (ov.flags & kOverlayAxis2) ? base : uint16_t(base | over);
  if (index == 3) return (ov.flags & kOverlayAxis4) ? base : uint16_t(base | over);
  if (index == 2 || index == 4) return over;
  return 0;
}

int16_t GetDataItem(int16_t type, Extent* e, int16_t, uint16_t which) {
  *e = Extent{0, 0, 0};
  // The value 4 selects the overlay's data and every other value the base chart's.
  return GetDataExtent(type, which == 4 ? 1 : 0, &e->minimum, &e->maximum, &e->smallestPositive);
}

// fmin and fmax pass over a NaN when the other operand is a number, so a NaN extent does not spoil
// one already gathered.
void MergeMinMax(Extent* into, const Extent& from) {
  into->minimum = std::fmin(into->minimum, from.minimum);
  into->maximum = std::fmax(into->maximum, from.maximum);
  into->smallestPositive = std::fmin(into->smallestPositive, from.smallestPositive);
}

int16_t GetStackedMaxOverCategories(ScaleParam* p, int16_t overlay, Extent* e) {
  bool negative = theGeneral.flags & kGeneralStackedMayBeNegative;
  *e = Extent{negative ? kBig : 0, -kBig, kBig};
  Handle array;
  if (int16_t err = GetStackedMax2(&array, overlay)) return err;
  const double* sums = reinterpret_cast<const double*>(*array);
  for (int16_t c = 0; c < theNumCategories; c++) {
    e->maximum = std::fmax(e->maximum, sums[c]);
    // The array holds one upper sum per category and, when stacks may be negative, a second run of
    // lower sums after them.
    if (negative) e->minimum = std::fmin(e->minimum, sums[theNumCategories + c]);
  }
  const Axis* a = p->axis;
  // With a fixed minimum and an automatic maximum the tallest stack is counted from that minimum:
  // a minimum of 10 and a stack of 50 need a maximum of 60.
  if (!(theGeneral.flags & 0x2000000) && !(a->options & kAxisAutoMin) && (a->options & kAxisAutoMax))
    e->maximum += a->minimum.get();
  return 0;
}

int16_t GetMaxMin(ScaleParam* p) {
  p->dataMin = kBig;
  p->dataMax = -kBig;
  p->smallestPositive = kBig;
  const ChartKind kind = theChartType;
  int16_t err = 0;
  // Floating kinds take in both of these data types first and then go through the general case
  // below as well.
  if (kind == kFloatingColumnKind || kind == kFloatingBarKind) {
    uint16_t w = WhichMax(p->index, p->overlay, p->overlayGeneral);
    for (int16_t t : {0x1000, 0x1300}) {
      Extent e;
      if ((err = GetDataItem(t, &e, p->index, w))) return err;
      Merge(p, e);
    }
  }
  switch (kind) {
    case kHiLoKind: err = MergeTypes(p, {0x1000, 0x1300}); break;
    case kRangeKind: err = MergeTypes(p, {0x1000, 0x1300, 0x1600}); break;
    case kWhiskerKind: case kCandleKind: err = MergeTypes(p, {0x1000, 0x1300, 0x1600, 0x1100}); break;
    case kHistogramKind: case kParetoKind: {
      err = MergeTypes(p, {0x1000});
      Extent e;
      // When the second data type of a histogram or Pareto chart cannot be read it counts as zero,
      // which still draws zero into the range.
      if (!err && GetDataItem(0x1300, &e, p->index, 1) != 0) e = Extent{0, 0, 0};
      if (!err) Merge(p, e);
      break;
    }
    case kBoxKind: err = MergeTypes(p, {0x1000, 0x1300, 0x1600, 0x1100, 0x1200, 0x1400}, 0x1400); break;
    case kVolumeWhiskerKind:
      // Axis 1 carries the first data type by itself and the other axes carry the remaining three,
      // so the two scales do not influence each other.
      err = p->index == 1 ? MergeTypes(p, {0x1000}) : MergeTypes(p, {0x1300, 0x1600, 0x1100});
      break;
    case kXYVectorKind: {
      err = MergeTypes(p, {0x1000});
      if (err) break;
      // The range is started again for the type that belongs to this axis; only smallestPositive
      // is kept from the first merge.
      p->dataMin = kBig;
      p->dataMax = -kBig;
      err = MergeTypes(p, {int16_t(p->index == 1 || p->index == 2 ? 0x1300 : 0x1000)});
      if (!err) DoXYVectorScaling(p, p->index);
      break;
    }
    case kSpiderKind: err = DoSpiderScaling(p); break;
    // A kind with no case here would leave the extent empty, and InitScaleParam would then scale
    // it as 0 to 1.
    case kNoChartKind: case kBarKind: case kColumnKind: case kLineKind: case kAreaKind: case k3DColumnKind:
    case k3DLineKind: case k3DRibbonKind: case k3DWireFrameKind: case kScatterKind: case kPieKind:
    case kReservedKind12: case kReservedKind13: case kStepKind: case kReservedKind15: case k3DScatterKind:
    case kStackedBarKind: case kStackedColumnKind: case kStackedPieKind: case kTimeLineKind: case kPolarKind:
    case k3DScatterLineKind: case kXYZContourLineKind: case kXYZSurfaceLineKind: case kScatter1XnYKind:
    case kScatterLineKind: case kScatterLine1XnYKind: case kXYZSurfaceFillKind: case kTernaryKind: case kOrgKind:
    case kXYZContourFillKind: case kContourLineKind: case kSurfaceLineKind: case kSurfaceFillKind:
    case kContourFillKind: case kBulletKind: case kMultiPieKind: case kBubbleKind: case kTable2Kind:
    case kTernary2Kind: case kVectorKind: case kMatrixSingleKind: case kMatrixMultipleKind: case kRTVectorKind:
    case kProbabilityKind: case kXYProbabilityKind: case kOgiveKind: case kQCVariableKind: case kQCXBarKind:
    case kQCRSKind: case kQCPKind: case kQCUCKind: case kSurvivalKind: case kXYColumnKind:
    case kColumnSegmentationKind: case kBarSegmentationKind: case kStackedColumnSegmentationKind:
    case kStackedBarSegmentationKind: case kWaterfallKind: case kCakeKind: case kStackedCakeKind:
    case kFloatingColumnKind: case kFloatingBarKind: case kFloatingStackedColumnKind: case kFloatingStackedBarKind:
    case kIntensityScatterKind: case kPairedIntensityScatterKind: case kReservedKind77: case kReservedKind78: {
      uint16_t w = WhichMax(p->index, p->overlay, p->overlayGeneral);
      Extent e;
      // Stacks are measured by their sums per category and plain data by their single values; each
      // part that shares the axis widens the same extent.
      if (w & 0x8) {
        if ((err = GetStackedMaxOverCategories(p, 1, &e))) return err;
        Merge(p, e);
      }
      if (w & 0x2) {
        if ((err = GetStackedMaxOverCategories(p, 0, &e))) return err;
        Merge(p, e);
      }
      for (uint16_t bit : {uint16_t(0x1), uint16_t(0x4)}) {
        if (!(w & bit)) continue;
        if ((err = GetDataItem(GetAxisDataType(p->index), &e, p->index, bit))) return err;
        Merge(p, e);
      }
    }
  }
  if (err) return err;
  if (p->axis->options & kAxisLog) {
    // Without a positive value there is no decade to show: one decade from 1.
    if (!(p->smallestPositive < kBig) || !(p->dataMax > 0)) {
      p->dataMin = 0;
      p->dataMax = 1;
    } else {
      // Zero and negative values have no logarithm, so the axis starts at the smallest positive
      // value. From here on the extent is in logarithms.
      p->dataMin = p->smallestPositive;
      Log10ByAxis(&p->dataMin, p->axis);
      Log10ByAxis(&p->dataMax, p->axis);
    }
  }
  // Data that are all zero, or on a log axis all one, have no span, so they get the range 0 to 1.
  if (p->dataMin == 0 && p->dataMax == 0) p->dataMax = 1;
  return 0;
}

namespace {

// An end widened past the largest double stays at the largest double of
// its sign: the axis reaches as far as a number can.
double WithinTheDoubles(long double v) {
  constexpr long double most = std::numeric_limits<double>::max();
  return double(std::min(most, std::max(-most, v)));
}

}  // namespace

// Widens the range of the vectors' starting points so that the whole vectors fit. The short at
// offset 4 of item 280 says how they are given; with any other form, or data that cannot be read,
// the range is left as it was.
void DoXYVectorScaling(ScaleParam* p, int16_t index) {
  uint8_t options[32] = {};
  GetFormat(280, 0, 0, options, sizeof options);
  int16_t form;
  std::memcpy(&form, options + 4, 2);
  bool switched = (theGeneral.flags & kGeneralAxesSwitched) != 0;
  bool eastWest = (index == 1 && switched) || (index == 3 && !switched);
  Extent own{}, z{};
  // The axis that runs across takes its second data type from 0x1600 and the others from 0x1100.
  // Switching the axes makes that axis 1 instead of axis 3.
  bool haveOwn = GetDataItem(eastWest ? 0x1600 : 0x1100, &own, index, 1) == 0;
  bool haveZ = GetDataItem(0x1600, &z, index, 1) == 0;
  auto larger = [](const Extent& e) { return std::fmax(std::fabs(e.minimum), std::fabs(e.maximum)); };
  if (form == 1 && haveOwn) {
    // Each vector ends at its start plus its change: the axis reaches as far
    // as the changes go on each side and no further. (Widening both ends by
    // the largest change whenever the starts touch zero left half the plot
    // empty, and widening only the top for positive starts pushed negative
    // changes out of the frame.)
    p->dataMin = WithinTheDoubles(static_cast<long double>(p->dataMin) + std::fmin(0.0, own.minimum));
    p->dataMax = WithinTheDoubles(static_cast<long double>(p->dataMax) + std::fmax(0.0, own.maximum));
  } else if (form == 2 && haveOwn) {
    // In this form the second data type is merged as it stands, like more points on the same axis.
    Merge(p, own);
  } else if (form == 3 && haveZ) {
    double m = larger(z);
    // Axis 5 measures the sizes themselves, from zero to the largest. The other axes are widened
    // on both sides by that largest size: starts from 0 to 10 with sizes up to 4 give -4 to 14.
    if (index >= 5) {
      p->dataMin = 0;
      p->dataMax = m;
    } else {
      p->dataMin = WithinTheDoubles(static_cast<long double>(p->dataMin) - m);
      p->dataMax = WithinTheDoubles(static_cast<long double>(p->dataMax) + m);
    }
  }
}

int16_t DoSpiderScaling(ScaleParam* p) {
  p->dataMin = kBig;
  p->dataMax = -kBig;
  p->smallestPositive = kBig;
  uint8_t options[20] = {};
  int16_t err = GetFormat(172, 0, 0, options, sizeof options);
  if (err > 0) return err;
  uint32_t flags;
  std::memcpy(&flags, options, 4);
  // Each spider axis stands for one category. With flag 0x4 every axis covers all the categories,
  // so they share one extent; without it an axis looks at its own category alone.
  int16_t first = (flags & 0x4) ? int16_t(1) : p->index;
  int16_t last = (flags & 0x4) ? theNumCategories : p->index;
  for (int16_t c = first; c <= last; c++) {
    for (int16_t s = 1; s <= theNumSeries; s++) {
      DataAccessRec r{};
      if ((err = InitGetValue(&r, 0x1000, s, p->axis))) return err;
      tCell cell;
      // A cell that cannot be read is passed over, while a series that cannot be opened ends the
      // scaling with its error.
      if (GetRawValue(&r, c, &cell) != 0) continue;
      double v = cell.number.value;
      p->dataMin = std::fmin(p->dataMin, v);
      p->dataMax = std::fmax(p->dataMax, v);
      if (v > 0) p->smallestPositive = std::fmin(p->smallestPositive, v);
    }
  }
  return 0;
}

// Chooses the data type an axis measures from the chart's flags. With 0x10000 the direction on the
// page decides, so switching the axes moves the types with it.
int16_t GetAxisDataType(int16_t axis) {
  uint32_t f = theGeneral.flags;
  bool ns = NorthSouth(axis);
  bool ew = !ns && axis >= 1 && axis <= 4;
  if (f & 0x10000) return ns ? 0x1300 : ew ? 0x1000 : 0x1600;
  if (Segmentation(theChartType)) return axis == 5 ? 0x1300 : 0x1000;
  if (!(f & 0x80)) return 0x1000;
  if (!(f & 0x100)) {
    // The time line has its data types the other way round from the other kinds that reach this
    // point.
    bool y = ns != (theChartType == kTimeLineKind);
    return y ? 0x1300 : 0x1000;
  }
  // Here the axis number decides, whether or not the axes are switched.
  if (axis == 1 || axis == 2) return 0x1300;
  if (axis == 3 || axis == 4) return 0x1000;
  return 0x1600;
}
