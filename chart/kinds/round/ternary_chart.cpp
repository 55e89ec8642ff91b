// The ternary kinds, their triangle, back and axis lines. See
// ternary_chart.h.
//
// Every build starts from a cleared context, so nothing of an earlier
// build (its cells, its label extents) reaches the next one.
#include "chart/kinds/round/ternary_chart.h"

#include <cmath>
#include <cstring>

#include "chart/axes/axis_records.h"
#include "chart/axes/part_elements.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "chart/kinds/round/round_maths.h"
#include "drawkit/element_bounds.h"
#include "foundation/fillhandle.h"
#include "prefs/prefs_file.h"

// BuildTernary2Chart sets this before it enters the shared BuildTernaryChart, which clears it on
// its way out, after an error too. A kind-30 build that follows therefore starts with 0.
int16_t ternaryPercent = 0;

namespace {

constexpr uint32_t kGeneralDrawBack = 0x8;
constexpr uint32_t kGeneralDataOnly = 0x4000;
constexpr uint8_t kSpecialLine = 112;
constexpr uint32_t kPrefsPlainTernaryLabels = 0x4;

bool CounterClockwise(uint32_t generalFlags) { return (generalFlags & kTernaryCounterClockwise) != 0; }

void SpecialColours(uint8_t* graphic) {
  if (theGeneral.flags & kGeneralSpecialColors) graphic[3] = kSpecialLine;
}

// The default graphic is fetched first because the special colour and the pen width overwrite
// parts of it. A penWidth of 0 keeps the default's own width.
void GridTickDefault(FormatRequest* r, uint32_t placement, int16_t series, int16_t penWidth, bool special) {
  GridTick g{};
  GetDefaultGraphic(reinterpret_cast<uint8_t*>(&g.graphic), series);
  g.placement = placement;
  g.shown = 1;
  if (special) SpecialColours(reinterpret_cast<uint8_t*>(&g.graphic));
  if (penWidth) g.graphic.penWidth = penWidth;
  AnswerRecord(r, &g, sizeof g);
}

}  // namespace

int16_t GetFakeSelector(int16_t code) {
  switch (code) {
    case 1536: return 5;
    case 768: return 3;
    case 0: return 1;
    default: return 0;
  }
}

// Each counter-clockwise row is the clockwise row with sides 2 and 3 exchanged. Those two sides
// also trade places in the triangle, so an assignment keeps each axis on the same edge in both
// directions. Assignment 2 clockwise gives 1536, 0, 768, which puts axis 5 on the right, axis 1 on
// the base and axis 3 on the left. A change to one table needs the matching change in the other.
void TernarySideCodes(int16_t assignment, bool counterClockwise, int16_t codes[3]) {
  static const int16_t kClockwise[6][3] = {{0, 768, 1536},    {1536, 0, 768},    {768, 1536, 0},
                                           {1536, 768, 0},    {768, 0, 1536},    {0, 1536, 768}};
  static const int16_t kCounter[6][3] = {{0, 1536, 768},    {1536, 768, 0},    {768, 0, 1536},
                                         {1536, 0, 768},    {768, 1536, 0},    {0, 768, 1536}};
  const int row = assignment >= 1 && assignment <= 6 ? assignment - 1 : 0;
  std::memcpy(codes, counterClockwise ? kCounter[row] : kClockwise[row], 3 * sizeof(int16_t));
}

// Side 0 is on the right in both directions; the direction flag exchanges only the other two.
int TernaryPlace(int side) {
  if (side == 0) return 0;
  const bool counter = CounterClockwise(theGeneral.flags);
  return (side == 1) != counter ? 1 : 2;
}

int16_t InitTriPoints(TernaryContext* c) {
  *c = TernaryContext{};
  if (int16_t err = GetFormat(kTernaryOptionsItem, 0, 0, &c->options, sizeof c->options); err > 0) return err;
  const LargeRect& f = theChart.plotFrame;
  const LargePoint apex{f.top, (f.left + f.right) / 2}, right{f.bottom, f.right}, left{f.bottom, f.left};
  const bool counter = CounterClockwise(theGeneral.flags);
  // The corners stand in the order of travel, so each side starts where the previous one ends.
  // Clockwise runs apex, right, left; counter-clockwise runs right, apex, left. The tick and label
  // code relies on this: the previous side's direction, carried on past the shared corner, points
  // out of the triangle.
  const LargePoint corners[3] = {counter ? right : apex, counter ? apex : right, left};
  for (int k = 0; k < 3; k++) {
    c->side[k][0] = corners[k];
    c->side[k][1] = corners[(k + 1) % 3];
  }
  TernarySideCodes(c->options.assignment, counter, c->codes);
  return 0;
}

int16_t BuildTernaryBack(TernaryContext* c) {
  uint8_t back[32] = {};
  if (int16_t err = GetFormat(kTernaryBackItem, 1, 0, back, sizeof back); err > 0) return err;
  OwnedFill owned;
  tFillHandleControl& fill = *owned.Get();
  if (!InitFillHandle(&fill, 32)) return kChartNoMemory;
  // The first corner is repeated at the end to close the outline. The points are gathered before
  // the element is made, so a failed fill adds no polygon to the table.
  const LargePoint points[4] = {c->side[0][0], c->side[0][1], c->side[1][1], c->side[0][0]};
  for (const LargePoint& p : points)
    if (int16_t err = FillHandle(&fill, &p, sizeof p)) return err;
  int16_t n;
  if (NewPartElement(kKindPolygon, &n)) return kChartCannotStore;
  ElementRec* e = ElementAt(theEHH, n);
  // From here the element holds the points; Release takes them away from the local owner.
  e->data = owned.Release();
  std::memcpy(&e->attr.graphic, back, sizeof e->attr.graphic);
  SetChartInfo(n, kTernaryBackItem, 1, 0);
  SetPolyBounds(theEHH, n);
  return 0;
}

int16_t BuildTernaryAxes(TernaryContext* c) {
  for (int k = 0; k < 3; k++) {
    // The side's code picks the axis record, so the line's format follows the axis to whichever
    // side the assignment gives it.
    const int16_t axis = GetFakeSelector(c->codes[k]);
    Axis a{};
    if (int16_t err = GetFormat(kAxisItem, axis, 0, &a, sizeof a); err > 0) return err;
    int16_t n;
    if (NewPartElement(kKindLine, &n)) return kChartCannotStore;
    ElementRec* e = ElementAt(theEHH, n);
    std::memcpy(&e->attr.graphic, a.line, sizeof e->attr.graphic);
    SetLineEnds(e, c->side[k][0], c->side[k][1]);
    SetChartInfo(n, kAxisItem, axis, 0);
  }
  return 0;
}

// Errors fall through to a single exit, so the context is freed and ternaryPercent cleared on each
// path. The data-only flag leaves out the steps before and after the data points. Labels come
// before titles because TitleSide reads the label extents that the labels leave in the context.
int16_t BuildTernaryChart() {
  TernaryContext* c = new TernaryContext();
  int16_t err = InitTriPoints(c);
  const bool frame = !(theGeneral.flags & kGeneralDataOnly);
  if (!err && frame) {
    if (theGeneral.flags & kGeneralDrawBack) err = BuildTernaryBack(c);
    if (!err) err = BuildTernaryTicks(c);
    if (!err) err = BuildTernaryGrids(c);
    if (!err) err = BuildTernaryAxes(c);
  }
  if (!err) err = TernaryDataLoop(c);
  if (!err && frame) {
    err = BuildTriLabels(c);
    if (!err) err = BuildTriTitles(c);
  }
  delete c;
  ternaryPercent = 0;
  return err;
}

int16_t BuildTernary2Chart() {
  ternaryPercent = 1;
  return BuildTernaryChart();
}

int16_t FormatTernaryChart() {
  struct Item {
    int16_t id, series;
    int32_t size;
  };
  // Each entry is item, series and record size. Nothing here ties the sizes to the record types,
  // so a record that changes its size needs its entry changed too. The first positive error stops
  // the loop, and the items before it stay set up.
  static const Item kItems[] = {{1, 0, 58},   {-2, 3, 166}, {-2, 1, 166}, {-2, 5, 166}, {-3, 3, 36}, {-4, 1, 36},
                                {-3, 1, 36},  {-5, 3, 36},  {-5, 1, 36},  {-6, 1, 36},  {-43, 3, 40}};
  for (const Item& i : kItems)
    if (int16_t err = InitPartFormat(i.id, i.series, 0, i.size); err > 0) return err;
  return 0;
}

int16_t FormatTernary2Chart() { return FormatTernaryChart(); }

int16_t DefaultTernaryParts(FormatRequest* r) {
  // An item and its negative share one default, so -5 is answered as 5. An item passed on to
  // DefaultPart keeps its own sign, since r itself is not changed.
  const int16_t item = r->id < 0 ? int16_t(-r->id) : r->id;
  switch (item) {
    case 1: {
      General g{};
      g.kind = StoredChartKind(kTernaryKind);
      // The bits are 0x100, 0x80 and 0x8. The last makes BuildTernaryChart draw the back; 0x20 is
      // absent, so a new chart runs clockwise.
      g.flags = 0x188;
      AnswerRecord(r, &g, sizeof g);
      return 0;
    }
    case 2: RoundValueAxisDefault(r, 0x2004, 1.0, 0.2); return 0;
    case 5: GridTickDefault(r, 0x1, 0, 128, true); return 0;
    case 6: GridTickDefault(r, 0x1, 0, 64, true); return 0;
    case 67: {
      GraphicElement g{};
      GetDefaultGraphic(reinterpret_cast<uint8_t*>(&g), r->series);
      g.fillForeColor = 0;
      g.fillPattern = 2;
      AnswerRecord(r, &g, sizeof g);
      return 0;
    }
    case 129: GridTickDefault(r, 0x2, r->series, 0, false); return 0;
    case kTernaryOptionsItem: {
      TernaryOptions o{};
      o.assignment = 1;
      const PrefsRecord* prefs = currentPrefs ? *currentPrefs : nullptr;
      // The labels lie along their ticks unless the preference bit is set; without a preferences
      // record they do too.
      o.flags = prefs && (prefs->flags & kPrefsPlainTernaryLabels) ? 0u : uint32_t(kTernaryLabelsAlongTicks);
      AnswerRecord(r, &o, sizeof o);
      return 0;
    }
    default: return DefaultPart(r);
  }
}

// Only the General record differs, by its kind and by lacking 0x100; the other items come from the
// kind-30 defaults.
int16_t DefaultTernary2Parts(FormatRequest* r) {
  if (r->id == 1 || r->id == -1) {
    General g{};
    g.kind = StoredChartKind(kTernary2Kind);
    g.flags = 0x88;
    AnswerRecord(r, &g, sizeof g);
    return 0;
  }
  return DefaultTernaryParts(r);
}

// Goes from the menu's side to the side number for the direction, then through the code to the
// axis. With assignment 2, the left side is side 3 clockwise and side 2 counter-clockwise, and
// both carry 768, which is axis 3. A null general reads as clockwise and a menuSide outside 1 to 3
// as 1.
int16_t FindCorrectTernarySide(int16_t menuSide, const General* general) {
  TernaryOptions o{};
  if (int16_t err = GetFormat(kTernaryOptionsItem, 0, 0, &o, sizeof o); err > 0) return err;
  const bool counter = CounterClockwise(general ? general->flags : 0);
  // Menu side 1 is the left side, 2 the right side and 3 the base.
  static const int kClockwise[3] = {3, 1, 2}, kCounter[3] = {2, 1, 3};
  const int m = menuSide >= 1 && menuSide <= 3 ? menuSide - 1 : 0;
  const int side = (counter ? kCounter : kClockwise)[m];
  int16_t codes[3];
  TernarySideCodes(o.assignment, counter, codes);
  const int16_t code = codes[side - 1];
  return code == 0 ? 1 : code == 768 ? 3 : 5;
}

int32_t FindPointOnLine(LargePoint from, LargePoint to, double t, LargePoint* out) {
  // The subtraction is done in double so that far-apart coordinates cannot overflow. t is not
  // limited to 0 to 1; a value outside lands beyond the ends.
  out->h = TruncateToLarge(from.h + t * (double(to.h) - from.h));
  out->v = TruncateToLarge(from.v + t * (double(to.v) - from.v));
  return out->v;
}

bool SlopeInterceptCalc(LargePoint a, LargePoint b, double* slope, double* intercept) {
  if (a.h == b.h) {
    *slope = 0;
    *intercept = a.v;
    return false;
  }
  *slope = (double(b.v) - a.v) / (double(b.h) - a.h);
  *intercept = a.v - *slope * a.h;
  return true;
}

int32_t FindTheDistance(LargePoint a, LargePoint b, LargePoint p) {
  // A vertical line: the horizontal distance.
  if (a.h == b.h) return TruncateToLarge(std::fabs(double(p.h) - a.h));
  // The line is written as s x h + v + k = 0, so s is the slope with its sign reversed. For a line
  // from the origin to h 400, v 300, s is -0.75 and k is 0; the point h 0, v 100 is then 100 /
  // 1.25 = 80 away. The result has no sign, so both sides of the line count alike.
  const double s = (double(b.v) - a.v) / (double(a.h) - b.h);
  const double k = (double(b.h) * a.v - double(a.h) * b.v) / (double(a.h) - b.h);
  if (s == 0) return TruncateToLarge(std::fabs(p.v + k));
  return TruncateToLarge(std::fabs(s * p.h + p.v + k) / std::sqrt(s * s + 1));
}

// The end comes before the start in the arguments. With s at the origin and e at v 300, h 400, a
// length of 500 moves p by v 300 and h 400.
LargePoint GetTickPivotPoint(int32_t length, LargePoint p, LargePoint e, LargePoint s) {
  const double dv = double(e.v) - s.v, dh = double(e.h) - s.h, L = std::sqrt(dv * dv + dh * dh);
  if (L == 0) return p;
  return LargePoint{TruncateToLarge(p.v + length * dv / L), TruncateToLarge(p.h + length * dh / L)};
}
