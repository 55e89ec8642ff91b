// Clicks and mouse movement in a drawing window, and the arrow tool's
// selection: handles, hits, Shift toggles, the marquee and the selection
// of everything inside a rectangle.
//
// Drags of the selection go through an installable entry; without one the
// selection is dragged within its own page (drag_move.h).
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "drawkit/tracking.h"
#include "foundation/dispatch.h"

// Set by Paste of text while it clicks with the text tool: the new text
// element opens its editor with the clipboard pasted.
extern bool TextClickPastes;

// Drags the selected elements of a table from the click; non-zero when
// they were dragged. Null: the drag within the page.
typedef int16_t (*DragElementsProc)(WindowRef window, Handle table, LargePoint click, WindowClickParams* record);
void SetDragElementsProc(DragElementsProc proc);
bool DragElementsProcInstalled();

// What a click leaves to the template layer when it turned a placeholder
// into the start of a chart: the chart made in its place. Null: nothing.
typedef void (*PlaceholderFollowUpProc)(WindowRef window);
void SetPlaceholderFollowUpProc(PlaceholderFollowUpProc proc);
bool PlaceholderFollowUpProcInstalled();

int32_t ClickProc(WindowRef window, WindowClickParams* click);
int32_t MouseMovedProc(WindowRef window, intptr_t globalPoint);

bool IsSpecialTool(int16_t tool);
int16_t ClickOn(WindowRef window, WindowClickParams* click);
int16_t CheckHilited(WindowRef window, Handle table, LargePoint point);
void ChangeSelection(WindowRef window, LargePoint point, int16_t element);
void SelectNewOne(WindowRef window, Handle table, int16_t n);
int16_t DragSelection(WindowRef window, LargePoint point, WindowClickParams* click);
int16_t DragElements(WindowRef window, Handle table, LargePoint point, WindowClickParams* click);
// The rubber band from the local point while the button is down: 1 and
// the normalised rectangle when the mouse moved.
int16_t DragRect(WindowRef window, LargeRect* out, Point start);
// A rectangle moved whole from the large start point (snapped to the grid
// unless noGrid or Option), afterSize called at each step (it may hold the
// rectangle in): 1 and the moved rectangle when the mouse moved it.
int16_t DragARect(WindowRef window, LargeRect* r, LargePoint start, int16_t noGrid, TrackerResizeHook afterSize);
// A rectangle resized from the corner of the quadrant holding the start
// point, in the constraint mode (kTrackSquare keeps it square), the start
// snapped only when snap is set: 1 and the new rectangle when it changed.
int16_t SizeARect(WindowRef window, LargeRect* r, LargePoint start, int16_t mode, int16_t snap);
int16_t DragAround(WindowRef window, Point local);
int16_t SectATable(WindowRef window, Handle table, const LargeRect* r);
int16_t TopElement(WindowRef window, LargePoint point);
