// Clicks in the sorter's list view: selecting a slide (with its outline
// family), opening its page with a double click, toggling its page's
// exclusion from the show in the label column, and dragging a slide to a
// new place in the show. The drag loop, the automatic scrolling and the
// drop slot are shared with the thumbnail view; so is the rescaling of
// thumbnails.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "foundation/dispatch.h"
#include "platform/graphics/geometry.h"
#include "platform/windows/windows.h"

constexpr uint32_t kDragRestTicks = 15;      // at rest this long above or below: scroll a row
constexpr uint32_t kLongPressTicks = 20;     // x the wait factor: a press without movement
constexpr int16_t kDragTolerance = 2;

extern int16_t allowScroll, allowCursorChange, breakDragging;

// Where the drag loop reads the button and the clock, and how it waits a
// tick: the event layer's unless replaced.
struct SorterTracking {
  bool (*stillDown)();
  uint32_t (*tickCount)();
  void (*waitATick)();
};
// Seam for tests: a held button and a clock that runs a tick a wait stand in
// for the mouse and the time; null puts the event layer's back.
void SetSorterTracking(const SorterTracking* tracking);
// The record the sorter's loops that follow a press read (the drag loop, the
// view buttons).
const SorterTracking& SorterTrackingNow();
extern Point dragMouse;

// 1 after a double click, else 0.
int16_t SorterClick(WindowRef window, WindowClickParams* click);
int16_t SorterLabelClick(WindowRef window, WindowClickParams* click);
// Follows the mouse from start while the button is down and answers the
// movement along the axis (1 horizontal, 2 vertical, else both); a press
// that does not leave the dead zone for 20 x the wait factor ticks, or
// breakDragging, ends it. The action procedure, when given, is called every
// turn of the loop with the window; a non-zero answer ends the drag too.
typedef int16_t (*DragActionProc)(WindowRef window);
Point SpecialDragGrayRgn(WindowRef window, const Rect& region, Point start, const Rect& limit, int16_t axis,
                         DragActionProc action = nullptr);
// Drags the outline of region from the click (SpecialDragGrayRgn within the
// content) and answers the movement in pixels, corrected by the scrolling
// the drag did.
Point DragSlideOutline(WindowRef window, Rect region, Point click, int16_t axis, DragActionProc action = nullptr);
// The dragged region (the slide's frame shrunk by a pixel) put under a
// click that lies outside the frame's central part (the frame shrunk by the
// smaller of 5 pixels and half its width): centred on the click both ways
// in the thumbnail view, only vertically in the list view.
void AdjustDragRgn(Rect* region, const Rect& slideRect, Point click, bool thumbnails);
// One row up (direction 1) or down (-1) during a drag.
void DragScroll(WindowRef window, int16_t direction);
// The rows from the first whose bottom reaches the area's top to the first
// whose bottom reaches its bottom (or the last row).
void GetSlideUpdateItems(const LargeRect* area, int16_t* first, int16_t* last);
// Whether index changed to the slot of the candidate rows under the point.
bool NearestItem(LargePoint point, int16_t* index);
// Re-lays out the thumbnails at the scale (numerator, denominator) and
// remakes them.
void ScaleSorterSlides(int16_t numerator, int16_t denominator);
// Remakes the thumbnails that are missing or stale (all with all); 1.
int16_t UpdateSlideThumbNails(bool all);
