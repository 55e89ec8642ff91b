// The Levenberg-Marquardt iteration of the user-formula fit. Two identifier
// tables are kept, the accepted parameters (the fit record's table) and the
// trial parameters; the model and its partial derivatives by the fitted
// parameters are evaluated as whole columns of stored code at every step,
// the step's small augmented system is reduced with partial pivoting, and a
// log of the steps is written into the fit record's text.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/fitting/user_fit_records.h"

// Runs the iteration over the n points (x, y); categories[i] is the
// category of point i, whose row of the weights column gives its sigma.
// 0, 4031 when the iteration limit was reached, or an error. The fit
// record's table then holds the best parameters and rSquared their R².
int16_t UserIterate(int16_t n, int16_t series, UserFitRec* ufr, const std::vector<double>& x,
                    const std::vector<double>& y, const std::vector<int16_t>& categories, int16_t sheet);

// R² of the model at the table's parameters, the data centred on the
// model's mean; 0 or 4041.
int16_t CalcUserRSquared(int16_t sheet, const UserFitRec* ufr, const std::vector<double>& x,
                         const std::vector<double>& y, Handle table, double* out);
// The values of code over the n points of the table's independent variable:
// the result record's column for the formula (byResult), else the returned
// column; a column of fewer than two cells is one value for every point.
// 0, notNumber when a value is not a usable number, or the run's error.
int16_t EvaluateOverPoints(Handle code, Handle table, int16_t resultIndex, bool byResult, int16_t sheet,
                           int32_t n, double* values, int16_t notNumber, std::vector<bool>* readable = nullptr);
// A new cell grid holding the n values in rows 1 to n of column 0; null
// without memory.
Handle MakeCellHandle(const double* values, int32_t n);
