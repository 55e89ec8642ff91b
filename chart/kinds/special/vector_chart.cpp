// The vector charts. See vector_chart.h.
//
// A vector whose length or place would come from a division by an empty
// range (axis 5, a main axis, a zero-wide frame) or from the logarithm of a
// radius of 0 or less is not drawn: the build goes on with the next one.
// VectorOptions and the bubble options of the legend are stored only when
// their bytes change, so a plain rebuild leaves the chart clean.
#include "chart/kinds/special/vector_chart.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "chart/axes/axis_lines.h"
#include "chart/axes/axis_titles.h"
#include "chart/axes/chart_back.h"
#include "chart/axes/grids_ticks.h"
#include "chart/axes/label_rotation.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/tick_labels.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/engine/plot_frame.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "chart/kinds/round/bubble_kind.h"
#include "chart/kinds/special/legend_frame_default.h"
#include "drawing/elements/arrow_class.h"
#include "drawkit/element_bounds.h"

namespace {

constexpr uint32_t kGeneralDataOnly = 0x4000, kGeneralClipData = 0x100000;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr uint8_t kSpecialLine = 112, kSpecialArrow = 109;

// Which of the three kinds the shared build is building.
bool xyVector = false, rtVector = false;
bool legendAxisLengthSet = false;

bool Special() { return (theGeneral.flags & kGeneralSpecialColors) != 0; }
bool Switched() { return (theGeneral.flags & kGeneralAxesSwitched) != 0; }

struct VectorBuildRec {
  int16_t series, category;
  DataAccessRec a, b, c, d;
  tCell cellA, cellB, cellC, cellD;
  Axis axis3, axis1, horizontal, vertical, axis5;
  LargeRect vector;  // start v, start h, end v, end h
  VectorOptions options;
  int16_t sign;
  double factor, offset;
  bool magnitudeRange;  // axis 5's range is not empty
};

int32_t ToLarge(double v, const Axis& axis) {
  int32_t out = 0;
  UserToLarge(v, &out, &axis);
  return out;
}

bool IsLog(const Axis& a) { return (a.options & kAxisLog) != 0; }

// The axis whose data unit is shorter in large units: axis 3 when the
// vertical unit is the longer, else axis 1; null when a range or the
// frame is empty.
const Axis* ShorterUnitAxis(const VectorBuildRec& r) {
  const LargeRect& f = theChart.plotFrame;
  const double range1 = r.axis1.maximum.get() - r.axis1.minimum.get();
  const double range3 = r.axis3.maximum.get() - r.axis3.minimum.get();
  const double w = f.right - f.left, h = f.bottom - f.top;
  if (range1 == 0 || range3 == 0 || w == 0 || h == 0) return nullptr;
  return std::fabs(h / range1) > std::fabs(w / range3) ? &r.axis3 : &r.axis1;
}

// The length of `units` data units in large units on that axis.
bool UnitLength(const VectorBuildRec& r, double units, double* length) {
  const Axis* axis = ShorterUnitAxis(r);
  if (!axis) return false;
  *length = std::fabs(double(ToLarge(units, *axis)) - double(ToLarge(0, *axis)));
  return std::isfinite(*length);
}

int16_t ReadAxis(int16_t axis, Axis* record) {
  int16_t err = GetFormat(kAxisItem, axis, 0, record, sizeof *record);
  record->axisId = axis;
  return err == 0 ? int16_t(0) : err > 0 ? err : int16_t(kChartCannotStore);
}

void AxisLengthToFrame(LargeRect* line, int32_t length) {
  if (line->left != line->right)
    line->right = line->left + length;
  else
    line->top = line->bottom - length;
}

// Kind 50: the legend's axis as long as a full-scale vector.
int16_t SetLegendAxis(VectorBuildRec* r) {
  double unit = 0;
  if (!UnitLength(*r, 1.0, &unit)) return 0;
  const double scaled = unit * r->options.scale.get();
  if (!std::isfinite(scaled) || std::fabs(scaled) > 2147483647.0) return 0;
  const int32_t length = int32_t(scaled);
  BubbleOptions bubble{};
  if (int16_t err = ReadBubbleOptions(&bubble); err > 0) return err;
  AxisLengthToFrame(&bubble.axisLine, length);
  if (int16_t err = StoreBubbleOptions(bubble)) return err;
  VectorOptions o{};
  if (int16_t err = ReadVectorOptions(&o); err > 0) return err;
  o.legendLength = length;
  if (int16_t err = StoreVectorOptions(o)) return err;
  r->options.legendLength = length;
  legendAxisLengthSet = true;
  return 0;
}

// The turned offsets of a length at an angle: a across, b down.
void Offsets(const VectorBuildRec& r, double length, double angle, double* a, double* b) {
  const double t = (r.sign * angle + r.options.refAngle.get()) / kDegreesPerRadian;
  *a = length * std::sin(t);
  *b = -length * std::cos(t);
}

bool Finite(double a, double b) {
  return std::isfinite(a) && std::isfinite(b) && std::fabs(a) < 2147483647.0 && std::fabs(b) < 2147483647.0;
}

// Moves both ends back by the pivot's share of the vector.
void ShiftVectors(VectorBuildRec* r, int16_t pivot) {
  LargeRect& v = r->vector;
  const int32_t a = v.right - v.left, b = v.bottom - v.top;
  int32_t da = 0, db = 0;
  if (pivot == 1) da = a, db = b;
  else if (pivot == 2) da = a / 2, db = b / 2;
  v.left -= da;
  v.right -= da;
  v.top -= db;
  v.bottom -= db;
}

// The value a start reaches with a component in data units, as the axis
// plots it: a logarithmic axis adds to the start's unlogged value and takes
// the logarithm of the sum. False when a logarithmic sum is not positive.
bool Summed(const DataAccessRec& start, double component, const Axis& axis, double* out) {
  if (IsLog(axis)) {
    const double sum = start.raw.get() + component;
    if (!(sum > 0)) return false;
    *out = std::log10(sum);
  } else {
    *out = start.plotted.get() + component;
  }
  return std::isfinite(*out);
}

// Kind 44: false when no vector can be drawn for the point.
bool XYVectorPoints(VectorBuildRec* r) {
  const bool sw = Switched();
  const double x = r->a.plotted.get(), y = r->b.plotted.get();
  LargeRect& v = r->vector;
  v.top = ToLarge(sw ? x : y, r->axis1);
  v.left = ToLarge(sw ? y : x, r->axis3);
  const int16_t type = r->options.dataType;
  if (type == 2) {
    v.bottom = ToLarge(sw ? r->c.plotted.get() : r->d.plotted.get(), r->axis1);
    v.right = ToLarge(sw ? r->d.plotted.get() : r->c.plotted.get(), r->axis3);
    return true;
  }
  if (type == 3 && (r->options.flags & kVectorMagnitudeOnLegend)) {
    if (!r->magnitudeRange) return false;
    const double k = r->options.legendLength / std::fabs(r->axis5.maximum.get() - r->axis5.minimum.get());
    const double radius = r->c.raw.get();
    double length;
    if (IsLog(r->axis5)) {
      if (!(radius > 0)) return false;
      length = (std::log10(radius) - r->axis5.minimum.get()) * k;
    } else {
      length = radius * k;
    }
    double a, b;
    Offsets(*r, length, r->d.raw.get(), &a, &b);
    if (!Finite(a, b)) return false;
    v.bottom = int32_t(v.top + b);
    v.right = int32_t(v.left + a);
    ShiftVectors(r, r->options.pivot);
    return true;
  }
  // The value drawn vertically (Y, or X when the axes are switched) and the
  // one drawn across, and the components added to each.
  const DataAccessRec& vStart = sw ? r->a : r->b;
  const DataAccessRec& hStart = sw ? r->b : r->a;
  double vPart, hPart;
  if (type == 3) {
    // Components in data units: the start is the tail whatever the pivot.
    // The cosine part goes to the value drawn vertically, the sine part to
    // the one drawn across.
    double across, down;
    Offsets(*r, r->c.raw.get(), r->d.raw.get(), &across, &down);
    vPart = -down;
    hPart = across;
    if (!Finite(vPart, hPart)) return false;
  } else {
    // The vertical pair is (Y, D) and the horizontal (X, C), crossed over
    // when the axes are switched.
    vPart = (sw ? r->c : r->d).raw.get();
    hPart = (sw ? r->d : r->c).raw.get();
  }
  double endV, endH;
  if (!Summed(vStart, vPart, r->axis1, &endV) || !Summed(hStart, hPart, r->axis3, &endH)) return false;
  v.bottom = ToLarge(endV, r->axis1);
  v.right = ToLarge(endH, r->axis3);
  return true;
}

// Kinds 43 and 50: the cell's grid point, then the arrow from it.
bool GridVectorPoints(VectorBuildRec* r) {
  const bool sw = Switched();
  const Axis& catAxis = sw ? r->axis3 : r->axis1;
  const Axis& serAxis = sw ? r->axis1 : r->axis3;
  const double cat = r->category - ((catAxis.options & 0x20000) ? 1.0 : 0.5);
  const double ser = r->series - ((serAxis.options & 0x20000) ? 1.0 : 0.5);
  LargeRect& v = r->vector;
  v.top = ToLarge(sw ? ser : cat, r->axis1);
  v.left = ToLarge(sw ? cat : ser, r->axis3);
  const double f = r->options.pivot == 2 ? 1.0 : 0.5;
  double units = f * r->options.scale.get(), angle = r->cellC.number.value;
  if (rtVector) {
    if (!r->magnitudeRange) return false;
    units *= r->c.plotted.get() * r->factor + r->offset;
    angle = r->d.plotted.get();
  } else {
    angle = r->c.plotted.get();
  }
  double length;
  if (!UnitLength(*r, units, &length)) return false;
  double a, b;
  Offsets(*r, length, angle, &a, &b);
  if (!Finite(a, b)) return false;
  v.bottom = int32_t(v.top + b);
  v.right = int32_t(v.left + a);
  ShiftVectors(r, r->options.pivot);
  return true;
}

bool Inside(LargePoint p) {
  const LargeRect& f = theChart.plotFrame;
  return p.h >= f.left && p.h <= f.right && p.v >= f.top && p.v <= f.bottom;
}

int16_t MakeVectorObject(VectorBuildRec* r) {
  GraphicElement g{};
  if (int16_t err = GetFormat(-kVectorArrowPart, r->series, r->category, &g, sizeof g); err > 0) return err;
  if (!(xyVector ? XYVectorPoints(r) : GridVectorPoints(r))) return 0;
  const LargePoint start{r->vector.top, r->vector.left}, end{r->vector.bottom, r->vector.right};
  if ((theGeneral.flags & kGeneralClipData) && (!Inside(start) || !Inside(end))) return 0;
  int16_t n;
  if (NewPartElement(kKindArrowLine, &n)) return kChartCannotStore;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.graphic = g;
  e->defining = r->vector;
  e->flags |= kElemArrowAtSecond | kElemDataPoint;
  SetLineBounds(theEHH, n);
  SetChartInfo(n, -kVectorArrowPart, r->series, r->category);
  return 0;
}

int16_t InitVectorStructure(VectorBuildRec* r) {
  if (int16_t err = ReadVectorOptions(&r->options); err > 0) return err;
  if (int16_t err = ReadAxis(AxisID(1), &r->axis1)) return err;
  if (int16_t err = ReadAxis(AxisID(3), &r->axis3)) return err;
  r->horizontal = Switched() ? r->axis1 : r->axis3;
  r->vertical = Switched() ? r->axis3 : r->axis1;
  if ((xyVector || rtVector) && r->options.dataType == 3) {
    if (int16_t err = ReadAxis(kVectorMagnitudeAxis, &r->axis5)) return err;
    const double range = r->axis5.maximum.get() - r->axis5.minimum.get();
    r->magnitudeRange = range != 0 && std::isfinite(range);
    if (r->magnitudeRange) {
      r->factor = 1.0 / range;
      r->offset = -r->axis5.minimum.get() / range;
    }
    if (xyVector) {
      BubbleOptions bubble{};
      if (int16_t err = ReadBubbleOptions(&bubble); err > 0) return err;
      r->options.legendLength = bubble.largestSize;
      VectorOptions stored{};
      if (int16_t err = ReadVectorOptions(&stored); err > 0) return err;
      stored.legendLength = bubble.largestSize;
      if (int16_t err = StoreVectorOptions(stored)) return err;
    }
  }
  r->sign = (r->options.flags & kVectorClockwise) ? 1 : -1;
  return 0;
}

// The kind's readers for a series; their data type codes and axis copies.
int16_t CallsToInitGetValue(VectorBuildRec* r) {
  r->a = r->b = r->c = r->d = DataAccessRec{};
  if (xyVector) {
    if (int16_t err = InitGetValue(&r->a, 0x1000, r->series, &r->horizontal)) return err;
    if (int16_t err = InitGetValue(&r->b, 0x1300, r->series, &r->vertical)) return err;
    // A change, a radius or an angle is a quantity, not a place on an axis:
    // read as it is, so that 0 or less counts on a logarithmic axis too.
    // End points are places, taken on their axes.
    const bool places = r->options.dataType == 2;
    if (int16_t err = InitGetValue(&r->c, 0x1600, r->series, places ? &r->horizontal : nullptr)) return err;
    return InitGetValue(&r->d, 0x1100, r->series, places ? &r->vertical : nullptr);
  }
  if (rtVector) {
    if (int16_t err = InitGetValue(&r->c, 0x1000, r->series, &r->horizontal)) return err;
    return InitGetValue(&r->d, 0x1300, r->series, &r->vertical);
  }
  return InitGetValue(&r->c, 0x1000, r->series, &r->horizontal);
}

// 0 when every value of the category is there.
int16_t CallsToGetValue(VectorBuildRec* r) {
  if (xyVector) {
    if (GetValue(&r->a, r->category, &r->cellA) || GetValue(&r->b, r->category, &r->cellB)) return 1;
  }
  if (GetValue(&r->c, r->category, &r->cellC)) return 1;
  if ((xyVector || rtVector) && GetValue(&r->d, r->category, &r->cellD)) return 1;
  return 0;
}

int16_t BuildVectors() {
  legendAxisLengthSet = false;
  VectorBuildRec* r = new VectorBuildRec();
  int16_t err = InitVectorStructure(r);
  for (r->series = GetFirstSeries(); !err && r->series <= GetLastSeries(); r->series++) {
    if ((err = CallsToInitGetValue(r))) break;
    for (r->category = 1; r->category <= theNumCategories; r->category++) {
      if ((err = Stop())) break;
      if (CallsToGetValue(r)) continue;
      if (rtVector && (r->options.flags & kVectorLegend) && !legendAxisLengthSet && (err = SetLegendAxis(r))) break;
      if ((err = MakeVectorObject(r))) break;
    }
  }
  delete r;
  return err;
}

int16_t BuildVectorKinds() {
  VectorOptions o{};
  int16_t err = ReadVectorOptions(&o);
  if (err > 0) return err;
  if (!xyVector) {
    o.dataType = 3;
    if ((err = StoreVectorOptions(o))) return err;
  }
  if (!(theGeneral.flags & kGeneralDataOnly)) {
    const int16_t flag = xyVector ? (Switched() ? 1 : 0) : (Switched() ? 0 : 1);
    if ((err = BuildBack())) return err;
    if ((err = BuildGridsTicks(0))) return err;
    if ((err = BuildGridsTicks(1))) return err;
    if ((err = BuildAxes())) return err;
    if ((err = BuildTickLabels(flag))) return err;
    if ((err = RotateLabels(0, 2))) return err;
    if ((err = BuildTitles())) return err;
  }
  return BuildVectors();
}

void GraphicDefault(FormatRequest* r, int16_t series) {
  uint8_t g[30] = {};
  GetDefaultGraphic(g, series);
  AnswerRecord(r, g, sizeof g);
}

void ArrowDefault(FormatRequest* r, ChartKind kind) {
  GraphicElement g{};
  GetDefaultGraphic(reinterpret_cast<uint8_t*>(&g), kind == kXYVectorKind ? r->series : int16_t(0));
  g.penWidth = 128;
  g.cornerCompanion = 3;
  g.cornerSize = 5;
  g.fillPattern = 3;
  if (kind != kXYVectorKind) {
    g.fillForeColor = 1;
    if (Special()) g.fillForeColor = g.lineForeColor = kSpecialArrow;
  }
  AnswerRecord(r, &g, sizeof g);
}

void OptionsDefault(FormatRequest* r, ChartKind kind) {
  VectorOptions o{};
  o.flags = kVectorClockwise;
  if (kind == kXYVectorKind) {
    o.flags |= kVectorMagnitudeOnLegend;
    o.legendLength = GetDefaultLegendAxisLength();
  }
  o.dataType = 1;
  o.refAngle.set(0);
  o.pivot = 2;
  o.scale.set(1.0);
  AnswerRecord(r, &o, sizeof o);
}

// The category, series and value axis defaults of the grid kinds.
void AxisDefault(FormatRequest* r, ChartKind kind) {
  Axis a{};
  const int16_t n = r->series;
  const bool ns = ItIsANSAxis(n);
  const int16_t cats = theNumCategories > 0 ? theNumCategories : 1;
  const int16_t series = GetNumSeries() > 0 ? GetNumSeries() : 1;
  if (kind != kXYVectorKind && ns && n <= 4) {
    a.options = 0xC0000;
    a.maximum.set(1);
    a.minimum.set(cats);
    a.majorStep.set(1);
    a.minorDivisions = 2;
    a.crossing.set(cats);
    a.crossing2.set(1);
    a.present = 1;
    a.labelStep = 1;
  } else if (kind != kXYVectorKind && n <= 4) {
    a.options = 0x40008;
    a.maximum.set(series);
    a.minimum.set(1);
    a.majorStep.set(1);
    a.minorDivisions = 2;
    a.crossing.set(1);
    a.crossing2.set(series);
    a.present = 1;
    a.labelStep = 1;
  } else {
    a.options = (kind == kRTVectorKind && (n == 5 || n == 6)) ? 0x3804 : 0x3C04;
    a.maximum.set(10);
    a.minimum.set(0);
    a.majorStep.set(2);
    a.minorDivisions = 4;
    a.crossing.set(0);
    a.crossing2.set(10);
    a.present = 1;
  }
  GetDefaultGraphic(a.line, 0);
  if (Special()) a.line[3] = kSpecialLine;
  if (n == 2 || n == 4) a.options |= 0x100;
  a.axisId = n;
  AnswerRecord(r, &a, sizeof a);
}

int16_t DefaultsOf(FormatRequest* r, ChartKind kind) {
  switch (r->id < 0 ? -r->id : r->id) {
    case 1: {
      const uint32_t flags = kind == kVectorKind ? 0x2008 : kind == kXYVectorKind ? 0x800188 : 0x2088;
      KindGeneralDefault(r, kind, flags);
      return 0;
    }
    case 2: AxisDefault(r, kind); return 0;
    case kBubbleOptionsItem: {
      // The vector legend's axis starts as long as the size legend's and
      // beside the plot frame, so that vectors measured on it have a length.
      BubbleOptions o = DefaultBubbleOptions();
      o.sizeMode = 1;
      AnswerRecord(r, &o, sizeof o);
      return 0;
    }
    case kSampleBubblePart: GraphicDefault(r, 1); return 0;
    case kSizeLegendAxisFrame: case kSizeLegendSampleFrame: AnswerLegendFrameDefault(r); return 0;
    case kVectorArrowPart: ArrowDefault(r, kind); return 0;
    case kVectorOptionsItem: OptionsDefault(r, kind); return 0;
    default: return DefaultPart(r);
  }
}

}  // namespace

int16_t ReadVectorOptions(VectorOptions* o) {
  *o = VectorOptions{};
  return GetFormat(kVectorOptionsItem, 0, 0, o, sizeof *o);
}

int16_t StoreVectorOptions(const VectorOptions& o) { return StoreChangedFormat(kVectorOptionsItem, &o, sizeof o); }

int16_t BuildVectorChart() {
  const int16_t err = BuildVectorKinds();
  xyVector = rtVector = false;
  return err;
}

int16_t BuildXYVectorChart() {
  xyVector = true;
  return BuildVectorChart();
}

int16_t BuildRTVectorChart() {
  rtVector = true;
  return BuildVectorChart();
}

int16_t FormatVectorChart() {
  static const FormatEntry kItems[] = {{1, 0, 0, 58},   {-2, 3, 0, 166}, {-2, 1, 0, 166}, {-2, 5, 0, 166},
                                       {-3, 3, 0, 36},  {-3, 1, 0, 36},  {-5, 3, 0, 36},  {-5, 1, 0, 36}};
  return InitFormatEntries(kItems, int(sizeof kItems / sizeof kItems[0]));
}

int16_t DefaultVectorParts(FormatRequest* r) { return DefaultsOf(r, kVectorKind); }
int16_t DefaultXYVectorParts(FormatRequest* r) { return DefaultsOf(r, kXYVectorKind); }
int16_t DefaultRTVectorParts(FormatRequest* r) { return DefaultsOf(r, kRTVectorKind); }

int16_t SquareVectorGrids() {
  Axis axis3{}, axis1{};
  if (int16_t err = GetFormat(kAxisItem, 3, 0, &axis3, sizeof axis3); err > 0) return err;
  if (int16_t err = GetFormat(kAxisItem, 1, 0, &axis1, sizeof axis1); err > 0) return err;
  VectorOptions o{};
  if (int16_t err = ReadVectorOptions(&o); err > 0) return err;
  if (!(o.flags & kVectorSquareGrids)) return 0;
  const double range3 = std::fabs(axis3.maximum.get() - axis3.minimum.get());
  const double range1 = std::fabs(axis1.maximum.get() - axis1.minimum.get());
  LargeRect f = theChart.plotFrame;
  const double w = f.right - f.left, h = f.bottom - f.top;
  if (range3 == 0 || range1 == 0 || w == 0 || h == 0) return 0;
  const double r = range1 / range3, ratio = h / w;
  if (ratio > r)
    f.bottom = int32_t(f.top + w * r);
  else if (r > ratio)
    f.right = int32_t(f.left + h / r);
  else
    return 0;
  if (f.bottom == theChart.plotFrame.bottom && f.right == theChart.plotFrame.right) return 0;
  if (int16_t err = SetPlotFrame(f)) return err;
  return 1;
}
