// The values a formula run works on: a value is a cell grid and a column in
// it (see executor.h), with the flags that say what it holds, and the run's
// globals that the function routines read.
#pragma once

#include <cstdint>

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
