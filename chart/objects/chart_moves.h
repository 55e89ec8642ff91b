// The chart element's moves, resizes and view changes: offset (70), size
// setup (72), resize (73), group resize (74), align to grid (77), show
// chart (90), view in (79) and view out (80). A move or resize never edits
// the parts: the stored plot frame and legends follow the element and the
// chart is rebuilt by message 90.
#pragma once

#include <cstdint>

#include "chart/objects/chart_class.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"

int32_t ChartOffset(WindowRef window, TrackerMessageRecord* record);
// The first step of every chart element's offset: the document is marked
// changed and the part table moved by the tracker's step, which is answered.
void OffsetChartParts(WindowRef window, TrackerMessageRecord* record, int32_t* dv, int32_t* dh);
int32_t ChartSizeSetup(WindowRef window, TrackerMessageRecord* record);
int32_t ChartResize(WindowRef window, TrackerMessageRecord* record);
int32_t ChartGroupResize(WindowRef window, TrackerMessageRecord* record);
int32_t ChartAlignToGrid(WindowRef window, ElementRec* element);
int32_t ChartViewIn(WindowRef window, intptr_t leftClass);
int32_t ChartViewOut(WindowRef window);

bool IsChartDirty(WindowRef window, LoopRec* loop);
bool IsChartEditing(WindowRef window, LoopRec* loop);
void AfterFrameUndo(WindowRef window);
int16_t UpdateChart(WindowRef window, LoopRec* loop);
// The rebuild of an organization chart (or of the organization placeholder
// being converted) from the outline during a view-in pass, with its ordinal
// among the page's organization charts; installed by the outline, which
// knows whether the outline changed. Null: they stay as they are.
typedef int16_t (*OrgChartUpdateProc)(WindowRef window, LoopRec* loop, int16_t ordinal);
void SetOrgChartUpdateProc(OrgChartUpdateProc proc);
bool OrgChartUpdateProcInstalled();
int16_t UpdateOneChartsData(WindowRef window, LoopRec* loop);
