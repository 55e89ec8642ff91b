// The current-chart variables and the calls that set them.
#include "chart/engine/chart_state.h"

#include <cstring>

#include "chart/engine/build_pipeline.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/data_access.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/format_item_ids.h"
#include "chart/engine/format_list.h"
#include "chart/engine/format_revision.h"
#include "chart/engine/kind_table.h"
#include "chart/engine/overlay.h"
#include "foundation/entry_fallback.h"
#include "foundation/liststore.h"
#include "platform/resources/resources.h"
#include "platform/text/fonts.h"
#include "drawkit/large_coords.h"

int16_t theChartID = -1;
Handle theChartList;
ChartRec theChart;
Handle theFormatList;
General theGeneral;
int16_t theChartType;
Handle theDataTypeList;
Handle theGatherList;
Handle theInfoList;
WindowRef theChartWindow;
Handle theEHH;
uint16_t gSuppressDirty;
uint16_t UsePictoSymbols;
int16_t theNumSeries;
int16_t theNumCategories;

void ForgetCurrentChart() {
  DeleteSlick();
  theChartID = -1;
  theFormatList = nullptr;
  theDataTypeList = nullptr;
  theChart = ChartRec{};
  theGeneral = General{};
  theChartType = 0;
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
  theChartType = theGeneral.kind;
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

int16_t SetGeneral() {
  General g{};
  if (int16_t err = GetListItem(theFormatList, 0, 1, &g, sizeof g)) return err;
  theGeneral = g;
  return 0;
}

int16_t InitChFormat(int16_t kind, ChartRec* chart) {
  theFormatList = nullptr;
  theDataTypeList = nullptr;
  theChartType = kind;
  FormatChartProc format = FormatCharts(kind);
  const bool scripts = HasEntry(BuildSteps(), &ChartBuildSteps::initChartFromScript);
  if (kind < 1 || kind >= kChartKindCount || (!format && !(scripts && GetScriptEntryPtr(kind)))) return kChartBadKind;
  theFormatList = NewListHandle(kListSorted);
  if (!theFormatList) return ListError ? ListError : int16_t(kChartNoMemory);
  int16_t err = AddDirtyItem();
  if (!err) err = SetUsesSpecialColors();
  if (!err) err = SetDefaultText();
  if (!err) err = InitNewDefPatColors();
  // A kind with a chart script makes the script's format items; the kind's
  // format procedure runs only for a kind without one.
  if (!err && (!scripts || BuildSteps().initChartFromScript(kind, 0) == 1))
    err = format ? format() : int16_t(kChartBadKind);
  if (!err) err = SetGeneral();
  if (!err) err = InitRevisionNewFormat();
  if (err) {
    mem::DisposeHandle(theFormatList);
    theFormatList = nullptr;
    return err;
  }
  chart->formatList = theFormatList;
  chart->dataTypeList = nullptr;
  return 0;
}

int16_t SetUsesSpecialColors() {
  General g{};
  int16_t err = GetFormat(1, 0, 0, &g, sizeof g);
  if (err > 0) return err;
  if (PrefsChartGeneralFlag())
    g.flags |= kGeneralSpecialColors;
  else
    g.flags &= ~kGeneralSpecialColors;
  theGeneral = g;
  err = SetFormat(1, 0, 0, &g, sizeof g);
  return err == -1 ? 0 : err;
}

int16_t SetLegendFrame() {
  // Copies in and out: both frames stand at 2-byte offsets of packed records.
  const LargeRect p = theChart.plotFrame;
  LargeRect l = theGeneral.legendFrame;
  l.top = int32_t(p.top + double(p.bottom - p.top) * theGeneral.legendV.get());
  l.left = int32_t(p.left + double(p.right - p.left) * theGeneral.legendH.get());
  l.right = l.left + theGeneral.legendWidth;
  l.bottom = l.top + theGeneral.legendHeight;
  theGeneral.legendFrame = l;
  return SetListItem(theFormatList, 0, 1, &theGeneral, sizeof theGeneral);
}

int16_t SetPlotFrame(const LargeRect& frame) {
  Handle charts = GetChartList();
  if (!charts) return kChartNoChartList;
  ChartRec rec{};
  if (int16_t err = GetListItem(charts, 0, theChartID, &rec, sizeof rec)) return err;
  rec.plotFrame = frame;
  if (int16_t err = SetListItem(charts, 0, theChartID, &rec, sizeof rec)) return err;
  theChart = rec;
  if (int16_t err = SetGeneral()) return err;
  theGeneral.plotHeight = frame.bottom - frame.top;
  theGeneral.plotWidth = frame.right - frame.left;
  return SetListItem(theFormatList, 0, 1, &theGeneral, sizeof theGeneral);
}

int16_t SetNewPlotFrame(int16_t chartId, const LargeRect& source, const LargeRect& destination) {
  Handle charts = GetChartList();
  if (!charts) return kChartNoChartList;
  int16_t id = int16_t(chartId < 0 ? -chartId : chartId);
  if (int16_t err = GetListItem(charts, 0, id, &theChart, sizeof theChart)) return err;
  LargeRect f = theChart.plotFrame;
  LargePoint topLeft{f.top, f.left}, bottomRight{f.bottom, f.right};
  MapLPoint(&topLeft, &source, &destination);
  MapLPoint(&bottomRight, &source, &destination);
  theChart.plotFrame = LargeRect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
  return SetListItem(charts, 0, id, &theChart, sizeof theChart);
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

void InitChartGlobals() {
  InitFormatSizeTable();
  InitColorTable();
  InitPatternTable();
  InitSymbolTable();
  std::string font = res::GetIndexedString(12345, 1);
  UsePictoSymbols = font.empty() || txt::FindFamilyByName(font) == txt::kInvalidFamily ? 1 : 0;
  gSuppressDirty = 0;
}
