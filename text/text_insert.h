// Inserting bytes into a TX at its selection start, with its format runs
// and, in bullet text, its paragraph entries kept in step. The text is not
// laid out again: the caller does that.
#pragma once

#include <cstdint>

#include "text/styled_text.h"

// Inserts count bytes at the selection start, which does not move. 1, or 0
// with nothing changed when the text cannot grow (or would pass 32767 bytes).
int16_t TXInsert(TxHandle tx, const char* bytes, int32_t count);
