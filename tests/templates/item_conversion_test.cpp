// Library item parts between native and library form: round trips through
// the version-7 form, the version-38 font table, the parts version 38 keeps
// native, and the input freed exactly once, also when a conversion fails.
#include <gtest/gtest.h>

#include <cstring>

#include "drawkit/element_table.h"
#include "foundation/cellgrid.h"
#include "filelib/charts/template_adapters.h"
#include "filelib/core/memmanager.h"
#include "filelib/core/memory.h"
#include "filelib/streams/memory_streams.h"
#include "filelib/translate/list_translation.h"
#include "filelib/translate/translator.h"
#include "foundation/liststore.h"
#include "templates/item_conversion.h"
#include "templates/stored_table.h"
#include "tests/support/fixtures.h"

namespace {

using fixtures::Bytes;

class ItemConversion : public ::testing::Test {
 protected:
  void SetUp() override { handlesBefore = mem::LiveHandles(); }
  void TearDown() override { EXPECT_EQ(mem::LiveHandles(), handlesBefore) << "a handle was left behind"; }
  size_t handlesBefore = 0;
};

Bytes ItemBytes(Handle list, int16_t id) {
  Handle h = GetListItemHandle(list, 0, id);
  if (!h) return {};
  Bytes b = fixtures::HandleBytes(h);
  mem::DisposeHandle(h);
  return b;
}

// A native data list as a big-endian host kept it in a resource-file
// library: version 6 in memory form, big-endian, 80-bit extended numbers.
// The list given stays the caller's.
Handle ForeignDataFixture(Handle native) {
  using namespace QPIO;
  Handle result = nullptr;
  TheMemManager().Initialize();
  // The stream frees only handles the file library made: the input is
  // taken back from it and freed here.
  QPHandleStream src(native, TranslationParams(kLittleEndian, kFloatDouble, kPacking2, kInputStream),
                     VPRInfo(kVersion7, kPlatformMac, kRepresentationMemory));
  try {
    QPHandleStream dst(QPIONewHandle(0), TranslationParams(kBigEndian, kFloatExtended80, kPacking2, kOutputStream),
                       VPRInfo(kVersion6, kPlatformMac, kRepresentationMemory));
    TranslationData td;
    ListClass<CellListAdapter>().Translate(src, dst, td);
    result = dst.DetachDataHandle();
  } catch (...) {
  }
  src.DetachDataHandle();
  TheMemManager().Initialize();
  return result;
}

TEST_F(ItemConversion, ChartFormatsWrittenAsVersion70ReadBackTheSame) {
  Handle formats = NewListHandle(1);
  const int16_t revision = 0x1234, levels[3] = {1, 2, 3};
  ASSERT_EQ(SetListItem(formats, 0, 109, &revision, 2), 0);
  ASSERT_EQ(SetListItem(formats, 0, 215, levels, 6), 0);
  Handle charts = NewListHandle(1);
  ASSERT_EQ(SetListItem(charts, 0, 7, *formats, mem::GetSize(formats)), 0);

  Handle library = MakeALibraryChartHandle(mem::Duplicate(charts), 70);
  ASSERT_TRUE(library) << LastItemConversionError();
  Handle back = MakeANativeChartHandle(library, 70, false);
  ASSERT_TRUE(back) << LastItemConversionError();
  ASSERT_EQ(GetListCount(back, 0), 1);
  Handle inner = GetListItemHandle(back, 0, 7);
  ASSERT_TRUE(inner);
  EXPECT_EQ(ItemBytes(inner, 109), ItemBytes(formats, 109));
  EXPECT_EQ(ItemBytes(inner, 215), ItemBytes(formats, 215));
  for (Handle h : {inner, back, charts, formats}) mem::DisposeHandle(h);
}

TEST_F(ItemConversion, DrawingWrittenAsVersion70RebuildsItsTable) {
  Handle t = nullptr;
  ASSERT_TRUE(MakeNewElemTable(&t));
  const int16_t rect = MakeNewElement(0, &t, kKindRect, 0);
  const int16_t oval = MakeNewElement(0, &t, kKindOval, 0);
  ElementAt(t, rect)->bounds = LargeRect{100, 200, 300, 400};
  ElementAt(t, oval)->attr.graphic.penWidth = 512;
  Handle stored = StoreTable(t);
  ASSERT_TRUE(stored);
  Handle library = MakeALibraryObjectHandle(stored, 70);
  ASSERT_TRUE(library) << LastItemConversionError();
  Handle native = MakeANativeObjectHandle(library, 70, false, false);
  ASSERT_TRUE(native) << LastItemConversionError();
  Handle back = MakeTableFromHandle(native, 0, 0);
  ASSERT_TRUE(back);
  EXPECT_EQ(CountTable(back, false), 2);
  EXPECT_EQ(ElementAt(back, rect)->kind, kKindRect);
  EXPECT_EQ(ElementAt(back, rect)->bounds.right, 400);
  EXPECT_EQ(ElementAt(back, oval)->attr.graphic.penWidth, 512);
  DisposeElemTable(back);
  DisposeElemTable(t);
  mem::DisposeHandle(native);
}

TEST_F(ItemConversion, Version38FontTableCountsWholeEntriesOnly) {
  Bytes table(136, 0);
  std::memcpy(table.data(), "\x05Times", 6);
  std::memcpy(table.data() + 68, "\x07Palatino", 9);
  Handle fonts = MakeANativeFontHandle(mem::HandleFromBytes(table.data(), 136), 38, false);
  ASSERT_TRUE(fonts) << LastItemConversionError();
  EXPECT_EQ(mem::GetSize(fonts), 136) << "two entries";
  EXPECT_EQ(std::memcmp(*fonts + 68, "\x07Palatino", 9), 0);
  mem::DisposeHandle(fonts);

  table.push_back(0);
  EXPECT_FALSE(MakeANativeFontHandle(mem::HandleFromBytes(table.data(), 137), 38, false));
  EXPECT_EQ(LastItemConversionError(), -31117);
  // The fixture's handle count shows the failed input was freed once.
}

TEST_F(ItemConversion, Version38KeepsDataAndGatherNative) {
  Handle data = NewListHandle(1), gather = NewListHandle(1);
  EXPECT_EQ(MakeALibraryDataHandle(data, 38), data);
  EXPECT_EQ(MakeALibraryGatherHandle(gather, 38), gather);
  mem::DisposeHandle(data);
  mem::DisposeHandle(gather);
}

// Resource-file libraries keep sheet data as this program holds it, with
// doubles: read back, every cell has its number. Data from a host of the
// other byte order was written with extended numbers and is read so.
TEST_F(ItemConversion, Version38CellsReadBackTheirNumbers) {
  const double values[] = {3, -4.25, 1e300, 0.1};
  Handle grid = CellNewHandle();
  ASSERT_TRUE(grid);
  for (int16_t row = 0; row < 4; row++) {
    tCell c{};
    c.flags = kCellValue;
    c.number.value = values[row];
    CellExpandSize(grid, row, 2);
    ASSERT_EQ(CellSet(grid, &c, row, 2), 0);
  }
  Handle data = NewListHandle(1);
  ASSERT_EQ(SetListItem(data, 0, 7, *grid, mem::GetSize(grid)), 0);
  mem::DisposeHandle(grid);

  Handle stored = MakeALibraryDataHandle(data, 38);
  Handle back = MakeANativeDataHandle(stored, 38, false);
  ASSERT_TRUE(back) << LastItemConversionError();
  Handle cells = GetListItemHandle(back, 0, 7);
  ASSERT_TRUE(cells);
  for (int16_t row = 0; row < 4; row++) {
    tCell c{};
    CellGet(cells, &c, row, 2);
    EXPECT_EQ(c.flags & kCellValue, kCellValue) << row;
    EXPECT_EQ(double(c.number.value), values[row]) << row;
  }
  mem::DisposeHandle(cells);
  mem::DisposeHandle(back);

  // A big-endian cell list of one cell, as the other platform wrote it:
  // the cell's number an 80-bit extended 2.5 (sign and exponent 0x4000,
  // mantissa 0xA0...).
  Handle one = CellNewHandle();
  tCell c{};
  c.flags = kCellValue;
  c.number.value = 2.5;
  CellExpandSize(one, 0, 0);
  ASSERT_EQ(CellSet(one, &c, 0, 0), 0);
  Handle list = NewListHandle(1);
  ASSERT_EQ(SetListItem(list, 0, 7, *one, mem::GetSize(one)), 0);
  mem::DisposeHandle(one);
  Handle foreign = ForeignDataFixture(list);
  mem::DisposeHandle(list);
  ASSERT_TRUE(foreign);
  back = MakeANativeDataHandle(foreign, 38, true);
  ASSERT_TRUE(back) << LastItemConversionError();
  cells = GetListItemHandle(back, 0, 7);
  ASSERT_TRUE(cells);
  CellGet(cells, &c, 0, 0);
  EXPECT_EQ(double(c.number.value), 2.5);
  mem::DisposeHandle(cells);
  mem::DisposeHandle(back);
}

TEST_F(ItemConversion, DamagedPartFailsAndFreesItsInput) {
  const Bytes junk = {0xFF, 0xFF, 0xFF, 0x7F, 9, 9, 9, 9};
  EXPECT_FALSE(MakeANativeChartHandle(mem::HandleFromBytes(junk.data(), 8), 70, false));
  EXPECT_NE(LastItemConversionError(), 0);
  EXPECT_FALSE(MakeANativeObjectHandle(mem::HandleFromBytes(junk.data(), 8), 70, false, false));
  EXPECT_FALSE(MakeANativeChartHandle(nullptr, 70, false));
}

}  // namespace
