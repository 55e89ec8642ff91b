// Copies of charts: a chart element that was duplicated gets chart records of
// its own, and a chart being rebuilt takes the parts that did not change from
// its previous build instead of making them again.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

typedef uint32_t WindowRef;

// The part table of the chart as last built, the source of reused parts; 0
// outside a rebuild.
extern Handle TheOldChart;
// The label text ids handed out in the part table being built.
extern int16_t rowCounter;

// 1 when there is a previous build to copy from.
int16_t SetupForChartCopying();
// Copies element n of TheOldChart, with its label text or its points, into
// the table; 1 or 0.
int16_t CopyChartElement(WindowRef window, int16_t n, Handle* table);
// Copies into theEHH every element of TheOldChart whose part id is in the
// list (ended by 0), in the old order; 0.
int16_t CopyList(const int16_t* partIds);
// Gives the copied chart element n of the table its own gather, chart-list
// entry and info record, copies of the old chart's; the new id or -1.
int16_t MakeDuplicateChart(WindowRef window, Handle* table, int16_t n, int16_t oldChartId);
