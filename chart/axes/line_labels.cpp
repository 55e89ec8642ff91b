// Labels laid along a line. See line_labels.h.
#include "chart/axes/line_labels.h"

#include <cmath>

#include "chart/axes/label_drawing.h"
#include "chart/axes/label_records.h"
#include "chart/axes/value_label_placement.h"
#include "chart/engine/chart_state.h"
#include "foundation/liststore.h"

namespace {

// Turns and moves label elements of theEHH by rewriting their defining rectangle, origin and
// bounds in place. BuildProjectedLabels picks the flip, RotateLabelsOnLine the direction, and
// RotateLabelOnLineToward turns the box corners about a pivot and shifts them onto the line.
// RotateAFlatLabel does quarter and half turns without trigonometry; the shifts from
// GetLabelShifts have the form it takes, but in the other argument order. Both turns read the box
// as laid out flat, so each expects a label that has not been turned yet.
constexpr double kQuarterPi = 0.78539816339744830962;

// Truncated toward zero without turning an infinity or NaN into an integer.
int32_t Whole(double x) {
  if (!std::isfinite(x)) return 0;
  if (x >= 2147483647.0) return 2147483647;
  if (x <= -2147483648.0) return -2147483647 - 1;
  return int32_t(x);
}

}  // namespace

// With v growing downward, a sine of 1 and a cosine of 0 carry a point 10 to the right of the
// centre to 10 below it.
void RotatePoint(double v, double h, double cv, double ch, double s, double c, double* outV, double* outH) {
  *outH = (h - ch) * c - (v - cv) * s + ch;
  *outV = (h - ch) * s + (v - cv) * c + cv;
}

bool LineDirection(LargePoint a, LargePoint b, double* s, double* c) {
  const double rise = double(b.v) - a.v, run = double(b.h) - a.h, len = std::sqrt(rise * rise + run * run);
  if (len == 0) {
    *s = 0;
    *c = 1;
    return false;
  }
  // A line that runs left has both components negated, so the text still reads to the right: from
  // (v 0, h 100) to (v 30, h 60) the length is 50, giving sine -0.6 and cosine 0.8.
  const bool forward = b.h > a.h || (b.h == a.h && b.v < a.v);
  *s = (forward ? rise : -rise) / len;
  *c = (forward ? run : -run) / len;
  return true;
}

int16_t BuildProjectedLabels(int16_t element, LargePoint a, LargePoint b, int32_t distance, int16_t angle) {
  // The same test as in LineDirection, and the two must agree: when the direction is reversed, the
  // flip moves the pivot to the opposite edge so that the label still extends from a toward b.
  const int16_t flip = (b.h > a.h || (b.h == a.h && b.v < a.v)) ? 0 : 180;
  return RotateLabelsOnLine(element, a, b, distance, angle, flip);
}

int16_t RotateLabelsOnLine(int16_t element, LargePoint a, LargePoint b, int32_t distance, int16_t angle,
                           int16_t flip) {
  double s, c;
  LineDirection(a, b, &s, &c);
  return RotateLabelOnLineToward(element, a, b, distance, angle, flip, s, c);
}

int16_t RotateLabelOnLineToward(int16_t element, LargePoint a, LargePoint b, int32_t distance, int16_t angle,
                                int16_t flip, double s, double c) {
  LabelRecord label{};
  if (int16_t err = GetLabelRec(element, &label)) return err;
  ElementRec* e = ElementAt(theEHH, element);
  if (!e) return kListNoItem;
  const LargeRect d = e->defining;
  // One subtraction is enough for a flip up to 180 and an angle up to 270: 180 + 270 = 450 becomes
  // 90.
  int pivotAngle = flip + angle;
  if (pivotAngle >= 360) pivotAngle -= 360;
  double pv, ph;
  switch (pivotAngle) {
    case 90: pv = d.bottom, ph = d.right / 2; break;
    case 180: pv = (d.bottom - label.descent) / 3 * 2, ph = d.right; break;
    case 270: pv = d.top, ph = d.right / 2; break;
    default: pv = (d.bottom - label.descent) / 3 * 2, ph = d.left; break;
  }
  // The label's own angle turns the direction further.
  double ts = s, tc = c;
  // Uses sin(x + 90) = cos x and cos(x + 90) = -sin x, so quarter turns add no rounding.
  switch (angle) {
    case 90: ts = c, tc = -s; break;
    case 180: ts = -s, tc = -c; break;
    case 270: ts = -c, tc = s; break;
    default: break;
  }
  const double corners[4][2] = {{double(d.top), double(d.left)},
                                {double(d.top), double(d.right)},
                                {double(d.bottom), double(d.left)},
                                {double(d.bottom), double(d.right)}};
  LargePoint turned[4];
  for (int k = 0; k < 4; k++) {
    double v, h;
    RotatePoint(corners[k][0], corners[k][1], pv, ph, ts, tc, &v, &h);
    turned[k] = LargePoint{Whole(v), Whole(h)};
  }
  const double rise = double(b.v) - a.v, run = double(b.h) - a.h, len = std::sqrt(rise * rise + run * run);
  const double f = len > 0 ? distance / len : 0;
  const LargePoint target{Whole(a.v + f * rise), Whole(a.h + f * run)};
  // A turn leaves its pivot in place, so the step from the unturned pivot to the target moves all
  // four corners.
  const LargePoint offset{Whole(target.v - pv), Whole(target.h - ph)};
  LargeRect bounds{turned[0].v + offset.v, turned[0].h + offset.h, turned[0].v + offset.v, turned[0].h + offset.h};
  for (int k = 1; k < 4; k++) UnionPtLRect(turned[k].v + offset.v, turned[k].h + offset.h, &bounds);
  e->bounds = bounds;
  e->defining = LargeRect{turned[0].v + offset.v, turned[0].h + offset.h, turned[1].v + offset.v,
                          turned[1].h + offset.h};
  e->origin = LargePoint{turned[2].v + offset.v, turned[2].h + offset.h};
  return 0;
}

int16_t GetLabelShifts(LargePoint p1, LargePoint p2, int16_t code, LargePoint* percent, LargePoint* fixed) {
  const double dv = double(p1.v) - p2.v, dh = double(p1.h) - p2.h;
  *percent = LargePoint{0, 0};
  *fixed = LargePoint{0, 0};
  if (dv == 0 && dh == 0) return 0;
  auto clamp = [](double x) { return x < -kQuarterPi ? -kQuarterPi : x > kQuarterPi ? kQuarterPi : x; };
  // atan of ±infinity is ±pi/2, clamped like any steep line.
  const double a1 = clamp(std::atan(dh / dv)), a2 = clamp(std::atan(dv / dh));
  // The shares run from 35 to 64, with 50 for a ratio of 0. With dv = dh = 100 both angles are 45
  // degrees and both shares 35, so code 4 gives percent (-65, 0) and fixed (-256, 512).
  auto share = [](double x) { return x < 0 ? int32_t(100 - 50 * std::cos(-x)) : int32_t(50 * std::cos(x)); };
  const int32_t A = share(a1), B = share(a2);
  switch (code) {
    case 4: case 5: case 9:
      *percent = LargePoint{A - 100, 0};
      *fixed = LargePoint{A < 40 ? -256 : A > 60 ? 256 : 0, 512};
      break;
    case 3: case 6: case 8:
      *percent = LargePoint{-A, -100};
      *fixed = LargePoint{A < 40 ? 256 : A > 60 ? -256 : 0, -512};
      break;
    case 1: case 7:
      *percent = LargePoint{-100, -B};
      *fixed = LargePoint{-512, 0};
      break;
    case 2: case 10:
      *percent = LargePoint{0, B - 100};
      *fixed = LargePoint{512, 0};
      break;
    default: break;
  }
  return 0;
}

int16_t RotateAFlatLabel(int16_t element, int16_t turn, LargePoint fixed, LargePoint percent, LargePoint anchor) {
  ElementRec* e = ElementAt(theEHH, element);
  if (!e) return 0;
  const int32_t H = e->defining.bottom - e->defining.top, W = e->defining.right - e->defining.left;
  const bool half = turn == 3;
  // A quarter turn exchanges height and width, so the percentages apply to the swapped sides: with
  // H 200 and W 1000, -50 per cent in v shifts the label by -500, half its turned height.
  const LargePoint C{(half ? H : W) * percent.v / 100 + fixed.v + anchor.v,
                     (half ? W : H) * percent.h / 100 + fixed.h + anchor.h};
  LargePoint tl, tr, bl;
  LargeRect box;
  if (turn == 2) {
    tl = {0, H}, tr = {W, H}, bl = {0, 0}, box = {0, 0, W + 256, H + 256};
  } else if (half) {
    tl = {H, W}, tr = {H, 0}, bl = {0, W}, box = {0, 0, H + 256, W + 256};
  } else {
    tl = {W, 0}, tr = {0, 0}, bl = {W, H}, box = {0, 0, W + 256, H + 256};
  }
  e->defining = LargeRect{tl.v + C.v, tl.h + C.h, tr.v + C.v, tr.h + C.h};
  e->origin = LargePoint{bl.v + C.v, bl.h + C.h};
  e->bounds = LargeRect{box.top + C.v, box.left + C.h, box.bottom + C.v, box.right + C.h};
  e->flags |= kElemLabelRotated | kElemQuarterTurn;
  return 0;
}
