// The outliner window class (see outliner_class.h).
#include "presentation/outliner_class.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/print_drawing.h"
#include "drawkit/colors.h"
#include "drawkit/element_table.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "outline/outline_current.h"
#include "outline/outline_data.h"
#include "outline/outline_delete.h"
#include "outline/outline_export.h"
#include "outline/outline_families.h"
#include "outline/outline_items.h"
#include "outline/outline_org.h"
#include "outline/outline_pages.h"
#include "outline/outline_texts.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/print/print.h"
#include "platform/print/print_info.h"
#include "platform/text/port_text.h"
#include "sheet/cell_entry.h"
#include "sheet/data_window.h"
#include "sheet/sheet_selection.h"
#include "sheet/sheet_services.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/scroll_steps.h"
#include "ui/windows/scroll_window.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_services.h"
#include "sheet/button_strip.h"

// Handles a notebook window's messages while it shows the outline. OutlinerClass sends each
// message to a procedure here, to the text window class or to the data window class. InProc must
// run first, since it installs the class function and sets up headers, row height and scrolling;
// OutProc stores the scroll position and pending edits on leaving. The procedures share the
// outline in gOut and the current notebook, where a family's title item carries the id of its
// page. Vertical positions of rows are kept in 1/256 pixel.
int16_t waitUntilDraw = 0;

namespace {

constexpr uint32_t kSizeChangedFlag = 0x20000;
constexpr int16_t kOutlineScrollSetting = 1000;
constexpr int16_t kOutlineBackColour = 28;
constexpr int16_t kDuplicateCopyOptions = 22;

// The command is the second 32-bit word of the record. A missing record gives 0, which CheckProc
// answers with 0.
uint32_t CommandOf(intptr_t record) { return record ? reinterpret_cast<const uint32_t*>(record)[1] : 0; }
// Packs four characters with the first in the highest byte, so "copy" becomes 0x636F7079. The
// array size of 5 includes the closing zero, so strings of another length do not compile.
constexpr uint32_t FourCC(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 | uint8_t(s[3]);
}

WindowRef W(intptr_t object) { return WindowRef(uint32_t(object)); }

// The classes the outline view passes on to: the notebook window's own
// messages (closing, saving, the strip, undo) to the data window class,
// editing messages to the text window class.
int32_t Base(int32_t message, intptr_t window, intptr_t parameter) {
  return DataWindClass(message, window, parameter);
}

constexpr int16_t kPrintErrorContext = 13;

// The outline view's rows are not drawn: its content is empty, on the
// screen as on paper.
int32_t DrawProc() { return 1; }

int32_t NewItemProc(WindowRef window) {
  Handle notebook = GetCurrentNoteBook();
  if (!NoteBookPtr(notebook) || !gOut || !MakeNewDrawingWindow(notebook, false, 0)) return 0;
  // Read only after the page has been made, because lastDrawingId is then used as the new page's
  // id for the title item.
  NoteBookRec* nb = NoteBookPtr(notebook);
  return AppendNewOutlineItem(notebook, window, gOut, nb->outlinerId, int16_t(nb->lastDrawingId));
}

// After the base class, the horizontal scroll maximum is raised to the
// outline's scroll setting (the vertical one) when that is the larger.
int32_t SizeStructure(WindowRef window) {
  if (WStateData* s = WindowStatePtr(window)) s->flags &= ~kSizeChangedFlag;
  ScrollWindClass(kMsgSizeStructure, window, 0);
  // The state is looked up again after the base class has run, instead of keeping the earlier
  // pointer.
  if (WStateData* s = WindowStatePtr(window))
    if (s->scrollMaxV > s->scrollMaxH) s->scrollMaxH = s->scrollMaxV;
  return 1;
}

int32_t ClickProc(WindowRef window, WindowClickParams* click) {
  if (!click) return 1;
  // An Option-click in the numbers column ends here and never reaches the text class.
  if (OutlinerInfo(window, click->where, click->modifiers)) return 1;
  bool colours = OutlinerClass(kMsgSetOutlineColors, window, 0) != 0;
  TXWindowClass(kMsgContentClick, window, reinterpret_cast<intptr_t>(click));
  // Colours are reset only if they were set; SetOutlineColors answers 0 during printing.
  if (colours) ColorNormal(nullptr);
  return 1;
}

int32_t ScrollProc(WindowRef window, WindowScrollParams* request) {
  if (!request) return 1;
  Rect area{0, 0, 0, 0};
  int16_t dv = 0, dh = 0;
  switch (request->direction) {
    case kScrollLineUp:
    case kScrollLineDown:
    case kScrollPageUp:
    case kScrollPageDown: ScrollUpDown(request, &area, &dv); break;
    case kScrollThumb: ScrollThumb(request, &area, &dh, &dv); break;
    // Every direction not named above counts as horizontal. Only the thumb can move both ways.
    default: ScrollRightLeft(request, &area, &dh); break;
  }
  ScrollTheWindow(window, &area, Point{dv, dh}, false);
  // Opens the clip to the whole coordinate range again, so later drawing is not limited by what
  // scrolling left behind.
  gfx::ClipRect(Rect{-32768, -32768, 32767, 32767});
  return 1;
}

// Duplicating needs at least one item and an active text edit; pasting needs text on the
// clipboard. The codes are case-sensitive, and "cut " includes its trailing space.
int32_t CheckProc(uint32_t command) {
  const OutlineDataRec* h = OutlineHeader(gOut);
  if (command == FourCC("DUPL")) return h && h->itemCount > 0 && h->editTX ? 1 : 0;
  if (command == FourCC("clea") || command == FourCC("copy") || command == FourCC("cut ")) return 1;
  if (command == FourCC("past")) return QPHasScrapFlavor(scrap::kTextFlavor) ? 1 : 0;
  return 0;
}

// Marks the family of the item at the index with the selection bit.
void MarkFamily(int16_t index) {
  int16_t start = index, stop = OutlineItemCount(gOut) - 1;
  GetFamily(&start, &stop);
  for (int16_t i = index; i <= stop; ++i) OutlineItemAt(gOut, i)->flags |= kOutlineSelected;
}

void ClearSelection() {
  for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) OutlineItemAt(gOut, i)->flags &= ~kOutlineSelected;
}

// Sending -5, then -9, then 0 marks two families and deletes both with the last call. A positive
// id instead drops all earlier marks and deletes just its own family. When a positive id is not
// found, the answer is 1 with nothing deleted and the marks untouched.
int32_t DeleteProc(WindowRef window, const OutlinerDelete* request) {
  if (!request || !OutlineHeader(gOut)) return 0;
  int16_t id = request->itemID;
  if (id > 0) {
    int16_t index = GetOutlineItemIndex(id);
    if (index < 0) return 1;
    ClearSelection();
    MarkFamily(index);
  } else if (id < 0) {
    // A mark for a later delete; a missing item leaves the other marks,
    // so the slides chosen before it are still deleted.
    int16_t index = GetOutlineItemIndex(int16_t(-id));
    if (index >= 0) MarkFamily(index);
    return 1;
  }
  return MultipleDeleteBranch(window, true, request->option, kTokenDrawing) > 0 ? 1 : 0;
}

// Copies the page first, then its family of items, and answers with the new title's item id, or 0
// when no item was made. The new page gets a clone of the source's table and the same background
// and template.
int32_t DuplicateProc(WindowRef window, int16_t pageID) {
  int16_t start = 0, stop = 0;
  if (!gOut || !GetFamilyRange(pageID, kFamilyOfTitle, 0, &start, &stop)) return 0;
  Handle notebook = GetCurrentNoteBook();
  if (!MakeNewDrawingWindow(notebook, false, 0)) return 0;
  int16_t newPage = int16_t(NoteBookPtr(notebook)->lastDrawingId);
  DrawingRec* source = nullptr;
  DrawingRec* copy = nullptr;
  if (!IDtoPDrawHandle(notebook, pageID, &source) || !source || !IDtoPDrawHandle(notebook, newPage, &copy) || !copy)
    return 0;
  Handle table = nullptr;
  if (CloneTable(window, Handle(source->table), &table, false, kDuplicateCopyOptions) && table) {
    // Cloning can allocate memory, so the record is looked up again before it is written to.
    IDtoPDrawHandle(notebook, newPage, &copy);
    // The new page already owns a table, which must be released before the clone takes its place.
    // If cloning fails, the page keeps that table.
    DisposeElemTable(Handle(copy->table));
    copy->table = table;
    // The copied organization charts show the copy's family, not the source's.
    SetOrgChartsPage(table, newPage);
  }
  IDtoPDrawHandle(notebook, pageID, &source);
  IDtoPDrawHandle(notebook, newPage, &copy);
  Handle from = source->otherInfo, to = copy->otherInfo;
  // Both blocks must be valid and large enough for OtherDrawData before their fields are used.
  // Otherwise the new page keeps its own background and template.
  if (IsValidHdl(from) && IsValidHdl(to) && mem::GetSize(from) >= int32_t(sizeof(OtherDrawData)) &&
      mem::GetSize(to) >= int32_t(sizeof(OtherDrawData))) {
    const OtherDrawData* a = reinterpret_cast<const OtherDrawData*>(*from);
    OtherDrawData* b = reinterpret_cast<OtherDrawData*>(*to);
    b->backgroundWindow = a->backgroundWindow;
    b->backgroundId = a->backgroundId;
    b->templateWindow = a->templateWindow;
    b->templateId = a->templateId;
  }
  // The family's copy goes after its last item, in order.
  const SheetRec* outliner = SheetToPtr(notebook, NoteBookPtr(notebook)->outlinerId);
  if (!outliner) return 0;
  // A local copy, so the default format set here does not alter the notebook's own sheet record.
  SheetRec sheet = *outliner;
  SetDefaultFormat(&sheet);
  // For a family at 3 to 5 the count is 3 and the copies go in at 6, 7 and 8. Inserting behind
  // stop keeps the source indexes valid throughout the loop.
  int16_t count = int16_t(stop - start + 1), made = 0;
  uint16_t newTitle = 0;
  for (int16_t k = 0; k < count; ++k) {
    // Taken by value, since inserting changes the item list that the original lies in.
    OutlineItemRec item = *OutlineItemAt(gOut, int16_t(start + k));
    const char* stored = nullptr;
    int16_t storedLength = 0;
    JustGetText(gOut, int16_t(item.itemID), &stored, &storedLength);
    // The text is copied out before the insertion changes the outline. The string also has to live
    // until InsertNewOutlineItem returns, because the request only points to it.
    std::string text(stored ? stored : "", stored ? size_t(storedLength) : 0);
    NewItemRequest request;
    SetNewItem(&request, &sheet, int16_t(stop + 1 + k), item.top + item.height, item.level);
    request.text = text.empty() ? nullptr : text.data();
    request.length = uint32_t(text.size());
    // A failed insertion ends the copying but keeps the items already made.
    if (!InsertNewOutlineItem(0, &request)) break;
    OutlineItemRec* added = OutlineItemAt(gOut, int16_t(stop + 1 + k));
    // The copy keeps the source's other flags but must not be selected or in editing along with
    // it.
    added->flags = item.flags & ~(kOutlineSelected | kOutlineEditing);
    added->icon = item.icon;
    if (k == 0) {
      DrawingRec* page = nullptr;
      IDtoPDrawHandle(notebook, newPage, &page);
      // Only the first copy, the title, is tied to the new page; the items below it carry page 0.
      added->pageID = uint16_t(newPage);
      added->pageWindowRecord = page ? page->state.ref() : 0;
      newTitle = added->itemID;
    } else {
      added->pageID = 0;
      added->pageWindowRecord = 0;
    }
    ++made;
  }
  // The positions passed above come from the source rows, so in a family of several items the
  // first copies were placed too high. The starts are put right once, after the last insertion.
  FixupOutlineStarts(gOut);
  SetOutlinerDirty(1);
  SetDirty(1);
  return made ? int32_t(int16_t(newTitle)) : 0;
}

int32_t InProc(WindowRef window) {
  Handle notebook = GetCurrentNoteBook();
  if (gOut) {
    // Installed before anything else, so that the size message sent below arrives at
    // SizeStructure.
    SetWindowClassProc(window, OutlinerClass);
    if (WStateData* s = WindowStatePtr(window)) {
      s->topInset = s->leftInset = s->topHeader = 0;
      s->scrollAreaH = 0;
      // Reserves the numbers column to the left of the content.
      s->leftHeader = kOutlineNumbersWidth;
    }
    win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
    if (SheetRec* sheet = CurrentSheet(notebook)) {
      // Font metrics are measured in the current port, so the port and the sheet's font, size and
      // style must be set before GetFontInfo.
      gfx::SetPort(win::GetWindowPort(window));
      gfx::TextFont(sheet->font);
      gfx::TextSize(sheet->size);
      gfx::TextFace(sheet->style);
      txt::QDFontInfo info{};
      txt::GetFontInfo(&info);
      sheet = CurrentSheet(notebook);
      sheet->ascent = info.ascent, sheet->descent = info.descent, sheet->leading = info.leading;
      // Two extra pixels per row, in 1/256 pixel. Ascent 12, descent 3 and leading 1 make 18
      // pixels, stored as 4608.
      sheet->rowHeight = int32_t(info.ascent + info.descent + info.leading + 2) * 256;
    }
    // An empty outline gets its first page and title here, before the total height is worked out.
    if (OutlineItemCount(gOut) == 0) NewItemProc(window);
    SetOutlineTotalHeight(window, gOut);
    if (WStateData* s = WindowStatePtr(window)) {
      const OutlineDataRec* h = OutlineHeader(gOut);
      const SheetRec* sheet = CurrentSheet(notebook);
      s->drawingWidth = h ? h->rightEdge : 0;
      // Leaves room for one more row and one pixel below the last item.
      s->drawingHeight = (h ? h->totalHeight : 0) + (sheet ? sheet->rowHeight : 0) + 256;
      s->scrollMaxV = kOutlineScrollSetting;
    }
    InitFlags(gOut);
    if (OutlineHeader(gOut)) SelectOutlineItem(gOut, OutlineHeader(gOut)->editIndex, false);
    CleanOutlineFlags(window, gOut, 0);
    // Sent after the scroll setting is in place, because SizeStructure raises the horizontal
    // maximum from it.
    SendWindowMessage(window, kMsgSizeStructure, 0);
    waitUntilDraw = 0;
  }
  // The menu bar and scroll button are also set when there is no outline.
  CallWindowKit(&WindowKitServices::setMenuBar, window);
  SetScrollButton(window);
  return 1;
}

int32_t OutProc(WindowRef window) {
  Handle notebook = GetCurrentNoteBook();
  // The window's scroll position is kept in the sheet record, which outlasts this view.
  if (SheetRec* sheet = CurrentSheet(notebook))
    if (const WStateData* s = WindowStatePtr(window)) sheet->scrollV = s->originV, sheet->scrollH = s->originH;
  // The item in editing is stored before the dirty test, so the page list is updated with its
  // final text.
  SaveOutlineItem();
  if (GetOutlinerDirty()) UpdateDrawingList(notebook);
  SortOutlines();
  CommitUndo(window);
  return 1;
}

// One empty printed page per page of the outline the print dialog asks for,
// from its first up to the first page that holds no item. 1, or 0 after an
// error, which is shown.
int32_t PrintProc(WindowRef window, QPPrintInfo* job) {
  if (!job || !job->session || !gOut) return 0;
  WStateData* s = WindowStatePtr(window);
  if (!s) return 0;
  // Scroll origin, active rectangle, update areas and port are saved here and restored on the
  // common path after the loop, whether or not printing failed.
  const int32_t originV = s->originV, originH = s->originH;
  const Rect active = s->activeRect;
  const LargeRect largeUpdate = LUpdateRect;
  const Rect shownUpdate = updateRect;
  gfx::Port port = gfx::GetPort();
  // While this is set, SetOutlineColors changes no colours.
  IAmPrinting = 1;
  int32_t first = 1, last = 1;
  PrintDialogRange(job->session, &first, &last);
  const Rect page = prt::AdjustedPageRect(job->format);
  int16_t error = prt::OpenDocument(job->session);
  // Page numbers start at 1 at the lowest and stop at INT16_MAX, since GetOutlineItems takes a
  // 16-bit number.
  for (int32_t n = std::max<int32_t>(first, 1); error == 0 && n <= last && n <= INT16_MAX; ++n) {
    int16_t from = -1, to = -1;
    // Running out of items is a normal end, not an error. A range of 2 to 9 on an outline of four
    // pages prints 2, 3 and 4.
    if (GetOutlineItems(window, int16_t(n), &page, &from, &to) != 0) break;
    if ((error = prt::OpenPage(job->session)) != 0) break;
    if (gfx::Port printed = prt::PagePort(job->session)) gfx::SetPort(printed);
    DrawProc();
    error = prt::ClosePage(job->session);
    // The session is asked for an error only when closing the page reported none, so the first
    // error is the one kept.
    if (error == 0) error = prt::SessionError(job->session);
  }
  // The document is closed after every outcome, and its result counts only if nothing failed
  // earlier.
  const int16_t closed = prt::CloseDocument(job->session);
  if (error == 0) error = closed;
  IAmPrinting = 0;
  // The window state is looked up again, since the pointer was taken before the whole print run.
  if ((s = WindowStatePtr(window))) s->originV = originV, s->originH = originH, s->activeRect = active;
  LUpdateRect = largeUpdate;
  updateRect = shownUpdate;
  gfx::SetPort(port);
  gfx::ClipRect(Rect{-32768, -32768, 32767, 32767});
  // Cancelling shows no message, but the answer is still 0.
  if (error != 0 && error != kPrintCancelled) ErrorNumAlert(kPrintErrorContext, error);
  return error == 0 ? 1 : 0;
}

// These buttons are refused in the outline view whatever the default check would say; the others
// are left to that check.
int32_t CheckButtonProc(WindowRef window, const SheetButton* button) {
  if (!button) return 0;
  if (button->id == 10250 || (button->id >= 10267 && button->id <= 10273) || button->id == 10278) return 0;
  return DefaultCheckButton(window, button);
}

int32_t EraseUpdateRgn(WindowRef window) {
  const WStateData* s = WindowStatePtr(window);
  if (!s) return 1;
  bool colours = OutlinerClass(kMsgSetOutlineColors, window, 0) != 0;
  // The right edge of a rectangle is exclusive, so the two strips cover 0 to 48 and 50 to 52. The
  // pixel column at 49 between them is not erased by these two calls.
  Rect numbers{s->contentRect.top, 0, s->contentRect.bottom, 49};
  gfx::EraseRect(numbers);
  numbers.left = 50, numbers.right = kOutlineNumbersWidth;
  gfx::EraseRect(numbers);
  gfx::EraseRect(s->contentRect);
  if (colours) ColorNormal(nullptr);
  return 1;
}

// Answers 1 only when the colours were changed, which tells the caller to restore them with
// ColorNormal.
int32_t SetOutlineColors() {
  if (IAmPrinting) return 0;
  SetForeColor(1, 0, 0, nullptr);
  SetBackColor(kOutlineBackColour, 0, 0, nullptr);
  return 1;
}

}  // namespace

int16_t OutlinerInfo(WindowRef window, Point where, uint16_t modifiers) {
  if (where.h >= 54 || !(modifiers & ev::kOptionKey)) return 0;
  const WStateData* s = WindowStatePtr(window);
  // From here on the click counts as handled, even if no row is hit.
  if (!s || !gOut) return 1;
  // The rows in document coordinates: the point below the view's top.
  int32_t y = s->originV + (int32_t(where.v) - s->contentRect.top) * 256;
  for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) {
    const OutlineItemRec* item = OutlineItemAt(gOut, i);
    // Hidden items are passed over, so their stored position cannot claim the click.
    if (item->flags & kOutlineHidden) continue;
    if (y < item->top || y >= item->top + item->height) continue;
    DrawingRec* page = nullptr;
    if (IDtoPDrawHandle(GetCurrentNoteBook(), int16_t(item->pageID), &page) && page) ev::SysBeep(1);
    break;
  }
  return 1;
}

// Does nothing unless the window currently runs OutlinerClass and has a numbers column, so it may
// be called while another view is shown.
void InvalOutlineNumbers(WindowRef window, int16_t first, int16_t last) {
  const WStateData* s = WindowStatePtr(window);
  if (!s || GetWindowClassProc(window) != OutlinerClass || !s->leftHeader || !gOut) return;
  const OutlineItemRec* a = OutlineItemAt(gOut, first);
  const OutlineItemRec* b = OutlineItemAt(gOut, last);
  if (!a || !b) return;
  // The reverse of the conversion in OutlinerInfo: a row top of 12800 with originV 5120 and
  // content top 40 lands at 70.
  int32_t top = s->contentRect.top + (a->top - s->originV) / 256;
  int32_t bottom = s->contentRect.top + (b->top + b->height - s->originV) / 256;
  win::InvalWindowRect(window, Rect{int16_t(top), 0, int16_t(bottom), int16_t(s->leftHeader - 1)});
}

// What the parameter holds depends on the message: a record pointer for most of the messages that
// use one, but the page id itself for kMsgDuplicate. A sender must match the cast made here.
int32_t OutlinerClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = W(object);
  switch (message) {
    case kMsgNew: return NewItemProc(window);
    case kMsgDraw: return DrawProc();
    case kMsgSizeStructure: return SizeStructure(window);
    case kMsgContentClick: return ClickProc(window, reinterpret_cast<WindowClickParams*>(parameter));
    case kMsgScroll: return ScrollProc(window, reinterpret_cast<WindowScrollParams*>(parameter));
    case kMsgMenuCheck: return CheckProc(CommandOf(parameter));
    case kMsgDelete: return DeleteProc(window, reinterpret_cast<const OutlinerDelete*>(parameter));
    case kMsgPrint: return PrintProc(window, reinterpret_cast<QPPrintInfo*>(parameter));
    case kMsgDuplicate: return DuplicateProc(window, int16_t(parameter));
    case kMsgIn: return InProc(window);
    case kMsgOut: return OutProc(window);
    case kMsgCheckButton: return CheckButtonProc(window, reinterpret_cast<const SheetButton*>(parameter));
    case kMsgEraseUpdateRgn: return EraseUpdateRgn(window);
    case kMsgSetOutlineColors: return SetOutlineColors();
    case kMsgMenuCommand:
    case kMsgSetAttrib:
    case kMsgGetAttrib:
    case kMsgKey:
    // These messages are passed on unchanged, with the original object and parameter.
    case kMsgIdle: return TXWindowClass(message, object, parameter);
    default: return Base(message, object, parameter);
  }
}
