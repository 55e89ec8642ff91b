// What a drawing carries into a library item: the drawing as a stored
// element table, a picture of it, the fonts it uses, and for every chart in
// it what rebuilds the chart elsewhere: a copy of its format list, the cells
// of the sheet it gathers from, and the notebook's gather list.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

// The alert message of a drawing that cannot be collected (a chart inside a
// group is kChartInGroupMessage of the item name dialog's).
constexpr int16_t kCannotCollectMessage = 7;

// An organization chart's data is its outline family as tab-indented text,
// kept in the data list under its chart id + kOrgTextOffset.
constexpr int16_t kOrgTextOffset = 10000;

// Completes the copied format list of the multi-chart element of table:
// item 315 holds a count and the plot frames, the multi-chart's own first,
// then those of the sub-charts copied, in element order; sub-list -314
// holds, under each sub-chart's kind, its format list, or a 2-byte -1 for a
// sub-chart left out (only some sub-charts selected). false when a record
// could not be read or stored.
bool AddSubChartFormats(WindowRef window, Handle table, int16_t element, Handle formats);

// 1 when the drawing (its selection at the top when selectedOnly) shows two
// of: the first chart of charts drawn with depth, a blended element, a
// shadowed element; else 0.
int16_t ScanForElaborate(WindowRef window, Handle table, bool top, bool selectedOnly, Handle charts);

// The window's drawing (its selection unless options has 0x10) collected
// into new handles the caller owns, each 0 when absent: charts (a sorted list
// keyed by chart id of format-list copies), the picture, the stored drawing,
// data (keyed by chart id: the cell list the chart gathers from; an
// organization chart's family text under id + kOrgTextOffset), a copy of
// the gather list (made with the data), the font table. noData leaves data and
// gather out. 1, or 0 with every result cleared: nothing selected, a chart
// inside a group (alert 73), a chart whose records cannot be copied, and a
// drawing or picture that cannot be made (alert 7).
int16_t CollectDrawingData(WindowRef window, Handle* charts, Handle* picture, Handle* drawing, Handle* data,
                           Handle* gather, Handle* fonts, bool noData, int16_t* elaborate, int16_t options);
