// The frame chart: a column-kind chart whose build procedure makes only the
// parts every two-dimensional chart shares (back and outline, depth planes,
// grids, axes, tick marks; the pipeline adds the legend), built from a
// gathered sheet selection through MakeNewChart into a part table of its
// own. With chart text it adds tick labels, or, as a line-kind chart, tick
// labels turned when crowded, axis titles and value labels.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

enum class FrameText { None, TickLabels, All };
// Installs the kind's format, defaults and build procedure (depth: the chart
// has pseudo-3-D depth of 8 points up and right; text: the chart text it
// builds; kind 2, or kind 3 with all the text), and the axis build steps.
void InstallFrameKind(bool depth, FrameText text = FrameText::None);
void RemoveFrameKind();
// Gathers the current selection as chart 1 of the installed kind and gives it
// the kind's default plot frame; 0 or the gather's error.
int16_t GatherFrameChart();
// Builds chart 1 of the current notebook, whose gather exists, into a new
// part table; 0 or the build's error. The caller disposes of the table.
int16_t BuildFrameChart(Handle* table);

// Value labels of the given size above the points of series 1 to series,
// categories 1 to points, without boxes, and the chart's value-labels
// switch on; 0 or the first store's error.
int16_t ShowValuesAbovePoints(int16_t series, int16_t points, uint8_t size);
