// Relocatable blocks (handles) and non-relocatable blocks (pointers).
//
// A Handle is a 32-bit reference into the master-pointer table kept here, so
// that records holding handles keep their stored sizes on a 64-bit machine.
// Dereferencing a handle yields its master pointer: the current address of the
// block, which may change whenever the block is resized. Validity is answered
// from the table alone, so a stale or garbage reference is recognised without
// touching memory.
//
// References are even and lie in 0x40000000..0x7FFFFFFC: they never collide
// with the values that callers use as markers (0, 1, -1, 0x50FF8001,
// 0xAAAAAAAA, 0xCCCCCCCC). A reference carries a 4-bit generation of its slot,
// and freed slots are reused oldest first, so a disposed handle stays invalid
// for a long time after its slot is reused.
//
// Every call leaves its outcome in mem::LastError(). A memory budget (for
// tests) makes any allocation fail as if memory were full.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

typedef char* Ptr;
typedef int16_t OSErr;

// Error numbers of the memory calls.
enum : OSErr {
  kNoErr = 0,
  kParamErr = -50,
  kMemFullErr = -108,      // not enough room
  kNilHandleErr = -109,    // null or invalid handle
  kMemWZErr = -111,        // block is not one of ours (already freed?)
  kMemPurErr = -112,       // operation on a locked block
  kMemLockedErr = -117,    // a locked block cannot move or grow
};

// Bits of a handle's state byte.
enum : int8_t {
  kHandleLocked = int8_t(0x80),
  kHandlePurgeable = 0x40,
  kHandleResource = 0x20,
};

namespace mem {
struct MasterEntry {
  Ptr master;          // block address; null when the handle is empty
  uint32_t size;       // logical size in bytes
  uint32_t capacity;   // bytes allocated at master (at least size)
  uint8_t state;       // kHandleLocked | kHandlePurgeable | kHandleResource
  uint8_t generation;  // bumped on every dispose of the slot
  uint8_t live;        // 1 while the slot holds a handle
  uint8_t pad;
};
extern MasterEntry* gTable;
extern uint32_t gTableCount;

constexpr uint32_t kRefBase = 0x40000000u;
constexpr uint32_t kSlotBits = 24;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;

// The table entry of a reference, or null when it is not a live handle.
inline MasterEntry* EntryOf(uint32_t ref) {
  if (ref < kRefBase || (ref & 3) != 0 || ref > 0x7FFFFFFCu) return nullptr;
  uint32_t code = (ref - kRefBase) >> 2;
  uint32_t slot = code & kSlotMask;
  if (slot >= gTableCount) return nullptr;
  MasterEntry* e = &gTable[slot];
  if (!e->live || e->generation != ((code >> kSlotBits) & 0xF)) return nullptr;
  return e;
}
}  // namespace mem

// A reference to a relocatable block. Plain data: a record may hold one, and
// a zero value is the null handle, which is also what a Handle starts as.
struct Handle {
  uint32_t ref = 0;

  Handle() = default;
  constexpr Handle(std::nullptr_t) : ref(0) {}
  constexpr explicit Handle(uint32_t r) : ref(r) {}

  // The master pointer: where the block is now (null when empty or invalid).
  Ptr operator*() const {
    const mem::MasterEntry* e = mem::EntryOf(ref);
    return e ? e->master : nullptr;
  }
  explicit operator bool() const { return ref != 0; }
  friend bool operator==(Handle a, Handle b) { return a.ref == b.ref; }
  friend bool operator!=(Handle a, Handle b) { return a.ref != b.ref; }
  friend bool operator==(Handle a, std::nullptr_t) { return a.ref == 0; }
  friend bool operator!=(Handle a, std::nullptr_t) { return a.ref != 0; }
};
static_assert(sizeof(Handle) == 4, "handles are 32-bit references");

// A handle to a record of type T: (**h).field and (*h)->field read the record.
template <class T>
struct HandleTo {
  uint32_t ref = 0;

  HandleTo() = default;
  constexpr HandleTo(std::nullptr_t) : ref(0) {}
  constexpr explicit HandleTo(Handle h) : ref(h.ref) {}

  T* operator*() const { return reinterpret_cast<T*>(*Handle(ref)); }
  operator Handle() const { return Handle(ref); }
  explicit operator bool() const { return ref != 0; }
  friend bool operator==(HandleTo a, HandleTo b) { return a.ref == b.ref; }
  friend bool operator!=(HandleTo a, HandleTo b) { return a.ref != b.ref; }
  friend bool operator==(HandleTo a, std::nullptr_t) { return a.ref == 0; }
  friend bool operator!=(HandleTo a, std::nullptr_t) { return a.ref != 0; }
};

namespace mem {

// The outcome of the last memory call (kNoErr on success).
OSErr LastError();

// --- handles -------------------------------------------------------------
Handle NewHandle(int32_t size);        // contents undefined
Handle NewClearHandle(int32_t size);   // contents zero
void DisposeHandle(Handle h);          // an invalid handle sets kNilHandleErr
bool IsHandle(Handle h);               // a live handle of this table
int32_t GetSize(Handle h);             // 0 with kNilHandleErr when invalid
// Resizes, keeping the contents up to the smaller size. Growing may move the
// block: the capacity behind a handle grows geometrically, so a handle grown a
// little at a time is copied only now and then. A locked handle cannot grow
// beyond its capacity (kMemLockedErr). On failure nothing changes.
OSErr SetSize(Handle h, int32_t size);
// Tests: when on, every growth moves the block, so that a stale master
// pointer kept across a resize shows up at once.
void SetMoveOnEveryGrowth(bool on);
// Backs a handle's room (its capacity from byte `from` on) with memory on a
// thread of its own, front to back, so that a caller about to fill a big
// block front to back meets few first touches of fresh pages itself. The
// block's contents never change. Stops (between 2 MB steps) and waits for the
// thread when destroyed. Should the block move or be disposed of meanwhile,
// the thread only backs memory that is no longer the block's: harmless, so
// nothing has to be kept from moving.
class RoomPrefault {
 public:
  RoomPrefault(Handle h, int32_t from);
  ~RoomPrefault();
  RoomPrefault(const RoomPrefault&) = delete;
  RoomPrefault& operator=(const RoomPrefault&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
void Empty(Handle h);                  // frees the block, keeps the handle
OSErr Reallocate(Handle h, int32_t size);  // gives an emptied handle a new block

void Lock(Handle h);
void Unlock(Handle h);
int8_t GetState(Handle h);
void SetState(Handle h, int8_t state);
void SetPurgeable(Handle h, bool purgeable);
void SetResourceFlag(Handle h, bool resource);

Handle Duplicate(Handle h);                                 // copy of the whole block
Handle HandleFromBytes(const void* bytes, int32_t count);   // new handle holding the bytes
OSErr AppendBytes(Handle h, const void* bytes, int32_t count);
OSErr AppendHandle(Handle to, Handle from);

// Finds, replaces, inserts or deletes bytes of a handle.
//  find != null: search for find[0..findLen) from offset; when replace is null
//    answer where it was found without changing anything, otherwise put
//    replace[0..replaceLen) in its place.
//  find == null: replace findLen bytes at offset (findLen < 0: to the end;
//    findLen == 0: a pure insertion) with replace[0..replaceLen); a null
//    replace with a non-zero replaceLen inserts that many unspecified bytes.
// Answers the offset just past the bytes put in, or a negative number when the
// target was not found, the offset lies outside the block or memory ran out.
int32_t Munge(Handle h, int32_t offset, const void* find, int32_t findLen,
              const void* replace, int32_t replaceLen);

// --- pointers (non-relocatable blocks) ----------------------------------
Ptr NewBlock(int32_t size);
Ptr NewClearBlock(int32_t size);
void DisposeBlock(Ptr p);               // a pointer not of ours sets kMemWZErr
bool IsBlock(const void* p);
int32_t GetBlockSize(Ptr p);
OSErr SetBlockSize(Ptr p, int32_t size);  // cannot grow: non-relocatable

// True when count bytes at address can be read by this process; asks the
// kernel, so an unmapped address answers false without faulting.
bool IsReadable(const void* address, size_t count);

// --- heap housekeeping ---------------------------------------------------
int32_t FreeBytes();                    // bytes left under the budget
// The largest block the process can get now: the least of what the budget
// leaves, the memory the system reports available and what the
// address-space limit leaves; at most INT32_MAX. Asks the system each time.
int32_t MaxBlock();
// Tests: the system is taken to have this many bytes available (SIZE_MAX:
// ask it again). Allocations are not affected.
void SetSystemMemoryForTesting(size_t bytes);
int32_t Compact(int32_t wanted);        // answers the largest block obtainable
void Purge(int32_t wanted);             // sets kMemFullErr when wanted cannot be had
size_t BytesInUse();
// Handles alive now and pointer blocks alive now: a test counts them before
// and after an operation to show that it left nothing allocated.
size_t LiveHandles();
size_t LiveBlocks();

// Tests: allocations beyond this many bytes in use fail with kMemFullErr.
// SIZE_MAX (the default) means no limit.
void SetBudget(size_t bytes);
size_t GetBudget();

}  // namespace mem
