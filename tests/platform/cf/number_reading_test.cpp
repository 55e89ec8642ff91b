// A number formatter passed by for a text, unasked, reads no number from it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/cf/locale.h"

namespace {

struct Dispose {
  void operator()(cf::NumberFormatter* f) const { cf::DisposeNumberFormatter(f); }
};

TEST(NumberReading, AFormatterPassedByReadsNoNumberFromTheText) {
  const char* const texts[] = {
      "A", "a", "Temperature", "TOTAL", "N/A", "", " ", "NaN", "nan", "NAN", "-NaN", "Infinity", "inf",
      "\xE2\x88\x9E", "-\xE2\x88\x9E", "E", "e", "E5", "e-", "$", "$ ", "USD", "EUR", "%", "-", "+", ".", ",",
      "()", "(-)", "x", "x1", "1", "-1", "1e5", "\xEF\xBC\x93", "\xD9\xA3", "\xD9\xA1\xD9\xA2", "12%",
      "$5", "5 \xE2\x82\xAC", "\xE2\x82\xAC", "\xC2\xA0", "NaNa", "Nan.", "not a number"};
  const cf::NumberStyle styles[] = {cf::kNumberDecimal, cf::kNumberScientific, cf::kNumberPercent,
                                    cf::kNumberCurrency};
  int passed = 0;
  for (const char* locale : {"en_US", "en_US_POSIX", "de_DE", "fr_FR", "ar_EG", "ja_JP", "hi_IN"})
    for (cf::NumberStyle style : styles)
      for (bool lenient : {false, true}) {
        std::unique_ptr<cf::NumberFormatter, Dispose> f(cf::NewNumberFormatter(locale, style));
        ASSERT_TRUE(f) << locale;
        cf::SetLenient(f.get(), lenient);
        for (const std::string text : texts) {
          if (cf::MayReadNumber(f.get(), text)) continue;
          passed++;
          double value = 0;
          size_t consumed = 0;
          EXPECT_FALSE(cf::ParseNumber(f.get(), text, &value, &consumed))
              << locale << " style " << style << (lenient ? " lenient" : "") << " \"" << text << "\"";
        }
        // A text with a digit is always read.
        EXPECT_TRUE(cf::MayReadNumber(f.get(), "7")) << locale;
      }
  EXPECT_GT(passed, 1000);
}

}  // namespace
