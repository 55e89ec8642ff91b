// The data sheet's cells on the program clipboard: cell blocks cut from a
// rectangle of the current sheet, pasting a cell list at the selection,
// clearing cells, and the cut and copy commands.
//
// A cell block is a free-standing cell grid holding a copied rectangle with
// its top-left cell at row 0, column 0; the program clipboard keeps one as
// kind kClipCells, and cut and copy put it on the system clipboard at once,
// as text and in the program's own form.
#pragma once

#include <cstdint>

#include "foundation/cellgrid.h"
#include "platform/memory/memory.h"

constexpr int16_t kMultipleRangesAlert = 99;  // cut and copy take one range
constexpr int16_t kNoMemoryAlert = 7;
constexpr int16_t kChartsUseColumnsAlert = 24;
constexpr int16_t kLastPasteRow = 31998;      // pastes and keyboard moves stop here
constexpr int16_t kLastPasteColumn = 254;
constexpr uint8_t kCellHoldsData = 0xE0;      // text, value, date

// Narrows the rectangle to the grid and then to its last column and row
// holding text or a value; 1 when it holds any, 0 when not.
int16_t ClipCellRect(Handle cells, CellRect* rect);
// A new cell block of the rectangle of the current sheet; null on failure.
Handle CellsToBlock(const CellRect* rect);
// Copies every cell of the source rectangle so that its top-left lands on
// (targetRow, targetColumn); an empty source cell clears its target. 1, or 0
// when memory is low or a cell cannot be stored (the cells so far stay).
int16_t CellsToCells(Handle source, Handle target, const CellRect* sourceRect, int16_t targetRow,
                     int16_t targetColumn);

int16_t PasteData(Handle cells, int16_t redraw, int16_t saveUndo);
int16_t CutData();
int16_t CopyData();
void ClearData(int16_t saveUndo);
int16_t ClearSelectedCells(const CellRect* rect);
// 1 when the current sheet has further selection ranges.
bool HasExtraRanges();
