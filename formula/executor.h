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

#include "platform/memory/memory.h"

// Value flags.
enum : uint16_t {
  kValueTemporary = 0x0001,  // the grid belongs to the value
  kValueFromCode = 0x0002,   // made from a code constant (read by no routine)
  kValueSingle = 0x0004,     // one number, in row 0
  kValueListStart = 0x0100,  // argument-list markers: never an operand
  kValueListEnd = 0x0200,    // column: the argument count
  kValueMarkers = 0xFF00,
};

#pragma pack(push, 2)
struct tFValue {
  uint16_t flags;
  uint32_t grid;  // handle reference of the cell grid: a Handle at this 2-byte
                  // boundary must not have its members called
  int16_t column;
};
#pragma pack(pop)
static_assert(sizeof(tFValue) == 8, "stack values are 8 bytes");

// The run's globals, read by the function routines (and by a user function's
// script while its call is under way).
extern int16_t theLastFunctionID;       // the function being run, -1 otherwise
extern tFValue* pFunctionSpecArray;     // the argument array of the call
extern int16_t sourceMax;               // the last row holding a number in any argument
extern tFValue* pFunctionDest;          // the result of a user-function call

// Runs code on the sheet; column is the target of the end-of-formula record
// (-1 when the caller only wants a returned value). identTable is a handle of
// tFIdentRecords or null; result receives the grid of a return record. 0 or
// an error number, after which the error report is made and the message shown.
int16_t ExecuteFormula(Handle code, Handle* result, Handle identTable, int16_t sheet,
                       int16_t column);

// The cell grid of a sheet of the current notebook, or null.
Handle FormulaSheetGrid(int16_t sheet);
