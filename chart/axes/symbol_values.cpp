// Value labels of data points. See symbol_values.h.
#include "chart/axes/symbol_values.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "chart/axes/axis_breaks.h"
#include "chart/axes/axis_titles.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/tick_labels.h"
#include "chart/axes/value_label_text.h"
#include "chart/engine/build_state.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/colour_ramps.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "chart/engine/overlay.h"
#include "drawing/elements/symbol_class.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"

// Part id of the symbol format for each sub-series, indexed by subSeries. InitSubSeries sets it
// again for each build.
int16_t formatIDTable[3] = {-21, -21, -21};

namespace {

// While this is null, CalcSymbolRect adds no depth offset, even on a chart with the depth flag
// set.
SeriesDepthProc gSeriesDepth = nullptr;

constexpr int16_t kPointLabelItem = -45;
constexpr uint32_t kGeneralNoSymbols = 0x10;
constexpr uint32_t kGeneralSecond = 0x80;
constexpr uint32_t kGeneralThird = 0x100;
constexpr uint32_t kGeneralXY = 0x10000;
constexpr uint32_t kGeneralValueLabels = 0x40000000;
constexpr uint32_t kLocationChanged = 0x4;
constexpr uint32_t kAxisCategoriesOnTicks = 0x20000;
// One data type per reader. Less 0x1000 they are 0, 0x300 and 0x600, the types NeedSubType is
// asked about.
constexpr int16_t kDataTypes[3] = {0x1000, 0x1300, 0x1600};
constexpr int16_t kRampItem = 232, kSymbolRampItem = 21;
// The symbol's colours, kept as a point's own format.
constexpr uint32_t kIntensityExceptionMask = 0x53000404;

bool KindIn(std::initializer_list<ChartKind> kinds) {
  return std::find(kinds.begin(), kinds.end(), theChartType) != kinds.end();
}

// Decides three things that must agree: whether InitSymbols loads axis 5, whether it becomes the
// third value axis, and whether NeedSubType asks for the third value.
bool ThirdOnAxis5() { return KindHas(theChartType, kIntensityFamily) || KindIn({kXYZContourLineKind, kBubbleKind}); }

// The overlay pass of a floating bar or column kind drawn as symbols.
bool FloatingOverlaySymbols() {
  return AmIAnOverlay() && (sOv.baseKind == kFloatingColumnKind || sOv.baseKind == kFloatingBarKind) && sOv.overlayKind == kLineKind;
}

double Value(const SymbolBuildState* s, int k) { return s->cells[k].number.value; }

// The value of the point's base for its sub-series.
double BaseValue(const SymbolBuildState* s) { return s->subSeries <= 2 ? Value(s, s->subSeries) : 0.0; }

// Works on a copy, so the caller keeps the value in axis units for placing while the label text
// gets the converted one.
double Unmapped(double v, const Axis* a) {
  Pow10ByAxis(&v, a);
  return v;
}

}  // namespace

void SetSeriesDepthProc(SeriesDepthProc proc) { gSeriesDepth = proc; }
bool SeriesDepthProcInstalled() { return gSeriesDepth != nullptr; }

void InitSubSeries(SymbolBuildState* s) {
  // The table is global, so the ids a high-low or range chart left there must be put back before
  // the kind is looked at.
  formatIDTable[0] = formatIDTable[1] = formatIDTable[2] = -21;
  s->subSeriesCount = 1;
  if (theChartType == kHiLoKind) {
    formatIDTable[0] = -64;
    formatIDTable[1] = -65;
    s->subSeriesCount = 2;
  } else if (theChartType == kRangeKind) {
    formatIDTable[0] = -64;
    formatIDTable[1] = -65;
    // The third sub-series of a range chart keeps the default id: the table ends as -64, -65, -21.
    s->subSeriesCount = 3;
  }
}

// Splits a location code into an edge and a placement. Code 2 becomes the top edge placed outside,
// and code 6 the same edge placed centred. Other codes leave both as they are, so the caller's
// edge must already hold a usable value.
void SetShowValueEdge(ShowValues* r, int16_t* edge) {
  switch (r->location) {
    case 2: *edge = kEdgeTop, r->location = kPlaceOutside; break;
    case 3: *edge = kEdgeBottom, r->location = kPlaceOutside; break;
    case 4: *edge = kEdgeLeft, r->location = kPlaceOutside; break;
    case 5: *edge = kEdgeRight, r->location = kPlaceOutside; break;
    case 6: *edge = kEdgeTop, r->location = kPlaceCentred; break;
    // The centre edge doubles as the mark of a mouse-over label: DoSymbolShowValue tests for it to
    // make the hidden kind of element.
    case kPlaceMouseOver: *edge = kEdgeCentre; break;
    default: break;
  }
}

// Resets the state, then loads the label settings and the axes and picks an axis for each value
// reader. Returns 1 when symbols are switched off and location is 1, which BuildValues takes as
// nothing to do, not as a failure. Negative results of GetFormat are let through; only positive
// ones stop the build.
int16_t InitSymbols(SymbolBuildState* s) {
  *s = SymbolBuildState{};
  int16_t err = GetFormat(GetSymbolLabelsID(), 0, 0, &s->chartRecord, sizeof s->chartRecord);
  if (err > 0) return err;
  if ((theGeneral.flags & kGeneralNoSymbols) && s->chartRecord.location == 1) return 1;
  AdjustShowValues(&s->chartRecord);
  InitSubSeries(s);
  bool switched = (theGeneral.flags & kGeneralAxesSwitched) != 0;
  for (auto [axis, record] : {std::pair<int16_t, Axis*>{1, &s->axis1}, {3, &s->axis3}}) {
    if ((err = GetFormat(kAxisItem, AxisID(axis), 0, record, sizeof *record)) > 0) return err;
    // The id is written after the read because GetFormat fills the whole record. RunSymbolSegments
    // later matches value axes to axes 1 and 3 by it.
    record->axisId = AxisID(axis);
  }
  if (ThirdOnAxis5()) {
    if ((err = GetFormat(kAxisItem, AxisID(5), 0, &s->axis5, sizeof s->axis5)) > 0) return err;
    s->axis5.axisId = AxisID(5);
  }
  // The value axes below are copies, so a later change to axis1 or axis3 does not reach them by
  // itself.
  const Axis& a1 = s->axis1;
  const Axis& a3 = s->axis3;
  if (KindHas(theChartType, kLineFamily)) {
    s->valueAxes[0] = switched ? a3 : a1;
  } else if (theChartType == kHiLoKind || theChartType == kRangeKind) {
    for (Axis& v : s->valueAxes) v = switched ? a3 : a1;
  } else if (theChartType == kPolarKind) {
    s->valueAxes[0] = a3;
    s->valueAxes[1] = a1;
    if ((err = s->polar.Open())) return err;
  } else if (theChartType == kSpiderKind) {
    s->valueAxes[0] = a1;
    if ((err = s->spider.Open())) return err;
  } else if (KindHas(theChartType, kXYFamily) || KindIn({kXYZContourLineKind, kBubbleKind})) {
    // Swapped in step with SetUserCenter: on switched axes the first value belongs to axis 1, and
    // there it ends up in y.
    s->valueAxes[0] = switched ? a1 : a3;
    s->valueAxes[1] = switched ? a3 : a1;
    if (ThirdOnAxis5()) s->valueAxes[2] = s->axis5;
  }
  SetShowValueEdge(&s->chartRecord, &s->valueEdge);
  return 0;
}

// Tells whether the current sub-series needs a value type. A high-low chart reads one value at a
// time, so sub-series 1 wants only 0x300, while an XY point needs 0 and 0x300 together to have a
// position.
bool NeedSubType(int16_t type, const SymbolBuildState* s) {
  switch (type) {
    case 0: return s->subSeriesCount < 2 || s->subSeries == 0;
    case 0x300: return (theGeneral.flags & kGeneralXY) || KindIn({kPolarKind, kBubbleKind, kXYZContourLineKind, kSurvivalKind}) || s->subSeries == 1;
    case 0x600: return ThirdOnAxis5() || s->subSeries == 2;
    default: return false;
  }
}

int16_t InitSymbolSeries(SymbolBuildState* s) {
  // A reader that cannot be set up stops the ones after it and leaves seriesReady false. The
  // caller must test that flag, since the return value is 0 either way.
  s->seriesReady = InitGetValue(&s->readers[0], kDataTypes[0], s->series, &s->valueAxes[0]) == 0;
  if (s->seriesReady && (theGeneral.flags & kGeneralSecond))
    s->seriesReady = InitGetValue(&s->readers[1], kDataTypes[1], s->series, &s->valueAxes[1]) == 0;
  if (s->seriesReady && (theGeneral.flags & kGeneralThird))
    s->seriesReady = InitGetValue(&s->readers[2], kDataTypes[2], s->series, &s->valueAxes[2]) == 0;
  return 0;
}

int16_t InitSymbolCat(SymbolBuildState* s) {
  // Cleared first and set only at the end, so every early return below, even one that reports 0,
  // makes the caller pass over the point.
  s->pointReady = false;
  // A spider point reads its value on its own spoke's axis.
  if (s->spider.Active()) {
    if (s->spider.Category(s->category, &s->valueAxes[0]) > 0) return 0;
    // The reader was set up for the series with another axis, so it is set up again once the
    // spoke's axis is in place.
    if (InitGetValue(&s->readers[0], kDataTypes[0], s->series, &s->valueAxes[0]) != 0) return 0;
  }
  const struct {
    int k;
    uint32_t flag;
    int16_t type;
  } wanted[] = {{0, 0, 0}, {1, kGeneralSecond, 0x300}, {2, kGeneralThird, 0x600}};
  for (const auto& w : wanted) {
    if ((w.flag && !(theGeneral.flags & w.flag)) || !NeedSubType(w.type, s)) continue;
    if (GetValue(&s->readers[w.k], s->category, &s->cells[w.k]) != 0) return 0;
  }
  int16_t series = s->series;
  // Two format series stand for each symbol series here. With overlayFirst 1, series 2 gives 2 * 2
  // + 0 - 1 = 3 for sub-series 0 and 4 for sub-series 1.
  if (FloatingOverlaySymbols()) series = int16_t(s->series * 2 + s->subSeries - sOv.overlayFirst);
  int16_t err = GetFormat(formatIDTable[s->subSeries], series, s->category, s->symbol, sizeof s->symbol);
  if (err > 0) return 0;
  if ((ChartKindOrNone(theGeneral.kind) == kIntensityScatterKind ||
       ChartKindOrNone(theGeneral.kind) == kPairedIntensityScatterKind) &&
      s->fastSymbol >= 0) {
    // Must follow the reading of the cells and of the symbol format: it colours from the third
    // cell and writes into s->symbol. A negative result leaves the symbol as read and the point
    // goes on.
    const int16_t coloured = CalcSymbolIntensity(s);
    if (coloured > 0) return coloured;
  }
  if (s->chartRecord.location != 1) {
    if (GetFormat(kPointLabelItem, s->series, s->category, &s->pointRecord, sizeof s->pointRecord) > 0) return 0;
    // A changed label location drops each point's own offset, in the stored record as well. The
    // flag stays set during the pass so that every point sees it; BuildValues clears it
    // afterwards.
    if (s->chartRecord.flags & kLocationChanged) {
      s->pointRecord.hOffset = s->pointRecord.vOffset = 0;
      SetFormat(kPointLabelItem, s->series, s->category, &s->pointRecord, sizeof s->pointRecord);
    }
  }
  s->pointReady = true;
  return 0;
}

// Colours the symbol by where its third value lies between axis 5's limits. Returns a positive
// error, or 0 or a negative number when there is nothing to report or no element or ticks to work
// with.
int16_t CalcSymbolIntensity(SymbolBuildState* s) {
  ElementRec* e = s->fastSymbol >= 0 ? ElementAt(theEHH, s->fastSymbol) : nullptr;
  if (!e) return -1;
  double z = s->cells[2].number.value;
  const double minimum = s->axis5.minimum.get();
  const long double range = Span(minimum, s->axis5.maximum.get());
  // On a log axis the value is taken to its logarithm before it is compared with the limits, which
  // are used as stored.
  if (s->axis5.options & kAxisLog) z = std::log10(z);
  // The ramp has a step for every interval between axis 5's ticks.
  const int32_t ticks = theTickList ? GetItemOffset(theTickList, 0, AxisID(5)) : 0;
  if (ticks <= 0) return ListError ? ListError : int16_t(kListNoItem);
  int16_t count = 0;
  std::memcpy(&count, *theTickList + ticks, sizeof count);
  const int32_t intervals = std::max<int32_t>(count - 1, 0);
  ContourRamp ramp{};
  if (int16_t err = GetFormat(kRampItem, 0, 0, &ramp, sizeof ramp); err > 0) return err;
  const int16_t partId = formatIDTable[s->subSeries];
  int16_t first = s->firstPoint ? 1 : 0;
  if (s->firstPoint) {
    // Done once, and before the ramp colours go into s->symbol, so the format stored under the
    // negated series number is the uncoloured one.
    SetFormat(partId, int16_t(-s->series), -1, s->symbol, sizeof s->symbol);
    s->firstPoint = false;
  }
  // With equal limits there is no range to divide by, and the value counts as lying at the
  // minimum.
  const double where = range != 0 ? double((static_cast<long double>(z) - minimum) / range) : 0.0;
  // With 5 ticks there are 4 intervals: the minimum gives step 2, the middle trunc(0.5 * 4) + 2 =
  // 4 and the maximum 6. The result is not held to that range for values beyond the limits.
  const int16_t step = int16_t(std::trunc(where * intervals) + 2);
  uint8_t graphic[30] = {};
  int16_t flag = first;
  if (int16_t err = SetupRampFormat(kSymbolRampItem, graphic, &ramp, step, &flag, first); err > 0) return err;
  SymbolRecord* symbol = reinterpret_cast<SymbolRecord*>(s->symbol);
  symbol->color = graphic[kGraphicFillFore];
  // A flag of -1 coming back from SetupRampFormat means one colour serves for both.
  symbol->rampColor = flag == -1 ? graphic[kGraphicFillFore] : graphic[kGraphicFillBack];
  symbol->transparency = graphic[kGraphicRampSteps];
  symbol->rampStep = graphic[kGraphicRampIndex];
  symbol->shadowDrawing = graphic[kGraphicFillPattern];
  // The point keeps its colours as its own format, which the fast-symbol
  // element draws it with.
  e = ElementAt(theEHH, s->fastSymbol);
  std::memcpy(&e->attr, s->symbol, sizeof(SymbolRecord));
  e->partId = partId;
  e->seriesId = s->series;
  e->category = s->category;
  const int16_t err = SetXFormat(e, kIntensityExceptionMask, 1);
  return err > 0 ? err : 0;
}

// Sets the point's position in axis units, x for axis 3 and y for axis 1. Category kinds have one
// value and take the other coordinate from the category number; the rest take both from the cells.
void SetUserCenter(SymbolBuildState* s) {
  double base = BaseValue(s);
  bool xy = (theGeneral.flags & kGeneralXY) != 0;
  if (!xy && theChartType != kPolarKind && theChartType != kSurvivalKind) {
    if (!s->switched) {
      // Categories lie in the middle of their slot or on the tick: category 1 is at 0.5 or at 0,
      // category 3 at 2.5 or at 2.
      s->x = s->category - ((s->axis3.options & kAxisCategoriesOnTicks) ? 1.0 : 0.5);
      s->y = base;
    } else {
      s->x = base;
      s->y = s->category - ((s->axis1.options & kAxisCategoriesOnTicks) ? 1.0 : 0.5);
    }
    return;
  }
  s->x = Value(s, 0);
  s->y = Value(s, 1);
  if (xy && (theGeneral.flags & kGeneralAxesSwitched)) std::swap(s->x, s->y);
}

bool ClipSymbol(const SymbolBuildState* s) {
  if (!(theGeneral.flags & kGeneralClipAtBreaks)) return false;
  auto outside = [](double v, const Axis& a) {
    // The limits are sorted because an axis may run backwards: on one from 10 to 0, a value of 3
    // is inside. A value equal to a limit is kept.
    double lo = std::min(a.minimum.get(), a.maximum.get()), hi = std::max(a.minimum.get(), a.maximum.get());
    return v < lo || v > hi;
  };
  return outside(s->y, s->axis1) || outside(s->x, s->axis3);
}

// Maps the point to drawing coordinates and gives them to the label element. Returns 1, not an
// error, when the point is clipped away; position and element are then left untouched.
int16_t CalcSymbolRect(SymbolBuildState* s) {
  SetUserCenter(s);
  if (ClipSymbol(s)) return 1;
  LargePoint p{};
  if (s->polar.Active()) {
    p = s->polar.Map(s->x, s->y);
  } else if (s->spider.Active()) {
    p = s->spider.Map(s->y);
  } else {
    UserToLarge(s->x, &p.h, &s->axis3);
    UserToLarge(s->y, &p.v, &s->axis1);
  }
  if ((theGeneral.flags & kGeneralDepth) && gSeriesDepth &&
      (theChartType == kLineKind || theChartType == kStepKind ||
       ItIsAQCChart(theChartType))) {
    int32_t h = 0, v = 0;
    // The offset is added after mapping because it is in drawing units, not axis units.
    gSeriesDepth(s->series, &h, &v);
    p.h += h;
    p.v += v;
  }
  s->position = p;
  if (ElementRec* e = ElementAt(theEHH, s->labelElement)) e->origin = p;
  return 0;
}

// Makes the label of one point: element first, then position, text and placement. Needs a point
// that InitSymbolCat has marked ready.
int16_t DoSymbolShowValue(SymbolBuildState* s) {
  bool hidden = s->valueEdge == kEdgeCentre;
  int16_t n;
  if (NewPartElement(hidden ? int16_t(kKindValueLabel) : int16_t(kKindLabel), &n)) return kChartCannotStore;
  if (hidden) ElementAt(theEHH, n)->partId = -1;
  // Set before CalcSymbolRect, which writes the origin into the element by this index.
  s->labelElement = n;
  if (CalcSymbolRect(s)) {
    // A clipped point leaves no empty label behind and is not a failure.
    DropPartElement(n);
    return 0;
  }
  LargePoint P = s->position;
  double third = 0, first, second;
  if (KindIn({kBubbleKind, kXYZContourLineKind})) {
    third = Unmapped(Value(s, 2), &s->axis5);
    first = second = 0;
  } else {
    first = Unmapped(s->x, &s->axis3);
    second = Unmapped(s->y, &s->axis1);
    if (KindHas(theChartType, kIntensityFamily)) third = Unmapped(Value(s, 2), &s->axis5);
  }
  double v1, v2, v3;
  if (!(theGeneral.flags & kGeneralSecond)) {
    // With a single value, x or y is only the category position, so the text takes the coordinate
    // that holds the value: x on switched axes, y otherwise.
    v1 = s->switched ? first : second;
    v2 = v3 = third;
  } else if (KindIn({kBubbleKind, kXYZContourLineKind})) {
    v1 = third;
    v2 = v3 = 0;
  } else {
    v1 = first;
    v2 = second;
    v3 = third;
  }
  std::string text = MakeShowValueString(&v1, &v2, s->pointRecord.text, s->chartRecord, s->category, s->series, &v3);
  // The element is looked up again by index after calls that work on the table, instead of keeping
  // a pointer across them.
  ElementRec* e = ElementAt(theEHH, n);
  e->flags |= kElemText;
  e->defining.right = e->defining.left;
  SetTickLabelTextInfo(e, &s->pointRecord.text, 0);
  // The first-time flag is what is passed and cleared; clearing the label
  // counter would hand the next label this label's id.
  if (int16_t err = AddChartLabel(theEHH, text.c_str(), n, theFirstTime)) return err;
  theFirstTime = 0;
  // An empty rectangle on the point itself, used as it is unless the label is centred.
  LargeRect R{P.v, P.h, P.v, P.h};
  if (s->chartRecord.location == kPlaceCentred) {
    e = ElementAt(theEHH, n);
    // Read after AddChartLabel, so the size is that of the finished text. A box 3072 wide and 1024
    // high gives w 4096 and h 2048, hence a rectangle of 8192 by 4096 around the point. For
    // rotations 2 and 4 the two sides change places.
    int32_t w = e->defining.right - e->defining.left + 1024, h = e->defining.bottom - e->defining.top + 1024;
    int16_t rot = s->chartRecord.rotation;
    R = rot == 2 || rot == 4 ? LargeRect{P.v - w, P.h - h, P.v + w, P.h + h}
                             : LargeRect{P.v - h, P.h - w, P.v + h, P.h + w};
  }
  if (int16_t err = SetShowValue(n, &R, s->valueEdge, &s->chartRecord)) return err;
  // The point's own offset comes last, on top of the placement. LargePoint takes the vertical part
  // first.
  MoveText(ElementAt(theEHH, n), LargePoint{s->pointRecord.vOffset, s->pointRecord.hOffset});
  SetChartInfo(n, hidden ? int16_t(-1) : kPointLabelItem, s->series, s->category);
  return 0;
}

int16_t BuildBrokenValues(SymbolBuildState* s) {
  // The loop counters are fields of the state because the functions called here read the current
  // series, sub-series and category from it.
  for (s->series = GetFirstSeries(); s->series <= GetLastSeries(); ++s->series) {
    InitSymbolSeries(s);
    if (!s->seriesReady) continue;
    for (s->subSeries = 0; s->subSeries < s->subSeriesCount; ++s->subSeries)
      for (s->category = 1; s->category <= theNumCategories; ++s->category) {
        // Asked for every point, so a long build can be broken off; any nonzero answer ends it and
        // is passed up.
        if (int16_t stop = Stop()) return stop;
        InitSymbolCat(s);
        if (!s->pointReady || s->chartRecord.location == 1) continue;
        if (int16_t err = DoSymbolShowValue(s)) return err;
      }
  }
  return 0;
}

// Runs the pass once for each pair of axis segments: once without breaks, twice with one broken
// axis, four times with both. The clip flag makes ClipSymbol drop the points that lie outside the
// current segment.
int16_t RunSymbolSegments(SymbolBuildState* s, int16_t (*pass)(SymbolBuildState*)) {
  const uint32_t clip = SaveAndSetClipFlag(&s->axis1, &s->axis3);
  const Axis axis1 = s->axis1, axis3 = s->axis3;
  // The value axes follow the segment of the axis they are.
  auto segmentValueAxes = [s](const Axis& whole, const Axis& segment) {
    for (Axis& v : s->valueAxes)
      if (v.axisId == whole.axisId && whole.axisId != 0) v = segment;
  };
  int16_t err = 0;
  for (int16_t i = 0; i <= (axis1.broken > 0 ? 1 : 0) && err <= 0; ++i) {
    // Each segment is worked out from the whole axis, so the record is restored first; otherwise
    // the second segment would start from the first.
    s->axis1 = axis1;
    if ((err = GetBrokenAxisRecord(&s->axis1, i)) > 0) break;
    segmentValueAxes(axis1, s->axis1);
    for (int16_t j = 0; j <= (axis3.broken > 0 ? 1 : 0) && err <= 0; ++j) {
      s->axis3 = axis3;
      if ((err = GetBrokenAxisRecord(&s->axis3, j)) > 0) break;
      segmentValueAxes(axis3, s->axis3);
      err = pass(s);
    }
  }
  if (err > 0) return err;
  // Cleared only if it was not set before the run, so an outer setting survives.
  if (!clip) theGeneral.flags &= ~kGeneralClipAtBreaks;
  return 0;
}

int16_t BuildValues(int16_t switched) {
  SymbolBuildState s;
  int16_t err = InitSymbols(&s);
  if (err) return err == 1 ? 0 : err;
  s.switched = switched;
  if ((theGeneral.flags & kGeneralValueLabels) && s.chartRecord.location != 1)
    if ((err = RunSymbolSegments(&s, BuildBrokenValues)) > 0) return err;
  ShowValues chart{};
  // Read afresh, because InitSymbols has rewritten the location in its own copy, and storing that
  // one would change the saved setting.
  if (GetFormat(GetSymbolLabelsID(), 0, 0, &chart, sizeof chart) <= 0 && (chart.flags & kLocationChanged)) {
    chart.flags &= ~kLocationChanged;
    if ((err = SetFormat(GetSymbolLabelsID(), 0, 0, &chart, sizeof chart)) > 0) return err;
  }
  return 0;
}
