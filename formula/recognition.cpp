// Date and number recognition over the recognition tables, and the locale
// tables, made when first read.
#include "formula/recognition.h"

#include <charconv>
#include <cstdio>
#include <mutex>

#include "formula/localeformat.h"

std::map<std::string, uint32_t> LocaletoLCIDDictionary;
std::map<std::string, uint32_t> currencyCode2LCIDDictionary;

namespace {

std::string Trim(const std::string& s, const char* what) {
  size_t b = s.find_first_not_of(what);
  if (b == std::string::npos) return std::string();
  return s.substr(b, s.find_last_not_of(what) - b + 1);
}

struct DateSearch {
  bool gaveDate = false;  // some formatter gave a date
  size_t consumed = 0;    // the last such formatter's range
};

// Steps 2 to 4 of the search over the date formatters.
bool SearchDates(const std::string& text, DateSearch* search, double* value, int* row,
                 int* column) {
  if (JustANumber(text)) return false;
  const bool digits = SomeDigits(text);
  // What each formatter read of the text; a formatter of the same pattern as
  // one before it takes that one's reading instead of parsing again.
  struct Reading {
    bool read = false;
    double seconds = 0;
    size_t consumed = 0;
  };
  Reading readings[7 * 15];
  // A pattern that cannot open as the text does reads nothing from it: its
  // formatter need not be made (nor one of the same pattern after it).
  const cf::DateTextStart start = RecognitionStartOf(text);
  for (int r = 0; r < 7; r++)
    for (int c = 0; c < 15; c++) {
      if (c == 9) continue;  // the year alone is never a date
      if (!RecognitionMayRead(r, c, start)) continue;
      const cf::DateFormatter* f = RecognitionFormatter(r, c);
      if (!f) continue;
      const int self = r * 15 + c, first = formatterFirstAlike[r][c];
      Reading& reading = readings[self];
      if (first >= 0 && first < self && first % 15 != 9)
        reading = readings[first];
      else
        reading.read = cf::ParseDate(f, text, &reading.seconds, &reading.consumed);
      if (!reading.read) continue;
      const double seconds = reading.seconds;
      const size_t consumed = reading.consumed;
      search->gaveDate = true;
      search->consumed = consumed;
      if (consumed != text.size()) continue;
      if (!digits && !cf::EqualIgnoringCase(cf::FormatDate(f, seconds), text)) continue;
      *value = seconds;
      *row = r;
      *column = c;
      return true;
    }
  return false;
}

bool JustANumberCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-' || c == '+' || c == 'E' ||
         c == 'e';
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// Longer plain texts go to the general search.
constexpr size_t kPlainLimit = 100;

// The separators of the recognition tables' decimal formatter, learnt from
// its own output once per locale of the tables. A formatter that groups no
// thousands (the POSIX locale's, the default of many servers) has no
// grouping character: only ungrouped texts are read plainly there.
struct PlainSyntax {
  std::string locale;  // the tables' locale this was learnt for
  bool usable = false;
  char decimal = 0, grouping = 0;
};
PlainSyntax gPlain;

const PlainSyntax& PlainSyntaxOfTables() {
  if (gPlain.locale == currentLocale && !gPlain.locale.empty()) return gPlain;
  gPlain = PlainSyntax{currentLocale};
  const cf::NumberFormatter* f = nFormatters[0];
  if (!f || cf::MinusSign(f) != "-") return gPlain;
  // "-1,234,567.5" or "-1.234.567,5", grouped from the first thousand; or
  // "-1234567.5" or "-1234567,5", not grouped at all.
  const std::string probe = cf::FormatNumber(f, -1234567.5);
  char g = 0, d = 0;
  if (probe.size() == 12) {
    g = probe[2];
    d = probe[10];
    if (!((g == ',' && d == '.') || (g == '.' && d == ','))) return gPlain;
    if (probe != std::string("-1") + g + "234" + g + "567" + d + "5" ||
        cf::FormatNumber(f, 1234.5) != std::string("1") + g + "234" + d + "5")
      return gPlain;
  } else if (probe.size() == 10) {
    d = probe[8];
    if ((d != '.' && d != ',') || probe != std::string("-1234567") + d + "5" ||
        cf::FormatNumber(f, 1234.5) != std::string("1234") + d + "5")
      return gPlain;
  } else {
    return gPlain;
  }
  gPlain.usable = true;
  gPlain.decimal = d;
  gPlain.grouping = g;
  return gPlain;
}

// Reads [-]digits[grouping digits x3 ...][decimal digits] whole into value.
bool ReadPlain(std::string_view t, const PlainSyntax& syntax, double* value) {
  char plain[kPlainLimit + 1];
  size_t n = 0, i = 0;
  if (i < t.size() && t[i] == '-') plain[n++] = t[i++];
  const size_t first = i;
  while (i < t.size() && Digit(t[i])) plain[n++] = t[i++];
  if (i == first) return false;
  if (syntax.grouping && i < t.size() && t[i] == syntax.grouping) {
    if (i - first > 3 || t[first] == '0') return false;
    while (i < t.size() && t[i] == syntax.grouping) {
      i++;
      for (int k = 0; k < 3; k++) {
        if (i >= t.size() || !Digit(t[i])) return false;
        plain[n++] = t[i++];
      }
    }
  }
  if (i < t.size() && t[i] == syntax.decimal) {
    plain[n++] = '.';
    const size_t fraction = ++i;
    while (i < t.size() && Digit(t[i])) plain[n++] = t[i++];
    if (i == fraction) return false;
  }
  if (i != t.size()) return false;
  std::from_chars_result r = std::from_chars(plain, plain + n, *value);
  return r.ec == std::errc() && r.ptr == plain + n;
}

}  // namespace

bool JustANumber(const std::string& text) {
  for (char c : text)
    if (!JustANumberCharacter(c)) return false;
  return true;
}

bool SomeDigits(const std::string& text) {
  for (char c : text)
    if (c >= '0' && c <= '9') return true;
  return false;
}

int16_t WhatWasItFromFormat(uint8_t highByte) {
  // Both styles 0 stand for the medium time with the short date.
  if ((highByte & 0x7F) == 0) return kRecognisedDateTime;
  if ((highByte & 0x70) && (highByte & 0x0F)) return kRecognisedDateTime;
  if (!(highByte & 0x0F)) return kRecognisedTime;
  return kRecognisedDate;
}

int16_t WhatWasItFromNumberFormatter(const cf::NumberFormatter* f) {
  switch (cf::StyleOf(f)) {
    case cf::kNumberDecimal:
    case cf::kNumberCurrency: return kRecognisedNumber;
    case cf::kNumberPercent: return kRecognisedPercent;
    case cf::kNumberScientific: return kRecognisedScientific;
    default: return kNotRecognised;
  }
}

uint16_t NumberFormatFromNumberFormatter(const cf::NumberFormatter* f) {
  switch (cf::StyleOf(f)) {
    case cf::kNumberCurrency: return 0x010C;
    case cf::kNumberPercent: return 0x020C;
    case cf::kNumberScientific: return 0x030C;
    default: return 0x000C;
  }
}

bool FindDateInString(const std::string& text, const std::string& locale, double* value,
                      int16_t* kind, uint16_t* code) {
  InitFormattersArrays(locale);
  EnsureDateFormatters();
  DateSearch search;
  double seconds = 0;
  int row = 0, column = 0;
  bool found = SearchDates(text, &search, &seconds, &row, &column);
  if (!found && search.gaveDate && search.consumed < text.size()) {
    // Date first and time behind it: move the consumed part to the end.
    std::string swapped = Trim(
        text.substr(search.consumed) + " " + text.substr(0, search.consumed), " \t\r\n");
    DateSearch again;
    found = SearchDates(swapped, &again, &seconds, &row, &column);
  }
  if (!found) return false;
  uint8_t high = uint8_t(0x80 + 16 * row + column);
  *value = seconds;
  *code = uint16_t(high << 8);
  *kind = WhatWasItFromFormat(high);
  return true;
}

bool FindNumberInString(const std::string& text, const std::string& locale, double* value,
                        int16_t* kind, uint16_t* code) {
  InitFormattersArrays(locale);
  const bool bare = !text.empty() && text.front() != ' ' && text.front() != '+' &&
                    text.back() != ' ' && text.back() != '+';
  const std::string trimmed = bare ? std::string() : Trim(text, " +");
  const std::string& number = bare ? text : trimmed;
  if (number.empty()) return false;
  for (const cf::NumberFormatter* f : nFormatters) {
    double v = 0;
    size_t consumed = 0;
    if (!f || !cf::MayReadNumber(f, number) || !cf::ParseNumber(f, number, &v, &consumed) ||
        consumed != number.size())
      continue;
    *value = v;
    *code = NumberFormatFromNumberFormatter(f);
    *kind = WhatWasItFromNumberFormatter(f);
    return true;
  }
  return false;
}

bool FindPlainNumber(std::string_view text, const std::string& locale, double* value,
                     int16_t* kind, uint16_t* code) {
  // The number formatters are made for the locale as the date search makes
  // them first; a text of these characters goes no further in that search.
  InitFormattersArrays(locale);
  for (char c : text)
    if (!JustANumberCharacter(c)) return false;
  size_t b = text.find_first_not_of(" +");
  if (b == std::string_view::npos) return false;
  text = text.substr(b, text.find_last_not_of(" +") - b + 1);
  if (text.size() > kPlainLimit) return false;
  const PlainSyntax& syntax = PlainSyntaxOfTables();
  double v;
  if (!syntax.usable || !ReadPlain(text, syntax, &v)) return false;
  *value = v;
  *code = NumberFormatFromNumberFormatter(nFormatters[0]);
  *kind = WhatWasItFromNumberFormatter(nFormatters[0]);
  return true;
}

void InitQPLocaleStuff() {
  // The platform's own locale data pairs LCIDs and locales.
  LCIDtoLocaleDictionary.clear();
  LocaletoLCIDDictionary.clear();
  currencyCode2LCIDDictionary.clear();
  for (const std::string& locale : cf::AvailableLocales()) {
    uint32_t lcid = cf::LCIDForLocale(locale);
    if (!lcid) continue;
    char key[16];
    std::snprintf(key, sizeof key, "%8.8u", lcid);
    LCIDtoLocaleDictionary.emplace(key, cf::LocaleForLCID(lcid));
    LocaletoLCIDDictionary.emplace(locale, lcid);
  }
  for (const auto& entry : LocaletoLCIDDictionary) {
    std::string currency = cf::CurrencyCode(entry.first);
    if (!currency.empty()) currencyCode2LCIDDictionary.emplace(currency, entry.second);
  }
}

namespace {
constexpr OSType kRefConCreator = 0x51504D37, kRefConTag = 0x72656663;  // 'QPM7', 'refc'
}  // namespace

void SetMenuItemRefCon(MenuRef menu, MenuItemIndex item, uint32_t refCon) {
  menus::SetMenuItemProperty(menu, item, kRefConCreator, kRefConTag, sizeof refCon, &refCon);
}

uint32_t GetMenuItemRefCon(MenuRef menu, MenuItemIndex item) {
  uint32_t refCon = 0;
  if (!menus::GetMenuItemProperty(menu, item, kRefConCreator, kRefConTag, sizeof refCon, nullptr, &refCon)) return 0;
  return refCon;
}

void EnsureQPLocaleTables() {
  static std::once_flag made;
  std::call_once(made, [] {
    if (LCIDtoLocaleDictionary.empty() && currencyCode2LCIDDictionary.empty()) InitQPLocaleStuff();
  });
}

void AddCurrencyNamesToMenu(MenuRef menu) {
  EnsureQPLocaleTables();
  const std::string& locale = cf::CurrentLocale();
  if (menus::CountMenuItems(menu) >= 1) SetMenuItemRefCon(menu, 1, 0);
  for (const auto& entry : currencyCode2LCIDDictionary) {
    std::string name = cf::CurrencyDisplayName(entry.first, locale);
    if (name.empty()) continue;
    MenuItemIndex item = menus::AppendMenuItem(menu, name);
    if (item) SetMenuItemRefCon(menu, item, entry.second);
  }
}
