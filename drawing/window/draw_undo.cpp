// Drawing undo and redo (see draw_undo.h).
#include "drawing/window/draw_undo.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawkit/cached_pdf.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"
#include "drawkit/tracking.h"
#include "drawkit/selection_edits.h"
#include "drawkit/table_edit.h"
#include "drawkit/update_area.h"
#include "drawing/window/arrangement.h"
#include "drawing/window/chart_window_services.h"
#include "drawing/window/selection_summary.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "foundation/entry_call_if.h"
#include "foundation/entry_fallback.h"
#include "foundation/handles.h"
#include "foundation/memreserve.h"
#include "ui/windows/window_state.h"

namespace {

// The chart side of undo, lent by the charts through their window services;
// without them a chart's format and frame are not saved.
Handle SaveChartsFormat(int16_t chartId) {
  // With no entry installed this is a null handle, on which SaveDrawUndo withdraws the chart undo
  // it had begun.
  return CallChartWindow(&ChartWindowServices::saveChartsFormat, chartId);
}
int16_t SwapChartsFormats(int16_t chartId, Handle* old, Handle replacement, bool dirty) {
  // Zero means that nothing was exchanged; DoChartUndo and RestoreAttr then leave the saved format
  // list where it is.
  return CallChartWindow(&ChartWindowServices::swapChartsFormats, chartId, old, replacement, dirty);
}
bool GetAPlotFrame(int16_t chartId, LargeRect* frame) {
  return CallChartWindow(&ChartWindowServices::getAPlotFrame, chartId, frame);
}
bool WriteChartPlotFrame(int16_t chartId, const LargeRect& frame) {
  return CallChartWindow(&ChartWindowServices::writeChartPlotFrame, chartId, frame);
}
// Sends show chart (90) with the id to every chart element of the window's
// table that shows the chart, so that it is rebuilt and redrawn.
void ShowChartInWindow(WindowRef window, int16_t chartId) {
  Handle table = WindowElementTable(window);
  for (int16_t n : TablePile(table)) {
    ElementRec* e = ElementAt(table, n);
    const bool chart = e->kind == kKindChart || e->kind == kKindChart3D || e->kind == kKindMultiChart;
    // For the chart kinds seriesId holds the chart's id, so several elements may match and each of
    // them gets the message.
    if (chart && e->seriesId == chartId) SendElementMessage(e, kMsgShowChart, window, chartId);
  }
}

constexpr uint32_t kDeleted = kElemUnlinked;

// A copy of the installed entries, all null until SetTextUndoProcs is called. Without them text
// elements are still resized back, but by their plain fields alone.
TextUndoProcs gTextUndo;

// Null for an invalid handle or a block too short for the fixed part. The pointer goes into the
// handle's block, so it has to be taken again after anything that may resize or move that block.
DrawUndoRecord* RecordOf(Handle h) {
  if (!IsValidHdl(h) || mem::GetSize(h) < int32_t(sizeof(DrawUndoRecord))) return nullptr;
  return reinterpret_cast<DrawUndoRecord*>(*h);
}

// The entries follow the fixed part in the same block. Nothing checks i here: callers keep it
// below the record's count, which is set only once the block has grown to hold that many.
DrawUndoEntry* EntryAt(Handle h, int32_t i) {
  return reinterpret_cast<DrawUndoEntry*>(*h + sizeof(DrawUndoRecord) + size_t(i) * sizeof(DrawUndoEntry));
}

WindowRef WindowOf(Handle h) { return RecordOf(h) ? WindowRef(RecordOf(h)->head.window) : 0; }

Handle TableOf(Handle h) { return WindowElementTable(WindowOf(h)); }

// The links of every slot: next and previous, 4 bytes a slot.
Handle SaveLinks(Handle table) {
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return Handle();
  int16_t slots = t->allocated;
  Handle links = NewZeroHandle(int32_t(slots) * 4);
  if (!links) return Handle();
  // Free slots are saved too, because the free list is threaded through the same next field. With
  // 4 bytes a slot, slot 3 has its next at byte 12 and its previous at byte 14.
  for (int16_t n = 0; n < slots; ++n) {
    const ElementRec* e = ElementAt(table, n);
    int16_t pair[2] = {e->next, e->previous};
    std::memcpy(*links + size_t(n) * 4, pair, 4);
  }
  return links;
}

void ExchangeLinks(Handle record) {
  DrawUndoRecord* r = RecordOf(record);
  Handle table = TableOf(record);
  ElementTableHeader* t = TableHeader(table);
  Handle links(r ? r->head.data : 0);
  if (!r || !t || !IsValidHdl(links)) return;
  // The table may have changed size since the links were saved, so only slots present in both are
  // exchanged: 20 slots now against 64 saved bytes gives 16, and the last four keep their links.
  int32_t slots = std::min<int32_t>(t->allocated, mem::GetSize(links) / 4);
  for (int16_t n = 0; n < slots; ++n) {
    ElementRec* e = ElementAt(table, n);
    int16_t pair[2];
    std::memcpy(pair, *links + size_t(n) * 4, 4);
    // The current links take the place of the saved ones, so a second call reverses the first and
    // one routine serves both undo and redo.
    int16_t mine[2] = {e->next, e->previous};
    e->next = pair[0];
    e->previous = pair[1];
    std::memcpy(*links + size_t(n) * 4, mine, 4);
  }
  // The list heads belong to the links and must change with them, or the table would enter the
  // restored chains at the wrong element.
  std::swap(t->first, r->savedFirst);
  std::swap(t->last, r->savedLast);
  std::swap(t->freeHead, r->savedFree);
}

// Text and master elements keep their text in their data handle.
bool IsTXWithUndo(const ElementRec* e) {
  if (e->kind >= kKindMaster && e->kind <= kKindMaster + 5) return true;
  return e->kind == kKindText || CallEntry(*GetCreationServices(), &CreationServices::isTextClass, e->classProc);
}

// The selected elements (and the members of selected groups) in table order.
void Collect(Handle table, bool selectedOnly, bool members, std::vector<std::pair<Handle, int16_t>>* out) {
  // A group comes before its members, and each number is paired with its own table, since element
  // numbers mean something only within one table.
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return;
  // The walk takes at most as many steps as there are slots, so a next chain that loops still
  // ends.
  int16_t guard = t->allocated;
  for (int16_t n = t->first; n >= 0 && guard-- > 0;) {
    const ElementRec* e = ElementAt(table, n);
    if (!e) break;
    if (!selectedOnly || (e->flags & kElemSelected)) {
      out->push_back({table, n});
      // Members are collected whether or not they are selected themselves, because the group
      // stands for them. The data of live charts and of chart kinds is not walked as a table.
      if (members && (e->flags & kElemDataIsTable) && !(e->flags & kElemChartLive) && !IsChartKind(e->kind))
        Collect(e->data, false, true, out);
    }
    n = e->next;
  }
}

// What Lock and Unlock change of an element, kept in an entry's kind data.
struct LockState {
  // The masked flag bit itself rather than a yes or no, so that RestoreLock can put it straight
  // back into the flags.
  uint32_t locked;
  int16_t seriesId, category;
};
static_assert(sizeof(LockState) <= sizeof(DrawUndoEntry::kindData), "the lock state fits the kind data");

void SaveEntries(Handle record, Handle table, int16_t kind) {
  std::vector<std::pair<Handle, int16_t>> elements;
  // A move saves only the selected elements themselves, as MoveBack sends each one an offset
  // message; the other kinds also save what lies inside groups.
  Collect(table, true, kind != kUndoMove, &elements);
  if (elements.empty()) return;
  int32_t size = int32_t(sizeof(DrawUndoRecord) + elements.size() * sizeof(DrawUndoEntry));
  // The block is grown once for all entries, and count is set only afterwards, so a failed growth
  // leaves a record without entries instead of a count that runs past its end.
  if (mem::SetSize(record, size) != 0 || mem::GetSize(record) != size) return;   // no entries
  RecordOf(record)->count = int32_t(elements.size());
  for (size_t i = 0; i < elements.size(); ++i) {
    const ElementRec* e = ElementAt(elements[i].first, elements[i].second);
    DrawUndoEntry* entry = EntryAt(record, int32_t(i));
    *entry = DrawUndoEntry{};
    entry->elementNumber = elements[i].second;
    entry->table = elements[i].first.ref;
    entry->kind = e->kind;
    entry->bounds = e->bounds;
    if (kind == kUndoAttributes) {
      std::memcpy(entry->attributes, &e->attr, sizeof entry->attributes);
      // The copy of a live chart's format list belongs to the entry, as does the cloned text of a
      // text element; TrashDrawUndo deletes whichever handle the entry holds in the end.
      if (e->flags & kElemChartLive) entry->savedData = SaveChartsFormat(e->seriesId).ref;
      else if (IsTXWithUndo(e)) entry->savedData = CloneHandle(e->data).ref;
    } else if (kind == kUndoLock) {
      const LockState lock{e->flags & kElemLocked, e->seriesId, e->category};
      std::memcpy(entry->kindData, &lock, sizeof lock);
    } else if (kind != kUndoMove) {
      // The turn of a text element is kept by the text entries in savedData, so the plain field is
      // saved as 0.
      entry->rotation = e->kind == kKindText ? 0 : e->rotation;
      entry->defining = e->defining;
      entry->origin = e->origin;
      if (e->kind == kKindText) {
        if (const auto rotation = CallEntryIf(gTextUndo, &TextUndoProcs::saveRotation, e))
          entry->savedData = rotation->ref;
        // For text the kind data holds the element's flags; for other kinds it holds the last 16
        // bytes of the element record. ResizeBack must read it by the same rule.
        std::memcpy(entry->kindData, &e->flags, sizeof e->flags);
      } else {
        std::memcpy(entry->kindData, reinterpret_cast<const uint8_t*>(e) + kElementSize - 16, 16);
      }
    }
  }
}

// Walks the entries that name an element: the exchange swaps the element's
// saved state with its current one, leaving the current one in the entry.
typedef void (*EntryExchange)(WindowRef window, DrawUndoEntry* entry, ElementRec* element);
void RestoreLock(WindowRef window, DrawUndoEntry* entry, ElementRec* e) {
  LockState saved;
  std::memcpy(&saved, entry->kindData, sizeof saved);
  const LockState now{e->flags & kElemLocked, e->seriesId, e->category};
  // Only the lock bit is replaced. The other flags, the selection among them, stay as they are
  // now.
  e->flags = (e->flags & ~uint32_t(kElemLocked)) | saved.locked;
  e->seriesId = saved.seriesId;
  e->category = saved.category;
  std::memcpy(entry->kindData, &now, sizeof now);
  LargeRect bounds = e->bounds;
  InvalXRect(window, &bounds);
}

void ExchangeEntries(Handle record, EntryExchange exchange) {
  DrawUndoRecord* r = RecordOf(record);
  if (!r) return;
  WindowRef window = WindowRef(r->head.window);
  int32_t count = r->count;
  for (int32_t i = 0; i < count; ++i) {
    // The exchange works on a copy, which is written back through a freshly computed address,
    // since its calls may move the record's block.
    DrawUndoEntry entry = *EntryAt(record, i);
    if (!entry.table) continue;
    ElementRec* e = ElementAt(Handle(entry.table), entry.elementNumber);
    // An entry whose element can't be found is passed over and the rest are still exchanged.
    if (!e) continue;
    exchange(window, &entry, e);
    *EntryAt(record, i) = entry;
  }
}

void RestoreAttr(WindowRef window, DrawUndoEntry* entry, ElementRec* e) {
  uint8_t current[sizeof entry->attributes];
  std::memcpy(current, &e->attr, sizeof current);
  std::memcpy(&e->attr, entry->attributes, sizeof current);
  std::memcpy(entry->attributes, current, sizeof current);
  // A live chart exchanges its format list through the chart services. If that fails, the entry
  // keeps its saved list and the chart its own.
  if (entry->savedData && (e->flags & kElemChartLive)) {
    Handle old{};
    if (SwapChartsFormats(e->seriesId, &old, Handle(entry->savedData), true)) {
      entry->savedData = old.ref;
      if (e->kind != kKindMultiChart) ShowChartInWindow(window, e->seriesId);
    }
  } else if (entry->savedData) {
    // The element and the entry trade data handles, so each text has one owner at all times and
    // dropping the entry can't take the text the element is using.
    uint32_t text = e->data.ref;
    e->data = Handle(entry->savedData);
    entry->savedData = text;
    // The drawing cached from the text it no longer holds goes with it.
    if (CachedPDF(e)) DiscardCachedPDF(e);
  }
  LargeRect bounds = e->bounds;
  InvalXRect(window, &bounds);
}

// Each element goes back to its saved place by its class's offset; a
// multi-chart takes its saved bounds (its sub-charts have entries of their own).
void MoveBack(WindowRef window, DrawUndoEntry* entry, ElementRec* e) {
  LargeRect kept = e->bounds, saved = entry->bounds;
  if (e->kind == kKindMultiChart) {
    e->bounds = saved;
  } else {
    TrackerRec tracker;
    NewTrackerObject(&tracker);
    // The two points only carry the distance: with the element now at top 150, left 80 and saved
    // at top 100, left 60, the step from previous to current is -50, -20.
    tracker.previousPoint = LargePoint{kept.top, kept.left};
    tracker.currentPoint = LargePoint{saved.top, saved.left};
    TrackerMessageRecord move{&tracker, Handle(entry->table), entry->elementNumber, LargePoint{0, 0}};
    SendElementMessage(e, kMsgOffset, window, intptr_t(&move));
  }
  // The place just left becomes the saved one, so the next exchange moves the element forward
  // again. Both areas are redrawn.
  entry->bounds = kept;
  InvalXRect(window, &kept);
  InvalXRect(window, &saved);
}

void ResizeBack(WindowRef window, DrawUndoEntry* entry, ElementRec* e) {
  // The saved state is copied first, because the entry is filled with the current state before the
  // element is written.
  DrawUndoEntry saved = *entry;
  entry->rotation = e->rotation;
  entry->bounds = e->bounds;
  entry->defining = e->defining;
  entry->origin = e->origin;
  if (saved.kind == kKindText) {
    // The text lays itself out again in its old box, or turns back.
    Handle rotation(saved.savedData);
    // The rotation and flags are passed by address and whatever the call leaves in them goes into
    // the entry for the next exchange. Without an installed entry they go back unchanged.
    uint32_t flags = 0;
    std::memcpy(&flags, saved.kindData, sizeof flags);
    if (CallEntryIf(gTextUndo, &TextUndoProcs::resizeBack, window, Handle(saved.table), saved.elementNumber,
                    &saved.bounds, &rotation, &flags)) {
      // Laying out the text may move the table, so the old element pointer can't be used after the
      // call.
      e = ElementAt(Handle(saved.table), saved.elementNumber);
      if (!e) return;
    }
    entry->savedData = rotation.ref;
    std::memcpy(entry->kindData, &flags, sizeof flags);
  } else {
    // The element's current last 16 bytes must reach the entry before the saved ones overwrite
    // them further down.
    std::memcpy(entry->kindData, reinterpret_cast<const uint8_t*>(e) + kElementSize - 16, 16);
  }
  e->rotation = saved.rotation;
  e->bounds = saved.bounds;
  e->defining = saved.defining;
  e->origin = saved.origin;
  if (saved.kind != kKindText) std::memcpy(reinterpret_cast<uint8_t*>(e) + kElementSize - 16, saved.kindData, 16);
  InvalXRect(window, &saved.bounds);
  InvalXRect(window, &entry->bounds);
}

// Exchanges the chart's format list and plot frame with the saved ones.
void DoChartUndo(Handle record, bool show) {
  DrawUndoRecord* r = RecordOf(record);
  if (!r || !r->head.data) return;
  int16_t chartId = int16_t(r->chartId);
  Handle old{};
  // When the formats can't be exchanged the plot frame is left alone too, so the two don't come
  // from different states.
  if (!SwapChartsFormats(chartId, &old, Handle(r->head.data), true)) return;
  r = RecordOf(record);
  r->head.data = old.ref;
  LargeRect frame;
  // In a chart undo savedRect is the chart's plot frame, not the bounds of a selection. It is
  // exchanged only when the current frame can be read, as otherwise there would be nothing to put
  // in its place.
  if (GetAPlotFrame(chartId, &frame)) {
    WriteChartPlotFrame(chartId, r->savedRect);
    r->savedRect = frame;
  }
  if (show) ShowChartInWindow(WindowRef(r->head.window), chartId);
}

// Tests the kind only; that the element is the only one is settled by the callers, from the result
// of TableLRectWithShadows.
bool IsLoneChart(Handle table, int16_t n) {
  const ElementRec* e = ElementAt(table, n);
  return e && (e->kind == kKindChart || e->kind == kKindChart3D || e->kind == kKindMultiChart);
}

void InvalTable(WindowRef window, Handle table, bool selectedOnly) {
  LargeRect r;
  if (TableLRectWithShadows(window, table, &r, selectedOnly, nullptr) >= 0) InvalXRect(window, &r);
}

int16_t Exchange(Handle record, bool redo) {
  DrawUndoRecord* r = RecordOf(record);
  if (!r) return 1;
  WindowRef window = WindowRef(r->head.window);
  // The sign of the state tells whether the record stands done or undone, and its size tells the
  // kind, so -kUndoMove is handled as kUndoMove. The sign isn't changed here.
  int16_t kind = r->head.state < 0 ? int16_t(-r->head.state) : r->head.state;
  switch (kind) {
    case kUndoArrange:
      ExchangeLinks(record);
      InvalTable(window, TableOf(record), false);
      break;
    case kUndoDelete:
    case kUndoPasteElements:
    case kUndoCreateChart:
    case kUndoDuplicate: {
      // Redoing a deletion compares true with true and undoing a paste false with false, so both
      // take elements away. Undoing a deletion and redoing a paste give unequal sides and bring
      // them back.
      Handle table = TableOf(record);
      // Undoing a creation takes the elements away, as redoing a deletion does.
      if (redo == (kind == kUndoDelete)) {
        // A lone chart going again takes its chart selection with it.
        int16_t only = -1;
        LargeRect all;
        if (TableLRectWithShadows(window, table, &all, false, &only) == 0 && IsLoneChart(table, only))
          CallChartWindow(&ChartWindowServices::clearSelectedChart, window);
        // The area is measured while the elements are still linked; after the exchange they could
        // no longer be found in the table.
        InvalTable(window, table, false);
        ExchangeLinks(record);
      } else {
        // Here the links go first, since the returning elements can be measured and selected only
        // once they are back in the table.
        ExchangeLinks(record);
        // A lone chart coming back is selected as a chart again.
        int16_t only = -1;
        LargeRect selected;
        if (TableLRectWithShadows(window, table, &selected, true, &only) == 0 && IsLoneChart(table, only))
          CallChartWindow(&ChartWindowServices::selectChart, window, table, only);
        InvalTable(window, table, true);
      }
      break;
    }
    case kUndoAttributes: ExchangeEntries(record, RestoreAttr); break;
    case kUndoChart: DoChartUndo(record, true); break;
    case kUndoMove: ExchangeEntries(record, MoveBack); break;
    case kUndoLock: ExchangeEntries(record, RestoreLock); break;
    case kUndoResize:
    case kUndoRotate: ExchangeEntries(record, ResizeBack); break;
    default: return 0;
  }
  // The exchange may have changed which elements are selected or what they look like, so the
  // window's selection summary is built again.
  GetSelectedInfo(window);
  return 1;
}

// Which records of a table (its header at `bytes`) are on its free list;
// empty when the list does not hold together.
std::vector<bool> FreeRecords(const uint8_t* bytes, int32_t size) {
  ElementTableHeader t;
  std::memcpy(&t, bytes, sizeof t);
  // A block shorter than its own header claims is refused before any record is read. The caller
  // must already have made sure that the header itself is there.
  if (t.allocated < 0 || size < kTableHeaderSize + int32_t(t.allocated) * kElementSize) return {};
  std::vector<bool> free(size_t(t.allocated), false);
  for (int16_t n = t.freeHead, guard = t.allocated; n >= 0; --guard) {
    // An index out of range, a record met twice or more steps than records means a broken list.
    // With four records all free, the guard goes 4, 3, 2, 1 and the list ends in time.
    if (guard <= 0 || n >= t.allocated || free[size_t(n)]) return {};
    free[size_t(n)] = true;
    ElementRec e;
    std::memcpy(&e, bytes + kTableHeaderSize + int32_t(n) * kElementSize, sizeof e);
    n = e.next;
  }
  return free;
}

// Once the elements a creation made are gone for good, the table takes back
// the free records, the free list and the size it had before the creation,
// so that it is stored as it was. Left as it is unless the records live
// then are the ones live now.
void GiveBackTableBefore(Handle table, Handle before) {
  ElementTableHeader* now = TableHeader(table);
  if (!now || !IsValidHdl(before) || mem::GetSize(before) < kTableHeaderSize) return;
  const std::vector<bool> freeThen = FreeRecords(reinterpret_cast<const uint8_t*>(*before), mem::GetSize(before));
  const std::vector<bool> freeNow = FreeRecords(reinterpret_cast<const uint8_t*>(*table), mem::GetSize(table));
  ElementTableHeader then;
  std::memcpy(&then, *before, sizeof then);
  // FreeRecords answers an empty list for a broken table, which shows here as a size that differs
  // from the record count. A table now smaller than the earlier one is left alone as well.
  if (then.allocated > now->allocated || freeNow.size() != size_t(now->allocated) ||
      freeThen.size() != size_t(then.allocated))
    return;
  // The same records live as then, and every record grown since free.
  for (size_t n = 0; n < freeNow.size(); ++n)
    if (freeNow[n] != (n >= freeThen.size() || freeThen[n])) return;
  // Nothing has been written up to here. Only free records are copied back, with their list links;
  // live ones may have been edited since. With 8 records then and 12 now, records 8 to 11 had to
  // be free to get this far.
  for (size_t n = 0; n < freeThen.size(); ++n)
    if (freeThen[n])
      std::memcpy(*table + kTableHeaderSize + int32_t(n) * kElementSize,
                  *before + kTableHeaderSize + int32_t(n) * kElementSize, size_t(kElementSize));
  now->freeHead = then.freeHead;
  now->used = then.used;
  now->allocated = then.allocated;
  // The header is filled in before the cut, because resizing may move the block and leave the
  // pointer to it stale.
  mem::SetSize(table, kTableHeaderSize + int32_t(then.allocated) * kElementSize);
}

}  // namespace

void SetTextUndoProcs(const TextUndoProcs* procs) { gTextUndo = procs ? *procs : TextUndoProcs{}; }

// Has to be called before the change it covers, since it records the state as it is now. The
// window's earlier undo is committed first.
void SaveDrawUndo(WindowRef window, int16_t kind) {
  CommitUndo(window);
  if (MemOK() != 0) return;   // a reserve that could not be regrown
  Handle h = NewUndo(window, sizeof(DrawUndoRecord));
  if (!h) return;
  DrawUndoRecord* r = RecordOf(h);
  r->head.state = kind;
  r->head.undoProc = procs::RefOf(DoDrawUndo);
  r->head.redoProc = procs::RefOf(DoDrawRedo);
  // Zero is a valid element number, so an empty chain has to be marked with -1.
  r->deletedHead = -1;
  Handle table = WindowElementTable(window);
  switch (kind) {
    case kUndoDelete:
    case kUndoArrange: {
      r->head.disposeProc = procs::RefOf(TrashDeletes);
      Handle links = SaveLinks(table);
      if (!links) {   // an undo that could do nothing is not offered
        CommitUndo(window);
        return;
      }
      // SaveLinks allocates memory, so the record pointer is taken again before the links are
      // handed to it.
      r = RecordOf(h);
      r->head.data = links.ref;
      const ElementTableHeader* t = TableHeader(table);
      r->savedFirst = t->first;
      r->savedLast = t->last;
      r->savedFree = t->freeHead;
      break;
    }
    case kUndoAttributes:
      r->head.disposeProc = procs::RefOf(TrashDrawUndo);
      SaveEntries(h, table, kind);
      break;
    // These two kinds save no handles in their entries, so they name no procedure to dispose of
    // any.
    case kUndoMove:
    case kUndoLock: SaveEntries(h, table, kind); break;
    case kUndoChart: {
      // The chart is the window's selected one, or -1 when the window has no such data or its
      // block is too short.
      Handle info = WindowOtherInfo(window);
      int16_t chartId = info && mem::GetSize(info) >= int32_t(sizeof(OtherDrawData))
                            ? reinterpret_cast<const OtherDrawData*>(*info)->selectedChartId
                            : int16_t(-1);
      Handle formats = SaveChartsFormat(chartId);
      if (!formats) {   // an undo that could do nothing is not offered
        CommitUndo(window);
        return;
      }
      r = RecordOf(h);
      r->head.data = formats.ref;
      r->chartId = chartId;
      GetAPlotFrame(chartId, &r->savedRect);
      break;
    }
    case kUndoResize:
    case kUndoRotate: {
      r->head.disposeProc = procs::RefOf(TrashDrawUndo);
      LargeRect bounds;
      // With nothing selected the measurement is negative and savedRect keeps what it had.
      if (TableLRectWithShadows(window, table, &bounds, true, nullptr) >= 0) RecordOf(h)->savedRect = bounds;
      SaveEntries(h, table, kind);
      break;
    }
    default: break;
  }
}

// A separate step after SaveDrawUndo, because the head of the removed chain is known only once
// PseudoDelete has run. Answers 1 even when there is no record to store it in.
int16_t SaveDeleteUndo(WindowRef window, int16_t deletedHead) {
  WStateData* s = WindowStatePtr(window);
  if (DrawUndoRecord* r = s ? RecordOf(s->undoRecord) : nullptr) r->deletedHead = deletedHead;
  return 1;
}

// Takes the selected elements out of the table's order without freeing them, so that they can be
// linked in again. Answers the head of the chain they form, or -1 when none was taken.
int16_t PseudoDelete(WindowRef window, Handle table) {
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return -1;
  int16_t head = -1, guard = t->allocated;
  // Without chart services this is -1, and then no chart is spared.
  const int16_t appending = CallEntryOr(ChartWindowServicesNow(), -1, &ChartWindowServices::appendingChartId);
  LargeRect removed = LargeEmptyRect;
  bool any = false;
  for (int16_t n = t->first; n >= 0 && guard-- > 0;) {
    ElementRec* e = ElementAt(table, n);
    if (!e) break;
    // Read before TakeOut, which relinks the element into the removed chain.
    int16_t next = e->next;
    const bool spared = appending >= 0 && IsChartKind(e->kind) && e->seriesId == appending;
    // Locked elements stay even when selected, and so does the chart that the append-data window
    // is working on.
    if ((e->flags & kElemSelected) && !(e->flags & kElemLocked) && !spared) {
      // The first element's bounds replace the empty start value, so that it takes no part in the
      // area to redraw.
      if (any) UnionLRect(&e->bounds, &removed);
      else removed = e->bounds;
      any = true;
      TakeOut(table, n, &head);
    }
    n = next;
  }
  if (any) InvalXRect(window, &removed);
  return head;
}

void DeleteSelection(WindowRef window) {
  Handle table = WindowElementTable(window);
  // The links must be saved while the elements are still in the table; they are what undo puts
  // back.
  SaveDrawUndo(window, kUndoDelete);
  int16_t head = PseudoDelete(window, table);
  SaveDeleteUndo(window, head);
  GetSelectedInfo(window);
}

// Has to be taken before the new elements are made, as GiveBackTableBefore compares the table with
// this copy.
mem::OwnedHandle TableBeforeCreation(Handle table) {
  return mem::OwnedHandle(TableHeader(table) ? CloneHandle(table) : Handle());
}

// Called with the new elements already in the table and selected, since PseudoDelete picks them by
// their selection.
void SaveCreationUndo(WindowRef window, int16_t kind, mem::OwnedHandle before, int16_t madeChartId) {
  Handle table = WindowElementTable(window);
  // Saved as a deletion at first, to get the links recorded and TrashDeletes set as the disposer;
  // the real kind is put in at the end.
  SaveDrawUndo(window, kUndoDelete);
  WStateData* s = WindowStatePtr(window);
  Handle record = s ? Handle(s->undoRecord) : Handle();
  if (!RecordOf(record)) return;
  // The record owns the earlier table from here on. On the return above, the parameter still owns
  // it and disposes of it.
  RecordOf(record)->tableBefore = before.Release().ref;
  RecordOf(record)->chartId = madeChartId;
  if (const NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook())) RecordOf(record)->lastChartBefore = nb->kept200;
  // Taken out and put back at once: the record keeps the links without them.
  const int16_t head = PseudoDelete(window, table);
  if (head < 0) {   // nothing that could be taken away: no undo is offered
    CommitUndo(window);
    return;
  }
  SaveDeleteUndo(window, head);
  // The record held the links with the new elements and the table those without. The exchange puts
  // the elements back and leaves the record with what undo needs.
  ExchangeLinks(record);
  RecordOf(record)->head.state = kind;
  GetSelectedInfo(window);
}

// Each exchange leaves the replaced state in the record, so undo and redo can alternate on the
// same record any number of times.
int16_t DoDrawUndo(Handle record) { return Exchange(record, false); }
int16_t DoDrawRedo(Handle record) { return Exchange(record, true); }

int16_t TrashDeletes(Handle record) {
  DrawUndoRecord* r = RecordOf(record);
  if (!r) return 0;
  Handle links(r->head.data);
  // The elements of the chain are away while a deletion stands or a
  // creation is undone.
  const bool away = r->head.state == kUndoDelete || (r->head.state < 0 && IsCreationUndo(int16_t(-r->head.state)));
  // After a deletion was undone the state is -kUndoDelete: its elements are back in use, so only
  // the saved links are disposed of. The same holds for a creation that stands.
  if (away) {
    WindowRef window = WindowRef(r->head.window);
    Handle table = TableOf(record);
    int16_t guard = TableHeader(table) ? TableHeader(table)->allocated : 0;
    // The whole chain is listed before anything is freed, because free records are linked through
    // the same next field that the walk follows.
    std::vector<int16_t> chain;
    for (int16_t n = RecordOf(record)->deletedHead; n >= 0 && guard-- > 0;) {
      ElementRec* e = ElementAt(table, n);
      if (!e) break;
      chain.push_back(n);
      n = e->next;
    }
    for (int16_t n : chain) {
      ElementRec* e = ElementAt(table, n);
      // A record that is free by now must not enter the free list a second time.
      if (!e || e->kind == kFreeKind) continue;
      e->flags |= kDeleted;
      DeleteOneObject(window, table, n, 0);
      MakeFree(&table, n);
    }
    if (!chain.empty()) NumberDrawingElements(window, table);
    // Of the cases that reach this point, only an undone creation has a negative state. The record
    // is fetched again after the deletions.
    if (r = RecordOf(record); r && r->head.state < 0) {
      GiveBackTableBefore(table, Handle(r->tableBefore));
      // The chart's number is free again; the next chart takes it.
      NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
      if (-r->head.state == kUndoCreateChart && r->chartId > 0 && nb) {
        // The number is handed back only if no later chart was made: with chart 7 undone, a last
        // id of 7 becomes 6, while a last id of 8 stays.
        if (nb->lastChartId == r->chartId) nb->lastChartId = int16_t(r->chartId - 1);
        if (nb->kept200 == r->chartId) nb->kept200 = r->lastChartBefore;
      }
    }
  }
  // Taken over whether or not the elements were away, so the earlier table is freed on leaving in
  // either case.
  mem::OwnedHandle before(Handle(RecordOf(record) ? RecordOf(record)->tableBefore : 0));
  if (IsValidHdl(links)) mem::DisposeHandle(links);
  if (DrawUndoRecord* again = RecordOf(record)) {
    // Cleared so that a record disposed of again finds no handles that are already gone.
    again->head.data = 0;
    again->tableBefore = 0;
  }
  return 1;
}

int16_t TrashDrawUndo(Handle record) {
  const DrawUndoRecord* r = RecordOf(record);
  if (!r) return 0;
  // The count is limited to the entries the block really has room for, so a short block isn't read
  // past its end.
  int32_t count = std::min<int32_t>(r->count, (mem::GetSize(record) - int32_t(sizeof(DrawUndoRecord))) /
                                                  int32_t(sizeof(DrawUndoEntry)));
  for (int32_t i = 0; i < count; ++i) {
    DrawUndoEntry* entry = EntryAt(record, i);
    // The entry holds the earlier state while the change stands and the changed one after an undo;
    // either way it is the one the element is not using.
    DeleteHandle(Handle(entry->savedData));
    entry->savedData = 0;
  }
  return 1;
}
