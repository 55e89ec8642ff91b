// The multi-polygon element. See multipoly_class.h.
#include "drawing/elements/multipoly_class.h"

#include <cstring>
#include <vector>

#include "drawkit/element_bounds.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/element_drawing.h"
#include "drawing/elements/poly_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/rotation.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/memory/owned_handle.h"
#include "platform/windows/windows.h"

namespace {

// Several polygons are kept in one element's data and handled as a single shape whose overlaps
// cancel out, so that an inner polygon makes a hole. MultiPolyClass receives the messages, answers
// those that touch the points and passes the others to ElementClass. The procedures find the
// points through PolygonsOf, which yields nothing for malformed data, and most changes run through
// MapPolygons. Points are stored relative to the element's origin, so it is added for drawing and
// taken off the rectangles for mapping. After the stored points change, Rebound has the bounds
// worked out again.
constexpr int32_t kHeader = 8;

struct Polygon {
  // An offset rather than a pointer, so it stays usable if the block moves.
  int32_t at;      // offset of the points in the data
  int32_t count;
};

// The polygons of valid data; empty for data that is not.
std::vector<Polygon> PolygonsOf(Handle data) {
  std::vector<Polygon> out;
  if (!ValidMultiPolyData(data)) return out;
  uint32_t m;
  std::memcpy(&m, *data + 4, 4);
  int32_t at = kHeader;
  // Only the low 16 bits of the second header word count the polygons, here as in
  // ValidMultiPolyData; the two loops must step alike.
  for (uint16_t i = 0; i < uint16_t(m); ++i) {
    uint16_t n;
    std::memcpy(&n, *data + at, 2);
    out.push_back(Polygon{at + 2, n});
    at += 2 + 8 * int32_t(n);
  }
  return out;
}

LargePoint PointIn(Handle data, int32_t at) {
  LargePoint p;
  std::memcpy(&p, *data + at, 8);
  return p;
}
void SetPointIn(Handle data, int32_t at, LargePoint p) { std::memcpy(*data + at, &p, 8); }

// Maps every polygon from one rectangle to another, both taken relative to
// the origin, through a scratch handle; nothing changes without one.
void MapPolygons(ElementRec* e, const LargeRect* from, const LargeRect* to) {
  std::vector<Polygon> polys = PolygonsOf(e->data);
  if (polys.empty()) return;
  const mem::OwnedHandle owned(mem::NewHandle(0));
  const Handle scratch = owned.Get();
  if (!scratch) return;
  // The points leave out the origin, so both rectangles must too: with origin h 100, a left edge
  // of 130 is mapped as 30.
  LargeRect a = *from, b = *to;
  OffsetLRect(&a, -e->origin.h, -e->origin.v);
  OffsetLRect(&b, -e->origin.h, -e->origin.v);
  for (const Polygon& p : polys) {
    if (mem::SetSize(scratch, p.count * 8) != 0) break;
    std::memcpy(*scratch, *e->data + p.at, size_t(p.count) * 8);
    MapLPoly(scratch, &a, &b);
    std::memcpy(*e->data + p.at, *scratch, size_t(p.count) * 8);
  }
}

// The region of all polygons combined by exclusive or, in local pixels.
RgnHandle MakeMultiPolyClip(WindowRef window, const ElementRec* e, const std::vector<Polygon>& polys) {
  RgnHandle all = gfx::NewRgn();
  const gfx::OwnedRgn one = gfx::NewOwnedRgn();
  for (const Polygon& p : polys) {
    if (p.count == 0) continue;
    gfx::OpenRgn();
    // One step more than there are points returns to the start: a triangle takes k from 0 to 3,
    // and 3 % 3 is point 0 again. Empty polygons are valid data and must be skipped above, or the
    // remainder would divide by zero.
    for (int32_t k = 0; k <= p.count; ++k) {
      LargePoint q = PointIn(e->data, p.at + 8 * (k % p.count));
      Point local;
      LargeToLocal(window, LargePoint{q.v + e->origin.v, q.h + e->origin.h}, &local);
      if (k == 0) gfx::MoveTo(local.h, local.v);
      else gfx::LineTo(local.h, local.v);
    }
    gfx::CloseRgn(one.Get());
    // Exclusive or removes what two polygons share, so a square inside a larger one becomes a
    // hole. The caller disposes of the result.
    gfx::XorRgn(all, one.Get(), all);
  }
  return all;
}

// The same as an even-odd clip of the context.
void ClipToPolygons(gfx::CGContextRef ctx, WindowRef window, const ElementRec* e, const std::vector<Polygon>& polys) {
  Rect port = win::GetWindowPortBounds(window);
  double height = port.bottom - port.top;
  gfx::CGContextBeginPath(ctx);
  for (const Polygon& p : polys) {
    for (int32_t k = 0; k < p.count; ++k) {
      LargePoint q = PointIn(e->data, p.at + 8 * k);
      double xy[2];
      LargeToDoubleLocal(window, LargePoint{q.v + e->origin.v, q.h + e->origin.h}, xy);
      // Quartz counts y from the bottom and the window from the top, hence the subtraction: in a
      // port 400 high, y 30 becomes 370.
      if (k == 0) gfx::CGContextMoveToPoint(ctx, CGFloat(xy[0]), CGFloat(height - xy[1]));
      else gfx::CGContextAddLineToPoint(ctx, CGFloat(xy[0]), CGFloat(height - xy[1]));
    }
    if (p.count) gfx::CGContextClosePath(ctx);
  }
  gfx::CGContextEOClip(ctx);
}

void Rebound(ElementRec* e) {
  if (ValidMultiPolyData(e->data)) BoundMultiPoly(e);
}

int16_t DrawProc(WindowRef window, ElementRec* e) {
  std::vector<Polygon> polys = PolygonsOf(e->data);
  if (polys.empty()) return 1;
  bool fill = e->attr.graphic.fillPattern != 1;
  // Plain drawing and drawing outside an update begin their own context on
  // the port, which takes over the port's clip; an update draws into the
  // window's context, clipped there.
  gfx::CGContextRef ctx = IsPlain(e) ? nullptr : WindowQuartzContext(window);
  // Stays empty unless the region clip is used, which is how the end of the procedure knows
  // whether there is an old clip to put back.
  gfx::OwnedRgn kept(&gfx::DisposeRgn);
  if (fill && ctx) {
    gfx::CGContextSaveGState(ctx);
    ClipToPolygons(ctx, window, e, polys);
  } else if (fill) {
    kept = gfx::NewOwnedRgn();
    gfx::GetClip(kept.Get());
    const gfx::OwnedRgn clip(MakeMultiPolyClip(window, e, polys), &gfx::DisposeRgn);
    // Intersecting with the old clip keeps the drawing inside the area that was already allowed.
    gfx::SectRgn(clip.Get(), kept.Get(), clip.Get());
    gfx::SetClip(clip.Get());
  }
  Handle data = e->data;
  const mem::OwnedHandle ownedScratch(mem::NewHandle(0));
  const Handle scratch = ownedScratch.Get();
  // PolyClass draws one polygon at a time, so the element poses as a polygon while its data is
  // swapped for a scratch copy of each set of points. The clip set above is what keeps the holes
  // open, since each polygon is drawn without knowledge of the others. Kind, class procedure and
  // data must all be restored before returning, also when the loop breaks off; otherwise the
  // element would be left pointing at a scratch handle that is freed here.
  e->kind = kKindPolygon;
  e->classProc = procs::RefOf(PolyClass);
  for (const Polygon& p : polys) {
    if (!scratch || mem::SetSize(scratch, p.count * 8) != 0) break;
    std::memcpy(*scratch, *data + p.at, size_t(p.count) * 8);
    e->data = scratch;
    PolyClass(kMsgElementDraw, intptr_t(window), intptr_t(e));
  }
  e->data = data;
  e->kind = kKindMultiPoly;
  e->classProc = procs::RefOf(MultiPolyClass);
  if (fill && ctx) gfx::CGContextRestoreGState(ctx);
  if (kept) gfx::SetClip(kept.Get());
  return 1;
}

// The starting bounds are kept in defining after ElementClass has done its setup; SizeProc maps
// from them on each call.
int16_t SizeSetupProc(TrackerMessageRecord* r) {
  ElementClass(kMsgSizeSetup, 0, intptr_t(r));
  r->tracker->feedback.defining = r->tracker->feedback.bounds;
  return 1;
}

// Each step copies the original points again and maps them from the starting bounds to the present
// rectangle. Mapping the previous step's result instead would pile up rounding, and a shape once
// squeezed flat could not open again.
int16_t SizeProc(TrackerRec* t) {
  LargeRect to = t->rect;
  NormalLRect(&to);
  ElementRec& f = t->feedback;
  if (IsValidHdl(t->elementData) && IsValidHdl(f.data)) {
    int32_t size = mem::GetSize(t->elementData);
    if (mem::SetSize(f.data, size) == 0) std::memcpy(*f.data, *t->elementData, size_t(size));
  }
  MapPolygons(&f, &f.defining, &to);
  f.bounds = to;
  return 1;
}

// The area is invalidated before and after, as the old and the new bounds may both need redrawing.
// The old bounds are copied because they are the source rectangle of the mapping.
int16_t ResizeProc(WindowRef window, TrackerMessageRecord* r) {
  ElementRec* e = ElementAt(r->table, r->elementNumber);
  if (!e) return 0;
  InvalXRect(window, &e->bounds);
  LargeRect to = r->tracker->rect, from = e->bounds;
  NormalLRect(&to);
  MapPolygons(e, &from, &to);
  Rebound(e);
  InvalXRect(window, &e->bounds);
  return 1;
}

// Here the rectangles are the tracker's previous and present ones, not the element's own bounds,
// so a member keeps its place within the group.
int16_t GroupResizeProc(TrackerMessageRecord* r) {
  ElementRec* e = ElementAt(r->table, r->elementNumber);
  if (!e) return 0;
  MapPolygons(e, &r->tracker->previousRect, &r->tracker->rect);
  Rebound(e);
  return 1;
}

int16_t AlignToGridProc(WindowRef window, ElementRec* e) {
  // This copy has to precede ElementClass, which may change the bounds; the points then follow
  // from the old rectangle to the new one.
  LargeRect old = e->bounds;
  InvalXRect(window, &old);
  ElementClass(kMsgAlignToGrid, intptr_t(window), intptr_t(e));
  MapPolygons(e, &old, &e->bounds);
  Rebound(e);
  InvalXRect(window, &e->bounds);
  return 1;
}

// Quarter turns and flips map every point in the frame; free rotation turns
// the points about the centre by the change of angle, as a polygon's are.
int16_t RotateProc(WindowRef window, ElementMessageBlock* b) {
  ElementRec* e = b->element;
  if (!e) return 0;
  std::vector<Polygon> polys = PolygonsOf(e->data);
  if (polys.empty()) return 1;
  int16_t code = b->messageWord;
  LargeRect target;
  MakeRotateRect(&b->rotationFrame, &target, code);
  // A stored rotation of 0 is read as kRotateFree, the code for no turn. Free codes are
  // kRotateFree plus an angle, so going from kRotateFree + 30 to kRotateFree + 75 turns the points
  // by 45 degrees, and asking for the present angle changes nothing.
  int32_t current = e->rotation == 0 ? int32_t(kRotateFree) : int32_t(e->rotation);
  bool free = code >= kRotateFree;
  if (free && code == current) return 1;
  double turn = free ? (code - current) % 360 : 0;
  // Taken before the loop, so that every point turns about the same centre.
  LargePoint centre = CalcCenterOfRotation(e);
  Rect port = gfx::GetPortBounds(gfx::GetPort());
  for (const Polygon& p : polys)
    for (int32_t k = 0; k < p.count; ++k) {
      LargePoint q = PointIn(e->data, p.at + 8 * k);
      q.v += e->origin.v, q.h += e->origin.h;
      if (free) q = RotateLPoint(q.v, q.h, window, turn, centre, &port);
      else if (code <= kFlipHorizontal) MapRotate(&q, &b->rotationFrame, &target, code);
      SetPointIn(e->data, p.at + 8 * k, q);
    }
  // The loop wrote the points back with the origin included, so it must now be zero or it would be
  // added twice. This has to wait until the last point is done.
  e->origin = LargePoint{0, 0};
  if (free) e->rotation = uint16_t(code);
  Rebound(e);
  InvalXRect(window, &e->bounds);
  return 1;
}

}  // namespace

// The data starts with the number of bytes after the 8-byte header and the number of polygons;
// each polygon is a 2-byte count followed by 8 bytes a point. A single triangle takes 8 + 2 + 24 =
// 34 bytes, and its first word says 26. The other procedures read without further checks, relying
// on this one.
bool ValidMultiPolyData(Handle data) {
  if (!IsValidHdl(data)) return false;
  int32_t size = mem::GetSize(data);
  if (size < kHeader) return false;
  uint32_t bytes, m;
  std::memcpy(&bytes, *data, 4);
  std::memcpy(&m, *data + 4, 4);
  if (int64_t(bytes) != int64_t(size) - kHeader) return false;
  int32_t at = kHeader;
  for (uint16_t i = 0; i < uint16_t(m); ++i) {
    if (at + 2 > size) return false;
    uint16_t n;
    std::memcpy(&n, *data + at, 2);
    // Computed in 64 bits and tested before at advances, so a large count cannot carry the offset
    // past the block.
    if (int64_t(at) + 2 + 8 * int64_t(n) > size) return false;
    at += 2 + 8 * int32_t(n);
  }
  // Bytes left over after the last polygon make the data invalid too.
  return at == size;
}

void SetMultiPolyBounds(Handle table, int16_t n) {
  ElementRec* e = ElementAt(table, n);
  if (e && ValidMultiPolyData(e->data)) BoundMultiPoly(e);
}

// What object and parameter hold depends on the message: a tracker, a tracker message, a message
// block or the element itself, so a new case must cast to the type its message carries.
int32_t MultiPolyClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgElementDraw: return DrawProc(window, reinterpret_cast<ElementRec*>(parameter));
    case kMsgSize: return SizeProc(reinterpret_cast<TrackerRec*>(parameter));
    case kMsgSizeSetup: return SizeSetupProc(reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgResize: return ResizeProc(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgGroupResize: return GroupResizeProc(reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgRotate: return RotateProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgAlignToGrid: return AlignToGridProc(window, reinterpret_cast<ElementRec*>(parameter));
    default: return ElementClass(message, object, parameter);
  }
}
