// The options dialogs of the histogram (kind 49, 'DLGI' 4035) and the
// Pareto chart (kind 54, 'DLGI' 4039): the statistics record (format item
// 310: percentage scale, the ogive and what it sums), data parts only,
// frame, clipping, the axes switch, the additional axes, the grid in front
// of the data, and the bar placement and binning sub-dialogs; the Pareto
// dialog adds its sort order (item 311) and the legend. Both can edit the
// overlay of a chart (its general record, format item 117).
#pragma once

#include <cstdint>

#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kHistogramOptionsDialog = 4035, kParetoOptionsDialog = 4039;

enum : int16_t {
  // both
  kHOPercent = 5, kHODataOnlyItem = 6, kHOFrameItem = 7, kHOPlacement = 8, kHOClipItem = 9, kHOBinning = 10,
  // 4035
  kHGSwitch = 11, kHGShowOgive = 12, kHGSum = 13, kHGSumSwitched = 14, kHGAxis3 = 15, kHGAxis1 = 16,
  kHGGridInFront = 17,
  // 4039
  kPASort = 11, kPASwitch = 12, kPAShowOgive = 13, kPASum = 14, kPASumSwitched = 15, kPASortSwitched = 16,
  kPAAxis3 = 17, kPAAxis1 = 18, kPAGridInFront = 19, kPALegend = 20,
};

int16_t HistogramChartOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
int16_t ParetoOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
int16_t InitHistogramOptionsDialog(DialogItemListH items);
int16_t SaveHistogramOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
int16_t InitParetoOptionsDialog(DialogItemListH items);
int16_t SaveParetoOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeHistogramOptionsDialog(DialogItemListH items);
