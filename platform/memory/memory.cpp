// The master-pointer table, blocks and the memory budget.
//
// Blocks come from malloc. Each handle's slot in the table holds its master
// pointer, size and state; the table itself grows in chunks and is never
// shrunk. Freed slots queue up and are reused oldest first.
#include "platform/memory/memory.h"

#include <sys/mman.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <system_error>
#include <unordered_map>

namespace mem {

MasterEntry* gTable = nullptr;
uint32_t gTableCount = 0;

namespace {

uint32_t gTableCapacity = 0;
std::deque<uint32_t> gFreeSlots;
std::unordered_map<const void*, size_t> gBlocks;  // live non-relocatable blocks
size_t gInUse = 0;
size_t gLiveHandles = 0;
size_t gBudget = SIZE_MAX;
OSErr gLastError = kNoErr;
bool gMoveOnEveryGrowth = false;

constexpr size_t kFreeSlotsBeforeReuse = 4096;

OSErr Fail(OSErr err) {
  gLastError = err;
  return err;
}

bool Affordable(size_t more) {
  return gBudget == SIZE_MAX || (gInUse <= gBudget && more <= gBudget - gInUse);
}

// malloc that never answers null for a size of 0, so that an allocated block
// always has an address distinct from "empty".
// Blocks this large are asked to be backed by huge pages where the system
// allows: a big sheet's cells are written once, and every small page of
// fresh memory costs a fault on its first touch.
constexpr size_t kHugePageBlock = size_t(8) << 20;

Ptr Allocate(size_t size, bool clear) {
  if (!Affordable(size)) return nullptr;
  void* p = clear ? std::calloc(size ? size : 1, 1) : std::malloc(size ? size : 1);
  if (p) gInUse += size;
  if (p && size >= kHugePageBlock) {
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (uintptr_t(p) + page - 1) & ~(page - 1);
    const uintptr_t last = (uintptr_t(p) + size) & ~(page - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  }
  return static_cast<Ptr>(p);
}

void Release(Ptr p, size_t size) {
  std::free(p);
  gInUse -= size;
}

uint32_t RefOf(uint32_t slot) {
  return kRefBase + (((uint32_t(gTable[slot].generation) << kSlotBits) | slot) << 2);
}

bool TakeSlot(uint32_t* slot) {
  if (!gFreeSlots.empty() && (gFreeSlots.size() >= kFreeSlotsBeforeReuse ||
                              gTableCount > kSlotMask)) {
    *slot = gFreeSlots.front();
    gFreeSlots.pop_front();
    return true;
  }
  if (gTableCount > kSlotMask) return false;
  if (gTableCount == gTableCapacity) {
    uint32_t cap = gTableCapacity ? gTableCapacity * 2 : 1024;
    void* grown = std::realloc(gTable, cap * sizeof(MasterEntry));
    if (!grown) return false;
    gTable = static_cast<MasterEntry*>(grown);
    gTableCapacity = cap;
  }
  *slot = gTableCount;
  gTable[*slot] = MasterEntry{nullptr, 0, 0, 0, 0, 0, 0};
  gTableCount++;
  return true;
}

Handle MakeHandle(int32_t size, bool clear) {
  if (size < 0) {
    Fail(kParamErr);
    return nullptr;
  }
  Ptr block = Allocate(size_t(size), clear);
  uint32_t slot;
  if (!block || !TakeSlot(&slot)) {
    if (block) Release(block, size_t(size));
    Fail(kMemFullErr);
    return nullptr;
  }
  MasterEntry& e = gTable[slot];
  e.master = block;
  e.size = uint32_t(size);
  e.capacity = uint32_t(size);
  e.state = 0;
  e.live = 1;
  gLiveHandles++;
  gLastError = kNoErr;
  return Handle(RefOf(slot));
}

MasterEntry* Live(Handle h) {
  MasterEntry* e = EntryOf(h.ref);
  if (!e) Fail(kNilHandleErr);
  return e;
}

}  // namespace

OSErr LastError() { return gLastError; }

Handle NewHandle(int32_t size) { return MakeHandle(size, false); }
Handle NewClearHandle(int32_t size) { return MakeHandle(size, true); }

bool IsHandle(Handle h) { return EntryOf(h.ref) != nullptr; }

void DisposeHandle(Handle h) {
  MasterEntry* e = Live(h);
  if (!e) return;
  if (e->master) Release(e->master, e->capacity);
  e->master = nullptr;
  e->size = 0;
  e->capacity = 0;
  e->state = 0;
  e->live = 0;
  gLiveHandles--;
  e->generation = uint8_t((e->generation + 1) & 0xF);
  gFreeSlots.push_back(uint32_t(e - gTable));
  gLastError = kNoErr;
}

int32_t GetSize(Handle h) {
  MasterEntry* e = Live(h);
  if (!e) return 0;
  gLastError = kNoErr;
  return int32_t(e->size);
}

OSErr SetSize(Handle h, int32_t size) {
  MasterEntry* e = Live(h);
  if (!e) return kNilHandleErr;
  if (size < 0) return Fail(kParamErr);
  if (!e->master) return Fail(kNilHandleErr);
  uint32_t want = uint32_t(size);
  if (want <= e->capacity && !(gMoveOnEveryGrowth && want > e->size)) {
    e->size = want;  // shrinking, or growing into the slack, stays in place
    return gLastError = kNoErr;
  }
  if (e->state & uint8_t(kHandleLocked)) return Fail(kMemLockedErr);
  // Grow the capacity by half again, or to what is asked when that is more;
  // fall back to the exact size when the budget has no room for the slack.
  uint64_t roomy = uint64_t(e->size) + e->size / 2;
  uint32_t capacity = roomy > want && roomy <= INT32_MAX ? uint32_t(roomy) : want;
  Ptr moved = Allocate(capacity, false);
  if (!moved && capacity != want) moved = Allocate(capacity = want, false);
  if (!moved) return Fail(kMemFullErr);
  std::memcpy(moved, e->master, e->size);
  Release(e->master, e->capacity);
  e->master = moved;
  e->size = want;
  e->capacity = capacity;
  return gLastError = kNoErr;
}

void SetMoveOnEveryGrowth(bool on) { gMoveOnEveryGrowth = on; }

RoomPrefault::RoomPrefault(Handle h, int32_t from) {
  MasterEntry* e = Live(h);
  if (!e || !e->master || from < 0 || uint32_t(from) >= e->capacity) return;
  const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
  const uintptr_t first = (uintptr_t(e->master) + uint32_t(from) + page - 1) & ~(page - 1);
  const uintptr_t last = (uintptr_t(e->master) + e->capacity) & ~(page - 1);
  if (last <= first || last - first < kHugePageBlock) return;
  try {
    thread_ = std::thread([this, first, last] {
      constexpr uintptr_t kStep = uintptr_t(2) << 20;
      for (uintptr_t at = first; at < last && !stop_.load(std::memory_order_relaxed); at += kStep) {
        const uintptr_t n = last - at < kStep ? last - at : kStep;
        if (madvise(reinterpret_cast<void*>(at), n, MADV_POPULATE_WRITE) != 0) return;
      }
    });
  } catch (const std::system_error&) {
    // no thread to be had: the pages are backed as they are first written
  }
}

RoomPrefault::~RoomPrefault() {
  stop_.store(true, std::memory_order_relaxed);
  if (thread_.joinable()) thread_.join();
}

void Empty(Handle h) {
  MasterEntry* e = Live(h);
  if (!e) return;
  if (e->state & uint8_t(kHandleLocked)) {
    Fail(kMemPurErr);
    return;
  }
  if (e->master) Release(e->master, e->capacity);
  e->master = nullptr;
  e->size = 0;
  e->capacity = 0;
  gLastError = kNoErr;
}

OSErr Reallocate(Handle h, int32_t size) {
  MasterEntry* e = Live(h);
  if (!e) return kNilHandleErr;
  if (size < 0) return Fail(kParamErr);
  if (e->state & uint8_t(kHandleLocked)) return Fail(kMemLockedErr);
  Ptr block = Allocate(size_t(size), false);
  if (!block) return Fail(kMemFullErr);
  if (e->master) Release(e->master, e->capacity);
  e->master = block;
  e->size = uint32_t(size);
  e->capacity = uint32_t(size);
  return gLastError = kNoErr;
}

void Lock(Handle h) {
  if (MasterEntry* e = Live(h)) {
    e->state |= uint8_t(kHandleLocked);
    gLastError = kNoErr;
  }
}

void Unlock(Handle h) {
  if (MasterEntry* e = Live(h)) {
    e->state &= uint8_t(~uint8_t(kHandleLocked));
    gLastError = kNoErr;
  }
}

int8_t GetState(Handle h) {
  MasterEntry* e = Live(h);
  if (!e) return 0;
  gLastError = kNoErr;
  return int8_t(e->state);
}

void SetState(Handle h, int8_t state) {
  if (MasterEntry* e = Live(h)) {
    e->state = uint8_t(state) & uint8_t(kHandleLocked | kHandlePurgeable | kHandleResource);
    gLastError = kNoErr;
  }
}

void SetPurgeable(Handle h, bool purgeable) {
  if (MasterEntry* e = Live(h)) {
    e->state = purgeable ? (e->state | kHandlePurgeable) : (e->state & ~kHandlePurgeable);
    gLastError = kNoErr;
  }
}

void SetResourceFlag(Handle h, bool resource) {
  if (MasterEntry* e = Live(h)) {
    e->state = resource ? (e->state | kHandleResource) : (e->state & ~kHandleResource);
    gLastError = kNoErr;
  }
}

Handle Duplicate(Handle h) {
  MasterEntry* e = Live(h);
  if (!e) return nullptr;
  if (!e->master) {
    Fail(kNilHandleErr);
    return nullptr;
  }
  uint32_t size = e->size;
  Handle copy = NewHandle(int32_t(size));
  // The table may have been reallocated by the new slot: look the source up again.
  if (copy) std::memcpy(*copy, *h, size);
  return copy;
}

Handle HandleFromBytes(const void* bytes, int32_t count) {
  Handle h = NewHandle(count);
  if (h && count > 0) std::memcpy(*h, bytes, size_t(count));
  return h;
}

OSErr AppendBytes(Handle h, const void* bytes, int32_t count) {
  int32_t old = GetSize(h);
  if (gLastError) return gLastError;
  if (count < 0) return Fail(kParamErr);
  if (OSErr err = SetSize(h, old + count)) return err;
  if (count) std::memmove(*h + old, bytes, size_t(count));
  return kNoErr;
}

OSErr AppendHandle(Handle to, Handle from) {
  MasterEntry* f = Live(from);
  if (!f) return kNilHandleErr;
  int32_t count = int32_t(f->size);
  int32_t old = GetSize(to);
  if (gLastError) return gLastError;
  if (OSErr err = SetSize(to, old + count)) return err;
  if (count) std::memmove(*to + old, *from, size_t(count));  // to may be from
  return kNoErr;
}

int32_t Munge(Handle h, int32_t offset, const void* find, int32_t findLen,
              const void* replace, int32_t replaceLen) {
  MasterEntry* e = Live(h);
  if (!e) return -1;
  int32_t size = int32_t(e->size);
  if (offset < 0 || offset > size || replaceLen < 0) {
    Fail(kParamErr);
    return -1;
  }
  int32_t at = offset;
  int32_t cut = findLen;
  if (find) {
    if (findLen <= 0) {
      Fail(kParamErr);
      return -1;
    }
    const char* base = *h;
    at = -1;
    for (int32_t i = offset; i + findLen <= size; i++) {
      if (std::memcmp(base + i, find, size_t(findLen)) == 0) {
        at = i;
        break;
      }
    }
    gLastError = kNoErr;
    if (at < 0) return -1;
    if (!replace && replaceLen == 0) return at;  // search only
  } else if (cut < 0 || cut > size - at) {
    cut = size - at;
  }
  int32_t delta = replaceLen - cut;
  int32_t tail = size - at - cut;
  if (delta > 0) {
    if (OSErr err = SetSize(h, size + delta)) return err < 0 ? err : -1;
  }
  char* base = *h;
  std::memmove(base + at + replaceLen, base + at + cut, size_t(tail));
  if (replace && replaceLen) std::memcpy(base + at, replace, size_t(replaceLen));
  if (delta < 0) SetSize(h, size + delta);
  gLastError = kNoErr;
  return at + replaceLen;
}

// --- pointers ----------------------------------------------------------------

namespace {
Ptr MakeBlock(int32_t size, bool clear) {
  if (size < 0) {
    Fail(kParamErr);
    return nullptr;
  }
  Ptr p = Allocate(size_t(size), clear);
  if (!p) {
    Fail(kMemFullErr);
    return nullptr;
  }
  gBlocks[p] = size_t(size);
  gLastError = kNoErr;
  return p;
}
}  // namespace

Ptr NewBlock(int32_t size) { return MakeBlock(size, false); }
Ptr NewClearBlock(int32_t size) { return MakeBlock(size, true); }

bool IsBlock(const void* p) { return p && gBlocks.count(p) != 0; }

void DisposeBlock(Ptr p) {
  auto it = gBlocks.find(p);
  if (it == gBlocks.end()) {
    Fail(kMemWZErr);
    return;
  }
  Release(p, it->second);
  gBlocks.erase(it);
  gLastError = kNoErr;
}

int32_t GetBlockSize(Ptr p) {
  auto it = gBlocks.find(p);
  if (it == gBlocks.end()) {
    Fail(kMemWZErr);
    return 0;
  }
  gLastError = kNoErr;
  return int32_t(it->second);
}

OSErr SetBlockSize(Ptr p, int32_t size) {
  auto it = gBlocks.find(p);
  if (it == gBlocks.end()) return Fail(kMemWZErr);
  if (size < 0) return Fail(kParamErr);
  if (size_t(size) > it->second) return Fail(kMemFullErr);
  gInUse -= it->second - size_t(size);
  it->second = size_t(size);
  return gLastError = kNoErr;
}

bool IsReadable(const void* address, size_t count) {
  if (!address) return false;
  char buffer[64];
  if (count > sizeof buffer) count = sizeof buffer;
  struct iovec local = {buffer, count};
  struct iovec remote = {const_cast<void*>(address), count};
  ssize_t got = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
  return got == ssize_t(count);
}

// --- housekeeping --------------------------------------------------------------

int32_t FreeBytes() {
  size_t left = gBudget == SIZE_MAX ? size_t(INT32_MAX)
                                     : (gInUse >= gBudget ? 0 : gBudget - gInUse);
  return left > size_t(INT32_MAX) ? INT32_MAX : int32_t(left);
}

int32_t Compact(int32_t) {
  gLastError = kNoErr;
  return FreeBytes();
}

void Purge(int32_t wanted) { gLastError = FreeBytes() >= wanted ? kNoErr : kMemFullErr; }

size_t BytesInUse() { return gInUse; }
size_t LiveHandles() { return gLiveHandles; }
size_t LiveBlocks() { return gBlocks.size(); }
void SetBudget(size_t bytes) { gBudget = bytes; }
size_t GetBudget() { return gBudget; }

}  // namespace mem
