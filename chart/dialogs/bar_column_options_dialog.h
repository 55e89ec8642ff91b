// The options dialog of the bar and column family (item list 4011): plain,
// stacked, segmentation, cake, floating and floating stacked bars and
// columns. It binds the general options (percentage scale, negative values
// stacked apart, stacking from zero or from the axis, data parts only,
// frame, legend, clipping), the segment size legend of the segmentation
// kinds, the overlay axes and the grid in front of the data, and opens the
// bar placement sub-dialog. With the overlay flag it edits the overlay's
// general record.
#pragma once

#include <cstdint>

#include "foundation/chart_kinds.h"
#include "ui/dialogs/dialog_items.h"

// Items of 'DLGI' 4011.
enum : int16_t {
  kBCOptionsDialog = 4011,
  kBCShow = 3, kBCPercent = 5, kBCDataOnly = 6, kBCFrame = 7, kBCNegativeApart = 8, kBCPlacement = 9,
  kBCClip = 10, kBCStackPair = 11, kBCFromAxis = 12, kBCFromZero = 13, kBCLegend = 14, kBCSizeLegend = 15,
  kBCCakeOption = 16, kBCOverlayAxis3 = 17, kBCOverlayAxis1 = 18, kBCGridInFront = 19,
};

// Whether the percentage box was checked at the opening or the last Show
// (shared with the area options dialog).
extern int16_t stc_originallyPercentage;

// The entry: level, chart window, overlay flag; 1 when the chart changed.
int16_t BarColumnOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
// Entry step 1: the chart window, the shown flag cleared, the overlay flag.
void BeginBarColumnOptions(WindowRef chartWindow, int16_t overlay);
// The title (item of list 4023) for a kind and overlay flag.
int16_t BarColumnTitleIndex(ChartKind kind, int16_t overlay);

int16_t InitBarColumnOptionsDialog(DialogItemListH items);
int16_t SaveBarColumnOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeBarColumnOptionsDialog(DialogItemListH items);

// The percentage box and the negative-apart box (also the area dialog's).
// The save sets the percentage flag and, when percentage is switched on,
// scales the value axis 0 to 1; switched off, it gives the axis its
// automatic ends back. 0 when the axis record cannot be read.
void InitPercentageCheckBox(DialogItemListH items, int16_t percentItem, int16_t negativeItem);
int16_t SavePercentageCheckBox(DialogItemListH items, int16_t percentItem, int16_t overlay);
void InitNegativeStackCheckbox(DialogItemListH items, int16_t negativeItem, int16_t percentItem);
