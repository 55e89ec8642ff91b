// The frame chart: a column-kind chart whose build procedure makes only the
// parts every two-dimensional chart shares (back and outline, depth planes,
// grids, axes, tick marks), built from a gathered sheet selection through
// MakeNewChart into a part table of its own.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

// Installs kind 2's format, defaults and build procedure (depth: the chart
// has pseudo-3-D depth of 8 points up and right; text: tick labels on both
// axes), and the axis build steps.
void InstallFrameKind(bool depth, bool text = false);
void RemoveFrameKind();
// Gathers the current selection as chart 1 of the column kind and gives it
// the kind's default plot frame; 0 or the gather's error.
int16_t GatherFrameChart();
// Builds chart 1 of the current notebook, whose gather exists, into a new
// part table; 0 or the build's error. The caller disposes of the table.
int16_t BuildFrameChart(Handle* table);
