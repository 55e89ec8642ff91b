// Number and date formatters made from format codes, their caches and the
// recognition tables.
#include "formula/localeformat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "formula/recognition.h"
#include "foundation/unitext.h"
#include "platform/cf/bundle.h"

std::string currentLocale;
cf::DateFormatter* formatters[7][15];
int16_t formatterFirstAlike[7][15];
cf::NumberFormatter* nFormatters[4];
std::map<std::string, std::string> LCIDtoLocaleDictionary;

namespace {

// The locale the date formatters of the recognition tables were made for.
std::string gDatesLocale;

constexpr uint16_t kAutomaticLong = 0x0D03;
constexpr const char* kTimesTen = "x10|+";

int NumberKind(uint16_t code) { return (code >> 8) & 0x0F; }
int Decimals(uint16_t code) { return int(int8_t(code & 0xFF)); }

void ReplaceAll(std::string* s, char from, char to) {
  for (char& c : *s)
    if (c == from) c = to;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return std::string();
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

size_t CharacterCount(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) n++;
  return n;
}

// Deletes one letter of the first run of four of letter, found in either case.
void ShortenFirst(std::string* s, char letter) {
  for (size_t i = 0; i + 4 <= s->size(); i++) {
    bool run = true;
    for (size_t k = 0; k < 4; k++)
      run = run && std::tolower((unsigned char)(*s)[i + k]) == letter;
    if (run) {
      s->erase(i, 1);
      return;
    }
  }
}

std::string LocalizedPattern(const std::string& pattern) {
  std::string value;
  return bundle::FindLocalizedString(pattern, std::string(), &value) ? value : pattern;
}

std::string TimePattern(int t, const std::string& locale) {
  std::string p;
  switch (t) {
    case 1:
    case 2:
      p = cf::DatePatternFor(locale, cf::kDateNone, t == 1 ? cf::kDateShort : cf::kDateMedium);
      ReplaceAll(&p, 'H', 'h');
      ReplaceAll(&p, 'k', 'K');
      return Trim(p);
    case 3:
    case 4:
      p = cf::DatePatternFor(locale, cf::kDateNone, t == 3 ? cf::kDateShort : cf::kDateMedium);
      ReplaceAll(&p, 'h', 'H');
      ReplaceAll(&p, 'K', 'k');
      p.erase(std::remove(p.begin(), p.end(), 'a'), p.end());
      return Trim(p);
    case 5: return "mm:ss";
    case 6: return cf::DatePatternFor(locale, cf::kDateNone, cf::kDateMedium);
    default: return std::string();
  }
}

std::string DatePattern(int s, const std::string& locale) {
  static const char* const kFixed[] = {"d-MMM-yyyy", "d-MMM", "MMM-yyyy", "yyyy",
                                       "MMMM",       "MMM",   "EEEE",     "EEE"};
  switch (s) {
    case 1:
    case 14: return cf::DatePatternFor(locale, cf::kDateShort, cf::kDateNone);
    case 2: return cf::DatePatternFor(locale, cf::kDateLong, cf::kDateNone);
    case 3: return cf::DatePatternFor(locale, cf::kDateFull, cf::kDateNone);
    case 4: return cf::DatePatternFor(locale, cf::kDateMedium, cf::kDateNone);
    case 5: {
      if (IsKanjiVersion()) {
        std::string value;
        return bundle::FindLocalizedString("yyyy/MM/dd \xE7\x81\xAB\xE6\x9B\x9C\xE6\x97\xA5",
                                           std::string(), &value)
                   ? value
                   : "yyyy/MM/dd EEEE";
      }
      std::string p = cf::DatePatternFor(locale, cf::kDateFull, cf::kDateNone);
      ShortenFirst(&p, 'm');
      ShortenFirst(&p, 'e');
      return p;
    }
    default:
      if (s >= 6 && s <= 13) return LocalizedPattern(kFixed[s - 6]);
      return std::string();
  }
}

// Display caches, for the current locale only. A number formatter is kept
// with the signs and exponent symbol its output is adjusted by, taken from
// it once.
struct CachedNumber {
  std::unique_ptr<cf::NumberFormatter, void (*)(cf::NumberFormatter*)> formatter{
      nullptr, cf::DisposeNumberFormatter};
  std::string minus, plus, exponent;
};
struct NumberKey {
  uint16_t code;
  uint32_t localeID;
  bool operator==(const NumberKey& o) const { return code == o.code && localeID == o.localeID; }
};
struct NumberKeyHash {
  size_t operator()(const NumberKey& k) const { return (size_t(k.localeID) << 16) ^ k.code; }
};
struct DateDeleter {
  void operator()(cf::DateFormatter* f) const { cf::DisposeDateFormatter(f); }
};
std::string gCacheLocale;
std::unordered_map<NumberKey, CachedNumber, NumberKeyHash> gNumberCache;
std::unordered_map<uint16_t, std::unique_ptr<cf::DateFormatter, DateDeleter>> gDateCache;
constexpr size_t kCacheLimit = 4096;
// The entry the last look-up found (entries stay put until the cache is
// cleared, which forgets it).
NumberKey gLastKey;
CachedNumber* gLastNumber = nullptr;

void CacheFor(const std::string& locale) {
  if (locale == gCacheLocale && gNumberCache.size() < kCacheLimit &&
      gDateCache.size() < kCacheLimit)
    return;
  gNumberCache.clear();
  gDateCache.clear();
  gLastNumber = nullptr;
  gCacheLocale = locale;
}

// The cached formatter of code (null formatter when none can be made).
const CachedNumber& CachedNumberFormatter(uint16_t code, const std::string& locale,
                                          uint32_t localeID) {
  CacheFor(locale);
  // Only currency formats read the locale identifier.
  NumberKey key{code, NumberKind(code) == 1 ? localeID : 0};
  if (gLastNumber && gLastKey == key) return *gLastNumber;
  CachedNumber& slot = gNumberCache[key];
  if (!slot.formatter) {
    slot.formatter.reset(NumberFormatterFromFormat(code, locale, localeID));
    if (const cf::NumberFormatter* f = slot.formatter.get()) {
      slot.minus = cf::MinusSign(f);
      slot.plus = cf::PlusSign(f);
      slot.exponent = cf::ExponentSymbol(f);
    }
  }
  gLastKey = key;
  gLastNumber = &slot;
  return slot;
}

// Whether the general form's text of a finite value does not show it: a
// value below half the last of its 24 fraction digits reads as zero, and
// one of more than 24 integer digits (1e24 on, as the general string writes
// it) is a row of digits the double does not hold, 309 of them at most,
// beyond any axis and past the 255-byte text.
bool GeneralCannotShow(double value, const std::string& text) {
  if (!std::isfinite(value) || value == 0) return false;
  return std::fabs(value) < 5e-25 || std::fabs(value) >= 1e24 || text.size() > 255;
}

// The fewest significant digits (1 to 17) that give the value back.
int SignificantDigits(double value) {
  char digits[32];
  for (int n = 1; n < 17; n++) {
    std::snprintf(digits, sizeof digits, "%.*e", n - 1, value);
    if (std::strtod(digits, nullptr) == value) return n;
  }
  return 17;
}

bool StartsWith(const std::string& text, size_t at, const std::string& prefix) {
  return !prefix.empty() && text.compare(at, prefix.size(), prefix) == 0;
}

}  // namespace

cf::NumberFormatter* NumberFormatterFromFormat(uint16_t code, const std::string& locale,
                                               uint32_t localeID) {
  const int kind = NumberKind(code), d = Decimals(code);
  cf::NumberStyle style = cf::kNumberDecimal;
  if (kind == 1) style = cf::kNumberCurrency;
  if (kind == 2) style = cf::kNumberPercent;
  if (kind == 3 || kind == 4 || kind == 13 || kind == 14) style = cf::kNumberScientific;
  cf::NumberFormatter* f = cf::NewNumberFormatter(locale, style);
  if (!f) return nullptr;
  cf::SetLenient(f, false);
  cf::SetGrouping(f, (code & 0x1000) != 0, 3);
  if (kind == 0) {
    cf::SetFractionDigits(f, -1, 24);
  } else {
    cf::SetFractionDigits(f, d, d);
  }
  if (style == cf::kNumberScientific)
    cf::SetIntegerDigits(f, 1, (kind == 4 || kind == 14) ? 3 : 1);
  if (kind == 13 || kind == 14) cf::SetExponentSymbol(f, kTimesTen);
  if (kind == 1) {
    std::string whose = CreateLocaleWithLCID(localeID);
    if (!whose.empty()) {
      std::string currency = cf::CurrencyCode(whose);
      if (!currency.empty()) cf::SetCurrencyCode(f, currency);
    }
  }
  return f;
}

std::string CreateStringForNumber(double value, const std::string& locale, uint16_t code,
                                  uint32_t localeID) {
  // A NaN shows as the locale's not-a-number symbol alone: the sign bit an
  // invalid operation leaves on it (0/0 here) says nothing about a number.
  if (std::isnan(value)) value = std::fabs(value);
  bool automatic = false;
  if (int8_t(code & 0xFF) < 0) {
    code = 0;
    automatic = true;
  }
  const CachedNumber* f = &CachedNumberFormatter(code, locale, localeID);
  if (!f->formatter) return std::string();
  std::string text = cf::FormatNumber(f->formatter.get(), value);
  if (automatic && CharacterCount(text) > 6) {
    code = kAutomaticLong;
    f = &CachedNumberFormatter(code, locale, localeID);
    if (!f->formatter) return std::string();
    text = cf::FormatNumber(f->formatter.get(), value);
  } else if (NumberKind(code) == 0 && GeneralCannotShow(value, text)) {
    // The general form keeps at most 24 fraction digits and a text of 255
    // bytes: a value it would show as zero, or not at all, is shown in the
    // scientific form with the digits the value needs.
    code = uint16_t(0x0300 | (SignificantDigits(value) - 1));
    f = &CachedNumberFormatter(code, locale, localeID);
    if (!f->formatter) return std::string();
    text = cf::FormatNumber(f->formatter.get(), value);
  }
  const std::string& minus = f->minus;
  if (code & 0x4000) {
    if (StartsWith(text, 0, minus)) {
      text.replace(0, minus.size(), "(");
      text += ')';
    }
  } else if (!text.empty() && text[0] == '(') {
    text.replace(0, 1, minus);
    size_t close = text.find(')');
    if (close != std::string::npos) text.erase(close, 1);
  }
  const int kind = NumberKind(code);
  if (kind == 3 || kind == 4 || kind == 13 || kind == 14) {
    const std::string& symbol = f->exponent;
    size_t at = symbol.empty() ? std::string::npos : text.find(symbol);
    if (at != std::string::npos) {
      size_t behind = at + symbol.size();
      if (!StartsWith(text, behind, f->plus) && !StartsWith(text, behind, minus))
        text.insert(behind, f->plus);
    }
  }
  return text;
}

namespace {

// The time and date parts of a format code; the code of neither part shows both.
void FormatParts(uint16_t code, int* t, int* s) {
  *t = (code >> 12) & 0x07, *s = (code >> 8) & 0x0F;
  if (*t == 0 && *s == 0) *t = 6, *s = 14;
}

// A new formatter of the locale showing the parts.
cf::DateFormatter* DateFormatterOfParts(const std::string& time, const std::string& date,
                                        const std::string& locale) {
  cf::DateFormatter* f = cf::NewDateFormatter(locale, cf::kDateNone, cf::kDateNone);
  if (!f) return nullptr;
  std::string pattern = time;
  if (!time.empty() && !date.empty()) pattern += " ";
  pattern += date;
  if (!pattern.empty()) cf::SetPattern(f, pattern);
  return f;
}

}  // namespace

cf::DateFormatter* DateFormatterFromFormat(uint16_t code, const std::string& locale) {
  int t, s;
  FormatParts(code, &t, &s);
  return DateFormatterOfParts(TimePattern(t, locale), DatePattern(s, locale), locale);
}

bool ShowsANameAlone(uint16_t code) {
  if (!(code & 0x8000)) return false;
  int t, s;
  FormatParts(code, &t, &s);
  return t == 0 && s >= 10 && s <= 13;  // "MMMM", "MMM", "EEEE", "EEE" and no time
}

std::string CreateStringForDateTime(double value, const std::string& locale, uint16_t code) {
  if (!std::isfinite(value)) return std::string();
  CacheFor(locale);
  auto& slot = gDateCache[uint16_t(code & 0xFF00)];
  if (!slot) slot.reset(DateFormatterFromFormat(code, locale));
  if (!slot || cf::PatternOf(slot.get()).empty()) return std::string();
  return cf::FormatDate(slot.get(), std::trunc(value));
}

cf::NumberFormatter* MakeNumberFormatterFor(const std::string& locale, cf::NumberStyle style) {
  cf::NumberFormatter* f = cf::NewNumberFormatter(locale, style);
  if (f) cf::SetLenient(f, false);
  return f;
}

namespace {

// The patterns of the recognition tables' date formatters, and the blank
// formatter of the locale their formatters are copies of, made when the
// table is: each formatter waits for its first use.
std::string gPatterns[7][15];
bool gBuilt[7][15];
std::unique_ptr<cf::DateFormatter, DateDeleter> gBlank;

}  // namespace

// Each of the 7 time parts and 15 date parts is looked up in the locale
// once, not once for every formatter that shows it; formatters of the same
// parts are one formatter, owned by the first of them in the table.
void InitDateTimeFormattersArray() {
  for (int r = 0; r < 7; r++)
    for (int c = 0; c < 15; c++) {
      if (formatterFirstAlike[r][c] == r * 15 + c) cf::DisposeDateFormatter(formatters[r][c]);
      formatters[r][c] = nullptr;
      gBuilt[r][c] = false;
    }
  std::string times[8], dates[16];
  for (int t = 0; t < 8; t++) times[t] = TimePattern(t, currentLocale);
  for (int s = 0; s < 16; s++) dates[s] = DatePattern(s, currentLocale);
  std::map<std::pair<std::string, std::string>, int16_t> firstOfParts;
  // Each formatter is a copy of one made from the locale's data, never used
  // to parse itself, so that every copy starts as a new formatter of the
  // locale does; the copies share its number formatter.
  gBlank.reset(cf::NewSharingDateFormatter(currentLocale));
  for (int r = 0; r < 7; r++)
    for (int c = 0; c < 15; c++) {
      int t, s;
      FormatParts(uint16_t((0x80 + r * 16 + c) << 8), &t, &s);
      const auto first = firstOfParts.emplace(std::make_pair(times[t], dates[s]), int16_t(r * 15 + c)).first;
      formatterFirstAlike[r][c] = first->second;
      std::string& pattern = gPatterns[r][c];
      pattern = times[t];
      if (!times[t].empty() && !dates[s].empty()) pattern += " ";
      pattern += dates[s];
    }
  gDatesLocale = currentLocale;
}

const cf::DateFormatter* RecognitionFormatter(int row, int column) {
  const int owner = formatterFirstAlike[row][column];
  const int r = owner / 15, c = owner % 15;
  if (!gBuilt[r][c]) {
    gBuilt[r][c] = true;
    cf::DateFormatter* f = gBlank ? cf::CopyDateFormatter(gBlank.get()) : nullptr;
    if (f && !gPatterns[r][c].empty()) cf::SetPattern(f, gPatterns[r][c]);
    formatters[r][c] = f;
  }
  formatters[row][column] = formatters[r][c];
  return formatters[r][c];
}

cf::DateTextStart RecognitionStartOf(const std::string& text) {
  return gBlank ? cf::StartOfDateText(gBlank.get(), text) : cf::DateTextStart();
}

bool RecognitionMayRead(int row, int column, const cf::DateTextStart& start) {
  return cf::PatternMayRead(gPatterns[row][column], start);
}

void EnsureDateFormatters() {
  if (gDatesLocale != currentLocale || currentLocale.empty()) InitDateTimeFormattersArray();
}

std::string NumberReadingLocale(const std::string& locale) {
  // The POSIX locale (what C and C.UTF-8 come to) and the root write numbers
  // ungrouped and without a currency sign of their own, so they would read
  // "1,234.5" and "$1.50" as text; their decimal point and thousands
  // separator are en_US's, and so is the reading.
  if (locale.empty() || locale == "root" || locale == "C" || locale == "POSIX" || locale == "en_US_POSIX")
    return "en_US";
  return locale;
}

void InitFormattersArrays(const std::string& locale) {
  if (!currentLocale.empty() && locale == currentLocale) return;
  currentLocale = locale;
  static const cf::NumberStyle kStyles[4] = {cf::kNumberDecimal, cf::kNumberScientific,
                                             cf::kNumberPercent, cf::kNumberCurrency};
  const std::string reading = NumberReadingLocale(locale);
  for (int i = 0; i < 4; i++) {
    cf::DisposeNumberFormatter(nFormatters[i]);
    nFormatters[i] = MakeNumberFormatterFor(reading, kStyles[i]);
  }
}

std::string CreateLocaleWithLCID(uint32_t localeID) {
  if (localeID == 0) return cf::CurrentLocale();
  EnsureQPLocaleTables();
  char key[16];
  std::snprintf(key, sizeof key, "%8.8u", localeID);
  auto found = LCIDtoLocaleDictionary.find(key);
  return found == LCIDtoLocaleDictionary.end() ? std::string() : found->second;
}
