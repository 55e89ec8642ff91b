// Inline codes in byte text set in a Japanese font. A program of its own:
// it needs a font of the Japanese script, which the main axes program's
// pinned fonts leave out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/axes/label_records.h"
#include "platform/graphics/port.h"
#include "platform/text/fonts.h"

namespace {

// The backslash byte is the yen sign there, and the second byte of a
// two-byte character (which may be the bar's 0x7C or the backslash's 0x5C)
// is never read as a code. UTF-16 text keeps both escapes.
struct JapanesePortFont : ::testing::Test {
  void SetUp() override {
    kept = gfx::GetPort();
    port = gfx::NewPort(8, 8);
    gfx::SetPort(port);
    const int16_t family = txt::FindFamilyByName("Droid Sans Fallback");
    if (family == txt::kInvalidFamily || txt::FamilyScript(family) != 1)
      GTEST_SKIP() << "no font of the Japanese script installed";
    gfx::TextFont(family);
  }
  void TearDown() override {
    gfx::DisposePort(port);
    gfx::SetPort(kept);
  }
  gfx::Port kept{}, port{};
};

TEST_F(JapanesePortFont, BackslashAndTwoByteCharactersAreText) {
  struct Case {
    std::string in, text;
    std::vector<uint8_t> shifts;
  } cases[] = {
      {"\\+2", "\\+2", {0, 0, 0}},                 // yen, plus, two
      {"|+\x83\x7C|=a", "\x83\x7C" "a", {1, 1, 0}},  // a two-byte character ending in 0x7C
      {"|\x88\x5C", "\x88\x5C", {0, 0}},           // the waiting escape is dropped
      {"x|-\x82\xA0", "x\x82\xA0", {0, 2, 2}},
      {"a\x82", "a\x82", {0, 0}},                  // a lead byte that ends the text
  };
  for (const Case& c : cases) {
    std::vector<char> out(c.in.size() + 1, 'X');
    std::vector<uint8_t> shifts(c.in.size() + 1, 0);
    int16_t percent = -1;
    StripCodes(c.in.data(), int16_t(c.in.size()), out.data(), shifts.data(), &percent, false);
    std::string text(out.data());
    shifts.resize(text.size());
    EXPECT_EQ(text, c.text) << c.in;
    EXPECT_EQ(shifts, c.shifts) << c.in;
  }
  const std::u16string units = u"\\+2";
  uint16_t out[4] = {};
  uint8_t shifts[4] = {};
  int16_t percent = -1;
  StripUniCharCodes(reinterpret_cast<const uint16_t*>(units.data()), 3, out, shifts, &percent, false);
  EXPECT_EQ(out[0], u'2');
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(shifts[0], 1);
}

}  // namespace
