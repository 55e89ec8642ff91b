// The formula text of a fitted curve: texts of string list 3100 and numbers
// appended to the text being built, and stored as the series' item -102.
#pragma once

#include <cstdint>
#include <string>

void TackOnFormulaString(std::string* text, const char* s);
void TackOnFormulaChar(std::string* text, char c);
void TackOnFormulaNull(std::string* text);
// Item of string list 3100.
void TackOnFormulaItem(std::string* text, int16_t item);
// The value formatted: the general format when digits is 0, else
// 0x0300 + digits; a given format of 0x0600 is used unchanged. A negative
// value after " + " turns that sign into " - " and is written without its own.
void TackOnFormulaValue(std::string* text, const double* value, uint16_t format, int16_t digits);
// Formats at buffer + *length and advances *length.
void TackOnCurveValue(char* buffer, int16_t* length, const double* value, uint16_t format);
// The text of item k of string list 3100.
std::string CurveString(int16_t item);
