// The records of a fitted curve: a series' curve settings (format item
// -100), the working record of one build handed to every fit kind, the
// curve's nodes and the Bezier control pairs between them, and the three
// tables through which the fit kinds plug into the pipeline.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/engine/chart_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/data_access.h"
#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"
#include "foundation/cellpack.h"

enum : int16_t {
  kCurveInfoItem = -100,
  kCurveFormulaItem = -102,
  kCurveLineItem = -105,
  kCurveOverlayItem = 108,
  kCurveStrings = 3100,
  kCurveNoPoints = 4104,
  kCurveNoGather = 4019,
  kCurveNoElement = 4022,
  kCurveBadValue = 4024,
};

enum : int16_t {
  kFitNone = 0, kFitLinear, kFitPolynomial, kFitExponential, kFitLogarithmic, kFitSpline, kFitPower, kFitUser,
  kFitKinds
};

// The formula text is read back up to this many bytes.
constexpr int32_t kFormulaReadLimit = 1000;

enum : uint32_t {
  kCurveNodesOverData = 0x1,   // nodes span the data, not the axis
  kCurveUserUnchanged = 0x2,   // user-formula definitions unchanged since its last fit
  kCurveUserCurrent = 0x4,     // that fit's parameters are valid for the data
  kCurveDialogFit = 0x8,       // a dialog fit waits to be built
};

#pragma pack(push, 2)
struct CurveInfo {
  int16_t fitKind;
  int16_t inverse;    // 1: X as a function of Y
  int16_t nodeCount;  // 1 ... 32000
  int16_t degree;     // 1 ... 10
  int16_t digits;     // 0 ... 16; 0 the general format
  uint32_t flags;
  uint32_t freeTerms;  // bit k: the coefficient of x^k is fitted
};
#pragma pack(pop)
static_assert(sizeof(CurveInfo) == 18, "CurveInfo is 18 bytes");

struct CurveNode {
  LargePoint position;  // first coordinate on axis1, second on axis3
  double slope;         // d dependent large / d independent large
  double dIndependent, dDependent;  // the parametric spline's derivatives by point number
  double onAxis3, onAxis1;          // the values in axis scale
};

struct CurveControlPair {
  LargePoint first, second;  // near the first node, near the second
};

struct CurveBuildRec {
  int16_t series = 0;
  int16_t pointIndex = 0;
  int32_t pointCount = 0;
  CurveInfo info{};
  tCell cell{};
  double first = 0, second = 0;
  uint16_t hasYAxis = 0, hasXAxis = 0;
  uint8_t stuff[kChartStuffSize] = {};
  int16_t yAxisId = 0, xAxisId = 0;
  Axis yAxis{}, xAxis{};
  Axis axis3{}, axis1{};
  DataAccessRec yAccess{}, xAccess{};
  std::vector<double> firstList, secondList, pointNumbers;
  std::vector<int16_t> categoryNumbers;  // the category of every collected point
  std::vector<CurveNode> nodes;
  std::vector<CurveControlPair> controls;
  std::string text;  // the formula text being built
  uint16_t vertical = 0;
  GraphicElement graphic{};
  int32_t polyRef = -1;
  // The parameter block of the series being fitted; present says whether
  // the fit stored one (a refused fit stores none).
  std::vector<double> parameters;
  bool parametersPresent = false;
  uint16_t secondNotPositive = 0, firstNotPositive = 0;
  uint16_t derivativeSelector = 0;
  double firstMin = 1e300, firstMax = -1e300, firstMinPositive = 1e300;
  int16_t firstRangeWord = 0;
  uint16_t redistributed = 0;
  std::vector<CurveNode> spacedNodes;
};

typedef int16_t (*CurveFitProc)(CurveBuildRec* rec);
typedef void (*CurveNodeProc)(CurveBuildRec* rec, double* x, double* y, int16_t node);
typedef int16_t (*CurveDerivativeProc)(CurveBuildRec* rec, double* x, double* dydx);

extern CurveFitProc CurveFitProcTable[kFitKinds];
extern CurveNodeProc CurveNodeProcTable[kFitKinds];
extern CurveDerivativeProc CurveDerivativeProcTable[kFitKinds];

// The series' parameter block (size bytes of doubles); 0.
int16_t SetCurveParameters(CurveBuildRec* rec, const void* block, uint32_t size);
// The block, or null when the fit stored none.
double* GetParametersPtr(CurveBuildRec* rec);
