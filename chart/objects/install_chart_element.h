// Installs the chart objects into the services of the layers below: the
// element classes' side of chart creation and of the chart engine's rebuild,
// the chart window services of the drawing window, the hit test and draw
// services of the drawing kit, and the installers of the chart element's
// pieces (undo, clipboard, drags, value labels, symbols, updating).
#pragma once

#include "drawkit/large_coords.h"

// The element classes' side of chart creation and of the chart engine's
// rebuild, installed into the engine's services.
void InstallChartElement();

// Entries of the ElementDrawServices this file defines.
namespace element_draw_entry {
// Pieces marked to stay inside the plot frame are clipped to the frame of
// the chart being drawn; false when it has none.
bool PlotFrame(LargeRect* frame);
}  // namespace element_draw_entry
