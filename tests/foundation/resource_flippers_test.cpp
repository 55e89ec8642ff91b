// Flippers of counted resource types: sizes checked before anything moves.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/resource_flippers.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr ResType kDomain = res::kResourceDomain;

TEST(ResourceFlippers, CountedListsCheckTheirSize) {
  Bytes clst = {0, 3, 0, 1, 0, 2, 0, 3, 0, 4};  // count 3 must be 8 bytes
  const Bytes before = clst;
  EXPECT_EQ(FlipCLST(kDomain, FourCC("CLST"), 128, clst.data(), 10, false, nullptr), res::kFlipperSizeErr);
  EXPECT_EQ(clst, before);
  EXPECT_EQ(FlipCLST(kDomain, FourCC("CLST"), 128, clst.data(), 8, false, nullptr), 0);
  EXPECT_EQ(clst, (Bytes{3, 0, 1, 0, 2, 0, 3, 0, 0, 4}));
  // Back again: the count is now read as native.
  EXPECT_EQ(FlipCLST(kDomain, FourCC("CLST"), 128, clst.data(), 8, true, nullptr), 0);
  EXPECT_EQ(Bytes(clst.begin(), clst.begin() + 8), Bytes(before.begin(), before.begin() + 8));

  Bytes coll = {0, 0};
  EXPECT_EQ(FlipCOLL(kDomain, FourCC("COLL"), 1, coll.data(), 2, false, nullptr), 0);
  Bytes oneColour(18, 0);
  oneColour[1] = 1;
  oneColour[2] = 0xAB;
  EXPECT_EQ(FlipCOLL(kDomain, FourCC("COLL"), 1, oneColour.data(), 17, false, nullptr), res::kFlipperSizeErr);
  EXPECT_EQ(FlipCOLL(kDomain, FourCC("COLL"), 1, oneColour.data(), 18, false, nullptr), 0);
  EXPECT_EQ(oneColour[0], 1);
  EXPECT_EQ(oneColour[3], 0xAB);

  Bytes srvc = {0x7F, 0xFF, 0xFF, 0xFF, 0, 0};  // a huge count
  EXPECT_EQ(FlipSRVC(kDomain, FourCC("SRVC"), 1, srvc.data(), 6, false, nullptr), res::kFlipperSizeErr);
  Bytes pcl = {0, 5, 0x40, 0};  // count 0x4000 entries that are not there
  EXPECT_EQ(FlipPCL(kDomain, FourCC("PCL#"), 1, pcl.data(), 4, false, nullptr), res::kFlipperSizeErr);
}

TEST(ResourceFlippers, SpotColoursKeepTheirNames) {
  Bytes pcl(4 + 78, 'n');
  pcl[0] = 0;
  pcl[1] = 9;
  pcl[2] = 0;
  pcl[3] = 1;
  pcl[4 + 64] = 0x12;
  pcl[4 + 65] = 0x34;
  EXPECT_EQ(FlipPCL(kDomain, FourCC("PCL#"), 1, pcl.data(), int32_t(pcl.size()), false, nullptr), 0);
  EXPECT_EQ(pcl[0], 9);
  EXPECT_EQ(pcl[2], 1);
  EXPECT_EQ(pcl[4 + 63], 'n');
  EXPECT_EQ(pcl[4 + 64], 0x34);
}

TEST(ResourceFlippers, DeclineWhatIsNotTheirs) {
  Bytes data(46, 1);
  EXPECT_EQ(FlipHEXA(kDomain, FourCC("HEXA"), 8002, data.data(), 46, false, nullptr), res::kFlipperDeclined);
  EXPECT_EQ(FlipHEXA(kDomain, FourCC("HEXA"), 8001, data.data(), 46, false, nullptr), 0);
  EXPECT_EQ(FlipCLST(FourCC("xxxx"), FourCC("CLST"), 1, data.data(), 2, false, nullptr), res::kFlipperDeclined);
  EXPECT_EQ(FlipLNDX(kDomain, FourCC("CLST"), 1, data.data(), 2, false, nullptr), res::kFlipperDeclined);
  EXPECT_EQ(FlipUnflipped(kDomain, FourCC("OBJT"), 1, data.data(), 46, false, nullptr), res::kFlipperDeclined);
  EXPECT_EQ(FlipCMAP(kDomain, FourCC("CMAP"), 1, nullptr, 0, false, nullptr), 0);
}

TEST(ResourceFlippers, RecordFlippers) {
  Bytes rect = {0, 1, 0, 2, 0, 3, 0, 4};
  EXPECT_EQ(FlipRect(rect.data()), 4);
  EXPECT_EQ(rect, (Bytes{1, 0, 2, 0, 3, 0, 4, 0}));
  EXPECT_EQ(FlipRect(nullptr), 0);

  Handle eps = mem::HandleFromBytes("\x00\x07\x00\x00\x00\x09\xAA\xBB\xFF\xFE\xCC\xDD\x00\x01\x00\x00", 16);
  ASSERT_EQ(SwapEpsPDFList(eps), 0);
  const int32_t* slots = reinterpret_cast<const int32_t*>(*eps);
  EXPECT_EQ(slots[0], 7);
  EXPECT_EQ(slots[1], 9);
  EXPECT_EQ(slots[2], 0xFFFE);
  EXPECT_EQ(slots[3], 1);
  mem::DisposeHandle(eps);
  EXPECT_EQ(SwapEpsPDFList(Handle()), -50);

  Handle colours = mem::NewClearHandle(8 + 3);  // one whole colour and a stray tail
  (*colours)[1] = 5;
  ASSERT_EQ(SwapExtendedColors(colours), 0);
  EXPECT_EQ((*colours)[0], 5);
  mem::DisposeHandle(colours);
}

}  // namespace
