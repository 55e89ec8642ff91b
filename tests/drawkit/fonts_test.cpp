// Font numbers by name, PostScript names, the font-scan list and the
// special-case fonts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "drawkit/fonts.h"
#include "platform/resources/resources.h"
#include "platform/text/fonts.h"

namespace {

// Runs the font lookups against the fonts and resources that the environment provides, so expected
// family numbers are asked from the txt layer rather than written as constants. Every test opens
// the application resources first. TearDown ends a font scan that is still open and frees its list
// before closing the resource file, so a test that stops early leaves no scan for the next one. P
// and Set convert between C++ strings and length-prefixed names, whose first byte is the length.
struct Fonts : ::testing::Test {
  ResFileRef app = 0;
  void SetUp() override { app = res::OpenApplicationResources(); }
  void TearDown() override {
    if (Handle h = EndFontScan()) mem::DisposeHandle(h);
    res::Close(app);
  }
  static std::string P(const uint8_t* s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }
  static void Set(uint8_t* s, const std::string& text) {
    s[0] = uint8_t(text.size());
    std::memcpy(s + 1, text.data(), text.size());
  }
};

TEST_F(Fonts, SpecialCaseFontsSetTheFixedEncodingOnExactNames) {
  ASSERT_NE(app, 0);
  struct Case { const char* name; TextEncoding want; } cases[] = {
      {"Symbol", kSpecialCaseEncoding}, {"QuillSymbol", kSpecialCaseEncoding},
      {"symbol", 7}, {"Symbo", 7}, {"Helvetica", 7}};
  for (const Case& c : cases) {
    uint8_t name[256];
    Set(name, c.name);
    // 7 is a sentinel: it must survive "symbol" and "Symbo", which shows that a near match writes
    // nothing.
    TextEncoding e = 7;
    CheckForSpecialCaseFonts(name, &e);
    EXPECT_EQ(e, c.want) << c.name;
  }
}

TEST_F(Fonts, FamilyNumbersByName) {
  uint8_t name[256];
  int16_t family = -5;
  Set(name, "Helvetica");
  EXPECT_TRUE(GetFontNumber(name, &family));
  EXPECT_EQ(family, txt::FindFamilyByName("Helvetica"));
  // The length says 10; a zero byte after the fifth character cuts the name.
  std::memcpy(name, "\x0A" "Times\0abcd", 11);
  EXPECT_TRUE(GetFontNumber(name, &family));
  // The call shortens the caller's own buffer, so the name has to be writable.
  EXPECT_EQ(name[0], 5);
  EXPECT_EQ(family, txt::FindFamilyByName("Times"));
  Set(name, "No Such Family Here");
  EXPECT_FALSE(GetFontNumber(name, &family));
  // A miss also writes 0, which is the system font's number too; only the returned bool tells the
  // two apart.
  EXPECT_EQ(family, 0);
  // The system font's own name, in any case, is family 0.
  std::string system;
  ASSERT_TRUE(txt::GetFamilyName(txt::kSystemFont, &system));
  for (char& c : system) c = char(std::toupper(c));
  Set(name, system);
  // Reset, because family already holds 0 from the miss above and would hide a call that wrote
  // nothing.
  family = -5;
  EXPECT_TRUE(GetFontNumber(name, &family));
  EXPECT_EQ(family, 0);
}

TEST_F(Fonts, TheScanListKeepsOneEntryPerFamilyAndStyleWithTheLargestSize) {
  ASSERT_TRUE(StartFontScan());
  // The result is 0 when the pair of family and style is new and 1 when it is already listed.
  EXPECT_EQ(AddFontStyle(3, 1, 12), 0);
  EXPECT_EQ(AddFontStyle(3, 1, 24), 1);
  EXPECT_EQ(AddFontStyle(3, 1, 9), 1);
  EXPECT_EQ(AddFontStyle(3, 0, 9), 0);
  Handle h = EndFontScan();
  // Two entries of 8 bytes: the three calls for family 3, style 1 share one.
  ASSERT_EQ(mem::GetSize(h), 16);
  const FontScanEntry* e = reinterpret_cast<const FontScanEntry*>(*h);
  EXPECT_EQ(e[0].size, 24);
  EXPECT_EQ(e[0].marker, 65535);
  EXPECT_EQ(e[1].style, 0);
  EXPECT_EQ(e[1].size, 9);
  mem::DisposeHandle(h);
}

TEST_F(Fonts, PostScriptNamesAreListedOnceAndMatchedWithCase) {
  uint8_t ps[256];
  const int16_t helvetica = txt::FindFamilyByName("Helvetica");
  ASSERT_TRUE(GetPSFntName(helvetica, 1, ps));
  EXPECT_EQ(P(ps), "LiberationSans-Bold");
  // The buffer starts with known bytes to show that an unknown family leaves it alone.
  uint8_t untouched[4] = {3, 'a', 'b', 'c'};
  EXPECT_FALSE(GetPSFntName(9999, 0, untouched));
  EXPECT_EQ(untouched[1], 'a');

  Handle list = GetAllPSNames();
  ASSERT_TRUE(list);
  int16_t count;
  std::memcpy(&count, *list, 2);
  ASSERT_GT(count, 0);
  // The list is a 2-byte count followed by entries of 64 bytes.
  EXPECT_EQ(mem::GetSize(list), 2 + 64 * count);
  int16_t family = 0;
  uint8_t style = 0xFF;
  EXPECT_TRUE(MatchPSFont(ps, list, &family, &style));
  EXPECT_EQ(family, helvetica);
  EXPECT_EQ(style, 1);
  int same = 0;
  for (int16_t i = 0; i < count; ++i) {
    const PSNameEntry* e = reinterpret_cast<const PSNameEntry*>(*list + 2 + 64 * i);
    same += P(e->name) == P(ps);
  }
  EXPECT_EQ(same, 1);
  Set(ps, "liberationsans-bold");
  EXPECT_FALSE(MatchPSFont(ps, list, &family, &style));
  // A count that claims more than the handle holds reads only what is there.
  int16_t lie = 30000;
  std::memcpy(*list, &lie, 2);
  Set(ps, "No-Such-Font");
  EXPECT_FALSE(MatchPSFont(ps, list, &family, &style));
  mem::DisposeHandle(list);
}

}  // namespace
