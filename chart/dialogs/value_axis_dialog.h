// The value axis dialog ('DLGI' 4000): the scale of one value axis of a
// chart. Linear, logarithmic or date and time; the two ends, the major
// increment and the minor divisions (or the time units of both increments),
// which of these the chart engine chooses itself (Auto), the scaling style,
// reverse order and range scaling; buttons open the placement and axis
// break sub-dialogs. Values of a logarithmic axis are stored as their
// base-10 logarithms and shown as themselves; dates count seconds since
// 1 January 1904.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kValueAxisDialogId = 4000;

// Items of 'DLGI' 4000.
enum : int16_t {
  kVAShow = 3, kVAMinLabel = 6, kVAMin = 7, kVAMinAuto = 8, kVAMaxLabel = 9, kVAMax = 10, kVAMaxAuto = 11,
  kVAMajorLabel = 12, kVAMajor = 13, kVAMajorAuto = 14, kVAMinorLabel = 15, kVAMinor = 16, kVAMinorAuto = 17,
  kVALinear = 19, kVALog = 20, kVATime = 21, kVAAutoScale = 22, kVAMajorUnit = 23, kVAMinorUnit = 24,
  kVAStyle1 = 26, kVAStyle2 = 27, kVARange = 28, kVAPlacement = 29, kVABreak = 30, kVAReverse = 31,
};

// The entry: axis `orientation`, `axis` 1 primary or 0 additional, level 0
// from the chart menu or a double click. Answers the next chart-menu code,
// or 1 when the chart changed and 0 when it did not.
int16_t ValueAxisDialog(int16_t orientation, uint16_t axis, WindowRef chartWindow, uint16_t level);
int16_t InitAxisValuesDialog(DialogItemListH items);
int16_t SaveAxisValuesDialog(DialogItemListH items, int16_t hitItem, Handle snapshot);
void DisposeAxisValuesDialog(DialogItemListH items);
// The open dialog's minimum and maximum into the record (as logarithms when
// the record is logarithmic): 1; 0 when no value axis dialog is open or a
// counter is invalid (then the record is left as it was).
int16_t GetAxisRange(Axis* record);

// The step procedures of the counters' arrows (direction 1 up, -1 down).
void LinearOrLogIncrement(DialogItemListH items, int16_t item, int16_t direction);
void AlphaOmegaIncrement(DialogItemListH items, int16_t item, int16_t direction);
void MajorArrowIncrement(DialogItemListH items, int16_t item, int16_t direction);
// The 1, 2, 5 neighbour of x below (direction -1) or above (1); x itself
// for a value of 0 or below.
double MajorStepNeighbour(double x, int16_t direction);
// The arrows' step of the two ends for their distance r.
double EndsIncrement(double r);

// The item procedures a test reaches directly.
int16_t AutoOffKeyProc(DialogItemListH items, int16_t item, char character);
int16_t ValueItemAutoClick(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t LinearRadioClick(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t LogRadioClick(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t TimeScaleRadioClick(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t MajorMinorCounterClick(DialogItemListH items, int16_t item, WindowClickParams* click);
