// Charts on the private clipboard (see chart_clipboard.h).
//
// Both directions go through the element table's own copy: the chart
// elements are cloned with their own charts, and the copy services' chart
// duplication is replaced for the length of the copy by the step of this
// file (keep the chart's records in the clip, or make new records from the
// clip in the notebook pasted into).
#include "chart/objects/chart_clipboard.h"

#include <cstring>
#include <functional>

#include "chart/engine/chart_fonts.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/gather.h"
#include "chart/objects/chart_updating.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/drawing_clipboard.h"
#include "drawkit/element_table.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "platform/memory/owned_handle.h"
#include "ui/windows/doc_list.h"

int16_t GatherSheet(Handle gathers, int16_t chartId) {
  int32_t item = GatherOffsetOf(gathers, chartId);
  int32_t head = item ? GetItemOffset(gathers, item, kGatherHeader) : 0;
  if (!head) return 0;
  RangeHead h;
  std::memcpy(&h, *gathers + item + head, sizeof h);
  return h.sheet;
}

bool CopyGatherBetween(Handle source, int16_t from, Handle destination, int16_t to) {
  int32_t src = GatherOffsetOf(source, from);
  if (!src) return false;
  for (int16_t id = -32768;;) {
    src = GatherOffsetOf(source, from);
    if (!GetNextOffset(source, src, &id)) return ListError == kListNoItem;
    const mem::OwnedHandle h(GetListItemHandle(source, src, id));
    if (!h) return false;
    int16_t err = SetListItemHandle(destination, GatherOffsetOf(destination, to), id, h.Get());
    if (err) return false;
  }
}

void MoveGatherToSheet(Handle gathers, int16_t chartId, int16_t sheet) {
  int32_t item = GatherOffsetOf(gathers, chartId);
  if (!item) return;
  for (int16_t id = -32768;;) {
    item = GatherOffsetOf(gathers, chartId);
    int32_t at = GetNextOffset(gathers, item, &id);
    if (!at) return;
    int32_t size = GetItemSize(gathers, item, id);
    uint8_t* p = reinterpret_cast<uint8_t*>(*gathers) + item + at;
    if (id == kGatherHeader && size >= int32_t(sizeof(RangeHead))) {
      RangeHead h;
      std::memcpy(&h, p, sizeof h);
      h.sheet = sheet;
      h.state |= 1;
      std::memcpy(p, &h, sizeof h);
    } else if (id > kGatherHeader && size >= 2) {
      // A range list: a count, then the ranges, each starting with its sheet.
      int16_t count;
      std::memcpy(&count, p, 2);
      for (int16_t r = 0; r < count && 2 + (r + 1) * int32_t(sizeof(Range)) <= size; r++)
        std::memcpy(p + 2 + r * sizeof(Range), &sheet, 2);
    }
  }
}

int16_t WithChartStep(ChartCopyStep step, const std::function<int16_t()>& copy) {
  const ElementCopyServices saved = ElementCopyServicesNow();
  ElementCopyServices replaced = saved;
  replaced.duplicateChart = step;
  SetElementCopyServices(&replaced);
  int16_t result = copy();
  SetElementCopyServices(&saved);
  return result;
}

namespace {

// The clip being collected or pasted, for the duplication step.
ChartClipRecord* gClip = nullptr;
bool gIntoSameNotebook = false;
bool gSheetsChanged = false;
bool gFailed = false;

Handle CloneOrNull(Handle h) { return mem::IsHandle(h) ? CloneHandle(h) : Handle(); }

// Copy: the chart element keeps its id; its records go into the clip.
int16_t KeepChartInClip(WindowRef, Handle*, int16_t, int16_t chartId) {
  ChartRec rec{};
  Handle charts = GetChartList(), gathers = GetGatherList();
  if (!gClip || !charts || GetListItem(charts, 0, chartId, &rec, sizeof rec)) return -1;
  mem::OwnedHandle ownedFormats(rec.formatList = CloneOrNull(rec.formatList), &DeleteHandle);
  mem::OwnedHandle ownedTypes(rec.dataTypeList = CloneOrNull(rec.dataTypeList), &DeleteHandle);
  if (SetListItem(gClip->formats, 0, chartId, &rec, sizeof rec)) return -1;
  ownedFormats.Release();  // the clip's chart record holds both now
  ownedTypes.Release();
  // The cells come along for a paste into another notebook.
  Handle cells = SheetToData(GetCurrentNoteBook(), GatherSheet(gathers, chartId));
  if (cells && SetListItemHandle(gClip->data, 0, chartId, cells)) return -1;
  return chartId;
}

// The sheet of the notebook pasted into that a pasted chart gathers from:
// its own sheet in the notebook it was copied from, else an empty data
// sheet given the copied cells. -1 when none can be had.
int16_t SheetForPastedChart(int16_t oldId) {
  int16_t sheet = GatherSheet(gClip->gathers, oldId);
  Handle notebook = GetCurrentNoteBook();
  if (gIntoSameNotebook && SheetToPtr(notebook, sheet)) return sheet;
  mem::OwnedHandle ownedCells(GetListItemHandle(gClip->data, 0, oldId));
  if (!ownedCells) return -1;
  int16_t id = NewOrEmptySheet();
  SheetRec* rec = id > 0 ? SheetToPtr(GetCurrentNoteBook(), id) : nullptr;
  if (!rec) return -1;
  DeleteHandle(rec->data);
  rec->data = ownedCells.Release();
  gSheetsChanged = true;
  return id;
}

// Paste: new records in the current notebook for the chart copied as oldId.
int16_t MakeChartFromClip(WindowRef, Handle*, int16_t, int16_t oldId) {
  ChartRec rec{};
  Handle charts = GetChartList(), gathers = GetGatherList();
  int16_t newId = 0;
  if (!gClip || !charts || !gathers || GetListItem(gClip->formats, 0, oldId, &rec, sizeof rec) ||
      !GetNewChart(&newId) || !NewGatherItem(gathers, int16_t(-newId)) ||
      !CopyGatherBetween(gClip->gathers, oldId, gathers, newId)) {
    gFailed = true;
    return -1;
  }
  int16_t sheet = SheetForPastedChart(oldId);
  if (sheet < 0) {
    gFailed = true;
    return -1;
  }
  if (sheet != GatherSheet(gClip->gathers, oldId)) MoveGatherToSheet(gathers, newId, sheet);
  mem::OwnedHandle ownedFormats(rec.formatList = CloneOrNull(rec.formatList), &DeleteHandle);
  mem::OwnedHandle ownedTypes(rec.dataTypeList = CloneOrNull(rec.dataTypeList), &DeleteHandle);
  if (SetListItem(charts, 0, newId, &rec, sizeof rec)) {
    gFailed = true;
    return -1;
  }
  ownedFormats.Release();  // the chart's record holds both now
  ownedTypes.Release();
  return newId;

}

ChartClipRecord* RecordOf(Handle copy) {
  return mem::IsHandle(copy) && mem::GetSize(copy) >= int32_t(sizeof(ChartClipRecord))
             ? reinterpret_cast<ChartClipRecord*>(*copy)
             : nullptr;
}

}  // namespace

void TrashChartClip(Handle copy) {
  ChartClipRecord* r = RecordOf(copy);
  if (!r) return;
  ChartClipRecord c = *r;
  if (c.elements) DisposeElemTable(c.elements);
  DeleteFormatList(c.formats);
  DeleteHandle(c.data);
  DeleteHandle(c.gathers);
  DeleteHandle(c.fonts);
  mem::DisposeHandle(copy);
}

namespace {

// The deep copy of the table's elements, only the selected ones or all.
Handle CollectClip(WindowRef window, Handle table, bool selectedOnly) {
  if (!TableHeader(table)) return Handle();
  Handle copy = mem::NewHandle(sizeof(ChartClipRecord));
  if (!copy) return Handle();
  ChartClipRecord c{};
  c.formats = NewListHandle(kListSorted);
  c.data = NewListHandle(kListSorted);
  c.gathers = GetGatherList() ? CloneHandle(GetGatherList()) : NewListHandle(kListSorted);
  c.notebook = GetCurrentNoteBook();
  if (const NoteBookRec* nb = NoteBookPtr(c.notebook)) std::memcpy(c.serial, nb->serial, sizeof c.serial);
  std::memcpy(*copy, &c, sizeof c);
  if (!c.formats || !c.data || !c.gathers) {
    TrashChartClip(copy);
    return Handle();
  }
  // The record moves while the lists grow: the step reads it through a copy.
  ChartClipRecord working = c;
  gClip = &working;
  Handle elements{};
  int16_t ok = WithChartStep(KeepChartInClip,
                             [&] { return CloneTable(window, table, &elements, selectedOnly, kCopyWithOwnCharts); });
  gClip = nullptr;
  working.elements = ok ? elements : Handle();
  std::memcpy(*copy, &working, sizeof working);
  if (!ok) {
    TrashChartClip(copy);
    return Handle();
  }
  return copy;
}

Handle CollectTableClip(WindowRef window, Handle table) { return CollectClip(window, table, false); }

}  // namespace

Handle CollectChartClip(WindowRef window) { return CollectClip(window, WindowElementTable(window), true); }

bool PasteChartClip(WindowRef window, Handle copy) {
  ChartClipRecord* r = RecordOf(copy);
  if (!r || !TableHeader(r->elements)) return false;
  ChartClipRecord working = *r;
  // The records are made in the window's notebook.
  int16_t index = GetDocumentIndexForQPDocWindow(window);
  if (index >= 0 && GetNoteBookForQPWindow(window) != GetCurrentNoteBook()) SwitchToDoc(index);
  const NoteBookRec* into = NoteBookPtr(GetCurrentNoteBook());
  gIntoSameNotebook = into && working.notebook == GetCurrentNoteBook() &&
                      std::memcmp(into->serial, working.serial, sizeof working.serial) == 0;
  gSheetsChanged = gFailed = false;
  gClip = &working;
  int16_t pasted = WithChartStep(MakeChartFromClip, [&] { return PasteElements(window, working.elements); });
  gClip = nullptr;
  // Charts given copied cells rebuild from them.
  if (gSheetsChanged) UpdateAll(1, 0);
  if (RecordOf(copy)) *RecordOf(copy) = working;
  return pasted && !gFailed;
}

void InstallChartClipboard() {
  DrawingClipServices clip = DrawingClipServicesNow();
  clip.collectDrawingData = CollectChartClip;
  clip.trashDrawingData = TrashChartClip;
  clip.putIntoWindow = PasteChartClip;
  clip.collectTable = CollectTableClip;
  SetDrawingClipServices(&clip);
}
