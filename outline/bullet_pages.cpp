// Bullet pages from library charts (see bullet_pages.h).
#include "outline/bullet_pages.h"

#include <cstring>
#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "outline/outline_data.h"
#include "outline/outline_items.h"
#include "outline/outline_texts.h"
#include "ui/windows/doc_list.h"

namespace {

constexpr int32_t kBulletOptionsSize = 50;
constexpr int32_t kBulletCountOffset = 48;

// The levels of the bullet items, as stored (1 the top); empty without a
// level list.
std::vector<int16_t> BulletLevels() {
  std::vector<int16_t> levels;
  Handle h = GetFormatHandle(kBulletLevelsItem, 0, 0, 0, 0);
  if (!h) return levels;
  levels.resize(size_t(mem::GetSize(h) / 2));
  if (!levels.empty()) std::memcpy(levels.data(), *h, levels.size() * 2);
  DeleteHandle(h);
  return levels;
}

// True when the sheet's only item has an empty text: such a sheet counts as
// new, and its item stands for the first bullet.
bool OnlyAnEmptyItem(WindowRef window, Handle outline) {
  if (OutlineItemCount(outline) != 1) return false;
  const OutlineDataRec* header = OutlineHeader(outline);
  TxHandle tx = GetTxItem(window, int16_t(OutlineItemAt(outline, 0)->itemID), Handle(header->textList));
  if (!tx) return true;
  const bool empty = (*tx)->length < 2;
  TXDispose(tx);
  return empty;
}

}  // namespace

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
  if (size_t(n) > levels.size()) n = int16_t(levels.size());

  bool fresh = false;
  SheetRec* sheet = CurrentSheet(notebook);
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
    OutlineItemAt(outline, 0)->level = int8_t(levels[0] - 1);
  }

  SetDefaultFormat(&copy);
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
  OutlineHeader(outline)->editIndex = int16_t(count - 1);

  ClearListItem(theFormatList, 0, kBulletItemMapItem);
  CompactList(theFormatList, 0, 1);
  return 0;
}
