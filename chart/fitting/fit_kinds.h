// The built-in fit kinds: None, Linear, Polynomial, Exponential,
// Logarithmic, Spline and Power, each a fit, a node and a derivative
// procedure over the collected points of the build record, with the text
// builders of their formulas. The fit procedures store the formula text as
// the series' item -102 and the parameter block with SetCurveParameters; a
// refused exponential, logarithmic or power fit stores its refusal text and
// no block, so the pipeline draws no curve for it.
#pragma once

#include <cstdint>

#include "chart/fitting/curve_records.h"
#include "foundation/numeric/regression.h"

int16_t NoneFit(CurveBuildRec* rec);
void NoneNode(CurveBuildRec* rec, double* x, double* y, int16_t node);
int16_t NoneDerivative(CurveBuildRec* rec, double* x, double* d);
int16_t LinearFit(CurveBuildRec* rec);
void LinearNode(CurveBuildRec* rec, double* x, double* y, int16_t node);
int16_t LinearDerivative(CurveBuildRec* rec, double* x, double* d);
int16_t PolynomialFit(CurveBuildRec* rec);
void PolynomialNode(CurveBuildRec* rec, double* x, double* y, int16_t node);
int16_t PolynomialDerivative(CurveBuildRec* rec, double* x, double* d);
int16_t ExponentialFit(CurveBuildRec* rec);
void ExponentialNode(CurveBuildRec* rec, double* x, double* y, int16_t node);
int16_t ExponentialDerivative(CurveBuildRec* rec, double* x, double* d);
int16_t LogarithmicFit(CurveBuildRec* rec);
void LogarithmicNode(CurveBuildRec* rec, double* x, double* y, int16_t node);
int16_t LogarithmicDerivative(CurveBuildRec* rec, double* x, double* d);
int16_t SplineFit(CurveBuildRec* rec);
void SplineNode(CurveBuildRec* rec, double* x, double* y, int16_t node);
int16_t SplineDerivative(CurveBuildRec* rec, double* x, double* d);
int16_t PowerFit(CurveBuildRec* rec);
void PowerNode(CurveBuildRec* rec, double* x, double* y, int16_t node);
int16_t PowerDerivative(CurveBuildRec* rec, double* x, double* d);

// Polynomial least squares with the coefficients whose freeTerms bit is
// clear held at 0; 0, 5 or the general least squares' result.
int16_t SpecialPolynomialFit(CurveBuildRec* rec, double* coef, const double* x, const double* y);
// R^2 of the polynomial (index 0) and of every power x^k against y.
int16_t CalcRSquared(const CurveBuildRec* rec, const double* coef, double* rSquared);

// Pow0 ... Pow10: 1, x, x^2, ..., each x times the one before.
extern const BasisFunction PowerFunctions[11];
