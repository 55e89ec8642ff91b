// The file library's allocation functions.
//
// Every handle and pointer block the library makes goes through the memory
// manager (memmanager.h), so that a read that fails halfway can free what it
// built. A failed allocation answers null and records nothing; the caller
// decides what to throw (usually the memory layer's mem::LastError()).
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"
#include "platform/memory/owned_handle.h"

namespace QPIO {

Handle QPIONewHandle(int32_t size);
Handle QPIONewHandleClear(int32_t size);
// Frees a handle made through QPIONewHandle; a registered owner or a handle
// the library did not make is left alone.
void QPIODisposeHandle(Handle h);
// A new library handle holding count bytes, or null when memory ran out
// (mem::LastError() tells why).
Handle QPIOHandleFromBytes(const void* bytes, int32_t count);
Ptr QPIONewPtr(int32_t size);
Ptr QPIONewPtrClear(int32_t size);
// Frees a pointer block, tracked or not.
void QPIODisposePtr(Ptr p);
// Records that owner refers to owned at offset (diagnosis only).
void HandleOwnsHandle(Handle owner, Handle owned, int32_t offset);

// h, made through QPIONewHandle, held so that QPIODisposeHandle frees it
// unless it is released first.
inline mem::OwnedHandle QPIOOwnedHandle(Handle h) { return mem::OwnedHandle(h, &QPIODisposeHandle); }

}  // namespace QPIO
