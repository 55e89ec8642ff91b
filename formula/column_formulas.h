// Column formulas: the formulas of data-sheet columns, kept in the notebook's
// calculation list (the sub-list -(sheet + 1) of a sheet, its item c + 1 the
// formula of column c, 0 to 255), how they move when whole columns are
// inserted or deleted, and what a formula does to the column it fills.
//
// The list stores copies: a handle given to it stays the caller's, a handle
// taken from it is a new copy the taker disposes.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

constexpr int16_t kLastFormulaColumn = 255;
// Errors of the calculation list.
enum : int16_t {
  kNoCalcList = 2805,          // a formula is stored without a calculation list
  kFormulaPastLastColumn = 2804,  // an insertion would push a formula past column 255
};

// A new handle of the column's formula code (an older calculation record
// converted on the way out), or null.
Handle GetColumnFormula(int16_t sheet, int16_t column);
Handle GetColumnFormulaInCalcList(int16_t sheet, int16_t column, Handle calcList);
// Stores a copy of code as the column's formula, or removes it (null code).
int16_t SetColumnFormula(int16_t sheet, int16_t column, Handle code);
int16_t SetColumnFormulaInCalcList(int16_t sheet, int16_t column, Handle code, Handle calcList);

// After whole columns first to last (from 0) of the sheet were inserted or
// deleted: formulas move with their columns and column references in every
// formula code of the list (the sheet's own and other sheets' references to
// it) are renumbered; a reference into deleted columns is marked so that it
// fails when run. All or nothing: on an error (kFormulaPastLastColumn when a
// formula or a reference would pass column 255) nothing changes.
int16_t ColumnsAdded(int16_t sheet, int16_t firstColumn, int16_t lastColumn);
// What ColumnsAdded would answer, tried on a copy of the list: nothing changes.
int16_t ColumnsCanBeAdded(int16_t sheet, int16_t firstColumn, int16_t lastColumn);
// The same for a deletion: 0 when the formulas can follow the columns
// deleted, checked before any cell goes.
int16_t ColumnsCanBeDeleted(int16_t sheet, int16_t firstColumn, int16_t lastColumn);
int16_t ColumnsDeleted(int16_t sheet, int16_t firstColumn, int16_t lastColumn);
int16_t ColumnsMovedInCalcList(Handle calcList, int16_t sheet, int16_t firstColumn,
                               int16_t lastColumn, bool inserted);

// The column of a reference into deleted columns.
constexpr int16_t kDeletedColumn = -1;

// Clears the numbers and texts (not the formats) of a column from firstRow
// down to its last row holding either. 0.
int16_t CalcClearColumn(Handle grid, int16_t column, int16_t firstRow);

// Where a formula records the columns it changed as changed data, so that the
// charts reading them are rebuilt. The chart engine sits above this library
// and installs its recorder at start-up; until then nothing is recorded.
typedef int16_t (*FormulaDirtProc)(int16_t sheet, int16_t firstColumn, int16_t lastColumn);
void SetFormulaDirtProc(FormulaDirtProc proc);
bool FormulaDirtProcInstalled();
// Records the columns through the installed recorder; 0 when there is none.
int16_t FormulaNewDirt(int16_t sheet, int16_t firstColumn, int16_t lastColumn);

// Recalculates every column formula of the sheet, columns 0 to 254 in order,
// in one pass: a formula reading a column to its right sees that column as it
// was before the pass. Each formula column is recorded as changed whatever its
// run answered; a failing formula shows its alert and the next one runs. 0.
int16_t DoASheetOfFormulas(int16_t sheet);
