// Where a new chart goes: the height the chart's frame is fitted to, the
// drawing's view origin, the grid that several new charts are laid out in,
// the plot frame of the chart just made, and the quick-chart menu's way to
// the append-data window. Installed into chart creation at start-up.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "platform/memory/memory.h"

typedef uint32_t WindowRef;

// The larger of the height the window may be placed in on its screen and its
// own port's height, in pixels.
int16_t ChartAvailableHeight(WindowRef window);
// Moves a newly made chart's table into its cell of the new-chart grid
// (cell NumChartToPlot, ten to a row): centred where smaller than the cell
// when several are made, else 72 points below and right of the cell's corner.
void SpecialMove(WindowRef window, Handle table);

void InstallChartPlacement();

// Entries of the ChartCreationServices this file defines.
namespace chart_creation_entry {
// The drawing's view origin of the window; (0, 0) without its state.
LargePoint ViewOrigin(WindowRef window);
// The front sheet of the current document window is a drawing page.
bool FrontIsDrawing();
// Opens the append-data window of the quick-chart menu.
void ChooseAppendData();
}  // namespace chart_creation_entry
