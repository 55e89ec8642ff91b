// Value-label placement. See value_label_placement.h.
#include "chart/axes/value_label_placement.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "chart/axes/label_drawing.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/line_labels.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "drawkit/element_bounds.h"
#include "foundation/liststore.h"

namespace {

struct Box {
  int32_t t, l, b, r;
};

// The box of a label at edges 0 to 3 (see the placement rules).
Box PlaceBox(const LargeRect& R, int16_t edge, int8_t P, int16_t rot, int32_t H, int32_t W, int32_t D) {
  // Quarter turns swap the sides: text 3000 wide and 1000 high gets a box 1000 wide and 3000 high
  // at rot 2 or 4.
  bool sideways = rot == 2 || rot == 4;
  int32_t bw = sideways ? H : W, bh = sideways ? W : H;
  Box x{0, 0, 0, 0};
  if (edge == kEdgeTop || edge == kEdgeBottom) {
    // The text is centred without its descent, which hangs over on one side. With H 1000 and D
    // 200, rot 2 spans centre - 600 to centre + 400, and rot 4 spans centre - 400 to centre + 600.
    if (rot == 2) x.l = (R.left + R.right) / 2 + (H - D) / 2 - bw;
    else if (rot == 4) x.l = (R.left + R.right) / 2 - (H - D) / 2;
    else x.l = (R.left + R.right) / 2 - W / 2;
    bool top = edge == kEdgeTop;
    if (P == kPlaceCentred) {
      if (rot == 1) x.t = (R.top + R.bottom) / 2 - (top ? (H - D) / 2 : H / 2);
      else if (rot == 3) x.t = (R.top + R.bottom) / 2 - (H + D) / 2;
      else x.t = (R.top + R.bottom - W) / 2;
    } else if (P == kPlaceOutside) {
      // Vertical positions grow downward, and each label not centred keeps 512 units from the side
      // it is set against. With R.top 10000 and bh 1000, a top label stands outside at 8488 to
      // 9488, or from 10512 down at the inside end.
      x.t = top ? R.top - 512 - bh : R.bottom + 512;
    } else if (P == kPlaceInsideEnd) {
      x.t = top ? R.top + 512 : R.bottom - 512 - bh;
    } else {
      x.t = top ? R.bottom - 512 - bh : R.top + 512;
    }
  } else {
    if (rot == 1) x.t = (R.top + R.bottom) / 2 - (H - D) / 2;
    else if (rot == 3) x.t = (R.top + R.bottom + H - D) / 2 - bh;
    else x.t = (R.top + R.bottom + W) / 2 - bh;
    bool right = edge == kEdgeRight;
    if (P == kPlaceCentred) {
      if (rot == 1) x.l = (R.left + R.right - W) / 2;
      else if (rot == 3) x.l = (R.left + R.right + W) / 2 - bw;
      else if (rot == 4) x.l = (R.left + R.right) / 2 - (H - D) / 2;
      else x.l = (R.left + R.right - H - D) / 2;
    } else if (P == kPlaceOutside) {
      x.l = right ? R.right + 512 : R.left - 512 - bw;
    } else if (P == kPlaceInsideEnd) {
      x.l = right ? R.right - 512 - bw : R.left + 512;
    } else {
      // Any other placement sits just inside the side opposite the labelled edge.
      x.l = right ? R.left + 512 : R.right - 512 - bw;
    }
  }
  x.r = x.l + bw;
  x.b = x.t + bh;
  return x;
}

// 1 left, 2 centre, 4 right: aligned on the end of the line toward the anchor.
uint8_t Alignment(int16_t edge, int16_t rot, int8_t P) {
  // Text running parallel to its edge has neither end toward the anchor, so it is centred and
  // needs no table row.
  bool acrossTopBottom = (edge == kEdgeTop || edge == kEdgeBottom) && (rot == 1 || rot == 3);
  bool acrossSides = (edge == kEdgeLeft || edge == kEdgeRight) && (rot == 2 || rot == 4);
  if (acrossTopBottom || acrossSides || P == kPlaceCentred) return 2;
  int column = P == kPlaceOutside ? 0 : P == kPlaceInsideEnd ? 1 : 2;
  static const struct {
    int16_t edge, rot;
    uint8_t align[3];
  } table[] = {{0, 4, {1, 4, 1}}, {0, 2, {4, 1, 4}}, {2, 4, {4, 1, 4}}, {2, 2, {1, 4, 1}},
               {3, 1, {1, 4, 1}}, {3, 3, {4, 1, 4}}, {1, 1, {4, 1, 1}}, {1, 3, {1, 4, 1}}};
  // The columns are outside, inside end and any other placement; edge 0 with rot 4 at the inside
  // end reads 4, for example.
  for (const auto& row : table)
    if (row.edge == edge && row.rot == rot) return row.align[column];
  return 0;
}

// For a turned label, defining is no ordinary rectangle: its two corners are the ends of the
// text's top side in reading order, so top may exceed bottom. origin is the corner across from the
// first end, and the three points together span the box.
void WriteGeometry(ElementRec* e, const Box& x, int16_t rot) {
  switch (rot) {
    case 4:
      e->defining = LargeRect{x.b, x.l, x.t, x.l};
      e->origin = LargePoint{x.b, x.r};
      break;
    case 2:
      e->defining = LargeRect{x.t, x.r, x.b, x.r};
      e->origin = LargePoint{x.t, x.l};
      break;
    case 3:
      e->defining = LargeRect{x.b, x.r, x.b, x.l};
      e->origin = LargePoint{x.t, x.r};
      break;
    default: e->defining = LargeRect{x.t, x.l, x.b, x.r}; break;
  }
  if (rot >= 2 && rot <= 4) e->flags |= kElemLabelRotated | kElemQuarterTurn;
}

}  // namespace

// Rounding noise becomes an exact zero, because ShiftRotatedLabel compares with 0 to choose its
// cases and to avoid dividing by tiny numbers.
double CleanValue(double x) { return x > -0.000001 && x < 0.000001 ? 0.0 : x; }

// Flag 0x1 marks a converted record, so a second call does not overwrite a rotation set since the
// first.
void AdjustShowValues(ShowValues* record) {
  if (record->flags & 0x1) return;
  record->flags |= 0x1;
  record->rotation = record->oldRotation;
}

int16_t GetLabelRec(int16_t n, LabelRecord* out) {
  const ElementRec* e = ElementAt(theEHH, n);
  const ElementTableHeader* t = TableHeader(theEHH);
  if (!e || !t || !t->labelTextList) return kListNoItem;
  return GetListItem(t->labelTextList, 0, e->attr.text.labelTextId, out, sizeof *out);
}

int16_t ShrinkWrap(int16_t n, int32_t wrapWidth) {
  RewrapLabel(theEHH, n, wrapWidth);
  return 0;
}

// Grown point by point from three corners, since defining alone is flat for a turned label.
// WriteGeometry must have set both defining and origin.
void RotatedTextBounds(ElementRec* e) {
  LargeRect b{e->defining.top, e->defining.left, e->defining.top, e->defining.left};
  UnionPtLRect(e->defining.bottom, e->defining.right, &b);
  UnionPtLRect(e->origin.v, e->origin.h, &b);
  e->bounds = b;
}

// Touching the rectangle's sides still fits. The stacked kinds listed here never count as too
// tight, so their labels keep their place however small the rectangle is.
int16_t TooTightASqueeze(const LargeRect* r, const LargeRect* b) {
  if (theChartType == kStackedBarKind || theChartType == kStackedColumnKind ||
      theChartType == kFloatingStackedColumnKind || theChartType == kFloatingStackedBarKind)
    return 0;
  return b->top < r->top || b->bottom > r->bottom || b->left < r->left || b->right > r->right ? 1 : 0;
}

// Gives the side opposite the labelled edge, where the value's base lies: the bottom side for a
// top label.
void CalcTickLine(const LargeRect* r, int16_t edge, LargePoint* start, LargePoint* end) {
  switch (edge) {
    case kEdgeTop: *start = {r->bottom, r->left}, *end = {r->bottom, r->right}; break;
    case kEdgeBottom: *start = {r->top, r->left}, *end = {r->top, r->right}; break;
    case kEdgeLeft: *start = {r->top, r->right}, *end = {r->bottom, r->right}; break;
    default: *start = {r->top, r->left}, *end = {r->bottom, r->left}; break;
  }
}

void CalcTickOutside(int16_t edge, LargePoint* base, LargePoint* value, const LargePoint* start,
                     const LargePoint* end, const LargeRect* r) {
  *base = LargePoint{(start->v + end->v) / 2, (start->h + end->h) / 2};
  switch (edge) {
    case kEdgeTop: *value = {r->top, base->h}; break;
    case kEdgeBottom: *value = {r->bottom, base->h}; break;
    case kEdgeLeft: *value = {base->v, r->left}; break;
    default: *value = {base->v, r->right}; break;
  }
}

int16_t SetShowValue(int16_t n, const LargeRect* R, int16_t edge, ShowValues* record, int32_t wrapWidth) {
  LabelRecord label{};
  if (int16_t err = GetLabelRec(n, &label)) return err;
  int32_t D = record->text.boxPattern == 1 ? label.descent : 0;
  ShrinkWrap(n, wrapWidth);
  // The element is fetched after the rewrap, so H and W measure the wrapped text, and kept holds
  // it before any placement.
  ElementRec* e = ElementAt(theEHH, n);
  if (!e) return kListNoItem;
  ElementRec kept = *e;
  // Rotation 5 counts as 1, and the change is written to the caller's record.
  if (record->rotation == 5) record->rotation = 1;
  // Values over 100 carry a free angle in degrees plus 100: 145 means 45 degrees.
  const bool freeAngle = record->rotation > 100;
  int16_t rot = freeAngle ? 1 : record->rotation;
  int8_t P = record->location;
  int32_t H = e->defining.bottom - e->defining.top, W = e->defining.right - e->defining.left;
  uint8_t align = 0;
  if (freeAngle && edge >= kEdgeTop && edge <= kEdgeRight) {
    if (int16_t err = MicroRotateShowValue(n, R, edge, record)) return err;
    // Read back because the shared assignment further down would otherwise store 0.
    align = e->attr.text.alignment;
  } else if (edge >= kEdgeTop && edge <= kEdgeRight) {
    Box x = PlaceBox(*R, edge, P, rot, H, W, D);
    WriteGeometry(e, x, rot);
    align = Alignment(edge, rot, P);
    if (rot >= 2 && rot <= 4) RotatedTextBounds(e);
    else SetRectBounds(theEHH, n);
  } else if (edge == kEdgeCentre) {
    int32_t t = (R->top + R->bottom) / 2 - 512, l = (R->left + R->right - 1024) / 2;
    e->defining = LargeRect{t, l, t + 1024, l + 1024};
    align = 1;
    SetRectBounds(theEHH, n);
  }
  e = ElementAt(theEHH, n);
  e->attr.text.alignment = align;
  // A label that does not fit is restored and placed again outside. The retry cannot recurse
  // further, as outside placement skips this test, and the caller's record keeps its location.
  if (P != kPlaceOutside && P != kPlaceMouseOver && TooTightASqueeze(R, &e->bounds)) {
    ShowValues outside = *record;
    outside.location = kPlaceOutside;
    *e = kept;
    return SetShowValue(n, R, edge, &outside, wrapWidth);
  }
  return 0;
}

int16_t MicroRotateShowValue(int16_t n, const LargeRect* R, int16_t edge, const ShowValues* record) {
  const double a = (record->rotation - 100) * (M_PI / 180.0), s = std::sin(a), c = std::cos(a);
  ElementRec* e = ElementAt(theEHH, n);
  LabelRecord label{};
  if (int16_t err = GetLabelRec(n, &label)) return err;
  e = ElementAt(theEHH, n);
  e->flags |= kElemLabelRotated;
  const int32_t H = e->defining.bottom - e->defining.top, W = e->defining.right - e->defining.left;
  const int32_t D = record->text.boxPattern == 1 ? int16_t(label.descent) : 0;
  RotatedLabelGeometry g{};
  CalcTickLine(R, edge, &g.a, &g.b);
  CalcTickOutside(edge, &g.base, &g.value, &g.a, &g.b, R);
  g.sine = s;
  g.cosine = c;
  g.boxHeight = 4 * (H - D) / 3;
  g.boxWidth = W;
  const LargePoint shift = ShiftRotatedLabel(g);
  const LargePoint p1{g.value.v + shift.v, g.value.h + shift.h};
  // Only the direction from p1 matters here: 10240 units along the text, about 7240 each way at 45
  // degrees.
  const LargePoint p2{int32_t(p1.v + 10240 * s), int32_t(p1.h + 10240 * c)};
  // Text that would run leftward or straight down is turned by 180: at 135 degrees the cosine is
  // negative, so p2 lies left of p1.
  const int16_t flip = (p2.h < p1.h || (p2.h == p1.h && p2.v >= p1.v)) ? 180 : 0;
  return BuildProjectedLabels(n, p1, p2, (0 - W) / 2, flip);
}

// Finds the box point that should touch the value point and returns the shift to the box's centre.
// With sine 0, a level tick line, the value above the base and boxHeight 1200, the shift is 600
// upward.
LargePoint ShiftRotatedLabel(const RotatedLabelGeometry& g) {
  const double hh = g.boxHeight / 2.0, hw = g.boxWidth / 2.0, s = g.sine, c = g.cosine;
  const bool sloped = g.a.h != g.b.h;
  const double m = sloped ? (double(g.b.v) - g.a.v) / (double(g.b.h) - g.a.h) : 0;
  // x and y are the unscaled cosine and sine of the point on the box's inscribed ellipse whose
  // tangent is parallel to the tick line; k scales them to unit length. A vertical line has no
  // slope, hence the separate formulas.
  const double x = CleanValue(sloped ? hw * s - m * hw * c : -hw * c);
  double u, w;
  if (x == 0) {
    u = -hh * s;
    w = hh * c;
  } else {
    const double y = sloped ? hh * c + m * hh * s : hh * s;
    const double k = std::sqrt(1 / (x * x + y * y));
    u = hw * (k * x) * c - hh * (k * y) * s;
    w = hw * (k * x) * s + hh * (k * y) * c;
  }
  const int32_t qh = (g.value.h - g.base.h) >> 8, qv = (g.value.v - g.base.v) >> 8;
  const int32_t ui = int32_t(u) >> 8, wi = int32_t(w) >> 8;
  const double away = double(qh + ui) * (qh + ui) + double(qv + wi) * (qv + wi);
  const double toward = double(qh - ui) * (qh - ui) + double(qv - wi) * (qv - wi);
  // Two opposite points share that tangent direction; the one nearer the base is kept.
  if (away > toward) u = -u, w = -w;
  // Turns the point, and the direction from value to base, into the box's own axes: the first
  // along the text, the second across it.
  const double b1 = CleanValue(u * c + w * s), b2 = CleanValue(w * c - u * s);
  double a1 = (double(g.base.h) - g.value.h) * c + (double(g.base.v) - g.value.v) * s;
  double a2 = (double(g.base.v) - g.value.v) * c - (double(g.base.h) - g.value.h) * s;
  double X, Y;
  if (b1 == 0) {
    X = 0, Y = b2 > 0 ? hh : -hh;
  } else if (b2 == 0) {
    X = b1 > 0 ? hw : -hw, Y = 0;
  } else {
    const double sx = b1 > 0 ? hw : -hw, sy = b2 > 0 ? hh : -hh;
    a1 = CleanValue(a1);
    a2 = CleanValue(a2);
    if (a1 == 0) {
      X = sx, Y = b2;
    } else if (a2 == 0) {
      X = b1, Y = sy;
    } else {
      // Follows that direction from the ellipse point to the box's outline, taking whichever side
      // is reached first at a positive distance.
      const double t1 = (sy - b2) / a2, t2 = (sx - b1) / a1;
      if (t1 > 0 && (t2 > t1 || t2 < 0)) X = b1 + t1 * a1, Y = sy;
      else X = sx, Y = b2 + t2 * a2;
    }
  }
  // Turned back to chart axes and negated, since the centre lies opposite the contact point; v
  // comes first.
  return LargePoint{int32_t(-X * s - Y * c), int32_t(-X * c + Y * s)};
}
