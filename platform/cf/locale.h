// Locales and the locale's number and date formatters, backed by ICU.
//
// A locale is named by its identifier ("en_US", "de_DE"). The current locale
// is the environment's until a caller sets one; the formats and the value
// recognition read it at every call. Number formatters format and parse
// doubles in one of four styles; date formatters format and parse dates given
// as seconds since 1 January 1904, 00:00, as wall-clock time with no time zone.
// Text is UTF-8 throughout; parse positions are byte offsets into it.
//
// The classic international tables are made from the same locale data:
// 'itl0' (separators, currency, day-period strings), 'itl1' (day and month
// names) and the number parts of 'itl4'; IntlTokenize cuts text into tokens
// over those tables. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cf {

// --- locales ------------------------------------------------------------------
const std::string& CurrentLocale();
// A canonical identifier is kept; an empty one returns to the environment's.
void SetCurrentLocale(const std::string& id);
// Whether the locale's script is written right to left (Arabic, Hebrew ...).
bool LocaleIsRightToLeft(const std::string& locale);
// Every locale the platform knows, for building tables over them.
std::vector<std::string> AvailableLocales();
// The locale of a Windows-style language code identifier; empty when unknown.
std::string LocaleForLCID(uint32_t lcid);
uint32_t LCIDForLocale(const std::string& locale);  // 0 when it has none
// The three-letter currency code of a locale's region; empty when none.
std::string CurrencyCode(const std::string& locale);
// The name of a currency in the display locale; empty when it has none.
std::string CurrencyDisplayName(const std::string& code, const std::string& displayLocale);
// Equal texts apart from letter case, by the locale's case rules.
bool EqualIgnoringCase(const std::string& a, const std::string& b);
// The order of two texts in the current locale apart from letter case and
// accents: -1, 0 or 1 (texts differing only so answer 0).
int CompareIgnoringCaseAndMarks(const std::string& a, const std::string& b);

// --- number formatters ----------------------------------------------------------
enum NumberStyle : int16_t {
  kNumberDecimal = 1,
  kNumberCurrency = 2,
  kNumberPercent = 3,
  kNumberScientific = 4,
};

struct NumberFormatter;  // opaque

NumberFormatter* NewNumberFormatter(const std::string& locale, NumberStyle style);
void DisposeNumberFormatter(NumberFormatter* f);
NumberStyle StyleOf(const NumberFormatter* f);
// A negative minimum leaves the locale's own minimum.
void SetFractionDigits(NumberFormatter* f, int minimum, int maximum);
void SetIntegerDigits(NumberFormatter* f, int minimum, int maximum);
void SetGrouping(NumberFormatter* f, bool used, int size);
void SetExponentSymbol(NumberFormatter* f, const std::string& symbol);
void SetCurrencyCode(NumberFormatter* f, const std::string& code);
void SetLenient(NumberFormatter* f, bool lenient);
std::string FormatNumber(const NumberFormatter* f, double value);
// Parses from the start of text; consumed receives the bytes used.
bool ParseNumber(const NumberFormatter* f, const std::string& text, double* value,
                 size_t* consumed);
// False only when a parse by f cannot read a number anywhere in text (a
// text of ASCII with no digit, nor f's not-a-number or infinity symbol):
// a search can pass f by for it without a parse.
bool MayReadNumber(const NumberFormatter* f, const std::string& text);
std::string MinusSign(const NumberFormatter* f);
std::string PlusSign(const NumberFormatter* f);
std::string ExponentSymbol(const NumberFormatter* f);

// --- date formatters -------------------------------------------------------------
enum DateStyle : int16_t { kDateNone, kDateShort, kDateMedium, kDateLong, kDateFull };

struct DateFormatter;  // opaque

DateFormatter* NewDateFormatter(const std::string& locale, DateStyle date, DateStyle time);
// A formatter that formats and parses as f does, made from f's locale data
// instead of the locale's (a tenth of the cost); null when none can be made.
DateFormatter* CopyDateFormatter(const DateFormatter* f);
void DisposeDateFormatter(DateFormatter* f);
// A formatter of the locale with no pattern, to be copied: its copies read
// numbers through one number formatter shared by them all, which makes its
// parser once instead of once for each copy. Null when none can be made.
DateFormatter* NewSharingDateFormatter(const std::string& locale);
// What a text may open with, for a parse by a copy of f: a number, as the
// number formatter of f's fields reads one there, and a month's or a day's
// name, as the names of f's locale are matched (any letter case, the
// closing full stop optional). All stay true, unread, for a text opening
// with white space or beyond ASCII, whose reading a parse decides itself.
struct DateTextStart {
  bool number = true;
  bool monthName = true;
  bool weekdayName = true;
};
DateTextStart StartOfDateText(const DateFormatter* f, const std::string& text);
// False only when a parse by a formatter of the pattern cannot read a date
// from a text that starts so: the pattern opens with a field read only as
// a number (hours, minutes, seconds, the day, the year) and no number opens
// the text; with a month of one or two letters and neither a number nor a
// month's name does; with a month of more letters and no month's name
// does; or with a day of the week and no day's name does. A search can
// pass such a pattern by without making its formatter.
bool PatternMayRead(const std::string& pattern, const DateTextStart& start);
// The locale's pattern for the styles (Unicode date-format pattern syntax),
// read from the locale once per process.
std::string DatePatternFor(const std::string& locale, DateStyle date, DateStyle time);
std::string PatternOf(const DateFormatter* f);
void SetPattern(DateFormatter* f, const std::string& pattern);
// Seconds since 1904 as a whole double: any year, not only 1904 to 2040.
std::string FormatDate(const DateFormatter* f, double seconds);
// Parses from the start of text; on a date, seconds and consumed are set.
// It parses on the formatter's own calendar: one caller at a time for each
// formatter.
bool ParseDate(const DateFormatter* f, const std::string& text, double* seconds,
               size_t* consumed);

// --- classic international tables ---------------------------------------------
// 'itl0': bytes in MacRoman; a symbol that has no one-byte form is replaced by
// the nearest plain character (a no-break space by a space).
struct Intl0Rec {
  uint8_t decimalPt, thousSep, listSep;
  uint8_t currSym[3];
  uint8_t currFmt, dateOrder, shrtDateFmt, dateSep, timeCycle, timeFmt;
  uint8_t mornStr[4], eveStr[4];
  uint8_t timeSep;
  uint8_t timeSuff[8];
  uint8_t metricSys;
  uint16_t intl0Vers;
};
static_assert(sizeof(Intl0Rec) == 32, "'itl0' is 32 bytes");

// 'itl1': day names Sunday first, then month names, length-prefixed MacRoman.
struct Intl1Rec {
  uint8_t days[7][16];
  uint8_t months[12][16];
  uint8_t suppressDay, lngDateFmt, dayLeading0, abbrLen;
  uint8_t st0[4], st1[4], st2[4], st3[4], st4[4];
  uint16_t intl1Vers;
  int16_t localRtn[1];
};
static_assert(sizeof(Intl1Rec) == 332, "'itl1' is 332 bytes");

// The number parts of 'itl4': symbols indexed by token number (9 minus sign,
// 14 decimal point ...), each one character or two bytes high byte first.
struct NumberPartsSymbols {
  int16_t size;  // index of the last symbol used
  uint16_t data[10];
};
struct NumberParts {
  int16_t version;
  uint16_t data[31];
  NumberPartsSymbols pePlus, peMinus, peMinPlus, altNumTable;
  uint8_t reserved[20];
};
static_assert(sizeof(NumberParts) == 172, "the number parts are 172 bytes");

constexpr int kTokLeftQuote = 1, kTokRightQuote = 2, kTokLeadPlacer = 3, kTokLeader = 4,
              kTokNonLeader = 5, kTokZeroLead = 6, kTokPercent = 7, kTokPlusSign = 8,
              kTokMinusSign = 9, kTokThousands = 10, kTokSeparator = 12, kTokEscape = 13,
              kTokDecPoint = 14, kTokEPlus = 15, kTokEMinus = 16;

// False when the locale has no data for the table.
bool GetIntl0(const std::string& locale, Intl0Rec* out);
bool GetIntl1(const std::string& locale, Intl1Rec* out);
bool GetNumberParts(const std::string& locale, NumberParts* out);

// --- the international tokenizer -------------------------------------------------
// Token kinds are those of the shared lexer's table.
struct IntlToken {
  int16_t kind;
  const char* position;
  int32_t length;
  int32_t stringPosition;  // unused here
};

// The parameter block of the tokenizer (the layout of the classic one).
struct TokenBlock {
  const char* source;
  int32_t sourceLength;
  IntlToken* tokenList;
  int32_t tokenLength;  // capacity, in tokens
  int32_t tokenCount;
  char* stringList;
  int32_t stringLength;
  int32_t stringCount;
  uint8_t doString, doAppend, doAlphanumeric, doNest;
  int16_t leftDelims[2], rightDelims[2];
  int16_t leftComment[4], rightComment[4];
  int16_t escapeCode, decimalCode;
  uint32_t itlResource;
  int32_t reserved[8];
};

// 0 text done, 1 token list full, 3 literal left open at the end of the text.
// Classes: ASCII letters and bytes 0x80 and above are alphabetic; newlines
// (CR, LF) are kind 6; the escape character makes kind 10 and the character
// after it its own token; the two delimiter pairs open and close literals;
// a comment marker pair comments out the rest of the line; the block's
// decimal character joins digits into reals (12).
int16_t IntlTokenize(TokenBlock* block);

}  // namespace cf
