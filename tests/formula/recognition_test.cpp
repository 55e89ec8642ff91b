// Typed text recognised as numbers, dates and times, through StrData.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "formula/formatcodes.h"
#include "formula/localeformat.h"
#include "formula/strdata.h"
#include "foundation/maths.h"
#include "locale_fixture.h"

namespace {

struct Scan {
  int16_t kind;
  StrDataRec rec;
  uint16_t bytes8and9;  // as they were before the call
};

Scan ScanText(const std::string& text) {
  char buffer[256] = {0};
  std::memset(buffer, 0x5A, sizeof buffer);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  Scan s;
  std::memcpy(&s.bytes8and9, buffer + 8, 2);
  s.kind = StrData(buffer);
  std::memcpy(&s.rec, buffer, sizeof s.rec);
  return s;
}

struct NumberCase {
  const char* locale;
  const char* text;
  int16_t kind;
  double value;
  uint16_t code;
};

TEST(StrData, RecognisesNumbersWithTheFormatThatMatched) {
  const NumberCase cases[] = {
      {"en_US", "1,234.5", 257, 1234.5, 0x000C},
      {"de_DE", "1.234,5", 257, 1234.5, 0x000C},
      {"en_US", "2008", 257, 2008, 0x000C},  // a number, never the year alone
      {"en_US", "12", 257, 12, 0x000C},
      {"en_US", "5%", 259, 0.05, 0x020C},
      {"en_US", "1.5E-3", 258, 0.0015, 0x030C},
      {"de_DE", "1,5E-3", 258, 0.0015, 0x030C},
      {"en_US", "$1,234.50", 257, 1234.5, 0x010C},
      {"en_US", "+42", 257, 42, 0x000C},
      {"en_US", "42+", 257, 42, 0x000C},
      {"en_US", "  -7.25 ", 257, -7.25, 0x000C},
  };
  for (const NumberCase& c : cases) {
    StartFormatsIn(c.locale);
    Scan s = ScanText(c.text);
    EXPECT_EQ(s.kind, c.kind) << c.locale << " " << c.text;
    EXPECT_DOUBLE_EQ(s.rec.value, c.value) << c.locale << " " << c.text;
    EXPECT_EQ(s.rec.format, c.code) << c.locale << " " << c.text;
    EXPECT_EQ(s.rec.localeID, 0u);
    EXPECT_EQ(s.rec.passThrough, s.bytes8and9) << "the two bytes are left as they are";
  }
}

TEST(StrData, UnrecognisedTextLeavesTheBufferUntouched) {
  StartFormatsIn("en_US");
  for (const char* text : {"", "   ", "hello", "1,2,3x", "12 apples"}) {
    char buffer[32];
    std::memset(buffer, 0x5A, sizeof buffer);
    std::strcpy(buffer, text);
    char before[32];
    std::memcpy(before, buffer, sizeof buffer);
    EXPECT_EQ(StrData(buffer, sizeof buffer), 0) << text;
    EXPECT_EQ(std::memcmp(before, buffer, sizeof buffer), 0) << text;
  }
}

// What StrData answers for a trimmed text, by the plain reading or by the
// date and number searches.
struct Answer {
  bool found = false;
  double value = 0;
  int16_t kind = 0;
  uint16_t code = 0;

  bool operator==(const Answer& o) const {
    return found == o.found && std::memcmp(&value, &o.value, sizeof value) == 0 &&
           kind == o.kind && code == o.code;
  }
};

Answer Plain(const std::string& text) {
  Answer a;
  a.found = FindPlainNumber(text, cf::CurrentLocale(), &a.value, &a.kind, &a.code);
  return a;
}

Answer Searched(const std::string& text) {
  Answer a;
  const std::string& locale = cf::CurrentLocale();
  a.found = FindDateInString(text, locale, &a.value, &a.kind, &a.code) ||
            FindNumberInString(text, locale, &a.value, &a.kind, &a.code);
  return a;
}

std::string Describe(const Answer& a) {
  if (!a.found) return "none";
  char out[64];
  std::snprintf(out, sizeof out, "%a kind %d code %#x", a.value, a.kind, a.code);
  return out;
}

// The plain reading takes the common case and answers exactly as the
// searches do; every other text it leaves to them.
TEST(StrData, PlainNumbersReadAsTheSearchesReadThem) {
  const std::string digits99(99, '7'), digits101(101, '3');
  const char* const texts[] = {
      "0", "-0", "7", "-7", "007", "000", "0.5", "-0.5", "0.000", "-0.000", "2.5", "0.125",
      "1234", "1234.5", "1234,5", "1,234", "1.234", "1,234.5", "1.234,5", "-1,000,000.25",
      "-1.000.000,25", "1,234,567.891", "1.234.567,891", "12,345", "123,456", "1234,567",
      "1234.567", "0,123", "0.123", "00,123", "1,23", "1.23", "1,2345", "1.2345", "1,234,56",
      "1.234.56", "1,234.", "1.234,", "1.", "1,", ".5", ",5", "-.5", "--5", "-", "5-", "1-2",
      "+5", "5+", "++5", "+-5", "-+5", "1.2.3", "1,2,3", "1,5,5", "1e5", "1E5", "1.5E3",
      "1,5E3", "E5", "12345678901234567890", "123456789012345678901234567890.5",
      "0.1000000000000000055511151231257827", "9007199254740993", "9007199254740993,0",
      "9007199254740993.0", "0.30000000000000004", "0,30000000000000004",
      "179769313486231570000000000000", "4.9406564584124654E-324"};
  // en_US_POSIX is what the C and C.UTF-8 locales of servers come to: its
  // formatter groups no thousands, but numbers there read as in en_US.
  for (const char* locale : {"en_US", "de_DE", "en_US_POSIX"}) {
    StartFormatsIn(locale);
    std::vector<std::string> all(std::begin(texts), std::end(texts));
    all.push_back(digits99);
    all.push_back(digits101);
    all.push_back("-" + digits99 + ".5");
    int plain = 0;
    for (const std::string& text : all) {
      Answer p = Plain(text);
      if (!p.found) continue;
      plain++;
      EXPECT_EQ(Describe(p), Describe(Searched(text))) << locale << " \"" << text << "\"";
    }
    EXPECT_GT(plain, 20) << locale;
    // The common case is taken; a separator out of place is left alone.
    const int which = std::string(locale) == "de_DE" ? 0 : std::string(locale) == "en_US" ? 1 : 2;
    const char* const taken[3][3] = {
        {"1234,5", "-1.234,5", "0,5"}, {"1234.5", "-1,234.5", "0.5"}, {"1,234.5", "-1234567.5", "0.5"}};
    const char* const left[3][3] = {{"1.5", "1,", "1e5"}, {"1,5", "1.", "1e5"}, {"1,5", "1.", "1e5"}};
    for (const char* text : taken[which]) EXPECT_TRUE(Plain(text).found) << locale << " " << text;
    for (const char* text : left[which]) EXPECT_FALSE(Plain(text).found) << locale << " " << text;
  }
}

// The same over many texts made up of digits, signs and both separators.
TEST(StrData, PlainNumbersAgreeWithTheSearchesOverMadeUpTexts) {
  std::mt19937 random(48);
  auto digits = [&](int most) {
    std::string s;
    for (int n = 1 + int(random() % unsigned(most)); n > 0; n--) s += char('0' + random() % 10);
    return s;
  };
  for (const char* locale : {"en_US", "de_DE", "en_US_POSIX"}) {
    StartFormatsIn(locale);
    int plain = 0;
    for (int i = 0; i < 1500; i++) {
      std::string text = random() % 4 == 0 ? "-" : random() % 8 == 0 ? "+" : "";
      const char separators[] = {',', '.'};
      if (random() % 2) {
        text += digits(3);
        for (int groups = int(random() % 4); groups > 0; groups--)
          text += separators[random() % 2] + digits(random() % 4 ? 3 : 4);
      } else {
        text += digits(20);
      }
      if (random() % 2) text += separators[random() % 2] + digits(20);
      Answer p = Plain(text);
      if (!p.found) continue;
      plain++;
      EXPECT_EQ(Describe(p), Describe(Searched(text))) << locale << " \"" << text << "\"";
    }
    EXPECT_GT(plain, 300) << locale;
  }
}

struct DateCase {
  const char* locale;
  const char* text;
  int16_t kind;
  double value;
};

TEST(StrData, RecognisesDatesAndTimes) {
  const DateCase cases[] = {
      {"en_US", "12/31/08", 260, Seconds1904(2008, 12, 31)},
      {"en_US", "1/15/2024", 260, Seconds1904(2024, 1, 15)},
      {"de_DE", "31. Dezember 2008", 260, Seconds1904(2008, 12, 31)},
      {"en_US", "Dec 31, 2008", 260, Seconds1904(2008, 12, 31)},
      {"en_US", "3:45:30 PM 12/31/08", 262, Seconds1904(2008, 12, 31, 15, 45, 30)},
      // Date first, time behind: retried with the parts swapped.
      {"en_US", "12/31/08 3:45 PM", 262, Seconds1904(2008, 12, 31, 15, 45)},
      {"de_DE", "31.12.08 15:45", 262, Seconds1904(2008, 12, 31, 15, 45)},
      // A day's name first, read whole only when swapped behind the time
      // (the day of the week alone counts from the first Thursday of 1970).
      {"en_US", "Thu 3:45 PM", 262, Seconds1904(1970, 1, 1, 15, 45)},
      {"en_US", "1/1/1904", 260, 0},  // the first second of the count is a date too
      {"en_US", "1/1/70", 260, Seconds1904(1970, 1, 1)},
      {"en_US", "Jan 5, 1970", 260, Seconds1904(1970, 1, 5)},
      // Any year, not only 1904 to 2040.
      {"en_US", "1-Jun-1850", 260, Seconds1904(1850, 6, 1)},
      {"en_US", "1-Jun-2100", 260, Seconds1904(2100, 6, 1)},
  };
  for (const DateCase& c : cases) {
    StartFormatsIn(c.locale);
    Scan s = ScanText(c.text);
    EXPECT_EQ(s.kind, c.kind) << c.locale << " " << c.text;
    EXPECT_DOUBLE_EQ(s.rec.value, c.value) << c.locale << " " << c.text;
    EXPECT_TRUE(s.rec.format & 0x8000) << c.text;
    EXPECT_EQ(s.rec.format & 0xFF, 0) << c.text;
  }
}

// The date formatters are made at the first text that is not a plain
// number: plain numbers in a new locale leave them to be made for it, not
// kept from the locale before.
TEST(StrData, DatesFollowTheLocaleAfterPlainNumbersAlone) {
  StartFormatsIn("en_US");
  EXPECT_EQ(ScanText("12/31/08").kind, 260);
  StartFormatsIn("de_DE");
  EXPECT_NE(ScanText("12").kind, 0);
  EXPECT_NE(ScanText("-3,5").kind, 0);
  const Scan german = ScanText("31. Dezember 2008");
  EXPECT_EQ(german.kind, 260);
  EXPECT_DOUBLE_EQ(german.rec.value, Seconds1904(2008, 12, 31));
  StartFormatsIn("en_US");
  EXPECT_EQ(ScanText("7").kind, ScanText("8").kind);
  const Scan american = ScanText("12/31/08");
  EXPECT_EQ(american.kind, 260);
  EXPECT_DOUBLE_EQ(american.rec.value, Seconds1904(2008, 12, 31));
}

// A month name alone, which holds no digit, is a date when the formatter
// writes that date back as typed (any letter case): the full name by the
// month-name code, the short one by the short code, and it shows as the
// same word. A word no formatter writes back stays text.
TEST(StrData, AMonthNameAloneIsADateThatShowsAsTyped) {
  struct Case {
    const char* locale;
    const char* typed;
    uint16_t code;
    const char* shown;
  } cases[] = {
      {"en_US", "DECEMBER", 0x8A00, "December"},
      {"en_US", "december", 0x8A00, "December"},
      {"en_US", "Dec", 0x8B00, "Dec"},
      {"en_US", "March", 0x8A00, "March"},
      {"de_DE", "Dezember", 0x8A00, "Dezember"},
  };
  for (const Case& c : cases) {
    StartFormatsIn(c.locale);
    const Scan s = ScanText(c.typed);
    EXPECT_EQ(s.kind, 260) << c.locale << " " << c.typed;
    EXPECT_EQ(s.rec.format, c.code) << c.locale << " " << c.typed;
    double value = s.rec.value;
    char text[256] = {};
    NewFormatANumber(&value, text, s.rec.format, 0, nullptr);
    EXPECT_STREQ(text, c.shown) << c.locale << " " << c.typed;
  }
  StartFormatsIn("en_US");
  for (const char* text : {"Decembers", "Dezember", "Mayday"}) EXPECT_EQ(ScanText(text).kind, 0) << text;
}

TEST(StrData, ATimeAloneIsATime) {
  StartFormatsIn("en_US");
  Scan s = ScanText("3:45 PM");
  EXPECT_EQ(s.kind, 261);
  EXPECT_EQ(s.rec.format & 0x0F00, 0);
  EXPECT_DOUBLE_EQ(std::fmod(s.rec.value, 86400.0), 15 * 3600 + 45 * 60);
}

// The date search passes a pattern by, without a formatter, when the text
// cannot open as the pattern does; a parse by a new formatter of that
// pattern reads no date from such a text, for every pattern of the tables
// and a few more of numbers, months and days first, over words, names of
// months and days whole, cut short, in other cases and with more behind,
// numbers and signs.
TEST(DateRecognition, APatternPassedByReadsNoDateFromTheText) {
  struct Dispose {
    void operator()(cf::DateFormatter* f) const { cf::DisposeDateFormatter(f); }
  };
  using Formatter = std::unique_ptr<cf::DateFormatter, Dispose>;
  const char* const fixed[] = {
      "A", "a", "B", "X", "Temperature", "Sales 2021", "Q1", "x1", "1x", "7", "07", "-5", "+5", "NaN",
      "nan", "NAN", "Infinity", "inf", "\xE2\x88\x9E", "E5", "e", "$", "%", ".", ",", "-", "+", "AM", "pm",
      "Sept", "sept.", "Sep.", "Mai", "mai", "MAY", "Ma", "J", "Ju", "Jun.", "Dezember", "Dez.", "Mrz",
      "M\xC3\xA4rz", "\xC3\x9F", "Stra\xC3\x9F" "e", " 5", "\t5", "\xC2\xA0" "5", "\xEF\xBC\x93",
      "\xD9\xA3", "12/31/08", "3:45 PM", "31.12.08 15:45", "Dec 31, 2008", "1-Jun-1850", "Thursday",
      "thu", "Donnerstag", "janv.", "f\xC3\xA9vr.", "ao\xC3\xBBt", "N/A", "n.a.", "--", "TOTAL"};
  const std::string extra[] = {"MM/dd", "M.d", "MMdd", "HHmm", "dd.MM.yy", "y-MM-dd", "K:mm a", "kk:mm",
                               "ss", "SSS", "M", "MMM d", "LLLL", "MMMMM", "EEEEE", "EEEEEE", "E d"};
  int passed = 0, namesFirst = 0;
  for (const char* locale : {"en_US", "en_US_POSIX", "de_DE", "fr_FR", "es_ES", "ru_RU", "ja_JP", "ar_EG"}) {
    StartFormatsIn(locale);
    Formatter blank(cf::NewSharingDateFormatter(locale));
    ASSERT_TRUE(blank) << locale;
    std::vector<std::string> texts(std::begin(fixed), std::end(fixed));
    for (const char* names : {"MMMM", "MMM", "MMMMM", "EEEE", "EEE", "EEEEE", "EEEEEE"}) {
      Formatter f(cf::NewDateFormatter(locale, cf::kDateNone, cf::kDateNone));
      cf::SetPattern(f.get(), names);
      for (int month = 1; month <= 12; month++) {
        const std::string name = cf::FormatDate(f.get(), Seconds1904(2021, month, 15 + month % 7));
        std::string upper = name, lower = name;
        for (char& c : upper) c = char(std::toupper((unsigned char)c));
        for (char& c : lower) c = char(std::tolower((unsigned char)c));
        for (const std::string& t : {name, upper, lower, name.substr(0, 1), name.substr(0, 2),
                                     name.substr(0, name.size() - 1), name + ".", name + " 5",
                                     name + "5, 2020", name + "-2021", "5 " + name})
          texts.push_back(t);
      }
    }
    std::vector<std::pair<std::string, Formatter>> patterns;
    auto add = [&](Formatter f) {
      const std::string pattern = cf::PatternOf(f.get());
      for (const auto& known : patterns)
        if (known.first == pattern) return;
      patterns.emplace_back(pattern, std::move(f));
    };
    for (int r = 0; r < 7; r++)
      for (int c = 0; c < 15; c++) add(Formatter(DateFormatterFromFormat(uint16_t((0x80 + 16 * r + c) << 8), locale)));
    for (const std::string& pattern : extra) {
      Formatter f(cf::NewDateFormatter(locale, cf::kDateNone, cf::kDateNone));
      cf::SetPattern(f.get(), pattern);
      add(std::move(f));
    }
    for (const std::string& text : texts) {
      const cf::DateTextStart start = cf::StartOfDateText(blank.get(), text);
      for (const auto& [pattern, f] : patterns) {
        if (cf::PatternMayRead(pattern, start)) continue;
        passed++;
        if (pattern[0] == 'M' || pattern[0] == 'E') namesFirst++;
        double seconds = 0;
        size_t consumed = 0;
        EXPECT_FALSE(cf::ParseDate(f.get(), text, &seconds, &consumed))
            << locale << " \"" << pattern << "\" \"" << text << "\"";
      }
    }
  }
  EXPECT_GT(passed, 10000);
  EXPECT_GT(namesFirst, 2000);
}

TEST(DateRecognition, CodeAndKindFromTheMatchingFormatter) {
  EXPECT_EQ(WhatWasItFromFormat(0x91), 262);
  EXPECT_EQ(WhatWasItFromFormat(0x80), 262);  // medium time and short date
  EXPECT_EQ(WhatWasItFromFormat(0x90), 261);
  EXPECT_EQ(WhatWasItFromFormat(0x81), 260);
  EXPECT_TRUE(JustANumber("1,234.5e+3"));
  EXPECT_TRUE(JustANumber(""));
  EXPECT_FALSE(JustANumber("1/2"));
}

TEST(Intl0Tokens, ClassifiesSeparatorsAndDayPeriods) {
  StartFormatsIn("en_US");
  struct {
    const char* text;
    int16_t kind;
    int16_t cls;
  } cases[] = {
      {",", 45, 1}, {":", 68, 2}, {";", 53, 7}, {"$", 70, 3},
      {"am", 4, 4}, {"PM", 4, 5}, {"hello", 4, 0}, {"x", 4, 0},
  };
  for (const auto& c : cases) {
    LexToken t{c.kind, c.text, int32_t(std::strlen(c.text)), 0};
    EXPECT_EQ(Intl0Tokens(&t), c.cls) << c.text;
  }
}

TEST(NumberParts, SymbolsAndExponentStrings) {
  StartFormatsIn("de_DE");
  char text[32];
  EXPECT_EQ(NPartsString(text, cf::kTokDecPoint), 0);
  EXPECT_STREQ(text, ",");
  NPartsString(text, cf::kTokMinusSign);
  EXPECT_STREQ(text, "-");
  EXPECT_EQ(NPartsString(text, 31), kIntlResourceMissing);
  EXPECT_STREQ(text, "");
  NPartsEString(text, 1);
  EXPECT_STREQ(text, "E+");
  NPartsEString(text, -1);
  EXPECT_STREQ(text, "E-");
  NPartsEString(text, 0);
  EXPECT_STREQ(text, "E");
}

TEST(StrData, NumberScanningReadsTheLocalesDecimalSeparator) {
  StartFormatsIn("de_DE");
  char text[] = "1,5";
  double v = 0;
  EXPECT_EQ(str2ext(text, &v), 0);
  EXPECT_DOUBLE_EQ(v, 1.5);
  StartFormatsIn("en_US");
  char english[] = "2.25";
  EXPECT_EQ(str2ext(english, &v), 0);
  EXPECT_DOUBLE_EQ(v, 2.25);
}

TEST(IPower, IntegerPowersBySquaring) {
  struct {
    double base;
    int32_t exponent;
    double result;
  } cases[] = {{2, -3, 0.125}, {2, 0, 1}, {0, 0, 1}, {3, 5, 243}, {10, 22, 1e22}, {-2, 3, -8},
               {10, -320, 0x0.00000000007e8p-1022}, {2, -1074, 0x0.0000000000001p-1022},
               {10, -31, 0x1.039d66589688fp-103}, {10, -45, 0x1.6d601ad376ad9p-150}, {3, -7, 0x1.df75680feb65ep-12}};
  for (const auto& c : cases) {
    double b = c.base;
    IPower(&b, &c.exponent);
    EXPECT_EQ(b, c.result) << c.base << "^" << c.exponent;
    EXPECT_EQ(b, IntExp(c.base, c.exponent)) << "the foundation's integer power agrees";
  }
}

}  // namespace
