// The current notebook's chart lists: the chart list of ChartRec entries by
// chart id, the gather list and the info list, new chart-list entries, and
// one chart's entry read into the current chart's variables.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

Handle GetChartList();
Handle GetGatherList();
Handle GetCalcList();
Handle GetInfoList();
// An empty chart list for a new notebook; 0 when out of memory.
Handle InitChList();
// A chart-list entry for the id: no format list, no data type list and the
// default plot frame. 0, 4001 without a chart list, or the list's error.
int16_t AddChartItem(int16_t ignored, int16_t chartId);
// Takes the notebook's next chart id and adds its entry; 1, or 0 when it cannot.
int16_t GetNewChart(int16_t* chartId);
// The chart's chart-list entry into theChart and its format list; 0, 4001
// without a chart list, or the list's error.
int16_t GetChartFormat(int16_t chartId, Handle* formatList);

// The axis titles of the current chart (container -42 of its format list,
// by axis; the title text at byte 38, length-prefixed in a three-
// dimensional chart, else zero-terminated). With store set and a text
// given, the text (zero-ended, at most 127 characters) becomes the title of
// the axis first; then the title of the next axis after it is read into
// the text handle (made when none) as a zero-ended text, that axis written
// back and the item id set to -42. 0; 4100 for a text too long; the memory
// error; -1 when there is no next title (or the list's error).
int16_t GetNextChartText(int16_t* itemId, int16_t* axis, int16_t ignored, Handle* text, int16_t store);
