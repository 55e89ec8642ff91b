#include "foundation/fillhandle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

struct BudgetGuard {
  ~BudgetGuard() { mem::SetBudget(SIZE_MAX); }
};

std::string Live(const tFillHandleControl& c) {
  return std::string(*c.handle + c.frontOffset, size_t(c.fillEnd - c.frontOffset));
}

TEST(FillHandles, AppendGrowsToWholeBlockingMultiples) {
  tFillHandleControl c;
  ASSERT_TRUE(InitFillHandle(&c, 80));
  char bytes[200] = {};
  ASSERT_EQ(FillHandle(&c, bytes, 80), 0);
  EXPECT_EQ(mem::GetSize(c.handle), 80);
  ASSERT_EQ(FillHandle(&c, bytes, 1), 0);  // fill end 81: one resize to 160
  EXPECT_EQ(mem::GetSize(c.handle), 160);
  EXPECT_EQ(c.allocatedSize, 160);
  ASSERT_EQ(FillHandle(&c, bytes, 200), 0);  // 281 -> 320
  EXPECT_EQ(c.allocatedSize, 320);
  EXPECT_EQ(GetFillHandleCount(&c), 3);
  EXPECT_EQ(GetFillHandleOffset(&c), 281);
  DestroyFillHandle(&c);
  EXPECT_EQ(GetFillHandleCount(&c), 0);
  EXPECT_EQ(GetFillHandleOffset(&c), 0);
  EXPECT_EQ(FillHandle(&c, bytes, 1), kFillNoMemory);
}

TEST(FillHandles, QueueAndStackTakeFromTheRightEnd) {
  tFillHandleControl c;
  ASSERT_TRUE(InitFillHandle(&c, 4));
  for (const char* s : {"ab", "cd", "ef"}) ASSERT_EQ(FillHandle(&c, s, 2), 0);
  char out[3] = {};
  ASSERT_EQ(EmptyHandleFifo(&c, out, 2), 0);
  EXPECT_STREQ(out, "ab");
  ASSERT_EQ(EmptyHandleLifo(&c, out, 2), 0);
  EXPECT_STREQ(out, "ef");
  EXPECT_EQ(Live(c), "cd");
  EXPECT_EQ(GetFillHandleCount(&c), 1);

  // Asking for more than is live changes nothing.
  tFillHandleControl before = c;
  EXPECT_EQ(EmptyHandleFifo(&c, out, 3), kFillNoData);
  EXPECT_EQ(EmptyHandleLifo(&c, out, 3), kFillNoData);
  EXPECT_EQ(std::memcmp(&before, &c, sizeof c), 0);
  DestroyFillHandle(&c);
}

TEST(FillHandles, FifoGivesBackTheFrontOnceAUnitIsConsumed) {
  tFillHandleControl c;
  ASSERT_TRUE(InitFillHandle(&c, 4));
  ASSERT_EQ(FillHandle(&c, "0123456789", 10), 0);  // size 12
  char out[8];
  ASSERT_EQ(EmptyHandleFifo(&c, out, 4), 0);  // front 4: not beyond one unit
  EXPECT_EQ(c.frontOffset, 4);
  ASSERT_EQ(EmptyHandleFifo(&c, out, 1), 0);  // front 5: data move down, trimmed
  EXPECT_EQ(c.frontOffset, 0);
  EXPECT_EQ(c.fillEnd, 5);
  EXPECT_EQ(mem::GetSize(c.handle), 5);
  EXPECT_EQ(Live(c), "56789");
  DestroyFillHandle(&c);
}

TEST(FillHandles, PrependOpensAFrontReserveByUnits) {
  tFillHandleControl c;
  ASSERT_TRUE(InitFillHandle(&c, 16));
  ASSERT_EQ(FillHandle(&c, "tail", 4), 0);
  ASSERT_EQ(FillHandleAtBottom(&c, "0123456789", 10), 0);
  EXPECT_EQ(mem::GetSize(c.handle), 32);
  EXPECT_EQ(c.frontOffset, 6);
  EXPECT_EQ(Live(c), "0123456789tail");
  // Ending moves the live bytes to the start and trims to them exactly.
  Handle kept = EndFillHandle(&c);
  ASSERT_TRUE(kept);
  EXPECT_EQ(mem::GetSize(kept), 14);
  EXPECT_EQ(std::string(*kept, 14), "0123456789tail");
  DestroyFillHandle(&c);
}

// Records are single bytes kept in ascending order.
int32_t CompareByte(Handle h, const void* key, int16_t index) {
  if (!key) return index;
  return *static_cast<const char*>(key) - (*h)[index];
}

TEST(FillHandles, OrderedInsertKeepsOrderAndHandlesEqualKeys) {
  tFillHandleControl c;
  ASSERT_TRUE(InitFillHandle(&c, 2));
  for (char k : {'m', 'c', 'x', 'a'}) ASSERT_EQ(OrderedInsertInHandle(&c, &k, 1, CompareByte, 0), 0);
  EXPECT_EQ(Live(c), "acmx");
  char equal = 'm';
  EXPECT_EQ(OrderedInsertInHandle(&c, &equal, 1, CompareByte, 0), 0);
  EXPECT_EQ(Live(c), "acmx");  // refused: nothing inserted
  EXPECT_EQ(GetFillHandleCount(&c), 4);
  ASSERT_EQ(OrderedInsertInHandle(&c, &equal, 1, CompareByte, 1), 0);
  EXPECT_EQ(Live(c), "acmmx");
  DestroyFillHandle(&c);
}

TEST(FillHandles, FailedGrowthLeavesTheRecordConsistent) {
  BudgetGuard guard;
  tFillHandleControl c;
  ASSERT_TRUE(InitFillHandle(&c, 64));
  ASSERT_EQ(FillHandle(&c, "x", 1), 0);
  mem::SetBudget(mem::BytesInUse());
  char big[100] = {};
  tFillHandleControl before = c;
  EXPECT_EQ(FillHandle(&c, big, 100), kFillNoMemory);
  EXPECT_EQ(InsertInHandle(&c, big, 100, 0), kFillNoMemory);
  EXPECT_EQ(std::memcmp(&before, &c, sizeof c), 0);
  mem::SetBudget(SIZE_MAX);
  DestroyFillHandle(&c);
}

TEST(FillHandles, InsertOutsideTheLiveDataIsRefused) {
  tFillHandleControl c;
  ASSERT_TRUE(InitFillHandle(&c, 8));
  ASSERT_EQ(FillHandle(&c, "ace", 3), 0);
  ASSERT_EQ(InsertInHandle(&c, "b", 1, 1), 0);
  EXPECT_EQ(Live(c), "abce");
  EXPECT_EQ(InsertInHandle(&c, "z", 1, 5), kFillNoData);
  EXPECT_EQ(InsertInHandle(&c, "z", 1, -1), kFillNoData);
  EXPECT_EQ(Live(c), "abce");
  DestroyFillHandle(&c);
}

TEST(FillHandles, AnOwnedFillIsFreedWithItsHolderUnlessReleasedOrMoved) {
  Handle dropped = nullptr, handed = nullptr;
  {
    OwnedFill kept;
    {
      OwnedFill first, second;
      ASSERT_TRUE(InitFillHandle(first.Get(), 64));
      ASSERT_TRUE(InitFillHandle(second.Get(), 64));
      dropped = first.Get()->handle;
      ASSERT_EQ(FillHandle(second.Get(), "abc", 3), 0);
      handed = second.Get()->handle;
      kept = std::move(second);
      EXPECT_FALSE(second.Get()->handle);
    }
    EXPECT_FALSE(mem::IsHandle(dropped));
    EXPECT_TRUE(mem::IsHandle(handed));
    EXPECT_EQ(kept.Release(), handed);  // trimmed to what was filled
    EXPECT_FALSE(kept.Get()->handle);
  }
  ASSERT_TRUE(mem::IsHandle(handed));
  EXPECT_EQ(mem::GetSize(handed), 3);
  EXPECT_EQ(std::memcmp(*handed, "abc", 3), 0);
  mem::DisposeHandle(handed);
}

TEST(JunkPointer, NeverServesLessThanAsked) {
  Ptr small = GetAJunkPtr(16);
  ASSERT_TRUE(small);
  EXPECT_EQ(GetAJunkPtr(8), small);  // a held block large enough is reused
  Ptr large = GetAJunkPtr(4096);
  ASSERT_TRUE(large);
  EXPECT_GE(mem::GetBlockSize(large), 4096);
  DoneWithJunkPtr();
  EXPECT_FALSE(mem::IsBlock(large));
}

}  // namespace
