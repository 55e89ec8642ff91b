// The scrolling window class: the base of every window showing a page larger
// than itself. It adds a vertical and a horizontal scroll bar (sub-controls
// of the root control with control references 1 and 2, 16 pixels thick),
// lays out the content and active rectangles after every size change, maps
// the 32-bit large-coordinate scroll range onto 16-bit scroll-bar values,
// turns scroll-bar tracking and automatic scrolling into the Scroll message,
// paints the grey beside the page and hosts the page buttons.
#pragma once

#include <cstdint>

#include "foundation/dispatch.h"
#include "platform/controls/controls.h"
#include "platform/windows/windows.h"

int32_t ScrollWindClass(int32_t message, intptr_t object, intptr_t parameter);

constexpr uint32_t kVerticalBar = 1;
constexpr uint32_t kHorizontalBar = 2;
constexpr int16_t kInitialScrollMax = 19998;

// The record scroll-bar tracking and automatic scrolling send as message 17.
extern WindowScrollParams localScroll;
// Held at 0 while a scroll bar is tracked, so long redraws are not stopped.
extern int16_t gAllowInterrupt;

// The parameter of GetMouse (89).
struct GetMouseParams {
  int16_t noLeft;  // nonzero: no scrolling left
  int16_t noUp;    // nonzero: no scrolling up
  Point mouse;     // filled by the message, unless given
  int16_t given;   // nonzero: mouse holds the point (the window's local one) to use
  int16_t item;    // a library's item under the mouse (-1 none), filled by the message
};

// Sets the chosen bars' maxima and values from the origin, clamping the
// origin; 1 when the origin changed; 0 also when a chosen bar is missing.
int16_t SetAScrollBar(WindowRef window, int16_t doVertical, int16_t doHorizontal);
void MyScrollWindProc(ControlRef control, int16_t part);
// Tracks a press in one of the window's scroll bars (the thumb scrolls once
// when let go, the arrows and page parts as the bar repeats); 1.
int32_t TrackScrollWindowBar(WindowRef window, ControlRef bar, int16_t part, Point local);
void CalcMaxOrigin(WindowRef window);
