// The oval element (kind 4): the ellipse inscribed in the defining
// rectangle, drawn as a circle under a scale, so that an oval of zero width
// or height is a line segment. It answers the path message itself, so its
// bounds are the box of the turned ellipse; an oval of zero size has no path
// and keeps its defining rectangle as bounds.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/graphics/quartz.h"

int32_t OvalClass(int32_t message, intptr_t object, intptr_t parameter);
// The unturned ellipse of the element in the port's Quartz coordinates,
// transformed further by m when given; null for a zero-size rectangle.
gfx::CGPathRef MakeOvalPath(WindowRef window, const ElementRec* element, const Rect* portRect,
                            const CGAffineTransform* m);
