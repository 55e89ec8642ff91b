// The thumbnail view's drawing: the grid of slide cells, each a framed page
// with its top-right corner folded, the slide's thumbnail inside, a number
// tag at the top left with the box that shows whether the slide is left out
// of the show beside it, and the slide's name under the picture. The same
// rectangles tell the view's clicks and mouse movement where the tag, the
// box and the name are.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "platform/graphics/geometry.h"
#include "platform/windows/windows.h"

constexpr uint16_t kSlideBorderGray = 0x4444;   // the frame, tag, box and name
constexpr int16_t kSlidePictureInset = 25;      // frame to picture, pixels
constexpr int16_t kSlideHiliteInset = 3;        // the selection outline inside the cell

// Draws every slide whose row meets LUpdateRect: 1, 0 when the list or the
// area is empty.
int16_t DrawSlides(WindowRef window);
// Draws slide index in its cell (large coordinates), numbered number; mode
// 1 draws in the view's grays, 0 in the foreground colour.
void DrawOneSlide(WindowRef window, int16_t index, const LargeRect& cell, int16_t number, int16_t mode);
// The size of the folded corner of a frame: a eighth of its smaller side.
int16_t SlideFoldSize(const Rect& frame);
// The cell's frame in window coordinates: the cell inset by 1.
Rect SlideFrameRect(WindowRef window, LargeRect cell);  // by value: often a packed record's field
// The number tag for a frame (text the length-prefixed number).
void LayOutNumberTag(const uint8_t* text, const Rect& frame, Rect* tag, uint32_t viewScale);
// The exclude box beside the tag of a frame.
void SlideExcludeBox(WindowRef window, const Rect& frame, int16_t number, Rect* box);
// For hit testing, from the slide's stored cell: the exclude box (moved
// right and down by 1) and the name box.
void SlideExcludeHitBox(WindowRef window, int16_t index, Rect* box);
void SlideNameBox(WindowRef window, int16_t index, Rect* box);
