// The polar chart. See polar_chart.h.
//
// Divisions that would be by zero are answered safely: a radius axis
// whose ends are equal puts every point at the centre and every ring at
// radius 0, and a plot frame without size gives radial ticks no offset.
#include "chart/kinds/round/polar_chart.h"

#include <cmath>
#include <cstring>

#include "chart/axes/chart_back.h"
#include "chart/axes/data_symbols.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/polar_points.h"
#include "chart/axes/symbol_values.h"
#include "chart/axes/tick_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "chart/kinds/2d/line_builder.h"
#include "chart/kinds/round/polar_labels.h"
#include "chart/kinds/round/round_maths.h"
#include "drawing/elements/arc_class.h"
#include "drawkit/element_bounds.h"
#include "drawkit/poly_builder.h"

namespace {

// Builds the polar chart's rings, spokes, ticks and axis lines, answers its default formats and
// offers its coordinate mapping to other builders. InitPolarGridsTicks fills a PolarContext with
// formats, tick lists and axis positions, and AdjustPolarGridsTicks adds the plot frame's
// geometry; the drawing steps need both, in that order. UserToPolar then turns a radius and an
// angle into a point for spokes, ticks and axes, while rings become arc elements through SetRadius
// and MakeRing. The loops keep their current position and pass in the context, where helpers such
// as CalcRadialTickOffsets read them.
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr uint32_t kGeneralDataOnly = 0x4000;
constexpr uint8_t kSpecialLine = 112;
enum { kMinorGrid = 0, kMajorGrid = 1, kMinorTicks = 2, kMajorTicks = 3 };
constexpr int kRadiusRecords = 4;  // axis 3's records follow axis 1's

double RMin(const PolarContext* c) { return c->radius.minimum.get(); }
double RMax(const PolarContext* c) { return c->radius.maximum.get(); }
double AMin(const PolarContext* c) { return c->angle.minimum.get(); }
double AMax(const PolarContext* c) { return c->angle.maximum.get(); }

// The fraction of the way from rmin to rmax; 0 when the ends are equal.
double RadiusFraction(const PolarContext* c, double r) {
  // The span is signed, so a reversed axis works too, and the result is not clamped: on an axis
  // from 0 to 10, radius 2 gives 0.2 and radius 12 gives 1.2.
  const double span = RMax(c) - RMin(c);
  if (span == 0) return 0;
  const double f = (r - RMin(c)) / span;
  return std::isfinite(f) ? f : 0;
}

int32_t Truncated(double x) { return TruncateToLarge(x); }

// The index must match the slots filled by InitPolarGridsTicks: the radius axis' major ticks are
// at 4 + 3 = 7.
const GridTick& Record(const PolarContext* c, bool radiusAxis, bool grids, bool major) {
  const int i = (grids ? (major ? kMajorGrid : kMinorGrid) : (major ? kMajorTicks : kMinorTicks));
  return c->grids[(radiusAxis ? kRadiusRecords : 0) + i];
}

int16_t ItemOf(bool grids, bool major) { return int16_t(grids ? (major ? -3 : -4) : (major ? -5 : -6)); }

bool SkipThisPolarItem(const PolarContext* c, bool radiusAxis, bool grids, bool major) {
  const GridTick& g = Record(c, radiusAxis, grids, major);
  return grids ? !(g.placement & 0x8) : !(g.placement & 0x3);
}

bool IsMajor(const TickListEntry& t) { return (t.kind & kTickMajor) != 0; }

void SetRadius(PolarContext* c, double r) {
  const double f = RadiusFraction(c, r);
  c->ringH = Truncated(f * c->hRadius);
  c->ringV = Truncated(f * c->vRadius);
  c->arcStart = Truncated(c->options.referenceAngle.get() * 256);
  // A counterclockwise chart gets an end below its start: reference 90 over 0 to 360 gives 23040
  // to -69120. MakeRing normalizes its own copies before storing them.
  c->arcEnd = Truncated(c->arcStart + 256 * (AMax(c) - AMin(c)) * c->direction);
}

int16_t MakeRing(PolarContext* c, int16_t item, int16_t index) {
  int16_t n;
  if (NewPartElement(kKindArc, &n)) return kChartCannotStore;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.graphic = c->work.graphic;
  e->origin = c->arcOrigin;
  ArcRadiusH(e) = c->ringH;
  ArcRadiusV(e) = c->ringV;
  int32_t start = c->arcStart, end = c->arcEnd;
  NormalizeArcAngles(&start, &end);
  ArcStart(e) = start;
  ArcEnd(e) = end;
  e->flags |= c->ringFlags;
  SetArcBounds(theEHH, n);
  SetChartInfo(n, item, 3, index);
  return 0;
}

int16_t DoPolarRadiusGridLoop(PolarContext* c) {
  c->axisSelector = 0;
  for (int major = 0; major <= 1; major++) {
    if (SkipThisPolarItem(c, true, true, major)) continue;
    const int16_t item = ItemOf(true, major);
    // Runs from the last tick down to index 1, so entry 0 of the list gets no ring.
    for (int16_t i = int16_t(c->radiusTickCount - 1); i >= 1; i--) {
      const TickListEntry& t = c->radiusTicks[i];
      if (IsMajor(t) != bool(major)) continue;
      // Starts from the axis-wide record for each ring, then lets a format stored under this
      // tick's index override it. Without the fresh copy, one ring's override would carry over to
      // the next.
      c->work = Record(c, true, true, major);
      SetRadius(c, t.value.get());
      GetFormat(item, 3, i, &c->work, sizeof c->work);
      if (int16_t err = MakeRing(c, item, i)) return err;
    }
  }
  return 0;
}

// Closes the polygon and makes its element when it holds points.
int16_t FinishPolygon(PolarContext* c, int32_t offset, int16_t item, int16_t series) {
  // The polygon is closed even when it turns out to hold nothing, in which case no element is made
  // and the result is still 0.
  if (ClosePolyListItem() <= 0) return 0;
  int16_t n;
  if (NewPartElement(kKindChartPolyLine, &n)) return kChartCannotStore;
  FinishPolyPart(n, offset, c->work.graphic, item, series);
  return 0;
}

int16_t AddPoint(LargePoint p) { return AddPolyListItem(p) ? int16_t(kChartNoMemory) : int16_t(0); }

// Adds one line as a pair of points. A grid spoke runs from the largest radius to the smallest. A
// tick starts at the rim and goes inwards by one major step, or two for a major tick, stopping at
// the minimum: on a radius axis from 0 to 10 with step 2, minor ticks run from 10 to 8 and major
// ones from 10 to 6.
int16_t AddAngleGrid(PolarContext* c, double a) {
  double start = RMax(c), end = RMin(c);
  if (!c->gridPass) {
    const double step = std::fabs(c->radius.majorStep.get());
    const bool down = RMin(c) <= RMax(c);
    end = RMax(c);
    for (int k = 0; k < (c->majorPass ? 2 : 1); k++) end += down ? -step : step;
    if (down ? end < RMin(c) : end > RMin(c)) end = RMin(c);
  }
  LargePoint p{}, q{};
  UserToPolar(c, start, a, &p);
  UserToPolar(c, end, a, &q);
  if (int16_t err = AddPoint(p)) return err;
  return AddPoint(q);
}

int16_t DoPolarAngleGridLoop(PolarContext* c) {
  c->axisSelector = 1;
  for (c->gridPass = 0; c->gridPass <= 1; c->gridPass++) {
    for (c->majorPass = 0; c->majorPass <= 1; c->majorPass++) {
      const bool grids = c->gridPass, major = c->majorPass;
      if (SkipThisPolarItem(c, false, grids, major)) continue;
      const int32_t offset = OpenPolyListItem();
      if (offset < 0) return kChartNoMemory;
      c->work = Record(c, false, grids, major);
      c->magnitude = int16_t(-ItemOf(grids, major));
      for (int16_t i = 0; i < c->angleTickCount; i++) {
        const TickListEntry& t = c->angleTicks[i];
        if (IsMajor(t) != major) continue;
        // The first and last major entries have flags of their own; on an axis from 0 to 360 both
        // fall on the same line.
        if (major && i == 0 && !(c->options.flags & kPolarFirstTick)) continue;
        if (major && i == c->angleTickCount - 1 && !(c->options.flags & kPolarLastTick)) continue;
        if (int16_t err = AddAngleGrid(c, t.value.get())) {
          ClosePolyListItem();
          return err;
        }
      }
      if (int16_t err = FinishPolygon(c, offset, ItemOf(grids, major), 1)) return err;
    }
  }
  return 0;
}

int32_t GetTickLength(const PolarContext* c, uint32_t side) {
  const GridTick& g = Record(c, true, false, c->majorPass);
  if (!(g.placement & side)) return 0;
  return c->majorPass ? c->radiusLengths.major : c->radiusLengths.minor;
}
int32_t GetOutsideLength(const PolarContext* c) { return GetTickLength(c, 0x1); }
int32_t GetInsideLength(const PolarContext* c) { return GetTickLength(c, 0x2); }

// Depends on the current position and majorPass, so it runs again for each pass. The offsets are
// perpendicular to the axis and therefore fit every tick along it. The inside length is passed
// negated, which puts that end on the opposite side.
void CalcRadialTickOffsets(PolarContext* c) {
  LargePoint p{};
  UserToPolar(c, RMax(c), c->positions[c->position].angle, &p);
  const double dx = double(p.h) - c->centre.h, dy = double(p.v) - c->centre.v;
  const double L = std::sqrt(dx * dx + dy * dy);
  const int16_t side = GetOutsideDir(c);
  DoRadialTickOffset(GetOutsideLength(c), side, L, dx, dy, &c->outsideOffset);
  DoRadialTickOffset(-GetInsideLength(c), side, L, dx, dy, &c->insideOffset);
}

int16_t SetRadialTickEnds(PolarContext* c, double r) {
  LargePoint p{};
  UserToPolar(c, r, c->positions[c->position].angle, &p);
  if (int16_t err = AddPoint(LargePoint{p.v + c->outsideOffset.v, p.h + c->outsideOffset.h})) return err;
  return AddPoint(LargePoint{p.v + c->insideOffset.v, p.h + c->insideOffset.h});
}

int16_t DoPolarRadiusTickLoop(PolarContext* c) {
  c->axisSelector = 0;
  c->gridPass = 0;
  for (c->position = 0; c->position < 6; c->position++) {
    if (!(c->options.flags & c->positions[c->position].mask)) continue;
    for (c->majorPass = 0; c->majorPass <= 1; c->majorPass++) {
      const bool major = c->majorPass;
      if (SkipThisPolarItem(c, true, false, major)) continue;
      const int32_t offset = OpenPolyListItem();
      if (offset < 0) return kChartNoMemory;
      CalcRadialTickOffsets(c);
      c->work = Record(c, true, false, major);
      for (int16_t i = 0; i < c->radiusTickCount; i++) {
        const TickListEntry& t = c->radiusTicks[i];
        if (IsMajor(t) != major) continue;
        if (int16_t err = SetRadialTickEnds(c, t.value.get())) {
          ClosePolyListItem();
          return err;
        }
      }
      if (int16_t err = FinishPolygon(c, offset, ItemOf(false, major), 3)) return err;
    }
  }
  return 0;
}

// Placement decides what SkipThisPolarItem lets through. Major grids default to 0x8 on the radius
// axis but 0 on the angle axis, so rings are drawn and spokes are not. Minor grids keep the 0 of
// the cleared record, and both kinds of tick get 0x2, the inside bit.
void GridTickDefault(FormatRequest* r, int16_t item) {
  GridTick g{};
  GetDefaultGraphic(reinterpret_cast<uint8_t*>(&g.graphic), 0);
  g.shown = 1;
  switch (item) {
    case 3:
      g.graphic.fillPattern = 1;
      g.graphic.penWidth = 128;
      g.placement = r->series == 1 ? 0 : 0x8;
      break;
    case 4:
      g.graphic.fillPattern = 1;
      g.graphic.linePattern = 3;
      g.graphic.penWidth = 64;
      break;
    case 5: g.graphic.penWidth = 128; g.placement = 0x2; break;
    default: g.graphic.penWidth = 64; g.placement = 0x2; break;
  }
  if (theGeneral.flags & kGeneralSpecialColors) g.graphic.lineForeColor = kSpecialLine;
  AnswerRecord(r, &g, sizeof g);
}

void AxisDefault(FormatRequest* r) {
  Axis a{};
  GetDefaultGraphic(a.line, 0);
  if (theGeneral.flags & kGeneralSpecialColors) a.line[3] = kSpecialLine;
  const bool radius = r->series == 3;
  a.options = radius ? 0x203C04 : 0x103C04;
  a.maximum.set(radius ? 10 : 360);
  a.minimum.set(0);
  a.majorStep.set(radius ? 2 : 60);
  a.minorDivisions = radius ? 4 : 6;
  a.crossing.set(0);
  a.present = 1;
  AnswerRecord(r, &a, sizeof a);
}

// The caller owns the context on success and gives it back through the close service. On failure
// it is freed here and null is returned with the error set.
PolarContext* OpenMapping(int16_t* error) {
  PolarContext* c = new PolarContext();
  *error = InitPolarGridsTicks(c);
  if (!*error) *error = AdjustPolarGridsTicks(c);
  if (*error) {
    delete c;
    return nullptr;
  }
  return c;
}

}  // namespace

// Clears the whole context first, so anything set earlier, the frame geometry included, is lost;
// AdjustPolarGridsTicks has to follow it.
int16_t InitPolarGridsTicks(PolarContext* c) {
  *c = PolarContext{};
  struct Read {
    int16_t id, series;
    void* into;
    int32_t size;
  };
  const Read reads[] = {
      {-2, 1, &c->angle, sizeof c->angle},
      {-3, 1, &c->grids[kMajorGrid], sizeof(GridTick)},
      {-4, 1, &c->grids[kMinorGrid], sizeof(GridTick)},
      {-5, 1, &c->grids[kMajorTicks], sizeof(GridTick)},
      {-6, 1, &c->grids[kMinorTicks], sizeof(GridTick)},
      {-2, 3, &c->radius, sizeof c->radius},
      {-3, 3, &c->grids[kRadiusRecords + kMajorGrid], sizeof(GridTick)},
      {-4, 3, &c->grids[kRadiusRecords + kMinorGrid], sizeof(GridTick)},
      {-5, 3, &c->grids[kRadiusRecords + kMajorTicks], sizeof(GridTick)},
      {-6, 3, &c->grids[kRadiusRecords + kMinorTicks], sizeof(GridTick)},
      {kPolarOptionsItem, 0, &c->options, sizeof c->options},
      {kPolarLabelItem, 1, c->angleLabel, kPolarLabelRecordSize},
      {kPolarLabelItem, 3, c->radiusLabel, kPolarLabelRecordSize},
  };
  for (const Read& r : reads)
    if (int16_t err = GetFormat(r.id, r.series, 0, r.into, r.size); err > 0) return err;
  // Set after the reads, because GetFormat fills the complete axis records.
  c->angle.axisId = 1;
  c->radius.axisId = 3;
  // An axis without a tick list has no rings, spokes or ticks to draw.
  c->angleTicks = TickEntriesOf(1, &c->angleTickCount);
  c->radiusTicks = TickEntriesOf(3, &c->radiusTickCount);
  if (!c->angleTicks) c->angleTickCount = 0;
  if (!c->radiusTicks) c->radiusTickCount = 0;
  c->direction = (c->options.flags & kPolarClockwise) ? 1 : -1;
  const double d = c->direction, a = d * (AMin(c) - c->options.referenceAngle.get());
  // Positions are angles in the angle axis' own units, undoing the mapping of UserToPolar. With an
  // angle minimum of 0 the first four come out as down, up, left and right on the page; the last
  // two are the ends of the angle range. For reference 90 and clockwise, a is -90, which
  // UserToPolar turns into 0, straight up.
  const double angles[6] = {a - d * 180, a, a - d * 90, a + d * 90, AMin(c), AMax(c)};
  for (int i = 0; i < 6; i++) c->positions[i] = PolarAxisPosition{uint32_t(1) << i, angles[i]};
  c->centreLabelDone = 0;
  if (int16_t err = GetFormat(kTickLengthItem, 1, 0, &c->angleLengths, sizeof c->angleLengths); err > 0) return err;
  if (int16_t err = GetFormat(kTickLengthItem, 3, 0, &c->radiusLengths, sizeof c->radiusLengths); err > 0) return err;
  return 0;
}

int16_t AdjustPolarGridsTicks(PolarContext* c) {
  const LargeRect& f = theChart.plotFrame;
  c->hRadius = (f.right - f.left) / 2;
  c->vRadius = (f.bottom - f.top) / 2;
  c->centre = LargePoint{(f.bottom + f.top) / 2, (f.right + f.left) / 2};
  c->arcOrigin = c->centre;
  c->ringFlags = kPolarRingFlags;
  return 0;
}

// The angle counts from the axis minimum, which lies at the reference angle. With reference 90,
// counterclockwise and minimum 0, angle 0 points right and angle 90 points up. Sine goes with h
// and minus cosine with v because 0 is up.
void UserToPolar(const PolarContext* c, double r, double a, LargePoint* p) {
  const double theta = (c->direction * (a - AMin(c)) + c->options.referenceAngle.get()) / kDegreesPerRadian;
  const double f = RadiusFraction(c, r);
  p->h = Truncated(std::sin(theta) * f * c->hRadius + c->centre.h + 0.5);
  p->v = Truncated(-std::cos(theta) * f * c->vRadius + c->centre.v + 0.5);
}

// With an angle minimum of 0, this sends outside ticks left on the two vertical axes and down on
// the two horizontal ones. At the ends of the angle range the sign follows the direction, so the
// ticks point out of the range covered.
int16_t GetOutsideDir(const PolarContext* c) {
  switch (c->position) {
    case 0: case 3: return 1;
    case 4: return c->direction > 0 ? -1 : 1;
    case 5: return c->direction > 0 ? 1 : -1;
    default: return -1;
  }
}

// Turns the axis direction a quarter turn and scales it to the tick length; the two sides turn
// opposite ways. For dx 300, dy 0, L 300, length 60 and side 1, k is 0.2 and the offset is h 0, v
// 60, below an axis pointing right.
void DoRadialTickOffset(int32_t length, int16_t side, double L, double dx, double dy, LargePoint* o) {
  if (L == 0 || !std::isfinite(L)) {
    *o = LargePoint{0, 0};
    return;
  }
  const double k = length / L;
  if (side == 1) {
    o->h = Truncated(-dy * k + 0.5);
    o->v = Truncated(dx * k + 0.5);
  } else {
    o->h = Truncated(dy * k + 0.5);
    o->v = Truncated(-dx * k + 0.5);
  }
}

// The two calls do not split cleanly into grids and ticks: a nonzero argument also draws the angle
// axis' ticks, and zero draws only those of the radius axis.
int16_t BuildPolarGridsTicks(PolarContext* c, int16_t grids) {
  if (!grids) return DoPolarRadiusTickLoop(c);
  if (int16_t err = DoPolarRadiusGridLoop(c)) return err;
  return DoPolarAngleGridLoop(c);
}

int16_t BuildPolarAxes(PolarContext* c) {
  GraphicElement g{};
  std::memcpy(&g, c->radius.line, sizeof g);
  for (c->position = 0; c->position < 6; c->position++) {
    if (!(c->options.flags & c->positions[c->position].mask)) continue;
    LargePoint a{}, b{};
    UserToPolar(c, RMin(c), c->positions[c->position].angle, &a);
    UserToPolar(c, RMax(c), c->positions[c->position].angle, &b);
    int16_t n;
    if (NewPartElement(kKindLine, &n)) return kChartCannotStore;
    ElementRec* e = ElementAt(theEHH, n);
    e->attr.graphic = g;
    SetLineEnds(e, a, b);
    SetChartInfo(n, kAxisItem, 3, 0);
  }
  return 0;
}

// Works from a context of its own, so it can be called without the one BuildPolarChart holds.
int16_t AdjustPolarBackLoop(PolarBackLoop* loop) {
  PolarContext c{};
  if (int16_t err = InitPolarGridsTicks(&c)) return err;
  AdjustPolarGridsTicks(&c);
  loop->startAngle = c.options.referenceAngle.get();
  loop->direction = c.direction;
  loop->angleMinimum = AMin(&c);
  loop->angleMaximum = AMax(&c);
  loop->vRadius = c.vRadius;
  loop->hRadius = c.hRadius;
  loop->centre = c.centre;
  loop->elementFlags = c.ringFlags;
  return 0;
}

// The data-only flag leaves out background, grids, ticks, axes and labels, yet the context is
// still set up and its errors still end the build. The context is deleted before the lines,
// symbols and values are built, on failure as well.
int16_t BuildPolarChart() {
  PolarContext* c = new PolarContext();
  int16_t err = InitPolarGridsTicks(c);
  if (!err) err = AdjustPolarGridsTicks(c);
  if (!err && !(theGeneral.flags & kGeneralDataOnly)) {
    PolarBackLoop loop{};
    err = BuildPolarBack(&loop);
    if (!err) err = BuildPolarGridsTicks(c, 1);
    if (!err) err = BuildPolarGridsTicks(c, 0);
    if (!err) err = BuildPolarAxes(c);
    if (!err) err = BuildPolarLabels(c);
  }
  delete c;
  if (err) return err;
  if ((err = BuildLines(0))) return err;
  if ((err = BuildSymbols(0))) return err;
  return BuildValues(0);
}

int16_t FormatPolarChart() {
  struct Item {
    int16_t id, series;
    int32_t size;
  };
  static const Item kItems[] = {{1, 0, 58},  {-2, 3, 166}, {-2, 1, 166}, {-3, 3, 36}, {-3, 1, 36}, {-5, 3, 36},
                                {-5, 1, 36}, {-6, 1, 36},  {-6, 3, 36},  {-44, 1, 40}, {-44, 3, 40}};
  for (const Item& i : kItems)
    if (int16_t err = InitPartFormat(i.id, i.series, 0, i.size); err > 0) return err;
  return 0;
}

int16_t DefaultPolarParts(FormatRequest* r) {
  // The sign is dropped, so items 3 and -3 get the same default.
  const int16_t item = r->id < 0 ? int16_t(-r->id) : r->id;
  switch (item) {
    case 1: KindGeneralDefault(r, kPolarKind, 0x88); return 0;
    case 2: AxisDefault(r); return 0;
    case 3: case 4: case 5: case 6: GridTickDefault(r, item); return 0;
    case 62: {
      const TickLength t{1536, 768, 512};
      AnswerRecord(r, &t, sizeof t);
      return 0;
    }
    case kPolarOptionsItem: {
      PolarOptions o{};
      // Bit 0x8 is the mask of the fourth axis position and the only one of the six masks set
      // here. With reference 90 and the default angle minimum of 0, the radius axis is therefore
      // drawn once, to the right.
      o.flags = 0x48;
      o.referenceAngle.set(90.0);
      AnswerRecord(r, &o, sizeof o);
      return 0;
    }
    default: return DefaultPart(r);
  }
}

void InstallPolarPointServices() {
  // Static because its address is handed to SetPolarPointServices and must stay valid after this
  // function returns.
  static PolarPointServices services{};
  services.open = OpenMapping;
  services.toPolar = [](const PolarContext* c, double r, double a, LargePoint* p) { UserToPolar(c, r, a, p); };
  services.close = [](PolarContext* c) { delete c; };
  SetPolarPointServices(&services);
}
