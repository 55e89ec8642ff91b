// Invalidation of large rectangles and the update area: the pixels of a
// window that SetupDrawing makes the port draw into, held in the globals below
// until CleanupDrawing. Both work on the window server's windows and their
// ports, through the coordinate views of large_coords.h.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/quartz.h"
#include "platform/graphics/region.h"

// What the document and graphics layers provide for invalidation and drawing
// set-up. Each may be null until its layer installs it.
struct WindowDrawingServices {
  // True while the window shows another sheet than the one its last update drew.
  bool (*showsOtherSheet)(WindowRef window);
  gfx::CGContextRef (*quartzContext)(WindowRef window); // null: no Quartz record
  void (*standardGraphics)();                           // the standard pen, colours, patterns
};
void SetWindowDrawingServices(const WindowDrawingServices* services);
const WindowDrawingServices& WindowDrawingServicesNow();
// The window's Quartz context; null without one (or without the service).
gfx::CGContextRef WindowQuartzContext(WindowRef window);

// The update area between SetupDrawing and CleanupDrawing.
extern WindowRef whatWindow;
extern Rect updateRect;
extern LargeRect LUpdateRect;
extern RgnHandle gUpdateRgn;  // null when the update area is a plain rectangle
extern const Rect wideOpen;

void InvalLRect(WindowRef window, const LargeRect* r);
void InvalXRect(WindowRef window, const LargeRect* r);
int16_t SetupDrawing(WindowRef window, bool excludeSecondOffset);
void CleanupDrawing();
void AdjustOrigin(WindowRef window, const Rect* clip);
void ZeroOrigin(WindowRef window);
