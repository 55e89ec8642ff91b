// Editing an element table: the click test from front to back, the box of
// a table's elements, the deletion of a whole table, moves to the back or
// front of the pile, grid snapping, the handle hit tests, the drivers that
// create, resize and reshape an element through its class, and the lending
// of a chart polygon's points from its poly list.
//
// The element classes live above this layer. What the drivers must know of
// them (the line classes, which may be locked to an axis; the polygon and
// Bezier classes, which are drawn click by click; text classes, made by a
// plain click) they learn from CreationServices. Grid snapping is an entry
// the grid settings install; without it nothing snaps.
#pragma once

#include <cstdint>

#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"
#include "platform/graphics/geometry.h"

// The size of the click record the drawing window passes with a click (4).
constexpr int32_t kClickBlockSize = 36;

// Answers the number of the front-most element whose bounds hold (v, h) and
// whose class answers click (4) non-zero, copying the click block back; -1
// when none is hit. Kinds 100 and above are tested only in template windows.
int16_t ClickATable(WindowRef window, Handle table, int32_t v, int32_t h, uint8_t clickBlock[kClickBlockSize]);
// The union of the bounds of the table's elements (the selected ones);
// non-zero when there was any.
int16_t TableLRect(WindowRef window, Handle table, LargeRect* out, bool selectedOnly);
// Sends delete (48) to every element and disposes of the table with its
// header's handles. A null table is accepted.
void DeleteATable(WindowRef window, Handle table);
// The message block of element n of the table, its class filled in.
ElementMessageBlock BlockFor(WindowRef window, Handle table, int16_t n);
// Moves the selected elements of the window's table to the back (0, below
// the first) or the front (1, above the last), keeping their order.
void MoveInPile(WindowRef window, int16_t toFront);

typedef void (*GridSnapProc)(WindowRef window, LargePoint* point);
void SetGridSnapProc(GridSnapProc proc);   // null: nothing snaps
bool GridSnapProcInstalled();
void LargeToGrid(WindowRef window, LargePoint* point);

// Whether the click lies in the 14-pixel square centred on the handle.
bool CheckHandle(WindowRef window, LargePoint click, LargePoint handle);
// The 1-based number of the first point (anchors only: points 1, 4, 7 ...)
// whose handle holds the click; 0 for none.
int16_t CheckPolyHandle(WindowRef window, Handle points, int32_t originV, int32_t originH, int32_t clickV,
                        int32_t clickH, bool anchorsOnly);

struct CreationServices {
  ProcRef lineClass, arrowLineClass;        // may be locked to an axis
  ProcRef polyClass, bezierClass;           // drawn click by click
  int16_t (*createPoly)(WindowRef window, Point click);
  int16_t (*createBezier)(WindowRef window, Point click);
  bool (*isTextClass)(ProcRef classProc);   // made by a plain click; null: none
  // The window's elements numbered again after one was made (null: they keep their numbers).
  void (*numberElements)(WindowRef window, Handle table);
};
void SetCreationServices(const CreationServices* services);   // null removes them
const CreationServices* GetCreationServices();                // never null

// Creates an element of the class with the mouse from click (local pixels).
int16_t CreateObject(WindowRef window, ProcRef classProc, Point click, bool paste);
// Resizes element n of the window's table by the handle pressed at click.
int16_t ResizeObject(WindowRef window, int16_t n, LargePoint click);
// Snaps the edges of r on the click's side to the grid (the axes whose snap
// is on; nothing for charts); when r changed, the tracker draws at start so
// that the snapped size applies even without a drag. Always 0.
int16_t GridARect(WindowRef window, TrackerRec* tracker, LargeRect* r, LargePoint click, int16_t kind);
int16_t EditObject(WindowRef window, int16_t n, LargePoint click);

// Lends a chart poly element the points of its item (element data2, a byte
// offset into the poly list) through the shared scratch handle: 1, or 0
// when the item does not lie inside the list or memory is short, with the
// element left without data.
int16_t PatchPoly(Handle polyList, ElementRec* element);
// Takes the points back: the scratch handle returns to its resting size of
// 48 bytes, giving back the room a large item took, and the element is left
// without data.
void UnPatchPoly(ElementRec* element);
