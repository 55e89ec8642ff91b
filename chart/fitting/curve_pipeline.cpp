// The curve pipeline (see curve_pipeline.h).
#include "chart/fitting/curve_pipeline.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "chart/axes/axis_breaks.h"
#include "chart/axes/part_elements.h"
#include "chart/engine/chart_info.h"
#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/engine/overlay.h"
#include "chart/engine/slick.h"
#include "chart/fitting/fit_kinds.h"
#include "chart/kinds/2d/later_steps.h"
#include "drawkit/poly_builder.h"
#include "foundation/liststore.h"
#include "foundation/uitools.h"

namespace {

// Bits of theGeneral.flags, except kAxisOnTicks, which is tested in an axis' options.
constexpr uint32_t kGeneralXY = 0x10000;
constexpr uint32_t kGeneralSwitched = 0x20;
constexpr uint32_t kGeneralClip = 0x100000;
constexpr uint32_t kAxisOnTicks = 0x20000;
// log10(e), the constant factor in the derivative of log10(v), which is kLog10e / v.
constexpr double kLog10e = 0.4342944819032518;

bool XYData() { return (theGeneral.flags & kGeneralXY) != 0; }

// The data types and value-axis directions of the engine's readers: a
// category series' values are the plain values (direction 0); an X-Y
// series keeps its X values as the plain values and its Y values as the
// sub-typed ones (direction 1).
constexpr int16_t kPlainValues = 0x1000, kSubtypedValues = 0x1300;
int16_t YType() { return XYData() ? kSubtypedValues : kPlainValues; }
int16_t YDirection() { return XYData() ? 1 : 0; }
bool Switched() { return (theGeneral.flags & kGeneralSwitched) != 0; }
bool IsLog(const Axis& a) { return (a.options & kAxisLog) != 0; }

// A vertical fit has its independent variable on axis3 and its dependent one on axis1; otherwise
// the two change places. Node, slope and control code all rest on this one flag.
const Axis& Independent(const CurveBuildRec* r) { return r->vertical ? r->axis3 : r->axis1; }
const Axis& Dependent(const CurveBuildRec* r) { return r->vertical ? r->axis1 : r->axis3; }

// A spline over X-Y data runs along the point number as its parameter, so X and Y are both
// functions of it. It has two derivatives per node in place of one slope.
bool ParametricSpline(const CurveBuildRec* r) { return r->info.fitKind == kFitSpline && XYData(); }

// A large coordinate of a double: toward zero, beyond 32 bits at the
// nearest end, as UserToLarge converts.
int32_t Saturate(double v) {
  // NaN is tested first: it fails both comparisons below, and converting it to an integer is
  // undefined.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return int32_t(v);
}

int32_t Large(double v, const Axis& axis) {
  int32_t out = 0;
  UserToLarge(v, &out, &axis);
  return out;
}

// How far the category number lies ahead of its axis position. With 0.5, category 1 sits at 0.5 on
// the axis, the middle of its slot; on ticks it sits at 0. X-Y values are already axis positions
// and need no shift.
double CategoryOffset(const CurveBuildRec* r) {
  if (XYData()) return 0;
  return (Independent(r).options & kAxisOnTicks) ? 1.0 : 0.5;
}

int16_t GetValueFromCategory(CurveBuildRec* r) {
  r->first = r->pointIndex;
  return 0;
}

// One point of category pointIndex; 4024 when it is missing.
int16_t GetOrderedPair(CurveBuildRec* r) {
  if (!XYData()) {
    GetValueFromCategory(r);
    if (GetRawValue(&r->yAccess, r->pointIndex, &r->cell)) return kCurveBadValue;
    r->second = r->cell.number.value;
    return 0;
  }
  // Both reads share r->cell, so X must be copied out before Y is read.
  if (GetRawValue(&r->xAccess, r->pointIndex, &r->cell)) return kCurveBadValue;
  const double x = r->cell.number.value;
  if (GetRawValue(&r->yAccess, r->pointIndex, &r->cell)) return kCurveBadValue;
  const double y = r->cell.number.value;
  // With inverse 1 the fit treats Y as the independent variable, so the pair is swapped here and
  // the fitting code needs no case of its own.
  r->first = r->info.inverse == 1 ? y : x;
  r->second = r->info.inverse == 1 ? x : y;
  return 0;
}

// One record serves every series and axis segment, and CollectInput only appends to its lists.
// Without this the points of one series would run on into the next.
void EmptyCurveHandles(CurveBuildRec* r) {
  r->firstList.clear();
  r->secondList.clear();
  r->pointNumbers.clear();
  r->categoryNumbers.clear();
  r->nodes.clear();
  r->spacedNodes.clear();
  r->controls.clear();
  r->text.clear();
  r->parameters.clear();
  r->parametersPresent = false;
}

// Only a positive result of SetFormat is an error; a negative one is reported as 0.
int16_t StoreInfo(CurveBuildRec* r) {
  const int16_t err = SetFormat(kCurveInfoItem, r->series, 0, &r->info, sizeof r->info);
  return err > 0 ? err : 0;
}

// Marks the stored settings as fitted from the dialog. While the mark stands, ClearGC leaves
// kCurveUserCurrent alone; BuildBrokenCurve removes it through ClearFD once the curve element is
// made.
int16_t SetFD(CurveBuildRec* r) {
  r->info.flags |= kCurveDialogFit;
  return StoreInfo(r);
}

int16_t ClearFD(CurveBuildRec* r) {
  r->info.flags &= ~kCurveDialogFit;
  return StoreInfo(r);
}

// Reads bit 0 of the state in the gather item filed under the negated chart ID. A missing or
// unreadable item counts as not dirty.
bool IsGatherDirty() {
  const int32_t offset = GetItemOffset(theGatherList, 0, int16_t(-theChartID));
  if (offset < 0) return false;
  RangeHead head{};
  if (GetListItem(theGatherList, offset, 1, &head, sizeof head) > 0) return false;
  return (head.state & 0x1) != 0;
}

// Reloads r->info from the store, so changes made only in the record are lost here. If the
// gathered data is dirty, kCurveUserCurrent is dropped, unless the dialog's mark protects it.
int16_t ClearGC(CurveBuildRec* r) {
  int16_t err = GetFormat(kCurveInfoItem, r->series, 0, &r->info, sizeof r->info);
  if (err > 0) return err;
  if ((r->info.flags & kCurveUserCurrent) && !(r->info.flags & kCurveDialogFit)) {
    if (IsGatherDirty()) r->info.flags &= ~kCurveUserCurrent;
    return StoreInfo(r);
  }
  return 0;
}

// The slope of the dependent large coordinate by the independent one, with
// y paired to yAxis and x to xAxis.
int16_t SlopeOf(CurveBuildRec* r, double* y, double* x, const Axis& yAxis, const Axis& xAxis, double* slope) {
  // c counts orders of infinity with the sign turned round: an infinite y factor lowers it, an
  // infinite x factor raises it. After the derivative's own order rr is taken off, a positive
  // count means slope 0 and a negative one an infinite slope, reported as 1. An infinite y factor
  // alone gives c = -1 and so returns 1.
  int16_t c = 0;
  double ky = 0, kx = 0, d = 0;
  c = int16_t(c - UTLPrime(y, &ky, &yAxis));
  *slope = ky;
  const int16_t xInfinite = UTLPrime(x, &kx, &xAxis);
  if (kx != 0) *slope /= kx;
  else c--;
  c = int16_t(c + xInfinite);
  const int16_t rr = CurveDerivativeProcTable[r->info.fitKind](r, x, &d);
  *slope *= d;
  if (c - rr >= 1) *slope = 0;
  return c - rr < 0 ? 1 : 0;
}

int16_t DhDv(CurveBuildRec* r, double* x, double* y, double* slope) { return SlopeOf(r, y, x, r->axis3, r->axis1, slope); }
int16_t DvDh(CurveBuildRec* r, double* y, double* x, double* slope) { return SlopeOf(r, y, x, r->axis1, r->axis3, slope); }

// Chain rule for the parametric spline: the axis factor from UTLPrime, at the coordinate's value,
// times the derivative of that value by t. r->derivativeSelector must be set beforehand to choose
// the coordinate.
int16_t DnDt(CurveBuildRec* r, double* value, double* t, const Axis& axis, double* out) {
  double k = 0, d = 0;
  int16_t c = int16_t(-UTLPrime(value, &k, &axis));
  if (k != 0) *out = k;
  else c++;
  const int16_t rr = CurveDerivativeProcTable[r->info.fitKind](r, t, &d);
  if (c - rr >= 1) {
    *out = 0;
    *out *= d;
  }
  if (c == rr) *out *= d;
  return c - rr < 0 ? 1 : 0;
}

int16_t BuildBrokenCurve(CurveBuildRec* r, int16_t* failed);

}  // namespace

// The derivative of the large coordinate by the value: the display scale on a linear axis, scale *
// log10(e) / v on a logarithmic one. Scale 100 at v = 10 gives about 4.34. At v = 0 on a log axis
// the factor is infinite: the result is 1 and *k stays undivided.
int16_t UTLPrime(const double* v, double* k, const Axis* axis) {
  *k = axis->displayScale.get();
  if (!IsLog(*axis)) return 0;
  *k *= kLog10e;
  if (*v == 0) return 1;
  *k /= *v;
  return 0;
}

// Must run before InitCurveSeries, since IsVerticalF reads r->stuff. axis1 and axis3 are the axes
// the curve is drawn against; yAxis and xAxis are the ones the values are read through, and may be
// absent.
int16_t InitCurveAxes(CurveBuildRec* r) {
  if (!GetChartStuff(r->stuff, theChartID)) return kCurveBadValue;
  const int16_t yIndex = GetValueAxisIndex(r->stuff, YDirection()), xIndex = GetValueAxisIndex(r->stuff, 0);
  r->yAxisId = yIndex ? AxisID(yIndex) : 0;
  r->xAxisId = xIndex ? AxisID(xIndex) : 0;
  r->hasYAxis = r->yAxisId != 0;
  r->hasXAxis = XYData() && r->xAxisId != 0;
  int16_t err = GetFormat(-2, AxisID(3), 0, &r->axis3, sizeof r->axis3);
  if (err > 0) return err;
  if ((err = GetFormat(-2, AxisID(1), 0, &r->axis1, sizeof r->axis1)) > 0) return err;
  if (r->hasYAxis && (err = GetFormat(-2, r->yAxisId, 0, &r->yAxis, sizeof r->yAxis)) > 0) return err;
  if (r->hasXAxis && (err = GetFormat(-2, r->xAxisId, 0, &r->xAxis, sizeof r->xAxis)) > 0) return err;
  return 0;
}

// 1 when the independent variable lies on axis3. For category data that is when the values are on
// axis1; for X-Y data, inverse turns the answer round.
uint16_t IsVerticalF(CurveBuildRec* r) {
  const int16_t valueAxis = GetValueAxisIndex(r->stuff, YDirection());
  const int16_t valueId = valueAxis ? AxisID(valueAxis) : 0;
  if (!XYData()) return valueId == AxisID(1) ? 1 : 0;
  if (r->info.fitKind == kFitSpline) {
    // An X-Y spline always works with inverse 1. The change is stored as well as set, because
    // ClearGC later reloads r->info from the store.
    if (r->info.inverse != 1) {
      r->info.inverse = 1;
      StoreInfo(r);
    }
    return Switched() ? 0 : 1;
  }
  if (r->info.inverse == 0) return valueId != AxisID(3) ? 1 : 0;
  return valueId == AxisID(3) ? 1 : 0;
}

int16_t InitCurveSeries(CurveBuildRec* r) {
  int16_t err = GetFormat(kCurveInfoItem, r->series, 0, &r->info, sizeof r->info);
  if (err > 0) return err;
  if ((err = GetFormat(kCurveLineItem, r->series, 0, &r->graphic, sizeof r->graphic)) > 0) return err;
  // The range tests come before the table lookup, which would otherwise read outside the table. A
  // kind without a fit procedure is treated as no fit.
  if (r->info.fitKind < 0 || r->info.fitKind >= kFitKinds || !CurveFitProcTable[r->info.fitKind])
    r->info.fitKind = kFitNone;
  r->vertical = IsVerticalF(r);
  r->redistributed = 0;
  return 0;
}

int16_t CollectInput(CurveBuildRec* r) {
  r->yAccess = DataAccessRec{};
  r->xAccess = DataAccessRec{};
  if (r->hasYAxis) {
    if (int16_t err = InitGetValue(&r->yAccess, YType(), r->series, &r->yAxis)) return err;
    const int32_t offset = GetItemOffset(theGatherList, 0, int16_t(-theChartID));
    Range range{};
    if (offset < 0 || GetFirstRange(theGatherList, &range, offset) != 0) return kCurveNoGather;
    r->firstRangeWord = range.sheet;
  } else if (int16_t err = InitGetValue(&r->yAccess, YType(), r->series, nullptr)) {
    return err;
  }
  if (r->hasXAxis)
    if (int16_t err = InitGetValue(&r->xAccess, kPlainValues, r->series, &r->xAxis)) return err;
  // The limits start beyond any ordinary value so that the first point replaces them. With no
  // positive value, firstMinPositive keeps its 1e300 start.
  r->pointCount = 0;
  r->secondNotPositive = r->firstNotPositive = 0;
  r->firstMin = 1e300, r->firstMax = -1e300, r->firstMinPositive = 1e300;
  const bool numbers = ParametricSpline(r);
  for (r->pointIndex = 1; r->pointIndex <= theNumCategories; r->pointIndex++) {
    // A missing point is skipped but its category number is not reused: with values in categories
    // 1, 2 and 4, pointCount is 3 and categoryNumbers holds 1, 2, 4. List positions are therefore
    // not category numbers.
    if (GetOrderedPair(r)) continue;
    if (r->second <= 0) r->secondNotPositive = 1;
    if (r->first <= 0) r->firstNotPositive = 1;
    r->firstMin = std::fmin(r->firstMin, r->first);
    r->firstMax = std::fmax(r->firstMax, r->first);
    if (r->first > 0) r->firstMinPositive = std::fmin(r->firstMinPositive, r->first);
    r->pointCount++;
    r->firstList.push_back(r->first);
    r->secondList.push_back(r->second);
    r->categoryNumbers.push_back(r->pointIndex);
    if (numbers) r->pointNumbers.push_back(r->pointIndex);
  }
  const Axis& ind = Independent(r);
  // From here the limits are in axis terms, logarithms on a log axis, while firstList keeps the
  // plain values. DoNodes relies on this when it spaces nodes evenly over the data.
  Log10ByAxis(&r->firstMin, &ind);
  Log10ByAxis(&r->firstMax, &ind);
  Log10ByAxis(&r->firstMinPositive, &ind);
  return 0;
}

int16_t DoCurveFit(CurveBuildRec* r) {
  // Fit procedures are never called without points. InitCurveSeries must have checked fitKind
  // before it is used as an index.
  if (r->pointCount == 0) return kCurveNoPoints;
  return CurveFitProcTable[r->info.fitKind](r);
}

// Picks an independent value for each node, lets the fit's node procedure compute the curve there,
// then stores slope, axis values and large coordinates. Splines take their nodes from the points
// and may stop before nodeCount; the other kinds space them over the data, over the axis or along
// the curve.
int16_t DoNodes(CurveBuildRec* r) {
  r->nodes.clear();
  const int32_t n = r->info.nodeCount;
  const Axis& ind = Independent(r);
  const Axis& dep = Dependent(r);
  const double offset = CategoryOffset(r);
  const bool parametric = ParametricSpline(r);
  const bool onData = r->info.fitKind == kFitSpline && !XYData();
  for (int32_t i = 1; i <= n; i++) {
    double x = 0, y = NAN;
    if (parametric) {
      if (i > r->pointCount) break;
      x = r->pointNumbers[size_t(i - 1)];
    } else if (onData) {
      if (i > r->pointCount) break;
      x = r->firstList[size_t(i - 1)];
    } else if (r->redistributed) {
      if (size_t(i) > r->spacedNodes.size()) break;
      const CurveNode& s = r->spacedNodes[size_t(i - 1)];
      x = r->vertical ? s.onAxis3 : s.onAxis1;
      if (IsLog(ind)) x = std::pow(10, x);
    } else if (r->info.flags & kCurveNodesOverData) {
      // Limits 1 and 5 with five nodes give 1, 2, 3, 4, 5. On a log axis the even steps are
      // between logarithms, so limits 0 and 2 with three nodes give 1, 10 and 100.
      x = r->firstMin + (i - 1) * (r->firstMax - r->firstMin) / (n - 1);
      if (IsLog(ind)) x = std::pow(10, x);
    } else {
      // The offset turns axis positions into category numbers for the fit, and is taken off again
      // below. An axis from 0 to 5 with offset 0.5 has the curve evaluated from 0.5 to 5.5.
      x = ind.minimum.get() + (i - 1) * (ind.maximum.get() - ind.minimum.get()) / (n - 1) + offset;
      if (IsLog(ind)) x = std::pow(10, x);
    }
    CurveNode node{};
    if (parametric) {
      // The node procedure overwrites x with the first coordinate, so the parameter is kept for
      // the derivatives. tt is set again before each second call because it is passed by pointer.
      const double t = x;
      CurveNodeProcTable[r->info.fitKind](r, &x, &y, int16_t(i));
      // x is the first value (on axis3 unless switched), y the second.
      double first = x, second = y, tt = t;
      if (!Switched()) {
        r->derivativeSelector = 0;
        DnDt(r, &second, &tt, r->axis1, &node.dDependent);
        r->derivativeSelector = 1;
        tt = t;
        DnDt(r, &first, &tt, r->axis3, &node.dIndependent);
      } else {
        r->derivativeSelector = 1;
        DnDt(r, &first, &tt, r->axis1, &node.dIndependent);
        r->derivativeSelector = 0;
        tt = t;
        DnDt(r, &second, &tt, r->axis3, &node.dDependent);
      }
      // The value on axis1 gives the first coordinate, on axis3 the second.
      double on1 = Switched() ? first : second, on3 = Switched() ? second : first;
      Log10ByAxis(&on1, &r->axis1);
      Log10ByAxis(&on3, &r->axis3);
      if (std::isnan(on1) || std::isnan(on3)) return kCurveBadValue;
      node.position.v = Large(on1, r->axis1);
      node.position.h = Large(on3, r->axis3);
      node.onAxis1 = on1, node.onAxis3 = on3;
      r->nodes.push_back(node);
      continue;
    }
    CurveNodeProcTable[r->info.fitKind](r, &x, &y, int16_t(i));
    // Slopes are taken while x and y are still plain values: UTLPrime applies the logarithm's
    // derivative itself, and the fit's derivative expects x with its offset.
    if (!r->vertical) DhDv(r, &x, &y, &node.slope);
    else DvDh(r, &y, &x, &node.slope);
    x -= offset;
    Log10ByAxis(&y, &dep);
    if (IsLog(ind)) x = std::log10(x);
    // y starts as NaN, so a node procedure that leaves it unset ends the build here rather than
    // placing a meaningless node.
    if (std::isnan(x) || std::isnan(y)) return kCurveBadValue;
    if (!r->vertical) {
      node.position.v = Large(x, r->axis1), node.position.h = Large(y, r->axis3);
      node.onAxis1 = x, node.onAxis3 = y;
    } else {
      node.position.v = Large(y, r->axis1), node.position.h = Large(x, r->axis3);
      node.onAxis1 = y, node.onAxis3 = x;
    }
    r->nodes.push_back(node);
  }
  return 0;
}

// Spaces the nodes evenly by length along the chain of straight lines between them, measured in
// axis units. For lengths 0, 1 and 10 the step is 5, and the middle node falls 4/9 of the way from
// the second to the third. It empties r->nodes, so DoNodes must run again.
int16_t RedistributeNodes(CurveBuildRec* r) {
  const size_t n = r->nodes.size();
  if (n < 2) return 0;
  std::vector<double> d(n, 0);
  for (size_t i = 1; i < n; i++) {
    const double a = r->nodes[i].onAxis3 - r->nodes[i - 1].onAxis3, b = r->nodes[i].onAxis1 - r->nodes[i - 1].onAxis1;
    d[i] = d[i - 1] + std::sqrt(a * a + b * b);
  }
  const double step = d[n - 1] / double(n - 1);
  r->spacedNodes.clear();
  r->spacedNodes.push_back(r->nodes[0]);
  size_t k = 1;
  for (size_t j = 1; j + 1 < n; j++) {
    const double target = step * double(j);
    while (k < n - 1 && d[k] < target) k++;
    const double span = d[k] - d[k - 1];
    const double f = span > 0 ? (target - d[k - 1]) / span : 0;
    // The copy brings along the left node's slope and position, which no longer fit. Only onAxis1
    // and onAxis3 are valid in a spaced node; DoNodes computes the rest anew.
    CurveNode s = r->nodes[k - 1];
    s.onAxis3 = r->nodes[k - 1].onAxis3 + f * (r->nodes[k].onAxis3 - r->nodes[k - 1].onAxis3);
    s.onAxis1 = r->nodes[k - 1].onAxis1 + f * (r->nodes[k].onAxis1 - r->nodes[k - 1].onAxis1);
    r->spacedNodes.push_back(s);
  }
  r->spacedNodes.push_back(r->nodes[n - 1]);
  r->redistributed = 1;
  r->nodes.clear();
  return 0;
}

int16_t CheckNodes(CurveBuildRec* r) {
  // Parametric nodes carry dDependent and dIndependent, not a slope, so there is nothing to
  // compare.
  if (ParametricSpline(r)) return 0;
  for (size_t i = 1; i < r->nodes.size(); i++) {
    // Neighbouring slopes differing more than fivefold, such as 1 and 6, mean the curve bends too
    // sharply between the nodes. The first such pair redistributes them all, once: the new nodes
    // are not checked again. A NaN ratio passes.
    const double q = std::fabs(r->nodes[i].slope / r->nodes[i - 1].slope);
    if (q < 0.2 || q > 5.0) {
      if (int16_t err = RedistributeNodes(r)) return err;
      return DoNodes(r);
    }
  }
  return 0;
}

// Turns the end slopes of one piece into Bezier controls, each a third of the way along its
// tangent. H is the independent coordinate and V the dependent one, whichever axis they lie on.
// From (0, 0) with slope 2 and h1 = 300, the first control is (100, 200).
CurveControlPair ComputeControls(const CurveBuildRec* r, const CurveNode& p0, const CurveNode& p1) {
  const bool vertical = r->vertical != 0;
  auto H = [&](const CurveNode& p) { return double(vertical ? p.position.h : p.position.v); };
  auto V = [&](const CurveNode& p) { return double(vertical ? p.position.v : p.position.h); };
  const double h0 = H(p0), h1 = H(p1), v0 = V(p0), v1 = V(p1), delta = h1 - h0;
  const double m0 = p0.slope, m1 = p1.slope;
  double c1h, c1v, c2h, c2v;
  if (ParametricSpline(r)) {
    c1h = h0 + p0.dIndependent / 3, c2h = h1 - p1.dIndependent / 3;
    c1v = v0 + p0.dDependent / 3, c2v = v1 - p1.dDependent / 3;
  } else if (!std::isnan(m0) && !std::isnan(m1)) {
    c1v = double(Saturate(v0 + m0 * delta / 3));
    c2v = double(Saturate(v1 - m1 * delta / 3));
    c1h = double(Saturate((h1 + 2 * h0) / 3));
    c2h = double(Saturate((h0 + 2 * h1) / 3));
    // Controls with the same h would divide by zero; 201 sends them straight to the steep case.
    const double s = c2h == c1h ? 201 : std::fabs((c2v - c1v) / (c2h - c1h));
    if (s > 200) {
      if (!vertical) c1h = c2h = (h1 >= h0 ? c1h : c2h);
      else c1v = c2v = (v1 >= v0 ? c1v : c2v);
    }
  } else if (std::isnan(m1) && !std::isnan(m0)) {
    // The tangent at the end runs along V, so the second control shares h1. The first rises a
    // third of v1 - v0 and moves along H by that rise over m0: the formula reduces to h0 + (v1 -
    // v0) / (3 * m0).
    const double m = -m0;
    c1v = (v1 + 2 * v0) / 3, c2v = (v0 + 2 * v1) / 3;
    c2h = h1;
    c1h = h1 + (3 * (h0 - h1) - (v1 - v0) / m) / 3;
  } else if (std::isnan(m0) && !std::isnan(m1)) {
    // The mirror case: the first control shares h0, and the second lies back from p1 along slope
    // m1.
    c1v = (v1 + 2 * v0) / 3, c2v = (v0 + 2 * v1) / 3;
    c1h = h0;
    c2h = h0 + (3 * (h1 - h0) - (v1 - v0) / m1) / 3;
  } else {
    // No slope at either end: the straight chord.
    c1h = (2 * h0 + h1) / 3, c2h = (h0 + 2 * h1) / 3;
    c1v = (2 * v0 + v1) / 3, c2v = (v0 + 2 * v1) / 3;
  }
  CurveControlPair pair{};
  const int32_t a = Saturate(c1h), b = Saturate(c1v), c = Saturate(c2h), d = Saturate(c2v);
  if (vertical) {
    pair.first = LargePoint{b, a};
    pair.second = LargePoint{d, c};
  } else {
    pair.first = LargePoint{a, b};
    pair.second = LargePoint{c, d};
  }
  return pair;
}

// Makes one pair per piece, so controls[i] joins nodes i and i + 1 and the list is one shorter
// than the nodes.
int16_t DoControls(CurveBuildRec* r) {
  r->controls.clear();
  for (size_t i = 1; i < r->nodes.size(); i++) r->controls.push_back(ComputeControls(r, r->nodes[i - 1], r->nodes[i]));
  return 0;
}

int16_t MergeNodesControls(CurveBuildRec* r) {
  r->polyRef = OpenPolyListItem();
  if (r->polyRef < 0) return kCurveNoElement;
  const size_t n = r->nodes.size();
  // Each node is written as three points: incoming control, node, outgoing control. The first and
  // last nodes stand in for the control they lack, so two nodes give six points.
  for (size_t i = 0; i < n; i++) {
    const LargePoint in = i == 0 ? r->nodes[i].position : r->controls[i - 1].second;
    const LargePoint out = i + 1 == n ? r->nodes[i].position : r->controls[i].first;
    if (AddPolyListItem(in) || AddPolyListItem(r->nodes[i].position) || AddPolyListItem(out)) {
      // The open item is closed on failure too, so the poly list is not left in the middle of an
      // item.
      ClosePolyListItem();
      return kCurveNoElement;
    }
  }
  if (ClosePolyListItem() <= 0) return kCurveBadValue;
  return 0;
}

// Needs the polyRef left by MergeNodesControls.
int16_t MakeCurveElement(CurveBuildRec* r) {
  int16_t n = -1;
  if (NewPartElement(kKindChartBezier, &n)) return kCurveNoElement;
  FinishPolyPart(n, r->polyRef, r->graphic, kCurveLineItem, r->series);
  ElementRec* e = ElementAt(theEHH, n);
  if (!e) return kCurveNoElement;
  e->flags |= kElemChartPoly | kElemPlotFrameBounds;
  // The bounds are the axes' ranges (of the segment, on a broken axis): the
  // element clips its curve to them, so a curve that runs beyond an axis
  // ends at the plot's edge instead of crossing the axes and the labels.
  LargeRect b = e->bounds;
  b.left = Large(r->axis3.minimum.get(), r->axis3), b.right = Large(r->axis3.maximum.get(), r->axis3);
  b.bottom = Large(r->axis1.minimum.get(), r->axis1), b.top = Large(r->axis1.maximum.get(), r->axis1);
  // Depending on the axis' direction, its minimum can convert to the larger coordinate; the edges
  // are put in order so that the rectangle is not inside out.
  if (b.left > b.right) std::swap(b.left, b.right);
  if (b.top > b.bottom) std::swap(b.top, b.bottom);
  e->bounds = b;
  e->defining = b;
  return 0;
}

namespace {

// Builds the curves of all series for the axis segment now in r->axis1 and r->axis3. *failed is
// set before any work on a series, so that after an error the caller knows which one to refuse.
int16_t BuildBrokenCurve(CurveBuildRec* r, int16_t* failed) {
  for (r->series = GetFirstSeries(); r->series <= GetLastSeries(); r->series++) {
    *failed = r->series;
    if (int16_t err = InitCurveSeries(r)) return err;
    if (r->info.fitKind == kFitNone) continue;
    int16_t err = ClearGC(r);
    if (!err) err = Stop();
    if (err) return err;
    EmptyCurveHandles(r);
    if ((err = CollectInput(r)) || (err = DoCurveFit(r))) return err;
    // A refused fit keeps its refusal text and draws no curve.
    if (!GetParametersPtr(r)) continue;
    // Each step uses what the one before left in the record: nodes, then controls, then the poly
    // item, then the element. ClearFD comes last, so the dialog's mark survives a failed build.
    if ((err = DoNodes(r)) || (err = CheckNodes(r)) || (err = DoControls(r)) || (err = MergeNodesControls(r)) ||
        (err = MakeCurveElement(r)) || (err = ClearFD(r)))
      return err;
  }
  return 0;
}

}  // namespace

int16_t BuildCurve() {
  bool any = false;
  for (int16_t s = GetFirstSeries(); s <= GetLastSeries(); s++) {
    CurveInfo info{};
    const int16_t err = GetFormat(kCurveInfoItem, s, 0, &info, sizeof info);
    if (err > 0) return err;
    if (info.fitKind != 0) any = true;
  }
  // With no fit set anywhere, the build ends before any axis is read or the clip flag touched.
  if (!any) return 0;
  CurveBuildRec* r = new CurveBuildRec();
  int16_t err = InitCurveAxes(r);
  if (err) {
    delete r;
    return err;
  }
  const Axis axis1 = r->axis1, axis3 = r->axis3;
  const uint32_t clipWas = SaveAndSetClipFlag(&axis1, &axis3);
  int16_t failed = 0;
  // A broken axis has two segments, so the curves are built once per combination: four passes when
  // both axes are broken.
  for (int16_t s = 0; s <= (axis1.broken > 0 ? 1 : 0) && !err; s++)
    for (int16_t t = 0; t <= (axis3.broken > 0 ? 1 : 0) && !err; t++) {
      // GetBrokenAxisRecord alters the record in place, so each pass starts again from the whole
      // axes.
      r->axis1 = axis1;
      r->axis3 = axis3;
      err = GetBrokenAxisRecord(&r->axis1, s);
      if (err <= 0) err = GetBrokenAxisRecord(&r->axis3, t);
      if (err > 0) break;
      err = BuildBrokenCurve(r, &failed);
    }
  if (err < 0) err = 0;
  // The clip flag is cleared only if it was off before, so a setting made elsewhere survives.
  if (!clipWas) theGeneral.flags &= ~kGeneralClip;
  if (err) {
    // The loop has moved r->series on, and NoneFit works on the record's series, so it is pointed
    // back at the one that failed.
    r->series = failed;
    NoneFit(r);
  }
  delete r;
  return err;
}

// Fits one series without making nodes or an element, so that its formula is up to date. It
// follows the same order as the build: axes, series, input, fit.
int16_t CalcCurveFormula(int16_t series) {
  Show_Watch();
  CurveBuildRec* r = new CurveBuildRec();
  r->series = series;
  OverlayInfo overlay{};
  const bool switchIn = GetFormat(kOverlayInfoItem, 0, 0, &overlay, sizeof overlay) <= 0 &&
                        overlay.kind != StoredChartKind(kNoChartKind) && series >= overlay.firstSeries && IsThereAnOverlay();
  // The overlay must be switched in before the axes are read, because InitCurveAxes and the
  // readers work on the current chart. It is switched out again after a failure too.
  if (switchIn) SwitchInOverlay();
  int16_t err = InitCurveAxes(r);
  if (!err) err = InitCurveSeries(r);
  if (!err && r->info.fitKind != kFitNone) {
    err = SetFD(r);
    if (!err) err = CollectInput(r);
  }
  if (!err) err = DoCurveFit(r);
  if (err) NoneFit(r);
  delete r;
  if (switchIn) SwitchOutOverlay();
  Stop_Watch(0);
  return err;
}

bool IsCurveGatherDirty() { return IsGatherDirty(); }

// Puts BuildCurve into the table of later build steps; code that goes through LaterSteps() finds
// it there only after this call.
void InstallCurveBuildSteps() {
  LaterSteps().buildCurve = BuildCurve;
}
