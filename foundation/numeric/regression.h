// Least squares for the curve fits: the straight line (free or through the
// origin), multiple linear regression on a table of basis functions, and
// general linear least squares with some parameters held (the one-based
// arrays of the classic routines), with the measures of fit beside them.
//
// The regressions solve the design matrix itself, its columns scaled to unit
// norm, by Householder QR with column pivoting: normal equations would
// square the condition number and lose every digit of a cubic over
// x = 1 ... 10^6. A rank below the number of fitted columns is the singular
// case. Point counts are 32-bit: a chart series brings at most 32000 points,
// the library serves more.
#pragma once

#include <cstdint>

constexpr int16_t kFitNotComputable = 4024;

typedef double (*BasisFunction)(double x);

double Average(const double* y, int32_t n);
// 1 - sum (a + b x - y)^2 / sum (y - mean)^2.
double RSquared(double a, double b, int32_t n, const double* x, const double* y);
// 1 - sum (a + b x - y)^2 / sum y^2.
double RSquaredZeroIntercept(double a, double b, int32_t n, const double* x, const double* y);

// The least-squares line; *force -1.0 puts it through the origin (slope
// sum xy / sum x^2, intercept exactly 0). Answers R^2; *force comes back as
// the residual standard error. *err is 4024 when no line is determined (no
// point, all x equal, or all x 0 through the origin), else 0.
double LinReg(double* force, double* intercept, double* slope, int32_t n, const double* x, const double* y,
              int16_t* err);
// The line with every point weighted by y^2; answers the squared weighted
// correlation.
double WeightedLinReg(double* force, double* intercept, double* slope, int32_t n, const double* x, const double* y,
                      int16_t* err);

// Least squares of y on f0 = 1, f1(x), ..., f(m-1)(x) (funcs[0] is not
// called); coef receives the m coefficients. *err 155 when the columns are
// dependent, 5 without memory.
void MultipleLinReg(double* coef, int16_t m, const BasisFunction* funcs, int32_t n, const double* x, const double* y,
                    int16_t* err);

// One-based matrices: rows + 2 cleared row pointers into one block of
// (rows + 2) x (cols + 2) doubles; 0 when memory is short.
double** matrix(int32_t rows, int32_t cols);
void free_matrix(double** m);

// The polynomial basis: XToTheN[1] = 1, XToTheN[k] = x XToTheN[k - 1].
extern double XToTheN[12];
void NMCXXX(double x, double** afunc, int16_t n);
typedef void (*NMCBasis)(double x, double** afunc, int16_t n);

// General linear least squares: the parameters lista[1..mfit] are fitted,
// the others held at their values in a (all one-based). Answers 0, 7 (too
// few points or parameters), 5 (no memory), 1 (a parameter listed twice), 2
// (the list does not cover the parameters) or 4 (the fitted columns are
// dependent). covar receives the covariance, spread over all ma parameters.
int16_t NMCLinearRegression(int32_t ndat, const double* x, const double* y, const double* sig, double* a, int16_t ma,
                            int16_t* lista, int16_t mfit, double** covar, double* chisq, NMCBasis funcs);
// Gauss-Jordan elimination with full pivoting of the one-based n x n matrix
// a (replaced by its inverse) and the n x m right sides b (by the
// solutions). 0, 5 (no memory), 3 or 4 (singular).
int16_t gaussj(double** a, int16_t n, double** b, int16_t m);
// Spreads the mfit x mfit covariance of the fitted parameters over the
// ma x ma matrix in parameter order; fixed parameters get zero rows and columns.
void covsrt(double** covar, int16_t ma, const int16_t* lista, int16_t mfit);

typedef double (*FitModel)(double x, int16_t count, const double* parameters);
double AveError(FitModel f, int16_t count, const double* parameters, int32_t n, const double* x, const double* y);
double MaxError(FitModel f, int16_t count, const double* parameters, int32_t n, const double* x, const double* y);
double RMSError(FitModel f, int16_t count, const double* parameters, int32_t n, const double* x, const double* y);
