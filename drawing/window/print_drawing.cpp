// Marking and printing the drawings of a notebook (see print_drawing.h).
#include "drawing/window/print_drawing.h"

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawkit/colors.h"
#include "drawkit/update_area.h"
#include "drawing/window/draw_update.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "foundation/messages.h"
#include "platform/graphics/port.h"
#include "platform/windows/windows.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_state.h"

// Prints the marked drawings of the current notebook through the installed PrintServices.
// DrawPrintProc marks the drawings the job asks for, counts their tiles, brings each marked one to
// the front of the window and runs PrintDrawingTiles on it, then puts the front sheet back and
// clears the marks. The device and base entries do the work of each step, and one OutputRec goes
// through all these calls, carrying the tile range and any error. SetPrintServices must have
// installed a device entry first, or DrawPrintProc answers 0 at once.
int16_t GLOBAL_PRINTING_SLIDES = 0;

namespace {

constexpr int16_t kPrintErrorContext = 13;
PrintServices gPrint = {};

bool IsOfKind(const DrawingRec* d, int16_t kind) {
  uint16_t k = d->kind;
  switch (kind) {
    case 5: return (k & kDrawingTemplate) != 0;
    case 1: return (k & kDrawingBackground) != 0;
    // No family bits means a plain drawing. One with kDrawingNeedsWindow passes as plain too,
    // whatever its family bits.
    case 0: return !(k & kDrawingFamilyMask) || (k & kDrawingNeedsWindow);
    default: return true;
  }
}

int16_t MarkKindOf(int16_t tokenKind) {
  return tokenKind == kTokenBackground ? 1 : tokenKind == kTokenTemplate ? 5 : 0;
}

ASheetToken TokenOf(const DrawingRec* d) {
  // Background is tested first, so a record with both bits gets a background token.
  int16_t kind = (d->kind & kDrawingBackground) ? kTokenBackground
                 : (d->kind & kDrawingTemplate) ? kTokenTemplate
                                                : kTokenDrawing;
  return ASheetToken{d->id, kind};
}

// Sets the window's print mapping to the drawing's for the job and puts
// back the one it had, as the view keeps it across rebuilds.
class PrintMapping {
 public:
  explicit PrintMapping(WindowRef window) : window_(window) {
    // The view is looked up here and again in the destructor rather than kept, because it can be
    // rebuilt while the mapping is in force.
    if (LargeWindowView* view = GetWindowView(window_)) {
      saved_ = view->printMap;
      view->printMap = kPrintMapDrawing;
    }
  }
  ~PrintMapping() {
    if (LargeWindowView* view = GetWindowView(window_)) view->printMap = saved_;
  }
  // A copy would run the destructor a second time and could write saved_ back while the job is
  // still printing.
  PrintMapping(const PrintMapping&) = delete;
  PrintMapping& operator=(const PrintMapping&) = delete;

 private:
  WindowRef window_;
  int16_t saved_ = kPrintMapNone;
};

int16_t SessionErrorOf(const QPPrintInfo* job) { return job->session ? prt::SessionError(job->session) : 0; }

int16_t Device(int16_t message, WindowRef window, OutputRec* out) {
  return CallEntry(gPrint, &PrintServices::device, message, window, out);
}
int16_t Base(int16_t message, WindowRef window, OutputRec* out) {
  return CallEntry(gPrint, &PrintServices::base, message, window, out);
}

// The tiles of the drawing the window shows.
int32_t TilesOf(WindowRef window) {
  const WStateData* s = WindowStatePtr(window);
  return s ? int32_t(s->pagesAcross) * s->pagesDown : 0;
}

void PrintDrawingTiles(WindowRef window, QPPrintInfo* job, OutputRec* out, int32_t* printed, bool* first,
                       int16_t* jobError) {
  int32_t dialogFirst, dialogLast;
  PrintDialogRange(job->session, &dialogFirst, &dialogLast);
  Base(kOutputOpenDocument, window, out);
  if (printOptions & kPrintCurrentDrawingOnly) {
    // The dialog counts from 1 and the output record from 0: pages 2 to 3 become tiles 1 to 2.
    out->firstTile = dialogFirst - 1;
    out->lastTile = dialogLast - 1;
  }
  while (*jobError == 0) {
    if (SessionErrorOf(job)) {
      *jobError = SessionErrorOf(job);
      return;
    }
    int16_t opened = Device(kOutputOpenPage, window, out);
    if (out->error) *jobError = out->error;
    if (opened) {
      // The caller passes the same counter for each drawing, so the number handed to
      // drawUserSignature runs on through the whole job.
      ++*printed;
      gfx::Port port = prt::PagePort(job->session);
      if (!port) *jobError = prt::kPrintError;
      if (*jobError == 0) {
        // Drawing goes to the page's port from here on; DrawPrintProc sets its saved port again
        // once the tiles are done.
        gfx::SetPort(port);
        if (SessionErrorOf(job)) *jobError = SessionErrorOf(job);
        if (*jobError == 0) Device(kOutputImagePage, window, out);
        if (*jobError == 0 && CallEntry(gPrint, &PrintServices::showHeaderFooter, window)) {
          Rect page;
          LargeRectToRect(window, &out->pageRect, &page);
          DrawingRec* d = nullptr;
          const WStateData* s = WindowStatePtr(window);
          const uint8_t* name = nullptr;
          if (s && IDtoPDrawHandle(GetCurrentNoteBook(), s->sheetID, &d) && d) name = d->name;
          CallEntry(gPrint, &PrintServices::drawUserSignature, window, &page, out->headerField, *printed, *first, name);
        }
        *first = false;
      }
      if (SessionErrorOf(job)) *jobError = SessionErrorOf(job);
      // A zero answer ends this drawing; anything else loops on to its next tile.
      if (*jobError == 0 && Device(kOutputClosePage, window, out) == 0) return;
    } else {
      if (SessionErrorOf(job)) *jobError = SessionErrorOf(job);
      // No page was opened, so only the base entry closes the step: the tile is passed over
      // without being drawn or counted.
      if (Base(kOutputClosePage, window, out) == 0) return;
    }
  }
}

}  // namespace

void SetPrintServices(const PrintServices* services) { gPrint = services ? *services : PrintServices{}; }
const PrintServices& PrintServicesNow() { return gPrint; }

void PrintDialogRange(prt::Session* session, int32_t* first, int32_t* last) {
  prt::GetPageRange(session, first, last);
  if (*last > kLastPrintablePage) *last = kLastPrintablePage;
}

void MarkPagesForPrinting(int16_t kind, int16_t drawingId, int32_t first, int32_t last) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  int32_t ordinal = 0;
  for (int16_t i = 0; nb && i < NoteBookPtr(notebook)->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    if (!d || !IsOfKind(d, kind)) continue;
    if (kind == kTokenDrawing && (d->kind & kDrawingNeedsWindow)) continue;   // neither counted nor marked
    // With an id given, first and last are ignored and only that drawing is marked, provided it is
    // of the kind asked for.
    if (drawingId > 0) {
      if (d->id == drawingId) {
        d->kind |= kDrawingPrintMark;
        return;
      }
      continue;
    }
    // The ordinal counts from 0 and only over drawings that pass the tests above: a dialog range
    // of 2 to 3 arrives as 1 to 2 and marks the second and third of them.
    if (ordinal >= first && ordinal <= last) d->kind |= kDrawingPrintMark;
    ++ordinal;
  }
}

void ClearPrintingMarks() {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  for (int16_t i = 0; nb && i < NoteBookPtr(notebook)->drawingCount; ++i)
    if (DrawingRec* d = DrawingAtIndex(notebook, i)) d->kind &= ~kDrawingPrintMark;
}

int16_t DrawPrintProc(WindowRef window, QPPrintInfo* job) {
  if (!job || !HasEntry(gPrint, &PrintServices::device)) return 0;
  Handle notebook = GetCurrentNoteBook();
  ASheetToken front;
  GetFrontSheet(window, &front);
  OutputRec out{};
  out.job = job;
  Device(kOutputStartDocument, window, &out);
  Rect page = prt::AdjustedPageRect(job->format);
  // Large coordinates are 256 to the point: a page 612 wide and 792 high becomes 156672 by 202752.
  SetLRect(&out.pageRect, 0, 0, int32_t(page.bottom) * 256, int32_t(page.right) * 256);

  // For any other print kind nothing is marked here, and the loops below print the drawings that
  // already carry the mark.
  if (job->printKind == kPrintRange || job->printKind == kPrintCurrent) {
    if ((printOptions & kPrintCurrentDrawingOnly) || job->printKind == kPrintCurrent) {
      MarkPagesForPrinting(MarkKindOf(front.kind), front.id, 0, 9999);
    } else {
      int32_t first, last;
      PrintDialogRange(job->session, &first, &last);
      MarkPagesForPrinting(MarkKindOf(front.kind), 0, first - 1, last - 1);
    }
  }
  int16_t jobError = 0;
  Device(kOutputScanDocument, window, &out);
  if (out.error) jobError = out.error;

  if (!(printOptions & kPrintCurrentDrawingOnly)) {
    int32_t tiles = 0;
    for (int16_t i = 0; NoteBookPtr(notebook) && i < NoteBookPtr(notebook)->drawingCount; ++i) {
      DrawingRec* d = DrawingAtIndex(notebook, i);
      if (!d || !(d->kind & kDrawingPrintMark)) continue;
      // The drawing must be in front first, because TilesOf reads the state of what the window
      // shows.
      SetFrontSheet(window, notebook, TokenOf(d));
      tiles += TilesOf(window);
    }
    // From here the session's range counts tiles instead of drawings: two marked drawings of 2 and
    // 3 tiles give 1 to 5.
    if (tiles > 0) prt::SetPageRange(job->session, 1, tiles);
  }
  Device(kOutputOpenDocument, window, &out);
  if (out.error && !jobError) jobError = out.error;

  int32_t printed = 0;
  bool first = true;
  gfx::Port savedPort = gfx::GetPort();
  // While the devices draw, the drawing's points map through the print offset.
  PrintMapping mapping(window);
  for (int16_t i = 0; NoteBookPtr(notebook) && i < NoteBookPtr(notebook)->drawingCount && !SessionErrorOf(job);
       ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    if (!d || !(d->kind & kDrawingPrintMark)) continue;
    SetFrontSheet(window, notebook, TokenOf(d));
    CurrentWindowDrawn = window;
    whatWindow = window;
    WStateData* s = WindowStatePtr(window);
    if (!s) continue;
    if (s->editText) {
      // The window's own port is made current so that taking off the highlight acts there and not
      // on whatever port was set before.
      gfx::SetPort(win::GetWindowPort(window));
      UnHiliteAll(window, WindowElementTable(window));
    }
    uint32_t zoom = WindowStatePtr(window)->viewScale;
    WindowStatePtr(window)->viewScale = kScale100;
    RebuildWindowPalette(window, 1);
    PrintDrawingTiles(window, job, &out, &printed, &first, &jobError);
    gfx::SetPort(savedPort);
    // The state is looked up again after the tiles and may be null by then, so the old zoom goes
    // back only if it is there.
    if ((s = WindowStatePtr(window))) s->viewScale = zoom;
    CurrentWindowDrawn = 0;
    // Leaving comes after the port and zoom are put back, so a failed drawing does not leave the
    // window at the print scale.
    if (jobError) break;
  }
  if (out.error && !jobError) jobError = out.error;
  NeedFullText = false;
  Recalcing = false;
  if (Device(kOutputCloseDocument, window, &out) == 0 && out.error && !jobError) jobError = out.error;
  XPrintOffset = LargeZero;
  PrintOffset = LargeZero;
  Device(kOutputDisposeDocument, window, &out);

  // The loops above brought other drawings to the front, so the sheet noted at the start is shown
  // again.
  SetFrontSheet(window, notebook, front);
  if (front.kind == kTokenDrawing) RebuildWindowPalette(window);
  ClearPrintingMarks();
  // A cancelled job answers 0 like a failed one, but shows no error message.
  bool cancelled = SessionErrorOf(job) == kPrintCancelled;
  if (jobError && !cancelled) ShowError(kPrintErrorContext, jobError);
  ClearUpdateInterrupted(window, false);
  return jobError || cancelled ? 0 : 1;
}
