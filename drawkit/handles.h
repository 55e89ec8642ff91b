// Selection handles: the small squares and circles drawn on a selected
// element, and their erasing, on the window being drawn (whatWindow).
//
// While a highlight is drawn into the hit-test world (CheckingHiliting) a
// handle is drawn plain black, so that the click test sees exactly its area;
// while a picture or an element image is being made nothing is drawn.
#pragma once

#include <cstdint>

#include "platform/graphics/geometry.h"

extern int16_t CheckingHiliting;
extern uint16_t MakingImage;   // set while an element image is built offscreen

// While one lives, element tables (UpdateATable answers 1 at once) and
// handles are not drawn into windows; drawing for output (IAmPrinting), a
// picture or an element image goes on. For a run without a screen, whose
// windows nobody sees and which closes them unseen.
struct HoldWindowDrawing {
  HoldWindowDrawing();
  ~HoldWindowDrawing();
  HoldWindowDrawing(const HoldWindowDrawing&) = delete;
  HoldWindowDrawing& operator=(const HoldWindowDrawing&) = delete;
  int outer;
};
// True while one lives and what is drawn goes into a window.
bool WindowDrawingHeld();

// Kinds: 3 and 6 circles of 8 pixels, 7 a square of 12, 8 of 10, others 8.
void DrawHandle(Point where, int16_t kind);
void EraseHandle(Point where, int16_t kind);
