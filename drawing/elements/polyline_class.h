// The poly-line element (kind 8): straight segments (16 bytes each: start
// and end, relative to the origin) sharing one set of line attributes,
// never filled. Joined segments are stroked as one path when the preference
// asks for it (or without preferences), else each with round caps; a dashed
// line with butt caps is always one path. Resizes, group resizes and turns
// map the segment points as a polygon's points are mapped.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

int32_t PolyLineClass(int32_t message, intptr_t object, intptr_t parameter);
