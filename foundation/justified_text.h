// Wrapped text drawn line by line into a box with a justification, in the
// current port's font.
#pragma once

#include <cstdint>

#include "platform/graphics/geometry.h"

// Justifications: 0 the system's direction, -2 flush left, -1 flush right,
// 1 centred.
enum : int16_t { kJustDefault = 0, kJustCentre = 1, kJustRight = -1, kJustLeft = -2 };

// The justification, or the system's script direction (left to right here)
// for the default.
int16_t GetActualJustification(int16_t justification);
// Draws bytes of text (the application encoding) broken into lines that fit
// the box's width, one line height apart, from the box's top (plus the
// leading when lead is set), stopping at the first baseline below the box;
// clipped to the box. Answers the number of lines drawn.
int16_t DrawWithJustification(const char* text, int32_t length, const Rect& box, int16_t justification,
                              bool lead);
