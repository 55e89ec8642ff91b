// Making outline items (see outline_items.h).
#include "outline/outline_items.h"

#include <algorithm>
#include <cstring>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/sheet_tokens.h"
#include "outline/outline_data.h"
#include "outline/outline_texts.h"
#include "platform/graphics/port.h"
#include "text/packed_text.h"

namespace {

constexpr int32_t kOneUnit = 0x100;             // 1.0 point
constexpr int32_t kItemTextBottom = 0x7D0000;   // 32000.0 points
constexpr int32_t kItemGap = 2 * kOneUnit;      // an item is 2.0 taller than its text
constexpr uint32_t kTitleItemFlags = kOutlineTitle | kOutlineDefaultText;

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
  LargeRect rect{0, header->leftEdge + request->level * kOutlineLevelStep, kItemTextBottom, header->rightEdge};
  TxHandle tx = NewOutlineTX(window, &rect);
  if (!tx) return 0;
  if (request->text && TXSet(tx, request->text, int32_t(request->length)) == 0) {
    TXDispose(tx);
    return 0;
  }
  (*tx)->flags |= kTxDrawingSetUp;
  int32_t height = CalcTotalHeight(tx);
  (*tx)->rects.view.bottom = height;
  (*tx)->rects.dest.bottom = height;

  header = OutlineHeader(outline);
  int16_t id = header->nextItemID++;
  int16_t made = SetTxItem(id, tx, request->textList);
  OutlineItemRec item{};
  item.itemID = uint16_t(id);
  item.level = int8_t(request->level);
  item.top = request->top;
  item.height = height + kItemGap;
  request->top += item.height;

  int16_t count = OutlineItemCount(outline);
  if (made && mem::SetSize(outline, kOutlineHeaderSize + (int32_t(count) + 1) * kOutlineItemSize) != kNoErr)
    made = 0;
  if (made) {
    OutlineHeader(outline)->itemCount = int16_t(count + 1);
    int16_t at = request->index < 0 ? count : std::min(request->index, count);
    uint8_t* items = reinterpret_cast<uint8_t*>(*outline) + kOutlineHeaderSize;
    std::memmove(items + (at + 1) * kOutlineItemSize, items + at * kOutlineItemSize,
                 size_t(count - at) * kOutlineItemSize);
    std::memcpy(items + at * kOutlineItemSize, &item, sizeof item);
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
  if (const OutlineItemRec* last = OutlineItemAt(outline, int16_t(count - 1))) top = last->top + last->height;
  NewItemRequest request;
  SetNewItem(&request, sheet, count, top, 0);
  SetDefaultFormat(sheet);
  char title[64];
  int8_t length = int8_t(page->name[0]);
  if (length > 0) {
    length = std::min<int8_t>(length, int8_t(sizeof page->name - 1));
    std::memcpy(title, page->name + 1, size_t(length));
    request.text = title;
    request.length = uint32_t(length);
  }
  uint32_t windowRecord = page->window;
  request.outline = outline;
  request.textList = Handle(OutlineHeader(outline)->textList);
  if (InsertNewOutlineItem(window, &request)) {
    OutlineItemRec* item = OutlineItemAt(outline, count);
    item->pageID = uint16_t(pageId);
    item->pageWindowRecord = windowRecord;
    item->flags = kTitleItemFlags;
    FixupOutlineStarts(outline);
    NoteBookPtr(notebook)->lastPageId = pageId;
  }
  gfx::TextFont(0);
  gfx::TextSize(0);
  gfx::TextFace(0);
  return 1;
}
