// Making outline items (see outline_items.h).
#include "outline/outline_items.h"

#include <algorithm>
#include <cstring>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/sheet_tokens.h"
#include "drawing/window/draw_window.h"
#include "drawkit/element_table.h"
#include "document/notebook_services.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "foundation/handles.h"
#include "outline/outline_current.h"
#include "outline/outline_data.h"
#include "outline/outline_pages.h"
#include "outline/outline_texts.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "prefs/prefs_file.h"
#include "text/packed_text.h"
#include "text/text_layout.h"

namespace {

// Builds outline items from a request and adds the title item of a page, with an optional copy of
// the previous page's layout. InsertNewOutlineItem lays out the text, takes an ID, stores the text
// under that ID and only then opens a gap in the item array. AppendNewOutlineItem prepares the
// request, marks the finished item as the page's title and then runs DuplicateLayoutOnNew. Item
// text formatting goes through the shared DefaultFmt, which has to be set before the insertion.
// Positions and heights are in 1/256 point.
constexpr int32_t kOneUnit = 0x100;             // 1.0 point
constexpr int32_t kItemTextBottom = 0x7D0000;   // 32000.0 points
constexpr int32_t kItemGap = 2 * kOneUnit;      // an item is 2.0 taller than its text
constexpr uint32_t kTitleItemFlags = kOutlineTitle | kOutlineDefaultText;
constexpr uint32_t kDuplicateLayoutPref = 0x40;  // PrefsRecord::flags2
constexpr int16_t kLastItemID = 32766;           // IDs are positive 16-bit numbers

// The ID the next new item gets: when the counter ran out (or was damaged)
// the text list's IDs are compacted first; 0 when no ID is free.
int16_t TakeItemID(Handle outline) {
  // The counter may stand at 32767 after the last ID was given out. The next call then compacts
  // the IDs and reads the counter again, and gives up if it is still out of range.
  int16_t id = OutlineHeader(outline)->nextItemID;
  if (id < 1 || id > kLastItemID) {
    SquashItemIDs(outline);
    id = OutlineHeader(outline)->nextItemID;
    if (id < 1 || id > kLastItemID) return 0;
  }
  OutlineHeader(outline)->nextItemID = int16_t(id + 1);
  return id;
}

// The size is checked before the cast, so a block too short for the record counts as no data. The
// result points into the handle's block and must not be kept across calls that can move it.
const OtherDrawData* OtherDataOf(const DrawingRec* page) {
  Handle other = page->otherInfo;
  return IsValidHdl(other) && mem::GetSize(other) >= int32_t(sizeof(OtherDrawData))
             ? reinterpret_cast<const OtherDrawData*>(*other)
             : nullptr;
}

bool HasWindowRecord(const DrawingRec* page) {
  uint32_t state = page->state.ref();
  return state != 0 && state != kNoWindowState;
}

}  // namespace

void SetNewItem(NewItemRequest* request, const SheetRec* sheet, int16_t index, int32_t top, int16_t level) {
  request->index = index;
  request->text = nullptr;
  request->length = 0;
  request->top = top;
  request->level = level;
  request->outline = gOut;
  request->textList = sheet->data;
}

// DefaultFmt is shared state and the request carries no format, so this has to run before
// InsertNewOutlineItem, as AppendNewOutlineItem does.
void SetDefaultFormat(const SheetRec* sheet) {
  DefaultFmt.font = sheet->font;
  DefaultFmt.size = sheet->size;
  DefaultFmt.style = sheet->style;
  DefaultFmt.color = sheet->textColor;
}

TxHandle NewOutlineTX(WindowRef window, const LargeRect* rect) {
  TxRect rects;
  rects.view = *rect;
  rects.view.left += kOneUnit;
  rects.view.right -= kOneUnit;
  rects.dest = rects.view;
  return TXNew(window, &rects, nullptr, nullptr);
}

int16_t InsertNewOutlineItem(WindowRef window, NewItemRequest* request) {
  Handle outline = request->outline;
  OutlineDataRec* header = OutlineHeader(outline);
  if (!header) return 0;
  // Each level moves the left edge in by one step, which narrows the lines. The bottom is only
  // provisional and is replaced by the measured height below.
  LargeRect rect{0, header->leftEdge + request->level * kOutlineLevelStep, kItemTextBottom, header->rightEdge};
  TxHandle tx = NewOutlineTX(window, &rect);
  if (!tx) return 0;
  // Null text skips this step and still makes an item, whose height is that of the empty text
  // record.
  if (request->text && TXSet(tx, request->text, int32_t(request->length)) == 0) {
    TXDispose(tx);
    return 0;
  }
  (*tx)->flags |= kTxDrawingSetUp;
  int32_t height = CalcTotalHeight(tx);
  (*tx)->rects.view.bottom = height;
  (*tx)->rects.dest.bottom = height;

  // The ID is taken after the layout succeeded, so running short of memory there uses up no ID.
  int16_t id = TakeItemID(outline);
  if (id == 0) {
    TXDispose(tx);
    return 0;
  }
  int16_t made = SetTxItem(id, tx, request->textList);
  OutlineItemRec item{};
  item.itemID = uint16_t(id);
  item.level = int8_t(request->level);
  item.top = request->top;
  // Text 12.0 points tall (0xC00) gives an item height of 0xE00.
  item.height = height + kItemGap;
  // The request's top moves on to just below this item, ready for a following one; its index stays
  // as it was.
  request->top += item.height;

  int16_t count = OutlineItemCount(outline);
  // The array grows before the count does, so the count never covers a record that has no room.
  // The header is then fetched anew, since resizing can move the block.
  if (made && mem::SetSize(outline, kOutlineHeaderSize + (int32_t(count) + 1) * kOutlineItemSize) != kNoErr)
    made = 0;
  if (made) {
    OutlineHeader(outline)->itemCount = int16_t(count + 1);
    // A negative index, or one past the end, appends. With 5 items and index 2, the three records
    // 2 to 4 move to 3 to 5.
    int16_t at = request->index < 0 ? count : std::min(request->index, count);
    uint8_t* items = reinterpret_cast<uint8_t*>(*outline) + kOutlineHeaderSize;
    std::memmove(items + (at + 1) * kOutlineItemSize, items + at * kOutlineItemSize,
                 size_t(count - at) * kOutlineItemSize);
    std::memcpy(items + at * kOutlineItemSize, &item, sizeof item);
    // The items after the new one slide down by its height. The loop includes count because the
    // array now holds count + 1 items.
    for (int16_t i = int16_t(at + 1); i <= count; ++i) OutlineItemAt(outline, i)->top += item.height;
  }
  TXDispose(tx);
  if (made) SetOutlinerDirty(1);
  return made;
}

int16_t AppendNewOutlineItem(Handle notebook, WindowRef window, Handle outline, int16_t outlinerId,
                             int16_t pageId) {
  DrawingRec* page = nullptr;
  if (!OutlineHeader(outline) || !IDtoPDrawHandle(notebook, pageId, &page) ||
      (page->kind & kDrawingFamilyMask))
    return 0;
  const SheetRec* sheet = SheetToPtr(notebook, outlinerId);
  if (!sheet) return 0;
  int16_t count = OutlineItemCount(outline);
  int32_t top = 0;
  // In an empty outline the lookup at -1 is expected to give null, which leaves the top at 0.
  if (const OutlineItemRec* last = OutlineItemAt(outline, int16_t(count - 1))) top = last->top + last->height;
  NewItemRequest request;
  SetNewItem(&request, sheet, count, top, 0);
  SetDefaultFormat(sheet);
  char title[64];
  // The name carries its length in the first byte. As int8_t, a length of 128 or more turns
  // negative and is treated like an empty name; others are cut to the size of the field.
  int8_t length = int8_t(page->name[0]);
  if (length > 0) {
    length = std::min<int8_t>(length, int8_t(sizeof page->name - 1));
    std::memcpy(title, page->name + 1, size_t(length));
    request.text = title;
    request.length = uint32_t(length);
  }
  // Read before the insertion, so page need not stay valid across the allocations made there.
  uint32_t windowRecord = page->window;
  // The outline passed in and its own text list replace gOut and the sheet's data set by
  // SetNewItem.
  request.outline = outline;
  request.textList = Handle(OutlineHeader(outline)->textList);
  if (InsertNewOutlineItem(window, &request)) {
    OutlineItemRec* item = OutlineItemAt(outline, count);
    item->pageID = uint16_t(pageId);
    item->pageWindowRecord = windowRecord;
    item->flags = kTitleItemFlags;
    SetOutlineTotalHeight(WindowRef(0), outline);
    NoteBookPtr(notebook)->lastPageId = pageId;
  }
  DuplicateLayoutOnNew(notebook, BeforeNewDrawingSheet);
  CheckForSquashSparseList(outline);
  gfx::TextFont(0);
  gfx::TextSize(0);
  gfx::TextFace(0);
  return 1;
}

int16_t DuplicateLayoutOnNew(Handle notebook, int16_t previousId) {
  if (previousId < 0 || !NoteBookPtr(notebook)) return 0;
  bool preference = currentPrefs && ((*currentPrefs)->flags2 & kDuplicateLayoutPref);
  bool option = (ev::GetCurrentKeyModifiers() & ev::kOptionKey) != 0;
  // Equal values cancel out: Option reverses the preference for this one page.
  if (preference == option) return 0;
  int16_t newestId = int16_t(NoteBookPtr(notebook)->lastDrawingId);
  DrawingRec* previous = nullptr;
  DrawingRec* newest = nullptr;
  DrawingRec* layout = nullptr;
  if (!IDtoPDrawHandle(notebook, previousId, &previous)) return 0;
  const OtherDrawData* previousData = OtherDataOf(previous);
  int16_t layoutId = previousData ? previousData->templateId : -1;
  if (!IDtoPDrawHandle(notebook, newestId, &newest) || !OtherDataOf(newest) || layoutId < 0 ||
      !IDtoPDrawHandle(notebook, layoutId, &layout) || !HasWindowRecord(layout))
    return 0;
  // Tested before anything changes, so a missing service leaves the front sheet and the new page's
  // template ID alone.
  if (!HasEntry(OutlineServicesNow(), &OutlineServices::copyTemplateTo)) return 0;
  WindowRef window = GetCurrentDocumentWindow();
  ASheetToken front{-1, -1};
  GetFrontSheet(window, &front);
  // The copy runs with a drawing in front. If something else was there, the previous page is
  // brought forward for the copy and the old front sheet is put back afterwards.
  bool switched = window && front.kind != kTokenDrawing;
  if (switched) SetFrontSheet(window, notebook, ASheetToken{previousId, kTokenDrawing});
  // Looked up again because changing the front sheet may have left the earlier pointer stale.
  IDtoPDrawHandle(notebook, newestId, &newest);
  reinterpret_cast<OtherDrawData*>(*Handle(newest->otherInfo))->templateId = layoutId;
  CallEntry(OutlineServicesNow(), &OutlineServices::copyTemplateTo, notebook, newestId, layoutId, true);
  if (switched) SetFrontSheet(window, notebook, front);
  return 1;
}
