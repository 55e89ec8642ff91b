// The organization chart's own clicks, which its kind installs: the chart
// clicks start them.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "foundation/dispatch.h"

// Organization charts click their own way: a click in one (its holder
// table and part table) and the reselection after a rebuild. Null:
// nothing done.
struct ChartDragServices {
  int16_t (*clickOrg)(WindowRef window, Handle holder, Handle parts, int32_t v, int32_t h,
                      WindowClickParams* click);
  void (*reselectOrg)(WindowRef window, Handle parts);
};
void SetChartDragServices(const ChartDragServices* services);  // null removes them
const ChartDragServices& ChartDragServicesNow();
