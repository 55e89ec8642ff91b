// Natural cubic splines through a stroke's points and their Bezier control
// points.
#include "drawkit/freehand.h"

#include <cstdint>
#include <vector>

#include "drawkit/large_coords.h"
#include "foundation/fillhandle.h"
#include "foundation/handles.h"
#include "foundation/numeric/cubic_spline.h"
#include "foundation/numeric/numeric_memory.h"

namespace {

// The first derivative at every node of the natural cubic spline through
// (i, y[i]), i = 0 .. n-1 (the numeric library's spline), into slope. The
// last node's slope is the end derivative of the last piece. 0, or the
// spline's error (memory) with slope left as it was.
int16_t NaturalSplineSlopes(const std::vector<double>& y, std::vector<double>* slope) {
  const size_t n = y.size();
  slope->assign(n, 0.0);
  if (n < 2) return 0;
  std::vector<double> t(n);
  for (size_t i = 0; i < n; i++) t[i] = double(i);
  int16_t err = 0;
  double* pieces = CreateCubicSpline(int32_t(n), t.data(), y.data(), &err);
  if (!pieces) return err ? err : int16_t(kMemFullErr);
  for (size_t i = 0; i + 1 < n; i++) (*slope)[i] = pieces[4 * i + 1];
  const double* last = pieces + 4 * (n - 2);
  (*slope)[n - 1] = last[1] + 2 * last[2] + 3 * last[3];
  qp_cfree(pieces);
  return 0;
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
  // A spline that cannot be made ends the conversion: straight pieces
  // would be a curve the user did not draw, reported as made.
  std::vector<double> bx, by;
  if (int16_t err = NaturalSplineSlopes(x, &bx)) return err;
  if (int16_t err = NaturalSplineSlopes(y, &by)) return err;

  OwnedFill owned;
  tFillHandleControl& list = *owned.Get();
  // Three points a stroke point: the list is made its final size at once.
  if (n > size_t(INT32_MAX) / (3 * sizeof(LargePoint))) return kMemFullErr;
  if (!InitFillHandle(&list, int32_t(3 * n * sizeof(LargePoint)))) return kMemFullErr;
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
  if (err) return kMemFullErr;
  Handle result = owned.Release();
  if (!result) return kMemFullErr;
  *out = result;
  return kNoErr;
}
