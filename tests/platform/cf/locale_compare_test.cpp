// Comparing texts apart from letter case and accents, in the current locale.
#include <gtest/gtest.h>

#include "platform/cf/locale.h"

namespace {

TEST(LocaleCompare, CaseAndAccentsAloneMakeNoDifference) {
  cf::SetCurrentLocale("en_US");
  const struct { const char* a; const char* b; int order; } cases[] = {
      {"R\xC3\xA9sum\xC3\xA9", "resume", 0},
      {"AREA", "area", 0},
      {"Area", "Bar", -1},
      {"line", "\xC3\x89tape", 1},  // "Étape" sorts as "Etape"
      {"Pie", "Pie chart", -1},
      {"", "", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cf::CompareIgnoringCaseAndMarks(c.a, c.b), c.order) << c.a << " / " << c.b;
    EXPECT_EQ(cf::CompareIgnoringCaseAndMarks(c.b, c.a), -c.order) << c.b << " / " << c.a;
  }
  cf::SetCurrentLocale("");
}

}  // namespace
