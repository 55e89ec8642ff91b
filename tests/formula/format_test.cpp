// Values turned into text by format code and locale, the general form, and
// format strings compiled into canonical records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "formula/format_value.h"
#include "formula/formatcodes.h"
#include "formula/localeformat.h"
#include "foundation/liststore.h"
#include "locale_fixture.h"
#include "tests/foundation/edition_fixture.h"

namespace {

std::string Format(double value, uint16_t code, uint32_t lcid = 0) {
  char text[256];
  EXPECT_EQ(NewFormatANumber(&value, text, code, lcid, nullptr), 0);
  return text;
}

struct FormatCase {
  uint16_t code;
  double value;
  const char* enUS;
  const char* deDE;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kAfternoon = Seconds1904(2008, 12, 31, 15, 45, 30);

const FormatCase kCases[] = {
    {1551, 2.5, "2.500000000000000", "2,500000000000000"},  // the default code
    {0x0000, 2.5, "2.5", "2,5"},                             // general
    {0x0000, 1234567.125, "1234567.125", "1234567,125"},
    {0x0000, -2.5e-300, "-2.5E-300", "-2,5E-300"},           // beyond 24 fraction digits
    {0x0000, 1e-30, "1E-30", "1E-30"},
    {0x0000, 0.000125, "0.000125", "0,000125"},
    {0x0000, -1.7e308, "-1.7E+308", "-1,7E+308"},           // beyond the text's 255 bytes
    {0x0000, 1e100, "1E+100", "1E+100"},                     // beyond 24 integer digits
    {0x0000, 1e23, "100000000000000000000000", "100000000000000000000000"},
    {0x0602, 1234.5, "1234.50", "1234,50"},                  // fixed
    {0x0600, 1234.5, "1234", "1234"},                        // no separator at 0 decimals
    {0x1602, 1234.5, "1,234.50", "1.234,50"},                // grouping
    {0x4602, -3, "(3.00)", "(3,00)"},                        // parentheses
    {0x0602, -3, "-3.00", "-3,00"},
    {0x0201, 0.125, "12.5%", "12,5\u00A0%"},                 // percent
    {0x0302, 12345, "1.23E+4", "1,23E+4"},                   // scientific with its plus
    {0x0302, 0.00012345, "1.23E-4", "1,23E-4"},
    {0x0402, 12345, "12.3E+3", "12,3E+3"},                   // engineering
    {0x0D02, 12345, "1.23x10|++4", "1,23x10|++4"},           // times-ten
    {0x0102, 1234.5, "$1234.50", "1234,50\u00A0\u20AC"},     // currency
    {0x1102, 1234.5, "$1,234.50", "1.234,50\u00A0\u20AC"},
    {0x01FF, 1234, "1234", "1234"},                          // automatic: kind dropped
    {0x01FF, -12345, "-12345", "-12345"},                    // six characters stay plain
    {0x01FF, 1234567, "1.235x10|++6", "1,235x10|++6"},       // seven switch to times-ten
    {1551, kNaN, "NaN", "NaN"},
    {1551, -kNaN, "NaN", "NaN"},                             // 0/0 on this machine: the sign is no part of it
    {0x0000, -kNaN, "NaN", "NaN"},
    {0x8000, kAfternoon, "3:45:30 PM 12/31/08", "15:45:30 31.12.08"},  // time, then date
    {0x80FE, kAfternoon, "3:45:30 PM 12/31/08", "15:45:30 31.12.08"},  // decimals ignored
    {0x8A00, kAfternoon, "December", "Dezember"},            // month name only
    {0xB000, kAfternoon, "15:45", "15:45"},                  // 24-hour, no day period
    {0x9000, kAfternoon, "3:45 PM", "03:45"},                // 12-hour clock
    {0xD000, kAfternoon, "45:30", "45:30"},                  // minutes and seconds
    {0x8600, kAfternoon, "31-Dec-2008", "31-Dez.-2008"},
    {0x8500, kAfternoon, "Wed, Dec 31, 2008", "Mi., 31. Dez. 2008"},
    {0xF000, 2.5, "2.500000000000000", "2,500000000000000"}, // no pattern: the default code
};

TEST(NewFormatANumber, FormatsByCodeAndLocale) {
  for (const char* locale : {"en_US", "de_DE"}) {
    StartFormatsIn(locale);
    for (const FormatCase& c : kCases)
      EXPECT_EQ(Format(c.value, c.code), std::string(locale[0] == 'e' ? c.enUS : c.deDE))
          << locale << " code 0x" << std::hex << c.code << " value " << c.value;
  }
}

TEST(NewFormatANumber, CurrencyFollowsTheValuesLocaleIdentifier) {
  StartFormatsIn("en_US");
  EXPECT_EQ(Format(2.5, 0x0102, 1031), "\u20AC2.50");  // German: euros in English form
  EXPECT_EQ(Format(2.5, 0x0102, 2057), "\u00A32.50");  // British pounds
  EXPECT_EQ(Format(2.5, 0x0102, 0x7FFF), "$2.50");    // unknown: the display locale's
  EXPECT_EQ(CreateLocaleWithLCID(1033), "en_US");
}

// Dates are whole doubles: years before 1904 and after 2040 do not wrap.
// A cell's text takes the place of its value: the value, code and locale
// identifier must all be read before the text is written over them.
TEST(FormatNumber, WritesTheCellsTextOverItsValue) {
  StartFormatsIn("en_US");
  tCell cell{};
  cell.flags = kCellValue | kCellFormat;
  cell.number.value = 1234.5;
  cell.number.formatCode = 0x1602;
  FormatNumber(&cell);
  EXPECT_STREQ(cell.text, "1,234.50");

  cell.number.value = 1234.5;
  cell.number.formatCode = 0x1102;
  cell.number.formatExtra = 1031;  // German: euros in English form
  FormatNumber(&cell);
  EXPECT_STREQ(cell.text, "\u20AC1,234.50");

  char text[256];
  FormatValue(2.5, 0, text);
  EXPECT_STREQ(text, "2.5");
}

TEST(NewFormatANumber, DatesOutsideThe32BitRange) {
  StartFormatsIn("en_US");
  EXPECT_EQ(Format(Seconds1904(1850, 6, 1), 0x8600), "1-Jun-1850");
  EXPECT_EQ(Format(Seconds1904(2100, 6, 1, 12), 0x8600), "1-Jun-2100");
  EXPECT_EQ(Format(4294967296.0, 0x8600), "6-Feb-2040");
  EXPECT_EQ(Format(-0.5, 0xC000), "0:00:00");  // cut toward zero
}

TEST(NewFormatANumber, LongTextIsCutAtACharacterBoundary) {
  StartFormatsIn("en_US");
  double value = 1e300;
  char text[256];
  std::string whole;
  NewFormatANumber(&value, text, 0x067F, 0, &whole);  // fixed, 127 decimals
  EXPECT_GT(whole.size(), 255u);
  EXPECT_EQ(std::strlen(text), 255u);
  EXPECT_EQ(whole.compare(0, 255, text), 0);
}

TEST(GeneralString, FifteenDigitsPlainOrWithExponent) {
  StartFormatsIn("en_US");
  struct {
    double value;
    const char* text;
  } cases[] = {
      {1234.5, "1234.5"},
      {1e23, "100000000000000000000000"},
      {1e24, "1E+24"},
      {0.0000001, "0.0000001"},
      {1e-8, "1E-8"},
      {-0.0, "0"},
      {1.0 / 3.0, "0.333333333333333"},
      {-2.5e-12, "-2.5E-12"},
      {kNaN, "NAN"},
  };
  for (const auto& c : cases) {
    char text[64];
    EXPECT_EQ(GetGeneralString(text, &c.value), 0);
    EXPECT_STREQ(text, c.text) << c.value;
  }
  StartFormatsIn("de_DE");
  char text[64];
  double v = 1234.5;
  GetGeneralString(text, &v);
  EXPECT_STREQ(text, "1234,5");
}

TEST(GetNumberString, PadsOrRefusesTooManyDigits) {
  char text[8];
  EXPECT_EQ(GetNumberString(text, 7, 3, true), 0);
  EXPECT_STREQ(text, "007");
  EXPECT_EQ(GetNumberString(text, 12345, 4, true), kNumberTooWide);
  EXPECT_STREQ(text, "");
}

TEST(CanonStr, KeywordsPunctuationLiteralsAndEscapes) {
  StartFormatsIn("en_US");
  struct {
    const char* text;
    int16_t result;
  } cases[] = {
      {"number", 1},
      {"NUMBER", 1},
      {"number number", 0},      // the number keyword once only
      {"number dd", 0},          // never beside a date keyword
      {"mm/dd/yy", 2},
      {"hh:min ampm", 2},
      {"/ : , .", 0},            // no keyword
      {"dd 'of' mon", 2},
      {"dd\\-mon", 2},
      {"dd\\x", 0},              // an escaped letter
      {"banana", 0},             // not a keyword
      {"dd 12", 0},              // digits
  };
  for (const auto& c : cases) {
    CanonRec rec;
    EXPECT_EQ(MyCanonStr(c.text, &rec), c.result) << c.text;
    EXPECT_EQ(rec.kind, c.result) << c.text;
  }
  CanonRec rec;
  ASSERT_EQ(MyCanonStr("dd 'of'\\-mm", &rec), 2);
  const uint8_t codes[] = {230, 9, 1, 1, 2, 9, 'o', 'f', 0, 3, 10, 25, 230, 6};
  EXPECT_EQ(rec.length, 4 + sizeof codes);
  EXPECT_EQ(std::memcmp(rec.codes, codes, sizeof codes), 0);
  EXPECT_EQ(rec.flag, 0);
  ASSERT_EQ(MyCanonStr("hh ampm", &rec), 2);
  EXPECT_EQ(rec.flag, 1);
  EXPECT_EQ(CanonizeStr(std::string(256, ' ').c_str(), &rec), kFormatTooLong);
}

TEST(CanonList, BuiltInFormatsInOrderAndSetFormatStrIds) {
  StartFormatsIn("en_US");
  ASSERT_TRUE(hCanonList);
  EXPECT_EQ(GetLastID(hCanonList, 0), 11);
  CanonRec first;
  ASSERT_EQ(GetListItem(hCanonList, 0, 1, &first, 4), 0);
  EXPECT_EQ(first.kind, 1);
  Handle list = NewListHandle(kListRange);
  EXPECT_EQ(SetFormatStr(list, "dd", 9), 9);
  EXPECT_EQ(SetFormatStr(list, "dd", 5), 5);
  EXPECT_EQ(SetFormatStr(list, "mm", 0), 10);
  EXPECT_EQ(SetFormatStr(list, "nonsense", 0), 0);
  mem::DisposeHandle(list);
}

TEST(DateFormatter, TheJapaneseEditionWritesTheFullDateByNumbers) {
  StartFormatsIn("en_US");
  auto pattern = [] {
    cf::DateFormatter* f = DateFormatterFromFormat(0x8500, "en_US");
    std::string p = f ? cf::PatternOf(f) : std::string();
    cf::DisposeDateFormatter(f);
    return p;
  };
  EXPECT_NE(pattern(), "yyyy/MM/dd EEEE");
  fixture::JapaneseEdition edition;
  EXPECT_EQ(pattern(), "yyyy/MM/dd EEEE");
}

TEST(FormatInit, PrivateCopiesOfTheInternationalTables) {
  StartFormatsIn("en_US");
  auto* intl0 = reinterpret_cast<const cf::Intl0Rec*>(*Intl0Stuff);
  EXPECT_EQ(intl0->thousSep, ',');
  EXPECT_EQ(intl0->listSep, ';');  // the thousands separator takes ','
  auto* intl1 = reinterpret_cast<const cf::Intl1Rec*>(*Intl1Stuff);
  EXPECT_STREQ(reinterpret_cast<const char*>(intl1->months[0]), "January");
  EXPECT_STREQ(reinterpret_cast<const char*>(intl1->days[0]), "Sunday");
  EXPECT_EQ(gIsMetric, 0);
  StartFormatsIn("de_DE");
  intl0 = reinterpret_cast<const cf::Intl0Rec*>(*Intl0Stuff);
  EXPECT_EQ(intl0->listSep, ';');
  EXPECT_EQ(intl0->decimalPt, ',');
  EXPECT_EQ(gIsMetric, 1);

  unsigned char name[16] = {9, ' ', 'M', 'a', 'r', 'c', 'h', ' ', ' ', '\t'};
  ConditionPString(name);
  EXPECT_STREQ(reinterpret_cast<char*>(name), "March");
}

}  // namespace
