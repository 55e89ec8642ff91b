// A value turned into its display text by a format code, with the general
// number form as the fallback: for a plain double, and for a cell record
// whose text takes the place of its value.
#pragma once

#include <cstdint>

#include "foundation/cellpack.h"

// text: 256 bytes, receives zero-terminated UTF-8.
void FormatValue(double value, uint16_t formatCode, char* text);
// Formats the record's value by its format code and locale identifier into
// the record's text, which overwrites the value.
void FormatNumber(tCell* record);
