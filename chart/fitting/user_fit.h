// Fit kind 7, the user formula: one assignment that gives a result as an
// expression of the independent variable, parameters and constants, whose
// parameters are found by the Levenberg-Marquardt iteration with symbolic
// derivatives. The fit writes the formula text with its fitted numbers
// (item -102, saved again as -246 for the next build) and the report of
// the iterations and partial derivatives (item -207).
#pragma once

#include <cstdint>

#include "chart/fitting/curve_records.h"
#include "chart/fitting/user_fit_records.h"

int16_t UserFit(CurveBuildRec* rec);
void UserNode(CurveBuildRec* rec, double* x, double* y, int16_t node);
int16_t UserDerivative(CurveBuildRec* rec, double* x, double* dydx);

Handle GetSavedFormula(int16_t series);
uint16_t GetFormulaFormatType(int16_t digits);
// Errors 4026 to 4043 as items of string list 3104; others show nothing.
void ShowCurveError(int16_t error);
// The text of a curve error (empty for numbers outside 4026 to 4043).
std::string CurveErrorText(int16_t error);
