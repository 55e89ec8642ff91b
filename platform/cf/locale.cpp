// Locales, number and date formatters and the international tables over ICU.
#include "platform/cf/locale.h"

#include <unicode/coll.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <unicode/ulocdata.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "platform/encoding/encoding.h"

namespace cf {

namespace {

// Seconds from 1 January 1904 to 1 January 1970.
constexpr double k1904To1970 = 2082844800.0;

// The empty string means not yet asked: CurrentLocale then takes ICU's default and keeps it.
std::string gCurrentLocale;

icu::UnicodeString U(const std::string& s) { return icu::UnicodeString::fromUTF8(s); }

std::string S(const icu::UnicodeString& u) {
  std::string out;
  u.toUTF8String(out);
  return out;
}

// The UTF-8 length of the first units of u.
size_t Utf8Offset(const icu::UnicodeString& u, int32_t units) {
  // ICU counts UTF-16 units while callers count bytes of their UTF-8 text, so the prefix is
  // converted back and measured. For "é5", 2 units are 3 bytes.
  return S(u.tempSubString(0, units)).size();
}

// Typed text separates a time and its day period with a plain space; the
// locale data may use a no-break space there, which nobody types.
icu::UnicodeString PlainSpaces(icu::UnicodeString u) {
  // U+202F is the narrow no-break space and U+00A0 the ordinary one; both become U+0020.
  u.findAndReplace(icu::UnicodeString(char16_t(0x202F)), icu::UnicodeString(u' '));
  u.findAndReplace(icu::UnicodeString(char16_t(0x00A0)), icu::UnicodeString(u' '));
  return u;
}

icu::Locale L(const std::string& id) { return icu::Locale(id.c_str()); }

// One MacRoman byte for a character, or the nearest plain one.
uint8_t MacRomanByte(UChar32 c) {
  if (c < 0x80) return uint8_t(c);
  // These are settled before the encoder is asked. U+00A0 and U+2019 have MacRoman codes of their
  // own, but the tables get the plain space and apostrophe; U+2212 has no MacRoman code and would
  // end as '?'.
  switch (c) {
    case 0x00A0: case 0x202F: case 0x2009: case 0x2007: return ' ';
    case 0x2212: return '-';
    case 0x2019: return '\'';
    default: break;
  }
  icu::UnicodeString u(c);
  std::string out;
  // Only a conversion to exactly one byte is taken, since each caller gives a character one place.
  if (enc::FromUTF8(S(u), enc::Encoding::kMacRoman, &out) && out.size() == 1)
    return uint8_t(out[0]);
  return '?';
}

// Up to n MacRoman bytes of text, the rest zero.
void MacRomanBytes(const icu::UnicodeString& text, uint8_t* out, int n) {
  // The zero fill marks where short text ends; MacRomanPString counts up to the first zero. Moving
  // by code point below makes a surrogate pair one byte, not two.
  std::memset(out, 0, size_t(n));
  int i = 0;
  for (int32_t k = 0; k < text.length() && i < n; k = text.moveIndex32(k, 1))
    out[i++] = MacRomanByte(text.char32At(k));
}

// A length-prefixed MacRoman string of at most 15 bytes in a 16-byte entry.
void MacRomanPString(const icu::UnicodeString& text, uint8_t* out) {
  uint8_t bytes[15];
  MacRomanBytes(text, bytes, 15);
  int n = 0;
  while (n < 15 && bytes[n]) n++;
  // Clears the whole entry so that no old bytes follow a short name. "Sunday" gives the length
  // byte 6, six letters and nine zeros.
  std::memset(out, 0, 16);
  out[0] = uint8_t(n);
  std::memcpy(out + 1, bytes, size_t(n));
}

std::unique_ptr<icu::DecimalFormatSymbols> Symbols(const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  auto symbols = std::make_unique<icu::DecimalFormatSymbols>(L(locale), status);
  if (U_FAILURE(status)) return nullptr;
  return symbols;
}

icu::UnicodeString Symbol(const icu::DecimalFormatSymbols& s,
                          icu::DecimalFormatSymbols::ENumberFormatSymbol which) {
  return s.getConstSymbol(which);
}

// Region codes of the classic 'itl0' version word.
struct RegionCode {
  const char* country;
  uint16_t code;
};
// GetIntl0 searches this by the locale's country. A country not listed leaves the version word 0,
// the same value as US.
const RegionCode kRegionCodes[] = {
    {"US", 0}, {"FR", 1}, {"GB", 2}, {"DE", 3}, {"IT", 4}, {"NL", 5}, {"BE", 6},
    {"SE", 7}, {"ES", 8}, {"DK", 9}, {"PT", 10}, {"NO", 12}, {"IL", 13}, {"JP", 14},
    {"AU", 15}, {"FI", 17}, {"CH", 19}, {"GR", 20}, {"IS", 21}, {"MT", 22}, {"CY", 23},
    {"TR", 24}, {"IN", 33}, {"AT", 92},
};

}  // namespace

// --- locales -------------------------------------------------------------------

const std::string& CurrentLocale() {
  // Runs again whenever the name is empty, so SetCurrentLocale("") brings back ICU's default.
  if (gCurrentLocale.empty()) gCurrentLocale = icu::Locale::getDefault().getName();
  return gCurrentLocale;
}

void SetCurrentLocale(const std::string& id) {
  // The id goes through ICU so that the kept name has ICU's spelling: "en-us" is stored as
  // "en_US".
  gCurrentLocale = id.empty() ? std::string() : std::string(L(id).getName());
}

bool LocaleIsRightToLeft(const std::string& locale) { return uloc_isRightToLeft(L(locale).getName()) != 0; }

std::vector<std::string> AvailableLocales() {
  std::vector<std::string> out;
  int32_t count = 0;
  const icu::Locale* all = icu::Locale::getAvailableLocales(count);
  for (int32_t i = 0; i < count; i++) out.push_back(all[i].getName());
  return out;
}

std::string LocaleForLCID(uint32_t lcid) {
  char name[ULOC_FULLNAME_CAPACITY];
  UErrorCode status = U_ZERO_ERROR;
  // The string is built from the returned length, so a name that fills the buffer without a
  // terminator is still read correctly. An LCID that ICU cannot map gives the empty string.
  int32_t n = uloc_getLocaleForLCID(lcid, name, sizeof name, &status);
  if (U_FAILURE(status) || n <= 0) return std::string();
  return std::string(name, size_t(n));
}

uint32_t LCIDForLocale(const std::string& locale) { return uloc_getLCID(locale.c_str()); }

std::string CurrencyCode(const std::string& locale) {
  UChar code[4] = {0};
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucurr_forLocale(locale.c_str(), code, 4, &status);
  // Anything but a three-letter code, such as the result for a locale without a country, is
  // answered as empty.
  if (U_FAILURE(status) || n != 3) return std::string();
  return S(icu::UnicodeString(code, 3));
}

std::string CurrencyDisplayName(const std::string& code, const std::string& displayLocale) {
  icu::UnicodeString u = U(code);
  if (u.length() != 3) return std::string();
  UChar iso[4] = {u[0], u[1], u[2], 0};
  UBool isChoice = false;
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  const UChar* name =
      ucurr_getName(iso, displayLocale.c_str(), UCURR_LONG_NAME, &isChoice, &length, &status);
  // A code the data does not know answers itself: it has no name.
  if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING || !name) return std::string();
  std::string out = S(icu::UnicodeString(name, length));
  // A name that merely repeats the code is treated as no name too, so callers can test for empty
  // alone.
  return out == code ? std::string() : out;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  // Full case folding rather than lowercasing: "STRASSE" equals "straße", although their lengths
  // differ.
  return U(a).caseCompare(U(b), U_FOLD_CASE_DEFAULT) == 0;
}

int CompareIgnoringCaseAndMarks(const std::string& a, const std::string& b) {
  // One collator of primary strength per locale: made once, kept for the
  // sorts that compare many names.
  static std::unique_ptr<icu::Collator> collator;
  static std::string collatorLocale;
  // A change of the current locale rebuilds the collator. If creation failed, collator is still
  // null and the next call tries again. The statics are not locked, so calls must not overlap
  // between threads.
  if (!collator || collatorLocale != CurrentLocale()) {
    UErrorCode status = U_ZERO_ERROR;
    collator.reset(icu::Collator::createInstance(icu::Locale(CurrentLocale().c_str()), status));
    if (U_FAILURE(status)) collator.reset();
    // Primary strength compares base letters only: "Résumé" and "resume" answer 0.
    if (collator) collator->setStrength(icu::Collator::PRIMARY);
    collatorLocale = CurrentLocale();
  }
  if (!collator) {
    // Without a collator the order is by case-folded code units. Case is still ignored, but marks
    // now count.
    int c = U(a).caseCompare(U(b), U_FOLD_CASE_DEFAULT);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  UErrorCode status = U_ZERO_ERROR;
  UCollationResult r = collator->compareUTF8(a, b, status);
  // A failed comparison answers equal.
  if (U_FAILURE(status)) return 0;
  return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

// --- number formatters -------------------------------------------------------------

struct NumberFormatter {
  // Kept from creation so that StyleOf can answer without asking ICU.
  NumberStyle style;
  std::unique_ptr<icu::DecimalFormat> format;
};

namespace {

// Whether a number formatter of these symbols may read a number somewhere
// in text. A reading reads a number only where it meets a digit, the
// not-a-number symbol or the infinity symbol (signs, separators, affixes and
// currencies alone are no number); the only digits of ASCII are '0' to '9'.
// Symbols are matched after case folding, as a reading may match them.
// Conservative: any text beyond ASCII may.
bool MayReadNumberIn(const icu::DecimalFormatSymbols& symbols, const std::string& text) {
  // Bytes from 0x80 up belong to non-ASCII characters, which might be digits of another script, so
  // the answer is yes without decoding them.
  for (char c : text)
    if ((c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80) return true;
  icu::UnicodeString folded = U(text);
  folded.foldCase();
  using DFS = icu::DecimalFormatSymbols;
  static const DFS::ENumberFormatSymbol kNumbers[] = {
      DFS::kNaNSymbol,        DFS::kInfinitySymbol,  DFS::kZeroDigitSymbol,  DFS::kOneDigitSymbol,
      DFS::kTwoDigitSymbol,   DFS::kThreeDigitSymbol, DFS::kFourDigitSymbol, DFS::kFiveDigitSymbol,
      DFS::kSixDigitSymbol,   DFS::kSevenDigitSymbol, DFS::kEightDigitSymbol, DFS::kNineDigitSymbol};
  // Each symbol is looked for anywhere in the text, not only at its start. With the symbol "NaN",
  // "banana" answers true because it holds "nan"; that costs a needless parse but never loses a
  // number.
  for (DFS::ENumberFormatSymbol which : kNumbers) {
    icu::UnicodeString symbol = symbols.getConstSymbol(which);
    if (folded.indexOf(symbol.foldCase()) >= 0) return true;
  }
  return false;
}

}  // namespace

bool MayReadNumber(const NumberFormatter* f, const std::string& text) {
  const icu::DecimalFormatSymbols* symbols = f->format->getDecimalFormatSymbols();
  // Only false is a firm answer: it lets a caller skip ParseNumber. True, also given when the
  // formatter has no symbols, means that the parse must decide.
  return !symbols || MayReadNumberIn(*symbols, text);
}

NumberFormatter* NewNumberFormatter(const std::string& locale, NumberStyle style) {
  UNumberFormatStyle icuStyle = UNUM_DECIMAL;
  switch (style) {
    case kNumberCurrency: icuStyle = UNUM_CURRENCY; break;
    case kNumberPercent: icuStyle = UNUM_PERCENT; break;
    case kNumberScientific: icuStyle = UNUM_SCIENTIFIC; break;
    default: break;
  }
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> nf(
      icu::NumberFormat::createInstance(L(locale), icuStyle, status));
  // The cast gives null both for a failed creation and for a format of another class. Until
  // release() below, nf still owns the object and frees it on the early return.
  auto* decimal = dynamic_cast<icu::DecimalFormat*>(nf.get());
  if (U_FAILURE(status) || !decimal) return nullptr;
  nf.release();
  auto* f = new NumberFormatter{style, std::unique_ptr<icu::DecimalFormat>(decimal)};
  // Only the scientific style reads an exponent when parsing.
  f->format->setParseNoExponent(style != kNumberScientific);
  // Parsing starts strict; SetLenient relaxes it for one formatter.
  f->format->setLenient(false);
  return f;
}

void DisposeNumberFormatter(NumberFormatter* f) { delete f; }

NumberStyle StyleOf(const NumberFormatter* f) { return f->style; }

void SetFractionDigits(NumberFormatter* f, int minimum, int maximum) {
  // The maximum is set first and the minimum last, so where the two conflict ICU raises the
  // maximum to the minimum. A negative minimum means leave it alone: (-1, 2) sets only the
  // maximum.
  f->format->setMaximumFractionDigits(maximum);
  if (minimum >= 0) f->format->setMinimumFractionDigits(minimum);
}

void SetIntegerDigits(NumberFormatter* f, int minimum, int maximum) {
  f->format->setMaximumIntegerDigits(maximum);
  f->format->setMinimumIntegerDigits(minimum);
}

void SetGrouping(NumberFormatter* f, bool used, int size) {
  f->format->setGroupingUsed(used);
  f->format->setGroupingSize(size);
  // The secondary size governs the groups left of the first. Setting both makes grouping even:
  // with size 3 an Indian locale writes 1,234,567 instead of 12,34,567.
  f->format->setSecondaryGroupingSize(size);
}

void SetExponentSymbol(NumberFormatter* f, const std::string& symbol) {
  // ICU hands out its symbols read-only, so a copy is changed and set back as a whole.
  // ExponentSymbol then answers the new text.
  icu::DecimalFormatSymbols symbols(*f->format->getDecimalFormatSymbols());
  symbols.setSymbol(icu::DecimalFormatSymbols::kExponentialSymbol, U(symbol));
  f->format->setDecimalFormatSymbols(symbols);
}

void SetCurrencyCode(NumberFormatter* f, const std::string& code) {
  icu::UnicodeString u = U(code);
  // A code that is not three units long leaves the formatter's currency as it was.
  if (u.length() != 3) return;
  UChar iso[4] = {u[0], u[1], u[2], 0};
  UErrorCode status = U_ZERO_ERROR;
  f->format->setCurrency(iso, status);
}

void SetLenient(NumberFormatter* f, bool lenient) { f->format->setLenient(lenient); }

std::string FormatNumber(const NumberFormatter* f, double value) {
  icu::UnicodeString out;
  f->format->format(value, out);
  return S(out);
}

bool ParseNumber(const NumberFormatter* f, const std::string& text, double* value,
                 size_t* consumed) {
  icu::UnicodeString u = U(text);
  icu::Formattable result;
  icu::ParsePosition position(0);
  // Reading starts at the first character and may stop before the end: "12 apples" gives 12 with 2
  // bytes consumed. Callers that need the whole text to be a number must compare consumed with its
  // length.
  f->format->parse(u, result, position);
  // The index stays 0 when nothing was read. On this and the other false return, value and
  // consumed are untouched.
  if (position.getIndex() == 0) return false;
  UErrorCode status = U_ZERO_ERROR;
  // The parse may store an integer or a double; getDouble converts either.
  double v = result.getDouble(status);
  if (U_FAILURE(status)) return false;
  *value = v;
  *consumed = Utf8Offset(u, position.getIndex());
  return true;
}

std::string MinusSign(const NumberFormatter* f) {
  return S(Symbol(*f->format->getDecimalFormatSymbols(),
                  icu::DecimalFormatSymbols::kMinusSignSymbol));
}

std::string PlusSign(const NumberFormatter* f) {
  return S(Symbol(*f->format->getDecimalFormatSymbols(),
                  icu::DecimalFormatSymbols::kPlusSignSymbol));
}

std::string ExponentSymbol(const NumberFormatter* f) {
  return S(Symbol(*f->format->getDecimalFormatSymbols(),
                  icu::DecimalFormatSymbols::kExponentialSymbol));
}

// --- date formatters ---------------------------------------------------------------

struct DateFormatter {
  // Its calendar is set to GMT and made strict by NewDateFormatter; parsing below has to match it.
  std::unique_ptr<icu::SimpleDateFormat> format;
  // A copy of the formatter's calendar that each parse clears and fills,
  // in place of the copy ICU would make and drop for every parse.
  std::unique_ptr<icu::Calendar> parsing;
};

namespace {

icu::DateFormat::EStyle IcuStyle(DateStyle s) {
  switch (s) {
    case kDateShort: return icu::DateFormat::kShort;
    case kDateMedium: return icu::DateFormat::kMedium;
    case kDateLong: return icu::DateFormat::kLong;
    case kDateFull: return icu::DateFormat::kFull;
    default: return icu::DateFormat::kNone;
  }
}

// A Gregorian calendar back to any year, in wall-clock time.
icu::Calendar* WallClockCalendar(const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  // GMT has no daylight saving, so every wall-clock time exists exactly once and converts to
  // seconds without an offset.
  auto* calendar = new icu::GregorianCalendar(*icu::TimeZone::getGMT(), L(locale), status);
  // Moves the change from the Julian calendar infinitely far back, so that dates before October
  // 1582 follow Gregorian rules too.
  calendar->setGregorianChange(-INFINITY, status);
  calendar->setLenient(false);
  return calendar;
}

}  // namespace

DateFormatter* NewDateFormatter(const std::string& locale, DateStyle date, DateStyle time) {
  std::unique_ptr<icu::SimpleDateFormat> sdf;
  // With neither style the formatter starts with an empty pattern, to be filled through
  // SetPattern.
  if (date == kDateNone && time == kDateNone) {
    UErrorCode status = U_ZERO_ERROR;
    sdf = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(), L(locale), status);
    if (U_FAILURE(status)) return nullptr;
  } else {
    std::unique_ptr<icu::DateFormat> df(
        icu::DateFormat::createDateTimeInstance(IcuStyle(date), IcuStyle(time), L(locale)));
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(df.get());
    if (!simple) return nullptr;
    // From here sdf owns the object; without the release both pointers would delete it.
    df.release();
    sdf.reset(simple);
    icu::UnicodeString pattern;
    sdf->toPattern(pattern);
    // Done on the pattern, so that both formatting and parsing use plain spaces.
    sdf->applyPattern(PlainSpaces(pattern));
  }
  // The formatter takes ownership of the calendar. This must come before setLenient, which acts on
  // the calendar in place, and before the clone, which has to inherit the GMT zone, the Gregorian
  // rules and the strictness.
  sdf->adoptCalendar(WallClockCalendar(locale));
  sdf->setLenient(false);
  std::unique_ptr<icu::Calendar> parsing(sdf->getCalendar()->clone());
  if (!parsing) return nullptr;
  return new DateFormatter{std::move(sdf), std::move(parsing)};
}

DateFormatter* CopyDateFormatter(const DateFormatter* f) {
  std::unique_ptr<icu::SimpleDateFormat> sdf(f->format->clone());
  if (!sdf) return nullptr;
  // Parsing writes into this calendar, so every copy needs its own; two formatters sharing one
  // would overwrite each other's fields.
  std::unique_ptr<icu::Calendar> parsing(sdf->getCalendar()->clone());
  if (!parsing) return nullptr;
  return new DateFormatter{std::move(sdf), std::move(parsing)};
}

void DisposeDateFormatter(DateFormatter* f) { delete f; }

DateFormatter* NewSharingDateFormatter(const std::string& locale) {
  std::unique_ptr<DateFormatter> f(NewDateFormatter(locale, kDateNone, kDateNone));
  if (!f) return nullptr;
  // Every field reads through one copy of the formatter's own number
  // formatter, held by reference: copies of f share it instead of cloning
  // their own, and the parser it makes at its first parse serves them all.
  std::unique_ptr<icu::NumberFormat> shared(f->format->getNumberFormat()->clone());
  if (!shared) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  // The string lists every pattern letter, so the shared number formatter serves all fields,
  // whatever pattern is set later. The formatter takes over the released pointer.
  f->format->adoptNumberFormat(icu::UnicodeString(icu::DateFormatSymbols::getPatternUChars()),
                               shared.release(), status);
  // Unshared, it still parses as it would have.
  if (U_FAILURE(status)) return NewDateFormatter(locale, kDateNone, kDateNone);
  return f.release();
}

namespace {

// Whether the folded text starts with the folded name, or with the name
// short of its closing full stop, as a parse may match a month's name.
bool MayOpenWithName(const icu::UnicodeString& foldedText, const icu::UnicodeString& name) {
  // An empty name rules nothing out, so the answer stays on the side of trying the parse.
  if (name.isEmpty()) return true;
  icu::UnicodeString folded(name);
  folded.foldCase();
  if (foldedText.startsWith(folded)) return true;
  // For the name "Jan." the text "jan 5" fails the test above but opens with the bare "jan".
  if (name.endsWith(icu::UnicodeString(u'.'))) {
    icu::UnicodeString bare(name, 0, name.length() - 1);
    if (bare.isEmpty() || foldedText.startsWith(bare.foldCase())) return true;
  }
  return false;
}

}  // namespace

DateTextStart StartOfDateText(const DateFormatter* f, const std::string& text) {
  DateTextStart start;
  // A parse skips white space before a field; a text that opens with
  // anything but a visible ASCII character is left to the parse itself.
  if (text.empty()) return start;
  const unsigned char first = static_cast<unsigned char>(text[0]);
  if (first <= ' ' || first >= 0x7F) return start;
  // The day of the month stands for all numeric fields: what its number formatter reads at the
  // start sets start.number.
  const icu::NumberFormat* number = f->format->getNumberFormatForField(u'd');
  const auto* decimal = dynamic_cast<const icu::DecimalFormat*>(number);
  if (decimal && decimal->getDecimalFormatSymbols()) {
    // The scan is cheaper than a parse and settles texts without any number, such as "May".
    if (!MayReadNumberIn(*decimal->getDecimalFormatSymbols(), text)) {
      start.number = false;
    } else {
      icu::UnicodeString u = U(text);
      icu::Formattable result;
      icu::ParsePosition position(0);
      number->parse(u, result, position);
      // Only a number at the very start counts. "May 5" holds a digit and so reaches this parse,
      // but nothing is read at 'M' and number becomes false.
      start.number = position.getIndex() > 0;
    }
  }
  if (const icu::DateFormatSymbols* symbols = f->format->getDateFormatSymbols()) {
    using DFS = icu::DateFormatSymbols;
    icu::UnicodeString folded = U(text);
    folded.foldCase();
    // Each flag stops its loops at the first name that fits. In English "May 5" sets month through
    // "May" and also weekday, because the narrow name of Monday is "M"; a flag says what is
    // possible, not what the text means.
    bool month = false, weekday = false;
    for (auto width : {DFS::WIDE, DFS::ABBREVIATED}) {
      int32_t count = 0;
      const icu::UnicodeString* names = symbols->getMonths(count, DFS::FORMAT, width);
      for (int32_t i = 0; names && i < count && !month; i++) month = MayOpenWithName(folded, names[i]);
    }
    // The days' names start at 1 (Sunday); the narrow ones are one letter.
    for (auto width : {DFS::WIDE, DFS::ABBREVIATED, DFS::SHORT, DFS::NARROW}) {
      int32_t count = 0;
      const icu::UnicodeString* names = symbols->getWeekdays(count, DFS::FORMAT, width);
      for (int32_t i = 1; names && i < count && !weekday; i++) weekday = MayOpenWithName(folded, names[i]);
    }
    start.monthName = month;
    start.weekdayName = weekday;
  }
  return start;
}

bool PatternMayRead(const std::string& pattern, const DateTextStart& start) {
  // Here and at the end true means that the parse must be tried. False is given only for a first
  // field that cannot read the start of the text.
  if (pattern.empty()) return true;
  // Only the first character of the pattern matters. A quote or other literal falls through to the
  // final true.
  const char field = pattern[0];
  // The fields a parse reads only as a number: hours, minutes, seconds,
  // fractions of a second, the day of the month and the years.
  if (std::strchr("hHkKmsSdyY", field)) return start.number;
  // A month of one or two letters is a number or else a month's name; of
  // more, a month's name. A day of the week is its name.
  const size_t run = std::min(pattern.find_first_not_of(field), pattern.size());
  // With the text "May 5", "M/d" and "MMM d" both stay possible through monthName. With "5 May",
  // "MMM d" is ruled out, as a number cannot open it.
  if (field == 'M') return run <= 2 ? start.number || start.monthName : start.monthName;
  if (field == 'E') return start.weekdayName;
  return true;
}

std::string DatePatternFor(const std::string& locale, DateStyle date, DateStyle time) {
  // The locale data never changes while the program runs.
  static std::mutex lock;
  static std::map<std::tuple<std::string, DateStyle, DateStyle>, std::string> known;
  const auto key = std::make_tuple(locale, date, time);
  {
    // The lock covers only the lookup and, later, the insertion, not the slow work in ICU. Two
    // threads may build the same pattern at once; emplace keeps the first, and both return equal
    // text.
    std::lock_guard<std::mutex> hold(lock);
    auto found = known.find(key);
    if (found != known.end()) return found->second;
  }
  // The pattern a new formatter of the styles would have, without the
  // calendar and parsing state such a formatter is made with.
  std::string pattern;
  if (date != kDateNone || time != kDateNone) {
    std::unique_ptr<icu::DateFormat> df(
        icu::DateFormat::createDateTimeInstance(IcuStyle(date), IcuStyle(time), L(locale)));
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(df.get())) {
      icu::UnicodeString u;
      simple->toPattern(u);
      pattern = S(PlainSpaces(u));
    }
  }
  std::lock_guard<std::mutex> hold(lock);
  // An empty pattern is stored as well, so styles that yield none are not tried again.
  known.emplace(key, pattern);
  return pattern;
}

std::string PatternOf(const DateFormatter* f) {
  icu::UnicodeString pattern;
  f->format->toPattern(pattern);
  return S(pattern);
}

void SetPattern(DateFormatter* f, const std::string& pattern) {
  // The pattern is applied as given; the replacement of no-break spaces in NewDateFormatter does
  // not happen here.
  f->format->applyPattern(U(pattern));
}

std::string FormatDate(const DateFormatter* f, double seconds) {
  icu::UnicodeString out;
  // Callers count seconds from 1904 and ICU milliseconds from 1970: 2082844800 becomes 0, the
  // start of 1 January 1970.
  f->format->format((seconds - k1904To1970) * 1000.0, out);
  return S(out);
}

bool ParseDate(const DateFormatter* f, const std::string& text, double* seconds,
               size_t* consumed) {
  icu::UnicodeString u = U(text);
  icu::ParsePosition position(0);
  // As DateFormat::parse(text, position) does, on the kept calendar: a
  // field out of range (the calendar is not lenient) fails the parse.
  icu::Calendar& calendar = *f->parsing;
  // Without this, fields of the previous parse would leak into this one. Fields that the pattern
  // does not name then default to 1 January 1970, midnight: "14:30" read with "H:mm" gives
  // 2082844800 + 52200 = 2082897000. Since the calendar is written even through a const formatter,
  // one formatter must not parse on two threads at once.
  calendar.clear();
  f->format->parse(u, calendar, position);
  UDate date = 0;
  if (position.getIndex() != 0) {
    UErrorCode status = U_ZERO_ERROR;
    // The parse only stores fields; the strict calendar checks them here. A 31 February is read
    // without complaint and fails at this step.
    date = calendar.getTime(status);
    if (U_FAILURE(status)) {
      // Both indexes are set as a failed parse would leave them, so the test below catches this
      // case too.
      position.setIndex(0);
      position.setErrorIndex(0);
    }
  }
  // On failure the outputs stay untouched. On success the milliseconds are rounded down, not
  // toward zero, so times before 1970 fall in the right second: -1500 ms becomes -2 s.
  if (position.getIndex() == 0 || position.getErrorIndex() >= 0) return false;
  *seconds = std::floor(date / 1000.0) + k1904To1970;
  *consumed = Utf8Offset(u, position.getIndex());
  return true;
}

// --- classic international tables -------------------------------------------------

bool GetIntl0(const std::string& locale, Intl0Rec* out) {
  auto symbols = Symbols(locale);
  if (!symbols) return false;
  // Whatever the locale data cannot supply below stays zero, so later steps only fill in what they
  // find.
  std::memset(out, 0, sizeof *out);
  using DFS = icu::DecimalFormatSymbols;
  // The table has one byte for each separator, so only the symbol's first character is used.
  out->decimalPt = MacRomanByte(Symbol(*symbols, DFS::kDecimalSeparatorSymbol).char32At(0));
  out->thousSep = MacRomanByte(Symbol(*symbols, DFS::kGroupingSeparatorSymbol).char32At(0));
  // The list separator: the one the locale's spreadsheets use.
  out->listSep = out->decimalPt == ',' ? ';' : ',';
  // At most three bytes: "$" is stored as '$' and two zeros, and a longer symbol is cut.
  MacRomanBytes(Symbol(*symbols, DFS::kCurrencySymbol), out->currSym, 3);

  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> currency(
      icu::NumberFormat::createInstance(L(locale), UNUM_CURRENCY, status));
  if (auto* d = dynamic_cast<icu::DecimalFormat*>(currency.get())) {
    icu::UnicodeString pattern;
    d->toPattern(pattern);
    // Position 0 means the currency sign leads, as in "¤#,##0.00"; in "#,##0.00 ¤" it follows and
    // the bit stays clear.
    if (pattern.indexOf(char16_t(0x00A4)) == 0) out->currFmt |= 0x10;  // symbol leads
  }

  std::string shortDate = DatePatternFor(locale, kDateShort, kDateNone);
  // The first character that is neither a letter nor a quote is the separator: '/' in "M/d/yy",
  // '.' in "dd.MM.yy".
  for (char c : shortDate)
    if (!std::isalpha(uint8_t(c)) && c != '\'') { out->dateSep = uint8_t(c); break; }
  std::string shortTime = DatePatternFor(locale, kDateNone, kDateShort);
  // A lower-case 'h' in the pattern marks a 12-hour clock, stored as 255; without one the value is
  // 0.
  out->timeCycle = shortTime.find('h') != std::string::npos ? 255 : 0;
  size_t hour = shortTime.find_first_of("hHkK");
  if (hour != std::string::npos) {
    // The separator is whatever follows the run of hour letters: in "h:mm a" the hour is at 0 and
    // the ':' at 1.
    size_t sep = shortTime.find_first_not_of("hHkK", hour);
    if (sep != std::string::npos) out->timeSep = uint8_t(shortTime[sep]);
  }

  status = U_ZERO_ERROR;
  icu::DateFormatSymbols dates(L(locale), status);
  if (U_SUCCESS(status)) {
    int32_t n = 0;
    const icu::UnicodeString* ampm = dates.getAmPmStrings(n);
    if (n >= 2) {
      // ICU lists the morning string first. "AM" fills two of the four bytes and leaves the others
      // zero.
      MacRomanBytes(ampm[0], out->mornStr, 4);
      MacRomanBytes(ampm[1], out->eveStr, 4);
    }
  }
  status = U_ZERO_ERROR;
  UMeasurementSystem system = ulocdata_getMeasurementSystem(locale.c_str(), &status);
  // Only the SI system counts as metric. ICU reports separate systems for the US and the UK, so
  // both give 0, as does a failed lookup.
  out->metricSys = U_SUCCESS(status) && system == UMS_SI ? 255 : 0;
  const icu::Locale named = L(locale);
  for (const RegionCode& r : kRegionCodes)
    if (std::strcmp(r.country, named.getCountry()) == 0) out->intl0Vers = r.code;
  return true;
}

bool GetIntl1(const std::string& locale, Intl1Rec* out) {
  UErrorCode status = U_ZERO_ERROR;
  icu::DateFormatSymbols dates(L(locale), status);
  if (U_FAILURE(status)) return false;
  // Cleared only after the symbols were loaded, so a failure leaves the caller's record as it was.
  std::memset(out, 0, sizeof *out);
  int32_t n = 0;
  const icu::UnicodeString* days = dates.getWeekdays(n);  // index 1 is Sunday
  // Shifts ICU's numbering down by one, so days[0] is Sunday. Both bounds are checked, and names
  // longer than 15 bytes are cut.
  for (int i = 0; i < 7 && i + 1 < n; i++) MacRomanPString(days[i + 1], out->days[i]);
  const icu::UnicodeString* months = dates.getMonths(n);
  // getMonths has set n anew. At most 12 names are copied even if the locale's calendar has more.
  for (int i = 0; i < 12 && i < n; i++) MacRomanPString(months[i], out->months[i]);
  out->abbrLen = 3;
  return true;
}

bool GetNumberParts(const std::string& locale, NumberParts* out) {
  auto symbols = Symbols(locale);
  if (!symbols) return false;
  std::memset(out, 0, sizeof *out);
  using DFS = icu::DecimalFormatSymbols;
  auto one = [&](DFS::ENumberFormatSymbol which) {
    // Takes the first character as one MacRoman byte and widens it to the table's 16-bit entries.
    return uint16_t(MacRomanByte(Symbol(*symbols, which).char32At(0)));
  };
  out->version = 1;
  out->data[kTokLeftQuote] = '\'';
  out->data[kTokRightQuote] = '\'';
  out->data[kTokLeadPlacer] = '^';
  out->data[kTokLeader] = '*';
  out->data[kTokNonLeader] = '#';
  out->data[kTokZeroLead] = '0';
  out->data[kTokPercent] = one(DFS::kPercentSymbol);
  out->data[kTokPlusSign] = one(DFS::kPlusSignSymbol);
  out->data[kTokMinusSign] = one(DFS::kMinusSignSymbol);
  out->data[kTokThousands] = one(DFS::kGroupingSeparatorSymbol);
  out->data[kTokSeparator] = ';';
  out->data[kTokEscape] = '\\';
  out->data[kTokDecPoint] = one(DFS::kDecimalSeparatorSymbol);
  icu::UnicodeString exponent = Symbol(*symbols, DFS::kExponentialSymbol);
  // These entries hold a single character, so a longer exponent symbol gives only its first here;
  // the parts filled below hold more of it.
  out->data[kTokEPlus] = MacRomanByte(exponent.char32At(0));
  out->data[kTokEMinus] = MacRomanByte(exponent.char32At(0));
  // Copies up to nine characters of the exponent symbol and then the sign, if there is one, so at
  // most ten entries are used.
  auto fill = [&](NumberPartsSymbols* s, uint16_t sign) {
    int n = 0;
    for (int32_t k = 0; k < exponent.length() && n < 9; k = exponent.moveIndex32(k, 1))
      s->data[n++] = MacRomanByte(exponent.char32At(k));
    if (sign) s->data[n++] = sign;
    // The size is the index of the last entry, not the count: "E" with '+' fills two entries and
    // stores 1, and "E" alone stores 0. The digit table below follows the same rule, with 9 for
    // ten digits.
    s->size = int16_t(n - 1);
  };
  fill(&out->pePlus, out->data[kTokPlusSign]);
  fill(&out->peMinus, out->data[kTokMinusSign]);
  fill(&out->peMinPlus, 0);
  // The digits are always ASCII '0' to '9', whatever digits the locale uses.
  for (int i = 0; i < 10; i++) out->altNumTable.data[i] = uint16_t('0' + i);
  out->altNumTable.size = 9;
  return true;
}

// --- the international tokenizer ---------------------------------------------------

namespace {

int16_t PunctuationKind(uint8_t c) {
  // These numbers are both the token kinds written to the list and the codes that the TokenBlock's
  // delimiters, comment marks, escape and decimal point are compared with, so a change here
  // affects both. 0 means no punctuation known here.
  switch (c) {
    case '(': return 16; case ')': return 17; case '[': return 18; case ']': return 19;
    case '{': return 20; case '}': return 21;
    case '+': return 24; case '-': return 25; case '*': return 26; case '/': return 29;
    case '\\': return 30; case '<': return 31; case '>': return 32; case '=': return 33;
    case '!': return 43; case '~': return 44; case ',': return 45; case '.': return 46;
    case '"': return 51; case '\'': return 52; case ';': return 53; case '%': return 54;
    case '^': return 55; case '_': return 56; case '&': return 57; case '@': return 58;
    case '|': return 59; case '?': return 60; case ':': return 68; case '#': return 69;
    case '$': return 70;
    default: return 0;
  }
}

// Bytes from 0x80 up count as letters, so accented and multi-byte characters stay inside a word
// instead of splitting it.
bool IsAlpha(uint8_t c) { return std::isalpha(c) || c >= 0x80; }

}  // namespace

int16_t IntlTokenize(TokenBlock* b) {
  const char* p = b->source;
  const char* end = b->source + b->sourceLength;
  int16_t decimal = b->decimalCode;
  int16_t openDelimiter = -2;  // the closing kind while inside a literal
  // Appends after the tokens already counted in tokenCount, which is not reset here; the caller
  // sets it before the call. A token records its place and length in the source. Nothing is
  // written once the list is full.
  auto emit = [&](int16_t kind, const char* at, int32_t length) {
    if (b->tokenCount >= b->tokenLength) return false;
    b->tokenList[b->tokenCount++] = IntlToken{kind, at, length, 0};
    return true;
  };
  while (p < end) {
    // Answers 1 when text is left but the list is full. Past this check one slot is free, which
    // suffices for every branch but the literal's.
    if (b->tokenCount >= b->tokenLength) return 1;
    const char* start = p;
    uint8_t c = uint8_t(*p);
    if (openDelimiter != -2) {
      // The literal's text, then its closing delimiter.
      while (p < end && PunctuationKind(uint8_t(*p)) != openDelimiter) p++;
      // The closing delimiter never came: answer 3, with no token for the unfinished text.
      if (p == end) return 3;
      // A literal needs two slots, text and closing delimiter; checking first avoids storing one
      // without the other.
      if (b->tokenLength - b->tokenCount < 2) return 1;
      // Two delimiters in a row give a text token of length 0.
      emit(9, start, int32_t(p - start));
      emit(3, p, 1);
      p++;
      openDelimiter = -2;
      continue;
    }
    // Kind 0 is excluded from the comment, escape and delimiter tests below, so that an unset code
    // of 0 cannot match ordinary characters.
    int16_t kind = PunctuationKind(c);
    // Comments run to the end of the line and make no tokens.
    if (kind && b->leftComment[0] == kind && b->leftComment[1] != -2 && p + 1 < end &&
        PunctuationKind(uint8_t(p[1])) == b->leftComment[1]) {
      while (p < end && *p != '\r' && *p != '\n') p++;
      // The line end itself is not consumed, so the next round gives it its own token.
      continue;
    }
    // Only the escape character becomes a token; the one after it is read as usual in the next
    // round.
    if (kind && kind == b->escapeCode) {
      emit(10, p, 1);
      p++;
      continue;
    }
    bool opened = false;
    // Up to two kinds of literal can be set. The matching right delimiter is remembered, so one
    // kind's closing mark is plain text inside the other.
    for (int i = 0; i < 2; i++) {
      if (kind && b->leftDelims[i] == kind) {
        emit(2, p, 1);
        p++;
        openDelimiter = b->rightDelims[i];
        opened = true;
        break;
      }
    }
    if (opened) continue;
    // Each character is a token of its own, so a CR LF pair gives two.
    if (c == '\r' || c == '\n') {
      p++;
      emit(6, start, 1);
    } else if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
      while (p < end && (*p == ' ' || *p == '\t' || *p == '\f' || *p == '\v')) p++;
      emit(1, start, int32_t(p - start));
    } else if (IsAlpha(c)) {
      // With doAlphanumeric, "A1" is one token of kind 4; without it, "A" has kind 4 and "1"
      // follows with kind 5.
      while (p < end && (IsAlpha(uint8_t(*p)) ||
                         (b->doAlphanumeric && std::isdigit(uint8_t(*p)))))
        p++;
      emit(4, start, int32_t(p - start));
    } else if (std::isdigit(c)) {
      while (p < end && std::isdigit(uint8_t(*p))) p++;
      int16_t k = 5;
      // The decimal point joins the number only when a digit follows. With '.' as the decimal,
      // "3.14" is one token of kind 12 and length 4, while "3." gives kind 5 and then the point
      // alone. "1.2.3" splits into "1.2", "." and "3", since one point is taken at most.
      if (p + 1 < end && PunctuationKind(uint8_t(*p)) == decimal && std::isdigit(uint8_t(p[1]))) {
        p++;
        while (p < end && std::isdigit(uint8_t(*p))) p++;
        k = 12;
      }
      emit(k, start, int32_t(p - start));
    } else {
      p++;
      // Characters the table does not know are still passed on, as tokens of kind 0 and length 1.
      emit(kind, start, 1);
    }
  }
  // Reached with a literal still open when the source ends right after an opening delimiter; that
  // is answered like any unclosed literal.
  return openDelimiter != -2 ? 3 : 0;
}

}  // namespace cf
