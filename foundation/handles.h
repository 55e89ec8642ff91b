// Handles and memory blocks: cleared allocation, copies, and defensive freeing.
//
// Code throughout the system frees with DeleteHandle and DeletePtr, which
// tolerate null, odd, stale and garbage references. Handle validity is
// answered exactly from the memory layer's master-pointer table; pointer
// validity by asking the kernel whether the bytes can be read, so that a
// dangling reference never faults.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

Handle NewZeroHandle(int32_t size);   // all zero; null when memory is short
Ptr NewZeroPtr(int32_t size);         // all zero; null when memory is short
Handle CloneHandle(Handle h);         // copy of the bytes; null for null or no memory

void DeleteHandle(Handle h);          // disposes only when IsValidHdl
void DeletePtr(Ptr p);                // disposes only when IsValidPtr

bool IsValidHdl(Handle h);            // a live handle whose block exists
// The block of a handle IsValidHdl accepts, with its size, from one look-up
// in the master-pointer table; null for any other handle.
Ptr ValidBlock(Handle h, int32_t* size);
bool IsValidPtr(const void* p);       // non-null, even, 4 bytes readable
bool HandleGood(Handle h);            // the cheap test: non-null, even, block exists
bool PtrGood(const void* p);          // non-null
bool IsSafeAddress(const void* address);  // 4 bytes readable by this process

void vClearMem(void* address, int32_t count);
void CleanUpMemory();                 // compacts, asking for 8 MB contiguous
