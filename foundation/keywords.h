// Keyword tables and the international token strings.
//
// A keyword table makes a 'STR#' list searchable: a sorted index over the
// list, in the collation order of PIntcmp, answers a word's item number by
// binary search, without regard to letter case. The formula engine, the
// lexer and the format language each keep one. The index is the list's 'STRx' resource of the same id when
// there is one (count entries of a 16-bit byte offset into the stored list
// and a 16-bit item number), otherwise it is built. List items are read in
// the resource encoding (MacRoman; Mac Japanese in the Japanese edition) and
// compared, looked up and handed out as UTF-8.
//
// The token strings are the texts of the operator, separator and symbol
// tokens of formulas, numbered as the platform's token set; the quotation
// marks and number symbols come from the current locale's data.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

constexpr int16_t kResourcesMissing = 2998;

struct KeyControl {
  Handle index;    // the sorted index
  Handle strings;  // the 'STR#' resource
  int16_t id;      // id of both resources
};

int16_t InitKeywords(KeyControl* control, int16_t id);  // 0 or 2998
Handle IndexSTRs(Handle strings);                      // a new sorted index; null when memory fails
void SortSTRs(Handle index, Handle strings);
int16_t KeyLoadCheck(KeyControl* control);             // 0 or 2998
// The item number of the word (a UTF-8 length-prefixed string), 0 when it
// is not in the table or the table cannot be loaded.
int16_t ResKeyword(KeyControl* control, const unsigned char* word);
// The same for a lexer token's text; 0 for a text starting with a zero byte
// or longer than 255 bytes.
int16_t TokenKeyword(KeyControl* control, const char* text, int32_t length);
// The text of keyword number as a zero-terminated UTF-8 string in buffer (256
// bytes): 0; an empty buffer and 2998 when it is absent.
int16_t GetKeyString(KeyControl* control, char* buffer, int16_t number);
void DestroyKeywords(KeyControl* control);

// --- token strings ------------------------------------------------------------------
enum : int16_t {
  tokenWhite = 1, tokenNewLine = 6, tokenLeftParen = 16, tokenRightParen, tokenLeftBracket,
  tokenRightBracket, tokenLeftCurly, tokenRightCurly, tokenLeftEnclose, tokenRightEnclose,
  tokenPlus, tokenMinus, tokenAsterisk, tokenDivide, tokenPlusMinus, tokenSlash, tokenBackSlash,
  tokenLess, tokenGreat, tokenEqual, tokenLessEqual2, tokenLessEqual1, tokenGreatEqual2,
  tokenGreatEqual1, token2Equal, tokenColonEqual, tokenNotEqual, tokenLessGreat, tokenExclamEqual,
  tokenExclam, tokenTilde, tokenComma, tokenPeriod, tokenLeft2Quote, tokenRight2Quote,
  tokenLeft1Quote, tokenRight1Quote, token2Quote, token1Quote, tokenSemicolon, tokenPercent,
  tokenCaret, tokenUnderline, tokenAmpersand, tokenAtSign, tokenBar, tokenQuestion, tokenPi,
  tokenRoot, tokenSigma, tokenIntegral, tokenMicro, tokenCapPi, tokenInfinity, tokenColon,
  tokenHash, tokenDollar, tokenNoBreakSpace, tokenFraction, tokenIntlCurrency,
  tokenLeftSingGuillemet, tokenRightSingGuillemet, tokenPerThousand, tokenEllipsis,
  tokenCenterDot, kLastToken = tokenCenterDot,
};

// The untoken table: 16-bit table length, 16-bit last token number, 16-bit
// offsets indexed by token number (from the table's start), then the
// length-prefixed MacRoman strings.
extern Handle hTokenStrings;
int16_t SKeyInit();       // fills hTokenStrings; 0
Handle InitTokenStrings();  // a new table for the current locale; null when memory fails
// The token's string as a zero-terminated MacRoman string in buffer (256
// bytes); a token outside the table gives the empty string. 0.
int16_t GetIUTokenString(char* buffer, int16_t token);
// Appends the token's string, MacRoman or converted to UTF-8, to the
// zero-terminated text of size bytes (never writing past it). 1.
int16_t CatIUTokenString(char* text, int32_t size, int16_t token);
int16_t CatUTF8TokenString(char* text, int32_t size, int16_t token);
