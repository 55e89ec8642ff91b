// The shared attribute records and the axis records in every stored form.
#include <gtest/gtest.h>

#include "filelib/charts/chart_layouts.h"
#include "chart_fixtures.h"

using namespace chartfix;

namespace {

TEST(ChartRecordLayout, GraphicElementSizesAndFieldOrder) {
  EXPECT_EQ(SizeIn("GraphicElementClass", kMacMem), 30);
  EXPECT_EQ(SizeIn("GraphicElementClass", kMacFile), 26);
  EXPECT_EQ(SizeIn("GraphicElementClass", kCommonFile), 32);
  EXPECT_EQ(SizeIn("GraphicElementClass", kWinMem), 32);

  // Mac memory: 6 bytes, pen width, blend, dash, Point, 2 bytes, shadow (6
  // bytes and 0xCCCC), 4 bytes, the zero word.
  Bytes mac = {1, 2, 3, 4, 5, 6, 0x00, 0x01, 7, 8, 0x11, 0x12, 0x13, 0x14, 9, 10,
               21, 22, 23, 24, 25, 26, 0xCC, 0xCC, 11, 12, 13, 14, 0, 0};
  Bytes common = Via("GraphicElementClass", kMacMem, mac, kCommonFile);
  Bytes expect = {1, 2, 3, 4, 5, 6, 0x00, 0x01, 7, 8, 9, 10, 11, 12, 13, 14,
                  0x11, 0x12, 0x13, 0x14, 0, 0, 0, 0, 21, 22, 23, 24, 25, 26, 0xCC, 0xCC};
  EXPECT_EQ(common, expect);
  EXPECT_EQ(Via("GraphicElementClass", kCommonFile, common, kMacMem), mac);

  // Old Mac file: big-endian, no zero word, shadow without its reserved word.
  Bytes old = Via("GraphicElementClass", kMacMem, mac, kMacFile);
  Bytes oldExpect = {1, 2, 3, 4, 5, 6, 0x01, 0x00, 7, 8, 0x12, 0x11, 0x14, 0x13, 9, 10,
                     21, 22, 23, 24, 25, 26, 11, 12, 13, 14};
  EXPECT_EQ(old, oldExpect);
  EXPECT_EQ(Via("GraphicElementClass", kMacFile, old, kMacMem), mac);
}

TEST(ChartRecordLayout, AxisRoundTripsThroughTheCommonFile) {
  ASSERT_EQ(SizeIn("AxisClass", kMacMem), 166);
  // An axis whose integer fields are all distinct and whose floats are real
  // values (with zero tail bytes, as the application keeps them).
  auto pw = Writer(kMacMem);
  {
    RecordImage im;
    ReadRecord(*Reader(kMacMem, Iota(166)), RecordLayout("AxisClass"), im);
    for (auto& row : im.rows)
      for (auto& c : row) c.f = PdFloatFromDouble(12.5);
    WriteRecord(*pw, RecordLayout("AxisClass"), im);
  }
  Bytes mac = Contents(*pw);
  ASSERT_EQ(mac.size(), 166u);
  Bytes common = Via("AxisClass", kMacMem, mac, kCommonFile);
  EXPECT_EQ(common.size(), size_t(SizeIn("AxisClass", kCommonFile)));
  EXPECT_EQ(Via("AxisClass", kCommonFile, common, kMacMem), mac);
}

TEST(ChartRecordLayout, ReservedWordsAndCarriedFields) {
  // The shadow's reserved word is 0xCCCC everywhere but the old Mac file.
  Bytes shadow = Via("ShadowRecClass", kMacMem, {1, 2, 3, 4, 5, 6, 0, 0}, kWinMem);
  EXPECT_EQ(shadow, (Bytes{1, 2, 3, 4, 5, 6, 0xCC, 0xCC}));
  // A label record gains a zero uint32 from Mac order, carries it between
  // Windows forms.
  Bytes label = Iota(20);
  Bytes toCommon = Via("LabelRecClass", kMacMem, label, kCommonFile);
  ASSERT_EQ(toCommon.size(), 24u);
  EXPECT_EQ(Bytes(toCommon.begin() + 20, toCommon.end()), (Bytes{0, 0, 0, 0}));
  Bytes win = Iota(24);
  EXPECT_EQ(Via("LabelRecClass", kWinMem, win, kCommonFile), win);
  // Grid ticks end with 0xCCCC in Windows order.
  EXPECT_EQ(SizeIn("GridTickClass", kMacMem), 36);
  Bytes grid = Via("GridTickClass", kMacMem, Iota(36), kWinMem);
  EXPECT_EQ(grid[grid.size() - 2], 0xCC);
}

TEST(ChartRecordLayout, NoOutputWritesNothingButReadsAll) {
  struct NoOutput : QPHandleStream {
    NoOutput() : QPHandleStream(ParamsOf(kCommonFile, kOutputStream), VprOf(kCommonFile)) {}
    bool DataOutput() const override { return false; }
  };
  auto src = Reader(kMacMem, Iota(30));
  auto dst = std::make_unique<NoOutput>();
  TranslationData td;
  TranslateRecord("GraphicElementClass", *src, *dst, td);
  EXPECT_EQ(src->GetMarker(), 30);
  EXPECT_EQ(dst->GetLength(), 0);
}

}  // namespace
