// Drawing an element table and its selection: the update of one table in
// stacking order, the selection handles of points, lines, rectangles,
// polygons and poly-lines, and the QuickDraw fill patterns turned into
// Quartz pattern fills and strokes.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/graphics/quartz.h"

// Handle styles of DrawHandle: 1 plain square, 3 circle, 6 creation circle.
enum : int16_t { kHandleSquare = 1, kHandleCircle = 3, kHandleCreate = 6 };

// Draws every element of the table, first (bottom) to last, through its
// class (45): hidden elements (0x100, 0x400000), elements without a class
// and elements whose bounds, grown by 37 points, miss the update area
// (LUpdateRect, when one is set up) are skipped. 0 when a class answered 0
// (the rest is not drawn), else 1; an empty or missing table answers 1.
int16_t UpdateATable(WindowRef window, Handle table);

// What the drawing window adds to UpdateATable. The interrupt poll is asked
// before the first element and then at most every 6 ticks: 0 go on, 1 stop
// with 1 (the update was cut short and is completed later), -1 stop with 0.
// The masters test says whether masters and placeholders (kinds 100 and up)
// are drawn. Either may be null: never interrupted, masters drawn.
typedef int16_t (*TableInterruptPoll)(WindowRef window);
typedef bool (*ShowMastersTest)(WindowRef window);
void SetTableUpdateHooks(TableInterruptPoll poll, ShowMastersTest showMasters);
bool TableUpdateHooksInstalled();
// Whether the window's notebook shows its template's masters and
// placeholders (true without the hook).
bool MastersShown(WindowRef window);

// While one lives, UpdateATable (and the pages' drawing of the output
// devices) stops at the next element once a request to quit has come
// (SIGTERM, Ctrl-C): for drawing whose result is thrown away then, such as
// the PDF of a script's chart, which need not hold up the quit.
struct StopDrawingOnQuit {
  StopDrawingOnQuit();
  ~StopDrawingOnQuit();
  StopDrawingOnQuit(const StopDrawingOnQuit&) = delete;
  StopDrawingOnQuit& operator=(const StopDrawingOnQuit&) = delete;
  int outer;
};
// True while one lives and a request to quit has come.
bool DrawingStoppedForQuit();

// Handles on the window being drawn (whatWindow): erase 0 draws, 1 erases.
void HilitePoint(int32_t v, int32_t h, int16_t style, bool erase);
void HiliteLine(const LargePoint points[2], int16_t style, bool erase);
void HiliteRect(const LargeRect* r, int16_t style, bool erase);
// One handle per point of a point handle (the last skipped when it repeats
// the first); anchors only: points 1, 4, 7 ...; midpoints: one handle at the
// middle of each edge instead.
void HilitePoly(Handle points, int32_t originV, int32_t originH, int16_t style, bool anchorsOnly,
                bool midpoints, bool erase);
// One handle at the middle of each 16-byte segment.
void HilitePolyLine(Handle segments, int32_t originV, int32_t originH, int16_t style, bool erase);

// Makes the context's fill (target 0) or stroke (target 2) the 8 x 8
// pattern of the 1-based pattern index, its background pixels painted in
// the colour of the colour index; any other target sets nothing.
void SetCGPattern(gfx::CGContextRef context, uint8_t colorIndex, int16_t pattern, int16_t target);
