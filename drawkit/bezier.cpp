// Bezier weight tables and the evaluation of one segment in fixed point, in
// double precision and into a Quartz path.
#include "drawkit/bezier.h"

#include <algorithm>
#include <vector>

#include "drawkit/dashes.h"
#include "drawkit/poly_builder.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"

// A null a marks a table that is not filled yet; the arrays come from SetupBezier and are then
// shared by all callers.
BezierWeights TenWeight = {10, nullptr, nullptr};
BezierWeights TwentyWeight = {20, nullptr, nullptr};
BezierWeights FortyWeight = {40, nullptr, nullptr};
BezierWeights EightyWeight = {80, nullptr, nullptr};

namespace {

// Selection shared by BuildBezier and BuildBezierLine; BuildCGBezier does not look at it.
BezierWeights* CurrentWeights = &FortyWeight;

// The arrays of a table, made on first use when start-up has not made them.
const BezierWeights* Ready(BezierWeights* table) {
  if (!table->a) SetupBezier(table);
  return table;
}

int16_t RoundToPixel(int64_t sum) {
  // 0x8000 is one half in 16.16, so 2.5 goes to 3 and -2.5 to -2. The clamp keeps sums beyond the
  // coordinate range from wrapping round to the other side.
  return int16_t(std::clamp<int64_t>((sum + 0x8000) >> 16, -32768, 32767));
}

}  // namespace

void SetupBezier(BezierWeights* table) {
  int16_t n = table->count;
  // Makes a repeated call harmless: the arrays stay where they are and pointers to them remain
  // good.
  if (table->a) return;
  // Kept for the whole run, like the tables of the original start-up.
  table->a = new Fixed[n + 1];
  table->b = new Fixed[n + 1];
  table->a[0] = FixRatio(1, 1);
  table->b[0] = FixRatio(0, 1);
  for (int16_t i = 1; i < n; i++) {
    Fixed t = FixRatio(i, n);
    Fixed u = kFixedOne - t;
    table->a[i] = FixMul(u, FixMul(u, u));
    // Only two of the four weights are stored, since the other two are the same values read from
    // the far end. Halfway along, a is 0.125 and b 0.375, and the four weights add up to 1.
    table->b[i] = 3 * FixMul(t, FixMul(t - kFixedOne, t - kFixedOne));
  }
  table->a[n] = 0;
  table->b[n] = 0;
}

void SetupBeziers() {
  // The 10-segment table is filled too: it is what unexpected requests select.
  SetupBezier(&TenWeight);
  SetupBezier(&TwentyWeight);
  SetupBezier(&FortyWeight);
  SetupBezier(&EightyWeight);
  CurrentWeights = &FortyWeight;
}

// The choice holds until the next call, so code that switches to 80 for output has to switch back
// itself.
void SetCurrentBezierWeight(int16_t count) {
  switch (count) {
    case 20: CurrentWeights = &TwentyWeight; break;
    case 40: CurrentWeights = &FortyWeight; break;
    case 80: CurrentWeights = &EightyWeight; break;
    default: CurrentWeights = &TenWeight; break;
  }
}

const BezierWeights* GetCurrentWeights() { return Ready(CurrentWeights); }

void ComputeSegments(Point p0, Point p1, Point p2, Point p3, Point* out,
                     const BezierWeights* table) {
  // The const is cast away because the table may still have to be filled on first use.
  table = Ready(const_cast<BezierWeights*>(table));
  int16_t n = table->count;
  const Fixed* A = table->a;
  const Fixed* B = table->b;
  out[0] = p0;
  for (int16_t i = 1; i < n; i++) {
    // The sums are 64 bits wide: a weight near 65536 times a coordinate of 32767 is already just
    // below the 32-bit limit, before the other three products are added.
    int64_t v = int64_t(A[i]) * p0.v + int64_t(B[i]) * p1.v + int64_t(B[n - i]) * p2.v +
                int64_t(A[n - i]) * p3.v;
    int64_t h = int64_t(A[i]) * p0.h + int64_t(B[i]) * p1.h + int64_t(B[n - i]) * p2.h +
                int64_t(A[n - i]) * p3.h;
    out[i] = Point{RoundToPixel(v), RoundToPixel(h)};
  }
  // The last point is copied rather than computed, so neighbouring segments meet without a
  // rounding gap.
  out[n] = p3;
}

void CGComputeCGSegments(double x0, double y0, double x1, double y1, double x2, double y2,
                         double x3, double y3, double* out, const BezierWeights* table) {
  table = Ready(const_cast<BezierWeights*>(table));
  int16_t n = table->count;
  out[0] = x0;
  out[1] = y0;
  for (int16_t i = 1; i < n; i++) {
    // Points keep their fractions here, unlike in ComputeSegments, though the weights still have
    // only 16.16 precision.
    double w0 = Fix2X(table->a[i]), w1 = Fix2X(table->b[i]);
    double w2 = Fix2X(table->b[n - i]), w3 = Fix2X(table->a[n - i]);
    out[2 * i] = w0 * x0 + w1 * x1 + w2 * x2 + w3 * x3;
    out[2 * i + 1] = w0 * y0 + w1 * y1 + w2 * y2 + w3 * y3;
  }
  out[2 * n] = x3;
  out[2 * n + 1] = y3;
}

void BuildBezier(const Point pts[4]) {
  const BezierWeights* w = GetCurrentWeights();
  std::vector<Point> out(size_t(w->count) + 1);
  ComputeSegments(pts[0], pts[1], pts[2], pts[3], out.data(), w);
  // Both ends are added, so a following segment that starts at p3 puts that point in the polygon a
  // second time.
  for (const Point& p : out) PolyPoint(p);
}

void BuildCGBezier(gfx::CGContextRef context, Rect portRect, const double pts[8]) {
  const BezierWeights* w = Ready(&EightyWeight);
  std::vector<double> out(2 * (size_t(w->count) + 1));
  CGComputeCGSegments(pts[0], pts[1], pts[2], pts[3], pts[4], pts[5], pts[6], pts[7], out.data(), w);
  double height = portRect.bottom - portRect.top;
  // Quartz counts y upwards: in a port 100 high, a y of 30 becomes 70.
  gfx::CGContextMoveToPoint(context, CGFloat(out[0]), CGFloat(height - out[1]));
  for (int16_t i = 1; i <= w->count; i++)
    gfx::CGContextAddLineToPoint(context, CGFloat(out[2 * i]), CGFloat(height - out[2 * i + 1]));
}

namespace {

// Dashes are laid out in large coordinates. On paper the point is converted by scale and then
// shifted by the printing origin and offset; in a window LocalToLarge does the whole step.
LargePoint PieceEnd(WindowRef window, Point p) {
  LargePoint out;
  if (IAmPrinting) {
    out.v = QDtoLCS(window, p.v) + PrintingOrigin.v - XPrintOffset.v;
    out.h = QDtoLCS(window, p.h) + PrintingOrigin.h - XPrintOffset.h;
  } else {
    LocalToLarge(window, p, &out);
  }
  return out;
}

}  // namespace

void BuildBezierLine(WindowRef window, const ElementRec* element, int16_t dashed,
                     const Point pts[4]) {
  const BezierWeights* w = GetCurrentWeights();
  std::vector<Point> out(size_t(w->count) + 1);
  ComputeSegments(pts[0], pts[1], pts[2], pts[3], out.data(), w);
  // The n + 1 points give n pieces, so i + 1 stays inside the array.
  for (int16_t i = 0; i < w->count; i++) {
    if (dashed) {
      DashPolyLine(window, element, PieceEnd(window, out[i]), PieceEnd(window, out[i + 1]));
    } else {
      gfx::MoveTo(out[i].h, out[i].v);
      gfx::LineTo(out[i + 1].h, out[i + 1].v);
    }
  }
}
