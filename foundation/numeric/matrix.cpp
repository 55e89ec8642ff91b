// The dense matrix routines (see matrix.h).
#include "foundation/numeric/matrix.h"

#include <cmath>

#include "foundation/numeric/numeric_memory.h"
#include "platform/memory/memory.h"

namespace {

// Stores matrices as a table of separately allocated rows and reduces, inverts and back-solves
// them. RowReductionM copies the source, then for each pivot FindPivot settles the column and
// reorders perm, and EliminateRow clears the other rows through perm. FinishReduction applies the
// permutation to the result once. The helpers share the caller's buffers through a Reduction, so
// perm must hold valid row numbers before a pivot routine runs. Matrices passed as destinations
// must have been initialized, because their old storage is freed or reused.
bool HasStorage(const Matrix* m) { return m && m->data && m->rows > 0 && m->cols > 0; }

int16_t MemErr() {
  // A zero from LastError is replaced, so a failed allocation is not reported as success.
  const int16_t e = int16_t(mem::LastError());
  return e ? e : int16_t(-108);
}

// Checks the permutation entries; 0 or 180.
int16_t CheckPerm(const Matrix* m, const int16_t* perm) {
  // Row data is reached through perm, so an entry outside the matrix would index past the row
  // table.
  for (int16_t i = 0; i < m->rows; i++)
    if (perm[i] < 0 || perm[i] >= m->rows) return kMatBadPermutation;
  return 0;
}

// The common checks of the pivot routines.
int16_t PivotChecks(const Matrix* m, int16_t row, int16_t col, const int16_t* perm) {
  if (!HasStorage(m)) return kMatNoStorage;
  if (row - 1 > m->rows || col - 1 > m->cols || row - 1 < 0 || col - 1 < 0) return kMatPivotOutside;
  return CheckPerm(m, perm);
}

void Exchange(int16_t* perm, int16_t a, int16_t b, int16_t* sign) {
  // a and b are positions in perm, not row numbers. Exchanging a position with itself must leave
  // the sign alone, since no row order changes.
  if (a == b) return;
  const int16_t t = perm[a];
  perm[a] = perm[b];
  perm[b] = t;
  *sign = int16_t(-*sign);
}

// Partial and scaled pivoting: the largest (scaled) entry at or below row,
// a later row winning only when strictly larger.
int16_t LargestPivot(Matrix* m, int16_t row, int16_t col, double tol, const double* scale, int16_t* perm,
                     int16_t* sign, int16_t* err) {
  *err = PivotChecks(m, row, col, perm);
  if (*err) return col;
  int16_t r = int16_t(row - 1), c = int16_t(col - 1), best = r;
  for (;;) {
    // Starting below zero lets a column of zeros still choose a row. For magnitudes 2, 5, 5 the
    // second row wins, as the tie does not replace it.
    double largest = -1;
    best = r;
    for (int16_t i = r; i < m->rows; i++) {
      double v = std::fabs(m->data[perm[i]][c]);
      if (scale) v = scale[perm[i]] != 0 ? v / scale[perm[i]] : 0;
      if (v > largest) largest = v, best = i;
    }
    // The search moves right while a column offers nothing above tol, but the last column is
    // accepted as it is. RowReductionM therefore tests the pivot's size again.
    if (largest > tol || c + 1 >= m->cols) break;
    c++;
  }
  Exchange(perm, r, best, sign);
  return int16_t(c + 1);
}

}  // namespace

Matrix InitM(int16_t* err) {
  *err = 0;
  return Matrix{0, 0, nullptr};
}

void DeallocateM(Matrix* m, int16_t* err) {
  *err = 0;
  // rows tells how many row pointers to free, and null ones are ignored, so a partly allocated
  // matrix can be released too. Clearing the struct afterwards makes a second call harmless.
  if (m->data) {
    for (int16_t i = 0; i < m->rows; i++) qp_free(m->data[i]);
    qp_free(m->data);
  }
  *m = Matrix{0, 0, nullptr};
}

void AllocateM(Matrix* m, int16_t rows, int16_t cols, int16_t* err) {
  *err = 0;
  if (rows < 1 || cols < 1) {
    DeallocateM(m, err);
    *err = kMatNoStorage;
    return;
  }
  // Storage of the right shape is kept with its old values. A caller that needs zeros has to free
  // it first, as MakeZeroM does.
  if (m->data && m->rows == rows && m->cols == cols) return;
  DeallocateM(m, err);
  m->data = static_cast<double**>(qp_calloc(rows, int32_t(sizeof(double*))));
  if (!m->data) {
    *err = MemErr();
    return;
  }
  // The sizes are set before the rows are allocated, so that DeallocateM can find the rows
  // obtained if a later one fails.
  m->rows = rows;
  m->cols = cols;
  for (int16_t i = 0; i < rows; i++) {
    m->data[i] = static_cast<double*>(qp_calloc(cols, int32_t(sizeof(double))));
    if (!m->data[i]) {
      *err = MemErr();
      return;
    }
  }
}

void CopyM(Matrix* dst, const Matrix* src, int16_t* err) {
  *err = 0;
  if (!HasStorage(src)) {
    *err = kMatNoStorage;
    return;
  }
  // Copying a matrix onto itself is complete already; this lets RowReductionM work in place when
  // dst is src.
  if (dst == src) return;
  AllocateM(dst, src->rows, src->cols, err);
  if (*err) return;
  for (int16_t i = 0; i < src->rows; i++)
    for (int16_t j = 0; j < src->cols; j++) dst->data[i][j] = src->data[i][j];
}

void MakeZeroM(Matrix* m, int16_t rows, int16_t cols, int16_t* err) {
  DeallocateM(m, err);
  AllocateM(m, rows, cols, err);
}

void MakeIdentityM(Matrix* m, int16_t n, int16_t* err) {
  MakeZeroM(m, n, n, err);
  if (*err) return;
  for (int16_t i = 0; i < n; i++) m->data[i][i] = 1;
}

void SwitchRowsM(Matrix* dst, const Matrix* src, const int16_t* perm, int16_t* err) {
  *err = 0;
  if (!HasStorage(src)) {
    *err = kMatNoStorage;
    return;
  }
  if ((*err = CheckPerm(src, perm))) return;
  // The result is built apart from dst, so dst may be src and keeps its contents if allocation
  // fails.
  Matrix out = InitM(err);
  AllocateM(&out, src->rows, src->cols, err);
  if (*err) return;
  // With perm = 2, 0, 1 the result's first row is the source's row 2, then come rows 0 and 1.
  for (int16_t i = 0; i < src->rows; i++)
    for (int16_t j = 0; j < src->cols; j++) out.data[i][j] = src->data[perm[i]][j];
  int16_t ignored = 0;
  // dst takes over the row table of out, so out must not be freed here.
  DeallocateM(dst, &ignored);
  *dst = out;
}

int16_t SimplePivotM(Matrix* m, int16_t row, int16_t col, double tol, int16_t* perm, int16_t* sign, int16_t* err) {
  *err = PivotChecks(m, row, col, perm);
  if (*err) return col;
  const int16_t r = int16_t(row - 1);
  int16_t c = int16_t(col - 1);
  // An entry already in place is kept if it is not exactly zero, even below tol; only the search
  // that follows applies the tolerance.
  if (c < m->cols && m->data[perm[r]][c] != 0) return col;
  for (; c < m->cols; c++)
    for (int16_t i = r; i < m->rows; i++)
      if (std::fabs(m->data[perm[i]][c]) >= tol) {
        Exchange(perm, r, i, sign);
        return int16_t(c + 1);
      }
  // No entry reached tol: the last column is answered and perm stays unchanged.
  return int16_t(m->cols);
}

int16_t PartialPivotM(Matrix* m, int16_t row, int16_t col, double tol, int16_t* perm, int16_t* sign,
                      int16_t* err) {
  return LargestPivot(m, row, col, tol, nullptr, perm, sign, err);
}

int16_t ScaledPivotM(Matrix* m, int16_t row, int16_t col, double tol, const double* scale, int16_t* perm,
                     int16_t* sign, int16_t* err) {
  return LargestPivot(m, row, col, tol, scale, perm, sign, err);
}

void GaussElimM(Matrix* dst, const Matrix* src, double tol, int16_t rule, int16_t* err) {
  // The sign only matters for a determinant, so it is dropped here.
  int16_t sign = 1;
  RowReductionM(dst, src, tol, rule, &sign, kReduceEchelon, err);
}

namespace {

// What one row reduction works on: the matrix reduced in place, the inverse
// built beside it, the row permutation and the rows' scales.
struct Reduction {
  Matrix* dst;
  // Holds the growing inverse, starting from the identity. For the other kinds it stays empty
  // until FinishReduction uses it to reorder rows.
  Matrix* w;
  int16_t* perm;
  // Filled only under scaled pivoting; the other rules do not read it.
  double* scale;
  double tol;
  int16_t rule, kind, rows, cols;
  int16_t* sign;
};

// Each row's largest magnitude, the scale of scaled pivoting; an error when
// a row is all but zero.
void RowScales(const Reduction& x, int16_t* err) {
  for (int16_t i = 0; i < x.rows && !*err; i++) {
    double s = 0;
    // Columns past the square part, such as an augmented right side, do not count towards the
    // scale.
    for (int16_t j = 0; j < x.rows && j < x.cols; j++) s = std::fmax(s, std::fabs(x.dst->data[i][j]));
    x.scale[i] = s;
    if (s < x.tol) *err = kMatScaleTooSmall;
  }
}

// Row target less the pivot row pr times the factor that clears column c
// (and the same on the inverse).
void EliminateRow(const Reduction& x, int16_t target, int16_t pr, int16_t c) {
  double** a = x.dst->data;
  const int16_t* perm = x.perm;
  const double f = a[perm[target]][c] / a[perm[pr]][c];
  // The entry is set to zero outright because the subtraction could leave a rounding residue,
  // which later tests against zero would take for a value.
  a[perm[target]][c] = 0;
  for (int16_t j = int16_t(c + 1); j < x.cols; j++) {
    a[perm[target]][j] -= f * a[perm[pr]][j];
    if (std::fabs(a[perm[target]][j]) < x.tol) a[perm[target]][j] = 0;
  }
  // The inverse needs the whole row, as its entries left of column c may already be non-zero.
  // These entries are not rounded to zero by tol.
  if (x.kind == kReduceInvert)
    for (int16_t j = 0; j < x.rows; j++) x.w->data[perm[target]][j] -= f * x.w->data[perm[pr]][j];
}

// The pivot column for row r from column c by the rule; false to pass on to
// the next column without pivoting (no pivot here and none below).
bool FindPivot(const Reduction& x, int16_t r, int16_t* c, int16_t* err) {
  double** a = x.dst->data;
  // Without pivoting a usable entry lower down is an error. True is returned with it, so the
  // caller must test *err before using the column.
  if (x.rule == kPivotNone) {
    if (std::fabs(a[x.perm[r]][*c]) >= x.tol) return true;
    for (int16_t i = int16_t(r + 1); i < x.rows; i++)
      if (std::fabs(a[x.perm[i]][*c]) >= x.tol) {
        *err = kMatNoPivoting;
        return true;
      }
    return false;
  }
  int16_t pivotErr = 0;
  const int16_t row = int16_t(r + 1), col = int16_t(*c + 1);
  const int16_t pc = x.rule == kPivotSimple    ? SimplePivotM(x.dst, row, col, x.tol, x.perm, x.sign, &pivotErr)
                     : x.rule == kPivotPartial ? PartialPivotM(x.dst, row, col, x.tol, x.perm, x.sign, &pivotErr)
                                               : ScaledPivotM(x.dst, row, col, x.tol, x.scale, x.perm, x.sign, &pivotErr);
  *c = int16_t(pc - 1);
  return true;
}

// The reduced rows put back in order, or for an inverse each row divided by
// its pivot and the inverse's rows put in order; a singular matrix is an
// error.
void FinishReduction(const Reduction& x, int16_t* err) {
  double** a = x.dst->data;
  const int16_t last = int16_t(x.rows - 1);
  // The last diagonal entry decides singularity; a matrix with more rows than columns has none and
  // counts as singular.
  const bool lastSmall = last >= x.cols || std::fabs(a[x.perm[last]][last]) < x.tol;
  if (x.kind == kReduceInvert) {
    if (lastSmall) {
      *err = kMatSingularInverse;
      return;
    }
    // The reduced matrix is diagonal by now, so dividing the inverse's rows by the pivots finishes
    // it. The diagonal itself is left alone because dst is replaced next.
    for (int16_t i = 0; i < x.rows; i++) {
      const double d = a[x.perm[i]][i];
      for (int16_t j = 0; j < x.rows; j++) x.w->data[x.perm[i]][j] /= d;
    }
    SwitchRowsM(x.dst, x.w, x.perm, err);
  } else if (lastSmall) {
    *err = kMatSingular;
  } else {
    // w serves as scratch for the ordered rows, and the copy back reuses dst's storage, since the
    // shapes match.
    SwitchRowsM(x.w, x.dst, x.perm, err);
    if (!*err) CopyM(x.dst, x.w, err);
  }
}

}  // namespace

void RowReductionM(Matrix* dst, const Matrix* src, double tol, int16_t rule, int16_t* sign, int16_t kind,
                   int16_t* err) {
  *err = 0;
  const bool stored = HasStorage(src);
  const bool badRule = rule < 0 || rule > 3;
  const bool nonSquareInverse = kind == kReduceInvert && stored && src->rows != src->cols;
  if (!stored || badRule || nonSquareInverse) {
    *err = nonSquareInverse ? kMatNotSquare : badRule ? kMatUnknownRule : (kind >= 0 && kind <= 2) ? kMatNoStorage
                                                                                                   : kMatUnknownKind;
    return;
  }
  CopyM(dst, src, err);
  if (*err) return;
  const int16_t rows = dst->rows, cols = dst->cols;
  Matrix w = InitM(err);
  if (kind == kReduceInvert) MakeIdentityM(&w, rows, err);
  if (*err) return;
  int16_t* perm = static_cast<int16_t*>(qp_malloc(rows * int32_t(sizeof(int16_t))));
  double* scale = static_cast<double*>(qp_malloc(rows * int32_t(sizeof(double))));
  // A failed allocation does not return here: the steps below are skipped and the shared cleanup
  // frees whatever was obtained.
  if (!perm || !scale) *err = MemErr();
  const Reduction x{dst, &w, perm, scale, tol, rule, kind, rows, cols, sign};
  for (int16_t i = 0; !*err && i < rows; i++) perm[i] = i;
  if (!*err && rule == kPivotScaled) RowScales(x, err);
  // Pivoting changes perm only, so this row table stays valid through the whole loop.
  double** a = dst->data;
  int16_t r = 0, c = 0;
  while (!*err && r < rows && c < cols) {
    // No pivot in this column: move right but stay on the same row.
    if (!FindPivot(x, r, &c, err)) {
      c++;
      continue;
    }
    if (*err) break;
    // An inverse needs each pivot on the diagonal, so a skipped column already proves the matrix
    // singular.
    if (kind == kReduceInvert && c != r) {
      *err = kMatSingularInverse;
      break;
    }
    if (std::fabs(a[perm[r]][c]) >= tol) {
      for (int16_t i = int16_t(r + 1); i < rows; i++)
        if (a[perm[i]][c] != 0) EliminateRow(x, i, r, c);
      // Clearing above the pivot as well leaves a diagonal form in the pivot columns, which
      // inversion relies on.
      if (kind != kReduceEchelon)
        for (int16_t i = int16_t(r - 1); i >= 0; i--)
          if (a[perm[i]][c] != 0) EliminateRow(x, i, r, c);
    } else {
      a[perm[r]][c] = 0;
    }
    r++;
    c++;
  }
  if (!*err) FinishReduction(x, err);
  qp_free(perm);
  qp_free(scale);
  int16_t ignored = 0;
  DeallocateM(&w, &ignored);
}

void BacksubM(Matrix* x, const Matrix* u, int16_t* err) {
  *err = 0;
  if (!HasStorage(u)) {
    *err = kMatNoStorage;
    return;
  }
  const int16_t n = u->rows;
  if (u->cols != n + 1) {
    *err = kMatNotAugmented;
    return;
  }
  // The divisors are tested before anything is allocated, and only against exact zero.
  for (int16_t i = 0; i < n; i++)
    if (u->data[i][i] == 0) {
      *err = kMatSingular;
      return;
    }
  Matrix out = InitM(err);
  AllocateM(&out, n, 1, err);
  if (*err) return;
  // Solving from the bottom up makes each later unknown available. For rows 2 1 5 and 0 3 3, the
  // second unknown is 3 / 3 = 1 and the first is (5 - 1) / 2 = 2.
  for (int16_t i = int16_t(n - 1); i >= 0; i--) {
    double s = u->data[i][n];
    for (int16_t j = int16_t(i + 1); j < n; j++) s -= u->data[i][j] * out.data[j][0];
    out.data[i][0] = s / u->data[i][i];
  }
  int16_t ignored = 0;
  DeallocateM(x, &ignored);
  *x = out;
}
