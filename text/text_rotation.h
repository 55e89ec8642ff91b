// The unrotated box of a text element: a quarter turn kept in its flags, or
// the rotation record inside its packed text.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"

// Rotation bits of a text element's flags.
enum : uint32_t {
  kElemQuarterTurnOnly = 0x00000002,   // with kElemRotated: a quarter turn, no record
  kElemRotated = 0x00000040,
  kElemQuarterTurnMask = 0x000C0000,
  kElemTurn90 = 0x00040000,
  kElemTurnMinus90 = 0x00080000,
};

// Replaces rect (a copy of the element's bounds) by the element's unrotated
// rectangle: width and height swapped about the centre for a turn of 90 or
// -90 degrees, the rotation record's unrotated rectangle for a free rotation,
// unchanged otherwise.
void UnrotateLR(const ElementRec* element, LargeRect* rect);
