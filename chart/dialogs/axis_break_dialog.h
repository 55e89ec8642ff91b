// The axis break dialog ('DLGI' 8010): whether a value axis is broken,
// where the break begins and ends (in the axis's own units: plain numbers,
// logarithmic values shown as themselves, or dates), the step and minor
// divisions used with it, where along the axis it sits, the gap it leaves
// and the marks drawn across it with their lengths. A sub-dialog of the
// value axis dialog, or top level from a double click on a break.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kAxisBreakDialogId = 8010, kAxisBreakTitle = 129;

// Items of 'DLGI' 8010.
enum : int16_t {
  kABShow = 3, kABUse = 5, kABBegin = 6, kABEnd = 7, kABStep = 8, kABPercent = 9, kABGapUnits = 10, kABGap = 11,
  kABMarks = 12, kABMarkUnits = 13, kABMarkLength = 14, kABStepAuto = 18, kABDivisions = 19, kABDivisionsAuto = 20,
};

// The entry: axis `orientation`, `axis` 1 primary or 0 additional, level 1
// over the value axis dialog. 1 when OK stored a change, the shown flag
// when nothing changed, 0 otherwise (also after a store that failed).
int16_t AxisBreakDialog(uint16_t orientation, uint16_t axis, uint16_t level, WindowRef chartWindow);
int16_t InitAxisBreakDialog(DialogItemListH items);
int16_t SaveAxisBreakDialog(DialogItemListH items, int16_t hitItem, Handle snapshot);
void DisposeAxisBreakDialog(DialogItemListH items);

// A break length (1/256 point) as a counter value in a unit, with that
// unit's limits and step.
void AxisBreakLengthToCounterValues(int16_t unit, double length, double* value, double* maximum, double* minimum,
                                    double* increment);

// The item procedures a test reaches directly.
int16_t UseBreakClick(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t AutoButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click);
