// A copied date formatter formats and parses as a new one of its locale and
// pattern does, whatever its original did before the copy.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/cf/locale.h"

namespace {

struct Dispose {
  void operator()(cf::DateFormatter* f) const { cf::DisposeDateFormatter(f); }
};
using Formatter = std::unique_ptr<cf::DateFormatter, Dispose>;

struct Reading {
  bool found = false;
  double seconds = 0;
  size_t consumed = 0;
};

Reading Parse(const cf::DateFormatter* f, const std::string& text) {
  Reading r;
  r.found = cf::ParseDate(f, text, &r.seconds, &r.consumed);
  return r;
}

TEST(DateFormatterCopy, FormatsAndParsesAsANewFormatterOfThePattern) {
  const char* const texts[] = {"3/4/21", "4-Mar-2021", "Mar-2021", "March", "Thursday", "Thu", "10:15 PM",
                               "22:15:07", "31-Feb-2021", "A", "", "12:61", "4-Mar-2021 and more", "2215",
                               "20210304", "-2021", "-5:30 PM", "\xD9\xA3/\xD9\xA4/\xD9\xA2\xD9\xA1"};
  const double dates[] = {0, 3697833600.0, -86400.0 * 400000, 86400.0 * 50000.5};
  for (const char* locale : {"en_US", "de_DE", "ja_JP", "ar_EG"}) {
    const std::string patterns[] = {"d-MMM-yyyy", "MMM-yyyy", "MMMM", "EEEE", "EEE", "h:mm a", "HH:mm:ss",
                                    "HHmm", "yyyyMMdd", "y",
                                    cf::DatePatternFor(locale, cf::kDateShort, cf::kDateNone),
                                    cf::DatePatternFor(locale, cf::kDateFull, cf::kDateMedium)};
    // The original is used before it is copied: a copy starts from its
    // settings, not from what its last format or parse left. Copies of a
    // blank that shares its number formatter with them do the same.
    Formatter blank(cf::NewDateFormatter(locale, cf::kDateNone, cf::kDateNone));
    Formatter sharing(cf::NewSharingDateFormatter(locale));
    ASSERT_TRUE(blank && sharing);
    cf::SetPattern(blank.get(), "d-MMM-yyyy");
    cf::FormatDate(blank.get(), 3697833600.0);
    Parse(blank.get(), "4-Mar-2021");
    for (const cf::DateFormatter* original : {blank.get(), sharing.get()}) {
      for (const std::string& pattern : patterns) {
        SCOPED_TRACE(std::string(locale) + " " + pattern + (original == blank.get() ? "" : " shared"));
        Formatter fresh(cf::NewDateFormatter(locale, cf::kDateNone, cf::kDateNone));
        Formatter copy(cf::CopyDateFormatter(original));
        ASSERT_TRUE(fresh && copy);
        cf::SetPattern(fresh.get(), pattern);
        cf::SetPattern(copy.get(), pattern);
        EXPECT_EQ(cf::PatternOf(copy.get()), cf::PatternOf(fresh.get()));
        for (double d : dates) EXPECT_EQ(cf::FormatDate(copy.get(), d), cf::FormatDate(fresh.get(), d)) << d;
        for (const std::string text : texts) {
          const Reading a = Parse(copy.get(), text), b = Parse(fresh.get(), text);
          EXPECT_EQ(a.found, b.found) << text;
          EXPECT_EQ(a.seconds, b.seconds) << text;
          EXPECT_EQ(a.consumed, b.consumed) << text;
        }
        const std::string own = cf::FormatDate(fresh.get(), 3697833600.0);
        const Reading a = Parse(copy.get(), own), b = Parse(fresh.get(), own);
        EXPECT_TRUE(b.found) << own;
        EXPECT_EQ(a.found, b.found) << own;
        EXPECT_EQ(a.seconds, b.seconds) << own;
      }
    }
  }
}

TEST(DatePatternFor, AskedAgainGivesTheLocalesPatternAgain) {
  for (const char* locale : {"en_US", "fr_FR"}) {
    const std::string first = cf::DatePatternFor(locale, cf::kDateMedium, cf::kDateShort);
    EXPECT_EQ(cf::DatePatternFor(locale, cf::kDateMedium, cf::kDateShort), first);
    EXPECT_NE(cf::DatePatternFor(locale, cf::kDateShort, cf::kDateNone), first);
  }
}

// The pattern is the one a new formatter of the styles has, for every pair
// of styles, in locales of other calendars and spacing too.
TEST(DatePatternFor, IsThePatternOfANewFormatterOfTheStyles) {
  const cf::DateStyle styles[] = {cf::kDateNone, cf::kDateShort, cf::kDateMedium, cf::kDateLong, cf::kDateFull};
  for (const char* locale : {"en_US", "fr_FR", "th_TH", "ar_EG", "ja_JP", "fa_IR"})
    for (cf::DateStyle date : styles)
      for (cf::DateStyle time : styles) {
        Formatter f(cf::NewDateFormatter(locale, date, time));
        ASSERT_TRUE(f) << locale;
        EXPECT_EQ(cf::DatePatternFor(locale, date, time), cf::PatternOf(f.get()))
            << locale << " " << date << " " << time;
      }
}

}  // namespace
