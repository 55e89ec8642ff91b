// The curve fit dialog (3002): series by series, the fit kind, polynomial
// degree, node count, digits of the formula, direction, node range and
// force-through-zero, with the fitted formula of the selected series shown
// at once. Run by the chart dialog driver; every control that changes a
// setting stores it and fits again. OK and Show store the series' curve
// settings and switch chart-script operation 13 (the curve build) on or off.
#pragma once

#include <cstdint>

#include "ui/dialogs/dialog_items.h"

typedef uint32_t WindowRef;

enum : int16_t {
  kCurveFitDialogId = 3002,
  kCurveFitTitle = 35,
  kCFShow = 3,
  kCFNone = 5, kCFLinear = 6, kCFPolynomial = 7, kCFDegree = 8, kCFExponential = 9, kCFLogarithmic = 10,
  kCFSpline = 11, kCFPower = 12, kCFNodesLabel = 14, kCFNodes = 15, kCFDigits = 17, kCFSeries = 18,
  kCFOverData = 19, kCFDirection = 20, kCFXofY = 21, kCFYofX = 22, kCFFormula = 24, kCFCopy = 25,
  kCFDefine = 26, kCFUser = 27, kCFForceZero = 28,
  kCurveSeriesMenu = 95,
};

// level 1 when opened from another dialog. The chart-menu code to open
// next, else 1 when the chart changed and 0 otherwise.
int16_t CurveFitDialog(int16_t level, WindowRef chartWindow);
int16_t InitCurveFitDialog(DialogItemListH items);
int16_t SaveCurveFitDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeCurveFitDialog(DialogItemListH items);
// Stores the dialog's settings into the series of pop-up value v; 0 when refused.
int16_t SaveCurveFitValues(DialogItemListH items, int16_t popupValue);
// Switches operation 13 on when any series (of the pass of series) has a kind.
void SetCurveScriptItem(int16_t kind, int16_t series, int16_t overlay);
