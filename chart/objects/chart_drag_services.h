// The special drags of selected chart pieces and the organization chart's
// own clicks, which the chart kinds install: the clicks start them, the
// drags and the plot frame resize ask for them.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "foundation/dispatch.h"

// The special drags of selected pieces (axes, slices, labels, legends);
// each answers 1 when it changed the chart. Null: no drag.
struct ChartDragServices {
  int16_t (*dragPieLabel)(WindowRef window, Handle parts, int16_t piece, int32_t v, int32_t h);
  int16_t (*modifyLegend)(WindowRef window, Handle parts, int16_t piece, int32_t v, int32_t h);
  int16_t (*modifyMultiPie)(WindowRef window, Handle parts, int16_t piece, int32_t v, int32_t h);
  int16_t (*modifyBigBubble)(WindowRef window, Handle parts, int16_t piece, int32_t v, int32_t h);
  int16_t (*dragLabelsAround)(WindowRef window, Handle parts, int16_t piece, int32_t v, int32_t h, int16_t rebuild);
  // Organization charts click their own way: a click in one (its holder
  // table and part table) and the reselection after a rebuild.
  int16_t (*clickOrg)(WindowRef window, Handle holder, Handle parts, int32_t v, int32_t h,
                      WindowClickParams* click);
  void (*reselectOrg)(WindowRef window, Handle parts);
};
void SetChartDragServices(const ChartDragServices* services);  // null removes them
const ChartDragServices& ChartDragServicesNow();
