// The rectangle element (kind 5): drawn with Quartz with its fill, pattern
// layers, gradient or pictograph, outline, dashes, shadows, transparency and
// rotation; also the painter of the rectangle under pictures, movies and
// text, and the resize feedback of several classes.
//
// A rectangle that fills the page of a background sheet is a background
// object: without a visible fill it is marked with a cross and a caption (a
// white fill shows the caption only), and the hit test counts all of it.
// Rectangles of part -11 and 41 and page-background rectangles count all of
// themselves in the hit test too, whatever their fill.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

constexpr uint32_t kElemPageBackground = 0x1000000;

int32_t RectClass(int32_t message, intptr_t object, intptr_t parameter);
// Whether the element is a background object of the window's page.
bool IsBackgroundObject(WindowRef window, const ElementRec* element);
