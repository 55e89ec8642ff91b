// Plain (non-relocatable) memory blocks for the numeric routines: a failure
// answers 0 with the reason in mem::LastError().
#pragma once

#include <cstdint>

void* qp_malloc(int32_t size);
// count x size bytes cleared; an odd size is first raised by one.
void* qp_calloc(int32_t count, int32_t size);
void qp_free(void* p);   // ignores 0
void qp_cfree(void* p);  // the same as qp_free
