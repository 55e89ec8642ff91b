// A mouse drag of a projected tick label or title of a three-dimensional
// chart, turned into a drag offset in the label's own plane and added to
// its format: a service of the scene for the chart window's label dragging.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"

// 1 when the drag from start to end (page points of the last build) was
// stored in the label's or title's offset, 0 when nothing was done. With
// exceptionOnly a tick label's drag goes to that one label.
int32_t Drag3DTextItem(const ElementRec* element, LargePoint start, LargePoint end, int16_t exceptionOnly);
