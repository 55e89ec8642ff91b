// The outline data record, its versions, and finding it (see outline_data.h).
#include "outline/outline_data.h"

#include <cstring>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "foundation/handles.h"

namespace {

// The byte of the outliner sheet's record that says the outline changed.
uint8_t* OutlineChangedFlag(SheetRec* sheet) { return &sheet->kept1162[0]; }

}  // namespace

OutlineDataRec* OutlineHeader(Handle outline) {
  int32_t size = 0;
  Ptr block = ValidBlock(outline, &size);
  if (!block || size < kOutlineHeaderSize) return nullptr;
  return reinterpret_cast<OutlineDataRec*>(block);
}

// The index must lie within the header's count and the whole item within the block: item 2 needs
// 26 + 3 x 22 = 92 bytes. Items are read 22 bytes apart, so a block of the older layout has to go
// through GetOutlineHandleV2 first.
OutlineItemRec* OutlineItemAt(Handle outline, int16_t index) {
  int32_t size = 0;
  Ptr block = ValidBlock(outline, &size);
  if (!block || size < kOutlineHeaderSize || index < 0) return nullptr;
  const OutlineDataRec* header = reinterpret_cast<const OutlineDataRec*>(block);
  if (index >= header->itemCount || kOutlineHeaderSize + (int32_t(index) + 1) * kOutlineItemSize > size)
    return nullptr;
  return reinterpret_cast<OutlineItemRec*>(block + kOutlineHeaderSize + index * kOutlineItemSize);
}

int16_t OutlineItemCount(Handle outline) {
  const OutlineDataRec* header = OutlineHeader(outline);
  // A negative stored count reads as 0, so loops over the items simply do not run.
  return header && header->itemCount > 0 ? header->itemCount : 0;
}

// Works on the outline block the sheet already carries and allocates none itself. Item records
// left behind the header are not removed here; with the count at 0, the next fetch cuts the block
// to 26 bytes.
int16_t InitOutline(Handle notebook, const SheetRec* sheet) {
  if (!sheet) return 0;
  Handle list = nullptr, outline = nullptr;
  if (!SheetIDToOutlineData(notebook, sheet->id, &list, &outline)) return 0;
  OutlineDataRec* header = OutlineHeader(outline);
  header->textList = list.ref;
  header->leftEdge = kOutlineLevelStep;
  header->rightEdge = kOutlineRightEdge;
  header->editIndex = -1;
  header->itemCount = 0;
  // IDs start at 1 because 0 is never an item's ID.
  header->nextItemID = 1;
  return 1;
}

int16_t SheetIDToOutlineData(Handle notebook, int16_t sheetId, Handle* textList, Handle* outline) {
  *textList = nullptr;
  *outline = nullptr;
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return 0;
  for (int16_t i = 0; i < nb->sheetCount; ++i) {
    SheetRec* sheet = SheetAtIndex(notebook, i);
    if (!sheet || sheet->id != sheetId) continue;
    // This call may convert the outline and allocate memory, so the sheet's record is looked up
    // again by index below instead of using the earlier pointer.
    Handle found = GetOutlineHandleV2(notebook, i);
    if (!found) return 0;
    *textList = SheetAtIndex(notebook, i)->data;
    *outline = found;
    return 1;
  }
  return 0;
}

// The one place where an old outline is upgraded. A sheet without the text or outliner flag is
// refused before its extra handle is interpreted.
Handle GetOutlineHandleV2(Handle notebook, int16_t sheetIndex) {
  SheetRec* sheet = sheetIndex >= 0 ? SheetAtIndex(notebook, sheetIndex) : nullptr;
  if (!sheet || !(sheet->flags & (kSheetText | kSheetOutliner))) return nullptr;
  Handle outline = sheet->extra;
  int16_t version = GetOutlineHandleVersion(outline);
  if (version == 0) return nullptr;
  if (version == 1) {
    outline = ConvertOutlineDataHandleV1toV2(outline);
    if (!outline) return nullptr;
    // The conversion has disposed of the old handle, so the sheet must receive the new one at once
    // or it would keep a dead reference.
    SheetAtIndex(notebook, sheetIndex)->extra = outline;
  }
  // The list reference inside the header is only a copy; the sheet's own handle is the authority
  // and overwrites it on each fetch.
  OutlineHeader(outline)->textList = SheetAtIndex(notebook, sheetIndex)->data.ref();
  return outline;
}

// Judges the layout by size alone and may change the block while doing so. For three items, 92
// bytes are version 2, 100 are cut to 92, and 62 to 91 are version 1. A failed cut answers 0.
int16_t GetOutlineHandleVersion(Handle outline) {
  int32_t size = 0;
  if (!ValidBlock(outline, &size) || size < kOutlineHeaderSize) return 0;
  OutlineDataRec* header = OutlineHeader(outline);
  int32_t count = header->itemCount;
  if (count >= 0) {
    // A record long enough for its 22-byte items is of version 2; bytes
    // beyond its last item are cut, so that no reader takes them for items.
    int32_t exact = kOutlineHeaderSize + kOutlineItemSize * count;
    if (size == exact) return 2;
    if (size > exact) return mem::SetSize(outline, exact) == kNoErr ? 2 : 0;
    if (size >= kOutlineHeaderSize + kOutlineItemV1Size * count) return 1;
  }
  // Too short for its count (or a count below 0): keep the items that fit.
  header->itemCount = int16_t((size - kOutlineHeaderSize) / kOutlineItemV1Size);
  return 1;
}

// The old handle is deleted only after all items are copied, so every failure leaves it usable.
// Afterwards the caller must replace its reference with the result.
Handle ConvertOutlineDataHandleV1toV2(Handle outline) {
  const OutlineDataRec* old = OutlineHeader(outline);
  if (!old || old->itemCount < 0) return nullptr;
  int16_t count = old->itemCount;
  if (mem::GetSize(outline) < kOutlineHeaderSize + kOutlineItemV1Size * count) return nullptr;
  // The zeroed block supplies the fields the old layout lacks: icon, page ID and page window
  // record are 0 in converted items.
  Handle converted = NewZeroHandle(kOutlineHeaderSize + kOutlineItemSize * count);
  if (!converted) return nullptr;
  // Taken only after the allocation, which may move the old block.
  const uint8_t* from = reinterpret_cast<const uint8_t*>(*outline);
  // The header goes first because OutlineItemAt checks indexes against the item count of the new
  // block.
  std::memcpy(*converted, from, kOutlineHeaderSize);
  for (int16_t i = 0; i < count; ++i) {
    OutlineItemV1 item;
    std::memcpy(&item, from + kOutlineHeaderSize + i * kOutlineItemV1Size, sizeof item);
    OutlineItemRec* to = OutlineItemAt(converted, i);
    to->itemID = item.itemID;
    to->level = item.level;
    to->flags = item.flags;
    to->top = item.top;
    to->height = item.height;
  }
  DeleteHandle(outline);
  return converted;
}

Handle CurrentOutlineHandleV2() { return gOut; }

// Replaces gOut in every case, with null on failure, so no outline of a previously current
// notebook stays behind.
int16_t GetAnOutliner(WindowRef window, Handle notebook) {
  if (!NoteBookPtr(notebook)) {
    gOut = nullptr;
    return -1;
  }
  int16_t index = GetOutlinerIndex(notebook);
  if (index < 0) {
    int16_t id = AddSheet(window, notebook, kAddOutlinerSheet);
    if (id > 0) {
      // The new sheet's ID is recorded in the notebook, through a pointer fetched after AddSheet.
      // If adding fails, the index stays negative and the fetch below yields null.
      NoteBookPtr(notebook)->outlinerId = id;
      index = SheetToIndex(notebook, id);
    }
  }
  gOut = GetOutlineHandleV2(notebook, index);
  return gOut ? index : -1;
}

// Returns the state before locking, which belongs in the matching UnlockOutliner call; nested
// pairs then leave the block locked until the outermost one ends.
int8_t LockOutliner() {
  if (!IsValidHdl(gOut)) return 0;
  int8_t state = mem::GetState(gOut);
  mem::Lock(gOut);
  return state;
}

void UnlockOutliner(int8_t state) {
  if (IsValidHdl(gOut)) mem::SetState(gOut, state);
}

int16_t GetOutlineItemIndex(int16_t itemID) {
  const OutlineItemRec* first = OutlineItemAt(gOut, 0);
  // The generic search works on items because the ID is the first 16-bit word of the record.
  return first ? GetAnIndex(first, kOutlineItemSize, OutlineItemCount(gOut), itemID) : -1;
}

int16_t GetAnIndex(const void* records, int32_t recordSize, int16_t count, int16_t key) {
  const uint8_t* at = static_cast<const uint8_t*>(records);
  for (int16_t i = 0; i < count; ++i, at += recordSize) {
    int16_t word;
    std::memcpy(&word, at, sizeof word);
    if (word == key) return i;
  }
  return -1;
}

void FixupOutlineStarts(Handle outline) {
  int32_t sum = 0;
  int16_t count = OutlineItemCount(outline);
  for (int16_t i = 0; i < count; ++i) {
    OutlineItemRec* item = OutlineItemAt(outline, i);
    if (!item) break;
    // A hidden item gets a top too, the same as the next shown item's. Heights of 20, 30 (hidden)
    // and 20 give tops 0, 20 and 20 and a total of 40.
    item->top = sum;
    if (!(item->flags & kOutlineHidden)) sum += item->height;
  }
  if (OutlineDataRec* header = OutlineHeader(outline)) header->totalHeight = sum;
}

uint8_t GetIconIndex(uint32_t flags, uint8_t storedIcon) {
  if (flags & kOutlineSixth) return 6;
  if (flags & kOutlineNotes) return 5;
  if (flags & kOutlineOrgChart) return 4;
  if (flags & kOutlineChartText) return 7;
  return storedIcon;
}

void InitOutlineLeafFlags(Handle outline) {
  int16_t count = OutlineItemCount(outline);
  for (int16_t i = 0; i < count; ++i) {
    OutlineItemRec* item = OutlineItemAt(outline, i);
    const OutlineItemRec* next = OutlineItemAt(outline, int16_t(i + 1));
    // A child directly follows its parent one or more levels deeper, so looking at the next item
    // is enough. Levels 0, 1, 2, 1 make the last two items leaves.
    if (!next || next->level <= item->level)
      item->flags |= kOutlineLeaf;
    else
      item->flags &= ~uint32_t(kOutlineLeaf);
  }
}

void InitFlags(Handle outline) {
  int16_t count = OutlineItemCount(outline);
  // Only the item bits are cleared; the header's edit index and text reference are left as they
  // are.
  for (int16_t i = 0; i < count; ++i) OutlineItemAt(outline, i)->flags &= ~uint32_t(kOutlineSelected | kOutlineEditing);
}

void SetOutlinerDirty(uint8_t value) {
  Handle notebook = GetCurrentNoteBook();
  if (SheetRec* sheet = SheetAtIndex(notebook, GetOutlinerIndex(notebook))) *OutlineChangedFlag(sheet) = value;
}

uint8_t GetOutlinerDirty() {
  Handle notebook = GetCurrentNoteBook();
  SheetRec* sheet = SheetAtIndex(notebook, GetOutlinerIndex(notebook));
  // Without an outliner sheet the outline counts as unchanged.
  return sheet ? *OutlineChangedFlag(sheet) : 0;
}

namespace notebook_entry {

void InitOutlineOfNewSheet(WindowRef, Handle notebook, int16_t sheetId) {
  InitOutline(notebook, SheetToPtr(notebook, sheetId));
}
// The leading :: is required: inside this namespace the plain name would find this function itself
// and recurse. The index is dropped, as the effect wanted is the new gOut.
void GetAnOutliner(WindowRef window, Handle notebook) { ::GetAnOutliner(window, notebook); }

}  // namespace notebook_entry
