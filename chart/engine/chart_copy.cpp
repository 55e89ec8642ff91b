// Duplicated charts and the reuse of a chart's previous build.
#include "chart/engine/chart_copy.h"

#include <cstring>

#include "chart/engine/chart_info.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/gather.h"
#include "drawkit/element_table.h"
#include "drawkit/poly_builder.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "platform/memory/owned_handle.h"

// Reuse starts in CopyList, which walks the element chain of TheOldChart and passes each wanted
// element to CopyChartElement. That clones the record, then re-homes what the record only refers
// to: label text by id, points by offset. MakeDuplicateChart works apart from this, on the gather,
// chart and info lists. TheOldChart must be set before any reuse, and rowCounter carries the last
// label text id used from one copied label to the next.
Handle TheOldChart;
int16_t rowCounter;

namespace {

bool IsChartPolygon(int16_t kind) {
  return kind == kKindChartPolyLine || kind == kKindChartPolygon || kind == kKindChartBezier ||
         kind == kKindChartMultiPoly;
}

// The owner table of a label stands at a 2-byte boundary of the element.
void SetLabelOwner(ElementRec* e, Handle owner) {
  std::memcpy(reinterpret_cast<uint8_t*>(e) + offsetof(ElementRec, attr) + offsetof(TextElement, ownerTable),
              &owner.ref, 4);
}

bool CopyLabelText(const ElementRec& old, Handle table, int16_t m) {
  const ElementTableHeader* from = TableHeader(TheOldChart);
  const ElementTableHeader* to = TableHeader(table);
  if (!from || !to || !from->labelTextList || !to->labelTextList) return false;
  const mem::OwnedHandle text(GetListItemHandle(from->labelTextList, 0, old.attr.text.labelTextId));
  if (!text) return false;
  // Ids are taken by counting up first: with rowCounter at 4, this text is stored under 5 and the
  // cloned label is pointed at 5 instead of its old id.
  rowCounter++;
  if (SetListItemHandle(TableHeader(table)->labelTextList, 0, rowCounter, text.Get())) return false;
  ElementRec* copy = ElementAt(table, m);
  copy->attr.text.labelTextId = rowCounter;
  SetLabelOwner(copy, table);
  return true;
}

bool CopyPoints(const ElementRec& old, Handle table, int16_t m) {
  const ElementTableHeader* from = TableHeader(TheOldChart);
  if (!from) return false;
  int32_t at = CopyPolyListItem(old.kind, from->polyList, int32_t(old.data2));
  if (at < 0) return false;
  // The clone still carries the old table's offset and list, so both are replaced; otherwise it
  // would draw its points from the previous build.
  ElementRec* copy = ElementAt(table, m);
  copy->data2 = uint32_t(at);
  copy->second = TableHeader(table)->polyList;
  return true;
}

// Copies every sub-item of one chart's gather into another's.
bool CopyGatherItem(Handle list, int16_t from, int16_t to) {
  // The search starts at the lowest 16-bit id, and GetNextOffset moves id on to each sub-item
  // found. Both offsets are looked up again on every pass, so none is kept across a store into the
  // same list. Running out of items is the successful end; any other list error gives false.
  int16_t id = -32768;
  for (;;) {
    int32_t src = GatherOffsetOf(list, from);
    if (!src) return false;
    if (!GetNextOffset(list, src, &id)) return ListError == kListNoItem;
    const mem::OwnedHandle h(GetListItemHandle(list, src, id));
    if (!h) return false;
    if (SetListItemHandle(list, GatherOffsetOf(list, to), id, h.Get())) return false;
  }
}

Handle CloneOrNull(Handle h) { return mem::IsHandle(h) ? CloneHandle(h) : Handle(nullptr); }

}  // namespace

int16_t SetupForChartCopying() { return TheOldChart ? 1 : 0; }

int16_t CopyChartElement(WindowRef window, int16_t n, Handle* table) {
  const ElementRec* source = ElementAt(TheOldChart, n);
  if (!source) return 0;
  // Taken by value, so the kind, text id and point offset stay readable whatever cloning does to
  // the element memory.
  const ElementRec old = *source;
  int16_t m = CloneElement(window, TheOldChart, n, table, 0);
  if (m < 0) return 0;
  if (old.kind == kKindLabel) return CopyLabelText(old, *table, m) ? 1 : 0;
  if (IsChartPolygon(old.kind)) return CopyPoints(old, *table, m) ? 1 : 0;
  return 1;
}

int16_t CopyList(const int16_t* ids) {
  const ElementTableHeader* t = TableHeader(TheOldChart);
  if (!t || t->used <= 0 || t->first < 0) return 0;
  int16_t n = t->first;
  // Bounded by the used count as well as by the chain's end, so a chain that loops cannot run
  // forever.
  for (int16_t left = t->used; left > 0 && n >= 0; left--) {
    const ElementRec* e = ElementAt(TheOldChart, n);
    if (!e) break;
    const int16_t part = e->partId, next = e->next;
    for (const int16_t* id = ids; *id != 0; id++) {
      if (*id == part) {
        CopyChartElement(theChartWindow, n, &theEHH);
        // Stops at the first match, so an id listed twice still copies the element once.
        break;
      }
    }
    n = next;
  }
  return 0;
}

int16_t MakeDuplicateChart(WindowRef, Handle*, int16_t, int16_t oldId) {
  Handle gathers = GetGatherList();
  int16_t newId = 0;
  if (!gathers || !GetNewChart(&newId)) return -1;
  if (!NewGatherItem(gathers, int16_t(-newId))) return -1;
  if (GatherOffsetOf(gathers, oldId)) CopyGatherItem(gathers, oldId, newId);
  Handle charts = GetChartList();
  ChartRec rec{};
  if (GetListItem(charts, 0, oldId, &rec, sizeof rec)) return -1;
  // Cloned so that the two charts do not share one list, where a format change to one would show
  // in the other.
  rec.formatList = CloneOrNull(rec.formatList);
  rec.dataTypeList = CloneOrNull(rec.dataTypeList);
  if (SetListItem(charts, 0, newId, &rec, sizeof rec)) return -1;
  ChartDataRec old{};
  if (GetChartData(int16_t(-oldId), &old)) {
    ChartDataRec fresh{};
    fresh.kind = old.kind;
    fresh.generalFlags = old.generalFlags;
    fresh.word4 = old.word4;
    fresh.drawingId = old.drawingId;
    fresh.sheetId = old.sheetId;
    fresh.chartId = newId;
    // The info record refers to the same cloned lists as the new chart-list entry, not to further
    // copies.
    fresh.formatList = Handle(rec.formatList).ref;
    fresh.plotFrame = rec.plotFrame;
    fresh.dataTypeList = Handle(rec.dataTypeList).ref;
    fresh.element = -1;
    AddChartData(&fresh);
  }
  return newId;
}
