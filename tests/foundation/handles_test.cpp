#include "foundation/handles.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/fixtures.h"

namespace {

TEST(FoundationHandles, DeleteHandleIgnoresEveryInvalidReference) {
  Handle emptied = mem::NewHandle(8);
  mem::Empty(emptied);
  Handle cases[] = {nullptr, Handle(0x40000001u), Handle(0xAAAAAAAAu), Handle(0x7FFFFFF0u),
                    fixtures::StaleHandle(), emptied};
  for (Handle h : cases) {
    EXPECT_FALSE(IsValidHdl(h)) << std::hex << h.ref;
    EXPECT_FALSE(HandleGood(h)) << std::hex << h.ref;
    DeleteHandle(h);  // must not crash or dispose anything
  }
  EXPECT_TRUE(mem::IsHandle(emptied));  // an empty handle is left alone
  mem::DisposeHandle(emptied);
}

TEST(FoundationHandles, ValidHandleIsAcceptedAndDisposed) {
  Handle h = NewZeroHandle(32);
  ASSERT_TRUE(IsValidHdl(h));
  EXPECT_TRUE(HandleGood(h));
  for (int i = 0; i < 32; i++) EXPECT_EQ((*h)[i], 0);
  DeleteHandle(h);
  EXPECT_FALSE(IsValidHdl(h));
  DeleteHandle(h);  // a second delete is a no-op
}

TEST(FoundationHandles, CloneCopiesBytesAndKeepsEmptySize) {
  EXPECT_EQ(CloneHandle(nullptr), nullptr);
  Handle zero = mem::NewHandle(0);
  Handle zeroCopy = CloneHandle(zero);
  ASSERT_TRUE(IsValidHdl(zeroCopy));
  EXPECT_NE(zeroCopy, zero);
  EXPECT_EQ(mem::GetSize(zeroCopy), 0);
  Handle h = mem::HandleFromBytes("hello", 5);
  Handle copy = CloneHandle(h);
  ASSERT_EQ(mem::GetSize(copy), 5);
  EXPECT_EQ(std::memcmp(*copy, "hello", 5), 0);
  for (Handle x : {zero, zeroCopy, h, copy}) DeleteHandle(x);
}

TEST(FoundationHandles, PointerTestsProbeReadability) {
  Ptr p = NewZeroPtr(16);
  ASSERT_TRUE(p);
  EXPECT_TRUE(IsValidPtr(p));
  EXPECT_FALSE(IsValidPtr(p + 1));                      // odd
  EXPECT_FALSE(IsValidPtr(nullptr));
  EXPECT_FALSE(IsSafeAddress(reinterpret_cast<void*>(uintptr_t(8))));  // unmapped
  EXPECT_TRUE(PtrGood(p));
  int local = 0;
  DeletePtr(reinterpret_cast<Ptr>(&local));             // readable but not ours: ignored
  DeletePtr(nullptr);
  DeletePtr(p);
  EXPECT_FALSE(mem::IsBlock(p));
}

TEST(FoundationHandles, ClearMemWithZeroCountWritesNothing) {
  char bytes[4] = {1, 2, 3, 4};
  vClearMem(bytes, 0);
  EXPECT_EQ(bytes[0], 1);
  vClearMem(bytes, 3);
  EXPECT_EQ(bytes[2], 0);
  EXPECT_EQ(bytes[3], 4);
}

}  // namespace
