// What the Quartz draws of the element classes share: the context an
// element draws into (the window's while it updates, else one begun on the
// current port for this element), its transparency, its soft shadow layer,
// its dashes and the pattern layer of a stroke, and the installable entries
// of subsystems that come later (gradient and pictograph fills, the plot
// frame of the chart being drawn, the kind of sheet and page a window
// shows, the joining of poly-line segments).
//
// Plain drawing (element flag 0x4000, set by the hit test) always begins its
// own context on the current port, which is then the hit world.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "drawkit/hit_test.h"
#include "foundation/entry_call.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quartz.h"
#include "platform/graphics/region.h"

struct ElementDrawServices {
  // Draws the element's pictograph into its box, clipped to the region (none: the context's clip).
  void (*drawPicto)(WindowRef window, ElementRec* element, RgnHandle clip);
  // The plot frame of the chart being drawn; false when it has none.
  bool (*plotFrame)(LargeRect* frame);
  // Whether the window's front sheet is a background sheet, and its page size (large units).
  bool (*showsBackgroundSheet)(WindowRef window);
  void (*pageSize)(WindowRef window, int32_t* height, int32_t* width);
  // The preference that strokes a poly-line's segments as one path (flag
  // 0x8000000); null: no preferences record, one path.
  bool (*joinPolyLines)();
  // Records the chart id of an unhighlighted chart element as the notebook's last chart.
  void (*setLastChart)(int16_t chartId);
};
void SetElementDrawServices(const ElementDrawServices* services);   // null removes them
const ElementDrawServices& ElementServices();
// Calls an entry of the element drawing services installed: a missing entry
// does nothing and answers 0, false or null.
template <class Answer, class... Params>
auto CallElementDraw(Answer (*ElementDrawServices::*entry)(Params...), EntryArg<Params>... args) {
  return CallEntry(ElementServices(), entry, std::forward<Params>(args)...);
}

// Plain drawing: the hit test's black, opaque drawing with widened pens.
inline bool IsPlain(const ElementRec* e) { return (e->flags & kElemHitDraw) != 0; }

struct ElementQuartz {
  gfx::CGContextRef context;
  gfx::Port port;
  Rect portRect;     // local coordinates of the port; its height flips y
  bool own;          // begun here, ended by EndElementQuartz
};
bool BeginElementQuartz(WindowRef window, const ElementRec* element, ElementQuartz* q);
void EndElementQuartz(ElementQuartz* q);

// The window's zoom as a factor (1 without a window or while printing).
double ElementZoom(WindowRef window);
// Alpha (100 - transparency) / 100, unless plain or a pictograph is drawn.
void SetElementAlpha(WindowRef window, const ElementRec* element, gfx::CGContextRef context);
// A soft shadow (kind 3): sets it and begins a transparency layer; true when begun.
bool BeginSoftShadow(WindowRef window, const ElementRec* element, gfx::CGContextRef context);
// Offsets of a soft shadow: scaled, and 0 < |d| < 1 made 1 by its sign.
double SoftShadowOffset(int8_t points, double scale);
// The element's dash on the context unless plain; answers whether the caps are round.
bool SetElementDash(WindowRef window, const ElementRec* element, gfx::CGContextRef context);
// Strokes or fills the path made by build twice when the pattern is above 3:
// first in the foreground colour, then the pattern in the background colour.
typedef void (*PathBuilder)(void* data);
// The gradient or pictograph fill of the fill bits, inside the path built.
void FillBlendOrPicture(WindowRef window, ElementRec* element, gfx::CGContextRef context, uint8_t fillBits,
                        PathBuilder build, void* data);
// The outline when the element has a line: pen, path, dashes, pattern layer.
void StrokeElementOutline(WindowRef window, const ElementRec* element, gfx::CGContextRef context, PathBuilder build,
                          void* data, gfx::CGPathDrawingMode mode);
void StrokeWithPattern(gfx::CGContextRef context, const ElementRec* element, PathBuilder build, void* data,
                       gfx::CGPathDrawingMode mode);
