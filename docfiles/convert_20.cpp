// The conversion of version-2.0 notebooks (see convert_20.h).
#include "docfiles/convert_20.h"

#include <cstring>

#include "chart/engine/chart_fonts.h"
#include "foundation/chart_kinds.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "platform/memory/owned_handle.h"
#include "sheet/sheet_services.h"
#include "document/sheet_tokens.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_table.h"
#include "drawing/elements/tool_to_class.h"
#include "drawkit/table_edit.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "outline/outline_data.h"
#include "outline/outline_families.h"
#include "outline/outline_items.h"
#include "outline/outline_pages.h"
#include "outline/outline_texts.h"
#include "text/bullet_text.h"
#include "text/packed_text.h"
#include "text/text_element.h"
#include "ui/windows/window_state.h"

// Rebuilds a notebook in place, page by page, around an outline. Convert20to30 fetches the
// outliner sheet, hands a copy of each drawing record that is neither background nor template to
// Process20Page, then fixes the indents, deletes the flagged sheets and sends the text attributes.
// Process20Page adds the page's outline item and loops over its elements with DeleteBulletCharts,
// which draws its text from gOut through SetTemplateText2t3 and GetOutlinerText. FamilyNum and
// CurrentWindowID carry the page's state into that callback, so they must be set before each loop.
int16_t FamilyNum = 0;
int16_t CurrentWindowID = 0;

namespace {

constexpr uint32_t kConvertedNotebook = 0x10000000;
constexpr uint32_t kOutlinerAttributes = 0x40400300;
constexpr uint16_t kSkippedDrawings = kDrawingBackground | kDrawingTemplate;
constexpr uint32_t kSheetToDelete = 0x2;
constexpr uint32_t kBulletTextFlags = 0x20000;
constexpr int32_t kBulletTextValue = 0x266;
// Coordinates run 256 units to the point (22 x 256 = 5632). The value is both the least left edge
// and the step per level.
constexpr int32_t kBaseIndent = 5632;  // 22 points
// An item that starts a page: title items carry this bit, so the text of a
// page's group never runs into the next page.
constexpr uint32_t kItemStartsPage = 0x400;

// The fields of a drawing's window record that the conversion reads.
constexpr int32_t kPagesDownAt = 56, kPagesAcrossAt = 58, kDrawingIdAt = 288;

// Answers 0 when the block is invalid or too short, so a caller cannot tell that from a stored 0.
// The word at 288 needs a block of at least 290 bytes.
int16_t WindowWord(Handle state, int32_t at) {
  int32_t size = 0;
  Ptr block = ValidBlock(state, &size);
  if (!block || size < at + 2) return 0;
  int16_t word;
  std::memcpy(&word, block + at, sizeof word);
  return word;
}

void SetWindowWord(Handle state, int32_t at, int16_t word) {
  int32_t size = 0;
  Ptr block = ValidBlock(state, &size);
  if (block && size >= at + 2) std::memcpy(block + at, &word, sizeof word);
}

// A page of a version-2.0 notebook whose window was laid out but never
// given an ID gets the next drawing ID.
void NumberUnnumberedPage(Handle notebook, DrawingRec* copy) {
  Handle state = HasWindowState(copy) ? Handle(copy->state) : Handle(nullptr);
  // A zero in either page count makes the product zero, so a window without a layout keeps ID 0; 2
  // across and 1 down gives 2 and the page is numbered.
  if (copy->id != 0 || int32_t(WindowWord(state, kPagesAcrossAt)) * WindowWord(state, kPagesDownAt) == 0) return;
  DrawingRec* stored = nullptr;
  if (!IDtoPDrawHandle(notebook, 0, &stored)) return;
  // The new ID goes to the stored record, the caller's copy and the window block. All three must
  // agree, because the caller goes on working with the copy.
  int16_t id = int16_t(++NoteBookPtr(notebook)->lastDrawingId);
  stored->id = id;
  copy->id = id;
  SetWindowWord(state, kDrawingIdAt, id);
}

// A count of zero or less adds nothing, so an item of level 0, which asks for -1 tabs, is
// harmless.
void AppendTabs(Handle text, int16_t count) {
  for (int16_t i = 0; i < count; ++i) mem::AppendBytes(text, "\t", 1);
}

}  // namespace

void MakeConvertAttributes(const SheetRec* outliner, uint8_t attributes[kConvertAttributesSize]) {
  std::memset(attributes, 0, kConvertAttributesSize);
  // Copied as bytes because offset 10 is not a multiple of four, so a store through a cast pointer
  // could be misaligned.
  std::memcpy(attributes + 10, &kOutlinerAttributes, 4);
  std::memcpy(attributes + 44, &outliner->font, 2);
  attributes[47] = outliner->style;
  attributes[48] = 0;
  attributes[49] = outliner->textColor;
}

int16_t Convert20to30(WindowRef window, Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return 1;
  const uint32_t refCon = win::GetWRefCon(window);
  nb->flags |= kConvertedNotebook;
  if (nb->outlinerId == 0) nb->outlinerId = -1;
  int16_t outliner = GetAnOutliner(window, notebook);
  // The result is 1 here too, so it does not say that pages were converted. The converted flag is
  // already set by now.
  if (outliner == -1) return 1;
  uint8_t attributes[kConvertAttributesSize];
  MakeConvertAttributes(SheetAtIndex(notebook, outliner), attributes);

  int16_t index = 0;
  // The record is fetched through its handle on each round instead of through nb, since the calls
  // in the loop may allocate and move it.
  for (int16_t i = 0; i < NoteBookPtr(notebook)->drawingCount; ++i) {
    DrawingRec copy;
    std::memcpy(&copy, DrawingAtIndex(notebook, i), sizeof copy);
    // Skipped drawings do not advance index: page, background, page ends with index 2.
    if (copy.kind & kSkippedDrawings) continue;
    index = Process20Page(window, notebook, copy, index);
  }
  // The text list is taken from the old gOut before the call, which replaces gOut with the outline
  // found at the sheet index.
  const OutlineDataRec* header = OutlineHeader(gOut);
  FixupOutlineIndents(notebook, outliner, &gOut, header ? Handle(header->textList) : Handle(nullptr));

  // The text sheets that held the old bullet data go, last to first.
  for (int16_t i = int16_t(NoteBookPtr(notebook)->sheetCount - 1); i >= 0; --i) {
    const SheetRec* sheet = SheetAtIndex(notebook, i);
    // Counting down means that entries closing up behind a deleted sheet have already been
    // visited; counting up would step over the one that took its place.
    if (sheet && (sheet->flags & kSheetToDelete)) DeleteAnySheetID(sheet->id, nullptr, kTokenTextSheet);
  }

  // The attribute message names no sheet, so the outliner is put in front while it is sent and the
  // earlier front sheet comes back afterwards.
  ASheetToken front;
  GetFrontSheet(window, &front);
  SetFrontSheet(window, notebook, ASheetToken{NoteBookPtr(notebook)->outlinerId, kTokenDrawing});
  SendWindowMessage(window, kMsgSetAttrib, reinterpret_cast<intptr_t>(attributes));
  SetFrontSheet(window, notebook, front);
  win::SetWRefCon(window, refCon);
  return 1;
}

int16_t Process20Page(WindowRef window, Handle notebook, DrawingRec drawing, int16_t index) {
  // Numbering comes first because the outline item and CurrentWindowID below both take the page's
  // ID from this copy.
  NumberUnnumberedPage(notebook, &drawing);
  const uint32_t refCon = win::GetWRefCon(window);
  win::SetWRefCon(window, HasWindowState(&drawing) ? drawing.state.ref() : 0);
  AppendNewOutlineItem(notebook, window, gOut, NoteBookPtr(notebook)->outlinerId, drawing.id);
  // Families are counted per page. Without the reset, a second page's first bullet chart would ask
  // for a family number continued from the first page.
  FamilyNum = 0;
  CurrentWindowID = drawing.id;
  if (IsValidHdl(drawing.table)) ProcessLoop(window, DeleteBulletCharts, drawing.table);
  win::SetWRefCon(window, refCon);
  return int16_t(index + 1);
}

int16_t DeleteBulletCharts(WindowRef window, LoopRec* loop) {
  ElementRec* e = loop->block.element;
  e->flags &= ~kElemSelected;
  const bool chart = e->kind == kKindChart;
  const ChartKind kind = ChartKindOrNone(e->category);
  // Texts and organization charts stay as they are but still take a number, so the count must rise
  // before the early return. On a page with a text, an org chart and a bullet chart, the bullet
  // chart is family 3.
  if (e->kind == kKindText || (chart && (kind == kOrgKind || kind == kBulletKind)))
    ++FamilyNum;
  if (!chart || kind != kBulletKind) return 1;

  Handle notebook = GetCurrentNoteBook();
  if (NoteBookRec* nb = NoteBookPtr(notebook)) {
    // The chart's entry in the gather list is keyed by its negated series ID: series 12 is item
    // -12.
    ClearListItem(nb->gatherList, 0, int16_t(-e->seriesId));
    DeleteChartFormat(NoteBookPtr(notebook)->chartList, e->seriesId);
  }
  // This must precede the clearing below, which wipes both the flag that marks the data as a table
  // and the handle itself.
  if ((e->flags & kElemDataIsTable) && IsValidHdl(e->data)) DeleteATable(window, e->data);

  const int16_t number = loop->block.elementNumber;
  e->data = nullptr;
  e->flags = 0;
  e->flags = kBulletTextFlags;
  e->kind = kKindBulletText;
  e->classProc = ToolToClass(kKindBulletText);
  std::memcpy(reinterpret_cast<uint8_t*>(e) + 52, &kBulletTextValue, 4);
  reinterpret_cast<uint8_t*>(e)[57] = 1;
  reinterpret_cast<uint8_t*>(e)[56] = 1;
  InitATXClassObject(window, loop->table, number, "");

  uint32_t type = 0;
  int16_t first = 0, last = 0;
  // When the lookup fails or the family is not a bullet one, the element stays bullet text as
  // InitATXClassObject left it.
  if (GetAbsItemInfo(CurrentWindowID, FamilyNum, &type, &first, &last) && type == kOutlineBullet)
    SetTemplateText2t3(window, loop->table, number, first, last);
  return 1;
}

void FixupOutlineIndents(Handle notebook, int16_t outliner, Handle* outline, Handle textList) {
  *outline = GetOutlineHandleV2(notebook, outliner);
  OutlineDataRec* header = OutlineHeader(*outline);
  if (!header) return;
  // The edge is only ever raised: 4000 becomes 5632, while 8000 stays.
  if (header->leftEdge < kBaseIndent) header->leftEdge = kBaseIndent;
  const int32_t base = header->leftEdge;
  for (int16_t i = 0; i < OutlineItemCount(*outline); ++i) {
    const OutlineItemRec item = *OutlineItemAt(*outline, i);
    TxHandle tx = GetTxItem(0, int16_t(item.itemID), textList);
    if (!tx) continue;
    // With a base of 5632, a level 2 item gets 5632 + 2 x 5632 = 16896, which is 66 points.
    const int32_t left = base + item.level * kBaseIndent;
    (*tx)->rects.view.left = left;
    (*tx)->rects.dest.left = left;
    SetTxItem(int16_t(item.itemID), tx, textList);
    TXDispose(tx);
  }
}

int16_t SetTemplateText2t3(WindowRef window, Handle table, int16_t element, int16_t first, int16_t last) {
  uint8_t newPage = 0;
  const mem::OwnedHandle ownedText(GetOutlinerText(first, last, &newPage), &DeleteHandle);
  const Handle text = ownedText.Get();
  if (!text) return 0;
  int16_t result = 0;
  const int8_t tableState = mem::GetState(table);
  // e points into the table's block while the calls below allocate, so the block must not move.
  // SetState restores the former state instead of unlocking, which keeps a caller's own lock.
  mem::Lock(table);
  ElementRec* e = ElementAt(table, element);
  TxHandle tx = e ? ExtractTX(window, e, true) : TxHandle(nullptr);
  if (tx) {
    const uint8_t wasOK = StaticTXIsOK;
    StaticTXIsOK = 1;
    SetBulletContents(tx, *text, mem::GetSize(text));
    StaticTXIsOK = wasOK;
    LargeRect view = (*tx)->rects.view, dest = (*tx)->rects.dest;
    // Moves the view's corner to 0,0 and shifts dest by the same amount, so the offset between the
    // two rectangles is kept.
    const int32_t dh = -view.left, dv = -view.top;
    OffsetLRect(&view, dh, dv);
    OffsetLRect(&dest, dh, dv);
    (*tx)->rects.view = view;
    (*tx)->rects.dest = dest;
    // The old data is deleted only once the packed text exists; a failed pack leaves the element's
    // data alone and answers 0.
    if (Handle packed = TXPack(tx)) {
      DeleteHandle(e->data);
      e->data = packed;
      result = 1;
    }
    TXDispose(tx);
  }
  mem::SetState(table, tableState);
  return result;
}

Handle GetOutlinerText(int16_t first, int16_t last, uint8_t* newPage) {
  *newPage = 0;
  Handle result = nullptr;
  // The loop is left by break and never by return, so every path reaches UnlockOutliner with this
  // state.
  const int8_t state = LockOutliner();
  for (int16_t i = first; i <= last; ++i) {
    const OutlineItemRec* item = OutlineItemAt(gOut, i);
    if (!item) break;
    *newPage = (item->flags & kItemStartsPage) ? 1 : 0;
    if (*newPage) break;
    const char* chars = nullptr;
    int16_t length = 0;
    JustGetText(gOut, int16_t(item->itemID), &chars, &length);
    // Made only when an item is taken, which is why null means none was. An item of level 3
    // reading Cost adds two tabs, Cost and a return.
    if (!result && !(result = mem::NewHandle(0))) break;
    AppendTabs(result, int16_t(item->level - 1));
    // The characters lie in the text list, which no append here moves.
    if (length > 0) mem::AppendBytes(result, chars, length);
    mem::AppendBytes(result, "\r", 1);
  }
  UnlockOutliner(state);
  return result;
}

void InstallOldPageConversion() {
  // Starts from the services now in force, so that setting them back changes this one entry alone.
  OutlineServices outlineServices = OutlineServicesNow();
  outlineServices.convertOldPage = Process20Page;
  SetOutlineServices(&outlineServices);
}

namespace sheet_entry {

// The leading colons are needed: inside this namespace the plain name finds this one-parameter
// function.
void Convert20to30(Handle notebook) { ::Convert20to30(GetCurrentDocumentWindow(), notebook); }

}  // namespace sheet_entry
