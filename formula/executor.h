// The formula executor: runs formula code as a stack machine whose values are
// whole columns.
//
// A value is a cell grid and a column in it. A sheet column used as an
// operand is the sheet's own grid; every operator and function result is a
// new temporary grid with its data in column 0, disposed by whichever step
// consumes it. Row 0 of a column is its title row, data rows count from 1; a
// single value keeps its number in row 0. The end-of-formula record stores
// the top value into the target column of the run's sheet; a return record
// hands it to the caller instead.
#pragma once

#include <cstdint>

#include "formula/run_values.h"
#include "platform/memory/memory.h"

// Runs code on the sheet; column is the target of the end-of-formula record
// (-1 when the caller only wants a returned value). identTable is a handle of
// tFIdentRecords or null; result receives the grid of a return record. 0 or
// an error number, after which the error report is made and the message shown.
int16_t ExecuteFormula(Handle code, Handle* result, Handle identTable, int16_t sheet,
                       int16_t column);

// The cell grid of a sheet of the current notebook, or null.
Handle FormulaSheetGrid(int16_t sheet);
