// The natural cubic spline (see cubic_spline.h).
#include "foundation/numeric/cubic_spline.h"

#include <vector>

#include "foundation/numeric/numeric_memory.h"
#include "foundation/numeric/regression.h"
#include "platform/memory/memory.h"

// Builds a natural cubic spline as one flat block and evaluates it piece by piece. Creation
// rejects unusable abscissas, solves for the quadratic coefficients and derives the others from
// them. Evaluation needs that block with the same x and n, since the block holds no abscissas. The
// index search stands apart and shares no state with either.
double* CreateCubicSpline(int32_t n, const double* x, const double* y, int16_t* err) {
  if (n < 2) {
    *err = kFitNotComputable;
    return nullptr;
  }
  for (int32_t i = 0; i + 1 < n; i++)
    if (!(x[i + 1] > x[i])) {
      *err = kFitNotComputable;
      return nullptr;
    }
  double* block = static_cast<double*>(qp_calloc(n, 4 * int32_t(sizeof(double))));
  if (!block) {
    *err = int16_t(mem::LastError());
    return nullptr;
  }
  // c starts as zeros and the solve writes only its inner entries, so both ends keep the natural
  // condition. With two points the solve loops are empty and the piece is a straight line.
  std::vector<double> h(size_t(n - 1)), l(size_t(n), 1), z(size_t(n), 0), c(size_t(n), 0);
  for (int32_t i = 0; i + 1 < n; i++) h[size_t(i)] = x[i + 1] - x[i];
  // Forward elimination of the tridiagonal system in c(1) ... c(n - 2);
  // c(0) = 0 is fixed, so the first row has nothing above it to eliminate.
  for (int32_t i = 1; i + 1 < n; i++) {
    const size_t k = size_t(i);
    const double rhs = 3 * (y[i + 1] - y[i]) / h[k] - 3 * (y[i] - y[i - 1]) / h[k - 1];
    l[k] = 2 * (x[i + 1] - x[i - 1]);
    z[k] = rhs;
    if (i > 1) {
      l[k] -= h[k - 1] * h[k - 1] / l[k - 1];
      z[k] -= h[k - 1] * z[k - 1] / l[k - 1];
    }
  }
  for (int32_t i = n - 2; i >= 1; i--) c[size_t(i)] = (z[size_t(i)] - h[size_t(i)] * c[size_t(i) + 1]) / l[size_t(i)];
  for (int32_t i = 0; i + 1 < n; i++) {
    const size_t k = size_t(i);
    double* p = block + 4 * k;
    p[0] = y[i];
    p[1] = (y[i + 1] - y[i]) / h[k] - h[k] * (2 * c[k] + c[k + 1]) / 3;
    p[2] = c[k];
    p[3] = (c[k + 1] - c[k]) / (3 * h[k]);
  }
  block[4 * size_t(n - 1) + 2] = c[size_t(n - 1)];
  return block;
}

double ComputeCubicSpline(int32_t n, double t, const double* x, const double* block) {
  // i ends at n - 1 at most, which keeps the piece index within n - 2. For x = 0, 1, 2 and t = 1,
  // i ends at 2: piece 1 with u = 0.
  int32_t i = 1;
  while (i <= n - 2 && !(x[i] > t)) i++;
  const double* p = block + 4 * size_t(i - 1);
  const double u = t - x[i - 1];
  return p[0] + u * (p[1] + u * (p[2] + u * p[3]));
}

int32_t GetRangeIndex(const double* t, const double* list, int32_t n) {
  int32_t lo = 0, hi = n - 1;
  if (n < 1) return 0;
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (list[mid] == *t) return mid;
    if (list[mid] < *t) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}
