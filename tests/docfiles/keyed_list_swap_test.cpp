// Swapping stored keyed lists: whole lists in and out of the stored order,
// and damaged lists refused with their bytes untouched.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "docfiles/keyed_list_swap.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A big-endian writer for stored fixtures.
struct Stored {
  Bytes b;
  Stored& U16(int32_t v) {
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
    return *this;
  }
  Stored& U32(int32_t v) {
    U16(int32_t(uint32_t(v) >> 16));
    return U16(v & 0xFFFF);
  }
  Stored& Raw(const Bytes& r) {
    b.insert(b.end(), r.begin(), r.end());
    return *this;
  }
};

// A constant token (sub-kind 1, opcode 5) holding 10 stored bytes, then the
// end token.
Bytes StoredStream() {
  Stored s;
  s.U16(0x0501).U16(10).Raw({0x3F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0}).U16(0);
  return s.b;
}

// A sorted list of one item with the given stored head values.
Bytes SortedList(uint8_t kind, int16_t field, int16_t count, int32_t offset, const Bytes& item) {
  Stored s;
  const int32_t end = 16 + 6 + int32_t(item.size());
  s.U32(end).Raw({kind, 0}).U16(field).U16(count).U16(1).U32(0);
  s.U16(7).U32(offset).Raw(item);
  return s.b;
}

Handle HandleOf(const Bytes& b) { return mem::HandleFromBytes(b.data(), int32_t(b.size())); }
Bytes BytesOf(Handle h) { return Bytes(*h, *h + mem::GetSize(h)); }

TEST(KeyedListSwap, CalculationListToHostAndBack) {
  const Bytes stored = SortedList(1, 0, 1, 22, StoredStream());
  Handle h = HandleOf(stored);
  ASSERT_TRUE(SwapListInOut(h, 0, 0, SwapCalcTypes, true, 35));
  const Bytes host = BytesOf(h);
  int32_t end;
  std::memcpy(&end, host.data(), 4);
  EXPECT_EQ(end, int32_t(stored.size()));
  int16_t id;
  std::memcpy(&id, host.data() + 16, 2);
  EXPECT_EQ(id, 7);
  EXPECT_EQ(host[22], 1);  // the token's sub-kind, now first
  EXPECT_EQ(host[23], 5);
  EXPECT_EQ(Bytes(host.begin() + 26, host.begin() + 36), (Bytes{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
  ASSERT_TRUE(SwapListInOut(h, 0, 0, SwapCalcTypes, false, 35));
  EXPECT_EQ(BytesOf(h), stored);
  mem::DisposeHandle(h);
}

// An index list whose item is a nested sorted list with its heritage record
// (item 0) and one gather item.
TEST(KeyedListSwap, NestedListsWithHeritage) {
  Stored gather;
  gather.U16(1).U16(10).U16(20).U16(30).U16(40).U16(50).U16(60);  // count 1, two values and a rectangle
  Stored heritage;
  heritage.U16(1).U16(-285);
  Stored inner;
  const int32_t innerEnd = 16 + 12 + 4 + 14;
  inner.U32(innerEnd).Raw({1, 0}).U16(0).U16(2).U16(0).U32(0);
  inner.U16(0).U32(28).U16(2).U32(32).Raw(heritage.b).Raw(gather.b);
  Stored outer;
  const int32_t outerEnd = 16 + 4 + int32_t(inner.b.size());
  outer.U32(outerEnd).Raw({2, 0}).U16(0).U16(1).U16(-3).U32(0).U32(20).Raw(inner.b);
  Handle h = HandleOf(outer.b);
  ASSERT_TRUE(SwapListInOut(h, 0, 0, SwapGatherTypes, true, 35));
  int16_t values[7];
  std::memcpy(values, *h + 20 + 32, 14);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[6], 60);
  int16_t owner;
  std::memcpy(&owner, *h + 20 + 28 + 2, 2);
  EXPECT_EQ(owner, -285);
  mem::DisposeHandle(h);
}

TEST(KeyedListSwap, DamagedListsAreLeftUntouched) {
  struct Case {
    const char* what;
    uint8_t kind;
    int16_t field;
    int16_t count;
    int32_t offset;
  };
  const Case cases[] = {
      {"kind 3", 3, 0, 1, 22},          {"odd field", 1, 1, 1, 22},
      {"negative count", 1, 0, -1, 22}, {"count past the end", 1, 0, 0x7FFF, 22},
      {"offset in the head", 1, 0, 1, 4}, {"offset past the end", 1, 0, 1, 0x7FFFFFFF},
      {"negative offset", 1, 0, 1, -8},
  };
  for (const Case& c : cases) {
    const Bytes bad = SortedList(c.kind, c.field, c.count, c.offset, StoredStream());
    Handle h = HandleOf(bad);
    EXPECT_FALSE(SwapListInOut(h, 0, 0, SwapCalcTypes, true, 35)) << c.what;
    EXPECT_EQ(BytesOf(h), bad) << c.what;
    mem::DisposeHandle(h);
  }
  // A token stream cut anywhere fails the list; nothing is read past the item.
  const Bytes stream = StoredStream();
  for (size_t cut = 1; cut < stream.size() - 1; cut++) {
    const Bytes bad = SortedList(1, 0, 1, 22, Bytes(stream.begin(), stream.begin() + long(cut)));
    Handle h = HandleOf(bad);
    EXPECT_FALSE(SwapListInOut(h, 0, 0, SwapCalcTypes, true, 35)) << cut;
    EXPECT_EQ(BytesOf(h), bad);
    mem::DisposeHandle(h);
  }
  Stored any;
  any.U32(1).U32(2).U32(3).U32(4).U16(0).U16(0x7FFF);  // a count the item does not hold
  const Bytes bad = SortedList(1, 0, 1, 22, any.b);
  Handle h = HandleOf(bad);
  EXPECT_FALSE(SwapListInOut(h, 0, 0, SwapAnyTypes, true, 35));
  EXPECT_EQ(BytesOf(h), bad);
  mem::DisposeHandle(h);
}

}  // namespace
