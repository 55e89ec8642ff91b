// What a drawing carries into a library item (see item_data.h).
//
// The stored drawing is a copy of the elements with their own charts: while
// it is made, each chart element copied keeps its chart id, and its format
// list and its cells are added to the lists beside it (an organization
// chart's cells are its outline family, kept as text). Every chart of the
// drawing is collected, however many there are. A multi-chart goes as one
// chart: its format list carries its sub-charts' format lists and their
// frames, and its sub-charts get no items of their own.
//
// A drawing is elaborate when two of three marks are found in it: a first
// chart drawn with depth, an element blended (or with a blend centre), an
// element with a shadow; a group whose own elements are elaborate makes it so.
#include "templates/item_data.h"

#include <cstring>
#include <vector>

#include "chart/engine/chart_creation.h"
#include "chart/engine/gather.h"
#include "chart/engine/chart_list.h"
#include "chart/axes/axis_records.h"
#include "chart/engine/chart_records.h"
#include "chart/objects/chart_clipboard.h"
#include "chart/objects/multi_chart.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawing/tools/library_item_dialog.h"
#include "document/sheet_tokens.h"
#include "drawing/fonttable/font_table.h"
#include "drawing/window/drawing_clipboard.h"
#include "drawing/window/selection_summary.h"
#include "drawkit/chart_scan.h"
#include "drawkit/element_table.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "foundation/memreserve.h"
#include "foundation/messages.h"
#include "outline/outline_data.h"
#include "outline/outline_export.h"
#include "outline/outline_families.h"
#include "platform/memory/owned_handle.h"
#include "chart/kinds/table-org/org_tree.h"
#include "templates/stored_table.h"
#include "templates/v7_library.h"

namespace {

// The lists being filled while the drawing is copied.
struct Collecting {
  Handle charts;
  Handle data;  // null with noData
  int16_t count;
  bool failed;
};
Collecting* gCollecting = nullptr;

// The organization chart's family (the one its range record names, on the
// page the window shows) as tab-indented text; an empty text when the family
// is gone, so that the chart goes in its shape alone; 0 without the record.
Handle OrgFamilyText(WindowRef window, int16_t chartId) {
  Handle gathers = GetGatherList();
  const int32_t gather = gathers ? GatherOffsetOf(gathers, chartId) : 0;
  const int32_t at = gather ? GetItemOffset(gathers, gather, kGatherX) : 0;
  if (!at || GetItemSize(gathers, gather, kGatherX) < 8) return nullptr;
  int16_t page = 0, ordinal = 0;
  std::memcpy(&page, *gathers + gather + at + 2, 2);
  std::memcpy(&ordinal, *gathers + gather + at + 6, 2);
  ASheetToken front{-1, -1};
  GetFrontSheet(window, &front);
  int16_t first = 0, last = 0;
  const NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  const bool shown = nb && front.kind == kTokenDrawing && front.id == page && ordinal > 0 &&
                     GetAnOutliner(window, GetCurrentNoteBook()) >= 0 &&
                     GetFamilyRange(page, kFamilyOfTitle, 0, &first, &last) &&
                     GetFamilyRange(page, kFamilyOfOrgChart, ordinal, &first, &last);
  return shown ? CopyTextPage(window, nb->outlinerId, ordinal) : NewZeroHandle(0);
}

// Whether the chart is a sub-chart of a multi-chart.
bool IsSubChart(int16_t chartId) {
  ChartDataRec info{};
  return GetChartData(int16_t(-chartId), &info) && info.multiChart != 0;
}

// The copied chart element keeps its id; its format list (a multi-chart's
// completed with its sub-charts') and its cells go into the lists. A
// sub-chart travels inside its multi-chart's format list.
int16_t KeepChartForLibrary(WindowRef window, Handle* table, int16_t n, int16_t chartId) {
  Collecting* c = gCollecting;
  if (c && IsSubChart(chartId)) return chartId;
  Handle formats = GetTheFormat(chartId);
  const ElementRec* e = table ? ElementAt(*table, n) : nullptr;
  const mem::OwnedHandle copy(mem::IsHandle(formats) ? CloneHandle(formats) : Handle(nullptr), &DeleteHandle);
  const bool stored = c && copy &&
                      (!e || e->kind != kKindMultiChart || AddSubChartFormats(window, *table, n, copy.Get())) &&
                      SetListItemHandle(c->charts, 0, chartId, copy.Get()) == 0;
  if (!stored) {
    if (c) c->failed = true;
    return -1;
  }
  if (c->data && ChartKindOrNone(ExtractChartType(formats)) == kOrgKind) {
    // Its gather names the outline, not cells: its family is kept as text.
    const mem::OwnedHandle text(OrgFamilyText(window, chartId), &DeleteHandle);
    const bool kept = text && SetListItemHandle(c->data, 0, int16_t(chartId + kOrgTextOffset), text.Get()) == 0;
    if (!kept) {
      c->failed = true;
      return -1;
    }
  } else if (c->data) {
    Handle cells = SheetToData(GetCurrentNoteBook(), GatherSheet(GetGatherList(), chartId));
    if (!cells || SetListItemHandle(c->data, 0, chartId, cells)) {
      c->failed = true;
      return -1;
    }
  }
  c->count++;
  return chartId;
}

// The three marks of an elaborate drawing found so far.
struct Marks {
  bool depth, blend, shadow;
  int count() const { return int(depth) + int(blend) + int(shadow); }
};

int16_t ScanMarks(WindowRef window, Handle table, bool top, bool selectedOnly, Marks* marks) {
  const ElementTableHeader* h = TableHeader(table);
  for (int16_t n = h ? h->first : -1; n >= 0 && marks->count() < 2; n = ElementAt(table, n)->next) {
    const ElementRec* e = ElementAt(table, n);
    if (top && selectedOnly && !(e->flags & kElemSelected)) continue;
    const uint8_t* look = reinterpret_cast<const uint8_t*>(&e->attr.graphic);
    if (look[8] || look[14]) marks->blend = true;
    if (look[21]) marks->shadow = true;
    if ((e->flags & kElemDataIsTable) && e->data) {
      Marks inner = *marks;
      if (ScanMarks(window, e->data, false, false, &inner)) return 1;
    }
  }
  return marks->count() >= 2 ? 1 : 0;
}

}  // namespace

bool AddSubChartFormats(WindowRef, Handle table, int16_t element, Handle formats) {
  const ElementRec* e = ElementAt(table, element);
  Handle members = e ? e->data : Handle(nullptr);
  const ElementTableHeader* t = TableHeader(members);
  Handle charts = GetChartList();
  ChartRec multi{};
  if (!t || !charts || GetListItem(charts, 0, e->seriesId, &multi, sizeof multi)) return false;
  const int16_t selected = SubsSelected(members);
  const bool inPart = selected > 0 && selected < t->used;
  if (!GetItemOffset(formats, 0, kSubChartList) && !NewListItem(formats, 0, kListSorted, kSubChartList))
    return false;
  // A count, then the frames: the multi-chart's own first, then each copied
  // sub-chart's in element order.
  std::vector<LargeRect> frames{multi.plotFrame};
  int16_t guard = t->allocated;
  for (int16_t n = t->first; n >= 0 && guard-- > 0; n = ElementAt(members, n)->next) {
    const ElementRec* m = ElementAt(members, n);
    const int16_t kind = m->category;
    const int32_t list = GetItemOffset(formats, 0, kSubChartList);
    if (inPart && !(m->flags & kElemSelected)) {
      const int16_t leftOut = -1;
      if (SetListItem(formats, list, kind, &leftOut, sizeof leftOut)) return false;
      continue;
    }
    ChartRec sub{};
    if (GetListItem(charts, 0, m->seriesId, &sub, sizeof sub) || !mem::IsHandle(sub.formatList) ||
        SetListItemHandle(formats, list, kind, sub.formatList))
      return false;
    frames.push_back(sub.plotFrame);
  }
  std::vector<uint8_t> layout(2 + frames.size() * sizeof(LargeRect));
  const int16_t count = int16_t(frames.size());
  std::memcpy(layout.data(), &count, 2);
  std::memcpy(layout.data() + 2, frames.data(), frames.size() * sizeof(LargeRect));
  return SetListItem(formats, 0, kLayoutItem, layout.data(), int32_t(layout.size())) == 0;
}

int16_t ScanForElaborate(WindowRef window, Handle table, bool top, bool selectedOnly, Handle charts) {
  Marks marks{};
  int16_t first = 0;
  const mem::OwnedHandle formats(
      charts && GetNthOffset(charts, 0, 1, &first) > 0 ? GetListItemHandle(charts, 0, first) : Handle(nullptr),
      &DeleteHandle);
  General g{};
  if (formats && GetListItem(formats.Get(), 0, 1, &g, sizeof g) == 0) marks.depth = (g.flags & kGeneralDepth) != 0;
  return ScanMarks(window, table, top, selectedOnly, &marks);
}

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
  if (elaborate && !(options & kCollectNoElaborate))
    *elaborate = ScanForElaborate(window, table, true, selectedOnly, *charts);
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
