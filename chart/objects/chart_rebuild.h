// The rebuild of one chart as the moves, resizes, clicks and sub-charts ask
// for it (defined in chart_updating.cpp, whose header includes this one):
// the engine builds a new part table and the element takes it.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

extern Handle LastBuiltChart;  // the part table built last; 0 while a rebuild is under way

int16_t UpdateOne(WindowRef window, int16_t chartId, int16_t axisTitles);
int16_t UpdateOneOnly(WindowRef window, int16_t chartId, int16_t axisTitles);
int16_t ClearGatherDirtyFlag(int16_t chartId);
