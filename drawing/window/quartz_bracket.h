// The Quartz context of a drawing window: one context per window, begun by
// the outermost routine that draws into it and shared by every routine it
// calls until that same routine ends it.
//
// Every drawing routine brackets its work as
//   bool prepared = PrepareForQuartzDrawing(window);
//   ... draw into WindowQuartzContext(window) ...
//   DoneWithQuartzDrawing(window, prepared);
// Only the outermost bracket begins and ends the context; an inner one
// answers false and its end does nothing. The record hangs on the window's
// state record (its quartzState field holds the record's number while a
// context is open, 0 otherwise).
#pragma once

#include "platform/graphics/geometry.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quartz.h"
#include "platform/text/text_layout.h"
#include "platform/windows/windows.h"

struct QuartzDrawingRec {
  gfx::CGContextRef context;
  gfx::Port port;        // the window's port the context was begun on
  Rect portBounds;       // its bounds then; their height flips y
  txt::StyleRef textStyle;  // the styled-text engine's current run; 0 until set, freed at the end
};

// False when Quartz drawing is off, the window has no state record, a
// context is already open on it (a nested call) or none could be begun.
bool PrepareForQuartzDrawing(WindowRef window);
// Ends the context when prepared is true and the window has one.
void DoneWithQuartzDrawing(WindowRef window, bool prepared);
// The window's open record, null when no context is open.
const QuartzDrawingRec* WindowQuartzRecord(WindowRef window);
// The text style slot of the window's open record (null when none is open).
txt::StyleRef* WindowQuartzTextStyle(WindowRef window);
// Strokes a line between two local points of the record's port (the
// context's y axis points up from the port's bottom).
void StrokeLocalLine(const QuartzDrawingRec* q, double x1, double y1, double x2, double y2);
