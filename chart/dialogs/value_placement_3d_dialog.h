// The three-dimensional value placement dialog ('DLGI' 4004): the
// sub-dialog of the value axis dialog that sets, for a 3-D chart's axis,
// the value on the axis's own scale that the chart's 3-D options keep for
// it (where the other axes' lines run through it), and the axis length.
#pragma once

#include <cstdint>

#include "chart/engine/options_3d.h"
#include "foundation/chart_kinds.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/windows/window_state.h"

constexpr int16_t kValuePlacement3DDialog = 4004;
constexpr int16_t kValuePlacement3DTitle = 5;

// Items of 'DLGI' 4004.
enum : int16_t { kVP3Show = 3, kVP3Value = 5, kVP3LengthUnits = 7, kVP3Length = 8 };

// As the 2-D placement dialog: 1 when OK stored a change, the shown flag
// when it answered 2, else 0.
int16_t Value3DPlacementDialog(uint16_t orientation, uint16_t axis, uint16_t level, WindowRef chartWindow);

int16_t Init3DValuePlacementDialog(DialogItemListH items);
int16_t Save3DValuePlacementDialog(DialogItemListH items, int16_t hitItem, Handle snapshot);
void Dispose3DValuePlacementDialog(DialogItemListH items);
// The byte of the 3-D options where the placement value of an axis is kept
// on a chart of the kind: 30, 40 or 50.
int16_t PlacementOffset(ChartKind kind, int16_t orientation);
int16_t Set3DPlacementCounter(double* value, int16_t item, DialogItemListH items);
int16_t IsItLog(int16_t* isLog);
