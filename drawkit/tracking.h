// Mouse tracking of elements: every interactive creation, move and resize
// runs through one loop over a tracker record. The caller describes what is
// dragged -- a feedback element with its own class, the rectangle, the
// handle pulled, options and hooks -- and TrackMouse follows the mouse until
// the button goes up: it snaps to the grid, applies the modifier-key
// constraints (Shift a square, Command one axis, Option no grid), has the
// feedback class recompute the shape (message 53), redraws the feedback
// through the window's update and reports whether the point moved.
// TrackTable drags outlines drawn in exclusive-or mode instead.
//
// The grid, the alignment guides, the active rectangle, the window's mouse
// and its forced redraw belong to the drawing window and the window kit,
// which install them as TrackingServices. Drags that leave for another
// window go through the tracker's leave hooks.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/graphics/geometry.h"

struct TrackerRec;
typedef void (*TrackerResizeHook)(TrackerRec* tracker);
typedef int16_t (*TrackerLeaveTest)(WindowRef window, Point mouse);
typedef int16_t (*TrackerLeaveHook)(WindowRef window, TrackerRec* tracker, Point mouse, int16_t flag);
typedef void (*TrackerMoveHook)(WindowRef window, TrackerRec* tracker);

// What is pulled (TrackerRec::handle).
enum : int8_t {
  kPullTopLeft = 0, kPullTopRight = 1, kPullBottomLeft = 2, kPullBottomRight = 3,
  kCreateTopLeft = 4, kCreateBottomRight = 5,
};
// Constraint modes.
enum : int8_t { kTrackFree = 0, kTrackVertical = 2, kTrackHorizontal = 3, kTrackSquare = 4 };
// Set on the feedback element while tracking runs.
enum : uint32_t { kElemTracking = 0x40000000 };

struct TrackerRec {
  int8_t handle;
  uint8_t keepCursor;        // the cursor is not changed at the start
  uint8_t move;              // the whole rectangle moves with the mouse
  uint8_t noGrid;            // set whenever Option is held
  uint8_t constrained;       // Shift chose the square
  uint8_t proportional;      // keep the starting proportions (Shift not looked at)
  int8_t initialMode;
  uint8_t noAxisLock;        // Command does not lock an axis
  ElementRec feedback;       // its class receives the tracking messages
  ElementRec starting;       // the element as tracking began
  LargePoint previousPoint;  // the start point at first
  LargePoint currentPoint;
  LargeRect previousRect;    // the rectangle before the last resize step
  LargeRect rect;
  Handle elementData;        // the element's own data while the feedback works on a copy
  TrackerResizeHook afterResize;
  TrackerLeaveTest leaveTest;
  TrackerLeaveHook leaveHook;   // non-zero answer ends tracking
  uint8_t drawAtStart;
  uint8_t noFinalInvalidation;
  LargePoint startPoint;
  TrackerMoveHook afterMove;
  uint8_t creating;          // a new element is being drawn out
  // 1 while a new element is made; while a Bezier point is dragged, the index
  // (2, 3 or 4) of that point in the editor's seven-point copy.
  uint16_t creationWord;
};

// Each entry may be null; the comment says what tracking does without it.
struct TrackingServices {
  void (*activeRect)(WindowRef window, Rect* out);            // the view's drawing area
  void (*mouse)(WindowRef window, Point* local);              // the global mouse made local
  void (*snapToGrid)(WindowRef window, LargePoint* point);    // no grid
  void (*clearGuides)(WindowRef window);                      // no guides
  void (*drawGuides)(WindowRef window, const LargeRect* r);
  void (*forceUpdate)(WindowRef window);                      // the window server's update
  // The editing classes of arcs, Beziers and rounded rectangles and the
  // region-drag class, whose feedback is the whole drawing area.
  ProcRef editArcClass, editBezierClass, editRRectClass, dragRgnClass;
  // The program window under a global point (the window server's window);
  // whether a window is a library window, and a drawing, template or
  // background window (none is).
  WindowRef (*programWindowAt)(Point global);
  bool (*isLibraryWindow)(WindowRef window);
  bool (*isDrawOrBackWindow)(WindowRef window);
  // Shown at every step of TrackMouse (the status box's size and location).
  void (*showSize)(WindowRef window, TrackerRec* tracker);
};
void SetTrackingServices(const TrackingServices* services);   // null removes them
const TrackingServices& GetTrackingServices();

extern TrackerRec* CurrentTracker;
extern int16_t specialTrackerBreak;
extern int16_t PolyMode;

void NewTrackerObject(TrackerRec* tracker);
void MakePlainGraphic(GraphicElement* graphic);

int16_t TrackMouse(WindowRef window, TrackerRec* tracker);
int16_t TrackTable(WindowRef window, TrackerRec* tracker);
void ResizeTracker(WindowRef window, TrackerRec* tracker);
bool EditingComplexObject(const TrackerRec* tracker);
int16_t LPointToRectQuad(const LargePoint* point, const LargeRect* rect);
void MakeSquare(TrackerRec* tracker);
// The leave test of drags that may end in another window: 0 while the local
// point lies in the window's visible region or over the window itself; 1
// over a library or drawing window, or over any other (or no) window when
// specialTrackerBreak is set.
int16_t AreWeInAnotherWindow(WindowRef window, Point local);
// Carries a drag on inside window from the global point: the leave hook
// goes, one step is applied there and tracking continues with TrackMouse.
int16_t DragIntoWindow(WindowRef window, TrackerRec* tracker, Point global);
void MakeProportional(TrackerRec* tracker);

// Saves and restores whatWindow around code that draws another window.
struct TrackingGlobals {
  WindowRef whatWindow;
};
void SaveGlobals(TrackingGlobals* save);
void RestoreGlobals(const TrackingGlobals* save);
