// The translucent image of dragged drawing objects: the selected elements
// drawn into an offscreen world the size of the selection at the window's
// zoom, and the mask of its pixels -- everything but the white connected to
// the image's border, so that white enclosed by an object stays.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "platform/graphics/port.h"
#include "platform/graphics/region.h"

// Element flag set while an element is drawn into a drag image.
constexpr uint32_t kElemDragImage = 0x400000;

// The world (a port the caller disposes of) holding the image of the
// table's elements (the selected ones) inside the selection rectangle, or
// null when there is no table or rectangle or no world can be made.
gfx::Port makeDragWorld(WindowRef window, Handle table, const LargeRect* selection, bool selectedOnly);
// The region (the caller disposes of it) of the image's pixels that are not
// white background reached from the border, the image's top-left at (0, 0);
// null without an image.
RgnHandle makeDragImageMask(gfx::Port image);
