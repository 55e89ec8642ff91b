// The chart polygon classes. See chart_poly_classes.h.
#include "drawing/elements/chart_poly_classes.h"

#include <cstring>
#include <vector>

#include "drawkit/element_loop.h"
#include "drawing/elements/bezier_class.h"
#include "drawing/elements/element_drawing.h"
#include "drawing/elements/poly_class.h"
#include "drawing/elements/polyline_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/table_edit.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "platform/graphics/region.h"
#include "platform/memory/owned_handle.h"
#include "platform/windows/windows.h"

namespace {

// Lends points from the chart's poly list to an element for one draw or highlight, passes the
// message to the ordinary polygon, polyline or Bezier class, and takes the points back. Other
// messages go to those classes unchanged, except a click on a multi-polygon, which is tested here.
// A Bezier's draw first goes through DrawClippedBezier, which sets up and removes the clip around
// the lending. Multi-polygons do without lending: they walk their figures with GetNextPoly, whose
// position is kept in gWalk between calls, and draw from a private copy.
constexpr int16_t kPartFittedCurve = -105;

// Holds how many figures are still to come and the byte offset in the list of the next figure's
// count. There is one walk for the whole file, so starting a second one loses the place of the
// first.
struct MultiPolyWalk {
  int32_t remaining = 0;
  int32_t next = 0;
};
MultiPolyWalk gWalk;

Handle PolyListOf(const ElementRec* e) { return e->second; }

// Lends the points, sends the message through the drawing class, takes them back.
int16_t Lent(ClassProc base, int32_t message, intptr_t object, ElementRec* e, intptr_t parameter, bool* lent) {
  *lent = PatchPoly(PolyListOf(e), e) != 0;
  if (!*lent) return 1;   // nothing to draw: the table goes on
  int16_t result = int16_t(base(message, object, parameter));
  // Follows each successful lend, so the element holds the shared scratch handle only while base
  // runs.
  UnPatchPoly(e);
  return result;
}

// A draw carries the element itself as its parameter; a highlight carries a message block that
// points to it.
ElementRec* ElementOfMessage(int32_t message, intptr_t parameter) {
  if (message == kMsgElementDraw) return reinterpret_cast<ElementRec*>(parameter);
  return reinterpret_cast<ElementMessageBlock*>(parameter)->element;
}

// The rectangle a clipped chart Bezier is clipped to; false for none.
bool BezierClip(const ElementRec* e, LargeRect* clip) {
  if (!(e->flags & kElemPlotFrameBounds)) return false;
  // The fitted curve is clipped to its own bounds; other flagged curves ask the plotFrame service,
  // and when that answers 0 they are drawn unclipped.
  if (e->partId == kPartFittedCurve) {
    *clip = e->bounds;
    return true;
  }
  return CallElementDraw(&ElementDrawServices::plotFrame, clip);
}

int16_t DrawClippedBezier(WindowRef window, ElementRec* e) {
  LargeRect clip;
  bool lent;
  if (!BezierClip(e, &clip)) return Lent(BezierClass, kMsgElementDraw, intptr_t(window), e, intptr_t(e), &lent);
  if (gfx::CGContextRef ctx = WindowQuartzContext(window)) {
    Rect portRect = win::GetWindowPortBounds(window);
    // A clip on a Quartz context can only be narrowed, so restoring the saved state is the way to
    // get the wider one back for the next element.
    gfx::CGContextSaveGState(ctx);
    gfx::CGContextClipToRect(ctx, LargeRectToCGRect(window, &clip, &portRect));
    int16_t result = Lent(BezierClass, kMsgElementDraw, intptr_t(window), e, intptr_t(e), &lent);
    gfx::CGContextRestoreGState(ctx);
    return result;
  }
  // No window record (export, printing): the port's clip, which the
  // Bezier's own context takes over, is narrowed to the frame; on a port
  // turned for a turned chart the frame turns with the curve instead.
  gfx::Port port = gfx::GetPort();
  if (!gfx::IsPort(port)) return 1;
  if (CGAffineTransform turn; gfx::GetPortCGTransform(port, &turn)) {
    const Rect portRect = gfx::GetPortBounds(port);
    const CGRect frame = LargeRectToCGRect(window, &clip, &portRect);
    gfx::SetPortCGClip(port, &frame);
    const int16_t result = Lent(BezierClass, kMsgElementDraw, intptr_t(window), e, intptr_t(e), &lent);
    gfx::SetPortCGClip(port, nullptr);
    return result;
  }
  // Keeps the port's whole clip region, since ClipRect below replaces it with a plain rectangle.
  const gfx::OwnedRgn ownedKept = gfx::NewOwnedRgn();
  const RgnHandle kept = ownedKept.Get();
  gfx::GetClip(kept);
  Rect pixels;
  LargeRectToRect(window, &clip, &pixels);
  Rect limit = gfx::GetRegionBounds(kept), narrowed;
  // ClipRect does not intersect, so the frame is first cut to the bounds of the old clip. When the
  // two do not meet nothing is drawn, but the old clip is still put back.
  if (gfx::SectRect(pixels, limit, &narrowed)) {
    gfx::ClipRect(narrowed);
    Lent(BezierClass, kMsgElementDraw, intptr_t(window), e, intptr_t(e), &lent);
  }
  gfx::SetClip(kept);
  return 1;
}

}  // namespace

// An item has an 8-byte head whose second word gives the figure count in its low 16 bits; each
// figure is a 2-byte point count and then 8 bytes a point. With an item at 100 and figures of 3
// and 4 points, the first count is at 108 and its points at 110, the second count at 108 + 2 + 24
// = 134. An empty figure answers a non-null pointer with count 0, so callers end the loop on the
// pointer, not on the count.
const uint8_t* GetNextPoly(Handle list, int32_t offset, int32_t* count) {
  *count = 0;
  if (!IsValidHdl(list)) return nullptr;
  int32_t size = mem::GetSize(list);
  if (offset >= 0) {
    // Cleared before the range test, so after a failed start a call with -1 also answers null.
    gWalk = MultiPolyWalk{};
    if (offset > size - 8) return nullptr;
    uint32_t m;
    std::memcpy(&m, *list + offset + 4, 4);
    gWalk.remaining = uint16_t(m);
    gWalk.next = offset + 8;
  }
  if (gWalk.remaining <= 0 || gWalk.next > size - 2) return nullptr;
  uint16_t n;
  // Copied rather than read through a cast, because the 2-byte counts leave the data without a
  // fixed 4-byte alignment.
  std::memcpy(&n, *list + gWalk.next, 2);
  if (int32_t(n) * 8 > size - gWalk.next - 2) {
    // A figure that runs past the list ends the walk for good: the start of the next one cannot be
    // found without it.
    gWalk.remaining = 0;
    return nullptr;
  }
  const uint8_t* points = reinterpret_cast<const uint8_t*>(*list + gWalk.next + 2);
  *count = n;
  gWalk.next += 2 + int32_t(n) * 8;
  --gWalk.remaining;
  return points;
}

int32_t CPolyClass(int32_t message, intptr_t object, intptr_t parameter) {
  if (message != kMsgElementDraw && message != kMsgHilite) return PolyClass(message, object, parameter);
  bool lent;
  int16_t r = Lent(PolyClass, message, object, ElementOfMessage(message, parameter), parameter, &lent);
  // A highlight answers 1 whatever PolyClass returned; a draw passes its result on.
  return message == kMsgHilite ? 1 : r;
}

int32_t CPolyLineClass(int32_t message, intptr_t object, intptr_t parameter) {
  if (message != kMsgElementDraw && message != kMsgHilite) return PolyLineClass(message, object, parameter);
  bool lent;
  int16_t r = Lent(PolyLineClass, message, object, ElementOfMessage(message, parameter), parameter, &lent);
  return message == kMsgHilite ? 1 : r;
}

int32_t CBezierClass(int32_t message, intptr_t object, intptr_t parameter) {
  if (message == kMsgElementDraw)
    return DrawClippedBezier(WindowRef(object), reinterpret_cast<ElementRec*>(parameter));
  if (message == kMsgHilite) {
    bool lent;
    Lent(BezierClass, message, object, ElementOfMessage(message, parameter), parameter, &lent);
    return 1;
  }
  return BezierClass(message, object, parameter);
}

int32_t CMultiPolyClass(int32_t message, intptr_t object, intptr_t parameter) {
  if (message == kMsgClick) {
    auto* b = reinterpret_cast<ElementMessageBlock*>(parameter);
    const ElementRec* e = b->element;
    int32_t n = 0;
    for (const uint8_t* p = GetNextPoly(PolyListOf(e), int32_t(e->data2), &n); p;
         p = GetNextPoly(PolyListOf(e), -1, &n)) {
      if (n == 0) continue;
      LargePoint first;
      std::memcpy(&first, p, 8);
      // Starts one unit high, so a figure whose points share one v still has a box with some
      // height. The test is on the box alone: a click in a notch of the figure counts as a hit.
      LargeRect box = {first.v - 1, first.h, first.v, first.h};
      for (int32_t k = 0; k < n; ++k) {
        LargePoint q;
        std::memcpy(&q, p + k * 8, 8);
        UnionPtLRect(q.v, q.h, &box);
      }
      // The stored points are relative to the element's origin, so the box is moved there before
      // it is compared with the click.
      OffsetLRect(&box, e->origin.h, e->origin.v);
      if (LPtInRect(&box, b->point)) return 1;
    }
    return 0;
  }
  if (message != kMsgElementDraw && message != kMsgHilite) return PolyClass(message, object, parameter);
  ElementRec* e = ElementOfMessage(message, parameter);
  gfx::CGContextRef ctx = WindowQuartzContext(WindowRef(object));
  // With antialiasing, figures that share an edge would show a faint seam along it.
  if (ctx) gfx::CGContextSetShouldAntialias(ctx, false);
  const mem::OwnedHandle owned(mem::NewHandle(24));
  const Handle copy = owned.Get();
  int32_t count = 0;
  // A plain fill draws every figure in one path: one fill and one outline
  // for the element instead of one per figure. Blends and patterns keep a
  // figure each, so each is shaded over its own box.
  const GraphicElement& g = e->attr.graphic;
  if (copy && message == kMsgElementDraw && g.blendSteps == 0 && g.fillPattern <= 3) {
    std::vector<uint8_t> points;
    // Index of each figure's first point in the joined array: figures of 3 and 4 points give 0 and
    // 3.
    std::vector<int32_t> figures;
    for (const uint8_t* p = GetNextPoly(PolyListOf(e), int32_t(e->data2), &count); p;
         p = GetNextPoly(PolyListOf(e), -1, &count)) {
      if (count <= 0) continue;
      figures.push_back(int32_t(points.size() / 8));
      points.insert(points.end(), p, p + size_t(count) * 8);
    }
    if (!points.empty() && mem::SetSize(copy, int32_t(points.size())) == 0) {
      std::memcpy(*copy, points.data(), points.size());
      e->data = copy;
      // Lends the address of a local vector, so it has to be reset to null before this block ends.
      SetPolyPathFigures(&figures);
      PolyClass(message, object, parameter);
      SetPolyPathFigures(nullptr);
    }
    // The copy is freed on return, so the element must not keep its handle.
    e->data = Handle();
    if (ctx) gfx::CGContextSetShouldAntialias(ctx, true);
    return 1;
  }
  for (const uint8_t* p = copy ? GetNextPoly(PolyListOf(e), int32_t(e->data2), &count) : nullptr; p;
       p = GetNextPoly(PolyListOf(e), -1, &count)) {
    // The points are taken out of the list before SetSize, because a memory call may move the
    // block p points into.
    std::vector<uint8_t> points(p, p + size_t(count) * 8);
    if (mem::SetSize(copy, count * 8) != 0) break;   // no copy: no further polygon
    std::memcpy(*copy, points.data(), points.size());
    e->data = copy;
    PolyClass(message, object, parameter);
  }
  e->data = Handle();
  if (ctx) gfx::CGContextSetShouldAntialias(ctx, true);
  return 1;
}
