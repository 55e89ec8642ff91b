// The installed special drags of chart pieces.
#include "chart/objects/chart_drag_services.h"

namespace {
ChartDragServices gDrags;
}  // namespace

void SetChartDragServices(const ChartDragServices* services) { gDrags = services ? *services : ChartDragServices{}; }
const ChartDragServices& ChartDragServicesNow() { return gDrags; }
