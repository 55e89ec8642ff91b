// The three-dimensional ticks and grids dialog ('DLGI' 4009): for one axis
// of a 3-D chart (1, 3 or 5), the tick marks along the four box edges that
// run beside it (which tick flags are on and the tick direction, for all
// four edges at once or for one chosen in the tick-line pop-up), the tick
// lengths, the grid lines the axis draws on the walls, the grid-and-tick
// flags and, for category and series axes, the tick interval. Tick flags
// and directions are written as they are clicked; the rest on OK or Show.
#pragma once

#include <cstdint>

#include "ui/dialogs/dialog_items.h"
#include "ui/windows/window_state.h"

constexpr int16_t kTicksGrids3DDialog = 4009;
constexpr int16_t kTickDirectionMenu = 246;
constexpr int16_t kMixedValue = 253;

// Items of 'DLGI' 4009.
enum : int16_t {
  kT3Show = 3, kT3AllLines = 5, kT3OneLine = 6, kT3LinePopup = 7, kT3MajorFlag10 = 14, kT3MajorFlag20 = 15,
  kT3MajorShown = 16, kT3MinorFlag10 = 17, kT3MinorFlag20 = 18, kT3MinorShown = 19, kT3Direction = 20,
  kT3MajorLength = 22, kT3MinorLength = 23, kT3MajorGrid1 = 25, kT3MinorGrid1 = 26, kT3MajorGrid2 = 28,
  kT3MinorGrid2 = 29, kT3MajorGridTick = 31, kT3MinorGridTick = 32, kT3Every = 35, kT3From = 38,
  kT3AutoInterval = 40, kT3FlatDirection = 41,
};

// The tick lines of pop-up entries 1 to 4 and the tick items of an axis.
struct TickLines3d {
  int16_t lines[4];
  int16_t majorItem, minorItem;
};
TickLines3d TickLinesOf(int16_t axis);

// 1 when the chart changed, 0 when not, or the chart-menu code to go on to.
int16_t TicksGridsDialog3D(int16_t axis, int16_t level, WindowRef chartWindow);

int16_t InitTicksGridsDialog3D(DialogItemListH items);
int16_t SaveTicksGridsDialog3D(DialogItemListH items, int16_t hitItem, Handle snapshot);
void DisposeTicksGridsDialog3D(DialogItemListH items);
int16_t Update3dTicksGridsDialogForOne(DialogItemListH items);
int16_t Update3dTicksGridsDialogForAll(DialogItemListH items);
