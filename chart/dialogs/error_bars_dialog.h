// The error bars dialog ('DLGI' 4033): the kind of a chart's error bars
// (none, a percentage, the standard error, standard deviations, a constant
// or a data column's values), for the plain or the X values, for every
// series (format item -115 by axis) or one series' exception (item -110),
// the two sides alike or apart, and the length of the caps in a unit.
#pragma once

#include <cstdint>

#include "chart/dialogs/chart_dialog_driver.h"
#include "platform/windows/windows.h"

enum : int16_t {
  kErrorBarsDialogId = 4033,
  kEBShow = 3, kEBNone = 5, kEBPercent = 6, kEBPercentValue = 7, kEBError = 9, kEBDeviations = 10,
  kEBDeviationsValue = 11, kEBConstant = 13, kEBConstantValue = 14, kEBColumn = 15, kEBColumnPopup = 16,
  kEBPlain = 18, kEBXValues = 19, kEBAllSeries = 21, kEBOneSeries = 22, kEBSeriesPopup = 23, kEBSides = 25,
  kEBMessage = 27, kEBClear = 28, kEBCapUnits = 29, kEBCapLength = 30,
};
constexpr int16_t kErrorColumnMenu = 94, kErrorSeriesMenu = 95, kErrorSidesMenu = 88;

// The entry: level, chart window; the dialog's answer.
int16_t ErrorBarsDialog(int16_t level, WindowRef chartWindow);
int16_t InitErrorBarsDialog(DialogItemListH items);
int16_t SaveErrorBarsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeErrorBarsDialog(DialogItemListH items);
void BeginErrorBars(WindowRef chartWindow);
// The cap counter of a unit: the value of a length and its limits.
void CapLengthInUnit(int16_t unit, double length, double* value, double* maximum, double* minimum,
                     double* increment);
