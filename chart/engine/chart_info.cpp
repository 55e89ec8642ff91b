// The info list: chart info records, the charts of each data sheet, and the
// searches that repair a record whose element link went stale.
#include "chart/engine/chart_info.h"

#include <cstdlib>
#include <cstring>

#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/data_access.h"
#include "chart/engine/gather.h"
#include "chart/engine/slick.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"
#include "platform/memory/owned_handle.h"

// Keeps one record per chart that ties its id to its element and data sheet, and mends that link
// when it goes stale. GetChartData tests the link; a stale one sends FindChartInfo through the
// drawings, and SearchDrawLoop ends a hit in UpdateChartData, which rewrites the record.
// CreateChartData instead discards the list and collects the charts anew. Both paths copy from
// theGeneral and theChart, so the chart must be the current one by then. theCollectDrawingId hands
// the drawing being scanned down to SetHardChartData and is -1 outside a scan.
int16_t theCollectDrawingId = -1;

namespace {

// The record at the chart's key, when it is that chart's; its offset or 0.
int32_t ReadRecord(int16_t key, ChartDataRec* rec) {
  Handle list = GetInfoList();
  if (!list) return 0;
  int32_t off = GetItemOffset(list, 0, key);
  if (!off) return 0;
  ChartDataRec r{};
  if (GetListItem(list, 0, key, &r, sizeof r)) return 0;
  // Sheet containers share this top level at negative keys, so an entry counts as a record only if
  // it carries its own key as chart id.
  if (r.chartId != key) return 0;
  if (rec) *rec = r;
  return off;
}

bool IsChartOf(const ElementRec* e, int16_t chartId) {
  return e && IsChartKind(e->kind) && e->seriesId == chartId;
}

bool Stale(const ChartDataRec& r, int16_t chartId) {
  // ElementAt takes a 16-bit number: 40000 would narrow to -25536, and -1 means the element is not
  // known yet.
  if (!r.table || r.element < 0 || r.element > 32767) return true;
  return !IsChartOf(ElementAt(Handle(r.table), int16_t(r.element)), chartId);
}

void CopyChart(ChartDataRec* r, const ChartRec& c) {
  r->formatList = Handle(c.formatList).ref;
  r->plotFrame = c.plotFrame;
  r->dataTypeList = Handle(c.dataTypeList).ref;
}

// The previous drawing id is put back afterwards, so a search started within another scan leaves
// that scan's id intact.
bool SearchDrawing(const DrawingRec* d, int16_t chartId) {
  Handle table = d->table;
  if (!table) return false;
  int16_t saved = theCollectDrawingId;
  theCollectDrawingId = d->id;
  bool found = SearchDrawLoop(d->window, table, chartId) != 0;
  theCollectDrawingId = saved;
  return found;
}

ElementRec* WalkForChart(Handle table, int16_t chartId) {
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return nullptr;
  // Bounds the walk if the next links form a ring: with 10 elements allocated it stops after 11
  // steps.
  int16_t guard = t->allocated;
  for (int16_t n = t->first; n >= 0 && guard-- >= 0;) {
    ElementRec* e = ElementAt(table, n);
    if (!e) return nullptr;
    if (IsChartOf(e, chartId)) return e;
    if ((e->kind == kKindMultiChart || e->kind == kKindUnMultiChart) && e->data) {
      if (ElementRec* inner = WalkForChart(e->data, chartId)) return inner;
    }
    n = e->next;
  }
  return nullptr;
}

// The sheet a chart without one reads: the gather's first range, else the
// window's front data sheet, else the notebook's current data sheet.
int16_t SheetOfChart(int16_t chartId) {
  Handle gathers = GetGatherList();
  Range first{};
  if (gathers && GetFirstRange(gathers, &first, GatherOffsetOf(gathers, chartId)) == 0) return first.sheet;
  ASheetToken front{-1, -1};
  GetFrontSheet(GetCurrentDocumentWindow(), &front);
  if (front.kind == kTokenDataSheet) return front.id;
  Handle nb = GetCurrentNoteBook();
  SheetRec* current = nb ? CurrentSheet(nb) : nullptr;
  // The 0 returned without a data sheet is what makes CollectChartData turn to UpdateZeroSheetID.
  return current && IsDataSheet(current) ? current->id : 0;
}

// Copies the sub-items of a calculation container to a new key.
void CopyCalcContainer(Handle calc, int16_t from, int16_t to) {
  int32_t src = GetItemOffset(calc, 0, from);
  if (!src || !NewListItem(calc, 0, kListSorted, to)) return;
  int16_t id = 0;
  for (;;) {
    // Source and target lie in the same list, and each stored item can shift offsets, so both
    // containers are looked up again in every round.
    src = GetItemOffset(calc, 0, from);
    if (!src || !GetNextOffset(calc, src, &id)) return;
    const mem::OwnedHandle h(GetListItemHandle(calc, src, id));
    if (!h) continue;
    SetListItemHandle(calc, GetItemOffset(calc, 0, to), id, h.Get());
  }
}

void RepairSheetWithoutId(Handle nb) {
  NoteBookRec* h = NoteBookPtr(nb);
  // Runs from the last sheet down and gives an id to the first one found with id 0; further ones
  // are left for another call.
  for (int16_t i = int16_t(h->sheetCount - 1); i >= 0; i--) {
    SheetRec* s = SheetAtIndex(nb, i);
    if (!s || s->id != 0) continue;
    int16_t id = h->nextSheetId++;
    s->id = id;
    Handle calc = GetCalcList();
    if (calc) {
      // A sheet's container sits at minus its id less one: sheet 0 has -1, and with new id 5 its
      // items are copied to -6.
      CopyCalcContainer(calc, -1, int16_t(-(id + 1)));
      SetListItem(calc, 0, 1, &id, sizeof id);
    }
    return;
  }
}

}  // namespace

int32_t GetChartDataPtr(int16_t chartId) { return GetChartData(chartId, nullptr); }

// A negative id reads the record at its absolute value as it stands, with neither the stale test
// nor the demand for a drawing id.
int32_t GetChartData(int16_t chartId, ChartDataRec* out) {
  const int16_t key = int16_t(std::abs(chartId));
  ChartDataRec rec{};
  int32_t off = ReadRecord(key, &rec);
  if (!off) return 0;
  if (chartId > 0) {
    if (Stale(rec, key)) {
      if (!FindChartInfo(key, rec.drawingId, nullptr)) return 0;
      // The repair rewrites the record and may add one, so both the copy and the offset from
      // before are out of date.
      off = ReadRecord(key, &rec);
      if (!off) return 0;
    }
    if (rec.drawingId < 1) return 0;
  }
  if (out) *out = rec;
  return off;
}

// The recorded drawing is tried first, being the likeliest, then the others. Without out the
// result is just 1 for found, not an offset.
int32_t FindChartInfo(int16_t chartId, int16_t drawingId, ChartDataRec* out) {
  Handle nb = GetCurrentNoteBook();
  if (!nb) return 0;
  bool found = false;
  DrawingRec* d = nullptr;
  if (IDtoPDrawHandle(nb, drawingId, &d) && d) found = SearchDrawing(d, chartId);
  for (int16_t i = 0; !found && i < NoteBookPtr(nb)->drawingCount; i++) {
    d = DrawingAtIndex(nb, i);
    if (d && d->id != drawingId) found = SearchDrawing(d, chartId);
  }
  if (!found) return 0;
  // The repaired record is read as it stands: the search has just set its link.
  return out ? ReadRecord(chartId, out) : 1;
}

// Searches depth first. The element number counts within the table that directly holds the chart,
// so a hit inside a group records the inner table, not the one the search began with.
int16_t SearchDrawLoop(WindowRef window, Handle table, int16_t chartId) {
  LoopRec loop;
  if (!StartLoop(window, table, &loop, true, 0)) return 0;
  int16_t hit = -1;
  Handle partTable = nullptr;
  do {
    ElementRec* e = loop.block.element;
    if (IsChartOf(e, chartId)) {
      hit = loop.block.elementNumber;
      partTable = e->data;
      break;
    }
    if ((IsChartKind(e->kind) || e->kind == kKindGroup) && e->data && (e->flags & kElemDataIsTable)) {
      if (SearchDrawLoop(window, e->data, chartId)) {
        // The inner call has already updated the record; this level has only to close its own loop
        // before leaving.
        EndLoop(&loop);
        return 1;
      }
    }
  } while (NextInLoop(&loop));
  EndLoop(&loop);
  if (hit < 0) return 0;
  UpdateChartData(chartId, hit, table, partTable);
  return 1;
}

// Trusts the element number only if the chart is really there, and otherwise walks the table. The
// info record is not corrected here.
ElementRec* FindChartElement(Handle table, int16_t element, int16_t chartId) {
  if (element < 0 || !table) {
    ChartDataRec rec{};
    if (!ReadRecord(int16_t(std::abs(chartId)), &rec)) return nullptr;
    table = Handle(rec.table);
    element = int16_t(rec.element);
  }
  ElementRec* e = ElementAt(table, element);
  if (IsChartOf(e, chartId)) return e;
  return WalkForChart(table, chartId);
}

int16_t VerifyChartData(WindowRef window, Handle table) {
  LoopRec loop;
  if (!StartLoop(window, table, &loop, true, 0)) return 1;
  do {
    ElementRec* e = loop.block.element;
    if (IsChartKind(e->kind)) UpdateChartData(e->seriesId, loop.block.elementNumber, table, e->data);
    if ((e->kind == kKindGroup || e->kind == kKindMultiChart) && e->data && (e->flags & kElemDataIsTable))
      VerifyChartData(window, e->data);
  } while (NextInLoop(&loop));
  EndLoop(&loop);
  return 1;
}

// Refreshes the record from the current chart, or makes one if there is none. The offset read at
// the start is used for the final write, so nothing in between may resize the info list.
int16_t UpdateChartData(int16_t chartId, int32_t element, Handle table, Handle partTable) {
  if (theChartID != chartId) SetFormatGlobals(chartId);
  ChartDataRec rec{};
  int32_t off = ReadRecord(chartId, &rec);
  if (!off) return CollectChartData(chartId, element, table, partTable);
  // Element -1 marks a record made before its element was known; its drawing and sheet may still
  // need filling in.
  if (rec.element == -1) SetHardChartData(&rec, chartId);
  std::memcpy(&rec, &theGeneral, 4);
  CopyChart(&rec, theChart);
  rec.table = table.ref;
  rec.element = element;
  rec.partTable = partTable.ref;
  rec.gatherOffset = uint32_t(theGatherOffset);
  return SetChartData(chartId, off, &rec);
}

// Does not load the chart itself: theGeneral and theChart must already be those of chartId.
int16_t CollectChartData(int16_t chartId, int32_t element, Handle table, Handle partTable) {
  ChartDataRec rec{};
  std::memcpy(&rec, &theGeneral, 4);
  SetHardChartData(&rec, chartId);
  CopyChart(&rec, theChart);
  rec.table = table.ref;
  rec.element = element;
  rec.partTable = partTable.ref;
  // AddChartData refuses sheet 0, so a sheet is sought before the record is added.
  if (rec.sheetId == 0) UpdateZeroSheetID(&rec);
  return AddChartData(&rec);
}

// Each chart gets two entries: chart 7 on sheet 3 is listed as item 7 in container -3, and its
// record goes to top-level key 7.
int16_t AddChartData(ChartDataRec* rec) {
  int16_t id = int16_t(std::abs(rec->chartId)), sheet = int16_t(std::abs(rec->sheetId));
  if (id < 1 || sheet < 1) return 1;
  Handle list = GetInfoList();
  if (!list) return kListBadHandle;
  int32_t container = GetItemOffset(list, 0, int16_t(-sheet));
  if (!container) {
    container = NewListItem(list, 0, kListSorted, int16_t(-sheet));
    if (!container) return ListError;
  }
  if (!GetItemOffset(list, container, id)) {
    if (int16_t err = SetListItem(list, container, id, &id, sizeof id)) return err;
  }
  return SetListItem(list, 0, id, rec, sizeof *rec);
}

// With an offset the 54 bytes are overwritten in place and the sheet containers stay as they are,
// so a changed sheetId does not move the chart to another container on this path.
int16_t SetChartData(int16_t chartId, int32_t offset, const ChartDataRec* rec) {
  Handle list = GetInfoList();
  if (!offset || !list) {
    ChartDataRec copy = *rec;
    copy.chartId = chartId;
    return AddChartData(&copy);
  }
  std::memcpy(*list + offset, rec, sizeof *rec);
  return 0;
}

void SetHardChartData(ChartDataRec* rec, int16_t chartId) {
  rec->chartId = chartId;
  // A record made outside a scan (-1) takes the drawing of the scan that finds it.
  if (rec->drawingId < 1) rec->drawingId = theCollectDrawingId;
  if (rec->sheetId == 0) rec->sheetId = SheetOfChart(chartId);
}

void UpdateZeroSheetID(ChartDataRec* rec) {
  Handle gathers = GetGatherList();
  int16_t chartId = rec->chartId;
  if (!gathers || !GatherOffsetOf(gathers, chartId)) return;
  Handle nb = GetCurrentNoteBook();
  if (!nb) return;
  int16_t sheet = int16_t(NoteBookPtr(nb)->nextSheetId - 1);
  SheetRec* s = SheetToPtr(nb, sheet);
  // The newest sheet is tried first; if it is gone or has any of the bits 0x32 set, the first
  // sheet serves, and failing that a data sheet is added.
  if (!s || (s->flags & 0x32)) {
    sheet = FirstSheet(nb);
    if (sheet < 0) sheet = AddSheet(GetCurrentDocumentWindow(), nb, kAddDataSheet);
    if (sheet < 0) return;
  }
  // Looked up again only now, so that nothing done while adding a sheet can leave the offset
  // outdated.
  int32_t gather = GatherOffsetOf(gathers, chartId);
  if (int32_t at = GetFirstRangePtr(gathers, gather)) std::memcpy(*gathers + at, &sheet, 2);
  // This offset counts from the gather, not from the start of the list, hence the sum below.
  int32_t head = GetItemOffset(gathers, gather, kGatherHeader);
  if (head && GetItemSize(gathers, gather, kGatherHeader) > 4) std::memcpy(*gathers + gather + head + 6, &sheet, 2);
  rec->sheetId = sheet;
}

int16_t DeleteChartData(int16_t chartId) {
  Handle list = GetInfoList();
  ChartDataRec rec{};
  if (!list || !ReadRecord(chartId, &rec)) return 0;
  int32_t container = GetItemOffset(list, 0, int16_t(-std::abs(rec.sheetId)));
  if (!container) return 0;
  // Both removals are attempted even if the first fails, and 1 means both worked. The second goes
  // by key, so offsets shifted by the first do no harm.
  bool fromSheet = ClearListItem(list, container, chartId) == 0;
  bool record = ClearListItem(list, 0, chartId) == 0;
  return fromSheet && record ? 1 : 0;
}

// Steps through a sheet's charts: pass the last id back in to get the next. At the end it returns
// 0 and leaves the id unchanged.
int32_t GetNextChartID(int16_t sheetId, int16_t* chartId) {
  Handle list = GetInfoList();
  if (!list) return 0;
  int32_t container = GetItemOffset(list, 0, int16_t(-sheetId));
  if (!container) return 0;
  int16_t id = *chartId;
  int32_t off = GetNextOffset(list, container, &id);
  if (!off) return 0;
  *chartId = id;
  // Item offsets are relative to their container: a container at 200 with an item at 24 gives 224.
  return container + off;
}

int16_t CreateChartData() {
  Handle nb = GetCurrentNoteBook();
  if (!nb) return kChartNoChartList;
  // Made before the old list is disposed of, so running out of memory leaves the notebook's list
  // intact.
  Handle fresh = NewListHandle(kListSorted);
  if (!fresh) return kChartNoMemory;
  if (Handle old = NoteBookPtr(nb)->chartInfoList) mem::DisposeHandle(old);
  NoteBookPtr(nb)->chartInfoList = fresh;
  theInfoList = fresh;
  // Must precede the collecting, because the records and containers are keyed by sheet id.
  RepairSheetWithoutId(nb);
  const mem::OwnedHandle ownedFound(FindCharts(0));
  const Handle found = ownedFound.Get();
  int32_t count = found ? mem::GetSize(found) / int32_t(sizeof(ChartLocator)) : 0;
  for (int32_t i = 0; i < count; i++) {
    ChartLocator at;
    std::memcpy(&at, *found + i * int32_t(sizeof at), sizeof at);
    // A chart whose format cannot be loaded is left out; otherwise its record would be filled from
    // the chart before it.
    if (SetFormatGlobals(at.chartId)) continue;
    theCollectDrawingId = int16_t(at.drawingId);
    const ElementRec* e = ElementAt(Handle(at.table), int16_t(at.element));
    CollectChartData(at.chartId, at.element, Handle(at.table), e ? Handle(e->data) : Handle(nullptr));
  }
  // Keeps records made later, outside a scan, from taking the last drawing's id.
  theCollectDrawingId = -1;
  return 0;

}
