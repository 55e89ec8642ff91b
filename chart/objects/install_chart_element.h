// Installs the chart objects into the services of the layers below: the
// element classes' side of chart creation and of the chart engine's rebuild,
// the chart window services of the drawing window, the hit test and draw
// services of the drawing kit, and the installers of the chart element's
// pieces (undo, clipboard, drags, value labels, symbols, updating).
#pragma once

// The element classes' side of chart creation and of the chart engine's
// rebuild, installed into the engine's services.
void InstallChartElement();
