/*
 * Checks text encoding detection, conversion, shortening, measuring and string resources, along
 * with the edition and script settings that decide how classic bytes are read. Small helpers move
 * between C++ strings and length-prefixed ones. Width and layout tests run in a graphics port made
 * current by their fixture. The edition test changes process-wide language settings, so it moves
 * through them in a fixed order and resets the locale at the end.
 */
#include "foundation/unitext.h"

#include <gtest/gtest.h>

#include <string>

#include "edition_fixture.h"
#include "platform/cf/locale.h"
#include "platform/graphics/port.h"
#include "resource_fixture.h"

namespace {

std::string P(ConstStringPtr s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }

// One length byte comes first, so the text must be at most 255 bytes long.
std::string PStr(const std::string& s) { return char(s.size()) + s; }
// The pointer refers to the string's own buffer, so the string must outlive every use of it.
const unsigned char* U(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// "日本語のテキスト" in Shift-JIS.
const std::string kJapanese = "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67";

TEST(Encodings, BestEncodingNeedsCredibleJapaneseText) {
  // Whole copies of the 16-byte sample are added until the text passes 2048 bytes, ending at 2064,
  // so no two-byte character is split.
  std::string longJapanese;
  while (longJapanese.size() <= 2048) longJapanese += kJapanese;
  // Accented MacRoman bytes can look like Shift-JIS lead bytes: 0x8F with the m after it forms a
  // valid pair, but 0x8E followed by a space does not, so that text stays Roman.
  const struct {
    std::string bytes;
    TextEncoding expected;
  } cases[] = {
      {"Quarterly sales", kTextEncodingMacRoman},
      {"Caf\x8E cr\x8Fme br\x9Bl\x8E" "e", kTextEncodingMacRoman},
      {kJapanese, kTextEncodingMacJapanese},
      {"\x82\xA0", kTextEncodingMacJapanese},
      {longJapanese, kTextEncodingMacJapanese},  // long texts are sniffed too
      {"", kTextEncodingMacRoman},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetBestEncodingForText(c.bytes.data(), c.bytes.size()), c.expected) << c.bytes.size();
}

// Plain ASCII is copied across without a converter; anything else goes
// through one, and bytes that are not UTF-8 give no text. A text with one
// character past ASCII at either end takes the converter's way.
TEST(Encodings, UTF8AndUTF16ConvertTheSameWithOrWithoutASCIIOnly) {
  // The explicit length 4 keeps the embedded null in the text. The clef lies beyond 16 bits: four
  // bytes in UTF-8 and a surrogate pair in UTF-16.
  const struct {
    std::string utf8;
    std::u16string units;
  } cases[] = {
      {"", u""},
      {"0.25", u"0.25"},
      {std::string("a\0b\x7F", 4), std::u16string(u"a\0b\x7F", 4)},
      {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
      {"100 \xE2\x82\xAC", u"100 \u20AC"},
      {"\xF0\x9D\x84\x9E clef", u"\U0001D11E clef"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UTF8ToUnicode(c.utf8), c.units) << c.utf8;
    EXPECT_EQ(UnicodeToUTF8(c.units), c.utf8) << c.utf8;
  }
  // The valid letters before the bad byte are dropped too; a failed conversion gives nothing
  // rather than a part.
  EXPECT_EQ(UTF8ToUnicode("ab\xFF"), u"");       // not UTF-8
  EXPECT_EQ(UTF8ToUnicode("\xC3"), u"");         // a character cut short
  EXPECT_EQ(UnicodeToUTF8(u"ab\xD800"), "");     // a lone surrogate
}

TEST(Encodings, EllipsisToAByteLength) {
  std::string thirty = PStr("abcdefghijklmnopqrstuvwxyz1234");
  std::u16string out;
  // A limit of 10 keeps eight letters and the ellipsis, 40 exceeds the 30 letters and changes
  // nothing, and 0 still succeeds but gives an empty text.
  ASSERT_TRUE(CreateEllipsisCFString(U(thirty), 10, kTextEncodingMacRoman, &out));
  EXPECT_EQ(out, u"abcdefgh\u2026");
  ASSERT_TRUE(CreateEllipsisCFString(U(thirty), 40, kTextEncodingMacRoman, &out));
  EXPECT_EQ(out, u"abcdefghijklmnopqrstuvwxyz1234");
  ASSERT_TRUE(CreateEllipsisCFString(U(thirty), 0, kTextEncodingMacRoman, &out));
  EXPECT_TRUE(out.empty());
  // Japanese text that does not decode as UTF-8 is read as Mac Japanese and
  // cut at whole characters.
  std::string japanese = PStr(kJapanese);
  // The limit is in bytes, not characters: 8 leaves two characters of two bytes each before the
  // ellipsis.
  ASSERT_TRUE(CreateEllipsisCFString(U(japanese), 8, kTextEncodingUTF8, &out));
  EXPECT_EQ(out, u"\u65E5\u672C\u2026");
  std::string shortOne = PStr("abc");
  ASSERT_TRUE(CreateEllipsisCFString(U(shortOne), 1, kTextEncodingMacRoman, &out));
  EXPECT_EQ(out, u"\u2026");  // the loop ends with the text empty
}

// The width functions take no port argument, so each test needs a current port before it measures
// anything.
class PortTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    port_ = gfx::NewPort(400, 200);
    gfx::SetPort(port_);
  }
  void TearDown() override { gfx::DisposePort(port_); }
  gfx::Port port_ = nullptr;
};

TEST_F(PortTextTest, FittingToAWidthRemovesWhereTheModeSays) {
  const std::u16string text = u"The quarterly results of every region";
  // Limits are derived from the measured width, so the test does not depend on a font's exact
  // metrics. The check above 40 makes sure that 10 is really too narrow.
  int16_t full = TXNStringWidth(text);
  ASSERT_GT(full, 40);
  EXPECT_EQ(CreateFitCFString(text, full, kFitRemoveEnd), text);   // fits
  // kFitWhole ignores the limit, and a width of 0 means no limit rather than no room.
  EXPECT_EQ(CreateFitCFString(text, 10, kFitWhole), text);
  EXPECT_EQ(CreateFitCFString(text, 0, kFitRemoveEnd), text);

  int16_t width = int16_t(full / 2);
  std::u16string end = CreateFitCFString(text, width, kFitRemoveEnd);
  EXPECT_EQ(end.back(), kEllipsisChar);
  // Everything before the final ellipsis must be an untouched beginning of the text.
  EXPECT_EQ(text.compare(0, end.size() - 1, end, 0, end.size() - 1), 0);
  EXPECT_LE(TXNStringWidth(end), width);

  std::u16string start = CreateFitCFString(text, width, kFitRemoveStart);
  EXPECT_EQ(start.front(), kEllipsisChar);
  // Here the kept part, one shorter than the result, must be the text's own tail.
  EXPECT_EQ(text.substr(text.size() - (start.size() - 1)), start.substr(1));
  EXPECT_LE(TXNStringWidth(start), width);

  std::u16string middle = CreateFitCFString(text, width, kFitRemoveMiddle);
  size_t at = middle.find(kEllipsisChar);
  // This has to stop the test on failure, since the position is used as an index below.
  ASSERT_NE(at, std::u16string::npos);
  EXPECT_GT(at, 0u);
  EXPECT_LT(at, middle.size() - 1);
  EXPECT_EQ(text.substr(0, at), middle.substr(0, at));
  EXPECT_LE(TXNStringWidth(middle), width);
}

TEST_F(PortTextTest, WidthsOfUTF8AndClassicStrings) {
  std::string utf8 = PStr("Caf\xC3\xA9"), roman = PStr("Caf\x8E");
  EXPECT_GT(UTF8StringWidth(U(utf8)), 0);
  EXPECT_EQ(UTF8StringWidth(U(utf8)), TXNStringWidth(u"Caf\u00E9"));
  EXPECT_GT(UTF8StringWidth(U(roman)), 0);  // not UTF-8: measured as bytes
  EXPECT_EQ(TXNStringWidth(u""), 0);
}

TEST_F(PortTextTest, UnicodeLayoutsCheckTheirArguments) {
  txt::StyleRef style = 0;
  ASSERT_EQ(MakeSimpleATSUIStyle(txt::kApplicationFont, 12, txt::kStyleBold, nullptr, &style), 0);
  EXPECT_EQ(RenderUnicodeString(u"", 0, style, 10, 20, 0), 0);
  // A null text fails with -50 only when characters are claimed; an empty text of length 0 is a
  // success with nothing to draw.
  EXPECT_EQ(RenderUnicodeString(nullptr, 3, style, 10, 20, 0), -50);
  EXPECT_EQ(RenderCFString(nullptr, style, 10, 20, 0), -50);
  std::u16string text = u"Sales and costs by region";
  // The limit of 60 is less than the text's width, as the metrics below confirm, and drawing still
  // succeeds.
  EXPECT_EQ(RenderCFString(&text, style, 10, 20, 60), 0);
  double width, ascent, descent;
  EXPECT_EQ(GetTextSizeMetrics(text.data(), int32_t(text.size()), style, &width, &ascent, &descent), 0);
  EXPECT_GT(width, 60);
  EXPECT_GT(ascent, 0);
  // Style 0 is refused, and the width, which held more than 60 from the call before, is set to
  // zero as well.
  EXPECT_EQ(GetTextSizeMetrics(text.data(), 3, 0, &width, &ascent, &descent), -50);
  EXPECT_EQ(width, 0.0);
  txt::DisposeStyle(style);
}

TEST(StringResources, ItemsAndStringsAsUTF8) {
  // The list and the single string share the number 600; their resource types keep them apart.
  fixture::ResourceFile file("unitext.rsrc", {{res::kStringListType, 600, "", fixture::StringList({"Caf\x8E", ""})},
                                              {res::FourCC("STR "), 600, "", PStr("na\x95ve")}});
  unsigned char buffer[256];
  QPGetIndString(buffer, 600, 1);
  EXPECT_EQ(P(buffer), "Caf\xC3\xA9");
  QPGetIndString(buffer, 600, 2);
  EXPECT_EQ(buffer[0], 0);
  QPGetIndString(buffer, 600, 3);  // beyond the count
  EXPECT_EQ(buffer[0], 0);
  Handle h = QPGetString(600);
  ASSERT_TRUE(h);
  EXPECT_EQ(P(reinterpret_cast<ConstStringPtr>(*h)), "na\xC3\xAFve");
  // The size is that of the converted string: one length byte plus six bytes, as ï grows from one
  // byte to two.
  EXPECT_EQ(mem::GetSize(h), 7);
  // The handle belongs to the caller, who disposes of it.
  mem::DisposeHandle(h);
  EXPECT_FALSE(QPGetString(601));

  unsigned char a[256] = "\x03" "abc";
  pStrcat(a, reinterpret_cast<const unsigned char*>("\x02" "de"));
  EXPECT_EQ(P(a), "abcde");
  const char16_t units[] = u"ab\0cd";
  // Counting stops at the first null or at the given limit, whichever comes first.
  EXPECT_EQ(UniCharStringLength(units, 5), 2u);
  EXPECT_EQ(UniCharStringLength(units, 1), 1u);
}

TEST(JapaneseEdition, TheBundlesLanguageDecidesTheEditionAndHowTextsRead) {
  fixture::ResourceFile file("edition.rsrc", {{res::kStringListType, 610, "", fixture::StringList({kJapanese})}});
  cf::SetCurrentLocale("en_US");
  unsigned char buffer[256];
  EXPECT_FALSE(IsKanjiVersion());
  EXPECT_EQ(FindStartupScript(), kRomanScript);
  QPGetIndString(buffer, 610, 1);
  EXPECT_EQ(P(buffer).substr(0, 2), "\xC3\xAC");  // read as MacRoman: 0x93 is "ì"
  {
    // The edition holds for this block only; the checks after it show that leaving the scope
    // brings the Roman edition back.
    fixture::JapaneseEdition edition;
    EXPECT_TRUE(IsKanjiVersion());
    EXPECT_EQ(StartupScript(), kJapaneseScript);
    QPGetIndString(buffer, 610, 1);
    EXPECT_EQ(P(buffer), "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD"
                         "\xE3\x82\xB9\xE3\x83\x88");  // "日本語のテキスト"
    // The default font is set up again after each change of edition, before the font script and
    // small font are checked.
    InitKeyboardDefaultFont(0);
    EXPECT_EQ(DefaultFontScript(), kJapaneseScript);
    EXPECT_EQ(IntlSmallFont(), 0);  // small interface text follows the script
    EXPECT_EQ(IntlSmallFontSize(), 9);
  }
  EXPECT_FALSE(IsKanjiVersion());
  EXPECT_EQ(StartupScript(), kRomanScript);
  InitKeyboardDefaultFont(0);
  EXPECT_EQ(DefaultFontScript(), kRomanScript);
  EXPECT_EQ(IntlSmallFont(), 3);
  EXPECT_EQ(IntlSmallFontSize(), 10);

  // A Japanese locale starts the Roman edition in the Japanese script.
  cf::SetCurrentLocale("ja_JP");
  EXPECT_EQ(FindStartupScript(), kJapaneseScript);
  EXPECT_FALSE(IsKanjiVersion());
  cf::SetCurrentLocale("");
  // The result is not needed; the script is worked out again with the locale cleared, so later
  // tests do not start from the Japanese one.
  FindStartupScript();
}

}  // namespace
