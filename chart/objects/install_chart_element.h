// Installs the chart objects into the services of the layers below: the
// element classes' side of chart creation and of the chart engine's rebuild,
// the chart window services of the drawing window, the hit test and draw
// services of the drawing kit, and the installers of the chart element's
// pieces (undo, clipboard, drags, value labels, symbols, updating).
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "drawkit/large_coords.h"
#include "platform/memory/memory.h"

typedef uint32_t WindowRef;

// The element classes' side of chart creation and of the chart engine's
// rebuild, installed into the engine's services.
void InstallChartElement();

// Entries of the ChartCreationServices this file defines.
namespace chart_creation_entry {
// The current notebook's document window; none without one.
WindowRef DocumentWindowOf();
// A new chart element table; 65535 when none could be made.
int16_t MakeTableForEngine(Handle* table);
// The element's own new message on the chart record: the record stored and
// the parts built in the table; 0 or an error.
int16_t CreateWrapper(int16_t chartId, ChartRec* chart, Handle table);
void ResetLabels();
// A new drawing page of the current notebook: its drawing id, 0 when none
// could be made.
int16_t MakeChartPage(WindowRef window);
}  // namespace chart_creation_entry

// Entries of the ElementDrawServices this file defines.
namespace element_draw_entry {
// Pieces marked to stay inside the plot frame are clipped to the frame of
// the chart being drawn; false when it has none.
bool PlotFrame(LargeRect* frame);
}  // namespace element_draw_entry
