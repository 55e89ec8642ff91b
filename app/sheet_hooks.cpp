// The application's side of the data sheet's services (see sheet_hooks.h).
#include "app/sheet_hooks.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/common_checks.h"
#include "app/drawing_object_commands.h"
#include "app/plot_commands.h"
#include "app/sheet_commands.h"
#include "app/toolbar_items.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "drawing/window/drag_out.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/status_box.h"
#include "foundation/dispatch.h"
#include "outline/outline_items.h"
#include "sheet/button_strip.h"
#include "sheet/sheet_popups.h"
#include "sheet/sheet_services.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_events.h"
#include "ui/windows/window_state.h"

namespace {

// Adapts the application's commands to the narrower calls the data sheet and its button strip
// make. The sheet_entry functions forward to helpers above them, which fill in the current
// notebook, default arguments or converted types before calling the drawing, outline and status
// code. The strip's buttons are checked by their numbers, through the same checks the menu items
// use. New pages take two calls: one makes the drawing and answers its ID, the other gives that ID
// an outline entry.
enum : int16_t {
  kPlotButton = 10242, kStyleButton = 10247, kUpdateButton = 10250, kSizeButton = 10252, kFontButton = 10253,
  kFormatButton = 10254, kFormulaButton = 10255, kSortButton = 10256, kTransposeButton = 10257,
  kSeriesButton = 10258,
};

int16_t MakeDrawing(Handle notebook, int16_t kind) { return NewDrawingOfKind(notebook, kind); }

// A new page's title entry at the end of the notebook's outline.
void AppendPageToOutline(int16_t pageId) {
  // The entry goes to the current notebook, so the notebook that owns the page must be current.
  // Without a notebook or an outline nothing is added, and the caller is not told.
  Handle notebook = GetCurrentNoteBook();
  const NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb || !gOut) return;
  AppendNewOutlineItem(notebook, GetCurrentDocumentWindow(), gOut, nb->outlinerId, pageId);
}

// The selected cells dragged out of the sheet: their region's box bounds the drag.
int16_t DragCells(WindowRef window, RgnHandle region, const WindowClickParams* click) {
  // Without a click there is no start point for the drag, so the answer is 0 and nothing is
  // dragged.
  if (!click) return 0;
  Rect bounds = gfx::GetRegionBounds(region);
  DragMouseDown down{Point{int16_t(click->where.v), int16_t(click->where.h)}, click->modifiers};
  return DragStuff(window, bounds, 1, nullptr, nullptr, &down);
}

void StatusMessage(const char* utf8) {
  // The message becomes a Pascal string, with its length in byte 0 and at most 255 bytes after it:
  // of a 300-byte message the first 255 are kept. Null leaves length 0, an empty message.
  uint8_t text[256] = {0};
  if (utf8) {
    size_t n = std::min<size_t>(std::strlen(utf8), 255);
    text[0] = uint8_t(n);
    std::memcpy(text + 1, utf8, n);
  }
  DrawMessageText(text, 0, 0);
}

}  // namespace

int16_t NewDrawingOfKind(Handle notebook, int16_t kind) {
  // The record is looked up again after the drawing is made, not held across the call, because a
  // handle's block can move.
  if (!NoteBookPtr(notebook) || !MakeNewDrawingWindow(notebook, false, kind)) return -1;
  return int16_t(NoteBookPtr(notebook)->lastDrawingId);
}

int16_t ShellButtonCheck(int16_t button) {
  switch (button) {
    case kStyleButton: return StyleItemCheck(0, 0);
    case kSizeButton: return SizeItemCheck(0, 0);
    case kFontButton: return FontItemCheck(0, 0);
    case kPlotButton: return PlotItemCheck(0, 0);
    case kUpdateButton: return UpdateCheck(0, 0);
    case kFormatButton: return 0;  // number formats come with their dialog
    case kFormulaButton: return ColumnSelected(0, 0);
    case kSortButton: return AlwaysNotebook(0, 0);
    case kTransposeButton: return TransposeItemCheck(0, 0);
    case kSeriesButton: return SeriesItemCheck(0, 0);
    default: return 0;  // import and the libraries come with their owners
  }
}

void InstallSheetHooks() {
  InstallButtonStrip();
}

namespace sheet_entry {

int16_t MakeNewDrawingWindow(Handle notebook, int16_t kind) { return MakeDrawing(notebook, kind); }
void AppendNewOutlineItem(int16_t drawingId) { AppendPageToOutline(drawingId); }
bool DrawOrBackWindow(WindowRef w) { return DrawOrBackwindow(w) != 0; }
// The leading :: is needed: without it the name would find this function and call itself. The
// column is ignored.
int16_t FormulaItemDo(int16_t) { return ::FormulaItemDo(0); }
int16_t DragStuff(WindowRef window, RgnHandle region, const WindowClickParams* click) { return DragCells(window, region, click); }
void ShowMessageText(const char* utf8) { StatusMessage(utf8); }

}  // namespace sheet_entry
