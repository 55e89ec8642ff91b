// Making a chart current and forgetting it.
#include "chart/engine/current_chart.h"

#include <cstring>

#include "chart/engine/chart_list.h"
#include "chart/engine/data_access.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/engine/slick.h"
#include "foundation/liststore.h"

void ForgetCurrentChart() {
  DeleteSlick();
  theChartID = -1;
  theFormatList = nullptr;
  theDataTypeList = nullptr;
  theChart = ChartRec{};
  theGeneral = General{};
  theChartType = kNoChartKind;
}

namespace {
int16_t (*gInit3dGlobals)() = nullptr;
}  // namespace

void SetInit3dGlobalsProc(int16_t (*proc)()) { gInit3dGlobals = proc; }
bool Init3dGlobalsProcInstalled() { return gInit3dGlobals != nullptr; }

int16_t SetFormatGlobals(int16_t chartId) {
  // Chart ids are counted in each notebook, so the current chart is the one
  // asked for only while its notebook's chart list is still the current one.
  if (chartId == theChartID && theChartList && theChartList == GetChartList()) return 0;
  theChartID = chartId;
  theChartList = GetChartList();
  if (!theChartList) return kChartNoChartList;
  if (int16_t err = GetListItem(theChartList, 0, chartId, &theChart, sizeof theChart)) return err;
  theFormatList = theChart.formatList;
  if (int16_t err = SetGeneral()) return err;
  theChartType = ChartKindOrNone(theGeneral.kind);
  theDataTypeList = theChart.dataTypeList;
  theGatherList = GetGatherList();
  if (!theGatherList) return kChartNoGatherList;
  theInfoList = GetInfoList();
  if (SetGatherOffset() == 0 && InitSlick(chartId, 0) == 0) {
    SetNumSeries();
    SetNumCategories();
  }
  InitOverlayTemp();
  // A scene that cannot be loaded shows at the chart's next build, which
  // loads it again and reports the error.
  if ((theGeneral.flags & kGeneral3d) && gInit3dGlobals) gInit3dGlobals();
  return 0;
}

int32_t GetChartMemory(int16_t chartId) {
  SetFormatGlobals(chartId);
  int32_t sum = int32_t(sizeof(ChartRec));
  for (Handle h : {theChart.formatList, theChart.dataTypeList})
    if (mem::IsHandle(h)) sum += mem::GetSize(h);
  return sum;
}

int16_t GetChartStuff(uint8_t* record, int16_t chartId) {
  if (SetFormatGlobals(chartId)) return 0;
  std::memcpy(record, &theGeneral, sizeof theGeneral);
  for (int16_t n = 1; n <= 6; n++) {
    Axis a{};
    if (GetFormat(-2, n, 0, &a, sizeof a) == -1) a.present = 0;
    std::memcpy(record + 58 + 166 * n, &a, sizeof a);
  }
  return 1;
}
