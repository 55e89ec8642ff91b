#include "platform/text/fonts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FontFamilies, ClassicNamesResolveToMetricCompatibleFamilies) {
  struct Case {
    const char* name;
    int16_t number;
    const char* resolved;
  };
  const Case cases[] = {
      {"Helvetica", 21, "Liberation Sans"},
      {"helvetica", 21, "Liberation Sans"},
      {"Times", 20, "Liberation Serif"},
      {"Courier", 22, "Liberation Mono"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(txt::FindFamilyByName(c.name), c.number);
    EXPECT_EQ(txt::ResolvedFamilyName(c.number), c.resolved);
  }
  std::string name;
  ASSERT_TRUE(txt::GetFamilyName(21, &name));
  EXPECT_EQ(name, "Helvetica");
}

TEST(FontFamilies, TheSymbolFontsKeepTheirNumbersAndLayOutInTheirStandIns) {
  EXPECT_EQ(txt::FindFamilyByName("Symbol"), 23);
  EXPECT_EQ(txt::FindFamilyByName("Zapf Dingbats"), 13);
  EXPECT_EQ(txt::ResolvedFamilyName(23), "Standard Symbols PS");
  EXPECT_EQ(txt::ResolvedFamilyName(13), "D050000L");
}

TEST(FontFamilies, SystemAndApplicationFontsAlwaysLayOut) {
  EXPECT_TRUE(txt::IsFamilyInstalled(txt::kSystemFont));
  EXPECT_TRUE(txt::IsFamilyInstalled(txt::kApplicationFont));
  std::string system, application;
  ASSERT_TRUE(txt::GetFamilyName(txt::kSystemFont, &system));
  ASSERT_TRUE(txt::GetFamilyName(txt::kApplicationFont, &application));
  EXPECT_EQ(txt::FindFamilyByName(system), txt::kSystemFont);
  // Family 1 names the application font's own family, which keeps its number.
  EXPECT_EQ(txt::FindFamilyByName(application), 3);
  EXPECT_EQ(txt::ResolvedFamilyName(txt::kApplicationFont), txt::ResolvedFamilyName(3));
}

TEST(FontFamilies, UnknownNamesAndNumbersAreNotFound) {
  EXPECT_EQ(txt::FindFamilyByName("No Such Family"), txt::kInvalidFamily);
  EXPECT_EQ(txt::FindFamilyByName(""), txt::kInvalidFamily);
  EXPECT_FALSE(txt::GetFamilyName(999, nullptr));
  txt::FontRef font = 0;
  EXPECT_EQ(txt::FontForFamilyStyle(999, 0, &font, nullptr), txt::kFontFamilyNotFoundErr);
  EXPECT_FALSE(txt::FontFamilyAndStyle(0x12345678u, nullptr, nullptr));
}

TEST(FontFamilies, EveryListedFamilyRoundTripsByName) {
  auto families = txt::ListFamilies();
  ASSERT_FALSE(families.empty());
  bool dynamic = false;
  for (int16_t f : families) {
    std::string name;
    ASSERT_TRUE(txt::GetFamilyName(f, &name)) << f;
    EXPECT_EQ(txt::FindFamilyByName(name), f) << name;
    dynamic = dynamic || f >= 1024;
  }
  EXPECT_TRUE(dynamic);  // installed fontconfig families get numbers too
  int16_t arial = txt::FindFamilyByName("Arial");
  ASSERT_NE(arial, txt::kInvalidFamily);
  EXPECT_EQ(txt::ResolvedFamilyName(arial), "Liberation Sans");
}

TEST(FontFamilies, FacesCarryTheirOwnStyleBits) {
  txt::FontRef plain = 0, bold = 0, boldItalicUnderline = 0;
  uint8_t intrinsic = 0xFF;
  ASSERT_EQ(txt::FontForFamilyStyle(21, 0, &plain, &intrinsic), txt::kTextNoErr);
  EXPECT_EQ(intrinsic, 0);
  ASSERT_EQ(txt::FontForFamilyStyle(21, txt::kStyleBold, &bold, &intrinsic), txt::kTextNoErr);
  EXPECT_EQ(intrinsic, txt::kStyleBold);
  ASSERT_EQ(txt::FontForFamilyStyle(21, txt::kStyleBold | txt::kStyleItalic | txt::kStyleUnderline,
                                    &boldItalicUnderline, &intrinsic),
            txt::kTextNoErr);
  EXPECT_EQ(intrinsic, txt::kStyleBold | txt::kStyleItalic);  // underline is never a face
  EXPECT_NE(plain, bold);

  int16_t family = 0;
  uint8_t style = 0;
  ASSERT_TRUE(txt::FontFamilyAndStyle(bold, &family, &style));
  EXPECT_EQ(family, 21);
  EXPECT_EQ(style, txt::kStyleBold);

  std::string ps;
  ASSERT_TRUE(txt::GetPostScriptName(bold, &ps));
  EXPECT_EQ(ps, "LiberationSans-Bold");
  EXPECT_EQ(txt::ListFamilyFonts(21).size(), 4u);
}

}  // namespace
