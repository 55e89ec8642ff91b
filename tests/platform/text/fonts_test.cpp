#include "platform/text/fonts.h"
#include "platform/text/pango_support.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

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

// The metrics read from the face are Pango's own, for every installed family,
// plain, bold and italic, at sizes from a hair to a poster.
TEST(FontMetrics, AreThoseOfPangoForEveryFamilySizeAndStyle) {
  int compared = 0;
  for (int16_t family : txt::ListFamilies())
    for (double size : {0.5, 6.29956, 9.0, 12.0, 13.7, 36.0, 300.0})
      for (uint8_t style : {uint8_t(0), uint8_t(txt::kStyleBold), uint8_t(txt::kStyleItalic),
                            uint8_t(txt::kStyleBold | txt::kStyleItalic)}) {
        double ascent = 0, descent = 0, height = 0;
        ASSERT_TRUE(txt::FontMetrics(family, size, style, &ascent, &descent, &height)) << family;
        PangoFontDescription* d = txt::NewFontDescription(family, size, style);
        PangoFont* font = pango_context_load_font(txt::SharedPangoContext(), d);
        pango_font_description_free(d);
        ASSERT_NE(font, nullptr) << family;
        PangoFontMetrics* m = pango_font_get_metrics(font, nullptr);
        EXPECT_EQ(ascent, txt::FromPango(pango_font_metrics_get_ascent(m))) << family << " " << size;
        EXPECT_EQ(descent, txt::FromPango(pango_font_metrics_get_descent(m))) << family << " " << size;
        EXPECT_EQ(height, txt::FromPango(pango_font_metrics_get_height(m))) << family << " " << size;
        pango_font_metrics_unref(m);
        g_object_unref(font);
        compared++;
      }
  EXPECT_GT(compared, 0);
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


// The tests see the fonts of the build's font packages and no others: every
// font fontconfig lists lies in one of those packages' folders, the families
// are exactly theirs (none of an older Liberation set, of Noto or of a user's
// own folder the machine may also have), the program's own list holds no
// other, and the cache is the build tree's, never the user's.
TEST(TestFonts, AreThoseOfTheBuildsFontPackagesAlone) {
  const char* file = std::getenv("FONTCONFIG_FILE");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::string(file).rfind(std::string(QP_BUILD_DIR) + "/", 0), 0u) << file;

  const std::vector<std::string> folders = {
      "/usr/share/fonts/truetype/liberation2/", "/usr/share/fonts/truetype/dejavu/",
      "/usr/share/fonts/opentype/urw-base35/", "/usr/share/fonts/type1/urw-base35/",
      "/usr/share/fonts/truetype/droid/"};
  const std::set<std::string> packaged = {
      // fonts-liberation2
      "Liberation Sans", "Liberation Serif", "Liberation Mono",
      // fonts-dejavu-core and fonts-dejavu-extra
      "DejaVu Sans", "DejaVu Sans Condensed", "DejaVu Sans Light", "DejaVu Sans Mono", "DejaVu Serif",
      "DejaVu Serif Condensed", "DejaVu Math TeX Gyre",
      // fonts-urw-base35
      "C059", "D050000L", "Nimbus Mono PS", "Nimbus Roman", "Nimbus Sans", "Nimbus Sans Narrow", "P052",
      "Standard Symbols PS", "URW Bookman", "URW Gothic", "Z003",
      // fonts-droid-fallback
      "Droid Sans Fallback"};
  std::set<std::string> families;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  ASSERT_NE(set, nullptr);
  for (int i = 0; i < set->nfont; i++) {
    FcChar8* path = nullptr;
    FcChar8* family = nullptr;
    ASSERT_EQ(FcPatternGetString(set->fonts[i], FC_FILE, 0, &path), FcResultMatch);
    const std::string p = reinterpret_cast<const char*>(path);
    EXPECT_TRUE(std::any_of(folders.begin(), folders.end(), [&](const std::string& f) { return p.rfind(f, 0) == 0; }))
        << p << " lies outside the font packages' folders";
    for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; n++)
      families.insert(reinterpret_cast<const char*>(family));
  }
  FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  EXPECT_EQ(families, packaged);

  for (int16_t number : txt::ListFamilies())
    EXPECT_EQ(packaged.count(txt::ResolvedFamilyName(number)), 1u) << txt::ResolvedFamilyName(number);

  FcStrList* caches = FcConfigGetCacheDirs(nullptr);
  ASSERT_NE(caches, nullptr);
  int cacheCount = 0;
  for (FcChar8* dir; (dir = FcStrListNext(caches)) != nullptr; ++cacheCount)
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(dir)).rfind(std::string(QP_BUILD_DIR) + "/", 0), 0u) << dir;
  FcStrListDone(caches);
  EXPECT_EQ(cacheCount, 1);
}

}  // namespace
