// Plain memory blocks over the memory layer's pointer blocks.
#include "foundation/numeric/numeric_memory.h"

#include "platform/memory/memory.h"

// Gives the numeric routines malloc-style calls that answer null for negative sizes.
void* qp_malloc(int32_t size) { return size < 0 ? nullptr : mem::NewBlock(size); }

void* qp_calloc(int32_t count, int32_t size) {
  if (size & 1) size++;
  // Dividing tests the product for overflow without computing it, and size 0 skips the division.
  if (count < 0 || size < 0 || (size && count > INT32_MAX / size)) return nullptr;
  return mem::NewClearBlock(count * size);
}

void qp_free(void* p) {
  if (p) mem::DisposeBlock(static_cast<Ptr>(p));
}

void qp_cfree(void* p) { qp_free(p); }
