// The legend options dialog ('DLGI' 2099): whether the legend shows, the
// order of its entries, the size of its keys and the gap between key and
// text, for the base legend (format item 96) and, on a chart with a second
// legend (a separate overlay legend, or the colour-scale legend of the
// intensity scatter kinds), for that one too (item 116 and the overlay's
// general record, item 117). Without a second legend the dialog narrows to
// the base column.
#pragma once

#include <cstdint>

#include "chart/dialogs/chart_dialog_driver.h"
#include "platform/windows/windows.h"

enum : int16_t {
  kLegendOptionsDialog_ = 2099,
  kLGShow = 3, kLGShown = 6, kLGReverse = 7, kLGSecondShown = 8, kLGSecondReverse = 9,
  kLGKeyWidth = 10, kLGKeyHeight = 11, kLGSecondKeyWidth = 12, kLGSecondKeyHeight = 13,
  kLGGap = 14, kLGSecondGap = 15,
  kLGTabs = 20, kLGLayoutPane = 21,
};
constexpr int16_t kLegendShrunkWidth = 275;

// The entry: level, chart window. The dialog's answer (see
// option_dialog_pattern.h).
int16_t LegendOptionsDialog(int16_t level, WindowRef chartWindow);
int16_t InitLegendOptionsDialog(DialogItemListH items);
int16_t SaveLegendOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeLegendOptionsDialog(DialogItemListH items);

// Whether the current chart has a second legend.
bool IsSecondLegend();
// Sets the dialog to the wide layout (second legend shown) or the narrow
// one: window width, and OK, Cancel and Show moved to match.
void LayoutLegendDialog(DialogItemListH items, bool second);
