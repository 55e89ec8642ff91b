// The drawing clipboard and Duplicate (see drawing_clipboard.h).
#include "drawing/window/drawing_clipboard.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "document/notebook_services.h"
#include "drawing/window/drawing_class.h"
#include "drawkit/element_loop.h"
#include "drawing/elements/movie_class.h"
#include "drawing/elements/movie_files.h"
#include "drawing/elements/pdf_class.h"
#include "drawing/elements/pict_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/selection_edits.h"
#include "drawkit/table_edit.h"
#include "drawkit/update_area.h"
#include "drawing/window/arrangement.h"
#include "drawing/window/drag_move.h"
#include "drawing/window/draw_clicks.h"
#include "drawing/window/drawing_tools.h"
#include "drawing/window/chart_window_services.h"
#include "drawing/window/draw_undo.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/grids.h"
#include "drawing/window/picture_import.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/split_panes.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "foundation/entry_call_if.h"
#include "foundation/handles.h"
#include "foundation/memreserve.h"
#include "foundation/uitools.h"
#include "platform/graphics/gworld.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/memory/owned_handle.h"
#include "platform/memory/procs.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/root_window.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"

namespace {

constexpr uint32_t kCommandPaste = 0x70617374;   // 'past'
constexpr scrap::FlavorType kFlavorPICT = 0x50494354, kFlavorPDF = 0x50444620, kFlavorText = 0x54455854,
                             kFlavorMovie = 0x6D6F6F76;   // 'moov'

// Large coordinates run 256 to a pixel, so this inset is 2560 units and the picture margin below
// is 768.
constexpr int32_t kPadInset = 10 * 256;
constexpr int32_t kPictureMargin = 3 * 256;

// Starts with no entry installed. The code below reaches it through CallEntryIf and falls back
// when an entry is absent.
DrawingClipServices gClip{};

// Null when the window has no info block or one too short for the structure. The pointer leads
// into the handle's block, so it lasts only while that block stays where it is.
const OtherDrawData* InfoOf(WindowRef window) {
  Handle h = WindowOtherInfo(window);
  return h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<const OtherDrawData*>(*h)
                                                                 : nullptr;
}

// The only selected element is a movie element and movies play.
bool OneMovieSelected(WindowRef window) {
  const OtherDrawData* info = InfoOf(window);
  if (!info || !info->oneSelected || !MoviesPlay()) return false;
  const ElementRec* e = ElementAt(WindowElementTable(window), info->singleSelected);
  return e && e->kind == kKindMoov;
}

// CopyDraw reads this to leave out the element copy and offer only the PDF and picture flavours.
bool ControlHeld() { return GetModKeys() & 0x1000; }

// The text element being edited, or -1.
int16_t EditedText(WindowRef window) {
  // selectedChart holds an element number whatever the element's class, so the class test is what
  // tells text from the rest.
  const OtherDrawData* info = InfoOf(window);
  if (!info || info->selectedChart < 0) return -1;
  const ElementRec* e = ElementAt(WindowElementTable(window), info->selectedChart);
  if (!e || !CallEntry(*GetCreationServices(), &CreationServices::isTextClass, e->classProc)) return -1;
  return info->selectedChart;
}

// The element is not checked here: n must come from EditedText, which has already found it in the
// table. The command record lives on the stack and is good only during the send.
int16_t SendPasteToText(WindowRef window, int16_t n) {
  ElementRec* e = ElementAt(WindowElementTable(window), n);
  uint32_t record[2] = {window, kCommandPaste};
  return SendElementMessage(e, kMsgMenuCommand, window, intptr_t(record));
}

bool PastePDF(WindowRef window, Handle* table) {
  mem::OwnedHandle bytes(mem::NewHandle(0));
  if (!bytes) return false;
  if (QPGetScrap(bytes.Get(), kFlavorPDF) <= 0) return false;
  // Release hands the bytes over to the new element's maker; on the earlier returns the owner
  // disposes of them.
  return MakePDFElementFromBytes(window, table, bytes.Release()) != 0;
}

// Unlike the PDF bytes, the picture stays owned here and is disposed of on return, whether or not
// an element was made.
bool PastePicture(WindowRef window, Handle* table) {
  const mem::OwnedHandle pict(mem::NewHandle(0));
  if (!pict) return false;
  return QPGetScrap(pict.Get(), kFlavorPICT) > 0 &&
         MakePictureObject(window, table, pict.Get(), nullptr, 0, 0, ProtoChartToUse) != 0;
}

}  // namespace

// The structure is copied, so the caller's own need not outlive the call; null takes every entry
// out again.
void SetDrawingClipServices(const DrawingClipServices* services) { gClip = services ? *services : DrawingClipServices{}; }
const DrawingClipServices& DrawingClipServicesNow() { return gClip; }

// Draws the selection into an offscreen port, then records a single copy of those pixels as a
// picture. The caller owns the result, which is null when there is nothing to export, the size is
// out of range or a port cannot be made.
Handle SelectionPicture(WindowRef window) {
  Handle table = WindowElementTable(window);
  LargeRect area;
  if (!table || !ExportBounds(table, true, &area)) return Handle();
  // A margin keeps what is drawn on the bounds (a chart's tick labels) whole.
  InsetLRect(&area, -kPictureMargin, -kPictureMargin);
  // Rounds up to whole pixels: a selection 1000 units wide grows by the margins to 2536, and (2536
  // + 255) / 256 gives 10.
  int32_t width = (area.right - area.left + 255) / 256, height = (area.bottom - area.top + 255) / 256;
  // The frame below holds 16-bit coordinates, so a larger side would not survive the casts.
  if (width < 1 || height < 1 || width > 32767 || height > 32767) return Handle();
  const mem::Owned<gfx::Port> world(gfx::NewPort(int(width), int(height)), &gfx::DisposePort);
  const mem::Owned<gfx::Port> recorder(gfx::NewPort(1, 1), &gfx::DisposePort);
  Handle pict{};
  if (world && recorder) {
    DrawExportArea(window, table, true, area, world.Get());
    // Recording needs the recorder as current port. The caller's port is put back even when no
    // picture opens, before the recorder is disposed of on return.
    gfx::Port keep = gfx::GetPort();
    gfx::SetPort(recorder.Get());
    const Rect frame{0, 0, int16_t(height), int16_t(width)};
    pict = gfx::OpenPicture(frame);
    if (pict) {
      gfx::CopyBits(world.Get(), recorder.Get(), frame, frame, gfx::srcCopy);
      gfx::ClosePicture();
    }
    gfx::SetPort(keep);
  }
  return pict;
}

// Disposal procedure that CopyDraw gives with the element clip. The field is cleared so that the
// record does not keep a disposed handle.
void TrashDeepCopyClip(ClipRecord* clip) {
  if (!clip) return;
  if (!CallEntryIf(gClip, &DrawingClipServices::trashDrawingData, clip->data)) DeleteHandle(clip->data);
  clip->data = Handle();
}

// Non-zero only when something was there to put on the clipboard; CutDraw relies on this before it
// deletes.
int16_t CopyDraw(WindowRef window) {
  // A single movie goes to the clipboard as the movie alone.
  if (OneMovieSelected(window)) {
    KillScraps();
    return CopyMovieToScrap(window);
  }
  // Everything new is made before anything old goes.
  Handle deep{};
  if (!ControlHeld()) {
    // Two cases differ here: with no entry installed the copy goes on with PDF and picture alone,
    // but an entry that returns null abandons it with the old clipboard intact.
    if (const auto made = CallEntryIf(gClip, &DrawingClipServices::collectDrawingData, window)) {
      deep = *made;
      if (!deep) return 0;
    }
  }
  const mem::OwnedHandle pdf(MakePDFData(window, true));
  const mem::OwnedHandle pict(SelectionPicture(window));
  if (!deep && !pdf && !pict) return 0;
  KillScraps();
  if (deep) SetOurClip(kClipElements, deep, procs::RefOf(TrashDeepCopyClip));
  // Clearing must come before the flavours are put, or it would take them away again.
  QPClearScrap();
  if (pdf) QPPutScrap(mem::GetSize(pdf.Get()), kFlavorPDF, *pdf.Get());
  if (pict) QPPutScrap(mem::GetSize(pict.Get()), kFlavorPICT, *pict.Get());
  return 1;
}

int16_t MakePicture(WindowRef window) {
  const mem::OwnedHandle pict(SelectionPicture(window));
  if (!pict) return 0;
  QPPutScrap(mem::GetSize(pict.Get()), kFlavorPICT, *pict.Get());
  return 1;
}

int16_t DeleteDraw(WindowRef window) {
  // The selected chart goes with the elements.
  const OtherDrawData* info = InfoOf(window);
  // The id is tested and the chart cleared before DeleteSelection changes what is selected.
  if (info && info->selectedChartId >= 0)
    CallChartWindow(&ChartWindowServices::clearSelectedChart, window);
  DeleteSelection(window);
  return 1;
}

int16_t CutDraw(WindowRef window) {
  if (!CopyDraw(window)) return 1;   // nothing reached the clipboard: nothing is removed
  return DeleteDraw(window);
}

int16_t PasteDrawText(WindowRef window) {
  const WStateData* s = WindowStatePtr(window);
  // Point takes the vertical first: with both headers 16 high and wide, the click lands at 67
  // down, 26 across.
  return s ? PasteDrawTextAt(window, Point{int16_t(s->topHeader + 51), int16_t(s->leftHeader + 10)}) : 0;
}

// With a text element already being edited, the paste goes there and the point is ignored.
// Otherwise a click with the text tool is simulated to make one, and the edited element is looked
// up again.
int16_t PasteDrawTextAt(WindowRef window, Point where) {
  int16_t n = EditedText(window);
  if (n < 0) {
    WStateData* s = WindowStatePtr(window);
    if (!s) return 0;
    s->tool = kToolText;
    WindowClickParams click{};
    click.where = where;
    click.clickCount = 1;
    // Raised only for the length of the simulated click, so that ordinary clicks never see it set.
    TextClickPastes = true;
    QPSendMessage(ChangeClassIfSplit(window, DrawWindClassProc()), kMsgContentClick, intptr_t(window),
                  reinterpret_cast<intptr_t>(&click));
    TextClickPastes = false;
    n = EditedText(window);
    if (n < 0) return 0;
  }
  return SendPasteToText(window, n);
}

bool PasteDraw(WindowRef window) {
  CommitUndo(window);
  // Text paths report true whatever PasteDrawText returned, and skip the creation undo below.
  if (ourClipBoard.kind == kClipNone && QPHasScrapFlavor(kFlavorText)) return PasteDrawText(window), true;
  if (ourClipBoard.kind == kClipCells) {
    ClipToScrap(false);
    PasteDrawText(window);
    return true;
  }
  Handle table = WindowElementTable(window);
  // Must be taken before any element is added; it is handed to the undo only if the paste
  // succeeds, and disposed of otherwise.
  mem::OwnedHandle before = TableBeforeCreation(table);
  const OtherDrawData* info = InfoOf(window);
  if (info && (info->oneSelected || info->severalSelected)) UnHiliteAll(window, table);
  bool pasted = false;
  // Our own elements go in through the installed entry; without it the
  // clipboard's other flavours serve.
  const auto put = ourClipBoard.kind == kClipElements && ourClipBoard.data
                       ? CallEntryIf(gClip, &DrawingClipServices::putIntoWindow, window, ourClipBoard.data)
                       : std::optional<bool>();
  // Tests whether the entry ran, not what it answered: an entry that ran and failed ends the paste
  // without trying the other flavours.
  if (put) {
    pasted = *put;
  } else if (QPHasScrapFlavor(kFlavorMovie) && MoviesPlay()) {
    // Without movies the clipboard's other flavours serve instead.
    pasted = MakeMovieObjectFromScrap(window, Handle(), Point{0, 0}) == 0 ||
             (QPHasScrapFlavor(kFlavorPICT) && PastePicture(window, &table));
  } else if (QPHasScrapFlavor(kFlavorPDF)) {
    pasted = PastePDF(window, &table);
  } else if (QPHasScrapFlavor(kFlavorPICT)) {
    pasted = PastePicture(window, &table);
  }
  GetSelectedInfo(window);
  if (pasted) SaveCreationUndo(window, kUndoPasteElements, std::move(before));
  return pasted;
}

int16_t PasteElements(WindowRef window, Handle source) {
  WStateData* s = WindowStatePtr(window);
  Handle table = WindowElementTable(window);
  if (!s || !table || !TableHeader(source)) return 0;
  Handle into = table;
  int16_t appended = AppendTable(window, source, &into);
  // Appending can yield a different table handle, which the window must then hold before later
  // calls look its table up.
  if (into.ref != table.ref) s->elementTable = into.ref;
  LargeRect bounds;
  if (TableLRectWithShadows(window, into, &bounds, true, nullptr) >= 0) {
    Rect active;
    GetActiveRect(window, &active, 0);
    LargeRect view;
    RectToLargeRect(window, &active, &view);
    // Centres the elements in the visible area: a view from 0 to 51200 and elements 12800 high
    // give 25600 - 6400 = 19200. Elements larger than the view can give a negative value, which is
    // held at 0.
    int32_t v = view.top + (view.bottom - view.top) / 2 - (bounds.bottom - bounds.top) / 2;
    int32_t h = view.left + (view.right - view.left) / 2 - (bounds.right - bounds.left) / 2;
    TableTo(window, into, true, std::max(v, int32_t(0)), std::max(h, int32_t(0)));
    if (TableLRectWithShadows(window, into, &bounds, true, nullptr) >= 0) InvalXRect(window, &bounds);
  }
  CallChartWindow(&ChartWindowServices::verifyChartData, window, into);
  return appended ? 1 : 0;
}

// Brings back selected elements lying wholly outside the inset drawing area; one that still
// overlaps it is left alone.
void KeepEmOnPad(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  Handle table = WindowElementTable(window);
  if (!s) return;
  LargeRect pad{kPadInset, kPadInset, s->drawingHeight - kPadInset, s->drawingWidth - kPadInset};
  for (int16_t n : TablePile(table)) {
    ElementRec* e = ElementAt(table, n);
    if (!(e->flags & kElemSelected)) continue;
    LargeRect b = e->bounds;
    NormalLRect(&b);
    if (Lintersect(&b, &pad)) continue;
    int32_t dh = 0, dv = 0;
    // An element from -5120 to -2560 moves by 2560 + 5120 = 7680, so its left edge lands on the
    // pad's edge at 2560. The vertical shift is worked out separately.
    if (b.right < pad.left) dh = pad.left - b.left;
    else if (b.left > pad.right) dh = pad.right - b.right;
    if (b.bottom < pad.top) dv = pad.top - b.top;
    else if (b.top > pad.bottom) dv = pad.bottom - b.bottom;
    ShiftObject(window, table, n, dh, dv);
  }
}

int16_t DupDraw(WindowRef window) {
  CommitUndo(window);
  if (MemOK() != 0) return 0;
  Handle table = WindowElementTable(window);
  mem::OwnedHandle before = TableBeforeCreation(table);
  Handle copy{};
  // Charts are duplicated as charts of their own; the template editor also keeps
  // its masters and placeholders.
  int16_t options = kCopyWithOwnCharts | (WindowIsTemplateEditor(window) ? kCopyKeepMasters : 0);
  if (!CloneTable(window, table, &copy, true, options) || !copy) return 0;
  // The offset is kept across the deselection, so that a repeated Duplicate steps by the same
  // distance.
  LargePoint offset = DuplicateOffset;
  UnHiliteAll(window, table);
  DuplicateOffset = offset;
  Handle into = table;
  int16_t appended = AppendTable(window, copy, &into);
  DeleteATable(window, copy);
  // The originals are already deselected, so the selection summary is refreshed even on failure.
  if (!appended) {
    GetSelectedInfo(window);
    return 0;
  }
  if (into.ref != table.ref)
    if (WStateData* s = WindowStatePtr(window)) s->elementTable = into.ref;
  // A zero offset means none is set yet: one whole grid step is used both ways.
  if (DuplicateOffset.v == 0 && DuplicateOffset.h == 0) {
    int32_t step = WindowStatePtr(window) ? ReadGridSpacing(WindowStatePtr(window)->rulers).wholeH : 0;
    DuplicateOffset = LargePoint{step, step};
  }
  OffsetATable(window, into, true, DuplicateOffset.v, DuplicateOffset.h);
  // Comes after the offset, which may have pushed the duplicates off the drawing.
  KeepEmOnPad(window);
  CallChartWindow(&ChartWindowServices::forgetCurrentChart);
  LargeRect bounds;
  if (TableLRectWithShadows(window, into, &bounds, true, nullptr) >= 0) InvalXRect(window, &bounds);
  CallChartWindow(&ChartWindowServices::verifyChartData, window, into);
  GetSelectedInfo(window);
  SaveCreationUndo(window, kUndoDuplicate, std::move(before));
  return 1;
}
