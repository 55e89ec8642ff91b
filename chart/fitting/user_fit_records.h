// The records of the user-formula fit: the series' format items that carry
// the definitions, the 16-byte define options, the working record of one
// fit, its error numbers and the two flags the derivatives leave for the
// choice of message.
//
// A series' definitions live in its format items: the options (-205), the
// formula, constant and parameter code (-206, -210, -209), the name of the
// independent variable (-208), the identifier table (-211, numbers only),
// one derivative code per identifier (-212 at path (-series, index + 1)),
// the fingerprint of the definitions (-213), the report (-207) and the
// saved formula text (-246).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/fillhandle.h"
#include "platform/memory/memory.h"

enum : int16_t {
  kUserOptionsItem = -205,
  kUserFormulaCodeItem = -206,
  kUserReportItem = -207,
  kUserVariableNameItem = -208,
  kUserParameterCodeItem = -209,
  kUserConstantCodeItem = -210,
  kUserIdentTableItem = -211,
  kUserPartialItem = -212,
  kUserStateItem = -213,
  kUserSavedFormulaItem = -246,
};

// Identifier kinds of a curve formula's table.
enum : int16_t {
  kIdentResult = 1,
  kIdentVariable = 2,
  kIdentParameter = 3,
  kIdentConstant = 4,
};

// Options flags.
enum : uint16_t {
  kUserLogEvery = 0x1,
  kUserWeighted = 0x2,
  kUserShowPartials = 0x4,
  kUserLogBoth = 0x8,
  kUserPartialsWithNumbers = 0x10,
};

// Errors of the user-formula fit; 4026 to 4043 are shown as items of the
// string list 3104.
enum : int16_t {
  kUserNoDataSheet = 4004,
  kUserNoCode = 4026,
  kUserNoTree = 4027,
  kUserNoDerivativeCode = 4028,
  kUserDerivativeStore = 4029,
  kUserNoSimplify = 4030,
  kUserIterationLimit = 4031,
  kUserNotDifferentiable = 4032,
  kUserNoResultOrVariable = 4033,
  kUserNoMemory = 4034,
  kUserBadWeights = 4035,
  kUserSingular = 4036,
  kUserBacksub = 4037,
  kUserBadModel = 4038,
  kUserBadDerivative = 4039,
  kUserNoParameters = 4040,
  kUserRSquared = 4041,
  kUserBadCurveFile = 4042,
  kUserSingularAtZero = 4043,
};
constexpr int16_t kCurveErrorStrings = 3104;

#pragma pack(push, 2)
struct CurveDefineOptions {
  uint16_t flags;
  int16_t maxIterations;  // 0 ... 32767
  int16_t weightColumn;   // the data-sheet column of the weights, from 0
  double stopBelow;       // 1e-300 ... 1e300
  uint8_t spare[2];
};
#pragma pack(pop)
static_assert(sizeof(CurveDefineOptions) == 16, "stored in charts: 16 bytes");

// The working record of one user-formula fit.
struct UserFitRec {
  CurveDefineOptions options{};
  Handle formulaCode = nullptr;
  int16_t resultIndex = -1, variableIndex = -1;
  tFillHandleControl treeFill{};
  Handle constantCode = nullptr, parameterCode = nullptr, variableName = nullptr;
  Handle identTable = nullptr;  // tFIdentRecords
  int16_t identCount = 0;
  std::string text;  // the iteration log and the texts being written
  int16_t digits = 0;
  int16_t sheet = 0;
  int16_t series = 0;
  double rSquared = 0;
};

// Set when a derivative brought in a natural logarithm (the power rule) or a
// square root (the arc sine and arc cosine rules); cleared before each set of
// derivatives.
extern int16_t LogInDerivatives;
extern int16_t SqrtInDerivatives;
