// The base element class: the default answers of the element messages that
// every class chain ends at -- creation from the tracker, size setup,
// following the mouse, resize, group resize, move, rotation, grid alignment,
// deletion, highlighting, attribute changes, invalidation, the outline as a
// path and the hit test by drawing. It draws nothing: draw (45) belongs to
// the concrete classes. Messages it does not handle answer 0.
//
// Rotation: quarter turns add 90 or 270 degrees to the element's rotation and
// carry its centre round the rotation frame as a line's ends are carried;
// flips mirror the centre in the frame and the angle (a symmetric shape
// turned by a mirrors to the shape turned by -a); free rotation (code 100 +
// degrees) sets the angle.
#pragma once

#include <cstdint>

#include "drawkit/element_messages.h"

int32_t ElementClass(int32_t message, intptr_t object, intptr_t parameter);
// Recomputes the bounds of an element record from its path (139).
void UpdateLBounds(WindowRef window, ElementRec* element);
// The rotation word after a rotate message of the code, for an element
// that keeps its angle in the word.
uint16_t RotatedWord(uint16_t word, int16_t code);
