// Packed styled text: the copy of short blocks, the interpreted round trip
// with re-measured blocks, and the errors that leave the source behind the
// packed text.
#include <gtest/gtest.h>

#include <cstring>

#include "filelib/records/doc/text_records.h"
#include "tests/filelib/fixtures.h"
#include "tests/filelib/records/doc/bullet_fixtures.h"

using namespace QPIO;
using namespace fixtures;

namespace {

using bulletfix::Get;
using bulletfix::Put;

// A Mac memory packed text: a ruler with two bytes behind it, one format
// run with four surplus bytes, one line record, and "Hello" with a pad byte.
Bytes SamplePackedText() {
  Bytes b(128, 0);
  b[0] = 3;
  Put(b, 2, int32_t(1200));          // height
  Put(b, 6, int32_t(24));            // ruler
  Put(b, 10, int32_t(28));           // format runs
  Put(b, 14, int32_t(14));           // lines
  Put(b, 22, int32_t(5));            // characters
  Put(b, 34, int32_t(256));          // bounds top
  Put(b, 96, int32_t(99));           // a stale text length
  Put(b, 104, int16_t(0));           // line count
  Put(b, 110, int16_t(1));           // format count
  Put(b, 128 + 4, int32_t(512));     // ruler left indent
  b.push_back(0x77), b.push_back(0x78);
  Put(b, 152, int32_t(0));           // run offset
  Put(b, 156, int16_t(3));           // font
  Put(b, 158, int16_t(12));          // size
  Put(b, 160, uint8_t(0x41));        // style, extended bit set
  Put(b, 172, int32_t(0x0A0B0C0D));  // the shadow's word
  for (int i = 0; i < 4; i++) b.push_back(0xD0);
  Put(b, 180, int32_t(0));
  Put(b, 188, int32_t(900));  // line height
  b.resize(194, 0);
  const char* text = "Hello";
  b.insert(b.end(), text, text + 5);
  b.push_back(0xEE);  // pad inside the character array
  return b;
}

Bytes Translated(const Bytes& in, const TranslationParams& inParams, const VPRInfo& inVpr,
                 const TranslationParams& outParams, const VPRInfo& outVpr) {
  QPHandleStream src(HandleOf(in), inParams, inVpr);
  QPHandleStream dst(outParams, outVpr);
  TranslationData td;
  TxPackedRecordClass().Translate(src, dst, int32_t(in.size()), td);
  EXPECT_EQ(src.GetMarker(), int32_t(in.size()));
  return Contents(dst);
}

}  // namespace

// Through a big-endian common file and back: the format block loses its
// surplus, the ruler keeps its trailing bytes, the extended style bit is
// cleared and the record's text length is the head's.
TEST(PackedText, CommonFileRoundTripRemeasuresBlocks) {
  const Bytes mac = SamplePackedText();
  ASSERT_EQ(mac.size(), 200u);
  const Bytes common = Translated(mac, In(kPacking2), MacMem(), Out(kPacking8, kBigEndian), CommonFile());
  const Bytes back = Translated(common, In(kPacking8, kBigEndian), CommonFile(), Out(kPacking2), MacMem());
  Bytes expected = mac;
  expected.erase(expected.begin() + 176, expected.begin() + 180);
  Put(expected, 10, int32_t(24));
  Put(expected, 96, int32_t(5));
  expected[160] = 0x01;
  EXPECT_EQ(back, expected);
}

// Below 162 bytes a packed text is copied byte for byte, whatever the byte
// orders; from 162 it is interpreted.
TEST(PackedText, CopiedBelow162InterpretedFrom162) {
  Bytes short161(161);
  for (size_t i = 0; i < short161.size(); i++) short161[i] = uint8_t(i);
  EXPECT_EQ(Translated(short161, In(kPacking2), MacMem(), Out(kPacking8, kBigEndian), CommonFile()), short161);

  Bytes exact(128, 0);
  exact[0] = 3;
  Put(exact, 2, int32_t(0x01020304));
  Put(exact, 14, int32_t(14));
  Put(exact, 22, int32_t(20));
  exact.resize(162, 'x');
  const Bytes out = Translated(exact, In(kPacking2), MacMem(), Out(kPacking8, kBigEndian), CommonFile());
  ASSERT_GE(out.size(), 6u);
  EXPECT_EQ(out[4], 0x01);  // the height, aligned to 4 and big-endian
  EXPECT_EQ(out[7], 0x04);
  EXPECT_EQ(out.back(), 'x');
}

// A format block shorter than its runs stands the source elsewhere than the
// sizes say: -31110, and the source is left behind the packed text. The
// plain translation without a size is never called.
TEST(PackedText, OverConsumedBlockFailsAtTheEnd) {
  Bytes mac = SamplePackedText();
  Put(mac, 10, int32_t(10));
  Put(mac, 6, int32_t(42));  // keeps the stored size
  QPHandleStream src(HandleOf(mac), In(kPacking2), MacMem());
  QPHandleStream dst(Out(kPacking8), CommonFile());
  TranslationData td;
  EXPECT_EQ(CodeOf([&] { TxPackedRecordClass().Translate(src, dst, int32_t(mac.size()), td); }),
            kErrStreamPosition);
  EXPECT_EQ(src.GetMarker(), int32_t(mac.size()));
  EXPECT_EQ(CodeOf([&] { TxPackedRecordClass().Translate(src, dst, td); }), kErrNeverCalled);
}

namespace {

// A Mac memory packed text of flag 0x0800 around the given ruler block:
// one line record and "Hello" with a pad byte.
Bytes BulletedPackedText(const Bytes& ruler) {
  Bytes b(128, 0);
  b[0] = 3;
  Put(b, 6, int32_t(ruler.size()));
  Put(b, 14, int32_t(14));
  Put(b, 22, int32_t(5));
  Put(b, 30, uint16_t(TxRecordClass::kFlagBulleted));
  Put(b, 96, int32_t(5));
  b.insert(b.end(), ruler.begin(), ruler.end());
  Put(b, b.size() + 8, int32_t(900));  // line height
  b.resize(b.size() + 2, 0);
  const char* text = "Hello";
  b.insert(b.end(), text, text + 5);
  b.push_back(0xEE);
  return b;
}

}  // namespace

// A bulleted text's ruler block is its bullets: through the common file
// the block grows (wider head, records and pictures) and its slot says so,
// and back in Mac memory the packed text is the one it was.
TEST(PackedText, BulletedRulerRoundTripsThroughTheCommonFile) {
  using namespace bulletfix;
  const Bytes mac = BulletedPackedText(
      MacBulletBlock({{0, 0, -2}, {1, 0x2022, 0}}, {EmptyPackedTable()}));
  const Bytes common = Translated(mac, In(kPacking2), MacMem(), Out(kPacking8, kBigEndian), CommonFile());
  EXPECT_GT(int32_t(__builtin_bswap32(Get<uint32_t>(common, 8))), Get<int32_t>(mac, 6));  // big-endian there
  const Bytes back = Translated(common, In(kPacking8, kBigEndian), CommonFile(), Out(kPacking2), MacMem());
  EXPECT_EQ(back, mac);
}

// Counts read from the file are followed only within the ruler block: a
// bullet count or a tab count beyond it is refused and the source is left
// behind the packed text.
TEST(PackedText, CountsBeyondTheRulerBlockAreRefused) {
  using namespace bulletfix;
  Bytes bullets = BulletedPackedText(MacBulletBlock({{0, 0x2022, 0}}, {}));
  bullets[128 + kHead] = 200;  // 200 bullets in a block of one
  Bytes tabs = SamplePackedText();
  Put(tabs, 128 + 20, int16_t(30));  // 30 tab stops in a 24-byte ruler
  for (const Bytes* text : {&bullets, &tabs}) {
    QPHandleStream src(HandleOf(*text), In(kPacking2), MacMem());
    QPHandleStream dst(Out(kPacking8), CommonFile());
    TranslationData td;
    EXPECT_EQ(CodeOf([&] { TxPackedRecordClass().Translate(src, dst, int32_t(text->size()), td); }),
              kErrBadStoredSize);
    EXPECT_EQ(src.GetMarker(), int32_t(text->size()));
  }
}

// Pictures left untranslated are copied byte for byte with the rest of the
// ruler block: allowed between streams of one stored form, refused between
// byte orders or float formats, where the copy would not be readable.
TEST(PackedText, UntranslatedBulletPicturesCopiedOnlyWithinOneForm) {
  using namespace bulletfix;
  const Bytes unused = BulletedPackedText(MacBulletBlock({{0, 0x2022, 0}}, {EmptyPackedTable()}));
  EXPECT_EQ(Translated(unused, In(kPacking2), MacMem(), Out(kPacking2), MacMem()), unused);
  const TranslationParams others[] = {Out(kPacking2, kBigEndian), Out(kPacking2, kLittleEndian, kFloatExtended80)};
  for (const TranslationParams& to : others) {
    QPHandleStream src(HandleOf(unused), In(kPacking2), MacMem());
    QPHandleStream dst(to, MacMem());
    TranslationData td;
    EXPECT_EQ(CodeOf([&] { TxPackedRecordClass().Translate(src, dst, int32_t(unused.size()), td); }),
              kErrStreamPosition);
    EXPECT_EQ(src.GetMarker(), int32_t(unused.size()));
  }
}
