// Drag feedback elements. See drag_feedback.h.
#include "drawing/elements/drag_feedback.h"

#include "drawing/elements/element_class.h"
#include "drawing/elements/element_drawing.h"
#include "drawkit/large_coords.h"
#include "drawkit/small_icons.h"
#include "foundation/dispatch.h"
#include "platform/graphics/gworld.h"
#include "platform/graphics/port.h"
#include "platform/memory/procs.h"

namespace {

// What the drag under way draws: one drag at a time, on the main thread.
gfx::CGPathRef gPath = nullptr;
// Bounding box of gPath in Quartz coordinates, taken once at the start of the drag; DrawProc
// measures its shift from it.
CGRect gPathBox = {{0, 0}, {0, 0}};
// The image of a bitmap drag, borrowed from the caller; null outside DragBits, which makes
// BDrawProc draw nothing.
OffWorldRec* gWorld = nullptr;

// Moves only the bounds, by the pointer's last step. The defining rectangle stays at the start, so
// RunDrag can read the whole way as the difference: a top of 100 moved by 5 and then 3 is 108, an
// offset of 8.
int32_t SizeProc(intptr_t parameter) {
  TrackerRec* t = reinterpret_cast<TrackerRec*>(parameter);
  OffsetLRect(&t->feedback.bounds, t->currentPoint.h - t->previousPoint.h, t->currentPoint.v - t->previousPoint.v);
  return 1;
}

int32_t DrawProc(WindowRef window, const ElementRec* e) {
  if (!gPath) return 1;
  ElementQuartz q;
  if (!BeginElementQuartz(window, e, &q)) return 1;
  Point corner;
  LargeToLocal(window, LargePoint{e->bounds.top, e->bounds.left}, &corner);
  // Quartz counts y upwards, local coordinates downwards. In a port 400 high, a corner at v 100
  // lies at y 300; a path box from y 250 with height 40 has its top at 290, so ty is -10 and the
  // path is moved up by 10.
  double portHeight = q.portRect.bottom - q.portRect.top;
  // The path's box moved so that its top-left corner is the bounds'.
  double tx = gPathBox.origin.x - corner.h, ty = gPathBox.origin.y + gPathBox.size.height - (portHeight - corner.v);
  gfx::CGContextRef ctx = q.context;
  gfx::CGContextSaveGState(ctx);
  gfx::CGContextTranslateCTM(ctx, CGFloat(-tx), CGFloat(-ty));
  gfx::CGContextSetRGBFillColor(ctx, 0.8f, 0.8f, 0.8f, 1);
  gfx::CGContextSetRGBStrokeColor(ctx, 0.8f, 0.8f, 0.8f, 1);
  gfx::CGContextBeginPath(ctx);
  gfx::CGContextAddPath(ctx, gPath);
  gfx::CGContextDrawPath(ctx, gfx::kCGPathFillStroke);
  gfx::CGContextRestoreGState(ctx);
  EndElementQuartz(&q);
  return 1;
}

int32_t BDrawProc(WindowRef window, const ElementRec* e) {
  gfx::Port port = gfx::GetPort();
  if (!gWorld || !gWorld->world || !port) return 1;
  Point corner;
  LargeToLocal(window, LargePoint{e->bounds.top, e->bounds.left}, &corner);
  // The image's top left falls on the corner when the world's bounds start at 0, 0; otherwise it
  // is off by their start.
  Rect to = gWorld->bounds;
  gfx::OffsetRect(&to, corner.h, corner.v);
  // Exclusive-or undoes itself: the same copy at the same place a second time brings back what was
  // there.
  gfx::CopyBits(GetBitMap(gWorld), port, gWorld->bounds, to, gfx::srcXor);
  return 1;
}

int32_t FeedbackClass(int32_t message, intptr_t object, intptr_t parameter, bool bits) {
  switch (message) {
    case kMsgTrackQuery: return 0;
    case kMsgSize: return SizeProc(parameter);
    case kMsgElementDraw: {
      const ElementRec* e = reinterpret_cast<const ElementRec*>(parameter);
      return bits ? BDrawProc(WindowRef(object), e) : DrawProc(WindowRef(object), e);
    }
    default: return ElementClass(message, object, parameter);
  }
}

// Runs the drag of the tracker set up for the class and the start box.
int16_t RunDrag(WindowRef window, TrackerRec* t, ProcRef classProc, const LargeRect& box, int32_t v, int32_t h,
                uint8_t noGrid, LargePoint* offset, LargeRect* rect) {
  t->feedback.kind = kKindRect;
  t->feedback.classProc = classProc;
  // Both rectangles must start equal, since their difference at the end is the answer.
  t->feedback.bounds = t->feedback.defining = box;
  t->previousPoint = LargePoint{v, h};
  t->move = 1;
  t->noGrid = noGrid;
  t->previousRect = t->rect = box;
  int16_t moved = TrackMouse(window, t);
  if (moved) {
    *offset = LargePoint{t->feedback.bounds.top - t->feedback.defining.top,
                         t->feedback.bounds.left - t->feedback.defining.left};
    // The union covers both places to redraw: a box from 100 to 120 moved down by 8 gives 100 to
    // 128.
    LargeRect both = box;
    UnionLRect(&t->feedback.bounds, &both);
    *rect = both;
  }
  return moved;
}

}  // namespace

int32_t DragRgnClass(int32_t message, intptr_t object, intptr_t parameter) {
  return FeedbackClass(message, object, parameter, false);
}
int32_t DragBitsClass(int32_t message, intptr_t object, intptr_t parameter) {
  return FeedbackClass(message, object, parameter, true);
}

int16_t DragARgn(WindowRef window, gfx::CGPathRef path, int32_t v, int32_t h, uint8_t noGrid, LargePoint* offset,
                 LargeRect* rect, int8_t axis) {
  TrackerRec t;
  NewTrackerObject(&t);
  t.initialMode = axis;
  // Set before RunDrag, because drawing during the drag finds the path only here, and cleared
  // afterwards so that no pointer to the caller's path is left behind.
  gPath = path;
  gPathBox = gfx::CGPathGetBoundingBox(path);
  // The bounds of the current port, not ones asked of the window, turn the path's box into large
  // units.
  Rect port = gfx::GetPortBounds(gfx::GetPort());
  LargeRect box = CGRectToLargeRect(window, &port, gPathBox);
  int16_t moved = RunDrag(window, &t, procs::RefOf(DragRgnClass), box, v, h, noGrid, offset, rect);
  gPath = nullptr;
  return moved;
}

int16_t DragBits(WindowRef window, int32_t v, int32_t h, uint8_t noGrid, LargePoint* offset, LargeRect* rect,
                 OffWorldRec* world) {
  TrackerRec t;
  NewTrackerObject(&t);
  t.drawAtStart = 1;
  gWorld = world;
  // The start box is a reference to *rect itself, which is also the output. This works because
  // RunDrag writes *rect last, after its final use of box.
  int16_t moved = RunDrag(window, &t, procs::RefOf(DragBitsClass), *rect, v, h, noGrid, offset, rect);
  gWorld = nullptr;
  return moved;
}
