// Deleting outline items and branches (see outline_delete.h).
#include "outline/outline_delete.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawing/window/draw_window.h"
#include "drawkit/update_area.h"
#include "foundation/liststore.h"
#include "foundation/messages.h"
#include "outline/outline_current.h"
#include "outline/outline_data.h"
#include "outline/outline_items.h"
#include "outline/outline_pages.h"
#include "sheet/cell_entry.h"

namespace {

constexpr int16_t kDeletePageMessage = 8001;
constexpr int16_t kPageTitleSize = 33;  // a length byte and 32 characters
constexpr uint32_t kPageDeleted = 0x40000000;  // its page is gone; set and cleared inside one deletion

// Follows the run of deeper items right after the index and stops at the first whose level is
// equal or shallower: with levels 0 1 2 1, index 1 gives 2. The index must name an existing item,
// since its record is read unchecked.
int16_t BranchEnd(Handle outline, int16_t index) {
  int16_t level = OutlineItemAt(outline, index)->level;
  int16_t last = index, count = OutlineItemCount(outline);
  while (last + 1 < count && OutlineItemAt(outline, int16_t(last + 1))->level > level) ++last;
  return last;
}

// Deletes the branches of every item that carries the bit.
void DeleteMarkedBranches(WindowRef window, uint32_t bit, bool scroll) {
  // The index stays put after a deletion, because the next item has slid into that place; the
  // count is read again on every pass for the same reason.
  for (int16_t i = 0; i < OutlineItemCount(gOut);) {
    if (OutlineItemAt(gOut, i)->flags & bit) DeleteBranch(window, gOut, i, scroll);
    else ++i;
  }
}

void ClearBits(uint32_t bits) {
  for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) OutlineItemAt(gOut, i)->flags &= ~bits;
}

}  // namespace

int16_t DeleteOutlineItems(Handle outline, int16_t first, int16_t last) {
  OutlineDataRec* header = OutlineHeader(outline);
  int16_t count = OutlineItemCount(outline);
  if (!header || first < 0 || first > last || last >= count) return count > 0 ? 1 : 0;
  Handle list(header->textList);
  // The texts go first: their IDs stand in the records that the move below overwrites.
  for (int16_t i = first; i <= last; ++i) ClearListItem(list, 0, int16_t(OutlineItemAt(outline, i)->itemID));
  uint8_t* items = reinterpret_cast<uint8_t*>(*outline) + kOutlineHeaderSize;
  // With 5 items and 1..2 deleted, the 2 records from index 3 on move down to index 1, and 3
  // remain.
  std::memmove(items + first * kOutlineItemSize, items + (last + 1) * kOutlineItemSize,
               size_t(count - last - 1) * kOutlineItemSize);
  int16_t left = int16_t(count - (last - first + 1));
  int8_t state = mem::GetState(outline);
  mem::SetSize(outline, kOutlineHeaderSize + int32_t(left) * kOutlineItemSize);
  mem::SetState(outline, state);
  // Changing the size may move the block, so the header is looked up again instead of using the
  // pointer from above.
  OutlineHeader(outline)->itemCount = left;
  return left > 0 ? 1 : 0;
}

int16_t DeleteBranch(WindowRef window, Handle outline, int16_t index, bool scroll) {
  if (!OutlineItemAt(outline, index)) return 1;
  // A window without the outliner counts as none from here on, which skips the selection, redraw
  // and scroll steps.
  if (window && !ShowsOutliner(window)) window = 0;
  int16_t last = BranchEnd(outline, index);
  // Both steps need the old records: the rows to redraw run from the one above the branch to the
  // former last row.
  if (window) {
    DeSelectOutlineItem();
    InvalOutlineItems(window, int16_t(std::max(index - 1, 0)), int16_t(OutlineItemCount(outline) - 1));
  }
  DeleteOutlineItems(outline, index, last);
  Handle notebook = GetCurrentNoteBook();
  if (OutlineItemCount(outline) == 0 && ShowsOutliner(GetCurrentDocumentWindow()) && NoteBookPtr(notebook)) {
    // The outliner keeps one item: a new page, built when it is first
    // shown, with its title item.
    if (const DrawingRec* page = MakeNewEmptyDrawingWindow(notebook, 0, 0))
      AppendNewOutlineItem(notebook, window, outline, NoteBookPtr(notebook)->outlinerId, page->id);
    InvalOutlineItems(window, 0, 0);
  }
  // The records that moved up still carry the flags and positions of the longer outline, so these
  // repairs have to follow the removal.
  InitOutlineLeafFlags(outline);
  FixupOutlineStarts(outline);
  SetOutlineTotalHeight(window, outline);
  CleanOutlineLevels(window, outline);
  int16_t count = OutlineItemCount(outline);
  // The item after the branch now has its index; when the branch was the tail, the new last item
  // is taken: deleting 3..4 of 5 leaves 3 items and gives 2.
  index = count == 0 ? 0 : std::min<int16_t>(index, int16_t(count - 1));
  if (count > 0) CleanOutlineFlags(window, outline, index);
  if (window) {
    SelectOutlineItem(outline, index, false);
    if (scroll) CheckForScroll(window, TxHandle(Handle(OutlineHeader(outline)->editTX)), 0);
    SetDirty(1);
  } else if (OutlineDataRec* header = OutlineHeader(outline)) {
    // The old index could now name another item; PasteSomeText takes a negative one as no current
    // item and selects one.
    header->editIndex = -1;
  }
  return 1;
}

// Works in three passes: ask about the pages, delete the pages, delete the items. The outline is
// unlocked before branches go, as their removal resizes the block.
int16_t MultipleDeleteBranch(WindowRef window, bool confirm, int16_t, int16_t sheetKind) {
  if (!OutlineHeader(gOut)) return 0;
  int8_t state = LockOutliner();
  int16_t selected = 0, firstLevel = 0;
  bool severalRoots = false;
  ClearBits(kOutlinePageToDelete | kPageDeleted);
  for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) {
    OutlineItemRec* item = OutlineItemAt(gOut, i);
    if (!(item->flags & kOutlineSelected)) continue;
    // Selected levels 1 2 2 make one root, levels 1 2 1 make several.
    if (selected++ == 0) firstLevel = item->level;
    else if (item->level <= firstLevel) severalRoots = true;
    uint8_t title[kPageTitleSize + 1] = {0};
    // Every title whose page exists is asked for, with a window or not.
    if (!(item->flags & kOutlineTitle) || !GetOutlinerPTitle(title, kPageTitleSize, int16_t(item->pageID))) continue;
    std::string text(reinterpret_cast<const char*>(title + 1), title[0]);
    if (!YesNoAlert(kDeletePageMessage, text.c_str())) {
      ClearBits(kOutlinePageToDelete);
      UnlockOutliner(state);
      return -1;
    }
    OutlineItemAt(gOut, i)->flags |= kOutlinePageToDelete;
  }
  for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) {
    OutlineItemRec* item = OutlineItemAt(gOut, i);
    if (!(item->flags & kOutlinePageToDelete)) continue;
    if (!DeleteAnySheetID(int16_t(-int16_t(item->pageID)), nullptr, sheetKind)) {
      // No item may name a page that is gone: the items whose pages were
      // deleted so far go with them.
      Handle notebook = GetCurrentNoteBook();
      for (int16_t k = 0; k < OutlineItemCount(gOut); ++k) {
        OutlineItemRec* marked = OutlineItemAt(gOut, k);
        if ((marked->flags & kOutlinePageToDelete) && !IDtoPDrawHandle(notebook, int16_t(marked->pageID), nullptr))
          marked->flags |= kPageDeleted;
      }
      UnlockOutliner(state);
      DeleteMarkedBranches(window, kPageDeleted, false);
      ClearBits(kOutlinePageToDelete);
      SetDirty(1);
      return 0;
    }
    item = OutlineItemAt(gOut, i);
    item->pageWindowRecord = 0;
    item->flags |= kPageDeleted;
  }
  ClearBits(kOutlinePageToDelete | kPageDeleted);
  UnlockOutliner(state);
  if (!confirm && selected < 2) return 0;
  // With one root the deletion itself may scroll; with several, scrolling is left to the single
  // call below.
  DeleteMarkedBranches(window, kOutlineSelected, !severalRoots);
  if (window && OutlineHeader(gOut)->editTX) {
    CheckForScroll(window, TxHandle(Handle(OutlineHeader(gOut)->editTX)), 0);
    CleanupDrawing();
  }
  SetDirty(1);
  // With nothing selected, the answer depends on the current item: 0 while it still has its
  // default text, otherwise 1.
  if (confirm && selected == 0) {
    const OutlineItemRec* current = OutlineItemAt(gOut, OutlineHeader(gOut)->editIndex);
    return current && (current->flags & kOutlineDefaultText) ? 0 : 1;
  }
  return 1;
}
