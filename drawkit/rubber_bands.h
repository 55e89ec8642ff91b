// Rubber bands: a line from a fixed point to the mouse (DragLine), drawn by
// the line class, and two lines from a point's neighbours to the mouse
// (DragAngle), drawn by the angle tracker class of this file. Both track
// without the grid and write the new point back only when the mouse moved.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

constexpr int16_t kKindAngleTracker = 79;

int16_t DragLine(WindowRef window, LargePoint anchor, LargePoint* moving, LargePoint click, int16_t constraint);
int16_t DragAngle(WindowRef window, LargePoint previous, LargePoint next, LargePoint* dragged, LargePoint click);
// The angle tracker: 138 answers 0, 53 follows the mouse, 45 strokes the
// two lines in the window's Quartz context; everything else answers 0.
int32_t AngleClass(int32_t message, intptr_t object, intptr_t parameter);
