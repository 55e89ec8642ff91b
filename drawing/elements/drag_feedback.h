// Feedback elements of drags that move something other than an element:
// the region feedback (a grey silhouette drawn from a Quartz path; chart
// labels and library items) and the bitmap feedback (a prepared offscreen
// image copied in exclusive-or mode). They live in the tracker for one drag
// and are never stored in a table. Each draw is paced by the tracker's own
// update cycle; nothing waits for the clock.
#pragma once

#include <cstdint>

#include "drawkit/offscreen.h"
#include "drawkit/tracking.h"
#include "platform/graphics/quartz.h"

int32_t DragRgnClass(int32_t message, intptr_t object, intptr_t parameter);
int32_t DragBitsClass(int32_t message, intptr_t object, intptr_t parameter);

// Drags the path's silhouette from the start point (large units) with the
// axis constraint. On a move (non-zero answer) *offset is how far it went
// (vertical, horizontal) and *rect the start and end boxes united; on none
// both are left as they were. The caller keeps the path.
int16_t DragARgn(WindowRef window, gfx::CGPathRef path, int32_t v, int32_t h, uint8_t noGrid, LargePoint* offset,
                 LargeRect* rect, int8_t axis);
// Drags the world's image in the rectangle (large units) likewise; *rect
// is in and out. The caller keeps the world.
int16_t DragBits(WindowRef window, int32_t v, int32_t h, uint8_t noGrid, LargePoint* offset, LargeRect* rect,
                 OffWorldRec* world);
