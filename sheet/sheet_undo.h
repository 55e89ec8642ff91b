// Undo of cell changes: the cell undo record of a data window, its undo and
// redo procedures, and setting the selection and the current cell at once.
//
// The record's state word is the undo kind: 2 an entry, 4 a paste, 5 a cut
// or clear (a saved block of the rectangle), and the whole-sheet kinds 15
// column formulas, 16 transpose, 17 sort, 19 dropped text (a copy of the
// whole cell list). It is positive while the record undoes and negative once
// undone, when it redoes.
#pragma once

#include <cstdint>

#include "foundation/cellgrid.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"
#include "ui/windows/undo.h"

enum : int16_t {
  kUndoEntry = 2,
  kUndoPaste = 4,
  kUndoCutClear = 5,
  kUndoCalculate = 15,
  kUndoTranspose = 16,
  kUndoSort = 17,
  kUndoDrop = 19,
};

#pragma pack(push, 2)
struct CellUndoRecord {
  UndoRecord head;
  CellRect rect;    // where the saved block came from; zero for whole-sheet kinds
};
#pragma pack(pop)
static_assert(sizeof(CellUndoRecord) == 30, "a cell undo record is the undo head and a rectangle");

// Commits the window's pending undo and saves the cells for the kind; 1, or
// 0 when memory failed (the window then has no pending undo).
int16_t SaveRectUndo(WindowRef window, const CellRect* rect, int16_t kind);
int16_t DoCellsUndo(Handle undo);
int16_t DoCellsRedo(Handle undo);
int16_t SwapCalcUndo(Handle undo);
int16_t RestoreData(Handle undo);
// Makes the rectangle the selection of the current document window, its
// top-left cell the current cell, and drops the further ranges; eraseOld
// takes the old highlight off first, drawNew draws the new one at once.
void MoveCellSelectionTo(const CellRect* rect, int16_t drawNew, int16_t eraseOld);
