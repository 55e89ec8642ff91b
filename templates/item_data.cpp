// What a drawing carries into a library item (see item_data.h).
//
// The stored drawing is a copy of the elements with their own charts: while
// it is made, each chart element copied keeps its chart id, and its format
// list and its cells are added to the lists beside it. Every chart of the
// drawing is collected, however many there are.
#include "templates/item_data.h"
#include "chart/engine/gather.h"

#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_list.h"
#include "chart/objects/chart_clipboard.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawing/tools/library_item_dialog.h"
#include "document/sheet_tokens.h"
#include "drawing/fonttable/font_table.h"
#include "drawing/window/drawing_clipboard.h"
#include "drawkit/chart_scan.h"
#include "drawkit/element_table.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "foundation/memreserve.h"
#include "foundation/messages.h"
#include "templates/stored_table.h"

namespace {

// The lists being filled while the drawing is copied.
struct Collecting {
  Handle charts;
  Handle data;  // null with noData
  int16_t count;
  bool failed;
};
Collecting* gCollecting = nullptr;

// The copied chart element keeps its id; its format list and its cells go
// into the lists.
int16_t KeepChartForLibrary(WindowRef, Handle*, int16_t, int16_t chartId) {
  Collecting* c = gCollecting;
  Handle formats = GetTheFormat(chartId);
  if (!c || !mem::IsHandle(formats) || SetListItemHandle(c->charts, 0, chartId, formats)) {
    if (c) c->failed = true;
    return -1;
  }
  if (c->data) {
    Handle cells = SheetToData(GetCurrentNoteBook(), GatherSheet(GetGatherList(), chartId));
    if (!cells || SetListItemHandle(c->data, 0, chartId, cells)) {
      c->failed = true;
      return -1;
    }
  }
  c->count++;
  return chartId;
}

}  // namespace

int16_t CollectDrawingData(WindowRef window, Handle* charts, Handle* picture, Handle* drawing, Handle* data,
                           Handle* gather, Handle* fonts, bool noData, int16_t* elaborate, int16_t options) {
  Handle* results[6] = {charts, picture, drawing, data, gather, fonts};
  for (Handle* h : results) *h = nullptr;
  auto fail = [&] {
    for (Handle* h : results) DeleteHandle(*h), *h = nullptr;
    return int16_t(0);
  };
  if (MemOK()) return 0;
  const bool selectedOnly = !(options & kCopyPassThrough);
  Handle table = WindowElementTable(window);
  ChartScanRecord scan{};
  if (!table) return 0;
  if (ScanForCharts(window, table, true, &scan, selectedOnly) < 0) {
    OKAlert(kChartInGroupMessage);
    return 0;
  }
  if (scan.scanned == 0) return 0;
  const bool withCharts = scan.kept > 0;
  Collecting c{};
  if (withCharts) {
    c.charts = *charts = NewListHandle(kListSorted);
    if (!noData) c.data = *data = NewListHandle(kListSorted);
    if (!*charts || (!noData && !*data)) return fail();
  }
  if (elaborate && !(options & kCollectNoElaborate)) *elaborate = 0;
  gCollecting = &c;
  if (withCharts) {
    WithChartStep(KeepChartForLibrary, [&] {
      *drawing = SaveTable2(window, table, selectedOnly, int16_t(options | kCopyWithOwnCharts));
      return int16_t(*drawing ? 1 : 0);
    });
  } else {
    *drawing = SaveTable2(window, table, selectedOnly, options);
  }
  gCollecting = nullptr;
  if (c.failed) return fail();  // a chart's records could not be copied
  if (withCharts && !noData) {
    *gather = GetGatherList() ? CloneHandle(GetGatherList()) : nullptr;
    if (!*gather) return fail();
  }
  if (*drawing && !(options & kCollectFontsOnly)) *picture = SelectionPicture(window);
  if (!*drawing || (!(options & kCollectFontsOnly) && !*picture)) {
    OKAlert(kCannotCollectMessage);
    return fail();
  }
  *fonts = SaveTemplateFonts(window, withCharts ? 1 : 0);
  return 1;
}
