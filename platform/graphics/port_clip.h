// Whether drawing held to a context's clip can reach a rectangle: a repaint
// of one control passes over every control, and those it cannot reach need
// no drawing.
#pragma once

#include <cairo.h>

#include "platform/graphics/geometry.h"

namespace gfx {

// Whether the context's drawing is held to an area that the rectangle,
// grown by the margin on every side, lies wholly outside: drawing there
// would leave no mark.
bool ClipMisses(cairo_t* cr, const Rect& r, double margin);

}  // namespace gfx
