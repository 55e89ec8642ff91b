// The chart subsystem's entries in drawing windows (see chart_window_services.h).
#include "drawing/window/chart_window_services.h"

namespace {
ChartWindowServices gChart;
}  // namespace

void SetChartWindowServices(const ChartWindowServices* services) {
  gChart = services ? *services : ChartWindowServices{};
}
const ChartWindowServices& ChartWindowServicesNow() { return gChart; }
