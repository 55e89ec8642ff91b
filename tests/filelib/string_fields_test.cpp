// String fields and text conversion: stored forms of the common file and
// of fixed fields, the choice between Mac Roman and Shift-JIS.
#include "filelib/text/string_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "filelib/text/text_converter.h"
#include "fixtures.h"
#include "tests/filelib/text_converters.h"

using namespace QPIO;
using namespace fixtures;
using namespace std::placeholders;

namespace {

class Converters : public ::testing::Test {
 protected:
  fixtures::CommonTextConverters converters_;
};

StringArrayClass Holding(const char* text) {
  StringArrayClass s;
  std::strcpy(s.GetString(), text);
  s.ResetInputStringBytes();
  return s;
}

}  // namespace

TEST_F(Converters, CommonFileStringIsNulTerminatedUTF8) {
  StringArrayClass s = Holding("abc");
  s.SetOutputParamsForCommonFile();
  QPHandleStream out(Out(kPacking8), CommonFile());
  out << s;
  EXPECT_EQ(Contents(out), (Bytes{0x61, 0x62, 0x63, 0x00}));
  QPHandleStream in(HandleOf(Contents(out)), In(kPacking8), CommonFile());
  StringArrayClass back;
  back.SetInputParamsForCommonFile();
  in >> back;
  EXPECT_EQ(back.GetInputStringBytes(), 3);
  EXPECT_STREQ(back.GetString(), "abc");
}

TEST_F(Converters, FixedFieldsAreFilledAndConsumedWhole) {
  const VPRInfo macFile(kVersion5, kPlatformMac, kRepresentationFile);
  StringArrayClass s = Holding("abc");
  s.SetOutputParams(true, 32, 1, kStringLengthPrefixed);
  QPHandleStream out(Out(kPacking2, kBigEndian), macFile);
  out << s;
  Bytes expected = {3, 0x61, 0x62, 0x63};
  expected.resize(32, 0);
  EXPECT_EQ(Contents(out), expected);
  QPHandleStream in(HandleOf(Contents(out)), In(kPacking2, kBigEndian), macFile);
  StringArrayClass back;
  back.SetInputParams(32, 1, kStringLengthPrefixed);
  in >> back;
  EXPECT_EQ(in.GetMarker(), 32);
  EXPECT_EQ(back.GetInputStringBytes(), 3);
  // A length byte claiming more than the field holds cannot reach past it.
  Bytes lying = expected;
  lying[0] = 200;
  QPHandleStream in2(HandleOf(lying), In(kPacking2, kBigEndian), macFile);
  in2 >> back;
  EXPECT_LE(back.GetInputStringBytes(), 31);
  // A NUL-terminated field padded to even.
  StringArrayClass ab = Holding("ab");
  ab.SetOutputParams(false, -2, 1, kStringNulTerminated);
  QPHandleStream out2(Out(kPacking2), macFile);
  out2 << ab;
  EXPECT_EQ(Contents(out2), (Bytes{0x61, 0x62, 0, 0}));
  EXPECT_EQ(ab.GetBytesWritten(), 3);
}

TEST_F(Converters, MFCLengthsAndTheirBounds) {
  const VPRInfo win5(kVersion5, kPlatformWin, kRepresentationFile);
  struct Case {
    Bytes bytes;
    int64_t length;
    int8_t charSize;
  };
  const Case cases[] = {{{0x05}, 5, 1}, {{0xFF, 0xFE, 0xFF, 0x05}, 5, 2}, {{0xFF, 0xFF, 0xFF, 0, 1, 0, 0}, 256, 1}};
  for (const Case& c : cases) {
    QPHandleStream in(HandleOf(c.bytes), In(kPacking8), win5);
    int8_t size = 0;
    EXPECT_EQ(StringArrayClass::ReadMFCStringLength(in, size), c.length);
    EXPECT_EQ(size, c.charSize);
  }
  // A string longer than the field's buffer is refused, not read past it.
  Bytes big = {0xFF, 0x00, 0x04};
  big.resize(big.size() + 1024, 'x');
  QPHandleStream in(HandleOf(big), In(kPacking8), win5);
  StringArrayClass s;
  s.SetInputParams(-1, 1, kStringMFC);
  EXPECT_EQ(CodeOf([&] { in >> s; }), kErrBadStoredSize);
}

TEST(TextConversion, MacRomanOrShiftJIS) {
  char kana[] = {char(0x82), char(0xA0)};
  EXPECT_EQ(enc::MacRomanOrShiftJIS(kana, 2), enc::Encoding::kMacJapanese);
  QPMacRomanMacJapaneseToUTF8Converter old;
  char out[8];
  uint32_t used = 0;
  int32_t flag = 0;
  old.ConvertText(kana, 2, out, sizeof out, &flag, &used);
  EXPECT_EQ(Bytes(out, out + used), (Bytes{0xE3, 0x81, 0x82}));  // U+3042
  EXPECT_EQ(enc::MacRomanOrShiftJIS("plain", 5), enc::Encoding::kMacRoman);
  // Every byte has a Mac Roman reading.
  char all[256];
  for (int i = 0; i < 256; i++) all[i] = char(i);
  uint32_t needed = 0, f = 0;
  old.RequiredBufferBytesForTextConversion(all, 256, &needed, &f);
  EXPECT_GT(needed, 256u);
  // Whole characters only; invalid UTF-8 converts to nothing.
  QPMacUTF8ToUTF8Converter utf8;
  char hira[] = "\xE3\x81\x82";
  utf8.ConvertText(hira, 3, out, 2, &flag, &used);
  EXPECT_EQ(used, 0u);
  char bad[] = "\xC3\x28";
  utf8.RequiredBufferBytesForTextConversion(bad, 2, &needed, &f);
  EXPECT_EQ(needed, 0u);
}

// With no converter installed a text cannot be carried: the write stops with
// an error rather than storing an empty field. An empty text needs none.
TEST(TextConversion, NoConverterStopsTheWriteInsteadOfLosingTheText) {
  StringArrayClass s = Holding("abc");
  s.SetOutputParams(true, 32, 1, kStringLengthPrefixed);
  QPHandleStream out(Out(kPacking2), MacMem());
  try {
    out << s;
    ADD_FAILURE() << "the write went on without a converter";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), kErrNotInitialized);
  }
  StringArrayClass empty = Holding("");
  empty.SetOutputParams(true, 32, 1, kStringLengthPrefixed);
  QPHandleStream out2(Out(kPacking2), MacMem());
  out2 << empty;
  EXPECT_EQ(Contents(out2), Bytes(32, 0));
}

namespace {

VPRInfo WinMem() { return VPRInfo(kVersion6, kPlatformWin, kRepresentationMemory); }

// A text written into a 16-bit field of Windows memory, an int32 marker
// behind it, read back with the field's input parameters.
struct WideRoundTrip {
  std::string text;
  int32_t internalBytes;
  int32_t marker;
};

WideRoundTrip ThroughWindowsMemory(const char* text, bool fixed, int32_t maxBytes, EStringType type) {
  StringArrayClass s = Holding(text);
  s.SetOutputParams(fixed, maxBytes, 2, type);
  QPHandleStream out(Out(kPacking8), WinMem());
  out << s << int32_t(0x11223344);
  QPHandleStream in(HandleOf(Contents(out)), In(kPacking8), WinMem());
  StringArrayClass back;
  back.SetInputParams(type == kStringMFC ? -1 : maxBytes, type == kStringMFC ? 1 : 2, type);
  int32_t marker = 0;
  in >> back >> marker;
  return {std::string(back.GetString()), back.GetInternalStringBytes(), marker};
}

}  // namespace

// The count of a 16-bit field is in 16-bit units both ways, so the text
// keeps its length and the field after it is read where it was written;
// texts of odd and even byte counts alike.
TEST_F(Converters, WideCountedFieldsReadBackWhatWasWritten) {
  struct Case {
    bool fixed;
    int32_t maxBytes;
    EStringType type;
  };
  const Case cases[] = {{true, 128, kStringLengthPrefixed}, {false, -1, kStringMFC}};
  for (const Case& c : cases) {
    for (const char* text : {"abc", "abcd", "N", ""}) {
      WideRoundTrip r = ThroughWindowsMemory(text, c.fixed, c.maxBytes, c.type);
      EXPECT_EQ(r.text, text) << c.type << " " << text;
      EXPECT_EQ(r.internalBytes, int32_t(std::strlen(text))) << c.type << " " << text;
      EXPECT_EQ(r.marker, 0x11223344) << c.type << " " << text;
    }
  }
}

// Windows memory holds 16-bit characters: UTF-16 units, counted in units,
// cut at a whole character when the field is full.
TEST_F(Converters, WindowsMemoryHoldsUTF16) {
  struct Case {
    const char* text;
    int32_t maxBytes;
    Bytes field;  // after the 16-bit count
    const char* back;
  };
  const Case cases[] = {
      {"N\xC3\xA9", 8, {'N', 0, 0xE9, 0, 0, 0}, "N\xC3\xA9"},
      {"\xF0\x9F\x98\x80", 8, {0x3D, 0xD8, 0x00, 0xDE, 0, 0}, "\xF0\x9F\x98\x80"},
      {"abcdef", 8, {'a', 0, 'b', 0, 'c', 0}, "abc"},
      {"ab\xF0\x9F\x98\x80", 8, {'a', 0, 'b', 0, 0, 0}, "ab"},
  };
  for (const Case& c : cases) {
    StringArrayClass s = Holding(c.text);
    s.SetOutputParams(true, c.maxBytes, 2, kStringLengthPrefixed);
    QPHandleStream out(Out(kPacking8), WinMem());
    out << s;
    const Bytes stored = Contents(out);
    ASSERT_EQ(stored.size(), size_t(c.maxBytes)) << c.text;
    size_t units = 0;
    while (units * 2 + 1 < c.field.size() && (c.field[units * 2] || c.field[units * 2 + 1])) units++;
    EXPECT_EQ(stored[0] | stored[1] << 8, int(units)) << c.text;
    EXPECT_EQ(Bytes(stored.begin() + 2, stored.end()), c.field) << c.text;
    QPHandleStream in(HandleOf(stored), In(kPacking8), WinMem());
    StringArrayClass back;
    back.SetInputParams(c.maxBytes, 2, kStringLengthPrefixed);
    in >> back;
    EXPECT_STREQ(back.GetString(), c.back) << c.text;
  }
  // Writing the field again gives the same units: the internal text is kept.
  StringArrayClass twice = Holding("N\xC3\xA9");
  twice.SetOutputParams(false, -1, 2, kStringMFC);
  QPHandleStream first(Out(kPacking8), WinMem()), second(Out(kPacking8), WinMem());
  first << twice;
  second << twice;
  EXPECT_EQ(Contents(first), (Bytes{0xFF, 0xFE, 0xFF, 2, 'N', 0, 0xE9, 0}));
  EXPECT_EQ(Contents(second), Contents(first));
}

// 16-bit MFC text of a Windows 5.0 file is UTF-16 as well; 8-bit text of
// the same file still goes through the file's text converter.
TEST_F(Converters, WideMFCTextOfAFileIsUTF16) {
  const VPRInfo win5(kVersion5, kPlatformWin, kRepresentationFile);
  QPHandleStream in(HandleOf({0xFF, 0xFE, 0xFF, 3, 'H', 0, 0xE9, 0, 0x42, 0x30}), In(kPacking8), win5);
  StringArrayClass s;
  s.SetInputParams(-1, 1, kStringMFC);
  in >> s;
  EXPECT_STREQ(s.GetString(), "H\xC3\xA9\xE3\x81\x82");
  EXPECT_EQ(s.GetInternalStringBytes(), 6);
  EXPECT_EQ(s.GetInputStringBytes(), 6);
}

// The bytes a text of a variable field is stored as in a file are those its
// stream operator writes, and only such fields answer them.
TEST_F(Converters, FileBytesOfAVariableFieldAreWhatTheOperatorWrites) {
  struct Case {
    const char* name;
    std::string text;
    int32_t maxBytes;
    EStringType type;
  };
  const std::string longest(StringArrayClass::kCapacity, 'x');
  const Case cases[] = {{"empty, terminated", "", -1, kStringNulTerminated},
                        {"terminated", "caf\xc3\xa9", -1, kStringNulTerminated},
                        {"odd, padded to even", "abc", -2, kStringNulTerminated},
                        {"even, padded to even", "ab", -2, kStringNulTerminated},
                        {"length byte", "abcd", -1, kStringLengthPrefixed},
                        {"the longest, terminated", longest, -1, kStringNulTerminated}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StringArrayClass byOperator = Holding(c.text.c_str()), moved = Holding(c.text.c_str());
    byOperator.SetOutputParams(false, c.maxBytes, 1, c.type);
    moved.SetOutputParams(false, c.maxBytes, 1, c.type);
    QPHandleStream out(Out(kPacking8), CommonFile());
    out << byOperator;
    unsigned char bytes[StringArrayClass::kLongestVariable8];
    const int32_t n = moved.FileBytes(CommonFile(), bytes);
    EXPECT_EQ(Bytes(bytes, bytes + (n > 0 ? n : 0)), Contents(out));
    EXPECT_EQ(moved.GetBytesWritten(), byOperator.GetBytesWritten());
  }
  unsigned char bytes[StringArrayClass::kLongestVariable8];
  StringArrayClass fixed = Holding("a"), wide = Holding("a"), unset = Holding("a"), memory = Holding("a");
  fixed.SetOutputParams(true, 8, 1, kStringNulTerminated);
  wide.SetOutputParams(false, -1, 2, kStringNulTerminated);
  memory.SetOutputParamsForCommonFile();
  EXPECT_EQ(fixed.FileBytes(CommonFile(), bytes), -1);
  EXPECT_EQ(wide.FileBytes(CommonFile(), bytes), -1);
  EXPECT_EQ(unset.FileBytes(CommonFile(), bytes), -1);
  EXPECT_EQ(memory.FileBytes(VPRInfo(kVersion7, kPlatformMac, kRepresentationMemory), bytes), -1);
}

// A terminated text taken from bytes is what the stream operator reads from
// them, and bytes that end before the text, or another field, are refused.
TEST_F(Converters, FileBytesOfATerminatedTextReadAsTheOperatorReads) {
  const std::string longest(StringArrayClass::kCapacity, 'x');
  const std::string stored[] = {std::string(1, '\0'), std::string("abc\0tail", 8), std::string("caf\xc3\xa9\0", 6),
                                longest + std::string(1, '\0'), std::string(600, 'y') + std::string(1, '\0')};
  for (const std::string& bytes : stored) {
    SCOPED_TRACE(bytes.size());
    const Bytes in(bytes.begin(), bytes.end());
    QPHandleStream stream(HandleOf(in), In(kPacking8), CommonFile());
    StringArrayClass byOperator, taken;
    byOperator.SetInputParamsForCommonFile();
    taken.SetInputParamsForCommonFile();
    stream >> byOperator;
    const unsigned char* at = reinterpret_cast<const unsigned char*>(bytes.data());
    EXPECT_EQ(taken.ReadFileBytes(CommonFile(), at, int32_t(bytes.size())), stream.GetMarker());
    EXPECT_EQ(taken.GetInputStringBytes(), byOperator.GetInputStringBytes());
    EXPECT_EQ(taken.GetInternalStringBytes(), byOperator.GetInternalStringBytes());
    EXPECT_STREQ(taken.GetString(), byOperator.GetString());
  }
  const unsigned char unended[] = {'a', 'b'};
  StringArrayClass common, fixed, wide, memory;
  common.SetInputParamsForCommonFile();
  memory.SetInputParamsForCommonFile();
  fixed.SetInputParams(8, 1, kStringNulTerminated);
  wide.SetInputParams(-1, 2, kStringNulTerminated);
  EXPECT_EQ(common.ReadFileBytes(CommonFile(), unended, 2), -1);
  EXPECT_EQ(fixed.ReadFileBytes(CommonFile(), unended, 2), -1);
  EXPECT_EQ(wide.ReadFileBytes(CommonFile(), unended, 2), -1);
  EXPECT_EQ(memory.ReadFileBytes(VPRInfo(kVersion7, kPlatformMac, kRepresentationMemory), unended, 2), -1);
}
