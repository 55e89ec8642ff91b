// Unicode text drawn into a QuickDraw port through the text layer: a style
// made from the port's text settings, text drawn at the pen like the classic
// text call, text drawn wrapped in a box, the corners of rotated text's
// image, and a layout over part of another one's text.
//
// Boxes are port rectangles (y down). A layout that carries a drawing
// context (kTagQuartzContext) is drawn there in its frame (y up): its box is
// turned first, and its lines stand from the box's far edge, the last one
// its descent above it. Without a context the layout is drawn on the
// current port, its first line one ascent below the box's top (for text
// turned -90 degrees, one ascent left of its right edge), each next line
// one ascent and descent further on. Nothing in the program draws this way
// yet; chart text has its own layout (label_layout.h).
#pragma once

#include <cstdint>

#include "chart/axes/text_controls.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/port.h"

struct FixedPoint {
  Fixed x, y;
};

// Sets the style from the port's text font, size, face and foreground
// colour (none: the current port), cleared first on request. The font's own
// style bits are not set again as attributes; a size of 0 is the script's
// preferred size. The current port stays.
txt::Status atsuSetStyleFromGrafPtr(txt::StyleRef style, gfx::Port port, bool clearFirst);
// Draws text[offset, offset + length) at the current port's pen in the
// port's text settings and moves the pen past it.
txt::Status atsuDrawText(const uint16_t* text, int32_t offset, int32_t length);
// Draws text[0, length) in the box with a classic alignment code and a
// justification factor, horizontally (orientation 0) or turned to read
// downward (1), fonts substituted for missing glyphs on request, wrapped or
// cut to one line; bounds, when given, receives the text's bounds with its
// base point at the box's top-left corner.
txt::Status atsuTextBox(const uint16_t* text, int32_t length, const Rect& box, int16_t alignment, Fract justification,
                        int16_t orientation, bool substituteFonts, bool wrap, Rect* bounds);
// Breaks a layout into lines at its line width (the box's width when it has
// none) and draws them in the box; null box, or a rotation other than 0 or
// -90 degrees, draws nothing. Nothing is drawn either when the soft breaks
// disagree with the lines counted.
txt::Status atsuDrawTextInBox(txt::LayoutRef layout, const Rect* box, bool wrap);
// The four corners of the image of text[start, start + length) drawn at
// (x, y), for a layout turned by any angle.
txt::Status atsuMeasureRotatedTextImage(txt::LayoutRef layout, int32_t start, int32_t length, Fixed x, Fixed y,
                                        FixedPoint* upperLeft, FixedPoint* upperRight, FixedPoint* lowerRight,
                                        FixedPoint* lowerLeft);
// (x, y) turned by the angle of cos and sin, then moved by (tx, ty).
void RotateAndTranslate(Fixed x, Fixed y, Fixed cos, Fixed sin, Fixed tx, Fixed ty, FixedPoint* out);
// A new layout over part of the layout's text: start -1 and length -1 for
// its beginning and its whole length, the range widened to whole lines on
// request; the whole text gives a full copy. *out is 0 on failure.
txt::Status atsuCloneTextLayout(txt::LayoutRef layout, int32_t start, int32_t length, bool wholeLines,
                                txt::LayoutRef* out);
