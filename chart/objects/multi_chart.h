// The multi-chart element (kind 50): one chart made of several sub-charts
// of different kinds drawn side by side. The multi-chart has a chart id,
// format list and chart-list entry of its own (general flag 0x4000000);
// each sub-chart is a complete chart whose format list names the
// multi-chart in item 314 and whose info record names it as owner. On the
// page the multi-chart is one element whose data handle is a member table
// holding one chart element per sub-chart, like a group's members, and
// whose rectangle is the members' union grown by 10 points.
//
// The sub-chart list is format sub-list -314 of the multi-chart, keyed by
// the sub-charts' chart kinds: a 2-byte item holds a sub-chart id (0: make
// a new one with the kind's default format, negative: ignored); a longer
// item is a stored format list for a new sub-chart.
#pragma once

#include <cstdint>

#include "chart/engine/chart_info.h"
#include "chart/objects/chart_class.h"
#include "chart/objects/chart_elements.h"

constexpr int16_t kSubChartList = -314, kOwnerItem = 314, kLayoutItem = 315;
constexpr int32_t kMultiChartMargin = 2560;  // 10 points


int16_t MakeMultiChart(int16_t message, WindowRef window, ChartMakeRec* record);
int16_t GetMultiChartID(Handle formatList, int32_t subList, int16_t kind, int32_t itemSize, int16_t* message,
                        int16_t* subChartId);
Handle SetupSubchartFormat(Handle multiFormat, int32_t subList, int16_t kind, int16_t multiId, int16_t subId,
                           int16_t position, LargeRect* frame, int16_t previousId);
int16_t CalcDisplayRect(LargeRect* frame, int16_t position, int16_t previousId);
int16_t InstallMultiSubChart(WindowRef window, Handle members, Handle parts, int16_t subId, int16_t kind);
void SetMultiChartBound(ElementRec* element);
void UpdateMultiChartBounds(WindowRef window, Handle table, int16_t element);
int16_t ResizeMultiAxis(WindowRef window, int16_t element, int32_t v, int32_t h);
// Whether a text or graphic change of the multi-chart reaches the member:
// only the selected ones when some but not all are selected, else all.
bool SubChartGetsChange(Handle members, int16_t member);
int16_t UpdateMultiChartFormat(const ChartDataRec* info, int16_t* ids, int16_t* count);

// The copy of a chart element's own chart records (the element copies'
// hook): the chart engine's duplicate, then the new sub-chart ids are
// collected and handed to UpdateMultiChartFormat when their multi-chart
// itself is duplicated.
int16_t DuplicateChartRecords(WindowRef window, Handle* table, int16_t n, int16_t oldChartId);
