// The natural cubic spline (second derivative 0 at both ends) through n
// points of ascending x: n blocks of four doubles (a, b, c, d), piece i
// giving a + b u + c u^2 + d u^3 with u = x - x(i); the first n - 1 are the
// pieces. Served to the spline fit and to the freehand conversion.
#pragma once

#include <cstdint>

// The block (freed with qp_cfree), or 0 with *err the memory error, or 4024
// for fewer than two points or x not ascending; *err is untouched on success.
double* CreateCubicSpline(int32_t n, const double* x, const double* y, int16_t* err);
// The spline's value at t: the piece of the last abscissa not above t, the
// first piece below the first abscissa and the last beyond the last.
double ComputeCubicSpline(int32_t n, double t, const double* x, const double* block);
// Binary search of the ascending list: the index of an element equal to t,
// else of the first element above t, at most n - 1.
int32_t GetRangeIndex(const double* t, const double* list, int32_t n);
