// The notebook's chart lists as the chart engine sees them.
#include "chart/engine/chart_list.h"

#include "chart/engine/chart_records.h"
#include "chart/engine/chart_state.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "foundation/liststore.h"

namespace {

NoteBookRec* CurrentHeader() {
  Handle nb = GetCurrentNoteBook();
  return nb ? NoteBookPtr(nb) : nullptr;
}

// The frame of a new chart: (50, 50, 300, 300) points.
constexpr LargeRect kDefaultPlotFrame{50 * 256, 50 * 256, 300 * 256, 300 * 256};

}  // namespace

Handle GetChartList() {
  NoteBookRec* nb = CurrentHeader();
  return nb ? Handle(nb->chartList) : nullptr;
}

Handle GetGatherList() {
  NoteBookRec* nb = CurrentHeader();
  return nb ? Handle(nb->gatherList) : nullptr;
}

Handle GetCalcList() {
  NoteBookRec* nb = CurrentHeader();
  return nb ? Handle(nb->calcList) : nullptr;
}

Handle GetInfoList() {
  NoteBookRec* nb = CurrentHeader();
  return nb ? Handle(nb->chartInfoList) : nullptr;
}

Handle InitChList() { return NewListHandle(kListSorted); }

int16_t AddChartItem(int16_t, int16_t chartId) {
  Handle charts = GetChartList();
  if (!charts) return kChartNoChartList;
  ChartRec rec{nullptr, kDefaultPlotFrame, nullptr};
  return SetListItem(charts, 0, chartId, &rec, sizeof rec);
}

int16_t GetNewChart(int16_t* chartId) {
  NoteBookRec* nb = CurrentHeader();
  Handle charts = GetChartList();
  if (!nb || !charts) return 0;
  // Ids taken by charts that came in some other way are skipped.
  int16_t id = nb->lastChartId;
  do {
    if (id == 32767) return 0;
    id++;
  } while (GetItemOffset(charts, 0, id));
  if (AddChartItem(0, id)) return 0;
  CurrentHeader()->lastChartId = id;
  *chartId = id;
  return 1;
}

int16_t GetChartFormat(int16_t chartId, Handle* formatList) {
  Handle charts = GetChartList();
  if (!charts) return kChartNoChartList;
  if (int16_t err = GetListItem(charts, 0, chartId, &theChart, sizeof theChart)) return err;
  *formatList = theChart.formatList;
  return 0;
}
