/*
 * Exercises relocatable handles, fixed blocks, the memory budget and the registry that gives
 * functions numeric ids. A handle is a number looked up in a table, and dereferencing it yields
 * the block's present address, so tests read *h afresh after a call that may move the block. The
 * budget, the testing switches, the live counts and the last error are shared by the whole
 * process. Tests therefore compare counts with a figure taken at their start, put changed settings
 * back, and read the last error right after the call that set it.
 */
#include "platform/memory/memory.h"
#include "platform/memory/procs.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace {

// Restores an unlimited budget however a test ends.
struct BudgetGuard {
  // A destructor also runs when a fatal check returns early; a tiny budget left behind would make
  // later tests fail to allocate.
  ~BudgetGuard() { mem::SetBudget(SIZE_MAX); }
};

// Takes the length from the handle, since the bytes carry no terminating zero.
std::string Contents(Handle h) { return std::string(*h, size_t(mem::GetSize(h))); }

TEST(Handles, ResizeKeepsReferenceWhileBlockMoves) {
  Handle h = mem::HandleFromBytes("abcdef", 6);
  ASSERT_TRUE(h);
  Handle same = h;
  Ptr before = *h;
  // Growing by one byte might well succeed in place, so the move is forced. The switch affects
  // other handles too and is turned off right after the call.
  mem::SetMoveOnEveryGrowth(true);
  ASSERT_EQ(mem::SetSize(h, 7), kNoErr);
  mem::SetMoveOnEveryGrowth(false);
  EXPECT_EQ(same, h);
  EXPECT_NE(*h, before);
  ASSERT_EQ(mem::SetSize(h, 1 << 20), kNoErr);
  EXPECT_EQ(std::memcmp(*h, "abcdef", 6), 0);
  ASSERT_EQ(mem::SetSize(h, 3), kNoErr);
  EXPECT_EQ(Contents(h), "abc");
  mem::DisposeHandle(h);
}

TEST(Handles, GrowingByLittleStepsMovesTheBlockRarely) {
  Handle h = mem::NewHandle(0);
  int moves = 0;
  for (int i = 0; i < 100000; i++) {
    Ptr before = *h;
    char byte = char(i);
    ASSERT_EQ(mem::AppendBytes(h, &byte, 1), kNoErr);
    if (*h != before) moves++;
  }
  // Holds if room grows in proportion to size: growing by half each time takes about 28 moves to
  // reach 100000 bytes, while adding a fixed 1000 bytes would take about 100.
  EXPECT_LT(moves, 40);
  // The cast keeps the low 8 bits on both sides: 99999 is 390 times 256 plus 159, so the stored
  // byte is 159.
  EXPECT_EQ((*h)[99999], char(99999));
  mem::DisposeHandle(h);
}

// Backing a block's room on another thread while this one writes into it
// changes no byte, written before or during; a block disposed of while its
// room is backed leaves nothing to go wrong.
TEST(Handles, RoomPrefaultKeepsEveryByte) {
  constexpr int32_t kRoom = 48 << 20, kHead = 5000;
  Handle h = mem::NewHandle(kHead);
  ASSERT_TRUE(h);
  ASSERT_EQ(mem::SetSize(h, kRoom), kNoErr);  // the capacity to back
  // Shrinking back leaves the large room behind the block, so the second growth below can happen
  // while that room is being backed.
  ASSERT_EQ(mem::SetSize(h, kHead), kNoErr);
  // The product alone repeats after 256 bytes, so misplaced pages would look right. Mixing in i >>
  // 13 changes the pattern every 8 KiB.
  auto byteAt = [](int32_t i) { return char((uint32_t(i) * 131u) ^ uint32_t(i >> 13)); };
  for (int32_t i = 0; i < kHead; i++) (*h)[i] = byteAt(i);
  {
    mem::RoomPrefault prefault(h, 100);  // starts inside the written bytes
    ASSERT_EQ(mem::SetSize(h, kRoom), kNoErr);
    for (int32_t i = kHead; i < kRoom; i++) (*h)[i] = byteAt(i);
  }
  // Counts mismatches and asserts once, since one check for each of some 50 million bytes would be
  // very slow.
  int32_t wrong = 0;
  for (int32_t i = 0; i < kRoom; i++) wrong += (*h)[i] != byteAt(i);
  EXPECT_EQ(wrong, 0);

  Handle gone = mem::NewHandle(kRoom);
  ASSERT_TRUE(gone);
  {
    mem::RoomPrefault prefault(gone, 0);
    // Disposed of inside the scope on purpose, so the handle goes away before the prefault object
    // does.
    mem::DisposeHandle(gone);
  }
  { mem::RoomPrefault none(gone, 0); }  // an invalid handle: nothing started
  mem::DisposeHandle(h);
}

TEST(Handles, ReferencesAvoidMarkersAndAreEven) {
  for (int i = 0; i < 2000; i++) {
    Handle h = mem::NewHandle(1);
    uint32_t r = h.ref;
    // Being even already rules out the odd markers 0xFFFFFFFF and 0x50FF8001. The others are even,
    // so they need their own checks.
    EXPECT_EQ(r & 1u, 0u);
    EXPECT_NE(r, 0u);
    EXPECT_NE(r, 0xFFFFFFFFu);
    EXPECT_NE(r, 0xAAAAAAAAu);
    EXPECT_NE(r, 0xCCCCCCCCu);
    EXPECT_NE(r, 0x50FF8001u);
    mem::DisposeHandle(h);
  }
}

TEST(Handles, ValidityComesFromTheTable) {
  const size_t liveBefore = mem::LiveHandles();
  Handle h = mem::NewClearHandle(16);
  EXPECT_TRUE(mem::IsHandle(h));
  EXPECT_EQ(mem::LiveHandles(), liveBefore + 1);
  mem::DisposeHandle(h);
  EXPECT_FALSE(mem::IsHandle(h));
  // A disposed handle dereferences to null, not to the address of the freed block.
  EXPECT_EQ(*h, nullptr);
  mem::DisposeHandle(h);  // a second dispose is refused, not a crash
  EXPECT_EQ(mem::LastError(), kNilHandleErr);
  EXPECT_EQ(mem::LiveHandles(), liveBefore) << "a refused dispose counts nothing";

  // Random 32-bit values almost never name a live handle.
  std::mt19937 rng(7);
  Handle live = mem::NewHandle(4);
  int accepted = 0;
  for (int i = 0; i < 100000; i++) {
    Handle guess{uint32_t(rng())};
    if (guess != live && mem::IsHandle(guess)) accepted++;
  }
  EXPECT_EQ(accepted, 0);
  for (uint32_t marker : {0u, 1u, 0xFFFFFFFFu, 0xAAAAAAAAu, 0xCCCCCCCCu, 0x50FF8001u})
    EXPECT_FALSE(mem::IsHandle(Handle(marker)));
  mem::DisposeHandle(live);
}

TEST(Handles, StaleHandleStaysInvalidAfterManyReuses) {
  Handle stale = mem::NewHandle(8);
  mem::DisposeHandle(stale);
  std::vector<Handle> made;
  // The new handles all stay alive until the end, so their numbers have to differ from the stale
  // one at the same time. A repeat would let an old copy reach somebody else's block.
  for (int i = 0; i < 20000; i++) made.push_back(mem::NewHandle(0));
  for (Handle h : made) EXPECT_NE(h, stale);
  EXPECT_FALSE(mem::IsHandle(stale));
  for (Handle h : made) mem::DisposeHandle(h);
}

TEST(Handles, BudgetDrivesOutOfMemory) {
  BudgetGuard guard;
  Handle h = mem::HandleFromBytes("keep", 4);
  // Set after the first handle exists, so its 4 bytes are already counted and exactly 100 remain.
  mem::SetBudget(mem::BytesInUse() + 100);
  EXPECT_FALSE(mem::NewHandle(1000));
  EXPECT_EQ(mem::LastError(), kMemFullErr);
  EXPECT_EQ(mem::SetSize(h, 1000), kMemFullErr);
  // A refused growth has to leave both the size and the bytes as they were.
  EXPECT_EQ(mem::GetSize(h), 4);
  EXPECT_EQ(Contents(h), "keep");
  EXPECT_EQ(mem::NewBlock(1000), nullptr);
  Handle small = mem::NewHandle(50);
  EXPECT_TRUE(small);
  // 100 less the 50 just taken; an upper bound, so bookkeeping may use up some more.
  EXPECT_LE(mem::FreeBytes(), 50);
  mem::DisposeHandle(small);
  mem::DisposeHandle(h);
}

TEST(Heap, MaxBlockIsBoundedByBudgetSystemAndAddressSpace) {
  BudgetGuard guard;
  EXPECT_GT(mem::MaxBlock(), 1 << 20) << "a test machine has a megabyte to spare";
  mem::SetSystemMemoryForTesting(5000);
  EXPECT_EQ(mem::MaxBlock(), 5000);
  // Lifted before the budget is tried, so that the 100 below comes from the budget alone and the
  // 5000 does not reach later tests.
  mem::SetSystemMemoryForTesting(SIZE_MAX);
  mem::SetBudget(mem::BytesInUse() + 100);
  EXPECT_EQ(mem::MaxBlock(), 100);
  mem::SetBudget(SIZE_MAX);
  // A child under an address-space limit 32 MB above its present size.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The limit is set in a child because it holds for a whole process and ends with it. The child
  // leaves by _exit, which skips the test framework's cleanup and the flushing of buffers copied
  // from the parent. Codes 2 and 3 mean the setup failed, 1 a wrong answer.
  if (child == 0) {
    unsigned long long pages = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f || std::fscanf(f, "%llu", &pages) != 1) _exit(2);
    std::fclose(f);
    size_t room = size_t(32) << 20;
    // The first number in statm is the total virtual size in pages; times the page size, plus 32
    // MB, it gives the limit.
    struct rlimit limit = {pages * size_t(sysconf(_SC_PAGESIZE)) + room, RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
    int32_t got = mem::MaxBlock();
    _exit(got > 0 && size_t(got) <= room ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(Handles, LockedHandleRefusesToGrowButMayShrink) {
  Handle h = mem::NewClearHandle(10);
  mem::Lock(h);
  EXPECT_EQ(mem::GetState(h) & kHandleLocked, kHandleLocked);
  // Growing may move the block, which a lock forbids; shrinking to 5 below is allowed while
  // locked.
  EXPECT_EQ(mem::SetSize(h, 20), kMemLockedErr);
  EXPECT_EQ(mem::GetSize(h), 10);
  EXPECT_EQ(mem::SetSize(h, 5), kNoErr);
  // Taken while locked, so setting it again further down locks the handle anew.
  int8_t state = mem::GetState(h);
  mem::Unlock(h);
  EXPECT_EQ(mem::SetSize(h, 20), kNoErr);
  mem::SetState(h, state);
  EXPECT_EQ(mem::GetState(h), state);
  mem::DisposeHandle(h);
}

TEST(Handles, EmptyAndReallocateKeepTheHandle) {
  Handle h = mem::NewHandle(20480);
  mem::Empty(h);
  EXPECT_TRUE(mem::IsHandle(h));
  // An emptied handle stays valid but has no block, unlike a handle of size 0, whose address is
  // not null.
  EXPECT_EQ(*h, nullptr);
  EXPECT_EQ(mem::GetSize(h), 0);
  EXPECT_EQ(mem::Reallocate(h, 20480), kNoErr);
  EXPECT_NE(*h, nullptr);
  EXPECT_EQ(mem::GetSize(h), 20480);
  mem::DisposeHandle(h);
}

TEST(Handles, CopiesAndAppends) {
  Handle a = mem::HandleFromBytes("ab", 2);
  Handle b = mem::Duplicate(a);
  ASSERT_TRUE(b);
  EXPECT_NE(a, b);
  EXPECT_EQ(mem::AppendBytes(b, "cd", 2), kNoErr);
  EXPECT_EQ(mem::AppendHandle(a, b), kNoErr);
  EXPECT_EQ(Contents(a), "ababcd");
  // Source and target are the same block, and growing it from 6 to 12 bytes may move it, so a
  // source address taken before the growth would be stale.
  EXPECT_EQ(mem::AppendHandle(a, a), kNoErr);
  EXPECT_EQ(Contents(a), "ababcdababcd");
  Handle empty = mem::NewHandle(0);
  EXPECT_NE(*empty, nullptr);  // a 0-byte block is not an empty handle
  Handle emptyCopy = mem::Duplicate(empty);
  EXPECT_TRUE(emptyCopy);
  EXPECT_EQ(mem::GetSize(emptyCopy), 0);
  for (Handle h : {a, b, empty, emptyCopy}) mem::DisposeHandle(h);
}

struct MungeCase {
  const char* start;
  int32_t offset;
  const char* find;  // null: replace findLen bytes at offset
  int32_t findLen;
  // With something to find, null means search only, while an empty string deletes the match.
  const char* replace;
  int32_t replaceLen;
  // The offset just past the replacement, or of the match when only searching; -1 when nothing is
  // found or the offset is outside. Replacing the "o" at 4 with one byte answers 5.
  int32_t answer;
  const char* after;
};

TEST(Handles, MungeFindsReplacesInsertsAndDeletes) {
  const MungeCase cases[] = {
      {"hello world", 0, nullptr, 0, "big ", 4, 4, "big hello world"},       // insert
      {"hello world", 5, nullptr, 6, nullptr, 0, 5, "hello"},                // delete
      {"hello world", 6, nullptr, -1, "there", 5, 11, "hello there"},        // to the end
      {"hello world", 0, "o", 1, "0", 1, 5, "hell0 world"},                  // first match
      {"hello world", 5, "o", 1, "0", 1, 8, "hello w0rld"},                  // search from offset
      {"hello world", 0, "world", 5, nullptr, 0, 6, "hello world"},          // search only
      {"hello world", 0, "xyz", 3, "a", 1, -1, "hello world"},               // not found
      {"hello world", 0, " world", 6, "", 0, 5, "hello"},                    // found and deleted
      {"abc", 4, nullptr, 0, "x", 1, -1, "abc"},                             // offset outside
  };
  for (const MungeCase& c : cases) {
    Handle h = mem::HandleFromBytes(c.start, int32_t(std::strlen(c.start)));
    int32_t got = mem::Munge(h, c.offset, c.find, c.findLen, c.replace, c.replaceLen);
    EXPECT_EQ(got, c.answer) << c.start << " @" << c.offset;
    EXPECT_EQ(Contents(h), c.after) << c.start << " @" << c.offset;
    mem::DisposeHandle(h);
  }
}

TEST(Handles, MungeGapFromNullSource) {
  Handle h = mem::HandleFromBytes("ad", 2);
  // A null replacement with a length opens a gap of that size: two bytes at offset 1, so the
  // answer is 3. The caller fills the gap itself.
  EXPECT_EQ(mem::Munge(h, 1, nullptr, 0, nullptr, 2), 3);
  EXPECT_EQ(mem::GetSize(h), 4);
  std::memcpy(*h + 1, "bc", 2);
  EXPECT_EQ(Contents(h), "abcd");
  mem::DisposeHandle(h);
}

TEST(Blocks, PointersAreTrackedAndCannotGrow) {
  const size_t liveBefore = mem::LiveBlocks();
  Ptr p = mem::NewClearBlock(32);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(mem::IsBlock(p));
  EXPECT_EQ(mem::LiveBlocks(), liveBefore + 1);
  EXPECT_EQ(p[31], 0);
  // Holders keep the raw address and could not follow a move, so even with memory to spare growth
  // is refused; shrinking stays in place.
  EXPECT_EQ(mem::SetBlockSize(p, 64), kMemFullErr);
  EXPECT_EQ(mem::SetBlockSize(p, 16), kNoErr);
  EXPECT_EQ(mem::GetBlockSize(p), 16);
  mem::DisposeBlock(p);
  EXPECT_FALSE(mem::IsBlock(p));
  EXPECT_EQ(mem::LiveBlocks(), liveBefore);
  char local[4];
  mem::DisposeBlock(local);  // not ours: refused
  EXPECT_EQ(mem::LastError(), kMemWZErr);
}

TEST(Blocks, ReadabilityIsAskedOfTheKernel) {
  int value = 1;
  EXPECT_TRUE(mem::IsReadable(&value, sizeof value));
  EXPECT_FALSE(mem::IsReadable(nullptr, 4));
  // Address 16 would pass a null check, yet nothing is mapped there, and reading it to find out
  // would crash.
  EXPECT_FALSE(mem::IsReadable(reinterpret_cast<void*>(uintptr_t(16)), 4));
}

void ProcA() {}
int ProcB(int x) { return x + 1; }

TEST(Procs, RegistryGivesStableIds) {
  ProcRef a = procs::RefOf(&ProcA);
  ProcRef b = procs::RefOf(&ProcB);
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(procs::RefOf(&ProcA), a);
  // The caller names the signature, which has to match the registered function; the id is just a
  // number.
  EXPECT_EQ(procs::Get<int(int)>(b)(41), 42);
  EXPECT_EQ(procs::Lookup(0), nullptr);
  EXPECT_EQ(procs::Lookup(999999), nullptr);
  // The type is spelled out because nullptr gives the template nothing to deduce from. Null maps
  // to 0, the id that looks up as null.
  EXPECT_EQ(procs::RefOf<void()>(nullptr), 0u);
}

}  // namespace
