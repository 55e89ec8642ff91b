// The arithmetic of scrolling: from a scroll request to the window's new
// origin in large coordinates, snapped to the window's grain and clamped,
// the scroll bar updated and the pixel shift reported; then the pixels
// moved and the exposed strip redrawn at once.
//
// Generic windows move a line step per arrow click and snap to 3 points at
// the 2:3 view (whole pixels there) and to 4 points otherwise; data sheets
// move by rows and column edges; the slide sorter by rows of slides. Each
// procedure acts only on its own directions, leaving the shift untouched
// otherwise, and answers 1.
#pragma once

#include <cstdint>

#include "foundation/dispatch.h"
#include "platform/graphics/geometry.h"
#include "platform/windows/windows.h"

int16_t ScrollUpDown(WindowScrollParams* request, Rect* area, int16_t* vShift);
int16_t ScrollRightLeft(WindowScrollParams* request, Rect* area, int16_t* hShift);
int16_t ScrollThumb(WindowScrollParams* request, Rect* area, int16_t* hShift, int16_t* vShift);
int16_t DScrollUpDown(WindowScrollParams* request, Rect* area, int16_t* vShift);
int16_t DScrollRightLeft(WindowScrollParams* request, Rect* area, int16_t* hShift);
int16_t DScrollThumb(WindowScrollParams* request, Rect* area, int16_t* hShift, int16_t* vShift);
int16_t SScrollUpDown(WindowScrollParams* request, Rect* area, int16_t* vShift);
// The slide sorter's layout for SScrollUpDown: slides per row and whether
// it shows thumbnails (null: one slide a row, a list).
typedef void (*SorterLayoutProc)(WindowRef window, int16_t* perRow, bool* thumbnails);
void SetSorterLayoutProc(SorterLayoutProc proc);
bool SorterLayoutProcInstalled();

// Moves the area's pixels by shift (vertical, horizontal), invalidates what
// was exposed and redraws it now; with invalidateOnly the area is only
// invalidated.
void ScrollTheWindow(WindowRef window, const Rect* area, Point shift, bool invalidateOnly);
// Draws the window's pending update area at once.
void ForceUpdate(WindowRef window);
