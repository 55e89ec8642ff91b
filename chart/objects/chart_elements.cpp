// Chart elements in an element table (see chart_elements.h).
#include "chart/objects/chart_elements.h"

#include "chart/engine/chart_list.h"
#include "chart/engine/dirty_record.h"
#include "drawkit/poly_builder.h"
#include "foundation/liststore.h"
#include "platform/memory/owned_handle.h"

// State shared between chart routines. The two index and id variables use -1 for none, because 0
// can be a valid element number.
int16_t LastChartElemIndex = -1;
int16_t LinkForTableChart = 0;
int16_t TableChartLink = 0;
int16_t DontUnlink = 0;
int16_t DontOffsetPlotframe = 0;
int16_t ExceptionFlag = 0;
int16_t AppendingChartID = -1;

int16_t MakeNewChartElementTable(Handle* where, int16_t) {
  Handle polys = StartPolyList();
  mem::OwnedHandle labels(NewListHandle(kListSorted));
  Handle table = Handle();
  if (!polys || !labels || MakeNewElemTable(&table) != 1) {
    // Any of the three allocations may have failed. The polygon list is closed and disposed by
    // hand, while the label list is freed by its owner.
    if (polys && mem::IsHandle(polys)) mem::DisposeHandle(EndPolyList());
    TableChartLink = 0;
    LinkForTableChart = 0;
    *where = Handle();
    return -1;
  }
  ElementTableHeader* t = TableHeader(table);
  t->chartPartTable = 1;
  // Release hands the label list to the table, so it survives the end of this function.
  t->labelTextList = labels.Release();
  t->polyList = polys;
  *where = table;
  return 0;
}

void UnlinkTables(WindowRef, Handle table, int16_t chartId) {
  if (DontUnlink) return;
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return;
  // Elements are walked along their next links until a negative number, not in index order.
  for (int16_t n = t->first; n >= 0; n = ElementAt(table, n)->next) {
    ElementRec* e = ElementAt(table, n);
    // In a linked chart, partId holds the id of the chart it is linked to.
    if (IsItAChart(e->kind) && (e->flags & kChartLinked) && e->partId == chartId) {
      e->flags &= ~kChartLinked;
      e->partId = 0;
    }
  }
}

bool LookForLinkedChart(WindowRef window, int16_t drawingId, Handle table, int16_t chartId, ChartPlaceRec* out) {
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return false;
  for (int16_t n = t->first; n >= 0; n = ElementAt(table, n)->next) {
    ElementRec* e = ElementAt(table, n);
    if (IsItAChart(e->kind)) {
      // A chart with another id is passed over without searching its part table.
      if (e->seriesId != chartId) continue;
      *out = ChartPlaceRec{drawingId, chartId, window, n, table, 1};
      return true;
    }
    // Other elements that hold a table, such as groups, are searched recursively, and the place
    // reported then names the inner table.
    if ((e->flags & kElemDataIsTable) && LookForLinkedChart(window, drawingId, e->data, chartId, out)) return true;
  }
  return false;
}

bool FindAttachedChart(WindowRef window, int16_t chartId, ChartPlaceRec* out) {
  return LookForLinkedChart(window, 0, WindowElementTable(window), chartId, out);
}

// Returns 1 even when the chart or its format list is not found.
int16_t MakeChartFormatDirty(int16_t chartId) {
  Handle charts = GetChartList();
  ChartRec rec{};
  if (charts && GetListItem(charts, 0, chartId, &rec, sizeof rec) == 0 && rec.formatList) FilthifyFormat(rec.formatList);
  return 1;
}
