// The classic format engine: private copies of the international tables
// ('itl0' separators and day-period strings, 'itl1' day and month names) made
// once at start-up, the compiler of format strings into canonical records,
// and the general number form, a locale-independent rendering with 15
// significant digits used where a value must be shown compactly and exactly.
#pragma once

#include <cstdint>

#include "foundation/keywords.h"
#include "platform/memory/memory.h"

extern Handle Intl0Stuff;  // a cf::Intl0Rec
extern Handle Intl1Stuff;  // a cf::Intl1Rec, names made zero-terminated and trimmed
extern KeyControl CanonKeyControl;  // the format language's keywords, list 2005

constexpr int16_t kFormatKeywords = 2005;
constexpr int16_t kFormatInitFailed = 2000;
constexpr int16_t kNumberTooWide = 2321;

// The compiled form of one format string.
struct CanonRec {
  uint16_t length;  // 4 plus the number of code bytes
  uint8_t kind;     // 1 number, 2 date or time, 0 invalid
  uint8_t flag;     // 1 when one of keywords 24, 25, 26 occurs
  uint8_t codes[254];
};
static_assert(sizeof(CanonRec) == 258, "canonical records are 258 bytes");

constexpr uint8_t kCanonKeyword = 230;
constexpr uint8_t kCanonEscape = 10;

int16_t MyFormatInit();
void ConditionPString(unsigned char* text);
void ConditionCString(char* text);
int16_t MyCanonStr(const char* text, CanonRec* record);
int16_t GetGeneralString(char* text, const double* value);
int16_t GetNumberString(char* text, int16_t n, int16_t width, bool pad);

// The decimal point of the private 'itl0' copy, or of the current locale
// before the copy is made.
uint8_t IntlDecimalPoint();
// A byte of the private 'itl0' copy (of the current locale before it is made).
uint8_t Intl0Byte(int offset);
