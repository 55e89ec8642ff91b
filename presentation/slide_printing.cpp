// Printing the slide show (see slide_printing.h).
#include "presentation/slide_printing.h"

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/print_drawing.h"
#include "foundation/dispatch.h"
#include "foundation/messages.h"
#include "platform/graphics/port.h"
#include "platform/print/print.h"
#include "presentation/slide_list.h"
#include "ui/windows/window_state.h"

namespace {

// Prints the slide show by marking the drawings that belong to it and sending the drawing window
// class a print message for the marked ones. While that runs, the notebook's page size, the print
// options, the front sheet and two printing flags hold temporary values, and all are put back
// before the return. Declining the orientation question leaves early, after the marks and
// IAmPrinting are cleared.
constexpr uint16_t kNotInShow = kDrawingBackground | kDrawingTemplate | kDrawingExcluded | kDrawingNeedsWindow;
constexpr int32_t kPageStep = 1024;   // 4 points

// A square page counts as landscape, since equal sides give false.
bool Portrait(int32_t height, int32_t width) { return height > width; }

void MarkShow(Handle notebook, int16_t first, int16_t last) {
  int16_t count = NoteBookPtr(notebook)->drawingCount;
  // A negative first replaces last as well; an empty table then gives last -1 and the loop does
  // not run.
  if (first < 0) first = 0, last = int16_t(count - 1);
  for (int16_t i = first; i <= last && i < count; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    if (d && !(d->kind & kNotInShow)) d->kind |= kDrawingPrintMark;
  }
}

}  // namespace

int16_t PrintSlides(WindowRef window, int16_t first, int16_t last, bool dialogShown, QPPrintInfo* job) {
  (void)dialogShown;   // no progress dialog stands over the show's printing
  Handle notebook = GetCurrentNoteBook();
  if (!job || !NoteBookPtr(notebook)) return 1;
  IAmPrinting = 1;
  gfx::ClipRect(Rect{-32768, -32768, 32767, 32767});
  MarkShow(notebook, first, last);
  Rect printable = prt::AdjustedPageRect(job->format);
  NoteBookRec* nb = NoteBookPtr(notebook);
  bool printerPortrait = Portrait(printable.bottom - printable.top, printable.right - printable.left);
  bool pagePortrait = Portrait(nb->pageSize.pageHeight, nb->pageSize.pageWidth);
  if (printerPortrait != pagePortrait && !(nb->pageSize.word180 & kOrientationAnswered)) {
    if (!YesNoAlert(kOrientationMessage, nullptr)) {
      ClearPrintingMarks();
      IAmPrinting = 0;
      return 1;
    }
    // Stored before the copy in saved is taken, so the restore at the end keeps the answer.
    if ((nb = NoteBookPtr(notebook))) nb->pageSize.word180 |= kOrientationAnswered;
  }
  nb = NoteBookPtr(notebook);
  const DrawingPageSize saved = nb->pageSize;
  nb->pageSize.word180 |= kOrientationAnswered;
  // Sizes are in 1/256 point, rounded down to whole steps of 4 points: 734 points is 187904, 183
  // full steps, so 187392 or 732 points.
  nb->pageSize.pageHeight = (int32_t(printable.bottom - printable.top) * 256) / kPageStep * kPageStep;
  nb->pageSize.pageWidth = (int32_t(printable.right - printable.left) * 256) / kPageStep * kPageStep;
  ASheetToken front;
  GetFrontSheet(window, &front);
  // With no drawing to start from nothing is sent, but the cleanup below still runs.
  int16_t page = GetFirstDrawing(0);
  if (page > 0) {
    SetFrontSheet(window, notebook, ASheetToken{page, kTokenDrawing});
    job->printKind = kPrintMarked;
    // Every page of the show prints, whatever the drawing print's own
    // "current drawing only" says.
    uint16_t options = printOptions;
    printOptions = uint16_t(printOptions & ~kPrintCurrentDrawingOnly);
    GLOBAL_PRINTING_SLIDES = 1;
    QPSendMessage(NotebookServicesNow().drawWindClass, kMsgPrint, intptr_t(window), reinterpret_cast<intptr_t>(job));
    GLOBAL_PRINTING_SLIDES = 0;
    printOptions = options;
    SetFrontSheet(window, notebook, front);
  }
  // The notebook's page as it was, with the answer Yes gave kept.
  if ((nb = NoteBookPtr(notebook))) nb->pageSize = saved;
  ClearPrintingMarks();
  IAmPrinting = 0;
  return 1;
}
