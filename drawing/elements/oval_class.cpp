// The oval element. See oval_class.h.
#include "drawing/elements/oval_class.h"

#include "drawing/elements/closed_shape.h"
#include "drawing/elements/element_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/rotation.h"
#include "drawkit/tracking.h"
#include "foundation/dispatch.h"

namespace {

// Serves as the path callback of DrawClosedShape. The context takes in the elements of the path,
// so the reference from MakeOvalPath is released here at once. A zero-size oval adds nothing to
// the context.
void AddOval(gfx::CGContextRef ctx, WindowRef window, const ElementRec* e, const Rect* portRect) {
  gfx::CGPathRef path = MakeOvalPath(window, e, portRect, nullptr);
  if (!path) return;
  gfx::CGContextAddPath(ctx, path);
  gfx::CGPathRelease(path);
}

int16_t CGDrawProc(WindowRef window, intptr_t parameter) {
  return DrawClosedShape(window, parameter, CGDrawProc, AddOval, false);
}

// Clears the path first, so an early return or a zero-size oval leaves null in the record. The
// path is made with the element's rotation about its centre and is not released here: the
// reference goes out in the record.
int16_t GetPathProc(WindowRef window, ElementPathRecord* r) {
  r->path = nullptr;
  const ElementRec* e = r->element;
  if (!e) return 0;
  Rect port = gfx::GetPortBounds(gfx::GetPort());
  CGAffineTransform turn;
  GetElementRotationTransform(&turn, window, &port, WRotationToRealRotation(e->rotation), CalcCenterOfRotation(e));
  r->path = MakeOvalPath(window, e, &port, &turn);
  return r->path ? 1 : 0;
}

}  // namespace

gfx::CGPathRef MakeOvalPath(WindowRef window, const ElementRec* e, const Rect* portRect,
                            const CGAffineTransform* m) {
  LargeRect d = e->defining;
  NormalLRect(&d);
  CGRect r = LargeRectToCGRect(window, &d, portRect);
  CGFloat x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
  if (w == 0 && h == 0) return nullptr;
  // A circle about the origin, scaled to the ellipse and moved to its place.
  CGFloat radius;
  CGAffineTransform place = {1, 0, 0, 1, 0, 0};
  // The flat cases come first because the general ones would divide by zero. With w = 10 and h = 0
  // the radius is 5 and the vertical scale 0, which leaves a segment from x to x + 10.
  if (h == 0) {
    place = {1, 0, 0, 0, x + w / 2, y};
    radius = w / 2;
  } else if (w == 0) {
    place = {0, 0, 0, 1, x, y + h / 2};
    radius = h / 2;
  } else if (w <= h) {
    // The shorter side gives the radius and the longer one is stretched: w = 10 and h = 40 give
    // radius 5 and vertical scale 4, so half the height is 20.
    place = {1, 0, 0, h / w, x + w / 2, y + h / 2};
    radius = w / 2;
  } else {
    place = {w / h, 0, 0, 1, x + w / 2, y + h / 2};
    radius = h / 2;
  }
  // The circle is put in its place before m applies, since m works in port coordinates; the other
  // order would turn the circle about the wrong point.
  if (m) place = ConcatTransforms(place, *m);
  gfx::CGPathRef path = gfx::CGPathCreateMutable();
  gfx::CGPathAddEllipseInRect(path, &place, CGRect{{-radius, -radius}, {2 * radius, 2 * radius}});
  return path;
}

int32_t OvalClass(int32_t message, intptr_t object, intptr_t parameter) {
  switch (message) {
    case kMsgElementDraw: return CGDrawProc(WindowRef(object), parameter);
    case kMsgGetPath: return GetPathProc(WindowRef(object), reinterpret_cast<ElementPathRecord*>(parameter));
    case kMsgSetup: {
      TrackerRec* t = reinterpret_cast<TrackerRec*>(parameter);
      t->feedback.defining = t->previousRect;
      t->feedback.kind = kKindOval;
      return 1;
    }
    default: return ElementClass(message, object, parameter);
  }
}
