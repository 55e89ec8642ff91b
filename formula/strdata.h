// Small services around values and their text: StrData, the one call that
// turns a piece of text into a number, date or time; the classification of
// lexer tokens against the 'itl0' separators and strings; the number parts
// the general form writes with; and integer powers.
#pragma once

#include <cstdint>

#include "formula/lexer.h"
#include "platform/cf/locale.h"

// The buffer StrData reads its text from and writes the value part of a cell
// into: value, two bytes left as they are, format code, locale identifier.
struct StrDataRec {
  double value;
  uint16_t passThrough;
  uint16_t format;
  uint32_t localeID;
};
static_assert(sizeof(StrDataRec) == 16, "the value part of a cell is 16 bytes");

// The 'itl0' strings tokens are compared with, upper-cased.
struct Intl0Strings {
  char currency[4];
  char morning[5];
  char evening[5];
  char suffix[9];
};
extern Intl0Strings intl0Strings;
extern cf::NumberParts NParts;

constexpr int16_t kIntlResourceMissing = 2997;

// buffer holds a zero-terminated UTF-8 text on entry (at most size bytes are
// read); on success its first 16 bytes become a StrDataRec. Worker threads
// may call it while the locale stays as it was at the last call on the main
// thread: plain numbers only read the tables made then, and the general
// search takes one caller at a time.
int16_t StrData(void* buffer, size_t size = 256);
int16_t StrDataInit();
int16_t Intl0Tokens(const LexToken* token);
bool CompIntl0ToToken(const LexToken* token, const char* text);
int16_t NPartsInit();
int16_t NPartsString(char* text, int16_t index);
int16_t NPartsEString(char* text, int16_t sign);
void IPower(double* base, const int32_t* exponent);
