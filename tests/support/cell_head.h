// The head of a cell grid block as the block stores it: the head's offset
// in the block's first four bytes, then the 18-byte head, each field in the
// memory's own order. Read from the bytes, for tests that compare blocks up
// to their used end or reach a stored cell by hand.
#pragma once

#include "foundation/cellgrid.h"
#include "foundation/rawfields.h"

inline bool StoredCellHead(Handle h, tCellHead* head) {
  if (!h || !*h || mem::GetSize(h) < 4) return false;
  const char* b = *h;
  const int32_t at = rawfields::R32(b);
  if (at < 4 || at > mem::GetSize(h) - kCellHeadSize) return false;
  const char* p = b + at;
  *head = tCellHead{rawfields::R16(p), rawfields::R16(p + 2), rawfields::R16(p + 4), rawfields::RU32(p + 6),
                    rawfields::RU32(p + 10), rawfields::RU32(p + 14)};
  return true;
}
