// Bullet pages from library charts (see bullet_pages.h).
#include "outline/bullet_pages.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/elements/element_class.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_table.h"
#include "drawkit/table_edit.h"
#include "foundation/handles.h"
#include "platform/memory/owned_handle.h"
#include "foundation/liststore.h"
#include "outline/outline_data.h"
#include "outline/outline_delete.h"
#include "outline/outline_items.h"
#include "outline/outline_moves.h"
#include "outline/outline_texts.h"
#include "text/format_runs.h"
#include "text/packed_text.h"
#include "text/text_element.h"
#include "text/elements/text_class.h"
#include "text/text_layout.h"
#include "ui/windows/doc_list.h"

namespace {

// The stored options record is read as raw bytes. The only field used here is the 16-bit bullet
// count in its last two bytes, at kBulletCountOffset (48 + 2 = 50).
constexpr int32_t kBulletOptionsSize = 50;
constexpr uint32_t kElemTextChanged = 0x4000000;
// Added to the measured text height whenever CopyElemTxToSheetTx stores an item's height, so a
// text measuring 2400 gives an item height of 2912.
constexpr int32_t kItemPadding = 2 * 256;

// The map's entries; none for a map that is not one.
std::vector<BulletItemEntry> MapEntries(Handle map) {
  // Copies the entries out of the block, so the result does not depend on where the handle's
  // memory lies later. A block shorter than one entry gives an empty list, and trailing bytes that
  // do not fill an entry are dropped by the division.
  std::vector<BulletItemEntry> entries;
  int32_t size = 0;
  if (!ValidBlock(map, &size) || size < int32_t(sizeof(BulletItemEntry))) return entries;
  entries.resize(size_t(size) / sizeof(BulletItemEntry));
  std::memcpy(entries.data(), *map, entries.size() * sizeof(BulletItemEntry));
  return entries;
}

// The first entry for the element wins. The pointer returned points into the caller's vector, so
// that vector must outlive it, as the local `entries` does in GetIDNum and GetItemNum.
const BulletItemEntry* EntryFor(const std::vector<BulletItemEntry>& entries, int16_t element) {
  for (const BulletItemEntry& e : entries)
    if (e.element == uint16_t(element)) return &e;
  return nullptr;
}

constexpr int32_t kBulletCountOffset = 48;

// The levels of the bullet items, as stored (1 the top); empty without a
// level list.
std::vector<int16_t> BulletLevels() {
  std::vector<int16_t> levels;
  const mem::OwnedHandle h(GetFormatHandle(kBulletLevelsItem, 0, 0, 0, 0), &DeleteHandle);
  if (!h) return levels;
  // Two bytes a level; an odd last byte is left out.
  levels.resize(size_t(mem::GetSize(h.Get()) / 2));
  if (!levels.empty()) std::memcpy(levels.data(), *h.Get(), levels.size() * 2);
  return levels;
}

// True when the sheet's only item has an empty text: such a sheet counts as
// new, and its item stands for the first bullet.
bool OnlyAnEmptyItem(WindowRef window, Handle outline) {
  if (OutlineItemCount(outline) != 1) return false;
  const OutlineDataRec* header = OutlineHeader(outline);
  TxHandle tx = GetTxItem(window, int16_t(OutlineItemAt(outline, 0)->itemID), Handle(header->textList));
  if (!tx) return true;
  // A text's length counts one more than its characters (CopyElemTxToSheetTx takes length - 1), so
  // anything below 2 holds no characters. An item whose text cannot be fetched counts as empty
  // too.
  const bool empty = (*tx)->length < 2;
  TXDispose(tx);
  return empty;
}

}  // namespace

// Recomputes each item's top as the sum of the heights before it: heights 700, 500 and 600 give
// tops 0, 700 and 1200 and a total of 1800. A sheetId of 0 or more looks the outline up and
// ignores the one passed; a negative one uses the passed outline. It must run after items are
// inserted or heights change.
void UpdateItemStarts(int16_t sheetId, Handle outline) {
  if (sheetId >= 0) {
    Handle list;
    if (!SheetIDToOutlineData(GetCurrentNoteBook(), sheetId, &list, &outline)) return;
  }
  OutlineDataRec* header = OutlineHeader(outline);
  if (!header) return;
  int32_t top = 0;
  const int16_t count = OutlineItemCount(outline);
  for (int16_t i = 0; i < count; ++i) {
    OutlineItemRec* item = OutlineItemAt(outline, i);
    item->top = top;
    top += item->height;
  }
  OutlineHeader(outline)->totalHeight = top;
}

// Returns 0 when the page was built, else 1 or the error from GetFormat. SetFormatGlobals has to
// come first, because the format reads that follow take no chart argument.
int16_t BuildBulletTextPage(int16_t chartId) {
  WindowRef window = GetCurrentDocumentWindow();
  Handle notebook = GetCurrentNoteBook();
  if (!NoteBookPtr(notebook) || SetFormatGlobals(chartId) > 0) return 1;

  // The bullet items first: a chart without them leaves the notebook alone.
  uint8_t options[kBulletOptionsSize] = {};
  if (int16_t err = GetFormat(kBulletOptionsItem, 0, 0, options, kBulletOptionsSize); err >= 1) return err;
  int16_t n = 0;
  std::memcpy(&n, options + kBulletCountOffset, 2);
  std::vector<int16_t> levels = BulletLevels();
  if (levels.empty() || n < 1) return 1;
  // Keeps levels[i] in range in the loop below when the stored count exceeds the level list.
  if (size_t(n) > levels.size()) n = int16_t(levels.size());

  bool fresh = false;
  SheetRec* sheet = CurrentSheet(notebook);
  // A current sheet that already holds text is added to; any other kind gets a new text sheet,
  // which becomes the current one.
  if (!sheet || !(sheet->flags & kSheetText)) {
    const int16_t id = AddSheet(window, notebook, kAddTextSheet);
    if (id < 0) return 1;  // no room for the sheet: nothing added
    NoteBookRec* nb = NoteBookPtr(notebook);
    nb->currentSheetId = id;
    nb->currentSheetIndex = SheetToIndex(notebook, id);
    sheet = CurrentSheet(notebook);
    fresh = true;
  }
  const SheetRec copy = *sheet;  // the notebook block may move while items are made
  Handle textList, outline;
  if (!SheetIDToOutlineData(notebook, copy.id, &textList, &outline)) return 1;
  const int16_t count = OutlineItemCount(outline);
  if (OnlyAnEmptyItem(window, outline)) {
    fresh = true;
    // Stored levels start at 1 and outline levels at 0, hence the - 1 here and in the loop.
    OutlineItemAt(outline, 0)->level = int8_t(levels[0] - 1);
  }

  SetDefaultFormat(&copy);
  // On a fresh sheet the items already there stand for the first bullets: with one item and n = 4,
  // bullets 1 to 3 go in at positions 1 to 3. On a sheet with 3 items of its own, all four bullets
  // are appended at positions 3 to 6.
  const int16_t first = fresh ? count : 0;
  const int16_t base = fresh ? 0 : count;
  for (int16_t i = first; i < n; ++i) {
    NewItemRequest request;
    SetNewItem(&request, &copy, int16_t(base + i), 0, int16_t(levels[size_t(i)] - 1));
    request.outline = outline;
    if (!InsertNewOutlineItem(window, &request)) break;
  }
  InitOutlineLeafFlags(outline);
  UpdateItemStarts(-1, outline);
  // `count` was taken before the insertions, so this is the last item that was there beforehand,
  // or -1 for an outline that was empty.
  OutlineHeader(outline)->editIndex = int16_t(count - 1);

  ClearListItem(theFormatList, 0, kBulletItemMapItem);
  CompactList(theFormatList, 0, 1);
  return 0;
}

// Gives the outline item ID for an element, or -1 when the map has no entry. The element is a
// position in table order, not a record number, as CopyElemTxToSheetTx shows by looking entries up
// by position.
int16_t GetIDNum(Handle map, int16_t element) {
  const std::vector<BulletItemEntry> entries = MapEntries(map);
  const BulletItemEntry* e = EntryFor(entries, element);
  return e ? int16_t(e->outlineID) : int16_t(-1);
}

int16_t GetItemNum(Handle map, int16_t element) {
  const std::vector<BulletItemEntry> entries = MapEntries(map);
  const BulletItemEntry* e = EntryFor(entries, element);
  return e ? int16_t(e->item) : int16_t(-1);
}

// The pointer leads into the outline's own block, so fetch it again after a call that may change
// the outline. `index` may be null, and is left untouched when no item matches.
OutlineItemRec* GetItemPtr(int16_t sheetId, int16_t itemID, int16_t* index) {
  Handle textList, outline;
  if (!SheetIDToOutlineData(GetCurrentNoteBook(), sheetId, &textList, &outline)) return nullptr;
  for (int16_t i = 0; i < OutlineItemCount(outline); ++i) {
    OutlineItemRec* item = OutlineItemAt(outline, i);
    if (item->itemID != uint16_t(itemID)) continue;
    if (index) *index = i;
    return item;
  }
  return nullptr;
}

// Follows the table's links from the element after `start`, forwards for 1 and backwards for -1;
// any other direction gives -1. A rectangle matches only when its top equals that of `start`,
// which is how ChangeTXSelection pairs a text with its box: from a text at top 1440, a box at 1000
// is passed over and one at 1440 is taken.
int16_t GetNextElementOfType(Handle table, int16_t start, int16_t direction, int16_t kind) {
  const ElementTableHeader* head = TableHeader(table);
  const ElementRec* from = ElementAt(table, start);
  if (!head || !from || (direction != 1 && direction != -1)) return -1;
  const int32_t top = from->bounds.top;
  // At most every record once, whatever the links say.
  int16_t n = direction > 0 ? from->next : from->previous;
  for (int32_t steps = 0; n >= 0 && steps < head->allocated; ++steps) {
    const ElementRec* e = ElementAt(table, n);
    if (!e) return -1;
    if (e->kind == kind && (kind != kKindRect || e->bounds.top == top)) return n;
    n = direction > 0 ? e->next : e->previous;
  }
  return -1;
}

// Goes from element to item ID to outline item, then shifts that item with everything below it.
// Returns 1 once an item was found, even if its level stayed the same; `changed` tells whether it
// really moved.
int16_t ShiftTXLevel(int16_t levels, int16_t element, bool* changed) {
  if (changed) *changed = false;
  const mem::OwnedHandle map(GetFormatHandle(kBulletItemMapItem, 0, 0, 0, 0), &DeleteHandle);
  const int16_t id = GetIDNum(map.Get(), element);
  const SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
  int16_t index = -1;
  const OutlineItemRec* item = sheet && id > 0 ? GetItemPtr(sheet->id, id, &index) : nullptr;
  if (!item) return 0;
  Handle textList, outline;
  if (!SheetIDToOutlineData(GetCurrentNoteBook(), sheet->id, &textList, &outline)) return 0;
  const int8_t before = item->level;
  // The branch runs on while the following items lie deeper than this one: for levels 1, 2, 3, 1
  // and index 0, `last` ends at 2.
  int16_t last = index;
  while (last + 1 < OutlineItemCount(outline) && OutlineItemAt(outline, int16_t(last + 1))->level > before) ++last;
  ShiftBranch(0, outline, index, levels, last);
  if (changed) *changed = OutlineItemAt(outline, index)->level != before;
  return 1;
}

int16_t CopyElemTxToSheetTx(WindowRef window, int16_t sheetId, Handle table) {
  Handle textList, outline;
  if (!SheetIDToOutlineData(GetCurrentNoteBook(), sheetId, &textList, &outline)) return 0;
  const mem::OwnedHandle map(GetFormatHandle(kBulletItemMapItem, 0, 0, 0, 0), &DeleteHandle);
  const std::vector<BulletItemEntry> entries = MapEntries(map.Get());
  const ElementTableHeader* head = TableHeader(table);
  int16_t copied = 0, position = 0;
  for (int16_t n = head ? head->first : -1; n >= 0 && position < (head ? head->allocated : 0); ++position) {
    ElementRec* e = ElementAt(table, n);
    if (!e) break;
    // Read before the text calls below, so the walk does not rely on `e` after them.
    const int16_t next = e->next;
    const BulletItemEntry* entry = EntryFor(entries, position);
    if (e->kind == kKindText && (e->flags & kElemTextChanged) && entry) {
      e->flags &= ~kElemTextChanged;
      TxHandle from = ExtractTX(window, e, false);
      TxHandle to = GetTxItem(window, int16_t(entry->outlineID), textList);
      int16_t index = -1;
      OutlineItemRec* item = GetItemPtr(sheetId, int16_t(entry->outlineID), &index);
      if (from && to && item) {
        const Handle chars((*from)->text);
        TXSetWithCodes(to, *chars, std::max<int32_t>((*from)->length - 1, 0));
        // The old runs are disposed only once the duplicate exists, so a failed copy leaves `to`
        // with valid runs. A duplicate is needed because both texts are disposed separately below.
        if (Handle runs = mem::Duplicate(Handle((*from)->formats))) {
          mem::DisposeHandle(Handle((*to)->formats));
          (*to)->formats = runs.ref;
          (*to)->formatCount = (*from)->formatCount;
        }
        // The text is wrapped again to the sheet item's own rectangle, not the chart element's.
        // This comes before SetTxItem and CalcTotalHeight, so the stored text and the height both
        // reflect the new lines.
        LargeRect area = (*to)->rects.dest;
        TXRewrap(to, &area);
        SetTxItem(int16_t(entry->outlineID), to, textList);
        if ((item = GetItemPtr(sheetId, int16_t(entry->outlineID)))) item->height = CalcTotalHeight(to) + kItemPadding;
        ++copied;
      }
      if (from) TXDispose(from);
      if (to) TXDispose(to);
    }
    n = next;
  }
  UpdateItemStarts(-1, outline);
  return copied;
}

namespace {

// The element number at the position in table order; -1 past the end.
int16_t ElementAtPosition(Handle table, int16_t position) {
  // Turns a position in table order into a record number, position 0 being the head's first
  // element. The step limit ends the walk even if the links form a loop.
  const ElementTableHeader* head = TableHeader(table);
  int16_t n = head ? head->first : -1;
  for (int16_t i = 0; n >= 0 && i < position && i < head->allocated; ++i) n = ElementAt(table, n)->next;
  return n;
}

}  // namespace

int16_t ChangeTXSelection(WindowRef window, int16_t selection, int16_t direction) {
  Handle table = WindowElementTable(window);
  const ElementRec* current = ElementAt(table, selection);
  if (!current || current->kind != kKindText) return -1;
  // Taken before the unhilite message goes out; it decides whether the old box gets a message of
  // its own below.
  const bool textChanged = (current->flags & kElemTextChanged) != 0;
  ElementMessageBlock block = BlockFor(window, table, selection);
  TXClass(kMsgUnHilite, intptr_t(window), intptr_t(&block));
  // The box is looked for forwards even when the selection moves backwards, since the direction
  // argument applies only to the search for the next text.
  const int16_t box = GetNextElementOfType(table, selection, 1, kKindRect);
  if (ElementRec* r = ElementAt(table, box)) {
    r->flags &= ~kElemSelected;
    if (!textChanged) {
      block = BlockFor(window, table, box);
      ElementClass(kMsgHilite, intptr_t(window), intptr_t(&block));
    }
  }
  const int16_t next = GetNextElementOfType(table, selection, direction, kKindText);
  if (next < 0) return -1;
  block = BlockFor(window, table, next);
  TXClass(kMsgSelect, intptr_t(window), intptr_t(&block));
  const int16_t nextBox = GetNextElementOfType(table, next, 1, kKindRect);
  if (ElementRec* r = ElementAt(table, nextBox)) {
    r->flags |= kElemSelected;
    block = BlockFor(window, table, nextBox);
    ElementClass(kMsgHilite, intptr_t(window), intptr_t(&block));
  }
  return next;
}

// A count below 1 deletes the element's item with its branch; any other count inserts a single
// item right after it and moves the selection on. `changed` becomes true only at the end, so a
// failed insertion returns 0 with it still false.
int16_t MakeNewBulletItem(WindowRef window, int16_t count, int16_t element, bool* changed) {
  if (changed) *changed = false;
  const mem::OwnedHandle map(GetFormatHandle(kBulletItemMapItem, 0, 0, 0, 0), &DeleteHandle);
  const int16_t id = GetIDNum(map.Get(), element), number = GetItemNum(map.Get(), element);
  Handle notebook = GetCurrentNoteBook();
  const SheetRec* sheet = CurrentSheet(notebook);
  int16_t index = -1;
  if (!sheet || id <= 0 || !GetItemPtr(sheet->id, id, &index)) return 0;
  const SheetRec copy = *sheet;
  Handle textList, outline;
  if (!SheetIDToOutlineData(notebook, copy.id, &textList, &outline)) return 0;
  if (count < 1) {
    DeleteBranch(0, outline, index, false);
  } else {
    const std::vector<int16_t> levels = BulletLevels();
    // Bullet items count from 1: the next one's level is entry number.
    const size_t next = size_t(std::max<int16_t>(number, 0));
    // For bullet 2 with stored levels 1, 2, 2, 3, `next` is 2, the third entry, giving outline
    // level 1. After the last bullet the new item takes the current item's level.
    const int16_t level = next < levels.size() ? int16_t(levels[next] - 1) : OutlineItemAt(outline, index)->level;
    SetDefaultFormat(&copy);
    NewItemRequest request;
    SetNewItem(&request, &copy, int16_t(index + 1), 0, std::max<int16_t>(level, 0));
    request.outline = outline;
    if (!InsertNewOutlineItem(window, &request)) return 0;
    InitOutlineLeafFlags(outline);
    UpdateItemStarts(-1, outline);
    // `element` is a position, while ChangeTXSelection wants a record number, hence the
    // conversion.
    ChangeTXSelection(window, ElementAtPosition(WindowElementTable(window), element), 1);
  }
  if (changed) *changed = true;
  return 1;
}
