// The options dialog of the whisker (45), candle (46), box (53) and volume
// whisker (74) charts, 'DLGI' 5011: the show choices, the axes switch and
// clipping, the open and close ticks, the glyph legend, the box plot's mean
// and whisker caps with their length in a unit of the user's choice, the
// additional axes, the grid in front of the data, the series legend, and
// the box placement sub-dialog.
#pragma once

#include <cstdint>

#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kWhiskerOptionsDialog = 5011;

// Items of 'DLGI' 5011.
enum : int16_t {
  kWOShow = 3,
  kWODataOnly = 5,
  kWOSwitch = 6,
  kWOOpenCloseSwitch = 7,
  kWOTickLegend = 8,
  kWOClip = 9,
  kWOFrame = 10,
  kWOCandleLegend = 11,
  kWOPlacement = 12,
  kWOHideOpen = 13,
  kWOHideClose = 14,
  kWOShowMean = 15,
  kWOCaps = 16,
  kWOCapUnits = 17,
  kWOCapLength = 18,
  kWOCapsGroup = 19,
  kWOAxis3 = 20,
  kWOAxis1 = 21,
  kWOGridInFront = 22,
  kWOLegend = 23,
};

// 1 when the chart changed, 0 when not, or the dialog code to go on to.
int16_t WhiskerOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
int16_t InitWhiskerOptionsDialog(DialogItemListH items);
int16_t SaveWhiskerOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeWhiskerOptionsDialog(DialogItemListH items);

// The cap length counter's value and limits in a unit (0 inch, 1 cm, 2
// point, 3 pica, 4 cicero) for a length in large units; every maximum is
// two inches.
void WhiskerLengthToCounterValues(int16_t unit, double length, double* value, double* maximum, double* minimum,
                                  double* increment);
