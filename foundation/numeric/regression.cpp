// The least-squares routines (see regression.h).
#include "foundation/numeric/regression.h"

#include <Eigen/Dense>
#include <cmath>
#include <utility>
#include <vector>

#include "foundation/numeric/numeric_memory.h"

// Fits lines and linear models by least squares and measures how well a fit matches its points.
// The straight-line fits use closed sums, while the two general fits fill a design matrix and hand
// it to ScaledLeastSquares. NMCLinearRegression moves the held parameters to the right side, fits
// the rest and lets covsrt spread the covariance. The power basis lives in a global array that
// each NMCXXX call overwrites, so its values must be used before the next call. gaussj is a
// separate solver that the fits here do not call.
double XToTheN[12];

namespace {


// Solves min |A c - b| with A's columns scaled to unit norm, by QR with
// column pivoting. False when the rank is below the column count. With cov,
// also (A^T A)^-1 of the unscaled columns.
bool ScaledLeastSquares(Eigen::MatrixXd& A, const Eigen::VectorXd& b, Eigen::VectorXd* c,
                        Eigen::MatrixXd* cov = nullptr) {
  const Eigen::Index m = A.cols();
  Eigen::VectorXd scale(m);
  for (Eigen::Index j = 0; j < m; j++) {
    const double norm = A.col(j).norm();
    // A zero column makes the system dependent, and the negated test also catches NaN.
    if (!(norm > 0) || !std::isfinite(norm)) return false;
    // The solution belongs to the scaled columns, so it is multiplied by scale again. A column 3,
    // 4 has norm 5; a scaled solution of 10 means a coefficient of 10 / 5 = 2.
    scale(j) = 1 / norm;
    A.col(j) *= scale(j);
  }
  // The Ref makes the factorization work inside A, so the caller's matrix is overwritten.
  Eigen::ColPivHouseholderQR<Eigen::Ref<Eigen::MatrixXd>> qr(A);
  if (qr.rank() < m) return false;
  *c = qr.solve(b).cwiseProduct(scale);
  if (cov) {
    // With A P = Q R for the scaled columns, (A^T A)^-1 is P R^-1 R^-T P^T. Scaling both sides
    // then returns it to the original columns.
    const Eigen::MatrixXd R = qr.matrixR().topLeftCorner(m, m).triangularView<Eigen::Upper>();
    const Eigen::MatrixXd Rinv = R.triangularView<Eigen::Upper>().solve(Eigen::MatrixXd::Identity(m, m));
    const Eigen::MatrixXd inner = qr.colsPermutation() * (Rinv * Rinv.transpose()) * qr.colsPermutation().transpose();
    *cov = scale.asDiagonal() * inner * scale.asDiagonal();
  }
  return true;
}

double SumSquaredResiduals(double a, double b, int32_t n, const double* x, const double* y) {
  double s = 0;
  for (int32_t i = 0; i < n; i++) {
    const double r = a + b * x[i] - y[i];
    s += r * r;
  }
  return s;
}

}  // namespace

double Average(const double* y, int32_t n) {
  double s = 0;
  for (int32_t i = 0; i < n; i++) s += y[i];
  return n > 0 ? s / n : 0;
}

double RSquared(double a, double b, int32_t n, const double* x, const double* y) {
  const double mean = Average(y, n);
  double total = 0;
  for (int32_t i = 0; i < n; i++) total += (y[i] - mean) * (y[i] - mean);
  return 1 - SumSquaredResiduals(a, b, n, x, y) / total;
}

double RSquaredZeroIntercept(double a, double b, int32_t n, const double* x, const double* y) {
  double total = 0;
  for (int32_t i = 0; i < n; i++) total += y[i] * y[i];
  return 1 - SumSquaredResiduals(a, b, n, x, y) / total;
}

double LinReg(double* force, double* intercept, double* slope, int32_t n, const double* x, const double* y,
              int16_t* err) {
  *err = 0;
  // force is both input and output: the request must be read before the result overwrites it.
  const bool origin = *force == -1.0;
  double a = 0, b = 0;
  if (origin) {
    double sxx = 0, sxy = 0;
    for (int32_t i = 0; i < n; i++) sxx += x[i] * x[i], sxy += x[i] * y[i];
    if (n < 1 || !(sxx > 0)) *err = kFitNotComputable;
    else b = sxy / sxx;
  } else {
    // Sums about the means keep the digits a raw sum of squares cancels.
    const double mx = Average(x, n), my = Average(y, n);
    double sxx = 0, sxy = 0;
    // For x = 1, 2, 3 and y = 2, 4, 6 the means are 2 and 4, sxx is 2 and sxy is 4, giving slope 2
    // and intercept 0.
    for (int32_t i = 0; i < n; i++) sxx += (x[i] - mx) * (x[i] - mx), sxy += (x[i] - mx) * (y[i] - my);
    if (n < 1 || !(sxx > 0)) *err = kFitNotComputable;
    else b = sxy / sxx, a = my - b * mx;
  }
  // On failure every result becomes NaN, including force, so a later call must set force again.
  if (*err) {
    *intercept = *slope = *force = NAN;
    return NAN;
  }
  *intercept = a;
  *slope = b;
  // The residual standard deviation has one degree of freedom per fitted
  // coefficient taken away: two for a free line, one through the origin.
  const int32_t fitted = origin ? 1 : 2;
  *force = n > fitted ? std::sqrt(SumSquaredResiduals(a, b, n, x, y) / (n - fitted)) : 0;
  // The measure follows the model: about zero for a line through the origin, about the mean for a
  // free one.
  return origin ? RSquaredZeroIntercept(a, b, n, x, y) : RSquared(a, b, n, x, y);
}

double WeightedLinReg(double* force, double* intercept, double* slope, int32_t n, const double* x, const double* y,
                      int16_t* err) {
  *err = 0;
  double sw = 0, swx = 0, swy = 0;
  for (int32_t i = 0; i < n; i++) {
    // The weight is y squared, so a point with y = 0 has no influence at all.
    const double w = y[i] * y[i];
    sw += w, swx += w * x[i], swy += w * y[i];
  }
  // Zero total weight is only bridged here to avoid dividing by it; the check after the second
  // loop reports it.
  const double mx = sw > 0 ? swx / sw : 0, my = sw > 0 ? swy / sw : 0;
  double sxx = 0, sxy = 0, syy = 0;
  for (int32_t i = 0; i < n; i++) {
    const double w = y[i] * y[i];
    sxx += w * (x[i] - mx) * (x[i] - mx), sxy += w * (x[i] - mx) * (y[i] - my), syy += w * (y[i] - my) * (y[i] - my);
  }
  const bool origin = *force == -1.0;
  if (!(sw > 0) || !(sxx > 0)) {
    *err = kFitNotComputable;
    *intercept = *slope = *force = NAN;
    return NAN;
  }
  *slope = sxy / sxx;
  *intercept = origin ? 0 : my - *slope * mx;
  *force = 0;
  // No weighted spread in y means a level line meets the weighted points, which counts as a full
  // correlation.
  return syy > 0 ? sxy * sxy / (sxx * syy) : 1;
}

void MultipleLinReg(double* coef, int16_t m, const BasisFunction* funcs, int32_t n, const double* x, const double* y,
                    int16_t* err) {
  *err = 0;
  // Fewer points than coefficients cannot determine them, so this gets the same code as dependent
  // columns.
  if (m < 1 || n < m) {
    *err = 155;
    return;
  }
  Eigen::MatrixXd A(n, m);
  Eigen::VectorXd b(n), c;
  // Column by column: the matrix is stored by columns.
  A.col(0).setOnes();
  for (int16_t j = 1; j < m; j++)
    for (int32_t i = 0; i < n; i++) A(i, j) = funcs[j](x[i]);
  for (int32_t i = 0; i < n; i++) b(i) = y[i];
  // coef is written only after success, so it keeps its old values on an error.
  if (!ScaledLeastSquares(A, b, &c)) {
    *err = 155;
    return;
  }
  for (int16_t j = 0; j < m; j++) coef[j] = c(j);
}

double** matrix(int32_t rows, int32_t cols) {
  if (rows < 0 || cols < 0) return nullptr;
  // The spare two rows and columns leave room for indices from 1. matrix(3, 2) has 5 row pointers
  // and rows of 4 doubles, so m[1][1] is block[5].
  double** rowsOf = static_cast<double**>(qp_calloc(rows + 2, int32_t(sizeof(double*))));
  if (!rowsOf) return nullptr;
  double* block = static_cast<double*>(qp_calloc((rows + 2) * (cols + 2), int32_t(sizeof(double))));
  if (!block) {
    qp_free(rowsOf);
    return nullptr;
  }
  for (int32_t i = 0; i < rows + 2; i++) rowsOf[i] = block + (cols + 2) * i;
  return rowsOf;
}

void free_matrix(double** m) {
  if (!m) return;
  // Row 0 points at the start of the shared block, so it must be freed before the table that holds
  // it.
  qp_free(m[0]);
  qp_free(m);
}

void NMCXXX(double x, double** afunc, int16_t n) {
  XToTheN[1] = 1;
  // The bound of 12 keeps writes inside the array. For x = 2 the entries from index 1 on are 1, 2,
  // 4.
  for (int16_t k = 2; k <= n && k < 12; k++) XToTheN[k] = x * XToTheN[k - 1];
  *afunc = XToTheN;
}

int16_t NMCLinearRegression(int32_t ndat, const double* x, const double* y, const double* sig, double* a, int16_t ma,
                            int16_t* lista, int16_t mfit, double** covar, double* chisq, NMCBasis funcs) {
  if (ndat < 2 || ma < 2 || ma < mfit || mfit < 0) return 7;
  std::vector<int16_t> seen(size_t(ma) + 1, 0);
  for (int16_t k = 1; k <= mfit; k++) {
    // The entry is range-checked before it indexes seen, and an entry out of range gets the same
    // code as a repeated one.
    if (lista[k] < 1 || lista[k] > ma || seen[size_t(lista[k])]) return 1;
    seen[size_t(lista[k])] = 1;
  }
  int16_t count = mfit;
  // The held parameters are appended in ascending order to the caller's list, which needs room for
  // ma entries after its unused index 0.
  for (int16_t j = 1; j <= ma; j++)
    if (!seen[size_t(j)]) lista[++count] = j;
  if (count != ma) return 2;
  for (int16_t j = 1; j <= ma; j++)
    for (int16_t k = 1; k <= ma; k++) covar[j][k] = 0;
  int16_t result = 0;
  double* afunc = nullptr;
  if (mfit > 0) {
    Eigen::MatrixXd A(ndat, mfit);
    Eigen::VectorXd b(ndat), c;
    for (int32_t i = 1; i <= ndat; i++) {
      funcs(x[i], &afunc, ma);
      double ym = y[i];
      // The held terms are known, so they are taken off y and only the fitted ones remain to be
      // solved.
      for (int16_t k = int16_t(mfit + 1); k <= ma; k++) ym -= a[lista[k]] * afunc[lista[k]];
      // Dividing the row and its right side by sig makes the plain sum of squares equal
      // chi-square; sig must not be zero.
      const double w = 1 / sig[i];
      for (int16_t j = 1; j <= mfit; j++) A(i - 1, j - 1) = afunc[lista[j]] * w;
      b(i - 1) = ym * w;
    }
    Eigen::MatrixXd cov;
    if (ScaledLeastSquares(A, b, &c, &cov)) {
      for (int16_t j = 1; j <= mfit; j++) {
        a[lista[j]] = c(j - 1);
        for (int16_t k = 1; k <= mfit; k++) covar[j][k] = cov(j - 1, k - 1);
      }
    } else {
      // a keeps its starting values and covar its zeros; chisq below is still computed, from those
      // values.
      result = 4;
    }
  }
  *chisq = 0;
  for (int32_t i = 1; i <= ndat; i++) {
    funcs(x[i], &afunc, ma);
    double s = 0;
    for (int16_t k = 1; k <= ma; k++) s += a[k] * afunc[k];
    const double r = (y[i] - s) / sig[i];
    *chisq += r * r;
  }
  if (mfit > 0) covsrt(covar, ma, lista, mfit);
  return result;
}

int16_t gaussj(double** a, int16_t n, double** b, int16_t m) {
  std::vector<int16_t> indxc(size_t(n) + 1), indxr(size_t(n) + 1), ipiv(size_t(n) + 1, 0);
  int16_t irow = 0, icol = 0;
  for (int16_t i = 1; i <= n; i++) {
    double big = 0;
    for (int16_t j = 1; j <= n; j++)
      if (ipiv[size_t(j)] != 1)
        for (int16_t k = 1; k <= n; k++) {
          if (ipiv[size_t(k)] == 0) {
            // Accepting equality lets an all-zero remainder still choose a pivot, which the zero
            // test further down then rejects.
            if (std::fabs(a[j][k]) >= big) big = std::fabs(a[j][k]), irow = j, icol = k;
          } else if (ipiv[size_t(k)] > 1) {
            return 3;
          }
        }
    ++ipiv[size_t(icol)];
    if (ipiv[size_t(icol)] > 1) return 3;
    // Swapping rows brings the pivot to the diagonal. The positions are recorded because this
    // permutes the columns of the inverse.
    if (irow != icol) {
      for (int16_t l = 1; l <= n; l++) std::swap(a[irow][l], a[icol][l]);
      for (int16_t l = 1; l <= m; l++) std::swap(b[irow][l], b[icol][l]);
    }
    indxr[size_t(i)] = irow;
    indxc[size_t(i)] = icol;
    if (a[icol][icol] == 0) return 4;
    const double pivinv = 1 / a[icol][icol];
    // Storing 1 before scaling builds the inverse in the matrix's own space. With n = 1, a = 4 and
    // b = 8, a becomes 0.25 and b becomes 2.
    a[icol][icol] = 1;
    for (int16_t l = 1; l <= n; l++) a[icol][l] *= pivinv;
    for (int16_t l = 1; l <= m; l++) b[icol][l] *= pivinv;
    for (int16_t ll = 1; ll <= n; ll++)
      if (ll != icol) {
        const double dum = a[ll][icol];
        a[ll][icol] = 0;
        for (int16_t l = 1; l <= n; l++) a[ll][l] -= a[icol][l] * dum;
        for (int16_t l = 1; l <= m; l++) b[ll][l] -= b[icol][l] * dum;
      }
  }
  // The column exchanges are undone in reverse order, since later swaps were made on top of
  // earlier ones.
  for (int16_t l = n; l >= 1; l--)
    if (indxr[size_t(l)] != indxc[size_t(l)])
      for (int16_t k = 1; k <= n; k++) std::swap(a[k][indxr[size_t(l)]], a[k][indxc[size_t(l)]]);
  return 0;
}

void covsrt(double** covar, int16_t ma, const int16_t* lista, int16_t mfit) {
  for (int16_t j = 1; j < ma; j++)
    for (int16_t i = int16_t(j + 1); i <= ma; i++) covar[i][j] = 0;
  // Off-diagonal values go to the lower triangle at their parameter numbers, so the packed upper
  // ones stay intact while being read. With lista = 3, 1 the value at (1, 2) moves to (3, 1).
  for (int16_t i = 1; i < mfit; i++)
    for (int16_t j = int16_t(i + 1); j <= mfit; j++) {
      if (lista[j] > lista[i]) covar[lista[j]][lista[i]] = covar[i][j];
      else covar[lista[i]][lista[j]] = covar[i][j];
    }
  // The variances are parked in row 1 while the diagonal is cleared; the first is saved apart
  // because clearing (1, 1) would destroy it.
  const double first = covar[1][1];
  for (int16_t j = 1; j <= ma; j++) {
    covar[1][j] = covar[j][j];
    covar[j][j] = 0;
  }
  covar[lista[1]][lista[1]] = first;
  for (int16_t j = 2; j <= mfit; j++) covar[lista[j]][lista[j]] = covar[1][j];
  // Mirroring last replaces the packed and parked values left in the upper triangle.
  for (int16_t j = 2; j <= ma; j++)
    for (int16_t i = 1; i < j; i++) covar[i][j] = covar[j][i];
}

double AveError(FitModel f, int16_t count, const double* p, int32_t n, const double* x, const double* y) {
  double s = 0;
  for (int32_t i = 0; i < n; i++) s += std::fabs(f(x[i], count, p) - y[i]);
  return n > 0 ? s / n : 0;
}

double MaxError(FitModel f, int16_t count, const double* p, int32_t n, const double* x, const double* y) {
  double s = 0;
  // fmax passes over a NaN operand, so a point whose deviation is NaN does not affect the maximum.
  for (int32_t i = 0; i < n; i++) s = std::fmax(s, std::fabs(f(x[i], count, p) - y[i]));
  return s;
}

double RMSError(FitModel f, int16_t count, const double* p, int32_t n, const double* x, const double* y) {
  double s = 0;
  for (int32_t i = 0; i < n; i++) {
    const double d = f(x[i], count, p) - y[i];
    s += d * d;
  }
  // The mean is over all n points, without the degrees of freedom LinReg takes away.
  return n > 0 ? std::sqrt(s / n) : 0;
}
