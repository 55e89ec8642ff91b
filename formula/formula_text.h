// Formula text rebuilt from formula code: the written punctuation and
// spacing come back from the records that keep them; keywords, column
// labels, sheet names, numbers, dates and separators are spelled afresh from
// the current keyword list, sheets and locale. A run-time error position of
// the formula dialog's target becomes a text position on the way.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

// A handle holding exactly the bytes of the UTF-8 text (no terminator), or
// null after an error (2850 code without an end, 2898 an unknown operand,
// 2000 memory), which is shown. With showValues, a fitted number identifier
// of identTable shows as its value in formatCode rather than its name.
Handle ReconstructFormulaText(Handle code, Handle identTable, int16_t showValues,
                              uint16_t formatCode);

// The name (UTF-8, zero-terminated, 64 bytes) of the first data sheet with
// the identifier; 0 names the sheet of the calculation list's item 1. Empty
// when there is none.
void GetDataPageIDName(int16_t sheet, char* name);
