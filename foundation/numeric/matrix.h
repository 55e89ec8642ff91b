// Dense matrices of doubles in plain memory, their row reductions under four
// pivoting rules (none, first usable, partial, scaled partial), inversion and
// back substitution. Row reductions never move rows: they keep a row
// permutation and address row r as perm[r], negating the caller's sign word
// at every exchange, and put the rows in order at the end. Every routine
// takes its error out-argument last and writes it before it returns (0, a
// code below or the memory error); the routines stop at the first error and
// free their work storage.
#pragma once

#include <cstdint>

struct Matrix {
  int16_t rows;
  int16_t cols;
  double** data;  // rows row pointers, each to cols doubles; null when empty
};

// Error codes of the matrix routines.
enum : int16_t {
  kMatNotAugmented = 110,   // back substitution of a matrix that is not n x (n + 1)
  kMatNoStorage = 130,      // a matrix without storage, or a size below 1
  kMatNoPivoting = 145,     // rule 0 met a zero pivot over a non-zero lower row
  kMatScaleTooSmall = 150,  // scaled pivoting: a row whose largest entry is below the tolerance
  kMatSingular = 155,
  kMatNotSquare = 160,
  kMatUnknownKind = 165,
  kMatPivotOutside = 170,
  kMatUnknownRule = 175,
  kMatBadPermutation = 180,
  kMatSingularInverse = 185,
};

// Reduction kinds and pivoting rules.
enum : int16_t { kReduceEchelon = 0, kReduceAboveAndBelow = 1, kReduceInvert = 2 };
enum : int16_t { kPivotNone = 0, kPivotSimple = 1, kPivotPartial = 2, kPivotScaled = 3 };

Matrix InitM(int16_t* err);
void AllocateM(Matrix* m, int16_t rows, int16_t cols, int16_t* err);
void DeallocateM(Matrix* m, int16_t* err);
void CopyM(Matrix* dst, const Matrix* src, int16_t* err);
void MakeZeroM(Matrix* m, int16_t rows, int16_t cols, int16_t* err);
void MakeIdentityM(Matrix* m, int16_t n, int16_t* err);
void SwitchRowsM(Matrix* dst, const Matrix* src, const int16_t* perm, int16_t* err);
void GaussElimM(Matrix* dst, const Matrix* src, double tolerance, int16_t rule, int16_t* err);
void RowReductionM(Matrix* dst, const Matrix* src, double tolerance, int16_t rule, int16_t* sign, int16_t kind,
                   int16_t* err);
// The pivot routines: row and col 1-based; the result is the 1-based pivot column.
int16_t SimplePivotM(Matrix* m, int16_t row, int16_t col, double tolerance, int16_t* perm, int16_t* sign,
                     int16_t* err);
int16_t PartialPivotM(Matrix* m, int16_t row, int16_t col, double tolerance, int16_t* perm, int16_t* sign,
                      int16_t* err);
int16_t ScaledPivotM(Matrix* m, int16_t row, int16_t col, double tolerance, const double* scale, int16_t* perm,
                     int16_t* sign, int16_t* err);
// Solves the upper-triangular augmented n x (n + 1) system u into the n x 1 x.
void BacksubM(Matrix* x, const Matrix* u, int16_t* err);
