// The chart element: a chart on a drawing page is one element whose data
// handle is a second element table, the chart's part table, filled by the
// chart engine with the chart's pieces. The element keeps the chart id (its
// series word), the chart kind (its category word), its bounds on the page
// and the link to a table chart that shows the same data. It draws nothing
// of its own: it draws its part table, hit-tests it and highlights it.
//
// ChartClass (chart_class.h) is the class of live two-dimensional charts
// (kind 10); its moves, resizes and view changes are in chart_moves.cpp, the
// rebuild in chart_updating.cpp, the clicks on its pieces in chart_clicks.cpp.
#pragma once

#include <cstdint>

#include "chart/objects/chart_class.h"
#include "chart/objects/chart_elements.h"
#include "chart/objects/selected_chart.h"
#include "foundation/chart_kinds.h"

// Sends 46 (91 for a placeholder) to ChartClass for the front document
// window, selects the new element; its number + 1, or 0.
int16_t InstallTheChart(int16_t chartId, Handle table, ChartKind kind, int16_t placeholder);

