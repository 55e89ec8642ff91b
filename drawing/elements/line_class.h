// The straight line element (kind 3): two end points in the slots of the
// defining rectangle, never normalised, stroked with the line attributes.
// It is created by dragging, reshaped by either end, moved, resized with a
// group, and turned: quarter turns and flips carry its ends round the
// rotation frame, free rotation turns them about the centre by the change of
// angle, as a polygon's points are turned.
#pragma once

#include <cstdint>

#include "drawkit/element_messages.h"
#include "platform/graphics/quartz.h"

constexpr int16_t kPartOrgConnector = -228;   // shows no handles

int32_t LineClass(int32_t message, intptr_t object, intptr_t parameter);
// A line from (x1, y1) to (x2, y2) in local coordinates, built on the
// context (y flipped by the port height) by BuildLine.
struct LinePath {
  gfx::CGContextRef context;
  double x1, y1, x2, y2, height;
};
void BuildLine(void* data);
// The end a size setup drags: 4 the first, 5 the second.
void SetWhichEndOfLine(TrackerMessageRecord* record);
