// Recognition of typed text as a date, a time or a number in a locale: the
// value (dates in seconds since 1904), the recognition kind that tells the
// caller how to store it, and the format code it suggests. Also the tables
// linking Windows-style language code identifiers (LCIDs) to locales and
// currencies.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/cf/locale.h"
#include "platform/menus/menus.h"

// Recognition kinds.
constexpr int16_t kNotRecognised = 0;
constexpr int16_t kRecognisedNumber = 257;
constexpr int16_t kRecognisedScientific = 258;
constexpr int16_t kRecognisedPercent = 259;
constexpr int16_t kRecognisedDate = 260;
constexpr int16_t kRecognisedTime = 261;
constexpr int16_t kRecognisedDateTime = 262;

extern std::map<std::string, uint32_t> LocaletoLCIDDictionary;
extern std::map<std::string, uint32_t> currencyCode2LCIDDictionary;

// text is trimmed by the caller; the out-parameters are written only on
// success. Dates of any year are recognised.
bool FindDateInString(const std::string& text, const std::string& locale, double* value,
                      int16_t* kind, uint16_t* code);
bool FindNumberInString(const std::string& text, const std::string& locale, double* value,
                        int16_t* kind, uint16_t* code);
// The common case of StrData's search, read without the platform's parsers:
// a plain number (a minus, digits, in groups of three or not, a decimal
// separator and digits; '+' and spaces around it as the number search trims
// them) in a locale whose decimal formatter writes its separators as '.'
// and ',' (either way round) and its minus as '-'. text is trimmed of white
// space. Answers what the date and number searches would; false, with
// nothing written, for any other text or locale, which the searches take.
bool FindPlainNumber(std::string_view text, const std::string& locale, double* value,
                     int16_t* kind, uint16_t* code);

// Makes the locale tables (LCIDs and locales both ways, currencies to
// LCIDs) anew from the platform's locale data.
void InitQPLocaleStuff();
// Makes them the first time they are wanted, once in the process (any
// thread): start-up leaves them to their first reader, since walking every
// locale's currency is work no first window needs.
void EnsureQPLocaleTables();

// The currency pop-up of the number format dialog: appends one item per
// currency of currencyCode2LCIDDictionary, named in the current locale, each
// carrying the LCID of its locale as its reference constant; item 1 (the
// value's own locale) gets 0. A currency without a name is left out.
void AddCurrencyNamesToMenu(MenuRef menu);
// An item's reference constant, kept as a property of the item (0 when none).
void SetMenuItemRefCon(MenuRef menu, MenuItemIndex item, uint32_t refCon);
uint32_t GetMenuItemRefCon(MenuRef menu, MenuItemIndex item);

bool JustANumber(const std::string& text);
bool SomeDigits(const std::string& text);
int16_t WhatWasItFromFormat(uint8_t highByte);
int16_t WhatWasItFromNumberFormatter(const cf::NumberFormatter* f);
uint16_t NumberFormatFromNumberFormatter(const cf::NumberFormatter* f);
