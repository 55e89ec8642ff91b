// The rounded-rectangle element. See rrect_class.h.
#include "drawing/elements/rrect_class.h"

#include <algorithm>

#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"
#include "drawing/elements/closed_shape.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/poly_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/table_update.h"
#include "drawkit/tracking.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"

namespace {

// 32 points at 256 large units each; it must fit the 16-bit corner size.
constexpr int16_t kNewCornerSize = 8192;
// A quarter turn in radians; the arcs in AddRRect run between its multiples.
constexpr double kQuarter = 1.5707963267948966;

void AddRRect(gfx::CGContextRef ctx, WindowRef window, const ElementRec* e, const Rect* portRect) {
  LargeRect d = e->defining;
  // Orders the edges on a copy, so the sides measured below are not negative and the element stays
  // unchanged.
  NormalLRect(&d);
  CGRect r = LargeRectToCGRect(window, &d, portRect);
  double w = r.size.width, h = r.size.height;
  // The corner size is a diameter, so it is halved. With a size of 32 on a box 20 by 100, the
  // radius is min(16, 10) = 10 and the short sides become half circles.
  double radius = std::min(LCStoFloat(window, e->attr.graphic.cornerSize) / 2, std::min(w, h) / 2);
  if (radius <= 0) {
    gfx::CGContextAddRect(ctx, r);
    return;
  }
  double x = r.origin.x, y = r.origin.y;
  gfx::CGContextSaveGState(ctx);
  gfx::CGContextBeginPath(ctx);
  // Starts halfway up the right side and goes round counterclockwise. AddArc joins the current
  // point to the arc's start with a line, so the straight sides need no calls of their own, and
  // closing the path completes the right side.
  gfx::CGContextMoveToPoint(ctx, x + w, y + h / 2);
  gfx::CGContextAddArc(ctx, x + w - radius, y + h - radius, radius, 0, kQuarter, 0);
  gfx::CGContextAddArc(ctx, x + radius, y + h - radius, radius, kQuarter, 2 * kQuarter, 0);
  gfx::CGContextAddArc(ctx, x + radius, y + radius, radius, 2 * kQuarter, 3 * kQuarter, 0);
  gfx::CGContextAddArc(ctx, x + w - radius, y + radius, radius, 3 * kQuarter, 4 * kQuarter, 0);
  gfx::CGContextClosePath(ctx);
  gfx::CGContextRestoreGState(ctx);
}

int16_t CGDrawProc(WindowRef window, intptr_t parameter) {
  return DrawClosedShape(window, parameter, CGDrawProc, AddRRect, true);
}

int16_t HiliteProc(WindowRef window, ElementMessageBlock* b) {
  const ElementRec* e = b->element;
  // Outside reshape mode the usual handles of ElementClass apply.
  if (!(e->flags & kElemReshape)) return int16_t(ElementClass(kMsgHilite, intptr_t(window), intptr_t(b)));
  HilitePoint(e->defining.bottom, e->defining.right, kHandleSquare, b->erase != 0);
  return 1;
}

// Tracks the corner size on a feedback copy and stores it in the element only when TrackMouse
// succeeds; otherwise the element is unchanged. The feedback's class is EditRRectClass, which
// sends size steps to ESizeProc.
int16_t EditProc(WindowRef window, const EditMessageRecord* r) {
  Handle table = WindowElementTable(window);
  ElementRec* e = ElementAt(table, r->elementNumber);
  if (!e) return 1;
  TrackerRec t;
  NewTrackerObject(&t);
  t.previousPoint = t.currentPoint = r->click;
  t.noGrid = 1;
  t.feedback.bounds = t.feedback.defining = e->bounds;
  t.feedback.classProc = procs::RefOf(EditRRectClass);
  t.feedback.attr.graphic.cornerCompanion = t.feedback.attr.graphic.cornerSize = e->attr.graphic.cornerSize;
  if (!TrackMouse(window, &t)) return 1;
  // The element is looked up again because the earlier pointer may no longer hold after tracking.
  e = ElementAt(table, r->elementNumber);
  if (!e) return 1;
  e->attr.graphic.cornerSize = t.feedback.attr.graphic.cornerSize;
  InvalXRect(window, &e->bounds);
  return 1;
}

// One step of the corner tracking: the vertical movement, in 16 bits.
int16_t ESizeProc(TrackerRec* t) {
  // Only vertical movement counts. From 8192, moving down 256 gives 8448; moving up 9000 would
  // give -808, which is stored as 0.
  int16_t step = int16_t(t->currentPoint.v - t->previousPoint.v);
  int16_t size = int16_t(uint16_t(t->feedback.attr.graphic.cornerSize) + uint16_t(step));
  t->feedback.attr.graphic.cornerSize = size < 0 ? int16_t(0) : size;
  return 1;
}

}  // namespace

int32_t RRectClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgElementDraw: return CGDrawProc(window, parameter);
    case kMsgEdit: return EditProc(window, reinterpret_cast<const EditMessageRecord*>(parameter));
    case kMsgHilite: return HiliteProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgSetup: {
      TrackerRec* t = reinterpret_cast<TrackerRec*>(parameter);
      t->feedback.defining = t->previousRect;
      // Without this a new element would not start with the standard rounding.
      t->feedback.attr.graphic.cornerSize = kNewCornerSize;
      t->feedback.kind = kKindRRect;
      return 1;
    }
    default: return ElementClass(message, object, parameter);
  }
}

int32_t EditRRectClass(int32_t message, intptr_t object, intptr_t parameter) {
  // Only the size message differs here, so the feedback is still drawn as a rounded rectangle,
  // while ordinary resizing through RRectClass leaves the corner size to ElementClass.
  if (message == kMsgSize) return ESizeProc(reinterpret_cast<TrackerRec*>(parameter));
  return RRectClass(message, object, parameter);
}
