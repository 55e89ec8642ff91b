// The messages of formula errors (2801 to 2899 and the errors that reach a
// formula from elsewhere), and taking one number out of a column.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

constexpr int16_t kFormulaMessageList = 2093;

// The error text a user function left for error 2870; empty when it left none.
extern char userFunctionErrorText[256];

// The message of an error as a zero-terminated string of at most 255 bytes in
// message (256 bytes); the function name (or null) stands for %s and the
// error number for %d, each replaced once. For a word that is not a column,
// a variable or a keyword (2826) the name is that word, which the message
// then names. When show is non-zero a message
// that is not empty is also shown in an alert. Only the user's cancel (1234)
// and 32765 have no message. 0.
int16_t FErrorMessage(int16_t error, char* message, const char* functionName, int16_t show);

// 1 and the first number of the column scanning from row 0, or 0 when the
// column holds none.
int16_t FEGetOneNumber(Handle grid, int16_t column, double* value);
