// Spreadsheet format strings ("0.00", "#,##0", "d-mmm-yy", "h:m AM/PM")
// analysed into the nearest of the program's 16-bit format codes: the low
// byte the decimals, the high byte the kind (general, currency, percent,
// scientific or fixed, with digit grouping and parentheses for negatives;
// or, with the top bit set, a date layout and a time layout).
#pragma once

#include <cstdint>

constexpr int16_t kSpreadsheetFormatWords = 2006;

// The format code of the string into result (2 bytes, the code's low byte
// first). 0, or the lexer's error when it cannot start on the string; the
// code is 0 then.
int16_t SylkPAnalyze(const char* format, uint8_t result[2]);
// The code as one number.
uint16_t SpreadsheetFormatCode(const char* format);
