// Element tables: creation and growth, the free list, linking and unlinking
// in drawing order, record defaults, deep copies of elements and tables, and
// the drawing window's other-info record.
#include "drawkit/element_table.h"

#include <cstring>

#include "drawkit/element_loop.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "foundation/memreserve.h"
#include "platform/memory/owned_handle.h"

// The document font table sets it at start-up; new text attributes take it.
int16_t DefaultFontNumber = 0;

namespace {

DrawWindowServices gWindow = {};
ElementCopyServices gCopy = {};

constexpr uint8_t kThisPlatform = 1;

// Does no checking, so callers first get a header from TableHeader. Element 2 starts at byte 20 +
// 2 * 128 = 276. The answer points into a relocatable block and goes stale when the table is
// resized.
ElementRec* Records(Handle table) {
  return reinterpret_cast<ElementRec*>(*table + kTableHeaderSize);
}

// The memory a table holds with its records' data, for the room check of
// AppendTable.
int64_t TableMemory(Handle table) {
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return 0;
  int64_t sum = mem::GetSize(table);
  // Walks by record number, not by drawing order, so unlinked elements are counted too.
  for (int16_t n = 0; n < t->allocated; n++) {
    const ElementRec* r = Records(table) + n;
    if (r->kind == kFreeKind || !r->data) continue;
    sum += (r->flags & kElemDataIsTable) ? TableMemory(r->data) : mem::GetSize(r->data);
  }
  return sum;
}

}  // namespace

// The services are copied by value, so the caller's struct need not outlive the call. Passing null
// empties every entry again.
void SetDrawWindowServices(const DrawWindowServices* services) {
  gWindow = services ? *services : DrawWindowServices{};
}
const DrawWindowServices& DrawWindowServicesNow() { return gWindow; }

void SetElementCopyServices(const ElementCopyServices* services) {
  gCopy = services ? *services : ElementCopyServices{};
}
const ElementCopyServices& ElementCopyServicesNow() { return gCopy; }

Handle WindowElementTable(WindowRef window) {
  return window ? CallEntry(gWindow, &DrawWindowServices::elementTable, window) : Handle(nullptr);
}

Handle WindowOtherInfo(WindowRef window) {
  return window ? CallEntry(gWindow, &DrawWindowServices::otherInfo, window) : Handle(nullptr);
}

bool WindowIsTemplateEditor(WindowRef window) {
  return window && CallEntry(gWindow, &DrawWindowServices::isTemplateEditor, window);
}

ElementTableHeader* TableHeader(Handle table) {
  if (!table || mem::GetSize(table) < kTableHeaderSize) return nullptr;
  return reinterpret_cast<ElementTableHeader*>(*table);
}

ElementRec* ElementAt(Handle table, int16_t n) {
  const ElementTableHeader* t = TableHeader(table);
  if (!t || n < 0 || n >= t->allocated) return nullptr;
  // The header's count is not enough: the block itself must reach the end of the record. Element
  // 11 needs 20 + 12 * 128 = 1556 bytes.
  if (kTableHeaderSize + int64_t(n + 1) * kElementSize > mem::GetSize(table)) return nullptr;
  return Records(table) + n;
}

// --- tables ----------------------------------------------------------------------

int16_t MakeNewElemTable(Handle* table) {
  if (MemOK() > 0) return 0;
  Handle h = mem::NewClearHandle(kTableHeaderSize);
  if (!h) return 0;
  ElementTableHeader* t = TableHeader(h);
  t->platform = kThisPlatform;
  // 0 is a valid element number, so a merely cleared header would claim element 0 as first, last
  // and free.
  t->first = t->last = t->freeHead = -1;
  *table = h;
  return 1;
}

// Grows the block by count cleared records and threads them into a free list. Any pointer into the
// table is stale afterwards, even when the caller holds the same handle.
int16_t AddElements(Handle* table, int16_t count) {
  ElementTableHeader* t = TableHeader(*table);
  if (!t) return 0;
  if (t->allocated > kMaxElements) return -1;
  // Asking for nothing succeeds, which lets CloneTable copy a table with no matching elements.
  if (count <= 0) return 1;
  // Record numbers are 16-bit: a growth past 32767 records cannot be addressed.
  if (int32_t(t->allocated) + count > INT16_MAX) return -1;
  if (MemOK() > 0) return 0;
  // The old count is kept in a local because resizing can move the block and leave t dangling; the
  // header is fetched again further down.
  int16_t oldCount = t->allocated;
  int32_t oldSize = kTableHeaderSize + int32_t(oldCount) * kElementSize;
  if (mem::SetSize(*table, oldSize + int32_t(count) * kElementSize) != kNoErr) return 0;
  int8_t state = mem::GetState(*table);
  mem::Lock(*table);
  // New records keep kind 0, not kFreeKind, so walks over all records do visit them. The zeroed
  // data and flags are what make such a visit find nothing owned.
  std::memset(*(*table) + oldSize, 0, size_t(count) * kElementSize);
  mem::SetState(*table, state);
  t = TableHeader(*table);
  t->allocated = int16_t(oldCount + count);
  InitFreeList(table, oldCount);
  return 1;
}

// Chains the records from firstNew to the end, and only when the free list is empty; otherwise it
// returns without linking them. Growing from 12 to 24 records links 12 to 13 and so on up to 23,
// which ends with -1, and freeHead becomes 12.
void InitFreeList(Handle* table, int16_t firstNew) {
  ElementTableHeader* t = TableHeader(*table);
  if (!t || t->freeHead >= 0 || firstNew < 0 || firstNew >= t->allocated) return;
  ElementRec* r = Records(*table);
  for (int16_t n = firstNew; n < t->allocated; n++) r[n].next = int16_t(n + 1);
  r[t->allocated - 1].next = -1;
  t->freeHead = firstNew;
}

void DisposeElemTable(Handle table) {
  const ElementTableHeader* t = TableHeader(table);
  if (!t || !IsValidHdl(table)) return;
  for (int16_t n = 0; n < t->allocated; n++) {
    // Works on a copy of the record, and fetches the header again after each round, because
    // disposing of the data may move memory.
    ElementRec r = Records(table)[n];
    // MakeFree leaves the data field as it was, so a free record may still show a handle that it
    // no longer owns.
    if (r.kind == kFreeKind) continue;
    if (r.flags & kElemDataIsTable)
      DisposeElemTable(r.data);
    else
      DeleteHandle(r.data);
    // With kElemPDFIndex set, second is not taken for a member table, whatever the other flag
    // says.
    if ((r.flags & kElemSecondIsTable) && !(r.flags & kElemPDFIndex)) DisposeElemTable(r.second);
    t = TableHeader(table);
  }
  // Polygon parts reach the poly list through their second field without owning it, so it is freed
  // once here and not record by record.
  if (t->chartPartTable) {
    FlushListAppends();  // no held label may outlive its list
    DeleteHandle(t->labelTextList);
    DeleteHandle(t->polyList);
  }
  DeleteHandle(table);
}

// --- elements --------------------------------------------------------------------

void InitDefaults(GraphicElement* graphic, TextElement* text) {
  // Either pointer may be null when only one set of attributes is wanted.
  if (graphic) {
    std::memset(graphic, 0, sizeof *graphic);
    graphic->fillPattern = 3;
    graphic->linePattern = 3;
    graphic->fillForeColor = 0;
    graphic->lineForeColor = 1;
    graphic->fillBackColor = 1;
    graphic->lineBackColor = 0;
    // Both sizes are in 1/256 point: 256 is a 1-point pen and 8192 a corner size of 32 points.
    graphic->penWidth = 256;
    graphic->cornerSize = 8192;
    // Kind 0 means no shadow is drawn, yet pattern, colours and the 5-point offsets are already
    // filled in for when one is switched on.
    graphic->shadow = ShadowRec{1, 0, 3, 5, 5, 0, {0, 0}};
  }
  if (text) {
    *text = {};
    text->font = DefaultFontNumber;
    text->size = 12;
    text->color = 1;
    text->boxPattern = 1;
    text->shadow = TextShadowRec{1, 2, 2, 0, 0};
  }
}

// Leaves next and previous alone, because NewElement has already linked the record when it calls
// this. The attributes are a union, so only one form is filled; NewElement asks for the graphic
// form, and code that makes a text element has to supply attr.text itself.
void InitAnElement(WindowRef window, ElementRec* record, bool isText) {
  record->kind = 0;
  record->classProc = 0;
  record->flags = 0;
  record->bounds = LargeEmptyRect;
  record->defining = LargeEmptyRect;
  record->data = nullptr;
  record->data2 = 0;
  record->partId = record->seriesId = record->category = 0;
  Handle info = window ? CallEntry(gWindow, &DrawWindowServices::otherInfo, window) : Handle(nullptr);
  // Without a full-sized other-info record the attributes stay as they were, which is all zero for
  // a record from NewElement.
  if (info && mem::GetSize(info) >= int32_t(sizeof(OtherDrawData))) {
    const OtherDrawData* o = reinterpret_cast<const OtherDrawData*>(*info);
    if (isText)
      record->attr.text = o->currentText;
    else
      record->attr.graphic = o->currentGraphic;
  }
}

// Looks at the record count alone: a table of 32004 records answers true even while freed records
// remain for reuse.
bool ElementTableGrownToLimit(Handle table) {
  const ElementTableHeader* t = TableHeader(table);
  return t && (t->allocated > kMaxElements || int32_t(t->allocated) + kTableGrowth > INT16_MAX);
}

// Takes the head of the free list, growing the table first if the list is empty, and links the
// record on top of the drawing order. Since growth can move the table, callers must look up their
// element pointers again afterwards.
int16_t NewElement(WindowRef window, Handle* table) {
  ElementTableHeader* t = TableHeader(*table);
  if (!t) return -1;
  if (t->freeHead < 0) {
    if (AddElements(table, kTableGrowth) != 1) return -1;
    t = TableHeader(*table);
  }
  // Growth in steps of 12 can overshoot the limit, as from 31992 to 32004 records, so the number
  // is checked here as well. The highest number handed out is 31999.
  if (t->freeHead < 0 || t->freeHead > kMaxElements - 1) return -1;
  t->used++;
  int16_t n = t->freeHead;
  ElementRec* r = Records(*table);
  // The free link must be read before the next line clears the record, or the rest of the free
  // list would be lost.
  t->freeHead = r[n].next;
  r[n] = ElementRec{};
  if (t->last < 0) {
    t->first = t->last = n;
    r[n].next = r[n].previous = -1;
  } else {
    r[n].previous = t->last;
    r[t->last].next = n;
    r[n].next = -1;
    t->last = n;
  }
  InitAnElement(window, &r[n], false);
  return n;
}

int16_t MakeNewElement(WindowRef window, Handle* table, int16_t kind, ProcRef classProc) {
  int16_t n = NewElement(window, table);
  if (n < 0) return -1;
  ElementRec* r = ElementAt(*table, n);
  r->kind = kind;
  r->classProc = classProc;
  return n;
}

// Puts the record at the head of the free list, so it is the next one reused. The element must
// already be out of the drawing order, because its next field becomes the free link. A second call
// for the same element does nothing.
void MakeFree(Handle* table, int16_t n) {
  ElementTableHeader* t = TableHeader(*table);
  ElementRec* r = ElementAt(*table, n);
  if (!r || r->kind == kFreeKind) return;
  r->next = t->freeHead;
  r->kind = kFreeKind;
  r->flags = 0;
  t->freeHead = n;
  t->used--;
}

// Drops the data handle without freeing it: a caller that still owns the data must dispose of it
// or keep the handle before calling.
void DeleteAnElement(Handle* table, int16_t n) {
  ElementRec* r = ElementAt(*table, n);
  if (!r || r->kind == kFreeKind) return;
  r->data = nullptr;
  r->data2 = 0;
  // Unlinking comes before MakeFree, which overwrites the next field that RemoveElement needs to
  // join the neighbours.
  if (!(r->flags & kElemUnlinked)) RemoveElement(*table, n);
  MakeFree(table, n);
}

void RemoveElement(Handle table, int16_t n) {
  ElementTableHeader* t = TableHeader(table);
  ElementRec* r = ElementAt(table, n);
  // An element whose two links both name itself is outside the drawing order; the last line of
  // this function sets that mark, so removing twice is harmless.
  if (!r || (r->next == n && r->previous == n)) return;  // not linked
  ElementRec* all = Records(table);
  if (r->previous >= 0 && r->previous < t->allocated)
    all[r->previous].next = r->next;
  else
    t->first = r->next;
  if (r->next >= 0 && r->next < t->allocated)
    all[r->next].previous = r->previous;
  else
    t->last = r->previous;
  r->next = r->previous = n;
}

// Links n directly above after, or at the bottom when after names no element. The element must be
// unlinked beforehand, since its former neighbours are not updated. With the order 3, 7, inserting
// 5 after 3 sets 5's links to 3 and 7, then 7.previous and 3.next to 5.
void InsertAfter(Handle* table, int16_t n, int16_t after) {
  ElementTableHeader* t = TableHeader(*table);
  ElementRec* r = ElementAt(*table, n);
  if (!r) return;
  ElementRec* all = Records(*table);
  ElementRec* a = ElementAt(*table, after);
  if (after < 0 || !a) {
    r->previous = -1;
    r->next = t->first;
    if (t->first >= 0)
      all[t->first].previous = n;
    else
      t->last = n;
    t->first = n;
    return;
  }
  r->previous = after;
  r->next = a->next;
  if (a->next >= 0)
    all[a->next].previous = n;
  else
    t->last = n;
  a->next = n;
}

void InsertBefore(Handle* table, int16_t n, int16_t before) {
  const ElementTableHeader* t = TableHeader(*table);
  ElementRec* r = ElementAt(*table, n);
  ElementRec* b = ElementAt(*table, before);
  if (!r) return;
  if (!b) {  // nothing to go before: the element goes on top
    InsertAfter(table, n, t->last);
    return;
  }
  // For the first element previous is -1, which InsertAfter takes as the bottom, so n becomes the
  // new first.
  InsertAfter(table, n, b->previous);
}

// Moves the element onto a caller's singly linked list through its next field, newest first. That
// overwrites the self-link which marks an unlinked element, so put it back with InsertAfter or
// InsertBefore before calling RemoveElement on it again.
void TakeOut(Handle table, int16_t n, int16_t* listHead) {
  RemoveElement(table, n);
  ElementRec* r = ElementAt(table, n);
  if (!r) return;
  r->next = *listHead;
  *listHead = n;
}

// Copies everything but the position in the drawing order. Handles are copied, not their contents,
// so both records name the same data until the caller replaces it, as CloneElement does.
void CopyElement(const ElementRec* source, ElementRec* destination) {
  int16_t next = destination->next, previous = destination->previous;
  std::memmove(destination, source, sizeof(ElementRec));
  destination->next = next;
  destination->previous = previous;
  if (destination->flags & kElemPDFIndex) destination->second = nullptr;
}

// Follows the drawing order, so unlinked elements are not counted.
int16_t CountTable(Handle table, bool selectedOnly) {
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return 0;
  int16_t count = 0;
  // At most allocated steps: a damaged chain cannot make the walk endless.
  int16_t n = t->first;
  for (int32_t steps = 0; n >= 0 && n < t->allocated && steps < t->allocated; steps++) {
    const ElementRec* r = Records(table) + n;
    if (!selectedOnly || (r->flags & kElemSelected)) count++;
    n = r->next;
  }
  return count;
}

// --- copies ----------------------------------------------------------------------

bool IsChartKind(int16_t kind) {
  return kind == kKindChart || kind == kKindChart3D || kind == kKindMultiChart ||
         kind == kKindUnMultiChart || kind == kKindUnchart || kind == kKindUnchart3D;
}

int16_t CloneElement(WindowRef window, Handle source, int16_t n, Handle* destination,
                     int16_t options) {
  if (!ElementAt(source, n)) return -1;
  int16_t m = NewElement(window, destination);
  if (m < 0) return -1;
  // A copy by value is needed because NewElement may have resized this very table and moved its
  // records.
  ElementRec original = *ElementAt(source, n);  // the source may be the destination
  ElementRec* copy = ElementAt(*destination, m);
  CopyElement(&original, copy);
  int16_t oldChartId = original.seriesId;

  // The chart becomes a placeholder with an empty part table: kind 10 turns into 41, 18 into 42
  // and 50 into 51, while kinds already in that form keep theirs.
  if ((options & kCopyAsUncharts) && IsChartKind(original.kind)) {
    copy->data = nullptr;
    Handle parts = nullptr;
    if (!MakeNewElemTable(&parts)) return -1;
    copy = ElementAt(*destination, m);
    copy->data = parts;
    copy->classProc = gCopy.unChartClass;
    if (copy->kind == kKindChart) copy->kind = kKindUnchart;
    if (copy->kind == kKindChart3D) copy->kind = kKindUnchart3D;
    if (copy->kind == kKindMultiChart) copy->kind = kKindUnMultiChart;
    copy->flags &= ~kElemChartLive;
    copy->data2 = 0;
    copy->second = nullptr;
    return m;
  }

  if (original.data) {
    // The copied handle still belongs to the source, so it is taken out before the cloning that
    // may fail.
    copy->data = nullptr;
    Handle data = nullptr;
    if (original.flags & kElemDataIsTable) {
      if (!CloneTable(window, original.data, &data, false, options)) {
        ElementAt(*destination, m)->flags &= ~kElemDataIsTable;
        return -1;
      }
    } else {
      data = CloneHandle(original.data);
      if (!data) return -1;
    }
    copy = ElementAt(*destination, m);
    copy->data = data;
    // Placeholder kinds are not listed here, so they keep the chart id they were copied with.
    if ((options & kCopyWithOwnCharts) &&
        (original.kind == kKindChart || original.kind == kKindChart3D ||
         original.kind == kKindMultiChart)) {
      int16_t id = CallEntryOr(gCopy, int16_t(-1), &ElementCopyServices::duplicateChart, window, destination, m,
                               oldChartId);
      if (id < 0) return -1;
      // The record is looked up afresh, since the service received the table itself and may have
      // resized it.
      ElementAt(*destination, m)->seriesId = id;
    }
  }

  copy = ElementAt(*destination, m);
  if (copy->flags & kElemSecondIsTable) {
    if (!copy->second) {
      copy->flags &= ~kElemSecondIsTable;
    } else {
      Handle second = nullptr;
      Handle from = copy->second;
      copy->second = nullptr;
      // Options 0 leave charts, masters and placeholders out of the second table, whereas member
      // tables in data are cloned with the caller's options.
      if (!CloneTable(window, from, &second, false, 0)) {
        copy = ElementAt(*destination, m);
        copy->flags &= ~kElemSecondIsTable;
        return -1;
      }
      ElementAt(*destination, m)->second = second;
    }
  }
  return m;
}

namespace {

// Step 4 of a table copy: whether the walk leaves this element out.
bool LeftOutOfCopy(const ElementRec* r, bool selectedOnly, int16_t options, bool* movieAlerted) {
  if (selectedOnly && !(r->flags & kElemSelected)) return true;
  if (r->kind == kKindMovie) {
    // The flag belongs to one CloneTable call, so several movies in a table raise a single alert.
    if (!*movieAlerted) CallEntry(gCopy, &ElementCopyServices::movieAlert);
    *movieAlerted = true;
    return true;
  }
  // Charts are copied only if the caller says how; kCopyKeepMasters alone leaves them out.
  if (IsChartKind(r->kind) && !(options & (kCopyAsUncharts | kCopyWithOwnCharts))) return true;
  if (r->kind == kKindPublisher || r->kind == kKindSubscriber) return true;
  if (!(options & kCopyKeepMasters)) {
    // The test for a null class matters: until the template classes are installed they are null
    // too, and every element without a class would match them.
    if (r->classProc && (r->classProc == gCopy.protoClass || r->classProc == gCopy.masterClass))
      return true;
    if (r->flags & kElemNotCopied) return true;
  }
  // A picture larger than the free memory is skipped, so that it does not make the whole copy
  // fail.
  if (r->kind == kKindTIFF && r->data && mem::GetSize(r->data) > mem::FreeBytes()) return true;
  return false;
}

}  // namespace

// Builds the copy in a new table and sets newTable only on success. Elements are renumbered in
// drawing order, so a number in the source need not name the same element in the copy.
int16_t CloneTable(WindowRef window, Handle source, Handle* newTable, bool selectedOnly,
                   int16_t options) {
  if (MemOK() > 0 || !TableHeader(source)) return 0;
  Handle copy = nullptr;
  if (!MakeNewElemTable(&copy)) return 0;
  // Each early return below disposes of the partly built table through this owner, until Release
  // hands it to the caller.
  mem::Owned<Handle> owned(copy, &DisposeElemTable);

  const ElementTableHeader* from = TableHeader(source);
  if (from->chartPartTable) {
    FlushListAppends();  // the copy takes every label
    Handle labels = CloneHandle(from->labelTextList);
    Handle poly = CloneHandle(from->polyList);
    ElementTableHeader* to = TableHeader(copy);
    to->labelTextList = labels;
    to->polyList = poly;
    // DisposeElemTable frees the two lists only when chartPartTable is set, and that happens after
    // both clones succeed; a lone clone is therefore deleted by hand.
    if (!labels || !poly) {
      DeleteHandle(labels);
      DeleteHandle(poly);
      to->labelTextList = to->polyList = nullptr;
      return 0;
    }
    to->chartPartTable = 1;
  }
  // Reserves all records in one step instead of growing by 12 in the loop. The count is an upper
  // bound, and elements left out simply leave free records.
  if (AddElements(&copy, CountTable(source, selectedOnly)) != 1) return 0;

  bool ok = true, movieAlerted = false;
  LoopRec loop;
  if (StartLoop(window, source, &loop, true, 0)) {
    do {
      const ElementRec* r = loop.block.element;
      // In a do-while loop, continue goes to the NextInLoop test, so a skipped element still
      // advances the walk.
      if (LeftOutOfCopy(r, selectedOnly, options, &movieAlerted)) continue;
      int16_t m = CloneElement(window, source, loop.block.elementNumber, &copy, options);
      if (m < 0) {
        ok = false;
        break;
      }
      ElementTableHeader* to = TableHeader(copy);
      ElementRec* c = ElementAt(copy, m);
      // Chart parts refer back to their own table. Labels must name the copy and polygons its poly
      // list, or they would depend on the source and dangle once it is disposed of.
      if (to->chartPartTable) {
        if (c->kind == kKindLabel) c->attr.text.ownerTable = copy;
        if (c->kind == kKindChartPolyLine || c->kind == kKindChartPolygon ||
            c->kind == kKindChartBezier || c->kind == kKindChartMultiPoly)
          c->second = to->polyList;
      }
    } while (NextInLoop(&loop));
    EndLoop(&loop);
  }
  if (!ok) return 0;
  *newTable = owned.Release();
  return 1;
}

// Adds clones on top of the destination and selects them, leaving the existing selection alone.
// LeftOutOfCopy is applied only inside member tables, so a movie at the top level is copied.
// Clones made before a failure stay in the destination.
int16_t AppendTable(WindowRef window, Handle source, Handle* destination) {
  if (MemOK() > 0) return 0;
  const ElementTableHeader* t = TableHeader(source);
  if (!t) return 0;
  if (TableMemory(source) > mem::Compact(0x800000)) return 0;
  bool templateEditor = CallEntry(gWindow, &DrawWindowServices::isTemplateEditor, window);
  int16_t n = t->first;
  for (int32_t steps = 0; n >= 0 && steps < TableHeader(source)->allocated; steps++) {
    const ElementRec* r = ElementAt(source, n);
    if (!r) break;
    // The link is read before cloning, which may resize the table that r points into.
    int16_t next = r->next;
    // Kinds from 100 up, the masters and placeholders, are appended only in a template editor.
    if (templateEditor || r->kind < kKindMaster) {
      int16_t m = CloneElement(window, source, n, destination, kCopyWithOwnCharts);
      if (m < 0) return 0;
      ElementAt(*destination, m)->flags |= kElemSelected;
    }
    n = next;
  }
  return 1;
}

// --- other-info record -------------------------------------------------------------

int16_t InitOtherInfoHandle(Handle info) {
  if (!IsValidHdl(info)) return 0;
  int32_t size = mem::GetSize(info);
  if (size < int32_t(sizeof(OtherDrawData))) {
    if (mem::SetSize(info, sizeof(OtherDrawData)) != kNoErr) return 0;
    // Only the added tail is cleared: a 160-byte record keeps its 160 bytes and gains 20 zero
    // bytes.
    std::memset(*info + size, 0, sizeof(OtherDrawData) - size_t(size));
  }
  OtherDrawData* o = reinterpret_cast<OtherDrawData*>(*info);
  o->selectedChart = -1;
  o->selectedChartId = -1;
  o->selectedSubChart = -1;
  // Both handles are dropped without being freed, so anything they still own must be released
  // before this call.
  o->partData = nullptr;
  o->subChartTable = nullptr;
  InitDefaults(&o->selectionGraphic, &o->selectionText);
  InitDefaults(&o->currentGraphic, &o->currentText);
  return 1;
}

void InitOtherInfo(WindowRef window, bool create) {
  if (!window || !HasEntry(gWindow, &DrawWindowServices::otherInfo)) return;
  if (create && HasEntry(gWindow, &DrawWindowServices::setOtherInfo)) {
    Handle info = mem::NewClearHandle(sizeof(OtherDrawData));
    if (!info) return;
    CallEntry(gWindow, &DrawWindowServices::setOtherInfo, window, info);
  }
  // The record is read back from the window, so an existing one is reset the same way when create
  // is false.
  InitOtherInfoHandle(CallEntry(gWindow, &DrawWindowServices::otherInfo, window));
}
