// The table-driven byte swap: records by their layouts, size-dependent
// codes, arrays, the special kinds, chart format list items, the counted
// swap passes, and the library and template entries.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "docfiles/keyed_list_swap.h"
#include "docfiles/struct_swap.h"
#include "docfiles/swap_layouts.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Bytes 0, 1, 2 ... so that a swap shows where it happened.
Bytes Counting(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; i++) b[i] = uint8_t(i);
  return b;
}

bool Reversed(const Bytes& before, const Bytes& after, size_t at, size_t width) {
  for (size_t i = 0; i < width; i++)
    if (after[at + i] != before[at + width - 1 - i]) return false;
  return true;
}

bool Same(const Bytes& before, const Bytes& after, size_t at, size_t width) {
  return std::equal(before.begin() + long(at), before.begin() + long(at + width), after.begin() + long(at));
}

struct StructSwap : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(SwapIt(kSwapStartPass, 0, 0, 0, 70));
    ASSERT_TRUE(SwapIt(kSwapBeginIndex, 0, 0, 0, 70));
    ASSERT_TRUE(SwapIt(kSwapPointsAndRects, 0, 0, 0, 70));
  }
  void TearDown() override {
    // Ends every pass still open (an end without one is refused).
    for (int open = 0; open < 16 && SwapIt(kSwapEndIndex, 0, 0, 0, 70); ++open) {
    }
  }
};

TEST_F(StructSwap, EveryLayoutWalksWithinItsDeclaredSize) {
  for (int16_t code = -1; code >= -kSwapLayoutCount; code--) {
    SCOPED_TRACE(code);
    const int32_t size = StructTypeSize(code, 0);
    ASSERT_GT(size, 0);
    Bytes b = Counting(size_t(size) + 8);
    const Bytes before = b;
    EXPECT_TRUE(SwapStructure(b.data(), size, code, 70));
    EXPECT_TRUE(Same(before, b, size_t(size), 8));  // nothing past the record
  }
  EXPECT_EQ(StructTypeSize(-4, 0), 30);
  EXPECT_EQ(StructTypeSize(-48, 0), 206);
  EXPECT_EQ(StructTypeSize(-121, 0), 488);
  EXPECT_EQ(StructTypeSize(-162, 0), 0);
}

TEST_F(StructSwap, SizeDependentCodesPickTheirLayoutFromTheSize) {
  // -133 (58 bytes) ends with a 16-bit value at 56; -18 (56 bytes) with
  // four 32-bit values from 40.
  Bytes b58 = Counting(58), before = b58;
  ASSERT_TRUE(SwapData(b58.data(), 58, 1002, 70));
  EXPECT_TRUE(Reversed(before, b58, 56, 2));
  Bytes b56 = Counting(56);
  before = b56;
  ASSERT_TRUE(SwapData(b56.data(), 56, 1002, 70));
  EXPECT_TRUE(Reversed(before, b56, 40, 4));
  Bytes b116 = Counting(116);
  before = b116;
  ASSERT_TRUE(SwapData(b116.data(), 116, 1002, 70));
  EXPECT_TRUE(Reversed(before, b116, 56, 2));
  EXPECT_TRUE(Reversed(before, b116, 58 + 56, 2));

  EXPECT_EQ(SpecialSwapID(1004, 54), -149);
  EXPECT_EQ(SpecialSwapID(1004, 62), -135);
  Bytes b60 = Counting(60);
  before = b60;
  EXPECT_FALSE(SwapData(b60.data(), 60, 1004, 70));
  EXPECT_EQ(b60, before);
  EXPECT_EQ(SpecialSwapID(1014, 47), 1);
  EXPECT_EQ(SpecialSwapID(-12, 47), -12);
}

TEST_F(StructSwap, ArraysMustBeWholeAndAShortRecordGoesAsFarAsItReaches) {
  // Layout -4 (30 bytes): bytes, a 16-bit value at 6, ..., a point at 10.
  Bytes b61 = Counting(61), before = b61;
  EXPECT_FALSE(SwapData(b61.data(), 61, -4, 70));
  EXPECT_EQ(b61, before);
  Bytes b45 = Counting(45);
  before = b45;
  ASSERT_TRUE(SwapData(b45.data(), 45, -4, 70));
  EXPECT_TRUE(Reversed(before, b45, 6, 2));
  EXPECT_TRUE(Reversed(before, b45, 10, 2));
  EXPECT_TRUE(Same(before, b45, 30, 15));
  // A record cut inside a run: -13 is two 80-bit values, two 32-bit values
  // and a 16-byte rectangle; 30 bytes take the first two runs only.
  Bytes b30 = Counting(30);
  before = b30;
  ASSERT_TRUE(SwapData(b30.data(), 30, -13, 70));
  EXPECT_TRUE(Reversed(before, b30, 10, 10));
  EXPECT_TRUE(Reversed(before, b30, 24, 4));
  EXPECT_TRUE(Same(before, b30, 28, 2));
}

TEST_F(StructSwap, CountedKindsRefuseCountsBeyondTheirData) {
  struct Case {
    int16_t kind;
    Bytes data;
    bool ok;
  } cases[] = {
      {kSwapCountedShorts, {0x00, 0x02, 0, 1, 0, 2}, true},
      {kSwapCountedShorts, {0x7F, 0xFF, 0, 1, 0, 2}, false},
      {kSwapCountedShorts, {0x00, 0x01, 0, 1, 9}, false},  // odd size
      {kSwapCountedBytePairs, {0x00, 0x03, 1, 2, 3, 4}, false},
      {kSwapCountedRects, {0xFF, 0xFF}, false},
      {kSwapCountedTriples, {0x00, 0x01, 1, 2, 3, 4, 5, 6}, true},
      {kSwapLongs, {}, false},
      {kSwapLongs, {1, 2, 3, 4, 5}, false},
      {kSwapExceptions, Counting(35), false},
      {kSwapChartRecord, Counting(2857), false},
      {kSwapTokenTriple, Counting(19), false},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const Bytes before = c.data;
    EXPECT_EQ(SwapData(c.data.data(), int32_t(c.data.size()), c.kind, 70), c.ok);
    if (!c.ok) { EXPECT_EQ(c.data, before); }
  }
}

TEST_F(StructSwap, ChartRecordSwapsItsFieldsAndKeepsTheRest) {
  Bytes b = Counting(2858);
  b[30] = 0x40;   // the stored value at 32 is an 80-bit value
  b[288] = 0x80;  // the one at 290 a text
  const Bytes before = b;
  ASSERT_TRUE(SwapData(b.data(), 2858, kSwapChartRecord, 70));
  EXPECT_TRUE(Reversed(before, b, 0, 2));
  EXPECT_TRUE(Reversed(before, b, 32, 10));
  EXPECT_TRUE(Same(before, b, 290, 256));
  EXPECT_TRUE(Reversed(before, b, 546, 10));
  EXPECT_TRUE(Reversed(before, b, 628 + 166 * 6 + 38, 10));  // the last of the seven axes: its first 80-bit slot
  EXPECT_TRUE(Same(before, b, 2458, 112));
  EXPECT_TRUE(Same(before, b, 2832, 26));
}

TEST_F(StructSwap, FormulaStreamsAndTheirTails) {
  Bytes empty = {0x80, 0x05};
  EXPECT_TRUE(SwapData(empty.data(), 2, kSwapTokens, 70));
  // -167: two values, a 16-byte record, three empty streams; the tail skip
  // after a stream stops at the end of the data.
  Bytes triple(20, 0);
  triple.insert(triple.end(), {0x00, 0x00, 0x05, 0x05, 0x05});
  EXPECT_FALSE(SwapData(triple.data(), int32_t(triple.size()), kSwapTokenTriple, 70));
  Bytes whole(20, 0);
  whole.insert(whole.end(), {0x00, 0x00, 0x00});
  EXPECT_TRUE(SwapData(whole.data(), int32_t(whole.size()), kSwapTokenTriple, 70));
}

TEST_F(StructSwap, SwapPassesNest) {
  // The fixture's pass holds the index; a second pass inside it ends without
  // taking the index from the first.
  ASSERT_TRUE(SwapIt(kSwapBeginIndex, 0, 0, 0, 70));
  ASSERT_TRUE(SwapIt(kSwapEndIndex, 0, 0, 0, 70));
  // A layout swaps only while a pass holds the index.
  Bytes b = Counting(58);
  EXPECT_TRUE(SwapData(b.data(), 58, -12, 70));
  ASSERT_TRUE(SwapIt(kSwapEndIndex, 0, 0, 0, 70));
  EXPECT_FALSE(SwapData(b.data(), 58, -12, 70)) << "the last pass let the index go";
  EXPECT_FALSE(SwapIt(kSwapEndIndex, 0, 0, 0, 70));
  EXPECT_FALSE(SwapIt(99, 0, 0, 0, 70));
}

TEST_F(StructSwap, FormatItemsByOwnerLevelAndKind) {
  EXPECT_EQ(FormatItemLayout(2), -14);
  EXPECT_EQ(FormatItemLayout(101), kSwapChartRecord);
  EXPECT_EQ(FormatItemLayout(322), 1);
  EXPECT_EQ(FormatItemLayout(323), 0);
  // The axis item (2) at level 1 is one -14 record.
  Bytes axis = Counting(166), before = axis;
  ASSERT_TRUE(SwapFormatTypes(axis.data(), 166, 2, 2, 1, true, 70));
  EXPECT_TRUE(Reversed(before, axis, 38, 10));
  // A by-value item at level 1: -93 records.
  Bytes byValue = Counting(56);
  EXPECT_TRUE(SwapFormatTypes(byValue.data(), 56, 68, 68, 1, true, 70));
  // Level 3 under an owner with exceptions: 34-byte entries.
  Bytes entry = Counting(34);
  EXPECT_TRUE(SwapFormatTypes(entry.data(), 34, 2, 41, 3, true, 70));
  Bytes odd = Counting(35);
  EXPECT_FALSE(SwapFormatTypes(odd.data(), 35, 2, 41, 3, true, 70));
  // Process data: item 2 has no stored layout and fails.
  Bytes cells = Counting(8);
  EXPECT_FALSE(SwapFormatTypes(cells.data(), 8, 2, 285, 2, true, 70));
  EXPECT_FALSE(SwapFormatTypes(axis.data(), 10, 1, 400, 1, true, 70));
  EXPECT_TRUE(SwapFormatTypes(axis.data(), 0, 1, 400, 1, true, 70));
}

TEST_F(StructSwap, LibraryItemsAndTemplateParts) {
  Handle pict = mem::NewHandle(12);
  EXPECT_TRUE(SwapLibraryType(pict, FourCC("PICT")));
  EXPECT_FALSE(SwapLibraryType(pict, FourCC("ZZZZ")));
  mem::DisposeHandle(pict);
  Bytes head = Counting(8), before = head;
  ASSERT_TRUE(SwapTemplatePart(6, head.data(), 8));
  EXPECT_TRUE(Reversed(before, head, 0, 4));
  EXPECT_TRUE(Reversed(before, head, 4, 4));
  EXPECT_TRUE(SwapTemplatePart(3, head.data(), 8));
  EXPECT_FALSE(SwapTemplatePart(7, head.data(), 8));
  // Each entry ran its own pass inside the fixture's: the index stays, and
  // a layout still swaps.
  Bytes record = Counting(58);
  EXPECT_TRUE(SwapData(record.data(), 58, -12, 70));
}

}  // namespace
