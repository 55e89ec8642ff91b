// The curve define dialog (3003): the user-formula curve of one series, its
// independent variable, constants, parameters with their start values and
// formula, the iteration options, the weights column and the report. The
// texts compile into formula code and one identifier table, stored as the
// series' format items; OK and Calculate Now fit the curve, and a failed
// fit shows its message and keeps the dialog open. Opened from the curve
// fit dialog's Define button; run by the chart dialog driver.
#pragma once

#include <cstdint>

#include "chart/fitting/curve_templates.h"
#include "ui/dialogs/dialog_items.h"

typedef uint32_t WindowRef;

enum : int16_t {
  kCurveDefineDialogId = 3003,
  kCurveDefineTitle = 95,
  kCDLogEvery = 3, kCDLogLast = 4, kCDVariable = 5, kCDWeightsPopup = 6, kCDWeighted = 7, kCDCalculate = 8,
  kCDShowPartials = 10, kCDFormula = 12, kCDConstants = 14, kCDParameters = 16, kCDReport = 18,
  kCDMaxIterations = 19, kCDStopBelow = 20, kCDLogBoth = 21, kCDReinitialize = 22, kCDWithNumbers = 23,
  kCDLoad = 24, kCDSave = 25,
  kCurveWeightsMenu = 94,
};

// level 1 when opened from another dialog. The chart-menu code to open
// next, else 1 when the chart changed and 0 otherwise.
int16_t CurveDefineDialog(int16_t level, WindowRef chartWindow, int16_t series);
int16_t InitCurveDefineDialog(DialogItemListH items);
int16_t SaveCurveDefineDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeCurveDefineDialog(DialogItemListH items);
// Stores the options and the definitions; 0 when refused (the dialog stays).
int16_t SaveCurveDefineValues(DialogItemListH items);
// One "name=value;" line per parameter into the parameters pane; 0 or 4034.
int16_t ReinitializeParameters(DialogItemListH items);
// The dialog's texts for a curve file, and a loaded file's texts put in.
CurveTemplateTexts CurveDefineTemplateTexts(DialogItemListH items);
void CurveDefineApplyTemplate(DialogItemListH items, const CurveTemplateTexts& texts);
// Marks the series' definitions changed or unchanged since its last fit.
int16_t UpdateDialogClean(DialogItemListH items, int16_t series, int16_t keepTable);
int16_t UpdateDialogCleanCurrent(DialogItemListH items);
