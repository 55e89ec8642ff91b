// The chart side of drawing undo: copies of a chart's format list and the
// exchange of a chart's format list and plot frame with saved ones, so that
// changes of a chart (kind 11) and the charts among attribute changes
// (kind 7) can be undone and redone. The drawing window's undo then has the
// chart's elements rebuild and redraw it (show chart, 90).
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

// A copy of the chart's format list; null for an id of 0 or below, a chart
// that is not in the chart list or one without a format list.
Handle SaveChartsFormat(int16_t chartId);
// Puts the new list into the chart's entry and answers the old one in *old;
// with dirty the new list is marked for a full rebuild. 1 when the chart
// exists, 0 when it is not in the chart list.
int16_t SwapChartsFormats(int16_t chartId, Handle* old, Handle replacement, bool dirty);
// The chart's plot frame, or false when the chart is not in the chart list.
bool GetAPlotFrame(int16_t chartId, LargeRect* frame);
bool WriteChartPlotFrame(int16_t chartId, const LargeRect& frame);
