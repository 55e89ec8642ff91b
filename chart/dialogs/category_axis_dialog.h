// The category axis dialog ('DLGI' 4003): one category axis of a
// two-dimensional chart. Where it crosses its value axis (at the value
// axis's minimum, its maximum or a value in the value axis's own units:
// plain numbers, logarithmic values shown as themselves, or dates), which
// value axis it crosses when the chart has an additional one, how many
// categories each label stands for, data on the tick marks, reverse order,
// alternate tick positions, and the axis length and offset.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kCategoryAxisDialogId = 4003;

// Items of 'DLGI' 4003.
enum : int16_t {
  kCAShow = 3, kCALabelStep = 6, kCAMinimum = 9, kCAMaximum = 10, kCAAtValue = 11, kCAValue = 12,
  kCADataOnAxis = 13, kCAReverse = 14, kCAAlternate = 15, kCALengthUnits = 18, kCALength = 19, kCAPartner = 20,
  kCAPartnerLabel = 21, kCAOffsetUnits = 22, kCAOffset = 23,
};

// The entry: category axis `orientation` (1 to 4), `axis` 1 the chart's
// primary category axis or 0 its additional one. The next chart-menu code,
// or 1 when the chart changed and 0 when it did not.
int16_t CategoryAxisDialog(int16_t orientation, uint16_t axis, WindowRef chartWindow);
int16_t InitAxisCategoryDialog(DialogItemListH items);
int16_t SaveAxisCategoryDialog(DialogItemListH items, int16_t hitItem, Handle snapshot);
void DisposeAxisCategoryDialog(DialogItemListH items);

// The crossing controls from the records (opening 1; 0 when the value axis
// pop-up changed); 0 when a record cannot be read.
int16_t CatPlacementValuesInit(DialogItemListH items, Axis* category, Axis* partner, uint16_t opening,
                               uint16_t* offersAdditional);
// The crossing radios and value into the records; 0 refuses (message 35
// for a value outside the partner's scale).
int16_t SaveCatPlacementValues(DialogItemListH items, Axis* category, Axis* partner);
// The step procedure of the crossing counter on a date axis in months,
// quarters, years, decades or centuries.
void IncrementUnevenTimeUnits(DialogItemListH items, int16_t item, int16_t direction);
// The value axis pop-up's click.
int16_t AxisSelectionClick(DialogItemListH items, int16_t item, WindowClickParams* click);
