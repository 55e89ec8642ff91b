// The locale formatters: a format code turned into a configured number or
// date formatter of the platform, and the formatter's output into the text
// the system shows. Display formatters are cached per (code, locale
// identifier, locale) and kept until the locale changes; the recognition
// tables (7 x 15 date formatters and 4 number formatters) are rebuilt only
// when a call passes another locale. Locales are named by identifier
// ("en_US"); a value's locale identifier (a Windows-style LCID, 0 for the
// current locale) chooses whose currency a currency format shows.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/cf/locale.h"

// The recognition tables, valid for currentLocale.
extern std::string currentLocale;
extern cf::DateFormatter* formatters[7][15];
// For each date formatter, the row * 15 + column of the first one in the
// table with the same pattern (its own when none before it has it), which
// owns it: the entries of one pattern are one formatter.
extern int16_t formatterFirstAlike[7][15];
extern cf::NumberFormatter* nFormatters[4];  // decimal, scientific, percent, currency

// The locale identifier maps: keys are LCIDs written with eight digits.
extern std::map<std::string, std::string> LCIDtoLocaleDictionary;

// New formatters owned by the caller.
cf::NumberFormatter* NumberFormatterFromFormat(uint16_t code, const std::string& locale,
                                               uint32_t localeID);
cf::DateFormatter* DateFormatterFromFormat(uint16_t code, const std::string& locale);
cf::NumberFormatter* MakeNumberFormatterFor(const std::string& locale, cf::NumberStyle style);

// The text of a value; empty when the formatter gives none.
std::string CreateStringForNumber(double value, const std::string& locale, uint16_t code,
                                  uint32_t localeID);
// value in seconds since 1904, any whole double; a NaN or infinity gives none.
std::string CreateStringForDateTime(double value, const std::string& locale, uint16_t code);

// The number formatters of the recognition tables for the locale; the date
// patterns wait for EnsureDateFormatters, which the date search calls
// first, and each date formatter (costly to make) for its first use, so
// that a text of plain numbers makes none and a word only the few it may
// be read by.
void InitFormattersArrays(const std::string& locale);
// The locale whose number formatters read numbers for the tables of locale:
// itself, or en_US for the POSIX locale and the root, which group no
// thousands and have no currency sign of their own.
std::string NumberReadingLocale(const std::string& locale);
void EnsureDateFormatters();
void InitDateTimeFormattersArray();
// The date formatter of an entry of the tables, made at its first use and
// kept in formatters (null when none can be made); an entry waits there as
// null until then.
const cf::DateFormatter* RecognitionFormatter(int row, int column);
// How text starts for the tables' formatters, and whether the entry's
// pattern may read a date from a text that starts so.
cf::DateTextStart RecognitionStartOf(const std::string& text);
bool RecognitionMayRead(int row, int column, const cf::DateTextStart& start);

// Whether a format code shows a date as a month or day name alone ("Jan",
// "Monday"), the format a name typed alone takes: such a date reads as a
// word, and labels as a text does.
bool ShowsANameAlone(uint16_t code);

// 0: the current locale; otherwise the mapped locale, empty when unknown.
std::string CreateLocaleWithLCID(uint32_t localeID);
