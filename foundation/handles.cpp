// Cleared allocation, copying and guarded freeing of handles and pointers.
#include "foundation/handles.h"

#include <cstring>

Handle NewZeroHandle(int32_t size) { return mem::NewClearHandle(size); }

Ptr NewZeroPtr(int32_t size) { return mem::NewClearBlock(size); }

Handle CloneHandle(Handle h) {
  if (!h) return nullptr;
  return mem::Duplicate(h);
}

bool IsSafeAddress(const void* address) { return mem::IsReadable(address, 4); }

bool HandleGood(Handle h) {
  return h.ref != 0 && (h.ref & 1) == 0 && *h != nullptr;
}

Ptr ValidBlock(Handle h, int32_t* size) {
  if (h.ref == 0 || (h.ref & 1) != 0) return nullptr;
  const mem::MasterEntry* e = mem::EntryOf(h.ref);
  if (!e) return nullptr;
  Ptr master = e->master;
  if (master == nullptr || master == reinterpret_cast<Ptr>(intptr_t(-1)) ||
      (reinterpret_cast<uintptr_t>(master) & 1) != 0)
    return nullptr;
  *size = int32_t(e->size);
  return master;
}

bool IsValidHdl(Handle h) {
  int32_t size;
  return ValidBlock(h, &size) != nullptr;
}

bool PtrGood(const void* p) { return p != nullptr; }

bool IsValidPtr(const void* p) {
  return p != nullptr && (reinterpret_cast<uintptr_t>(p) & 1) == 0 && IsSafeAddress(p);
}

void DeleteHandle(Handle h) {
  if (IsValidHdl(h)) mem::DisposeHandle(h);
}

void DeletePtr(Ptr p) {
  // A readable address that is not one of our blocks is refused by the memory
  // layer itself, so this never frees foreign memory.
  if (IsValidPtr(p) && mem::IsBlock(p)) mem::DisposeBlock(p);
}

void vClearMem(void* address, int32_t count) {
  if (count > 0) std::memset(address, 0, size_t(count));
}

void CleanUpMemory() { mem::Compact(8388608); }
