// Natural cubic splines through a stroke's points and their Bezier control
// points.
#include "drawkit/freehand.h"

#include <vector>

#include "drawkit/large_coords.h"
#include "foundation/fillhandle.h"
#include "foundation/handles.h"

namespace {

// The first derivative at every node of the natural cubic spline through
// (i, y[i]), i = 0 .. n-1, unit spacing: second derivatives zero at both ends,
// the tridiagonal system solved by elimination. The last node's slope is the
// end derivative of the last piece.
std::vector<double> NaturalSplineSlopes(const std::vector<double>& y) {
  size_t n = y.size();
  std::vector<double> slope(n, 0.0);
  if (n < 2) return slope;
  std::vector<double> m(n, 0.0);  // second derivatives
  if (n > 2) {
    // M[i-1] + 4 M[i] + M[i+1] = 6 (y[i+1] - 2 y[i] + y[i-1]), i = 1 .. n-2.
    std::vector<double> diag(n, 4.0), rhs(n, 0.0);
    for (size_t i = 1; i + 1 < n; i++) rhs[i] = 6.0 * (y[i + 1] - 2.0 * y[i] + y[i - 1]);
    for (size_t i = 2; i + 1 < n; i++) {
      double f = 1.0 / diag[i - 1];
      diag[i] -= f;
      rhs[i] -= f * rhs[i - 1];
    }
    for (size_t i = n - 2; i >= 1; i--) {
      m[i] = (rhs[i] - (i + 2 < n ? m[i + 1] : 0.0)) / diag[i];
      if (i == 1) break;
    }
  }
  for (size_t i = 0; i + 1 < n; i++) slope[i] = (y[i + 1] - y[i]) - (2.0 * m[i] + m[i + 1]) / 6.0;
  slope[n - 1] = (y[n - 1] - y[n - 2]) + (m[n - 2] + 2.0 * m[n - 1]) / 6.0;
  return slope;
}

int16_t Emit(tFillHandleControl* out, double v, double h) {
  LargePoint p{int32_t(v), int32_t(h)};  // toward zero
  return FillHandle(out, &p, sizeof p);
}

}  // namespace

OSErr Pt2Bez(Handle points, Handle* out) {
  if (!IsValidHdl(points)) return kParamErr;
  size_t n = size_t(mem::GetSize(points)) / sizeof(LargePoint);
  if (n == 0) return kParamErr;
  std::vector<double> x(n), y(n);
  const LargePoint* p = reinterpret_cast<const LargePoint*>(*points);
  for (size_t i = 0; i < n; i++) {
    x[i] = p[i].h;
    y[i] = p[i].v;
  }
  std::vector<double> bx = NaturalSplineSlopes(x), by = NaturalSplineSlopes(y);

  tFillHandleControl list = {};
  if (!InitFillHandle(&list, 400)) return kMemFullErr;
  int16_t err = 0;
  for (size_t i = 0; i < n && !err; i++) {
    if (i == 0) {
      err = Emit(&list, y[0], x[0]);
    } else {
      if (!err) err = Emit(&list, y[i - 1] + by[i - 1] / 3.0, x[i - 1] + bx[i - 1] / 3.0);
      if (!err) err = Emit(&list, y[i] - by[i] / 3.0, x[i] - bx[i] / 3.0);
    }
    if (!err) err = Emit(&list, y[i], x[i]);
    if (!err && i == n - 1) err = Emit(&list, y[i], x[i]);
  }
  if (err) {
    DestroyFillHandle(&list);
    return kMemFullErr;
  }
  Handle result = EndFillHandle(&list);
  if (!result) {
    DestroyFillHandle(&list);
    return kMemFullErr;
  }
  *out = result;
  return kNoErr;
}
