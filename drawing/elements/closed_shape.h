// The Quartz draw that the oval and the rounded rectangle share: the
// rectangle's shadows, rotation, transparency and soft shadow around a fill
// and an outline of a path the class adds. Unlike the rectangle there is no
// plot-frame clip and no background marking, and a fill pattern of 4 or more
// is painted in both fill colours even in plain drawing.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "drawing/elements/element_drawing.h"
#include "platform/graphics/quartz.h"

// Adds the element's unturned outline to the context's current path.
typedef void (*ShapePathAdder)(gfx::CGContextRef context, WindowRef window, const ElementRec* element,
                               const Rect* portRect);
typedef int16_t (*ShapeDrawProc)(WindowRef window, intptr_t parameter);

// self is the class's own draw, called again for the shadow copies; penFirst
// sets the pen before the fill as well as for the outline.
int16_t DrawClosedShape(WindowRef window, intptr_t parameter, ShapeDrawProc self, ShapePathAdder add,
                        bool penFirst);
// Fills the path made by build with the fill colour set; a fill pattern of
// 4 or more first in the fill foreground colour, then the pattern in the
// fill background colour.
void FillInBothColours(gfx::CGContextRef context, const GraphicElement& graphic, PathBuilder build, void* data);
// The product of two transforms: first applies, then second.
CGAffineTransform ConcatTransforms(const CGAffineTransform& first, const CGAffineTransform& second);
