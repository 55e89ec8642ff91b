#include "templates/stored_table.h"
#include "platform/memory/owned_handle.h"

#include <cstring>
#include <vector>

#include "drawing/elements/tool_to_class.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_table.h"
#include "drawkit/table_edit.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "foundation/fillhandle.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"

namespace {

StoredTableServices gServices{};

// The version the stored form's records are converted as.
constexpr int16_t kStoredVersion = 70;
// Element flags the stored form reads (beside drawkit's own).
constexpr uint32_t kElemLabel = 0x400;
constexpr uint32_t kElemPointsInPolyList = 0x2000;
// The label element's owner-table word within its record.
constexpr int32_t kOwnerTableOffset = 66;
// The legacy conversion's codes for element records and poly-list items.
constexpr int16_t kSwapElements = 10;
constexpr int16_t kSwapPolyItem = 12;
constexpr int16_t kSwapBeginIndex = 36;
constexpr int16_t kSwapStartPass = 37;
constexpr int16_t kSwapEndIndex = 38;
constexpr int16_t kSwapPointsAndRects = 39;

intptr_t SwapHandleArgOf(Handle h) { return intptr_t(h.ref); }

uint32_t Reversed(uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

// A read position in a stream of stored handles; nothing is removed from the
// stream until the whole table has been read.
struct Cursor {
  Handle stream;
  int64_t at;
};

int64_t Remaining(const Cursor& c) { return int64_t(mem::GetSize(c.stream)) - c.at; }

// The length word at the cursor, or -1 when fewer than four bytes remain.
int64_t PeekLength(const Cursor& c, bool swap) {
  if (Remaining(c) < 4) return -1;
  uint32_t n;
  std::memcpy(&n, *c.stream + c.at, 4);
  return swap ? Reversed(n) : n;
}

// The next stored handle as a new handle; the cursor moves past it.
Handle TakeHandle(Cursor& c, bool swap) {
  const int64_t n = PeekLength(c, swap);
  if (n < 0 || n > INT32_MAX || n + 4 > Remaining(c)) return nullptr;
  Handle h = mem::HandleFromBytes(*c.stream + c.at + 4, int32_t(n));
  if (!h) return nullptr;
  c.at += 4 + n;
  return h;
}

int16_t Swap(int16_t code, intptr_t p1, intptr_t p2, intptr_t p3) {
  return CallEntry(gServices, &StoredTableServices::swapIt, code, p1, p2, p3, kStoredVersion);
}

ElementRec* Records(Handle table) {
  return reinterpret_cast<ElementRec*>(*table + kTableHeaderSize);
}

// Checks the header and the links of a table image against its size: lists
// only on a chart's part table, element numbers within the records, counts
// that fit, the drawing order a chain from first to last that meets no record
// twice and no free record, the free list a chain of its own. The drawing
// order is answered in `order`.
bool CheckImage(Handle table, std::vector<int16_t>* order) {
  const int64_t size = mem::GetSize(table);
  if (size < kTableHeaderSize) return false;
  const ElementTableHeader* t = reinterpret_cast<const ElementTableHeader*>(*table);
  const int32_t allocated = t->allocated;
  if (allocated < 0 || allocated > kMaxElements) return false;
  if (kTableHeaderSize + int64_t(kElementSize) * allocated > size) return false;
  if (t->used < 0 || t->used > allocated) return false;
  auto inRange = [&](int32_t n) { return n >= -1 && n < allocated; };
  if (!inRange(t->first) || !inRange(t->last) || !inRange(t->freeHead)) return false;
  if ((t->first < 0) != (t->last < 0)) return false;
  // Only a chart's part table owns a poly list and label texts: a table that
  // holds none would never free them.
  if (!t->chartPartTable && (t->polyList || t->labelTextList)) return false;
  std::vector<uint8_t> seen(size_t(allocated), 0);
  const ElementRec* r = Records(table);
  order->clear();
  for (int32_t n = t->first; n >= 0; n = r[n].next) {
    if (!inRange(r[n].next) || seen[size_t(n)] || r[n].kind == kFreeKind) return false;
    seen[size_t(n)] = 1;
    order->push_back(int16_t(n));
    if (r[n].next < 0 && n != t->last) return false;
  }
  if (int32_t(order->size()) > t->used) return false;
  for (int32_t n = t->freeHead; n >= 0; n = r[n].next) {
    if (!inRange(r[n].next) || seen[size_t(n)]) return false;
    seen[size_t(n)] = 2;
  }
  for (int16_t n : *order) {
    const uint32_t f = r[n].flags;
    if ((f & kElemSecondIsTable) && (f & kElemPointsInPolyList)) return false;
  }
  return true;
}

// The stored marks of a record: whether its data and its second table follow.
struct Marks {
  bool data;
  bool second;
};

// Clears every handle word of the image so that the table can be freed at any
// step of the read; answers what the words said about the handles that
// follow.
void ClearHandleWords(Handle table, const std::vector<int16_t>& order, bool* poly, bool* labels,
                      std::vector<Marks>* marks) {
  ElementTableHeader* t = reinterpret_cast<ElementTableHeader*>(*table);
  *poly = t->polyList != nullptr;
  *labels = t->labelTextList != nullptr;
  t->polyList = nullptr;
  t->labelTextList = nullptr;
  ElementRec* r = Records(table);
  marks->assign(size_t(t->allocated), Marks{false, false});
  for (int16_t n : order) (*marks)[size_t(n)] = Marks{r[n].data != nullptr, (r[n].flags & kElemSecondIsTable) != 0};
  for (int32_t n = 0; n < t->allocated; n++) {
    r[n].data = nullptr;
    r[n].classProc = 0;
    if (r[n].flags & (kElemSecondIsTable | kElemPointsInPolyList)) r[n].second = nullptr;
    if (r[n].flags & kElemLabel) std::memset(reinterpret_cast<uint8_t*>(&r[n]) + kOwnerTableOffset, 0, 4);
  }
}

Handle ReadTable(Cursor& c, WindowRef window, int16_t drawingId, int depth);

// The elements' data and second tables, in drawing order, and the words that
// point back into the table.
bool ReadElements(Cursor& c, Handle table, const std::vector<int16_t>& order, const std::vector<Marks>& marks,
                  bool swap, WindowRef window, int16_t drawingId, int depth) {
  for (int16_t n : order) {
    const uint32_t flags = Records(table)[n].flags;
    if (marks[size_t(n)].data) {
      Handle data = (flags & kElemDataIsTable) ? ReadTable(c, window, drawingId, depth + 1) : TakeHandle(c, swap);
      if (!data) return false;
      Records(table)[n].data = data;
      if (swap && !(flags & kElemDataIsTable) &&
          !Swap(kSwapElements, SwapHandleArgOf(data), intptr_t(&Records(table)[n]), 0))
        return false;
    }
    if (marks[size_t(n)].second) {
      Handle second = ReadTable(c, window, drawingId, depth + 1);
      if (!second) return false;
      Records(table)[n].second = second;
    }
    ElementRec* e = &Records(table)[n];
    if (flags & kElemLabel) std::memcpy(reinterpret_cast<uint8_t*>(e) + kOwnerTableOffset, &table.ref, 4);
    if (flags & kElemPointsInPolyList) {
      Handle poly = TableHeader(table)->polyList;
      e->second = poly;
      if (swap && !Swap(kSwapPolyItem, SwapHandleArgOf(poly), intptr_t(e->kind), intptr_t(e->data2))) return false;
    }
    e->flags &= ~uint32_t(kElemSelected);
  }
  return true;
}

Handle ReadTable(Cursor& c, WindowRef window, int16_t drawingId, int depth) {
  if (depth > kMaxStoredNesting || Remaining(c) < 4 + kTableHeaderSize) return nullptr;
  const bool swap = uint8_t((*c.stream)[c.at + 4 + 4]) != kThisPlatform;
  if (swap && !(Swap(kSwapStartPass, 0, 0, 0) && Swap(kSwapBeginIndex, 0, 0, 0))) return nullptr;
  bool ok = !swap || Swap(kSwapPointsAndRects, 0, 0, 0);
  Handle table = ok ? TakeHandle(c, swap) : nullptr;
  ok = table && (!swap || Swap(kSwapElements, SwapHandleArgOf(table), 0, 1));
  std::vector<int16_t> order;
  std::vector<Marks> marks;
  bool poly = false, labels = false, cleared = false;
  if (ok) ok = CheckImage(table, &order);
  if (ok) {
    cleared = true;
    ClearHandleWords(table, order, &poly, &labels, &marks);
    reinterpret_cast<ElementTableHeader*>(*table)->platform = kThisPlatform;
    if (poly) {
      Handle h = TakeHandle(c, swap);
      TableHeader(table)->polyList = h;
      ok = h != nullptr;
    }
    if (ok && labels) {
      Handle h = TakeHandle(c, swap);
      TableHeader(table)->labelTextList = h;
      ok = h != nullptr;
    }
  }
  if (ok) ok = ReadElements(c, table, order, marks, swap, window, drawingId, depth);
  if (ok && HasEntry(gServices, &StoredTableServices::fixupTable))
    ok = CallEntry(gServices, &StoredTableServices::fixupTable, table, 0) != 0;
  if (ok) {
    const ElementTableHeader* t = TableHeader(table);
    for (int32_t n = 0; n < t->allocated; n++) {
      ElementRec* e = &Records(table)[n];
      if (e->kind != kFreeKind) e->classProc = ToolToClass(uint16_t(e->kind));
    }
  }
  if (swap && !Swap(kSwapEndIndex, 0, 0, 0)) ok = false;
  if (!ok) {
    // Before its handle words are cleared the image names handles of the
    // writer's memory: only the table's own block is freed then.
    if (cleared) DisposeElemTable(table);
    else DeleteHandle(table);
    return nullptr;
  }
  return table;
}

}  // namespace

void SetStoredTableServices(const StoredTableServices* services) {
  gServices = services ? *services : StoredTableServices{};
}
const StoredTableServices& StoredTableServicesNow() { return gServices; }

int16_t PutHandle(Handle h, tFillHandleControl* out) {
  if (!IsValidHdl(h) || !out) return 0;
  const int32_t n = mem::GetSize(h);
  // The fill calls answer 0 for success.
  if (FillHandle(out, &n, 4) != 0) return 0;
  return FillFromHandle(out, h, 0, n) == 0 ? 1 : 0;
}

int16_t SaveTableToHandle(Handle table, tFillHandleControl* out) {
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return 0;
  const bool poly = t->polyList != nullptr, labels = t->labelTextList != nullptr;
  if (labels && FlushListAppends()) return 0;  // every label stored
  if (!PutHandle(table, out)) return 0;
  if (poly && !PutHandle(TableHeader(table)->polyList, out)) return 0;
  if (labels && !PutHandle(TableHeader(table)->labelTextList, out)) return 0;
  LoopRec loop;
  if (!StartLoop(0, table, &loop, true, 0)) return 1;
  int16_t ok = 1;
  do {
    const ElementRec* e = loop.block.element;
    if (e->data) ok = (e->flags & kElemDataIsTable) ? SaveTableToHandle(e->data, out) : PutHandle(e->data, out);
    if (ok && (e->flags & kElemSecondIsTable)) ok = SaveTableToHandle(e->second, out);
  } while (ok && NextInLoop(&loop));
  EndLoop(&loop);
  return ok;
}

Handle MakeHandle(Handle stream, bool swap) {
  if (!IsValidHdl(stream)) return nullptr;
  Cursor c{stream, 0};
  mem::OwnedHandle h(TakeHandle(c, swap));
  if (!h || mem::Munge(stream, 0, nullptr, int32_t(c.at), nullptr, 0) < 0) return nullptr;
  return h.Release();
}

Handle MakeTableFromHandle(Handle stream, WindowRef window, int16_t drawingId) {
  if (!IsValidHdl(stream)) return nullptr;
  Cursor c{stream, 0};
  mem::Owned<Handle> table(ReadTable(c, window, drawingId, 0), &DisposeElemTable);
  if (c.at > 0 && mem::Munge(stream, 0, nullptr, int32_t(c.at), nullptr, 0) < 0) return nullptr;
  return table.Release();
}

Handle SaveTable2(WindowRef window, Handle table, bool selectedOnly, int16_t options) {
  Handle copy = nullptr;
  if (!CloneTable(window, table, &copy, selectedOnly, options)) return nullptr;
  Handle stored = StoreTable(copy);
  // Charts copied with their own ids share the originals' records: the copy
  // is freed without telling its elements, which would remove those records.
  if (options & kCopyWithOwnCharts)
    DisposeElemTable(copy);
  else
    DeleteATable(window, copy);
  return stored;
}

Handle StoreTable(Handle table) {
  OwnedFill fill;
  if (!InitFillHandle(fill.Get(), 2048)) return nullptr;
  if (!SaveTableToHandle(table, fill.Get())) return nullptr;
  return fill.Release();
}
