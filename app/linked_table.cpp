// Chart > Make Linked Table (see linked_table.h).
#include "app/linked_table.h"

#include "chart/engine/chart_copy.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/new_chart_format.h"
#include "chart/engine/kind_table.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/gather.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_general.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawkit/element_table.h"
#include "foundation/entry_fallback.h"
#include "foundation/liststore.h"
#include "foundation/messages.h"
#include "platform/memory/memory.h"
#include "platform/memory/owned_handle.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"
#include "chart/objects/install_chart_element.h"

namespace {

constexpr int16_t kLinkErrorContext = 11;
constexpr int16_t kSilent = 0;

// The selected chart of the front document window: its id and where its
// element is; false when none is selected.
bool SelectedChart(WindowRef window, int16_t* chartId, ChartPlaceRec* place) {
  Handle info = window ? WindowOtherInfo(window) : Handle();
  if (!info || mem::GetSize(info) < int32_t(sizeof(OtherDrawData))) return false;
  *chartId = reinterpret_cast<const OtherDrawData*>(*info)->selectedChartId;
  return *chartId > 0 && FindAttachedChart(window, *chartId, place) && ElementAt(place->table, place->elementNumber);
}

// The chart page token names the sheet in front while the table is made,
// as New Chart leaves it naming the page it made a chart on: a step that
// brings another window or sheet to the front must not leave it elsewhere.
void KeepChartPageOnFront(WindowRef window) {
  ASheetToken front{-1, -1};
  GetFrontSheet(window, &front);
  SetChartPageToken(TokenToLong(front));
}

// Whatever the half-made table chart left: its table, gather and chart
// entry; the error told unless silent. 1 when silent, else 0.
int16_t GiveUp(int16_t newId, Handle table, int16_t error) {
  if (table && mem::IsHandle(table)) DisposeElemTable(table);
  if (newId > 0) RemoveNewChart(newId);
  LinkForTableChart = 0;
  TheOldChart = nullptr;
  if (error == kSilent) return 1;
  ShowError(kLinkErrorContext, error);
  return 0;
}

}  // namespace

int16_t LinkTableCheck(MenuRef, MenuCommand) {
  WindowRef window = GetCurrentDocumentWindow();
  int16_t chartId = 0;
  ChartPlaceRec place{};
  if (!SelectedChart(window, &chartId, &place)) return 0;
  if (ElementAt(place.table, place.elementNumber)->flags & kChartLinked) return 0;
  General general{};
  return ReadGeneral(chartId, &general) && KindHas(ChartKindOrNone(general.kind), kLinkedTable) ? 1 : 0;
}

int16_t LinkTableDo(MenuCommand) {
  WindowRef window = GetCurrentDocumentWindow();
  int16_t chartId = 0;
  ChartPlaceRec place{};
  if (!SelectedChart(window, &chartId, &place)) return 0;
  LinkForTableChart = chartId;
  TheOldChart = ElementAt(place.table, place.elementNumber)->data;
  KeepChartPageOnFront(window);

  ChartRec rec{};
  if (int16_t err = InitChFormat(kTable2Kind, &rec)) return GiveUp(0, nullptr, err);
  mem::OwnedHandle formats(rec.formatList);
  const int16_t newId = SetupChartFromLibrary(window, formats.Get(), kTable2Kind);
  if (!newId) {
    // The refused chart's list goes with its owner: the current list must
    // not be left pointing at it.
    if (theFormatList == formats.Get()) theFormatList = nullptr;
    return GiveUp(0, nullptr, -1);
  }
  formats.Release();  // the new chart's record holds it
  KeepChartPageOnFront(window);
  Handle table = nullptr;
  if (chart_creation_entry::MakeTableForEngine(&table) != 0 || !table)
    return GiveUp(newId, nullptr, -1);
  chart_creation_entry::ResetLabels();
  Handle charts = GetChartList();
  if (!charts || GetListItem(charts, 0, newId, &rec, sizeof rec) != 0) return GiveUp(newId, table, -1);
  if (int16_t err = MakePlotFrame(window, kTable2Kind, &rec, 0, 0, 0, nullptr)) return GiveUp(newId, table, err);
  SetListItem(charts, 0, newId, &rec, sizeof rec);
  if (!CopyGather(chartId, newId)) return GiveUp(newId, table, -1);
  if (int16_t err = chart_creation_entry::CreateWrapper(newId, &rec, table))
    return GiveUp(newId, table, err);
  KeepChartPageOnFront(window);
  const ElementTableHeader* built = TableHeader(table);
  if (!built || built->first < 0) return GiveUp(newId, table, kSilent);
  const int16_t made = InstallTheChart(newId, table, kTable2Kind, 0);
  if (made <= 0) return GiveUp(newId, table, kSilent);
  KeepChartPageOnFront(window);

  // The pair, each naming the other; the source is found again, as the
  // install may have moved the page's table.
  ChartPlaceRec source{};
  if (FindAttachedChart(window, LinkForTableChart, &source)) {
    ElementRec* e = ElementAt(source.table, source.elementNumber);
    e->flags |= kChartLinked;
    e->partId = newId;
  }
  if (ElementRec* e = ElementAt(WindowElementTable(window), int16_t(made - 1))) {
    e->flags |= kChartLinked;
    e->partId = LinkForTableChart;
  }
  LinkForTableChart = 0;
  TheOldChart = nullptr;
  return 1;
}
