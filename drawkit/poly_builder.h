// The two point builders: the polygon buffer, which collects window-local
// pixel points into one QuickDraw polygon for drawing or for a region, and the
// poly list, which collects the large-coordinate points of a chart's polygon
// parts into one growable handle that the chart's part table owns.
//
// Poly list items follow each other without padding. A single polygon item
// (chart parts of kinds 24, 25, 26) is a u16 point count and 8-byte large
// points (v, h) relative to the element's origin. A multi-polygon item (kind
// 35) is a u32 byte size including its 8-byte header, a u32 count of
// sub-polygons, then the sub-polygons, each laid out as a single item. Chart
// polygon elements refer to their item by its byte offset (ElementRec::data2).
//
// One polygon and one poly list are built at a time (process-wide state).
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "platform/graphics/quickdraw.h"
#include "platform/memory/memory.h"

// A polygon holds at most this many points, so that its byte size stays
// below 32767.
constexpr int32_t kMaxPolyPoints = 8189;

// --- polygon buffer ----------------------------------------------------------------
int16_t OpenAPoly();
int16_t PolyPoint(Point point);         // 1, or 0 when refused (limit or memory)
gfx::PolyHandle CloseAPoly();           // still owned by the buffer
void TossPoly();

// --- poly list -----------------------------------------------------------------------
Handle StartPolyList();                  // null when memory is short
int32_t OpenPolyListItem();              // the item's offset, or -1
int16_t AddPolyListItem(LargePoint point);   // 0 or -1
int32_t ClosePolyListItem();             // the item's point count
int32_t StartMultiPoly();                // the item's offset, or -1
// Appends a sub-polygon (u16 count, then 8-byte points; put into clockwise
// order in place) to the multi-polygon item at itemOffset. 0 or -1.
int16_t AddOnePoly(void* polygon, int32_t itemOffset);
int32_t CopyPolyListItem(int16_t kind, Handle sourceList, int32_t sourceOffset);
// Appends whole items, laid out as above; their first one's offset, or -1.
int32_t AddPolyListItems(const void* items, int32_t size);
Handle EndPolyList();                    // null when no list was open
Handle CurrentPolyList();
// The byte size of what the open list holds, and its cut back to end bytes
// (the items from there on are taken back).
int32_t PolyListEnd();
void CutPolyList(int32_t end);

// Reverses a sub-polygon of large points when it runs counter-clockwise on
// screen (vertical growing downward).
void MakePolyClockwise(LargePoint* points, int32_t count);

// Sets the bounds and defining rectangle of chart polygon element n from its
// item in the current list.
void CSetPolyBounds(Handle* table, int16_t n);
// The chart engine answers the plot frame of the chart just made (0 when it
// has none); without it, elements that ask for the plot frame keep their points.
// Installed by the chart objects at start-up.
void SetJustMadePlotFrameProc(int16_t (*proc)(LargeRect* frame));
bool JustMadePlotFrameProcInstalled();

void ClampAPoint(LargePoint* point);     // -8192000 ... 8192000
