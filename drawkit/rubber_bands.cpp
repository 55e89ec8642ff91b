// Rubber bands. See rubber_bands.h.
#include "drawkit/rubber_bands.h"

#include "drawkit/colors.h"
#include "drawkit/large_coords.h"
#include "drawkit/table_edit.h"
#include "drawkit/tracking.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "platform/windows/windows.h"

namespace {

// Runs two mouse drags on a tracker record whose feedback element stands for the rubber band.
// DragLine and DragAngle fill a TrackerRec, hand it to TrackMouse and copy the result back only
// when that answers non-zero. For the angle, the feedback's class is AngleClass, which passes the
// size message to AngleSize and the draw message to AngleDraw. The defining rectangle holds end
// points: top left the first neighbour, bottom right the dragged point, with the second
// neighbour's v and h in kindData120 and kindData124.
LargePoint NextVertexOf(const ElementRec* e) { return LargePoint{e->kindData120, e->kindData124}; }

void AngleSize(TrackerRec* t) {
  ElementRec& e = t->feedback;
  int32_t dv = t->currentPoint.v - t->previousPoint.v, dh = t->currentPoint.h - t->previousPoint.h;
  // While creating, the end is set to the mouse itself; otherwise the step since the previous
  // point is added, which keeps the distance between click and corner. A corner at 100 clicked at
  // 103 goes to 107 when the mouse reaches 110.
  if (t->creating) {
    e.defining.bottom = t->currentPoint.v;
    e.defining.right = t->currentPoint.h;
  } else if (t->move) {
    OffsetLRect(&e.defining, dh, dv);
  } else if (t->handle == kCreateTopLeft) {
    e.defining.top += dv, e.defining.left += dh;
  } else if (t->handle == kCreateBottomRight) {
    e.defining.bottom += dv, e.defining.right += dh;
  }
  // Only a copy is sorted, since the defining corners are end points and would swap roles.
  // Widening it by the second neighbour makes the area enclose both lines: as v, h, ends (10,10)
  // and (4,20) with neighbour (30,5) give top 4, left 5, bottom 30, right 20.
  LargeRect r = e.defining;
  NormalLRect(&r);
  LargePoint next = NextVertexOf(&e);
  UnionPtLRect(next.v, next.h, &r);
  t->rect = r;
  e.bounds = r;
}

void AngleDraw(WindowRef window, const ElementRec* e) {
  gfx::CGContextRef ctx = WindowQuartzContext(window);
  if (!ctx) return;
  Rect port = win::GetWindowPortBounds(window);
  // The element's points are relative to its origin, which is added before the change to Quartz
  // coordinates.
  auto at = [&](int32_t v, int32_t h) {
    return LargeToCGLocal(window, LargePoint{v + e->origin.v, h + e->origin.h}, &port);
  };
  CGPoint a = at(e->defining.top, e->defining.left), b = at(e->defining.bottom, e->defining.right);
  LargePoint n = NextVertexOf(e);
  CGPoint c = at(n.v, n.h);
  gfx::CGContextSaveGState(ctx);
  SetForeColor(1, 1, 1, ctx);
  gfx::CGContextSetLineWidth(ctx, 1);
  gfx::CGContextBeginPath(ctx);
  gfx::CGContextMoveToPoint(ctx, a.x, a.y);
  gfx::CGContextAddLineToPoint(ctx, b.x, b.y);
  gfx::CGContextAddLineToPoint(ctx, c.x, c.y);
  gfx::CGContextStrokePath(ctx);
  gfx::CGContextRestoreGState(ctx);
}

}  // namespace

int32_t AngleClass(int32_t message, intptr_t object, intptr_t parameter) {
  switch (message) {
    case kMsgTrackQuery: return 0;
    case kMsgSize: AngleSize(reinterpret_cast<TrackerRec*>(parameter)); return 1;
    case kMsgElementDraw: AngleDraw(WindowRef(object), reinterpret_cast<const ElementRec*>(parameter)); return 1;
    default: return 0;
  }
}

int16_t DragLine(WindowRef window, LargePoint anchor, LargePoint* moving, LargePoint click, int16_t constraint) {
  TrackerRec t;
  NewTrackerObject(&t);
  // The anchor goes into the top left of the defining rectangle and the moving end into the bottom
  // right, so this handle leaves the anchor in place.
  t.handle = kCreateBottomRight;
  t.noGrid = 1;
  t.initialMode = int8_t(constraint);
  t.feedback.classProc = GetCreationServices()->lineClass;
  t.feedback.kind = kKindLine;
  SetLRect(&t.feedback.defining, anchor.v, anchor.h, moving->v, moving->h);
  t.feedback.bounds = t.feedback.defining;
  t.rect = t.previousRect = t.feedback.defining;
  t.previousPoint = click;
  if (!TrackMouse(window, &t)) return 0;
  *moving = LargePoint{t.feedback.defining.bottom, t.feedback.defining.right};
  return 1;
}

int16_t DragAngle(WindowRef window, LargePoint previous, LargePoint next, LargePoint* dragged, LargePoint click) {
  TrackerRec t;
  NewTrackerObject(&t);
  t.handle = kCreateBottomRight;
  t.noGrid = 1;
  t.feedback.classProc = procs::RefOf(AngleClass);
  t.feedback.kind = kKindAngleTracker;
  SetLRect(&t.feedback.defining, previous.v, previous.h, dragged->v, dragged->h);
  t.feedback.kindData120 = next.v;
  t.feedback.kindData124 = next.h;
  t.rect = t.previousRect = t.feedback.defining;
  t.previousPoint = click;
  if (!TrackMouse(window, &t)) return 0;
  *dragged = t.currentPoint;
  return 1;
}
