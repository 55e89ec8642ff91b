// The formula compiler: formula text to formula code.
//
// A one-pass recursive-descent parser over the tokens of the shared lexer
// emits postfix code as it parses, and records the written punctuation and
// spacing as records that are not run, so that the text can be rebuilt. Only
// the first error counts: its number and the offending token's place go into
// the error report, and the message is shown at once.
//
// Column formulas compile as one expression; curve formulas (a non-zero
// kind) as a list of assignments name = expression that declare the names
// in the caller's identifier table.
#pragma once

#include <cstdint>

#include "formula/formula_code.h"
#include "foundation/strings.h"
#include "platform/memory/memory.h"

// The formula dialog's target, which labels the report of a compile error.
extern int16_t targetSheetID;
extern int16_t targetColumn;
// Set while white space is a token of the grammar (argument separators in a
// locale whose thousands separator is a space).
extern int16_t useBlanks;

// Expressions nest at most this deep; deeper is error 2820.
constexpr int16_t kMaxFormulaNesting = 256;

// The code of the UTF-8 text, or null: after an error (with the report made
// and the message shown) and for a text that is empty or only white space
// (without a report).
Handle TokenizeFormula(Handle text, tFIdentTable* identTable, int16_t kind);

// The identifier of the first sheet that is not a text sheet and bears the
// name (a length-prefixed string in the application encoding); -1 none.
int16_t GetSheetIDFromNameOldFashionedName(ConstStringPtr name);
