// The spider chart kind, its mapping and its series webs. See
// spider_chart.h.
#include "chart/kinds/round/spider_chart.h"

#include <cmath>
#include <cstring>

#include "chart/axes/chart_back.h"
#include "chart/axes/data_symbols.h"
#include "chart/axes/layering.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/polar_points.h"
#include "chart/axes/symbol_values.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "chart/kinds/round/round_maths.h"
#include "drawkit/poly_builder.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kTwoPi = 6.283185307179586;
constexpr uint32_t kGeneralDataOnly = 0x4000;
constexpr int16_t kValueType = 4096;

// The web of one series in one pass.
struct AreaState {
  // The value of present belongs to the category being stepped; open lasts for the whole web and
  // tells each early exit whether a poly list item still has to be closed.
  bool present = false, open = false;
  DataAccessRec access{};
  tCell value{};
  double angle = 0;
  int32_t start = 0;
  int16_t pass = 0;  // 0 areas, 1 outlines
  // Used by the outline pass: last is where the pen stopped, first is the point the web opened
  // with, which CloseWeb joins up to.
  LargePoint last{}, first{};
  bool firstMissing = false, lastMissing = false, firstPresent = false, penDown = false;
};

int16_t AddCorner(LargePoint p) { return AddPolyListItem(p) ? int16_t(kChartNoMemory) : int16_t(0); }

int16_t AddSegment(LargePoint a, LargePoint b) {
  if (int16_t err = AddCorner(a)) return err;
  return AddCorner(b);
}

// Whether category c of the series has a value; its axis loaded first.
int16_t ReadValue(SpiderContext* c, AreaState* a, int16_t category, bool* present) {
  // The access is set up again for each category, because each spoke may have an axis of its own.
  // A missing value is reported through present and is not an error.
  Axis axis{};
  if (int16_t err = GetSpiderAxisFormat(category, &axis, c->options.flags)) return err;
  InitGetValue(&a->access, kValueType, int16_t(c->series), &axis);
  *present = GetValue(&a->access, category, &a->value) == 0;
  return 0;
}

// Looks ahead at the first and last categories so the web knows how to start and end before any
// corner is added. It overwrites a->value, which the category loop reads again.
int16_t GetFirstLastGoodCat(SpiderContext* c, AreaState* a) {
  a->firstMissing = a->lastMissing = false;
  bool present = false;
  if (int16_t err = ReadValue(c, a, 1, &present)) return err;
  a->firstPresent = present;
  if (int16_t err = ReadValue(c, a, theNumCategories, &present)) return err;
  a->lastMissing = !present;
  a->firstMissing = !a->firstPresent;
  // An outline that breaks at gaps must not be tied to the centre at its ends, so both marks are
  // cleared. Areas keep them, since a polygon has to close through the centre.
  if (a->pass == 1 && (c->options.flags & kSpiderBreakAtMissing)) a->firstMissing = a->lastMissing = false;
  return 0;
}

int16_t MakeWebElement(SpiderContext* c, AreaState* a) {
  uint8_t record[32] = {};
  // Results of zero or less from GetFormat are not errors here; the same test is used throughout
  // the spider code.
  if (int16_t err = GetFormat(kSpiderSeriesItem, int16_t(c->series), 0, record, sizeof record); err > 0) return err;
  GraphicElement g{};
  std::memcpy(&g, record, sizeof g);
  const bool area = a->pass == 0;
  int16_t n;
  if (NewPartElement(area ? kKindChartPolygon : kKindChartPolyLine, &n)) return kChartCannotStore;
  // The fill gets no edge of its own, because the outline pass draws that separately.
  if (area) g.penWidth = 0;
  FinishPolyPart(n, a->start, g, kSpiderSeriesItem, int16_t(c->series));
  // The outline is a list of segments and the area fills its polygon, so
  // neither is given the closing flag, which our polygons draw as a
  // closing segment.
  if (!area) ElementAt(theEHH, n)->flags |= kElemDataPoint;
  a->open = false;
  return 0;
}

// A negative start means the item could not be opened. The start is kept because FinishPolyPart
// needs it once the web is closed.
int16_t OpenWeb(AreaState* a) {
  a->start = OpenPolyListItem();
  if (a->start < 0) return kChartNoMemory;
  a->open = true;
  return 0;
}

// The polygon opens at the first category with a value, so a series without values makes no
// element. With categories 1, 2, 4 and 5 present and 3 missing, the corners are P1, P2, centre,
// P4, P5.
int16_t AreaStep(SpiderContext* c, AreaState* a, LargePoint P) {
  if (a->present) {
    if (!a->open) {
      if (int16_t err = OpenWeb(a)) return err;
      // Missing categories before this one were passed over while nothing was open, so the centre
      // is put in here to stand for them.
      if (a->firstMissing)
        if (int16_t err = AddCorner(c->centre)) return err;
    }
    return AddCorner(P);
  }
  return a->open ? AddCorner(c->centre) : 0;
}

// Draws separate segments, with penDown meaning that the previous category had a value. With only
// category 3 of 5 missing, the segments are P1-P2, P2-centre, centre-P4, P4-P5, and P5-P1 from
// CloseWeb. With kSpiderBreakAtMissing the two centre segments are left out.
int16_t OutlineStep(SpiderContext* c, AreaState* a, LargePoint P) {
  const bool breaks = (c->options.flags & kSpiderBreakAtMissing) != 0;
  if (a->present) {
    if (!a->open) {
      if (int16_t err = OpenWeb(a)) return err;
      if (a->firstMissing)
        if (int16_t err = AddSegment(c->centre, P)) return err;
      a->first = P;
    } else if (a->penDown) {
      if (int16_t err = AddSegment(a->last, P)) return err;
    } else if (!breaks) {
      if (int16_t err = AddSegment(c->centre, P)) return err;
    }
    a->last = P;
    a->penDown = true;
    return 0;
  }
  if (!a->open) return 0;
  // Testing penDown lets just the first of several missing categories in a row draw the line into
  // the centre.
  if (!breaks && a->penDown) {
    if (int16_t err = AddSegment(a->last, c->centre)) return err;
    a->last = c->centre;
  }
  a->penDown = false;
  return 0;
}

int16_t CloseWeb(SpiderContext* c, AreaState* a) {
  if (a->pass == 0) {
    if (a->lastMissing)
      if (int16_t err = AddCorner(c->centre)) return err;
    // A result of zero or less leaves the series without an area and is not passed on as an error.
    if (ClosePolyListItem() <= 0) {
      a->open = false;
      return 0;
    }
    return MakeWebElement(c, a);
  }
  // The web is joined up only when both category 1 and the last category have values; then first
  // is the point of category 1.
  if (a->firstPresent && a->penDown)
    if (int16_t err = AddSegment(a->last, a->first)) return err;
  ClosePolyListItem();
  return MakeWebElement(c, a);
}

int16_t BuildSeriesPass(SpiderContext* c, AreaState* a) {
  a->open = a->penDown = false;
  if (int16_t err = GetFirstLastGoodCat(c, a)) return err;
  for (int16_t cat = 1; cat <= theNumCategories; cat++) {
    // The build can be interrupted at each category. An open poly list item has to be closed
    // before leaving, here and on errors below.
    if (int16_t stop = Stop()) {
      if (a->open) ClosePolyListItem();
      return stop;
    }
    // InitSpiderAreaCategory reads c->category and sets the axis and scales that PolarToLCS uses,
    // so this order must be kept. P stays zero for a missing value, and the step functions do not
    // read it then.
    c->category = cat;
    int16_t err = InitSpiderAreaCategory(c, &a->angle);
    if (!err) err = ReadValue(c, a, cat, &a->present);
    LargePoint P{};
    if (!err && a->present) PolarToLCS(c, a->value.number.value, a->angle, &P);
    if (!err) err = a->pass == 0 ? AreaStep(c, a, P) : OutlineStep(c, a, P);
    if (err) {
      if (a->open) ClosePolyListItem();
      return err;
    }
  }
  return a->open ? CloseWeb(c, a) : 0;
}

void GridTickDefault(FormatRequest* r, int16_t item) {
  GridTick g{};
  GetDefaultGraphic(reinterpret_cast<uint8_t*>(&g.graphic), 0);
  g.shown = 1;
  if (theGeneral.flags & kGeneralSpecialColors) g.graphic.lineForeColor = 112;
  switch (item) {
    case 3: g.graphic.fillPattern = 1; g.graphic.penWidth = 128; break;
    case 4: g.placement = 0; g.graphic.fillPattern = 1; g.graphic.penWidth = 64; break;
    case 5: g.placement = 0x2; g.graphic.penWidth = 128; break;
    default: g.placement = 0; g.graphic.penWidth = 64; break;
  }
  AnswerRecord(r, &g, sizeof g);
}

// Fills the 58-byte label record by byte offset. Item 222, the values at the data points, differs
// from the three ring labels in byte 36 and in its special colour.
void LabelDefault(FormatRequest* r, int16_t item) {
  uint8_t rec[58] = {};
  GetDefaultText(rec);
  if (theGeneral.flags & kGeneralSpecialColors) rec[5] = item == 222 ? 121 : 110;
  const int16_t size = 256;
  std::memcpy(rec + 14, &size, 2);
  rec[36] = item == 222 ? 1 : 6;
  rec[37] = 1;
  rec[38] = 1;
  const int32_t one = 1;
  std::memcpy(rec + 52, &one, 4);
  const int16_t rotation = 1;
  std::memcpy(rec + 56, &rotation, 2);
  AnswerRecord(r, rec, sizeof rec);
}

void GraphicDefault(FormatRequest* r, int16_t item) {
  GraphicElement g{};
  GetDefaultGraphic(reinterpret_cast<uint8_t*>(&g), 0);
  if (theGeneral.flags & kGeneralSpecialColors) g.lineForeColor = 112;
  if (item == 220) {
    // Copied after the special colour is applied, so that the fill matches the final line colour.
    // Of the two numbers below, the one at byte 12 is the arrowhead length that DoHead reads, 8 by
    // default.
    g.fillForeColor = g.lineForeColor;
    int16_t four = 4, eight = 8;
    std::memcpy(reinterpret_cast<uint8_t*>(&g) + 10, &four, 2);
    std::memcpy(reinterpret_cast<uint8_t*>(&g) + 12, &eight, 2);
  }
  AnswerRecord(r, &g, sizeof g);
}

// The caller owns the returned context and gives it back through the close service. On failure the
// result is null and *error holds the reason.
SpiderContext* OpenMapping(int16_t* error) {
  SpiderContext* c = new SpiderContext();
  *error = InitSpider(c);
  if (*error) {
    delete c;
    return nullptr;
  }
  return c;
}

// Must be called before toLCS for a category, since it loads the scales of that spoke into the
// context.
int16_t MappingCategory(SpiderContext* c, int16_t category, Axis* axis, double* angle) {
  c->category = category;
  if (int16_t err = InitSpiderAreaCategory(c, angle)) return err;
  *axis = c->axis;
  return 0;
}

}  // namespace

int16_t InitSpider(SpiderContext* c) {
  if (int16_t err = GetFormat(kSpiderOptionsItem, 0, 0, &c->options, sizeof c->options); err > 0) return err;
  c->startAngle = c->options.startAngle.get() / kDegreesPerRadian;
  const LargeRect& f = theChart.plotFrame;
  // LargePoint takes v first and h second, here and in the other brace lists.
  c->centre = LargePoint{(f.top + f.bottom) / 2, (f.left + f.right) / 2};
  return 0;
}

// With 5 categories, category 2 gives 2 pi / 5, or 72 degrees, and -72 when counterclockwise.
// Without categories the result is 0, which avoids a division by zero.
double SpokeAngle(const SpiderContext* c, double category) {
  const double s = (c->options.flags & kSpiderCounterClockwise) ? -1 : 1;
  return theNumCategories > 0 ? s * kTwoPi * (category - 1) / theNumCategories : 0;
}

int16_t InitSpiderAreaCategory(SpiderContext* c, double* angle) {
  if (int16_t err = GetSpiderAxisFormat(c->category, &c->axis, c->options.flags)) return err;
  const LargeRect& f = theChart.plotFrame;
  // The axis span is stretched over half the frame: a frame 51200 wide and an axis from 0 to 100
  // give 25600 / 100 = 256 per value unit. The two scales differ when the frame is not square, so
  // the web becomes elliptical.
  const double span = c->axis.maximum.get() - c->axis.minimum.get();
  c->hScale = SafeRatio((f.right - f.left) / 2, span);
  c->vScale = SafeRatio((f.bottom - f.top) / 2, span);
  *angle = SpokeAngle(c, c->category);
  return 0;
}

// Angle 0 points up and v grows downward, hence the minus before the cosine. With the centre at
// 25600, both scales 256 and the minimum 0, value 50 at 90 degrees lands at h 38400, v 25600. A
// value below the minimum is not clamped and falls on the far side of the centre.
void PolarToLCS(const SpiderContext* c, double r, double angle, LargePoint* p) {
  const double theta = angle + c->startAngle, d = r - c->axis.minimum.get();
  p->h = TruncateToLarge(std::sin(theta) * d * c->hScale + c->centre.h + 0.5);
  p->v = TruncateToLarge(-std::cos(theta) * d * c->vScale + c->centre.v + 0.5);
}

int16_t BuildSpiderAreas(SpiderContext* c) {
  const uint16_t f = c->options.flags;
  if ((f & kSpiderNoAreas) && (f & kSpiderNoOutlines)) return 0;
  // Series are built from last to first, each with its area before its outline, so the elements of
  // series 1 come last in the list.
  for (int16_t s = theNumSeries; s >= 1; s--) {
    c->series = uint16_t(s);
    for (int16_t pass = 0; pass <= 1; pass++) {
      if (pass == 0 && (f & kSpiderNoAreas)) continue;
      if (pass == 1 && (f & kSpiderNoOutlines)) continue;
      AreaState a;
      a.pass = pass;
      if (int16_t err = BuildSeriesPass(c, &a)) return err;
    }
  }
  return 0;
}

int16_t BuildSpiderChart() {
  SpiderContext c{};
  int16_t err = InitSpider(&c);
  if (!err) err = BuildBack();
  if (!err) err = BuildSpiderAreas(&c);
  if (!err) err = BuildSymbols(0);
  if (!err) err = BuildValues(0);
  if (!err && !(theGeneral.flags & kGeneralDataOnly)) {
    err = BuildSpiderRadiusGrids(&c);
    if (!err) err = BuildSpiderCategoryGrids(&c);
    if (!err) err = BuildSpiderAxes(&c);
    if (!err) err = BuildSpiderTicks(&c);
    if (!err) err = BuildSpiderLabelsEtc(&c);
  }
  if (err) return err;
  // Without areas the outlines are moved behind the grids and axes in the element list. The
  // symbols are moved afterwards so that they still follow the outlines.
  if (c.options.flags & kSpiderNoAreas) MoveToLast(24);
  MoveToLast(21);
  return 0;
}

int16_t FormatSpiderChart() {
  const int16_t err = InitPartFormat(1, 0, 0, 58);
  return err > 0 ? err : 0;
}

int16_t DefaultSpiderParts(FormatRequest* r) {
  // An item and its negative form, such as 24 and -24, share one default.
  const int16_t item = r->id < 0 ? int16_t(-r->id) : r->id;
  switch (item) {
    case 1: KindGeneralDefault(r, kSpiderKind, 0); return 0;
    case 2: RoundValueAxisDefault(r, 0x3C04, 10, 2); return 0;
    case 3: case 4: case 5: case 6: GridTickDefault(r, item); return 0;
    case 21: {
      uint8_t symbol[38] = {};
      GetDefaultSymbol(symbol, r->series);
      AnswerRecord(r, symbol, sizeof symbol);
      return 0;
    }
    case 24: {
      uint8_t graphic[30] = {};
      GetDefaultGraphic(graphic, r->series);
      AnswerRecord(r, graphic, sizeof graphic);
      return 0;
    }
    case kSpiderOptionsItem: {
      SpiderOptions o{};
      o.flags = kSpiderGroups;
      o.startAngle.set(0);
      // Large units are 256 to a unit, so the separator reaches 5 units to either side and labels
      // are pushed out by 3.
      o.separatorHalf = 1280;
      o.labelPush = 768;
      AnswerRecord(r, &o, sizeof o);
      return 0;
    }
    case 216: case 217: case 221: case 222: LabelDefault(r, item); return 0;
    case 218: case 219: case 220: GraphicDefault(r, item); return 0;
    default: return DefaultPart(r);
  }
}

void InstallSpiderPointServices() {
  // Static because SetSpiderPointServices is given its address, which has to outlast this call.
  static SpiderPointServices services{};
  services.open = OpenMapping;
  services.category = MappingCategory;
  services.toLCS = [](const SpiderContext* c, double v, double a, LargePoint* p) { PolarToLCS(c, v, a, p); };
  services.close = [](SpiderContext* c) { delete c; };
  SetSpiderPointServices(&services);
}
