// Undo of cell changes (see sheet_undo.h).
#include "sheet/sheet_undo.h"

#include <cstring>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "sheet/cell_entry.h"
#include "sheet/sheet_clipboard.h"
#include "sheet/sheet_drawing.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_services.h"
#include "foundation/handles.h"
#include "platform/graphics/quickdraw.h"
#include "drawkit/update_area.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_state.h"

namespace {

// Saves cells before a change and brings them back on undo. The kinds accepted here save a copy of
// the sheet's whole cell list, the others a block of one rectangle. Undo and redo choose their way
// by the record's state: whole lists are exchanged by handle and an entry swaps its block with the
// present cells, so one routine serves both directions. Pastes and cuts put the old block back on
// undo and repeat the edit on redo. The work is done on the current sheet, not on one named in the
// record.
bool WholeSheetKind(int16_t kind) {
  return kind == kUndoCalculate || kind == kUndoTranspose || kind == kUndoSort || kind == kUndoDrop;
}

// Null for an invalid or too short handle. The pointer leads into the handle's block, so it is
// fetched again after calls that may move memory.
CellUndoRecord* RecordOf(Handle undo) {
  if (!IsValidHdl(undo) || mem::GetSize(undo) < int32_t(sizeof(CellUndoRecord))) return nullptr;
  return reinterpret_cast<CellUndoRecord*>(*undo);
}

WindowRef WindowOf(Handle undo) {
  CellUndoRecord* r = RecordOf(undo);
  return r ? WindowRef(uint32_t(r->head.window)) : 0;
}

// The selection highlight, the current-cell frame and the subscriber frame,
// all inversions: drawing them twice takes them off.
void DrawHighlights(WindowRef window) {
  DrawCellSelection(window);
  DrawEditCellFrame(window);
  DrawSubscriberFrame(window);
}

// Swaps the saved cells of an entry with the present ones; 1 when done.
int16_t SwapBlock(Handle undo) {
  CellUndoRecord* r = RecordOf(undo);
  if (!r) return 0;
  CellRect rect = r->rect;
  Handle saved = Handle(uint32_t(r->head.data));
  // The present cells are copied before the restore overwrites them; if that fails, nothing has
  // changed.
  Handle present = CellsToBlock(&rect);
  if (!present) return 0;
  RestoreData(undo);
  // RestoreData reads this block through the record, so it can go only after the restore. The
  // present cells then take its place for the next swap.
  DeleteHandle(saved);
  if ((r = RecordOf(undo))) r->head.data = present.ref;
  return 1;
}

}  // namespace

int16_t SaveRectUndo(WindowRef window, const CellRect* rect, int16_t kind) {
  // Runs first, to settle the pending undo before a new record is made.
  CommitUndo(window);
  Handle undo = NewUndo(window, sizeof(CellUndoRecord));
  if (!undo) return 0;
  SheetRec* sheet = CurrentDataSheet();
  Handle data = nullptr;
  if (sheet && WholeSheetKind(kind))
    data = CloneHandle(sheet->data);
  else if (sheet && rect)
    data = CellsToBlock(rect);
  if (!data) {
    DeleteHandle(undo);
    // Clears the window's reference, which would otherwise name the deleted handle.
    if (WStateData* s = WindowStatePtr(window)) s->undoRecord = nullptr;
    return 0;
  }
  CellUndoRecord* r = RecordOf(undo);
  r->head.data = data.ref;
  if (rect && !WholeSheetKind(kind)) r->rect = *rect;
  r->head.state = kind;
  r->head.undoProc = procs::RefOf(&DoCellsUndo);
  r->head.redoProc = procs::RefOf(&DoCellsRedo);
  return 1;
}

int16_t DoCellsUndo(Handle undo) {
  CellUndoRecord* r = RecordOf(undo);
  if (!r) return 0;
  int16_t state = r->head.state;
  // Redo comes here with a negative state, so the sign is dropped: -15 selects the same swap as
  // 15.
  if (state < 0) state = int16_t(-state);
  switch (state) {
    case kUndoEntry: return SwapBlock(undo);
    case kUndoPaste:
    case kUndoCutClear: return RestoreData(undo);
    case kUndoCalculate:
    case kUndoTranspose:
    case kUndoSort:
    case kUndoDrop: return SwapCalcUndo(undo);
    default: return 0;
  }
}

int16_t DoCellsRedo(Handle undo) {
  CellUndoRecord* r = RecordOf(undo);
  if (!r) return 0;
  switch (r->head.state) {
    case -kUndoEntry:
    case -kUndoCalculate:
    case -kUndoTranspose:
    case -kUndoSort:
    case -kUndoDrop: return DoCellsUndo(undo);
    case -kUndoCutClear: {
      CellRect rect = r->rect;
      MoveCellSelectionTo(&rect, 0, 1);
      ClearData(0);
      return 1;
    }
    case -kUndoPaste: {
      // Redoing a paste takes the cells from the program's clipboard, not from the record, so it
      // is refused once the clipboard holds something else.
      if (ourClipBoard.kind != kClipCells || !IsValidHdl(ourClipBoard.data)) return 0;
      PasteData(ourClipBoard.data, 1, 0);
      return 1;
    }
    default: return 0;
  }
}

int16_t SwapCalcUndo(Handle undo) {
  CellUndoRecord* r = RecordOf(undo);
  SheetRec* sheet = CurrentDataSheet();
  if (!r || !sheet) return 0;
  WindowRef window = WindowOf(undo);
  gfx::Port port = gfx::GetPort();
  if (window) gfx::SetPort(win::GetWindowPort(window));
  // The two lists change owners and neither is copied or freed, so a second call reverses the
  // first.
  uint32_t saved = r->head.data;
  r->head.data = Handle(sheet->data).ref;
  sheet->data = Handle(saved);
  // Any column may differ between the two sheets, so every chart of this
  // sheet is rebuilt from it, as after the change itself.
  SheetColumnsChanged(sheet->id, 0, kLastSheetColumn);
  MoveCellToEdit(window);
  if (WStateData* s = WindowStatePtr(window)) win::InvalWindowRect(window, s->activeRect);
  gfx::SetPort(port);
  return 1;
}

int16_t RestoreData(Handle undo) {
  CellUndoRecord* r = RecordOf(undo);
  if (!r) return 0;
  // Copied out of the record up front, as the calls below may move it. The block still belongs to
  // the record.
  CellRect rect = r->rect;
  Handle block = Handle(uint32_t(r->head.data));
  WindowRef window = WindowOf(undo);
  MoveCellSelectionTo(&rect, 0, 1);
  ClearData(0);
  PasteData(block, 0, 0);
  MoveCellToEdit(window);
  if (WStateData* s = WindowStatePtr(window)) {
    // The selection was moved without drawing its highlight, so the highlight is drawn here, once,
    // after the paste. An extra inversion would take it off again.
    gfx::ClipRect(s->activeRect);
    DrawHighlights(window);
    gfx::ClipRect(wideOpen);
  }
  return 1;
}

void MoveCellSelectionTo(const CellRect* rect, int16_t drawNew, int16_t eraseOld) {
  WindowRef window = GetCurrentDocumentWindow();
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet || !rect) return;
  // Without window state the selection still moves; only the drawing is skipped.
  WStateData* s = WindowStatePtr(window);
  if (s) {
    gfx::SetPort(win::GetWindowPort(window));
    win::InvalWindowRect(window, s->activeRect);
    gfx::ClipRect(s->activeRect);
    // The old highlight must come off before the fields below change, since it is drawn from them.
    if (eraseOld) DrawHighlights(window);
  }
  sheet = CurrentDataSheet();
  sheet->currentRow = rect->top;
  sheet->currentColumn = rect->left;
  sheet->selTop = rect->top;
  sheet->selLeft = rect->left;
  sheet->selBottom = rect->bottom;
  sheet->selRight = rect->right;
  // The list of further ranges is emptied but its handle is kept.
  if (IsValidHdl(sheet->extra)) mem::SetSize(sheet->extra, 0);
  if (s) {
    if (drawNew) DrawHighlights(window);
    gfx::ClipRect(wideOpen);
  }
}
