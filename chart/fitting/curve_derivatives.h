// Symbolic derivatives of a user curve formula. The formula's code becomes
// an expression tree; the tree is differentiated by every parameter and by
// the independent variable, simplified, turned back into code and stored
// as the series' item -212 at path (-series, index + 1). The iteration then
// only evaluates code.
//
// Trees are built in the fill buffer treeFill of the fit's record, nodes
// linked by offsets, so the buffer may move while it grows. A copy of a
// subtree is written once and may be shared by several new nodes.
#pragma once

#include <cstdint>

#include "chart/fitting/curve_records.h"
#include "chart/fitting/user_fit_records.h"
#include "platform/memory/memory.h"

// Forms and stores the derivatives of ufr's formula code by every
// identifier of kind 3 or 2; 0 or 4027 to 4030, 4032.
int16_t CalcSymbolicDerivatives(CurveBuildRec* rec, UserFitRec* ufr);
// 1 when an identifier stands inside a function without a derivative rule.
int16_t IsUndiffFuncDependent(UserFitRec* ufr, Handle tree);
// The derivative by identifier index as a new tree, or null.
Handle DerivativeOfTree(UserFitRec* ufr, Handle tree, int16_t index);
// The simplified tree, or null.
Handle SimplifyTree(UserFitRec* ufr, Handle tree);
int16_t SetPartial(int16_t series, int16_t index, Handle code);
