// The three-dimensional category and series axis dialog ('DLGI' 4006): the
// label step, data on the tick marks, reverse order and length of the
// category or series axis of a three-dimensional chart. A value axis is
// refused; it has a dialog of its own.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kCategoryAxis3DDialogId = 4006;
constexpr int16_t kSeriesAxisTitle = 11, kCategoryAxisTitle = 12;

// Items of 'DLGI' 4006.
enum : int16_t { kC3Show = 3, kC3LabelStep = 6, kC3DataOnAxis = 9, kC3Reverse = 10, kC3LengthUnits = 12,
                 kC3Length = 13 };

// The entry: the axis, its kind (2 category, 3 series) and the chart
// window. The next chart-menu code, or 1 when the chart changed and 0 when
// it did not.
int32_t CategorySeriesAxis3DDialog(int16_t axis, int16_t axisKind, WindowRef chartWindow);
int16_t Init3DCategoryAxisDialog(DialogItemListH items);
int16_t Save3DCategoryAxisDialog(DialogItemListH items, int16_t hitItem, Handle snapshot);
void Dispose3DCategoryAxisDialog(DialogItemListH items);
