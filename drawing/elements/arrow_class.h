// The arrow line (kind 29): a line with a filled and framed triangular head
// at the second end (flag 0x80000), the first end (0x40000) or both. The
// head reaches W points to each side of the shaft at its base, L points
// back from the tip (graphic cornerCompanion and cornerSize); the shaft ends
// at each head's base, and only the shaft is dashed. Equal ends draw
// nothing; without a head flag it draws as a line. Everything but drawing,
// creation and set-up is the line's.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

constexpr uint32_t kElemArrowAtSecond = 0x80000, kElemArrowAtFirst = 0x40000;

int32_t LineArrowClass(int32_t message, intptr_t object, intptr_t parameter);

// The working geometry of one head, in large units.
struct ArrowPoints {
  LargePoint tail, tip, base;
  LargePoint wing1, wing2, tipAgain, wing1Again;   // the head polygon from wing1
  int32_t length, halfWidth;
};
void SetArrowSize(ArrowPoints* a, const ElementRec* element);
void MakeArrowPoints(ArrowPoints* a);
