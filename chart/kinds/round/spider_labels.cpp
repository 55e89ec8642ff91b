// The texts of a spider chart and the decorations of its category groups,
// built from the inside out in seven kinds: the labels with each spoke's
// axis maximum (item 216), the category labels (217), the group labels
// (221), the group arcs (218), separators (219) and arrowheads (220), and
// the value labels at the data points (222). Each ring of labels is pushed
// outward far enough to clear the ring before it.
//
// Whether the value labels take their number formats from the data is
// decided by item 222's own series-level record. A group decoration whose
// point lies at the centre, or whose arc has no radius, is left out.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "chart/axes/axis_titles.h"
#include "chart/axes/chart_back.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/label_records.h"
#include "chart/axes/line_labels.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/tick_labels.h"
#include "chart/axes/value_label_placement.h"
#include "chart/axes/value_label_text.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/pie_slices.h"
#include "chart/kinds/round/round_maths.h"
#include "chart/kinds/round/spider_chart.h"
#include "chart/kinds/round/spider_names.h"
#include "drawing/elements/arc_class.h"
#include "drawkit/element_bounds.h"
#include "formula/formatcodes.h"

namespace {

constexpr double kTwoPi = 6.283185307179586, kPi = 3.141592653589793;
constexpr double kDegreesPerRadian = 57.29577951308232;
// Indexed by kind, so the order must match the enum below.
constexpr int16_t kItems[7] = {216, 217, 221, 218, 219, 220, 222};
// AdjSpiderNumFormatByData sets this mark when it stores a number format, and leaves alone a label
// that already has either bit.
constexpr uint32_t kFromData = 0x40100000;
constexpr uint32_t kAxisDate = 0x10000;
constexpr int16_t kCategoryTexts = 8192, kValueType = 4096;

struct Group {
  int16_t first;  // the category that starts it
  // Element number of the group's label, or -1 while it has none.
  int16_t label = -1;
  // In 1/256 degree. Counterclockwise charts have arcStart above arcEnd.
  int32_t arcStart = 0, arcEnd = 0;
  // The point on the arc ellipse where the group starts, halfway between two spokes, with the sine
  // and cosine of its angle below.
  LargePoint begin{};
  double sine = 0, cosine = 0;
};

// The kinds of label, built in this order.
enum : int16_t {
  kSpokeMaxima = 0,
  kCategoryLabels = 1,
  kGroupLabels = 2,
  kGroupArcs = 3,
  kGroupSeparators = 4,
  kGroupArrowheads = 5,
  kPointValues = 6,
};

// One context lives through all seven kinds, because later kinds depend on earlier ones: the
// category labels fill groups, and each kind's maxDistance becomes the previousMax of the next.
struct SpiderLabelContext {
  int16_t kind = 0, element = -1, item = 0;
  int32_t halfHeight = 0, halfWidth = 0;
  ShowValues kindRecord{};  // chart-level, then the series' own for kinds 0 to 5
  ShowValues chartRecord{};
  // The record of the item being built. For kinds 3 to 5 just its first 30 bytes are read, as a
  // graphic record.
  ShowValues own{};
  int16_t size = 58;
  int16_t series = 1, firstSeries = 1, lastSeries = 1;
  bool seriesStored = false;
  DataAccessRec access{};
  std::string text;
  int32_t labelHeight = 0, labelWidth = 0;
  int16_t edge = 0;
  LargePoint anchor{};
  // Squared distances from the centre, in units of 256 large units, measured in the space of the
  // inner square.
  uint32_t maxDistance = 0, previousMax = 0;
  LargeRect inner{}, big{};
  std::string separator;
  std::vector<Group> groups;
  int current = -1;
  int32_t hRadius = 0, vRadius = 0;
  int16_t insertAfter = -1;
};

double Sign(const SpiderContext* c) { return (c->options.flags & kSpiderCounterClockwise) ? -1 : 1; }

// The largest square's radius and the frame of the chart.
const LargeRect& Frame() { return theChart.plotFrame; }

// The frame may be oblong, so the point is first mapped into the inner square, where the rings are
// circles, then enlarged from inner to big and mapped back. If big is 1.2 times inner, the point
// ends 1.2 times as far from the centre.
void PushOut(const SpiderLabelContext& L, LargePoint* p) {
  MapLPoint(p, &Frame(), &L.inner);
  MapLPoint(p, &L.inner, &L.big);
  MapLPoint(p, &L.inner, &Frame());
}

// P moved d further away from the rectangle's centre.
LargePoint RadIncrLPoint(LargePoint P, const LargeRect& r, int32_t d) {
  const LargePoint c{(r.top + r.bottom) / 2, (r.left + r.right) / 2};
  const int32_t dx = (P.h - c.h) / 256, dy = (P.v - c.v) / 256;
  const uint32_t L = LongSqrt(uint32_t(int64_t(dx) * dx + int64_t(dy) * dy));
  if (L == 0) return c;
  // Distances are in units of 256. For an offset of 30 and 40, L is 50; with d = 768 the factor is
  // 53 / 50 = 1.06. A point at the centre has no direction and was returned as the centre above.
  const double k = (double(L) + (d >> 8)) / L;
  return LargePoint{TruncateToLarge(c.v + k * dy * 256), TruncateToLarge(c.h + k * dx * 256)};
}

// P put at distance d from the rectangle's centre, in its direction.
LargePoint RadOffsetLPoint(LargePoint P, const LargeRect& r, int32_t d) {
  const LargePoint c{(r.top + r.bottom) / 2, (r.left + r.right) / 2};
  const int32_t dx = (P.h - c.h) / 256, dy = (P.v - c.v) / 256;
  const uint32_t L = LongSqrt(uint32_t(int64_t(dx) * dx + int64_t(dy) * dy));
  if (L == 0) return c;
  // The old distance does not matter, only the direction: an offset of 30 and 40 with d = 25600
  // becomes 15360 and 20480.
  return LargePoint{TruncateToLarge(c.v + double(d) * dy / L), TruncateToLarge(c.h + double(d) * dx / L)};
}

// The category after the group's last: the next group's first, or n + 1.
int16_t GroupEnd(const SpiderLabelContext& L, int g) {
  // With 7 categories and groups starting at 1 and 4, this gives 4 for group 0 and 8 for group 1.
  return g + 1 < int(L.groups.size()) ? L.groups[size_t(g + 1)].first : int16_t(theNumCategories + 1);
}

// Grows the inner square until its half side reaches the farthest point of the previous ring. A
// previousMax of 14400 gives 120 units, or 30720; with a half side of 25600 each side moves out by
// 5120. It never shrinks below the inner square.
void SetBigInnerSquare(SpiderLabelContext* L) {
  const int32_t R = int32_t(LongSqrt(L->previousMax)) * 256;
  const int32_t grow = R - (L->inner.right - L->inner.left) / 2;
  L->big = L->inner;
  if (grow > 0) L->big = LargeRect{L->inner.top - grow, L->inner.left - grow, L->inner.bottom + grow,
                                   L->inner.right + grow};
}

void DoRadius(SpiderLabelContext* L, const SpiderContext* c) {
  LargeRect r = L->big;
  MapLRect(&r, &L->inner, &Frame());
  L->hRadius = (r.right - r.left) / 2;
  L->vRadius = (r.bottom - r.top) / 2;
  const double n = theNumCategories, s = Sign(c);
  for (size_t g = 0; g < L->groups.size(); g++) {
    Group& G = L->groups[g];
    // Zero-based first and last categories of the group. The arc runs half a spoke beyond both:
    // with 8 categories, a group of 1 to 3 has f = 0 and l = 2, so it spans -22.5 to 112.5
    // degrees, stored as about -5760 and 28800.
    const double f = G.first - 1, l = GroupEnd(*L, int(g)) - 2;
    const double t0 = s * kTwoPi * (f - 0.5) / n + c->startAngle, t1 = s * kTwoPi * (l + 0.5) / n + c->startAngle;
    G.arcStart = TruncateToLarge(t0 * kDegreesPerRadian * 256);
    G.arcEnd = TruncateToLarge(t1 * kDegreesPerRadian * 256);
    G.begin = LargePoint{TruncateToLarge(-std::cos(t0) * L->vRadius + c->centre.v),
                         TruncateToLarge(std::sin(t0) * L->hRadius + c->centre.h)};
    G.sine = std::sin(t0);
    G.cosine = std::cos(t0);
  }
}

// Puts the centre of each group label at the radius of the group arcs, so the arcs run through the
// middle of the labels. This waits until all group labels exist, because the radius comes from the
// farthest of them.
void CenterGroupLabels(SpiderLabelContext* L) {
  for (const Group& G : L->groups) {
    ElementRec* e = ElementAt(theEHH, G.label);
    if (G.label < 0 || !e) continue;
    LargePoint C{(e->bounds.top + e->bounds.bottom) / 2, (e->bounds.left + e->bounds.right) / 2};
    LargePoint moved = C;
    MapLPoint(&moved, &Frame(), &L->inner);
    // The distance is set inside the inner square, where it is the same in all directions, and
    // then mapped back to the frame.
    moved = RadOffsetLPoint(moved, L->inner, (L->big.right - L->big.left) / 2);
    MapLPoint(&moved, &L->inner, &Frame());
    MoveText(e, LargePoint{moved.v - C.v, moved.h - C.h});
  }
}

// Stores the number format of the category's data as the label's own format. BuildKind calls it
// before reading that record, so the new code is used in the same build.
int16_t AdjSpiderNumFormatByData(SpiderLabelContext* L, const SpiderContext* c, int16_t category) {
  uint32_t flags = 0;
  GetXFlags(&flags, int16_t(-L->item), L->series, category);
  if (flags & kFromData) return 0;
  DataAccessRec reader{};
  if (int16_t err = InitGetCategory(&reader, kValueType, L->series)) return err;
  tCell cell{};
  if (int16_t err = GetCategory(&reader, category, &cell)) return err;
  uint16_t code = uint16_t(cell.number.formatCode);
  // On a date axis a code without bit 0x8000 is replaced by 0x8000 alone; the axis maximum is
  // treated the same way in FillTextBuffer.
  if ((c->axis.options & kAxisDate) && !(code & 0x8000)) code = 0x8000;
  ShowValues series{};
  int16_t err = GetFormat(int16_t(-L->item), L->series, 0, &series, sizeof series);
  if (err > 0) return err;
  if (err == -1 && (err = SetFormat(int16_t(-L->item), L->series, 0, &series, sizeof series)) > 0) return err;
  ShowValues own{};
  if ((err = GetFormat(int16_t(-L->item), L->series, category, &own, sizeof own)) > 0) return err;
  own.text.further = int16_t(code);
  // This element is never put in the table; it just carries the ids and the text attributes to
  // SetXFormat.
  ElementRec piece{};
  piece.partId = int16_t(-L->item);
  piece.seriesId = L->series;
  piece.category = category;
  piece.attr.text = own.text;
  err = SetXFormat(&piece, kFromData, 1);
  return err > 0 ? err : 0;
}

void FillTextBuffer(SpiderLabelContext* L, SpiderContext* c, int16_t category) {
  // Cleared first, so a value or text that cannot be read gives an empty label instead of
  // repeating the previous one.
  L->text.clear();
  switch (L->kind) {
    case 0: {
      double m = c->axis.maximum.get();
      Pow10ByAxis(&m, &c->axis);
      uint16_t code = uint16_t(L->own.text.further);
      if ((c->axis.options & kAxisDate) && !(code & 0x8000)) code = 0x8000;
      char text[256] = {};
      NewFormatANumber(&m, text, code, L->own.text.shadow.further, nullptr);
      L->text = text;
      break;
    }
    case 1: {
      std::string text;
      bool found = false;
      if (SpiderCategoryText(&L->access, category, true, &text)) L->text = CatLabelInBuff(L->separator, text.c_str(), &found);
      // Groups are found here, while the category labels are built. If that kind is switched off
      // the list stays empty, and the group labels and decorations make nothing.
      if (found) L->groups.push_back(Group{category});
      break;
    }
    case 2: {
      std::string text;
      if (SpiderCategoryText(&L->access, category, false, &text)) L->text = GroupLabelOf(L->separator, text.c_str());
      break;
    }
    default: {
      DataAccessRec reader{};
      tCell cell{};
      if (InitGetValue(&reader, kValueType, L->series, &c->axis) != 0 || GetValue(&reader, category, &cell) != 0)
        break;
      const double v = cell.number.value;
      L->text = MakeShowValueString(&v, nullptr, L->own.text, L->chartRecord, category, L->series, nullptr);
      break;
    }
  }
}

// The anchor of the label: the spoke tip, pushed out for category and
// group labels, or the data point.
bool DoOffCircle(SpiderLabelContext* L, SpiderContext* c, int16_t category) {
  const double m = c->axis.maximum.get();
  switch (L->kind) {
    case 0: PolarToLCS(c, m, SpokeAngle(c, category), &L->anchor); return true;
    case 1:
      PolarToLCS(c, m, SpokeAngle(c, category), &L->anchor);
      PushOut(*L, &L->anchor);
      return true;
    case 2: {
      // The middle of the group: pi * (f + l) / n is the angle of the average category. For
      // categories 1 to 3 of 8, f = 0 and l = 2 give 45 degrees, the spoke of category 2.
      const double f = L->groups[size_t(L->current)].first - 1, l = GroupEnd(*L, L->current) - 2;
      PolarToLCS(c, m, Sign(c) * kPi * (f + l) / theNumCategories, &L->anchor);
      PushOut(*L, &L->anchor);
      return true;
    }
    default: {
      DataAccessRec reader{};
      tCell cell{};
      // False makes DoSpiderLabel fall back to the centre as anchor.
      if (InitGetValue(&reader, kValueType, L->series, &c->axis) != 0 || GetValue(&reader, category, &cell) != 0)
        return false;
      PolarToLCS(c, cell.number.value, SpokeAngle(c, category), &L->anchor);
      return true;
    }
  }
}

// Chooses the side the anchor faces: 0 top, 1 left, 2 bottom, 3 right. Cross-multiplying by the
// half sizes compares the offsets relative to the frame. With half width 200 and half height 100,
// an offset of 120 right and 80 up gives 12000 against 16000, so top. The centre itself counts as
// left.
void SetPieValueEdge(SpiderLabelContext* L, const SpiderContext* c) {
  const int64_t x = int64_t((L->anchor.h - c->centre.h) >> 8) * (L->halfHeight >> 8);
  const int64_t y = int64_t((L->anchor.v - c->centre.v) >> 8) * (L->halfWidth >> 8);
  const int64_t ay = y < 0 ? -y : y;
  if (x <= 0) L->edge = -x >= ay ? 1 : (y <= 0 ? 0 : 2);
  else L->edge = x >= ay ? 3 : (y <= 0 ? 0 : 2);
}

int16_t ValueEdgeToDirection(int16_t edge) {
  static const int16_t kDirection[4] = {1, 3, 2, 4};
  return edge >= 0 && edge <= 3 ? kDirection[edge] : 0;
}

// Values outside 1 to 5 become 0, which is laid out as a flat label.
int16_t Rotation2Dto3D(int16_t r) { return r >= 1 && r <= 5 ? r : 0; }

int16_t ShiftAFlatLabel(int16_t n, LargePoint fixed, LargePoint percent, LargePoint P) {
  LabelRecord label{};
  if (int16_t err = GetLabelRec(n, &label)) return err;
  ElementRec* e = ElementAt(theEHH, n);
  const int32_t W = e->defining.right - e->defining.left, H = e->defining.bottom - e->defining.top;
  // The shift is a percentage of the label's own size plus a fixed part and the target point. A
  // width of 6400 at -50 percent moves it 3200 left, centring it on P. Vertically the descent is
  // left out of the height.
  const int32_t dh = W * percent.h / 100 + fixed.h + P.h;
  const int32_t dv = (H - label.descent) * percent.v / 100 + fixed.v + P.v;
  OffsetLRect(&e->defining, dh, dv);
  // The bounds must follow the moved rectangle, because SavePtMaxRadSq measures them next.
  SetRectBounds(theEHH, n);
  return 0;
}

int16_t DoNonRadRot(SpiderLabelContext* L, const SpiderContext* c) {
  LargePoint percent{}, fixed{};
  GetLabelShifts(LargePoint{0, 0}, LargePoint{L->anchor.h - c->centre.h, c->centre.v - L->anchor.v},
                 ValueEdgeToDirection(L->edge), &percent, &fixed);
  const LargePoint P = RadIncrLPoint(L->anchor, Frame(), c->options.labelPush);
  const int16_t rotation = Rotation2Dto3D(L->kindRecord.rotation);
  if (rotation == 1 || rotation == 0 || rotation == 5) return ShiftAFlatLabel(L->element, fixed, percent, P);
  return RotateAFlatLabel(L->element, rotation, fixed, percent, P);
}

// Gives the label a direction through two points on the same ray. Q lies 1/256 of the way from P
// to the centre: for P 25600 to the right, dx is 100, Q is 100 large units left of P and len is
// 100.
void DoRadRot(SpiderLabelContext* L, const SpiderContext* c) {
  const LargePoint P = RadIncrLPoint(L->anchor, Frame(), c->options.labelPush);
  const int32_t dx = (P.h - c->centre.h) >> 8, dy = (P.v - c->centre.v) >> 8;
  const LargePoint Q{P.v - dy, P.h - dx};
  const int32_t len = int32_t(LongSqrt(uint32_t(int64_t(dx) * dx + int64_t(dy) * dy)));
  int16_t angle = 0;
  // Group labels are turned across the ray by 90 or 270 degrees, depending on the quadrant; other
  // labels keep angle 0 and run along it.
  if (L->kind == kGroupLabels) {
    if (dx == 0) angle = 90;
    else if (dy == 0) angle = dx < 0 ? 270 : 90;
    else angle = int64_t(dx) * dy > 0 ? 270 : 90;
  }
  BuildProjectedLabels(L->element, Q, P, len, angle);
  ElementRec* e = ElementAt(theEHH, L->element);
  e->flags = (e->flags | 0x460) & ~uint32_t(0x2);
}

// Records how far this ring reaches, so that the next one can clear it. The bounds are mapped into
// the inner square first, to match the circles used by SetBigInnerSquare. Point values are
// skipped, as no ring follows them.
void SavePtMaxRadSq(SpiderLabelContext* L, const SpiderContext* c) {
  if (L->kind == kPointValues) return;
  const ElementRec* e = ElementAt(theEHH, L->element);
  LargeRect b = e->bounds;
  MapLRect(&b, &Frame(), &L->inner);
  auto squared = [&](int32_t v, int32_t h) {
    const int64_t dv = (v - c->centre.v) / 256, dh = (h - c->centre.h) / 256;
    // Capped so that a very large distance does not wrap around in 32 bits. A corner 30 and 40
    // units away gives 2500.
    return uint32_t(std::min<int64_t>(dv * dv + dh * dh, 0xFFFFFFFF));
  };
  // Group labels are measured at their centres rather than their corners, because
  // CenterGroupLabels later lines up the centres.
  if (L->kind == kGroupLabels) {
    L->maxDistance = std::max(L->maxDistance, squared((b.top + b.bottom) / 2, (b.left + b.right) / 2));
    return;
  }
  for (int32_t v : {b.top, b.bottom})
    for (int32_t h : {b.left, b.right}) L->maxDistance = std::max(L->maxDistance, squared(v, h));
}

// The text is made and measured before placing, since the shifts depend on the label's size. The
// distance is recorded last, when the bounds are final.
int16_t DoSpiderLabel(SpiderLabelContext* L, SpiderContext* c, int16_t category) {
  FillTextBuffer(L, c, category);
  int16_t n;
  if (NewPartElement(kKindLabel, &n)) return kChartCannotStore;
  L->element = n;
  SetTickLabelTextInfo(ElementAt(theEHH, n), &L->own.text, 0);
  if (int16_t err = AddChartLabel(theEHH, L->text.c_str(), n, theFirstTime)) return err;
  theFirstTime = 0;
  ElementRec* e = ElementAt(theEHH, n);
  L->labelHeight = e->defining.bottom - e->defining.top;
  L->labelWidth = e->defining.right - e->defining.left;
  if (L->kind == kGroupLabels) L->groups[size_t(L->current)].label = n;
  if (!DoOffCircle(L, c, category)) L->anchor = c->centre;
  SetPieValueEdge(L, c);
  LargeRect R{L->anchor.v, L->anchor.h, L->anchor.v, L->anchor.h};
  if (L->kind == kPointValues) {
    // The location is set to centred just for this call and then put back, because the chart
    // record is shared by all point values.
    const int8_t kept = L->chartRecord.location;
    L->chartRecord.location = kPlaceCentred;
    if (int16_t err = SetShowValue(n, &R, L->edge, &L->chartRecord)) return err;
    L->chartRecord.location = kept;
  } else if (L->kindRecord.rotation == 5) {
    DoRadRot(L, c);
  } else if (int16_t err = DoNonRadRot(L, c)) {
    return err;
  }
  SavePtMaxRadSq(L, c);
  SetChartInfo(n, int16_t(-L->item), L->series, category);
  return 0;
}

int16_t PlaceGraphic(SpiderLabelContext* L, int16_t n, int16_t category) {
  ElementRec* e = ElementAt(theEHH, n);
  std::memcpy(&e->attr.graphic, &L->own, sizeof e->attr.graphic);
  SetChartInfo(n, int16_t(-L->item), L->series, category);
  // Group decorations lie under the group labels.
  RemoveElement(theEHH, n);
  // Insertion starts at the element that was last before the group labels were made. Moving
  // insertAfter along keeps the decorations in the order they were built.
  InsertAfter(&theEHH, n, L->insertAfter);
  L->insertAfter = n;
  return 0;
}

int16_t DoHead(SpiderLabelContext* L, int index, bool forward, int16_t category) {
  const Group& G = L->groups[size_t(index)];
  // The tangent of the ellipse at the group's start, pointing clockwise. With a radius of 100
  // units and the start straight up, tx is 100 and ty is 0, so a length of 8 gives an offset of
  // 2048 to the right.
  const int32_t tx = TruncateToLarge((L->hRadius >> 8) * G.cosine), ty = TruncateToLarge((L->vRadius >> 8) * G.sine);
  const int32_t len = int32_t(LongSqrt(uint32_t(int64_t(tx) * tx + int64_t(ty) * ty)));
  if (len == 0) return 0;
  int16_t length;
  std::memcpy(&length, reinterpret_cast<const uint8_t*>(&L->own) + 12, sizeof length);
  const LargePoint offset{(ty * length / len) * 256, (tx * length / len) * 256};
  // The line runs towards G.begin, so its end lies on the boundary; forward chooses the clockwise
  // side to come from.
  const LargePoint from = forward ? LargePoint{G.begin.v + offset.v, G.begin.h + offset.h}
                                  : LargePoint{G.begin.v - offset.v, G.begin.h - offset.h};
  int16_t n;
  if (NewPartElement(kKindArrowLine, &n)) return kChartCannotStore;
  ElementRec* e = ElementAt(theEHH, n);
  SetLineEnds(e, from, G.begin);
  e->flags |= 0x80000;
  return PlaceGraphic(L, n, category);
}

int16_t DoSpiderGraphic(SpiderLabelContext* L, const SpiderContext* c, int16_t category) {
  const int g = L->current;
  const Group& G = L->groups[size_t(g)];
  if (L->kind == kGroupArcs) {
    if (L->hRadius <= 0 || L->vRadius <= 0) return 0;
    int16_t n;
    if (NewPartElement(kKindArc, &n)) return kChartCannotStore;
    ElementRec* e = ElementAt(theEHH, n);
    ArcRadiusH(e) = L->hRadius;
    ArcRadiusV(e) = L->vRadius;
    // Counterclockwise groups have their angles reversed, so they are sorted before being
    // normalized.
    int32_t start = std::min(G.arcStart, G.arcEnd), end = std::max(G.arcStart, G.arcEnd);
    NormalizeArcAngles(&start, &end);
    ArcStart(e) = start;
    ArcEnd(e) = end;
    e->origin = c->centre;
    PlaceGraphic(L, n, category);
    e = ElementAt(theEHH, n);
    e->flags |= 0x1800;
    // Set after PlaceGraphic, which overwrites the graphic attributes with the stored record.
    e->attr.graphic.fillPattern = 1;
    SetArcBounds(theEHH, n);
    return 0;
  }
  if (L->kind == kGroupSeparators) {
    const int32_t dx = (G.begin.h - c->centre.h) >> 8, dy = (G.begin.v - c->centre.v) >> 8;
    const int32_t len = int32_t(LongSqrt(uint32_t(int64_t(dx) * dx + int64_t(dy) * dy)));
    if (len == 0) return 0;
    const int32_t half = c->options.separatorHalf >> 8;
    // The separator lies along the ray, with half on either side of the arc. For an offset of 60
    // and 80 units and a half length of 5, the ends are 3 and 4 units away, or 768 and 1024 large
    // units.
    const LargePoint offset{(dy * half / len) * 256, (dx * half / len) * 256};
    int16_t n;
    if (NewPartElement(kKindLine, &n)) return kChartCannotStore;
    SetLineEnds(ElementAt(theEHH, n), LargePoint{G.begin.v + offset.v, G.begin.h + offset.h},
                LargePoint{G.begin.v - offset.v, G.begin.h - offset.h});
    return PlaceGraphic(L, n, category);
  }
  // One head at this group's start and one, from the other side, at the next group's start. The
  // last group wraps to the first, so each boundary gets a pair.
  if (int16_t err = DoHead(L, g, false, category)) return err;
  const int next = g + 1 < int(L->groups.size()) ? g + 1 : 0;
  return DoHead(L, next, true, category);
}

// Adds the stored label offsets. It runs after all kinds are built, so a label moved this way does
// not push the rings outside it.
void ApplyAlldHdV() {
  const ElementTableHeader* t = TableHeader(theEHH);
  for (int16_t n = t ? t->first : int16_t(-1); n >= 0;) {
    ElementRec* e = ElementAt(theEHH, n);
    const int16_t next = e->next;
    if (e->partId == -216 || e->partId == -217 || e->partId == -221 || e->partId == -222) {
      ShowValues own{};
      if (GetFormat(e->partId, e->seriesId, e->category, &own, sizeof own) <= 0 && (own.hOffset || own.vOffset))
        MoveText(e, LargePoint{own.vOffset, own.hOffset});
    }
    n = next;
  }
}

// Also opens L->access, which FillTextBuffer reads for the category and group texts, so it has to
// succeed before those labels are built.
bool HasCategoryTexts(SpiderLabelContext* L) { return InitGetCategory(&L->access, kCategoryTexts, 0) == 0; }

int16_t BuildKind(SpiderLabelContext* L, SpiderContext* c) {
  const int16_t k = L->kind;
  L->item = kItems[k];
  L->size = k >= 3 && k <= 5 ? 30 : 58;
  L->firstSeries = 1;
  L->lastSeries = k == 6 ? theNumSeries : int16_t(1);
  // Hands the reach of the finished kind to this one, then starts measuring afresh.
  L->previousMax = L->maxDistance;
  L->maxDistance = 0;
  if (k == 1 || k == 2) SetBigInnerSquare(L);
  if (k == 2) {
    const ElementTableHeader* t = TableHeader(theEHH);
    // Remembers the last element before any group label exists, the place where PlaceGraphic later
    // inserts the decorations.
    L->insertAfter = t ? t->last : int16_t(-1);
  }
  if (k == 3) {
    SetBigInnerSquare(L);
    DoRadius(L, c);
    CenterGroupLabels(L);
  }
  L->kindRecord = ShowValues{};
  if (int16_t err = GetFormat(L->item, 0, 0, &L->kindRecord, L->size); err > 0) return err;
  if (L->size == 58) AdjustShowValues(&L->kindRecord);
  L->chartRecord = L->kindRecord;
  bool on;
  switch (k) {
    // The spoke maxima stay on here even when they are hidden, because their branch below must
    // still set maxDistance. Location 1 switches the other labels off.
    case 0: on = true; break;
    case 1: case 2: on = L->kindRecord.location != 1 && HasCategoryTexts(L); break;
    case 6: on = L->kindRecord.location != 1; break;
    default: on = (c->options.flags & kSpiderGroups) != 0; break;
  }
  if (!on) return 0;
  for (L->series = L->firstSeries; L->series <= L->lastSeries; L->series++) {
    ShowValues series{};
    const int16_t read = GetFormat(int16_t(-L->item), L->series, 0, &series, L->size);
    if (read > 0) return read;
    // Read once before the category loop. Storing a series record while adjusting category 1
    // therefore does not stop the later categories from being adjusted.
    L->seriesStored = read == 0;
    if (k <= 5) {
      L->kindRecord = series;
      if (L->size == 58) AdjustShowValues(&L->kindRecord);
    }
    if ((k == 1 || k == 2) && !HasCategoryTexts(L)) continue;
    if (k == 0 && (c->options.flags & kSpiderNoMaximumLabels)) {
      // With the maxima hidden, the ring reaches just to the square's own edge. A half side of
      // 25600 gives 100 * 100 = 10000, from which SetBigInnerSquare gets 25600 again and grows
      // nothing.
      const int64_t hw = (L->inner.right - L->inner.left) / 2 / 256, hh = (L->inner.bottom - L->inner.top) / 2 / 256;
      L->maxDistance = uint32_t(std::max(hw * hw, hh * hh));
      continue;
    }
    for (int16_t cat = 1; cat <= theNumCategories; cat++) {
      if (int16_t stop = Stop()) return stop;
      c->category = cat;
      // Loads this spoke's axis and scales, which the number formats, texts and anchors below all
      // read.
      if (int16_t err = InitSpiderAxis(c)) return err;
      if ((k <= 2 || k == 6) && !L->seriesStored)
        if (int16_t err = AdjSpiderNumFormatByData(L, c, cat)) return err;
      L->own = ShowValues{};
      if (int16_t err = GetFormat(int16_t(-L->item), L->series, cat, &L->own, L->size); err > 0) return err;
      // Group items are made once per group, at its first category; other categories are passed
      // over.
      if (k >= 2 && k <= 5) {
        L->current = -1;
        for (size_t g = 0; g < L->groups.size(); g++)
          if (L->groups[g].first == cat) L->current = int(g);
        if (L->current < 0) continue;
      }
      const int16_t err = k <= 2 || k == 6 ? DoSpiderLabel(L, c, cat) : DoSpiderGraphic(L, c, cat);
      if (err) return err;
    }
  }
  return 0;
}

}  // namespace

int16_t BuildSpiderLabelsEtc(SpiderContext* c) {
  SpiderLabelContext L;
  L.halfWidth = (Frame().right - Frame().left) / 2;
  L.halfHeight = (Frame().bottom - Frame().top) / 2;
  GetInnerSquare(&L.inner);
  L.big = L.inner;
  L.separator = SpiderSeparator();
  for (L.kind = 0; L.kind <= 6; L.kind++)
    if (int16_t err = BuildKind(&L, c)) return err;
  ApplyAlldHdV();
  return 0;
}
