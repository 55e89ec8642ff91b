// Bullet rulers: pictures translated in slot order with their table
// rewritten, pictures left alone when no bullet shows one or the table
// cannot be followed, and the two field orders of the bullet records.
#include <gtest/gtest.h>

#include "filelib/records/doc/bullet_records.h"
#include "tests/filelib/records/doc/bullet_fixtures.h"

using namespace QPIO;
using namespace fixtures;
using namespace bulletfix;

namespace {

Bytes Ruler(const Bytes& in, const TranslationParams& inParams, const VPRInfo& inVpr,
            const TranslationParams& outParams, const VPRInfo& outVpr, int32_t* consumed = nullptr) {
  QPHandleStream src(HandleOf(in), inParams, inVpr);
  QPHandleStream dst(outParams, outVpr);
  TranslationData td;
  BulletRuleRecordClass().Translate(src, dst, int32_t(in.size()), td);
  if (consumed) *consumed = src.GetMarker();
  return Contents(dst);
}

// The bullet data head of a block stored in the common file.
ABulletDataClass::BulletBase CommonHead(const Bytes& block) {
  QPHandleStream s(HandleOf(block), In(kPacking8), CommonFile());
  TranslationData td;
  BulletRuleRecordClass::data ruler;
  ABulletDataClass::BulletBase head;
  s.BeginStructIO(4);
  s >> ruler;
  s.BeginStructIO(4);
  ABulletDataClass().ReadBaseData(head, s, td);
  return head;
}

int gWarnings = 0;
void CountWarning() { gWarnings++; }

}  // namespace

// Three bullets, one showing picture slot 2; slots 0 and 2 hold pictures.
// Both are translated in slot order and the table gets their sizes and
// places in the destination (a packed table grows by its filler word in
// the common file), also slot 2's place behind the empty slot 1.
TEST(BulletRuler, PictureInSlotTwoRewritesSlotSizesAndOffsets) {
  const Bytes picture = EmptyPackedTable();
  const Bytes mac = MacBulletBlock({{0, 0x2022, 0}, {1, 2, -2}, {0, 0x2022, 0}}, {picture, {}, picture});
  ASSERT_EQ(mac.size(), 22u + 360 + 3 * 10 + 2 * 24);
  int32_t consumed = 0;
  const Bytes common = Ruler(mac, In(kPacking2), MacMem(), Out(kPacking8), CommonFile(), &consumed);
  EXPECT_EQ(consumed, int32_t(mac.size()));
  const ABulletDataClass::BulletBase head = CommonHead(common);
  EXPECT_EQ(head.count, 3);
  const int32_t sizes[5] = {28, 0, 28, 0, 0};
  const int32_t offsets[5] = {0, 28, 28, 56, 48};
  for (int k = 0; k < 5; k++) {
    EXPECT_EQ(head.pictures.sizes[k], sizes[k]) << k;
    EXPECT_EQ(head.pictures.offsets[k], offsets[k]) << k;
  }
  EXPECT_EQ(head.pictures.total, 48);  // carried as read
  // The pictures close the block: each a 24-byte table behind its length.
  ASSERT_GE(common.size(), 56u);
  EXPECT_EQ(Get<int32_t>(common, common.size() - 56), 24);
  EXPECT_EQ(Get<int32_t>(common, common.size() - 28), 24);

  // Back in Mac memory the block is the one it was.
  EXPECT_EQ(Ruler(common, In(kPacking8), CommonFile(), Out(kPacking2), MacMem()), mac);
}

// Without a bullet that shows a picture no picture is read, even where a
// slot holds one; the bytes behind the bullets are left to the caller.
// The same when the table's first slot does not start the picture area:
// the warning is given once. Either way the head is written as read.
TEST(BulletRuler, PicturesLeftInTheSource) {
  SetBulletWarningProc(&CountWarning);
  const Bytes picture = EmptyPackedTable();
  Bytes unused = MacBulletBlock({{0, 0x2022, 0}}, {picture});
  Bytes unfollowable = MacBulletBlock({{0, 0, -2}}, {picture});
  Put(unfollowable, kTable + 4, int32_t(300));
  // A bullet whose slot is out of range shows no picture.
  Bytes outOfRange = MacBulletBlock({{0, 5, -2}}, {picture});
  for (const Bytes* block : {&unused, &unfollowable, &outOfRange}) {
    gWarnings = 0;
    int32_t consumed = 0;
    const Bytes out = Ruler(*block, In(kPacking2), MacMem(), Out(kPacking2), MacMem(), &consumed);
    const size_t bullets = kBullets + 10;
    EXPECT_EQ(consumed, int32_t(bullets));
    EXPECT_EQ(out, Bytes(block->begin(), block->begin() + long(bullets)));
    EXPECT_EQ(gWarnings, block == &unfollowable ? 1 : 0);
  }
  SetBulletWarningProc(nullptr);
}

// Head fields only one order stores: the last five of the seven int16 of
// the Mac order, the level's last int16 and the table's second spare word
// are 0 after the Windows order, and the Windows-only words are 0 after
// the Mac order.
TEST(BulletRuler, FieldsOfOneOrderOnly) {
  Bytes mac = MacBulletBlock({}, {});
  for (size_t i = 0; i < 7; i++) Put(mac, kTable + 54 + 2 * i, int16_t(0x100 + i));
  Put(mac, kHead + 2 + 56, int16_t(0x0909));  // level 0's Mac-only int16
  Put(mac, kTable + 48, int32_t(0x0808));     // the table's second spare word
  const Bytes common = Ruler(mac, In(kPacking2), MacMem(), Out(kPacking8), CommonFile());
  const ABulletDataClass::BulletBase head = CommonHead(common);
  EXPECT_EQ(head.words[0], 0x100);
  EXPECT_EQ(head.words[1], 0x101);
  EXPECT_EQ(head.levels[0].winWords[0], 0);
  Bytes expected = mac;
  for (size_t i = 2; i < 7; i++) Put(expected, kTable + 54 + 2 * i, int16_t(0));
  Put(expected, kHead + 2 + 56, int16_t(0));
  Put(expected, kTable + 48, int32_t(0));
  EXPECT_EQ(Ruler(common, In(kPacking8), CommonFile(), Out(kPacking2), MacMem()), expected);
}
