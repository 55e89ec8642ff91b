// Conversions between the text encodings: round trips, failures reported
// with their input offsets, and the Mac Japanese table pinned.

#include "platform/encoding/encoding.h"

#include <gtest/gtest.h>

#include <string>

using enc::Encoding;

namespace {

std::string Conv(const std::string& in, Encoding from, Encoding to) {
  std::string out = "stale";
  size_t bad = 12345;
  EXPECT_TRUE(enc::Convert(in.data(), in.size(), from, to, &out, &bad))
      << enc::Name(from) << " -> " << enc::Name(to);
  return out;
}

TEST(Encoding, MacRomanCafeRoundTripsThroughUTF8) {
  const std::string mac = "caf\x8E";  // 0x8E is e-acute in MacRoman
  std::string utf8 = Conv(mac, Encoding::kMacRoman, Encoding::kUTF8);
  EXPECT_EQ(utf8, "caf\xC3\xA9");
  EXPECT_EQ(Conv(utf8, Encoding::kUTF8, Encoding::kMacRoman), mac);
}

TEST(Encoding, IsUTF8TakesOnlyWellFormedText) {
  for (const char* good : {"", "plain", "caf\xC3\xA9", "\xF0\x9F\x98\x80", "a\0b"})
    EXPECT_TRUE(enc::IsUTF8(std::string(good, good[0] == 'a' ? 3 : std::char_traits<char>::length(good)))) << good;
  for (const char* bad : {"caf\xE9", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF", "\x80x"})
    EXPECT_FALSE(enc::IsUTF8(bad)) << bad;
}

TEST(Encoding, MacRomanUpperHalfMapsAsTheMacDoes) {
  // Bullet, degree sign, euro sign (modern table), ligature fi.
  EXPECT_EQ(Conv("\xA5\xA1\xDB\xDE", Encoding::kMacRoman, Encoding::kUTF8),
            "\xE2\x80\xA2\xC2\xB0\xE2\x82\xAC\xEF\xAC\x81");
}

TEST(Encoding, UnmappableCharacterIsReportedWithItsOffset) {
  struct Case {
    const char* name;
    std::string in;
    Encoding from, to;
    size_t bad;
  } cases[] = {
      // A CJK ideograph has no MacRoman form: offset is its first byte.
      {"utf8 to macroman", "ab\xE4\xB8\x80z", Encoding::kUTF8, Encoding::kMacRoman, 2},
      // e-acute is not in JIS X 0208; offset counted in the MacRoman input.
      {"macroman to japanese", "xyz\x8E!", Encoding::kMacRoman, Encoding::kMacJapanese, 3},
      // Offsets count bytes of the input, not characters.
      {"utf16 to macroman", std::string("\x00" "a\x4E\x00", 4), Encoding::kUTF16BE,
       Encoding::kMacRoman, 2},
      {"malformed utf8", "ok\xC3(", Encoding::kUTF8, Encoding::kUTF16LE, 2},
      {"truncated utf8", "ok\xE4\xB8", Encoding::kUTF8, Encoding::kMacRoman, 2},
      {"lone surrogate", std::string("a\x00\x00\xD8", 4), Encoding::kUTF16LE, Encoding::kUTF8, 2},
      {"japanese lead at end", "ab\x82", Encoding::kMacJapanese, Encoding::kUTF8, 2},
      {"japanese after mac byte", "\xFD\x82\xA0\x85\x40", Encoding::kMacJapanese,
       Encoding::kMacRoman, 1},
  };
  for (const Case& c : cases) {
    std::string out = "stale";
    size_t bad = 999;
    EXPECT_FALSE(enc::Convert(c.in.data(), c.in.size(), c.from, c.to, &out, &bad)) << c.name;
    EXPECT_EQ(bad, c.bad) << c.name;
    EXPECT_TRUE(out.empty()) << c.name;
  }
}

TEST(Encoding, MacJapaneseUsesTheShiftJISTableNotCP932) {
  // 0x8160 is WAVE DASH and 0x817C MINUS SIGN; CP932 would give U+FF5E, U+FF0D.
  EXPECT_EQ(Conv("\x81\x60\x81\x7C", Encoding::kMacJapanese, Encoding::kUTF16BE),
            std::string("\x30\x1C\x22\x12", 4));
  // Hiragana a, kanji "one", half-width katakana a.
  const std::string utf8 = "\xE3\x81\x82\xE4\xB8\x80\xEF\xBD\xB1";
  const std::string sjis = "\x82\xA0\x88\xEA\xB1";
  EXPECT_EQ(Conv(utf8, Encoding::kUTF8, Encoding::kMacJapanese), sjis);
  EXPECT_EQ(Conv(sjis, Encoding::kMacJapanese, Encoding::kUTF8), utf8);
}

TEST(Encoding, MacJapaneseSingleBytesOfTheMac) {
  // 0x5C yen, 0x7E tilde, 0x80 backslash, 0xA0 no-break space, 0xFD (c),
  // 0xFE trade mark, 0xFF ellipsis; 0x80 as a trail byte belongs to its pair.
  const std::string mac = "\x5C\x7E\x80\xA0\xFD\xFE\xFF\x89\x80";
  const std::string utf8 =
      "\xC2\xA5~\\\xC2\xA0\xC2\xA9\xE2\x84\xA2\xE2\x80\xA6\xE5\x9C\x92";
  EXPECT_EQ(Conv(mac, Encoding::kMacJapanese, Encoding::kUTF8), utf8);
  // Back: everything but the ellipsis returns to its byte; the ellipsis has
  // a double-byte form of its own.
  EXPECT_EQ(Conv(utf8, Encoding::kUTF8, Encoding::kMacJapanese),
            "\x5C\x7E\x80\xA0\xFD\xFE\x81\x63\x89\x80");
}

TEST(Encoding, UTF16BothByteOrdersWithSurrogatePairs) {
  // "A", e-acute, G clef (a surrogate pair).
  const std::string utf8 = "A\xC3\xA9\xF0\x9D\x84\x9E";
  const std::string be("\x00\x41\x00\xE9\xD8\x34\xDD\x1E", 8);
  const std::string le("\x41\x00\xE9\x00\x34\xD8\x1E\xDD", 8);
  EXPECT_EQ(Conv(utf8, Encoding::kUTF8, Encoding::kUTF16BE), be);
  EXPECT_EQ(Conv(utf8, Encoding::kUTF8, Encoding::kUTF16LE), le);
  EXPECT_EQ(Conv(be, Encoding::kUTF16BE, Encoding::kUTF8), utf8);
  EXPECT_EQ(Conv(le, Encoding::kUTF16LE, Encoding::kUTF16BE), be);
  // The G clef has no MacRoman form; its offset is after the pair-free part.
  std::string out;
  size_t bad = 0;
  EXPECT_FALSE(enc::Convert(le.data(), le.size(), Encoding::kUTF16LE, Encoding::kMacRoman, &out,
                            &bad));
  EXPECT_EQ(bad, 4u);
}

TEST(Encoding, ConvenienceFormsAndEmptyInput) {
  std::string out = "x";
  EXPECT_TRUE(enc::ToUTF8("", Encoding::kMacRoman, &out));
  EXPECT_EQ(out, "");
  EXPECT_TRUE(enc::FromUTF8("caf\xC3\xA9", Encoding::kMacRoman, &out));
  EXPECT_EQ(out, "caf\x8E");
  EXPECT_FALSE(enc::FromUTF8("\xE2\x98\x83", Encoding::kMacRoman, &out));  // snowman, no offset asked
}

TEST(Encoding, MacRomanOrShiftJIS) {
  const struct {
    std::string bytes;
    Encoding expected;
  } cases[] = {
      {"plain ASCII text", Encoding::kMacRoman},
      {"\x82\xA0", Encoding::kMacJapanese},  // one kana
      {"Caf\x8E", Encoding::kMacRoman},       // 0x8E leads a pair with nothing after it
      // "日本語のテキスト"
      {"\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67", Encoding::kMacJapanese},
      {"", Encoding::kMacRoman},
  };
  for (const auto& c : cases) EXPECT_EQ(enc::MacRomanOrShiftJIS(c.bytes.data(), c.bytes.size()), c.expected);
}

}  // namespace

namespace {

TEST(Encoding, SymbolFontBytesReadAsTheSignsTheFontsDraw) {
  struct Case {
    const char* name;
    std::string bytes;
    Encoding from;
    const char* utf8;
  } cases[] = {
      {"greek", "aWp", Encoding::kMacSymbol, "\xCE\xB1\xCE\xA9\xCF\x80"},      // alpha Omega pi
      {"maths", "\"\xA5\xD6", Encoding::kMacSymbol, "\xE2\x88\x80\xE2\x88\x9E\xE2\x88\x9A"},
      {"digits stay", "0+", Encoding::kMacSymbol, "0+"},
      {"circle and star", "lH", Encoding::kMacDingbats, "\xE2\x97\x8F\xE2\x98\x85"},
      {"scissors", "!", Encoding::kMacDingbats, "\xE2\x9C\x81"},
      {"circled one", "\xAC", Encoding::kMacDingbats, "\xE2\x91\xA0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Conv(c.bytes, c.from, Encoding::kUTF8), c.utf8) << c.name;
    EXPECT_EQ(Conv(c.utf8, Encoding::kUTF8, c.from), c.bytes) << c.name;
  }
}

TEST(Encoding, EmptySymbolFontPositionsAndForeignSignsFail) {
  std::string out;
  size_t bad = 0;
  EXPECT_FALSE(enc::Convert("ab\x80", 3, Encoding::kMacSymbol, Encoding::kUTF8, &out, &bad));
  EXPECT_EQ(bad, 2u);
  EXPECT_FALSE(enc::Convert("\x01", 1, Encoding::kMacDingbats, Encoding::kUTF8, &out, &bad));
  EXPECT_EQ(bad, 0u);
  // A Latin letter is not in Zapf Dingbats.
  EXPECT_FALSE(enc::Convert("\xE2\x9C\x81" "a", 4, Encoding::kUTF8, Encoding::kMacDingbats, &out, &bad));
  EXPECT_EQ(bad, 3u);
}

// Windows Latin-1 reads its letters and signs both ways; its unassigned
// bytes do not read, and say where.
TEST(Encoding, WindowsLatin1ReadsAndWritesAndRefusesItsGaps) {
  EXPECT_EQ(Conv("caf\xE9 \x80 \x93x\x94", Encoding::kWindowsLatin1, Encoding::kUTF8),
            "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D");
  EXPECT_EQ(Conv("\xC3\xA9\xE2\x82\xAC", Encoding::kUTF8, Encoding::kWindowsLatin1), "\xE9\x80");
  std::string out;
  size_t bad = 0;
  EXPECT_FALSE(enc::Convert("ab\x81", 3, Encoding::kWindowsLatin1, Encoding::kUTF8, &out, &bad));
  EXPECT_EQ(bad, 2u);
}

// The one-byte encodings reach UTF-8 directly; every byte reads as it does
// by way of UTF-16, and a byte that does not read stops the text there.
TEST(Encoding, OneByteTextReadsAsByWayOfUTF16) {
  std::string every;
  for (int b = 0; b < 256; b++) every.push_back(char(b));
  for (Encoding from : {Encoding::kMacRoman, Encoding::kWindowsLatin1}) {
    for (int b = 0; b < 256; b++) {
      const std::string one(1, char(b)), text = "ab" + one + "c";
      std::string direct = "stale", utf16, twoStep;
      size_t bad = 999, bad16 = 999;
      const bool read = enc::Convert(text.data(), text.size(), from, Encoding::kUTF8, &direct, &bad);
      const bool read16 = enc::Convert(text.data(), text.size(), from, Encoding::kUTF16LE, &utf16, &bad16);
      ASSERT_EQ(read, read16) << enc::Name(from) << " byte " << b;
      if (read) {
        ASSERT_TRUE(enc::Convert(utf16.data(), utf16.size(), Encoding::kUTF16LE, Encoding::kUTF8, &twoStep));
        EXPECT_EQ(direct, twoStep) << enc::Name(from) << " byte " << b;
      } else {
        EXPECT_EQ(bad, 2u);
        EXPECT_TRUE(direct.empty());
      }
    }
  }
}

}  // namespace
