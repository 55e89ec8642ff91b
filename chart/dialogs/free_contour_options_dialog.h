// The free contour options dialog (kinds 24 and 33, 'DLGI' 4005): the
// contour record (format item 127) -- the label and tick spacings, the
// depression ticks and their length, where the level labels stand, the
// square plot and the data's outline -- with the show and clip choices.
// Show may rebuild the chart into another plot frame, so Cancel puts the
// frame back with the format list.
#pragma once

#include <cstdint>

#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kFreeContourOptionsDialog = 4005;
// The label placements (menu item = stored placement; the last, none).
// The menu bar's File menu holds 129, so this one stands apart.
constexpr int16_t kContourLabelMenu = 238;

enum : int16_t {
  kFCDataOnly = 4, kFCFrame = 5, kFCSymbols = 6, kFCSquare = 7, kFCLabels = 8, kFCLabelSpacing = 9,
  kFCDTicks = 10, kFCTickLength = 11, kFCTickSpacing = 12, kFCAxesOnly = 14, kFCEdges = 16, kFCClip = 17,
};
constexpr int16_t kNoContourLabels = 6;

int16_t FreeContourOptionsDialog(int16_t level, WindowRef chartWindow);
int16_t InitFreeContourOptionsDialog(DialogItemListH items);
int16_t SaveFreeContourOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeFreeContourOptionsDialog(DialogItemListH items);
