// The data points of the ternary charts: for every series and category the
// three components are read, checked and turned into fractions, and the
// point gets its drop lines, its symbol and its value label. Points with a
// missing, negative or out-of-range component are skipped.
//
// A fraction so close to 1 that one of the two lines of equal value
// collapses, or a triangle of no size, leaves the intersection undefined:
// such a point is skipped, and a drop line whose foot cannot be found is
// left out.
#include <cmath>
#include <cstring>
#include <string>

#include "chart/axes/axis_titles.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/label_records.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/symbol_values.h"
#include "chart/axes/tick_labels.h"
#include "chart/axes/value_label_placement.h"
#include "chart/axes/value_label_text.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/round/round_maths.h"
#include "chart/kinds/round/ternary_chart.h"
#include "drawing/elements/symbol_class.h"
#include "drawkit/poly_builder.h"
#include "foundation/maths.h"

namespace {

constexpr int16_t kChartLabelsItem = 76, kSymbolItem = -21, kPointLabelItem = -45;
constexpr uint32_t kResetOffsets = 0x4;
constexpr double kSnap = 1e-8;

struct TernaryPointState {
  int16_t series, category;
  uint8_t symbol[38];
  int16_t labelElement, symbolElement;
  int32_t descent;
  LargePoint point;
  ShowValues chartRecord, pointRecord;
  int16_t edge;
};

double CellValue(const TernaryContext* c, int k) { return c->cells[k].number.value; }

// The derived side of kind 42: the first of sides 1 and 2 whose code is
// 1536, else side 3.
int DerivedSide(const TernaryContext* c) {
  for (int k = 0; k < 2; k++)
    if (c->codes[k] == kDerivedSideCode) return k;
  return 2;
}

bool PointFails(TernaryContext* c) {
  if (!ternaryPercent) {
    const double A = CellValue(c, 0), B = CellValue(c, 1), C = CellValue(c, 2);
    return (A == 0 && B == 0 && C == 0) || A < 0 || B < 0 || C < 0;
  }
  const int d = DerivedSide(c);
  c->cells[d].number.value = 0;
  double R = 0, S = 0;
  bool first = true;
  for (int k = 0; k < 3; k++) {
    if (k == d) continue;
    (first ? R : S) = CellValue(c, k);
    first = false;
  }
  return R > 1 || S > 1 || R + S > 1 || R < 0 || S < 0 || R + S < 0;
}

bool Usable(const TernaryContext* c, int k) { return isOKNumber(&c->cells[k]) != 0; }

// The point where the lines of equal value a (side 1) and b (side 2) meet;
// false when the lines are parallel or collapse.
bool Intersect(const TernaryContext* c, double a, double b, LargePoint* point) {
  LargePoint p1{}, p2{}, q1{}, q2{};
  FindPointOnLine(c->side[0][0], c->side[0][1], a, &p1);
  FindPointOnLine(c->side[1][0], c->side[1][1], 1 - a, &p2);
  FindPointOnLine(c->side[1][0], c->side[1][1], b, &q1);
  FindPointOnLine(c->side[2][0], c->side[2][1], 1 - b, &q2);
  if ((p1.v == p2.v && p1.h == p2.h) || (q1.v == q2.v && q1.h == q2.h)) return false;
  // Lines as a x h + b x v = k, so that a vertical line needs no slope.
  const double a1 = double(p2.v) - p1.v, b1 = double(p1.h) - p2.h, k1 = a1 * p1.h + b1 * p1.v;
  const double a2 = double(q2.v) - q1.v, b2 = double(q1.h) - q2.h, k2 = a2 * q1.h + b2 * q1.v;
  const double det = a1 * b2 - a2 * b1;
  if (det == 0) return false;
  const double h = (k1 * b2 - k2 * b1) / det, v = (a1 * k2 - a2 * k1) / det;
  if (!std::isfinite(h) || !std::isfinite(v)) return false;
  *point = LargePoint{TruncateToLarge(v), TruncateToLarge(h)};
  return true;
}

// Each drop line runs from the point, parallel to the previous side, to
// the side whose value it shows.
int16_t BuildTernaryDropLines(TernaryContext* c, LargePoint P) {
  GraphicElement g{};
  if (int16_t err = GetFormat(kDropLineItem, c->series, c->category, &g, sizeof g); err > 0) return err;
  const int32_t offset = OpenPolyListItem();
  if (offset < 0) return kChartNoMemory;
  for (int k = 0; k < 3; k++) {
    const int j = PreviousSide(k);
    const LargePoint* s = c->side[k];
    const LargePoint* d = c->side[j];
    // The foot: P + t x (d1 - d0) on the line of side k.
    const double dv = double(d[1].v) - d[0].v, dh = double(d[1].h) - d[0].h;
    const double sv = double(s[1].v) - s[0].v, sh = double(s[1].h) - s[0].h;
    const double det = dh * sv - dv * sh;
    if (det == 0) continue;
    const double t = ((double(s[0].h) - P.h) * sv - (double(s[0].v) - P.v) * sh) / det;
    const LargePoint foot{TruncateToLarge(P.v + t * dv + 0.5), TruncateToLarge(P.h + t * dh + 0.5)};
    if (AddPolyListItem(foot) || AddPolyListItem(P)) {
      ClosePolyListItem();
      return kChartNoMemory;
    }
  }
  int16_t n;
  if (NewPartElement(kKindChartPolyLine, &n)) {
    ClosePolyListItem();
    return kChartCannotStore;
  }
  ClosePolyListItem();
  FinishPolyPart(n, offset, g, kDropLineItem, c->series);
  SetChartInfo(n, kDropLineItem, c->series, c->category);
  return 0;
}

void GiveSymbolLook(ElementRec* e, const TernaryPointState& s) {
  e->flags |= kElemText;
  std::memcpy(&e->attr.text, s.symbol, sizeof e->attr.text);
  reinterpret_cast<uint8_t*>(&e->attr.text)[4] = 2;
  e->origin = s.point;
}

int16_t CalcTernaryShowValueSymbolRect(TernaryPointState* s, TernaryContext* c) {
  ElementRec* e = ElementAt(theEHH, s->labelElement);
  GiveSymbolLook(e, *s);
  LargeRect R{s->point.v, s->point.h, s->point.v, s->point.h};
  double x = 0, y = 0, z = 0;
  for (int k = 0; k < 3; k++) (c->codes[k] == 0 ? x : c->codes[k] == 768 ? y : z) = CellValue(c, k);
  std::string text = MakeShowValueString(&x, &y, s->pointRecord.text, s->chartRecord, c->category, c->series, &z);
  e = ElementAt(theEHH, s->labelElement);
  e->defining.right = e->defining.left;
  SetTickLabelTextInfo(e, &s->pointRecord.text, 0);
  if (int16_t err = AddChartLabel(theEHH, text.c_str(), s->labelElement, theFirstTime)) return err;
  theFirstTime = 0;
  e = ElementAt(theEHH, s->labelElement);
  if (s->chartRecord.location == kPlaceCentred) {
    const int32_t w = e->defining.right - e->defining.left + 1024, h = e->defining.bottom - e->defining.top + 1024;
    const bool sideways = s->chartRecord.rotation == 2 || s->chartRecord.rotation == 4;
    R = sideways ? LargeRect{R.top - w, R.left - h, R.bottom + w, R.right + h}
                 : LargeRect{R.top - h, R.left - w, R.bottom + h, R.right + w};
  } else if (s->chartRecord.location == kPlaceOutside || s->chartRecord.location == kPlaceMouseOver) {
    if (const ElementRec* symbol = ElementAt(theEHH, s->symbolElement)) R = symbol->bounds;
  }
  if (int16_t err = SetShowValue(s->labelElement, &R, s->edge, &s->chartRecord)) return err;
  if (s->pointRecord.hOffset || s->pointRecord.vOffset)
    MoveText(ElementAt(theEHH, s->labelElement), LargePoint{s->pointRecord.vOffset, s->pointRecord.hOffset});
  return 0;
}

int16_t DoTernaryShowValues(TernaryPointState* s, TernaryContext* c) {
  if (ternaryPercent) {
    const int d = DerivedSide(c);
    for (int k = 0; k < 3; k++)
      if (k != d && !Usable(c, k)) return 0;
  } else if (!Usable(c, 0) || !Usable(c, 1) || !Usable(c, 2)) {
    return 0;
  }
  const bool hidden = s->edge == kEdgeCentre;
  int16_t n;
  if (NewPartElement(hidden ? int16_t(kKindValueLabel) : int16_t(kKindLabel), &n)) return kChartCannotStore;
  if (hidden) ElementAt(theEHH, n)->partId = -1;
  s->labelElement = n;
  if (int16_t err = CalcTernaryShowValueSymbolRect(s, c)) return err;
  SetChartInfo(n, kPointLabelItem, c->series, c->category);
  return 0;
}

int16_t DoPoint(TernaryContext* c, TernaryPointState* s) {
  for (int k = 0; k < 3; k++) {
    if (ternaryPercent && c->codes[k] == kDerivedSideCode) continue;
    if (GetValue(&c->readers[k], c->category, &c->read) != 0) c->cells[k].number.value = Nan(2);
    else c->cells[k] = c->read;
  }
  if (PointFails(c)) return 0;
  double f[3];
  if (GetTernaryPercentage(c, &f[0], &f[1], &f[2])) return 0;
  for (double& x : f)
    if (std::fabs(x - 1.0) < kSnap) x = 1.0;
  LargePoint point{};
  bool corner = true;
  if (f[0] == 1.0) point = c->side[0][1];
  else if (f[1] == 1.0) point = c->side[1][1];
  else if (f[2] == 1.0) point = c->side[2][1];
  else {
    corner = false;
    if (!Intersect(c, f[0], f[1], &point)) return 0;
  }
  if (!corner && (c->options.flags & kTernaryDropLines))
    if (int16_t err = BuildTernaryDropLines(c, point)) return err;
  s->series = c->series;
  s->category = c->category;
  s->point = point;
  if (int16_t err = GetFormat(kSymbolItem, c->series, c->category, s->symbol, sizeof s->symbol); err > 0) return err;
  if (int16_t err = GetFormat(kPointLabelItem, c->series, c->category, &s->pointRecord, sizeof s->pointRecord);
      err > 0)
    return err;
  AdjustShowValues(&s->chartRecord);
  if (s->chartRecord.flags & kResetOffsets) {
    s->pointRecord.hOffset = s->pointRecord.vOffset = 0;
    SetFormat(kPointLabelItem, c->series, c->category, &s->pointRecord, sizeof s->pointRecord);
  }
  int16_t shape;
  std::memcpy(&shape, s->symbol + 8, sizeof shape);
  if (shape == -1) return 0;
  int16_t n;
  if (NewPartElement(kKindChartSymbol, &n)) return kChartCannotStore;
  s->symbolElement = n;
  TextElement look{};
  std::memcpy(&look, s->symbol, sizeof look);
  int32_t width = 0, height = 0;
  s->descent = CalcTextSize(SymbolCharacterText(uint8_t(shape & 0xFF)).c_str(), look, &width, &height) * 256;
  ElementRec* e = ElementAt(theEHH, n);
  GiveSymbolLook(e, *s);
  e->flags |= 0x10000000;
  SetSymbolBounds(theEHH, n);
  SetChartInfo(n, kSymbolItem, c->series, c->category);
  if (s->chartRecord.location != 1)
    if (int16_t err = DoTernaryShowValues(s, c)) return err;
  return 0;
}

}  // namespace

int16_t GetTernaryPercentage(TernaryContext* c, double* a, double* b, double* cc) {
  double* out[3] = {a, b, cc};
  if (!ternaryPercent) {
    if (!Usable(c, 0) || !Usable(c, 1) || !Usable(c, 2)) return 1;
    const double sum = CellValue(c, 0) + CellValue(c, 1) + CellValue(c, 2);
    if (sum == 0 || !std::isfinite(sum)) return 1;
    for (int k = 0; k < 3; k++) *out[k] = CellValue(c, k) / sum;
    return 0;
  }
  const int d = DerivedSide(c);
  double rest = 0;
  for (int k = 0; k < 3; k++) {
    if (k == d) continue;
    if (!Usable(c, k)) return 1;
    *out[k] = CellValue(c, k);
    rest += CellValue(c, k);
  }
  // 1 - (0.3 + 0.5) is 0.19999999999999996 in binary: the derived share
  // is kept to twelve decimals, so that its label reads 0.2.
  const double derived = std::round((1 - rest) * 1e12) / 1e12;
  *out[d] = derived;
  c->cells[d].number.value = derived;
  return 0;
}

int16_t TernaryDataLoop(TernaryContext* c) {
  TernaryPointState s{};
  if (int16_t err = GetFormat(kChartLabelsItem, 0, 0, &s.chartRecord, sizeof s.chartRecord); err > 0) return err;
  AdjustShowValues(&s.chartRecord);
  s.edge = 0;
  SetShowValueEdge(&s.chartRecord, &s.edge);
  int16_t err = 0;
  // Each reader keeps its axis for the points it reads: one of its own for
  // each component, alive through the loop.
  Axis axes[3]{};
  for (c->series = GetFirstSeries(); !err && c->series <= GetLastSeries(); c->series++) {
    for (int k = 0; k < 3 && !err; k++) {
      Axis& a = axes[k];
      a = Axis{};
      if (int16_t e = GetFormat(kAxisItem, GetFakeSelector(c->codes[k]), 0, &a, sizeof a); e > 0) err = e;
      else if (!(ternaryPercent && c->codes[k] == kDerivedSideCode))
        InitGetValue(&c->readers[k], int16_t(4096 + c->codes[k]), c->series, &a);
    }
    if (err) break;
    // A derived component has no reader; its cell holds a number.
    for (int k = 0; k < 3; k++) {
      c->cells[k] = tCell{};
      if (ternaryPercent && c->codes[k] == kDerivedSideCode) c->cells[k].flags = 0x40;
    }
    for (c->category = 1; !err && c->category <= theNumCategories; c->category++) err = DoPoint(c, &s);
  }
  ShowValues chart{};
  if (GetFormat(kChartLabelsItem, 0, 0, &chart, sizeof chart) <= 0 && (chart.flags & kResetOffsets)) {
    chart.flags &= ~kResetOffsets;
    SetFormat(kChartLabelsItem, 0, 0, &chart, sizeof chart);
  }
  return err;
}
